// send, receive: program transfers to and from a machine's control over a serial
// port, with the parameters of the file's folder. Status lines go to standard error,
// and when it is a terminal also the progress, as one line that updates itself;
// Ctrl-C cancels as the window's Cancel button does (DC3, port closed).
// ports: the serial devices of this computer, or what given devices lead to.

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <iostream>

#include "CliCommon.h"
#include "base/MemorySettingsStore.h"
#include "comm/CommSession.h"
#include "comm/PosixSerialPort.h"
#include "comm/SerialDevices.h"
#include "editor/ProgramFile.h"

namespace lathpad::cli {

SettingsStore& CliSettings() {
    static MemorySettingsStore store;
    return store;
}

namespace {

volatile std::sig_atomic_t interrupted = 0;

extern "C" void OnInterrupt(int) { interrupted = 1; }

// Questions are answered from --answer in order; boxes with only an OK button are
// shown on standard error and need no answer; the file chooser gets the FILE argument.
// With --force an existing FILE is replaced without the question.
class TransferUi : public Ui {
  public:
    TransferUi(std::vector<std::string> answers, std::string file, bool force)
        : scripted_(std::move(answers)), file_(std::move(file)), force_(force) {}

    Answer ask(const Message& message) override {
        if (force_ && message.text == ReplaceReceivedFileQuestion(file_).text) return Answer::Yes;
        std::cerr << "lathpad-cli: " << message.text << '\n';
        if (message.buttons == Buttons::Ok) return Answer::Ok;
        Answer answer = scripted_.ask(message);
        std::cerr << "lathpad-cli: answered " << AnswerName(answer) << '\n';
        return answer;
    }
    std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                     const std::string& defaultText) override {
        std::optional<std::string> answer = scripted_.input(prompt, title, defaultText);
        std::cerr << "lathpad-cli: " << prompt << " " << answer.value_or("") << '\n';
        return answer;
    }
    std::optional<std::string> chooseFile(const FileChoice&) override { return file_; }

  private:
    ScriptedUi scripted_;
    std::string file_;
    bool force_;
};

// The transfer's progress as one line on a terminal, rewritten in place a few times a
// second; status lines written meanwhile first clear it.
class ProgressLine {
  public:
    explicit ProgressLine(bool terminal) : terminal_(terminal) {}

    void update(const CommSession& session) {
        if (!terminal_ || !session.progress().running) return;
        auto now = std::chrono::steady_clock::now();
        if (shown_ && now - lastShown_ < kInterval) return;
        show(session);
        lastShown_ = now;
    }
    // The last state of a transfer that was shown, then the line is left as it is.
    void finish(const CommSession& session) {
        if (!shown_) return;
        show(session);
        std::cerr << '\n';
        shown_ = false;
    }
    void clear() {
        if (shown_) std::cerr << "\r\x1b[K";
        shown_ = false;
    }

  private:
    static constexpr auto kInterval = std::chrono::milliseconds(200);

    void show(const CommSession& session) {
        std::cerr << "\r\x1b[K" << ProgressCountText(session.progress()) << ", "
                  << session.progressTimeText() << std::flush;
        shown_ = true;
    }

    bool terminal_;
    bool shown_ = false;
    std::chrono::steady_clock::time_point lastShown_;
};

// The status texts worth a line on standard error (not every character sent).
void ReportStatus(const std::string& label2, std::string& lastStatus, ProgressLine& progress) {
    static const char* const kStatuses[] = {"Port Opened -Waiting", "Waiting for $2",
                                            "Receiving data...", "Closing Comm port...",
                                            "Dwell so Switchbox"};
    for (const char* status : kStatuses) {
        if (label2.rfind(status, 0) != 0) continue;
        if (lastStatus != label2 && lastStatus.rfind(status, 0) != 0) {
            progress.clear();
            std::cerr << "lathpad-cli: " << label2 << '\n';
        }
        lastStatus = label2;
        return;
    }
}

struct TransferArgs {
    std::string file;
    std::string port;
    bool noCheck = false;
    bool force = false;
    std::vector<std::string> answers;
};

int RunTransfer(const TransferArgs& args, int button) {
    PrepareRun();
    TransferUi ui(args.answers, AbsoluteProgramPath(args.file), args.force);
    PosixSerialPort port;
    CommHooks hooks;
    hooks.deviceOverride = args.port;

    interrupted = 0;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    struct sigaction previous {};
    sigaction(SIGINT, &action, &previous);

    std::string lastStatus;
    ProgressLine progress(::isatty(STDERR_FILENO) == 1);
    CommSession* running = nullptr;
    hooks.yield = [&] {
        if (!running) return;
        if (interrupted && !running->closed()) {
            progress.clear();
            std::cerr << "lathpad-cli: cancelled\n";
            running->cancel();
        }
        if (!running->progress().running) progress.finish(*running);
        ReportStatus(running->label2(), lastStatus, progress);
        progress.update(*running);
    };
    const MachineSettings defaults = DefaultMachineSettings();
    CommSession session(ui, CliSettings(), port, {defaults, defaults}, hooks);
    running = &session;
    if (args.noCheck) session.setCheckProgramStart(false);
    session.click(button);
    sigaction(SIGINT, &previous, nullptr);
    progress.finish(session);
    if (!session.summary().empty()) std::cerr << "lathpad-cli: " << session.summary() << '\n';

    switch (session.outcome()) {
        case TransferEnd::Completed:
            std::cerr << "lathpad-cli: "
                      << (button == CommSession::SendFile ? "sent " : "received ") << args.file
                      << '\n';
            return 0;
        case TransferEnd::Cancelled:
            return 130;
        default:
            return 1;
    }
}

void AddTransfer(CLI::App& app, int& exitCode, const std::string& name,
                 const std::string& description, int button) {
    auto args = std::make_shared<TransferArgs>();
    auto* sub = AddCommand(app, name, description, exitCode,
                           [args, button] { return RunTransfer(*args, button); });
    sub->add_option("FILE", args->file, "the program file")->required();
    sub->add_option("--port", args->port,
                    "serial device, in place of the one the folder's CommPort maps to");
    if (button == CommSession::SendFile)
        sub->add_flag("--no-check", args->noCheck,
                      "do not check that the program starts with O or :");
    else
        sub->add_flag("--force", args->force, "replace an existing FILE without asking");
    sub->add_option("--answer", args->answers,
                    "answer to the next question (yes, no or a text); boxes with only OK need none")
        ->allow_extra_args(false);
}

struct PortsArgs {
    bool asJson = false;
    std::string root;
    std::vector<std::string> devices;
};

json DeviceJson(const SerialDevice& device) {
    return json{{"device", device.path},
                {"node", device.node},
                {"description", device.description},
                {"manufacturer", device.manufacturer},
                {"pseudoTerminal", device.pseudoTerminal},
                {"present", device.present}};
}

int RunPorts(const PortsArgs& args) {
    DeviceRoots roots;
    if (!args.root.empty()) {
        roots.dev = std::filesystem::path(args.root) / "dev";
        roots.sys = std::filesystem::path(args.root) / "sys";
    }
    std::vector<SerialDevice> devices = ListSerialDevices(roots);
    if (!args.devices.empty()) {
        std::vector<SerialDevice> given;
        for (const std::string& path : args.devices)
            given.push_back(DescribeSerialDevice(path, devices));
        devices = std::move(given);
    }
    if (args.asJson) {
        json out = json::array();
        for (const SerialDevice& device : devices) out.push_back(DeviceJson(device));
        PrintJson(out);
    } else {
        for (const SerialDevice& device : devices)
            WriteStandardOutput(DeviceListText(device) + "\n");
    }
    return FinishStandardOutput(0);
}

void AddPorts(CLI::App& app, int& exitCode) {
    auto args = std::make_shared<PortsArgs>();
    auto* sub = AddCommand(app, "ports",
                           "List the serial devices of this computer, or describe the DEVICEs "
                           "given (links resolved, pseudo-terminals recognised)",
                           exitCode, [args] { return RunPorts(*args); });
    sub->add_option("DEVICE", args->devices, "devices to describe in place of the list");
    sub->add_flag("--json", args->asJson, "JSON output");
    sub->add_option("--root", args->root,
                    "look for dev/ and sys/ under this folder in place of / (a copied tree)");
}

}  // namespace

void RegisterCommCommands(CLI::App& app, int& exitCode) {
    AddPorts(app, exitCode);
    AddTransfer(app, exitCode, "send", "Send a program file to the CNC", CommSession::SendFile);
    AddTransfer(app, exitCode, "receive", "Receive a program from the CNC into a file",
                CommSession::ReceiveFileButton);
}

}  // namespace lathpad::cli
