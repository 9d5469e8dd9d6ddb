#include "comm/ParametersForm.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "base/FileIO.h"
#include "base/FileMessages.h"
#include "base/Numbers.h"
#include "base/Paths.h"
#include "base/Settings.h"
#include "base/Text.h"
#include "comm/CommSession.h"
#include "comm/LineChoices.h"
#include "machine/FolderParameters.h"

namespace lathpad {

namespace {

const std::vector<std::string> kHandshake = {"None", "Xon/Xoff", "Hardware-RTS", "RTS-Xon/Xoff"};
const std::vector<std::string> kUnits = {"Inch", "Metric"};
const std::vector<std::string> kView = {"off", "View data in/out"};

std::string TwoDigitCode(unsigned char c) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02u", static_cast<unsigned>(c));
    return buffer;
}

}  // namespace

ExamineFields DeriveExamineFields(std::string_view received, std::size_t firstPos,
                                  std::size_t lastPos) {
    ExamineFields f;
    auto isLineEnd = [](char c) { return c == '\r' || c == '\n'; };
    auto run = std::find_if(received.begin(), received.end(), isLineEnd);
    for (auto it = run; it != received.end() && isLineEnd(*it); ++it) {
        if (!f.eolSeq.empty()) f.eolSeq += "-";
        f.eolSeq += TwoDigitCode(static_cast<unsigned char>(*it));
    }
    std::size_t before = std::min(firstPos > 0 ? firstPos - 1 : 0, received.size());
    for (std::size_t i = 0; i < before; ++i) {
        if (!f.startSeq.empty()) f.startSeq += "-";
        f.startSeq += TwoDigitCode(static_cast<unsigned char>(received[i]));
    }
    for (std::size_t i = before; i-- > 0;) {
        char c = received[i];
        if (c != '\r' && c != '\n' && c != ' ') {
            f.startChar = std::to_string(static_cast<unsigned char>(c));
            break;
        }
    }
    if (lastPos >= 1 && lastPos <= received.size())
        f.endChar = std::to_string(static_cast<unsigned char>(received[lastPos - 1]));
    return f;
}

ParametersForm::ParametersForm(Ui& ui, FormContext formContext, SettingsStore& store,
                               const std::string& workingFolder, const MachineSettings& lastLoaded,
                               Hooks hooks)
    : FormModel(ui, std::move(formContext)),
      store_(store),
      hooks_(std::move(hooks)),
      devices_(store, hooks_.listDevices),
      lastLoaded_(lastLoaded),
      settings_(lastLoaded) {
    for (const char* group : {BaudList, DataBitsList, StopBitsList, ParityList, PortList,
                              HandshakeList, MachineTypeList, UnitsChoice, ViewDataBox})
        addOption(group, -1);
    for (const char* text : {StartSequenceField, StartCharField, EndCharField, LineEndSequenceField,
                             DwellField, PortDeviceField})
        addField(text);
    std::optional<std::int32_t> ports = WholeNumber(ReadSetting(store_, settings::NumOfPorts));
    numOfPorts_ = ports ? std::max(*ports, 0) : 4;
    checkCable_ = LeadingValue(ReadSetting(store_, settings::CheckCable)) != 0;
    showParameters(workingFolder);
}

std::vector<std::string> ParametersForm::commands() const {
    return {"Save",
            "Cancel",
            "ChDir",
            "Set Parameters by Examing a File",
            "Set Mach Name",
            "Set Max # of Comm ports",
            "Check cable is connected"};
}

std::vector<std::string> ParametersForm::listItems(const std::string& group) const {
    if (group == BaudList) return BaudChoices();
    if (group == DataBitsList) return DataBitsChoices();
    if (group == StopBitsList) return StopBitsChoices();
    if (group == ParityList) return ParityChoices();
    if (group == PortList) return PortChoices(numOfPorts_);
    if (group == HandshakeList) return kHandshake;
    if (group == UnitsChoice) return kUnits;
    if (group == ViewDataBox) return kView;
    std::vector<std::string> items;
    if (group == MachineTypeList) {
        for (int t = 1; t <= MachineTypeCount; ++t) items.emplace_back(MachineTypeName(t));
    }
    return items;
}

void ParametersForm::selectFromRecord(const std::string& group, int value) {
    int count = static_cast<int>(listItems(group).size());
    setOptionValue(group, value >= 0 && value < count ? value : -1);
}

void ParametersForm::showParameters(const std::string& folder) {
    FolderParameters loaded =
        LoadFolderParameters(NormalizeFolderPath(folder).folder, lastLoaded_, settings_, ui());
    folder_ = loaded.folder;
    settings_ = loaded.settings;
    const MachineSettings& s = settings_;
    selectFromRecord(PortList, s.CommPort - 1);
    showPortDevice();
    selectFromRecord(BaudList, s.BaudIndex - 1);
    selectFromRecord(ParityList, s.ParityIndex - 1);
    selectFromRecord(DataBitsList, s.DataBitsIndex - 1);
    selectFromRecord(StopBitsList, s.StopBitsIndex - 1);
    selectFromRecord(HandshakeList, s.Handshake);
    selectFromRecord(MachineTypeList, s.MachType - 1);
    proposeSequences();
    setField(StartSequenceField, s.StartSeq);
    setField(StartCharField, s.StartChar);
    setField(EndCharField, s.EndChar);
    setField(LineEndSequenceField, s.EolSeq);
    setField(DwellField, std::to_string(s.Dwell));
    setOptionValue(UnitsChoice, s.Metric != 0 ? 1 : 0);
    caption_ = "Settings for: " + folder_ + "  -" + s.MachName;
    setOptionValue(ViewDataBox,
                   LeadingValue(ReadSetting(store_, settings::ViewCommData)) != 0 ? 1 : 0);
}

void ParametersForm::onOption(const std::string& group) {
    if (group == MachineTypeList) proposeSequences();
    if (group == PortList) showPortDevice();
}

void ParametersForm::showPortDevice() {
    int port = option(PortList) + 1;
    devices_.showPort(port);
    setField(PortDeviceField, port >= 1 ? PortDevice(store_, port) : std::string());
}

void ParametersForm::proposeSequences() {
    int type = option(MachineTypeList) + 1;
    if (type == OtherMachineType || type < 1) {
        for (const char* text :
             {StartSequenceField, StartCharField, EndCharField, LineEndSequenceField})
            setField(text, "");
        return;
    }
    MachineSequences seq = SequencesFor(type);
    setField(StartSequenceField, std::string(seq.StartSeq));
    setField(StartCharField, "37");
    setField(EndCharField, "37");
    setField(LineEndSequenceField, std::string(seq.EolSeq));
}

void ParametersForm::onCommand(const std::string& command) {
    if (command == "Save")
        save();
    else if (command == "Cancel")
        closed_ = true;
    else if (command == "ChDir") {
        std::optional<std::string> chosen;
        if (hooks_.chooseFolder) {
            chosen = hooks_.chooseFolder();
        } else {
            FileChoice choice;
            choice.title = "Choose a Folder...";
            chosen = ui().chooseFile(choice);
        }
        showParameters(chosen && !chosen->empty() ? *chosen : folder_);
    } else if (command == "Set Parameters by Examing a File")
        examineFile();
    else if (command == "Set Mach Name")
        setMachineName();
    else if (command == "Set Max # of Comm ports")
        setMaxPorts();
    else if (command == "Check cable is connected")
        toggleCheckCable();
}

MachineSettings ParametersForm::choices(std::optional<std::int32_t> dwell) const {
    MachineSettings s;
    s.CommPort = static_cast<std::int16_t>(option(PortList) + 1);
    s.BaudIndex = static_cast<std::int16_t>(option(BaudList) + 1);
    s.ParityIndex = static_cast<std::int16_t>(option(ParityList) + 1);
    s.DataBitsIndex = static_cast<std::int16_t>(option(DataBitsList) + 1);
    s.StopBitsIndex = static_cast<std::int16_t>(option(StopBitsList) + 1);
    s.Handshake = static_cast<std::int16_t>(option(HandshakeList));
    s.MachType = static_cast<std::int16_t>(option(MachineTypeList) + 1);
    s.Metric = option(UnitsChoice) == 0 ? 0 : 1;
    s.StartSeq = field(StartSequenceField);
    s.StartChar = field(StartCharField);
    s.EndChar = field(EndCharField);
    s.EolSeq = field(LineEndSequenceField);
    s.Dwell = dwell.value_or(0);
    s.MachName = settings_.MachName;
    return s;
}

void ParametersForm::save() {
    std::optional<std::int32_t> dwell = WholeNumber(field(DwellField));
    if (!dwell || *dwell < 0) {
        ui().inform("The dwell must be a whole number of milliseconds.", ProgramTitle,
                    Icon::Critical);
        return;
    }
    MachineSettings s = choices(dwell);
    WriteSetting(store_, settings::ViewCommData, option(ViewDataBox) == 1 ? "1" : "0");
    if (s.MachType == OtherMachineType) {
        std::optional<std::string> name =
            ui().input("Machine Name?", "Other Mach. Name", s.MachName);
        s.MachName = name && !name->empty() ? *name : "OTHER";
    } else {
        s.MachName = std::string(MachineTypeName(s.MachType));
    }
    std::string text = FormatPrmText(s);
    WriteFileResult written = WriteFileAtomically(FindFileNoCase(folder_, ParameterFileName), text);
    if (!written.ok()) {
        ui().inform(WithReason("Error saving the parmeter file. Is the disk write protected?",
                               written.reason),
                    ProgramTitle);
        return;
    }
    devices_.store(field(PortDeviceField));
    written_ = text;
    settings_ = s;
    closed_ = true;
}

void ParametersForm::setMachineName() {
    MachineSettings& s = settings_;
    std::optional<std::string> name = ui().input("Machine Name?", "Other Mach. Name", s.MachName);
    if (!name) return;
    s.MachName = *name;
    caption_ = "Parameter Settings for= " + folder_ + "  -" + s.MachName;
}

void ParametersForm::setMaxPorts() {
    std::optional<std::string> answer = ui().input(
        "What is the max number of comm ports you have? (usually 4 but some special cards enable "
        "up tp "
        "16+)",
        "Communications ports", std::to_string(numOfPorts_));
    if (answer) {
        if (std::optional<std::int32_t> ports = WholeNumber(*answer)) {
            numOfPorts_ = std::max(*ports, 0);
            WriteSetting(store_, settings::NumOfPorts, std::to_string(numOfPorts_));
        }
    }
    setOptionValue(PortList, numOfPorts_ > 0 ? 0 : -1);
    showPortDevice();
}

void ParametersForm::toggleCheckCable() {
    checkCable_ = !checkCable_;
    WriteSetting(store_, settings::CheckCable, checkCable_ ? "-1" : "0");
}

void ParametersForm::examineFile() {
    MachineSettings s = choices(0);
    s.StartSeq.clear();
    s.StartChar.clear();
    s.EndChar.clear();
    s.EolSeq.clear();
    settings_ = s;

    std::string received = hooks_.examine ? hooks_.examine(settings_) : std::string();
    if (received.empty()) return;
    ExaminePositions positions =
        hooks_.pickPositions ? hooks_.pickPositions(received) : ExaminePositions{};
    if (positions.first == 0 || positions.last == 0) return;
    ExamineFields f = DeriveExamineFields(received, positions.first, positions.last);
    setField(StartSequenceField, f.startSeq);
    setField(StartCharField, f.startChar);
    setField(EndCharField, f.endChar);
    setField(LineEndSequenceField, f.eolSeq);
    saveFocus_ = true;
}

}  // namespace lathpad
