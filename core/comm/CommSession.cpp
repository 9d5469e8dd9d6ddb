#include "comm/CommSession.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

#include "base/FileIO.h"
#include "base/FileMessages.h"
#include "base/Numbers.h"
#include "base/Settings.h"
#include "base/Text.h"
#include "base/Ui.h"
#include "base/Waiting.h"
#include "comm/SerialPort.h"
#include "comm/Switchbox.h"
#include "machine/FolderParameters.h"

namespace lathpad {

namespace {

using namespace std::chrono_literals;

// How long an idle wait may block between two yields: short enough for a live window.
constexpr auto kIdleSlice = 10ms;
constexpr auto kClosingQuiet = 3s;
constexpr auto kSwitchboxDwell = 3s;
// A program to send is read whole; far beyond any program a control holds.
constexpr std::size_t kSendFileLimit = std::size_t{1} << 30;

constexpr const char* kWaitingForCnc = "Port Opened -Waiting for CNC";

bool StartsWith(std::string_view text, char c) { return !text.empty() && text[0] == c; }

char ParityLetter(int parityIndex) {
    switch (parityIndex) {
        case 1:
            return 'e';
        case 2:
            return 'o';
        case 3:
            return 'n';
        default:
            return '?';
    }
}

std::string LineSettingsText(const MachineSettings& s) {
    return std::to_string(BaudRate(s.BaudIndex)) + "," + ParityLetter(s.ParityIndex) + "," +
           std::to_string(s.DataBitsIndex + 5) + "," + std::to_string(s.StopBitsIndex);
}

// The number as the old BASIC Str() writes it: a blank in place of the plus sign.
std::string SignedNumberText(int n) { return n < 0 ? std::to_string(n) : " " + std::to_string(n); }

Message Question(const std::string& text, const std::string& title) {
    return Message{text, title, Icon::Critical, Buttons::YesNo, Answer::No};
}

// The lines of a program file that go on the line: a "%" line is not sent and the
// line after it is, whatever it holds; a "%" line at the end ends the program.
std::vector<std::string_view> LinesToSend(const std::vector<std::string_view>& lines) {
    std::vector<std::string_view> sent;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (StartsWith(lines[i], '%') && ++i >= lines.size()) break;
        sent.push_back(lines[i]);
    }
    return sent;
}

// Creates a transfer file, with the file-open error dialog: `create` is tried again as
// long as the user answers Yes. False when the file could not be created.
bool CreateWithRetry(Ui& ui, const std::function<WriteFileResult()>& create) {
    for (;;) {
        WriteFileResult created = create();
        if (created.ok()) return true;
        if (!AskToRetryOpen(ui, created)) return false;
    }
}

}  // namespace

Message ReplaceReceivedFileQuestion(const std::string& path) {
    return Message{path + " already exists. Do you want to replace it?", ProgramTitle,
                   Icon::Question, Buttons::YesNo, Answer::No};
}

std::string PortDevice(const SettingsStore& store, int port) {
    return store.read(settings::CommSection,
                      std::string(settings::PortDevicePrefix) + std::to_string(port),
                      settings::PortDeviceDefault(port));
}

ProgramStart CheckProgramStart(std::string_view fileText) {
    std::vector<std::string_view> lines = SplitLines(fileText);
    std::string_view first = lines.empty() ? std::string_view{} : lines[0];
    if (StartsWith(first, '%')) first = lines.size() > 1 ? lines[1] : std::string_view{};
    if (!StartsWith(first, 'O') && !StartsWith(first, ':')) return ProgramStart::NoLetter;
    unsigned long long number = 0;
    for (std::size_t i = 1; i < first.size() && std::isdigit(static_cast<unsigned char>(first[i]));
         ++i) {
        number = number * 10 + static_cast<unsigned>(first[i] - '0');
        if (number > 99999999ULL) return ProgramStart::BadNumber;
    }
    return number >= 1 ? ProgramStart::Valid : ProgramStart::BadNumber;
}

CommSession::CommSession(Ui& ui, SettingsStore& store, SerialPort& port, CommMachine machine,
                         CommHooks hooks, ActiveEditor* editor, bool examine)
    : ui_(ui),
      store_(store),
      port_(port),
      hooks_(std::move(hooks)),
      editor_(editor),
      examine_(examine),
      lastLoaded_(std::move(machine.lastLoaded)),
      settings_(std::move(machine.current)),
      receiveFile_(disk()) {
    buttons_ = {"Send the program from Current Editor &To the CNC",
                "Receive a program to the Current Editor &From the CNC",
                "&Send a Program from disk to the CNC", "&Receive a Program to disk from the CNC"};
    switchboxConfigured_ = LeadingValue(ReadSetting(store_, settings::NoOfSwBoxPortsComm)) >= 1;
    viewCommData_ = LeadingValue(ReadSetting(store_, settings::ViewCommData)) != 0;
    checkProgramStart_ = LeadingValue(ReadSetting(store_, settings::CheckProStart)) != 0;
    if (examine_)
        label2_ =
            "Choose Receive from above to download and test a CNC's file. Press Cancel when "
            "finished.";
}

CommSession::~CommSession() {
    if (port_.isOpen()) cancel();
    unload();
}

void CommSession::unload() {
    if (unloaded_) return;
    unloaded_ = true;
    WriteSetting(store_, settings::CheckProStart, checkProgramStart_ ? "1" : "0");
}

void CommSession::click(int k) {
    ++clicks_;
    if (port_.isOpen() || transferring_ || closed_ || !buttonVisible(k) || k < 0 ||
        k >= CommButtonCount)
        return;
    transferring_ = true;
    outcome_ = TransferEnd::Abandoned;
    portLost_ = false;
    transferPath_.clear();
    // Only a click during this transfer may force sending: clicks of an abandoned
    // earlier try (a cancelled file chooser) must not skip the control's answer.
    clicks_ = 1;
    bool sending = k == SendEditor || k == SendFile;
    activeButton_ = k;
    sending_ = sending;
    summary_.clear();

    bool ready = !switchboxConfigured_ || runSwitchbox();
    if (ready) {
        caption_ += sending ? " -Send To CNC" : " -Receive From CNC";
        if (sending) buttons_[static_cast<std::size_t>(k)] = ForceSendingCaption;
        ready = choosePath(k);
    }
    if (ready) {
        if (!examine_)
            settings_ = LoadFolderParameters(transferPath_, lastLoaded_, settings_, ui_).settings;
        startSeq_ = DecodeCodeList(settings_.StartSeq);
        startChar_ = DecodeCodeList(settings_.StartChar);
        endChar_ = DecodeCodeList(settings_.EndChar);
        eolSeq_ = DecodeCodeList(settings_.EolSeq);
        cancelled_ = false;
        if (sending)
            label2_ = settings_.Handshake != 0 ? "Press 'OK' then go make the CNC receive a file."
                                               : "Go make the CNC receive a file then press 'OK'.";
        else
            label2_ = "Press 'OK' then go make the CNC send a file.";
        ready = openPort();
    }
    if (!ready) {
        if (k == SendEditor && !transferPath_.empty()) removeTemporaryFile();
        transferring_ = false;
        return;
    }
    ui_.inform(label2_, ProgramTitle);
    runTransfer(k);
    finish(k);
    transferring_ = false;
}

bool CommSession::runSwitchbox() {
    std::optional<std::string> answer = ui_.input("What port# on switchbox?", ProgramTitle,
                                                  ReadSetting(store_, settings::SwBoxLastPort));
    std::string boxPort = answer.value_or("");
    WriteSetting(store_, settings::SwBoxLastPort, boxPort);
    RemoveSpaces(boxPort);
    std::string codes = SwitchboxCodes(
        store_.read(settings::CommSection, std::string(settings::SwCodesPortPrefix) + boxPort, ""));

    device_ = deviceOf(SwitchboxPortNumber(ReadSetting(store_, settings::SwCommPort)));
    if (!port_.open(device_, SwitchboxLineSettings(store_), HandshakeNone)) {
        ui_.inform(withPortReason("Error opening port"), ProgramTitle);
        port_.close();
        return false;
    }
    cancelled_ = false;
    port_.write(codes);
    yieldOnce();
    bool switched = waitOutputDrained();
    port_.close();
    if (!switched) return false;
    label2_ = "Dwell so Switchbox can change ports...";
    return pause(kSwitchboxDwell);
}

bool CommSession::choosePath(int k) {
    if (k == ReceiveEditor && editor_ && !JoinPaths(editor_->panes).empty()) {
        Message overwrite =
            Question("There is data in the active Editor. Do you want to overwrite ?", "Warning!");
        if (ui_.ask(overwrite) != Answer::Yes) return false;
    }
    if (k == SendEditor || k == ReceiveEditor) {
        transferPath_ = FolderOfPath(editor_ ? editor_->caption : std::string()) + TempTransferFile;
        return k == ReceiveEditor || writeTempFromEditor();
    }
    FileChoice choice;
    if (k == SendFile) {
        choice.kind = FileChoice::Kind::Open;
        choice.title = "Choose a File to Send to the CNC";
    } else {
        choice.kind = FileChoice::Kind::Save;
        choice.title = "Save File From CNC As...";
        choice.initialPath = "FromComm.CNC";
    }
    std::optional<std::string> path = ui_.chooseFile(choice);
    if (!path || path->empty()) return false;
    std::error_code ec;
    if (k == ReceiveFileButton && std::filesystem::exists(*path, ec) &&
        ui_.ask(ReplaceReceivedFileQuestion(*path)) != Answer::Yes)
        return false;
    transferPath_ = *path;
    return true;
}

bool CommSession::writeTempFromEditor() {
    std::string text = editor_ ? JoinPaths(editor_->panes) : std::string();
    text += CrLf;
    return CreateWithRetry(ui_, [&] { return WriteFileAtomically(transferPath_, text, disk()); });
}

bool CommSession::openPort() {
    std::string line = LineSettingsText(settings_);
    device_ = deviceOf(settings_.CommPort);
    bool opened = port_.open(device_, line, settings_.Handshake);
    label1_ = transferPath_ + "  -" + line;
    if (!opened) {
        ui_.inform(withPortReason("COM" + SignedNumberText(settings_.CommPort) +
                                  " is not responding or there are setting errors."),
                   ProgramTitle, Icon::Critical);
        return false;
    }
    if (ReadSetting(store_, settings::CheckCable) == "-1" && !port_.ctsHolding()) {
        ui_.inform("Comm Port Never Opened- Check Jumpers on cable or Com Parameters!",
                   ProgramTitle, Icon::Critical);
        port_.close();
        return false;
    }
    return true;
}

void CommSession::runTransfer(int k) {
    bool ended;
    if (examine_) {
        ended = examineReceive();
    } else if (k == SendEditor || k == SendFile) {
        ended = send();
    } else {
        ended = receive();
    }
    if (cancelled_)
        outcome_ = TransferEnd::Cancelled;
    else
        outcome_ = ended ? TransferEnd::Completed : TransferEnd::Failed;
    if (progress_.running) {
        progress_.running = false;
        progress_.pausedByControl = false;
        if (outcome_ == TransferEnd::Completed)
            summary_ = ProgressSummary(progress_, now());
        else if (outcome_ == TransferEnd::Cancelled)
            summary_ = "Cancelled: " + ProgressCountText(progress_);
    }
}

void CommSession::startProgress(bool sending) {
    progress_ = TransferProgress{};
    progress_.running = true;
    progress_.sending = sending;
    progress_.started = now();
    progress_.lastByte = progress_.started;
}

void CommSession::finish(int k) {
    closingWait();
    if (!receiveFile_.commit()) ui_.inform(receiveFile_.error(), ProgramTitle, Icon::Critical);
    if (!examine_ && (k == SendEditor || k == ReceiveEditor)) {
        // LATHPAD.TMP goes only once what it holds is in the editor.
        const bool taken = k != ReceiveEditor || !editor_ || takeReceivedProgram();
        if (taken) removeTemporaryFile();
    }
    cancel();
}

bool CommSession::takeReceivedProgram() {
    ReadFileResult received = ReadWholeFile(transferPath_, kSendFileLimit);
    if (received.status != ReadFileResult::Status::Ok) {
        ui_.inform("cannot read " + transferPath_ + ": " +
                       (received.reason.empty() ? "too big" : received.reason) +
                       ". The program received is kept in that file.",
                   ProgramTitle, Icon::Critical);
        return false;
    }
    if (received.bytes.empty()) return true;  // nothing arrived: the editor keeps its text
    ReceivedSplit split = SplitReceivedText(received.bytes, settings_.MachType);
    editor_->panes = std::move(split.panes);
    editor_->modified = true;
    if (!split.note.empty()) ui_.inform(split.note, ProgramTitle, Icon::Warning);
    return true;
}

void CommSession::removeTemporaryFile() {
    std::error_code ec;
    std::filesystem::remove(transferPath_, ec);
}

void CommSession::cancel() {
    clicks_ = 0;
    if (port_.isOpen()) {
        port_.write(std::string_view(&XoffChar, 1));
        port_.close();
    }
    cancelled_ = true;
    if (!receiveFile_.commit()) ui_.inform(receiveFile_.error(), ProgramTitle, Icon::Critical);
    closed_ = true;
}

// ---- sending ----

bool CommSession::send() {
    if (checkProgramStart_) {
        ReadFileResult head = ReadWholeFile(transferPath_, kSendFileLimit);
        if (head.status != ReadFileResult::Status::Ok) {
            ui_.inform(WithReason("Error reading file!", head.reason), ProgramTitle);
            return false;
        }
        switch (CheckProgramStart(head.bytes)) {
            case ProgramStart::Valid:
                break;
            case ProgramStart::NoLetter:
                if (ui_.ask(Question("The program does not start with the letter -O- or -:- . Do "
                                     "you want to send "
                                     "it anyway?",
                                     "Warning!")) != Answer::Yes)
                    return false;
                break;
            case ProgramStart::BadNumber:
                if (ui_.ask(
                        Question("The program number is not valid. Do you want to send it anyway?",
                                 "Warning!")) != Answer::Yes)
                    return false;
                break;
        }
    }
    ReadFileResult file = ReadWholeFile(transferPath_, kSendFileLimit);
    if (file.status != ReadFileResult::Status::Ok) {
        ui_.inform(WithReason("Error reading file!", file.reason), ProgramTitle);
        return false;
    }
    std::vector<std::string_view> lines = LinesToSend(SplitLines(file.bytes));
    startProgress(true);
    progress_.totalLines = lines.size();
    for (std::string_view line : lines) {
        progress_.totalBytes += line.size() + eolSeq_.size();
        if (progress_.program.empty()) progress_.program = ProgramHeaderWord(line);
    }
    progress_.perByte =
        CharacterTime(BaudRate(settings_.BaudIndex), settings_.DataBitsIndex + 5,
                      settings_.ParityIndex != 3, settings_.StopBitsIndex,
                      std::chrono::milliseconds(std::max<std::int32_t>(settings_.Dwell, 0)));
    std::size_t next = 0;
    if (!isTwoProgramMachine()) return sendProgram(lines, next, kWaitingForCnc, false);

    if (!sendProgram(lines, next, "Port Opened -Waiting for $1 QX-10 to receive.", true))
        return false;
    if (next >= lines.size()) return true;
    dropWaitingInput();
    if (settings_.Handshake == HandshakeNone)
        ui_.inform("Press OK to send $2 program to QX-10.", ProgramTitle, Icon::Information);
    return sendProgram(lines, next, "Waiting for $2 QX-10 to receive.", false);
}

bool CommSession::sendProgram(const std::vector<std::string_view>& lines, std::size_t& next,
                              const std::string& waitText, bool stopAtSecondHeader) {
    if (!handshakeWait(waitText)) return false;
    if (!startSeq_.empty()) {
        port_.write(startSeq_);
        if (settings_.Dwell > 0 && !pause(std::chrono::milliseconds(settings_.Dwell))) return false;
    }
    int headers = 0;
    while (next < lines.size()) {
        std::string_view line = lines[next];
        if (stopAtSecondHeader && StartsWith(line, 'O') && ++headers == 2)
            break;  // held back: it begins the second program
        ++next;
        if (!waitOutputDrained()) return false;
        label2_.clear();
        std::string chars(line);
        chars += eolSeq_;
        if (!sendChars(chars)) return false;
        label2_.clear();
        ++progress_.lines;
    }
    port_.write(endChar_);
    return waitOutputDrained();
}

bool CommSession::handshakeWait(const std::string& waitText) {
    port_.setHandshaking(HandshakeNone);
    label2_ = waitText;
    if (settings_.Handshake != HandshakeNone) {
        port_.write(std::string_view(&XonChar, 1));
        bool forced = false;
        bool answered = waitUntil([&] {
            forced = clicks_ == 2;
            return forced || port_.bytesWaiting() > 0;
        });
        if (!answered) return false;
        if (!forced) port_.readOne();
    }
    port_.setHandshaking(settings_.Handshake);
    return true;
}

bool CommSession::sendChars(std::string_view chars) {
    for (char c : chars) {
        port_.write(std::string_view(&c, 1));
        yieldOnce();
        if (interrupted()) return false;
        label2_ += static_cast<unsigned char>(c) < 32 ? ';' : c;
        ++progress_.bytes;
        if (settings_.Dwell > 0 && !pause(std::chrono::milliseconds(settings_.Dwell))) return false;
        if (!waitOutputDrained()) return false;
    }
    return true;
}

bool CommSession::waitOutputDrained() {
    return waitUntil([&] { return port_.outputPending() == 0; });
}

void CommSession::dropWaitingInput() {
    while (port_.readOne()) {
    }
}

// ---- receiving ----

bool CommSession::receive() {
    if (!createReceiveFile(transferPath_)) return false;
    startProgress(false);
    bool ended;
    if (isTwoProgramMachine()) {
        ended = receiveProgram("Port Opened -Waiting for $1 program from QX-10");
        if (ended) {
            dropWaitingInput();
            ended = receiveProgram("Waiting for $2 program from QX-10");
        }
    } else {
        ended = receiveProgram(kWaitingForCnc);
    }
    if (!receiveFile_.commit()) {
        ui_.inform(receiveFile_.error(), ProgramTitle, Icon::Critical);
        ended = false;
    }
    while (ended && !cancelled_ && port_.readOne()) yieldOnce();
    return ended;
}

bool CommSession::createReceiveFile(const std::string& path) {
    return CreateWithRetry(ui_, [&] { return receiveFile_.create(path); });
}

bool CommSession::receiveProgram(const std::string& waitText) {
    label2_ = waitText;
    if (settings_.Handshake != HandshakeNone) port_.write(std::string_view(&XonChar, 1));
    char c = 0;
    if (!startChar_.empty()) {
        if (!readChar(c)) return false;
        label2_ = "Receiving data...";
        while (std::string(1, c) != startChar_) {
            if (!readChar(c)) return false;
        }
    }
    if (settings_.Handshake != HandshakeNone) port_.write(std::string_view(&XonChar, 1));

    do {
        if (!readChar(c)) return false;
    } while (static_cast<unsigned char>(c) <= 32);
    std::string line(1, c);
    if (!completeLine(line)) return false;
    for (;;) {
        if (!readChar(c)) return false;
        // An empty end character never ends a receive: only Cancel does.
        if (!endChar_.empty() && std::string(1, c) == endChar_) return true;
        line += c;
        if (!completeLine(line)) return false;
    }
}

bool CommSession::completeLine(std::string& line) {
    if (eolSeq_.empty()) {
        // Without an end-of-line sequence a line ends at LF (CR LF counts as one end).
        if (line.back() != '\n') return true;
        line.pop_back();
        if (!line.empty() && line.back() == '\r') line.pop_back();
    } else {
        if (line.size() < eolSeq_.size() ||
            line.compare(line.size() - eolSeq_.size(), eolSeq_.size(), eolSeq_) != 0)
            return true;
        line.resize(line.size() - eolSeq_.size());
    }
    if (viewCommData_) label2_ = line;
    if (StartsWith(line, ':')) line[0] = 'O';
    if (!receiveFile_.writeLine(line)) {
        ui_.inform(receiveFile_.error(), ProgramTitle, Icon::Critical);
        return false;
    }
    ++progress_.lines;
    if (progress_.program.empty()) progress_.program = ProgramHeaderWord(line);
    line.clear();
    return true;
}

bool CommSession::examineReceive() {
    label2_ = kWaitingForCnc;
    port_.write(std::string_view(&XonChar, 1));
    receivedText_.clear();
    for (;;) {
        yieldOnce();
        while (std::optional<char> c = port_.readOne()) {
            receivedText_ += *c;
            label2_ += *c;
        }
        if (interrupted()) return !portLost_;
        port_.waitForActivity(kIdleSlice);
    }
}

void CommSession::closingWait() {
    if (!port_.isOpen()) return;
    label2_ = "Closing Comm port...";
    auto quietSince = now();
    for (;;) {
        yieldOnce();
        while (std::optional<char> c = port_.readOne()) {
            label2_ += *c;
            quietSince = now();
        }
        if (cancelled_) return;
        // A line that goes away now takes nothing from a finished transfer.
        if (port_.failed()) break;
        if (now() - quietSince >= kClosingQuiet) break;
        port_.waitForActivity(kIdleSlice);
    }
    dropWaitingInput();
    port_.close();
}

// ---- waiting ----

bool CommSession::waitUntil(const std::function<bool()>& ready) {
    if (cancelled_) return false;
    while (!ready()) {
        yieldOnce();
        if (interrupted()) return false;
        if (!ready()) port_.waitForActivity(kIdleSlice);
    }
    return true;
}

bool CommSession::pause(std::chrono::milliseconds span) {
    auto until = now() + span;
    if (cancelled_) return false;
    for (auto left = until - now(); left > left.zero(); left = until - now()) {
        yieldOnce();
        if (interrupted()) return false;
        auto idle = std::chrono::duration_cast<std::chrono::milliseconds>(until - now());
        if (idle > idle.zero())
            port_.waitForActivity(std::min<std::chrono::milliseconds>(idle, kIdleSlice));
    }
    return true;
}

bool CommSession::readChar(char& c) {
    if (!waitUntil([&] { return port_.bytesWaiting() > 0; })) return false;
    std::optional<char> got = port_.readOne();
    c = got.value_or('\0');
    if (got) {
        ++progress_.bytes;
        progress_.lastByte = now();
    }
    return got.has_value();
}

bool CommSession::interrupted() {
    if (cancelled_ || portLost_) return true;
    if (!port_.failed()) return false;
    portLost_ = true;
    ui_.inform("The port " + device_ + " was closed: " + port_.error(), ProgramTitle,
               Icon::Critical);
    port_.close();
    return true;
}

std::string CommSession::withPortReason(const std::string& text) const {
    std::string reason = port_.error();
    return reason.empty() ? text : text + "\n\n" + reason;
}

void CommSession::yieldOnce() {
    progress_.pausedByControl =
        progress_.running && progress_.sending && port_.isOpen() && port_.stoppedByControl();
    if (hooks_.yield)
        hooks_.yield();
    else
        YieldToMessages();
}

std::chrono::steady_clock::time_point CommSession::now() const {
    return hooks_.now ? hooks_.now() : std::chrono::steady_clock::now();
}

std::string CommSession::deviceOf(int port) const {
    return hooks_.deviceOverride.empty() ? PortDevice(store_, port) : hooks_.deviceOverride;
}

}  // namespace lathpad
