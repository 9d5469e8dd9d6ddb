#include "generators/PeckDrillForm.h"

#include <array>
#include <optional>

#include "base/FileMessages.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "generators/GeneratorCommon.h"
#include "machine/FolderParameters.h"

namespace lathpad {

namespace {

enum Field {
    ProgramNumber,
    Axis,
    Start,
    End,
    FirstPeck,
    SecondPeck,
    LaterPecks,
    Clearance,
    Retreat,
    Dwell,
    DwellEvery,
    Feed,
    OutFeed
};

constexpr std::array<const char*, PeckDrillForm::FieldCount> kLabels = {
    "Program No. O____ 4 digit",     "Peck with X Y or Z axis",      "Starting position for drill",
    "Ending position for drill",     "Amount of 1st peck",           "Amount of 2nd peck",
    "Amount of 3rd and all pecks",   "Clearance away to start feed", "Retreat pos. out of hole",
    "Amount of P type dwell 0=none", "Dwell after how many pecks",   "G1 feed rate for each peck",
    "Feed rate out of hole 0=rapid"};

constexpr std::array<const char*, PeckDrillForm::FieldCount> kDefaults = {
    "0001", "Z", "", "", "", "", "", ".02", "-.05", "0", "1", "", "0"};

// A peck that comes this close to the end position goes to the end.
constexpr double kEndTolerance = 0.001;

struct PeckProgram {
    std::vector<std::string> lines;
    std::optional<Field> refusedField;  // the field to change when no program can be made
    std::string refusal;
};

// The drilling moves, before tidying. `texts` are the fields, `values` their numbers.
PeckProgram PeckLines(const std::array<std::string, PeckDrillForm::FieldCount>& texts,
                      const std::array<double, PeckDrillForm::FieldCount>& values, bool metric,
                      bool headerOnly) {
    PeckProgram program;
    auto refuse = [&program](Field field, std::string message) {
        program.refusedField = field;
        program.refusal = std::move(message);
        return program;
    };
    const std::string axis = ToUpper(TrimBlanks(texts[Axis]));
    if (axis != "X" && axis != "Y" && axis != "Z")
        return refuse(Axis, std::string(kLabels[Axis]) + ": type X, Y or Z.");
    // X is programmed as a diameter and drills toward smaller values.
    const bool diameter = axis == "X";
    const double sign = diameter ? -2.0 : 1.0;
    const bool feedOut = values[OutFeed] != 0;
    const std::string drillWord = feedOut ? "" : "G1";
    const std::string outFeed = feedOut ? "F" + texts[OutFeed] : "";
    const std::string retreat = (feedOut ? "" : "G0") + axis + texts[Retreat] + outFeed;
    auto fmt = [metric](double v) { return FormatCnc(v, metric ? "###.###" : "##.####"); };
    auto reached = [&](double depth) {
        return diameter ? depth <= values[End] : depth >= values[End];
    };
    auto nearEnd = [&](double depth) {
        return diameter ? depth <= values[End] + kEndTolerance
                        : depth >= values[End] - kEndTolerance;
    };
    auto tooLong = [&] {
        return refuse(LaterPecks, "The program would be longer than " +
                                      std::to_string(PeckDrillMaxLines) + " lines! Make the " +
                                      kLabels[LaterPecks] + " bigger.");
    };

    program.lines.push_back("O" + texts[ProgramNumber] +
                            (headerOnly ? "" : "(SUB-FOR-PECK-DRILL)"));
    const double clearance = -sign * values[Clearance];
    program.lines.push_back((feedOut ? "G1" : "G0") + axis + fmt(values[Start] + clearance) +
                            outFeed);
    if (values[FirstPeck] <= 0)
        return refuse(FirstPeck, std::string(kLabels[FirstPeck]) + " must be more than 0!");
    double depth = values[Start] + sign * values[FirstPeck];
    if (reached(depth)) depth = values[End];
    program.lines.push_back(drillWord + axis + fmt(depth) + " F" + texts[Feed]);
    program.lines.push_back(retreat);

    int pecks = 1;
    int sinceDwell = 0;
    auto countDwell = [&] {
        if (++sinceDwell == values[DwellEvery]) {
            program.lines.push_back("G4P" + texts[Dwell]);
            sinceDwell = 0;
        }
    };
    countDwell();
    while (depth != values[End]) {
        const Field amount = pecks == 1 ? SecondPeck : LaterPecks;
        if (values[amount] <= 0)
            return refuse(amount, std::string(kLabels[amount]) + " must be more than 0!");
        if (program.lines.size() >= PeckDrillMaxLines) return tooLong();
        program.lines.push_back(axis + fmt(depth + clearance));
        depth += sign * values[amount];
        ++pecks;
        if (nearEnd(depth)) depth = values[End];
        program.lines.push_back(drillWord + axis + fmt(depth) +
                                (feedOut ? " F" + texts[Feed] : ""));
        program.lines.push_back(retreat);
        if (depth != values[End]) countDwell();
    }
    program.lines.push_back("M99");
    if (program.lines.size() > PeckDrillMaxLines) return tooLong();
    return program;
}

// The number part of a position written the short way.
std::string TidyNumber(std::string number) {
    if (number.find('.') == std::string::npos) return number;
    while (number.ends_with('0')) number.pop_back();
    if (number == "0." || number == "-0.") return "0";
    if (number.starts_with('0'))
        number.erase(0, 1);
    else if (number.starts_with("-0"))
        number.erase(1, 1);
    return number;
}

}  // namespace

std::string TidyPeckLine(const std::string& line) {
    const std::size_t letter = line.find_first_of("XYZ");
    if (letter == std::string::npos) return line;
    std::size_t feed = line.find('F', letter + 1);
    if (feed == std::string::npos) feed = line.size();
    std::string number = line.substr(letter + 1, feed - letter - 1);
    RemoveSpaces(number);
    return line.substr(0, letter + 1) + TidyNumber(number) + line.substr(feed);
}

std::string PeckDrillForm::FieldKey(int index) { return "Text(" + std::to_string(index) + ")"; }

std::string PeckDrillForm::FieldLabel(int index) { return kLabels.at(index); }

PeckDrillForm::PeckDrillForm(Ui& ui, FormContext formContext, ChooseName chooseName,
                             MachineSettings fallback, Disk& disk)
    : FormModel(ui, std::move(formContext)),
      chooseName_(std::move(chooseName)),
      fallback_(std::move(fallback)),
      disk_(disk) {
    for (int i = 0; i < FieldCount; ++i) addField(FieldKey(i), kDefaults[i]);
    readSettings();
}

void PeckDrillForm::readSettings() {
    auto items = ReadGeneratorSettings(context().AppFolder, PeckDrillSettingsFileName, ui());
    if (!items) return;
    for (int i = 0; i < FieldCount && i < static_cast<int>(items->size()); ++i)
        setField(FieldKey(i), (*items)[i]);
}

void PeckDrillForm::onCommand(const std::string& command) {
    if (command == CloseCommand)
        closed_ = true;
    else
        makeProgram();
}

void PeckDrillForm::makeProgram() {
    focus_.clear();
    std::string path;
    if (!chooseName_(path)) return;
    MachineSettings current = DefaultMachineSettings();
    current.MachType = static_cast<std::int16_t>(context().MachineType);
    current.Metric = static_cast<std::int16_t>(context().MetricUnits);
    const MachineSettings machine = LoadFolderParameters(path, fallback_, current, ui()).settings;

    std::array<std::string, FieldCount> texts;
    std::array<double, FieldCount> values{};
    std::string settings;
    for (int i = 0; i < FieldCount; ++i) {
        texts[i] = field(FieldKey(i));
        if (context().DecimalSeparator == ',') {
            FirstCommaToPoint(texts[i]);
            setField(FieldKey(i), texts[i]);
        }
        settings += texts[i] + ",";
        values[i] = LeadingValue(texts[i]);
    }
    WriteFileResult saved =
        WriteGeneratorSettings(context().AppFolder, PeckDrillSettingsFileName, settings, disk_);
    if (!saved.ok())
        ui().inform(WithReason(CantSaveDataFileMessage, saved.reason), ProgramTitle,
                    Icon::Critical);

    PeckProgram program = PeckLines(texts, values, machine.Metric == 1, machine.MachType == 6);
    if (program.refusedField) {
        ui().inform(program.refusal, ProgramTitle, Icon::Warning);
        focus_ = FieldKey(*program.refusedField);
        return;
    }
    std::string text;
    for (const std::string& line : program.lines) {
        text += TidyPeckLine(line);
        text += CrLf;
    }
    if (!writeProgram(path, text)) return;
    written_ = std::move(text);
    writtenPath_ = path;
    closed_ = true;
}

bool PeckDrillForm::writeProgram(const std::string& path, const std::string& text) {
    for (;;) {
        WriteFileResult written = WriteFileAtomically(path, text, disk_);
        if (written.ok()) return true;
        if (!AskToRetryOpen(ui(), written)) return false;
    }
}

}  // namespace lathpad
