#include "generators/MillFlatsForm.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "base/FileMessages.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "generators/GeneratorCommon.h"
#include "machine/MachineTypes.h"

namespace lathpad {

namespace {

// The program's own value of pi for the cutting speed.
constexpr double kPi = 3.14157;
constexpr int kMaxRpm = 20000;
constexpr double kMaxSpeed = 2000;
constexpr int kMaxFlats = 360;
// An index angle this close to a full turn is the turn itself.
constexpr double kTurnTolerance = 0.0005;

struct LabelPair {
    const char* inch;
    const char* metric;
};
constexpr std::array<LabelPair, 9> kLabels = {{{"&Turned Diameter=", "&Turned Diameter="},
                                               {"&Endmill Diameter=", "&Endmill Diameter="},
                                               {"&Flats Diameter=", "&Flats Diameter="},
                                               {"&Number Of Flats=", "&Number Of Flats="},
                                               {"&SFM=", "&SMM="},
                                               {"R&PM=", "R&PM="},
                                               {"IP&R=", "MP&R="},
                                               {"IP&M=", "MP&M="},
                                               {"&Z Position=", "&Z Position="}}};

// A number as the old BASIC Str() writes a single-precision value: seven significant
// digits, a blank in place of the plus sign, no zero before the point.
std::string BasicStr(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    std::string text = buffer;
    if (auto e = text.find('e'); e != std::string::npos) text[e] = 'E';
    if (text.starts_with("0."))
        text.erase(0, 1);
    else if (text.starts_with("-0."))
        text.erase(1, 1);
    return value < 0 ? text : " " + text;
}

// True when `angle` is one of 0, step, 2 step, ... up to 360.
bool OnIndexStep(float angle, int step) {
    for (int multiple = 0; multiple <= 360; multiple += step)
        if (angle == static_cast<float>(multiple)) return true;
    return false;
}

// What the code is made of once the fields have been checked.
struct FlatsJob {
    int type = 0;
    MillSetup setup;
    MillMachine machine;
    double flats = 0;
    float angle = 0;     // between neighbouring flats
    std::string travel;  // across the flat, formatted
    std::string toolZ;   // formatted
    double turnedDiameter = 0;
    std::string flatsDiameter;  // as typed
    std::string rpm;            // as typed
    std::string feedPerMinute;  // as typed
    bool macro = false;
    bool metric = false;
};

// The shift of the coordinates by the tool holder's offsets, or its undoing.
std::string ShiftLine(const FlatsJob& job, bool forward) {
    const MillMachine& m = job.machine;
    auto offset = [&job](double inches) {
        return job.metric ? FormatCnc(inches * 25.4, "###.###") : FormatCnc(inches, "##.####");
    };
    // Machine type 32 shifts W the other way.
    const bool wAway = forward != (job.type == 32);
    std::string line = "G50";
    if (m.u > 0) line += (forward ? "U" : "U-") + offset(m.u);
    if (m.w > 0) line += (wAway ? "W-" : "W") + offset(m.w);
    if (forward && m.indexWord == "G0C") line += "C0";
    if (forward && job.type == 9 && m.axis == 'Y') line += "Y0";
    return line;
}

// The index moves and cuts: each flat cut across, alternating the direction.
void AddCuts(const FlatsJob& job, std::vector<std::string>& lines) {
    const MillMachine& m = job.machine;
    const std::string axis(1, m.axis);
    // Type 4 clamps the main spindle for every cut on angles it indexes to by itself.
    const bool clampEachCut = job.type == 4 && job.setup.side == 0 && OnIndexStep(job.angle, 15);
    auto cut = [&](const std::string& move) {
        if (clampEachCut) lines.push_back("M21");
        lines.push_back(move);
        if (clampEachCut) lines.push_back("M22");
    };
    const std::string feed = "F" + job.feedPerMinute;
    if (job.macro) {
        // The loop in the control cuts two flats a pass.
        const std::string step = "#140=#140+" + BasicStr(job.angle);
        lines.push_back(m.indexWord + "#140");
        cut("G1" + axis + "-" + job.travel + feed);
        lines.push_back(step);
        lines.push_back(m.indexWord + "#140");
        cut("G1" + axis + job.travel);
        lines.push_back(step);
        lines.push_back("END1");
        return;
    }
    lines.push_back(m.indexWord + "0");
    for (int done = 0;; ++done) {
        const bool towardMinus = done % 2 == 0;
        cut("G1" + axis + (towardMinus ? "-" : "") + job.travel + (done == 0 ? feed : ""));
        const double next = static_cast<double>(job.angle) * (done + 1);
        if (next >= 360 - kTurnTolerance) break;
        lines.push_back(m.indexWord + FormatCnc(next, "###.###"));
    }
}

std::vector<std::string> FlatsCode(const FlatsJob& job) {
    const MillMachine& m = job.machine;
    const bool onY = m.axis == 'Y';
    const bool yOfType9 = job.type == 9 && onY;
    std::vector<std::string> lines(m.opening.begin(), m.opening.end());
    const std::string spindle = "M" + std::to_string(m.spindle) + m.speedWord + job.rpm;
    if (m.spindleOnOwnLine)
        lines.push_back(spindle);
    else
        lines.back() += spindle;
    if (yOfType9) lines.push_back("G210");
    lines.push_back(ShiftLine(job, true));
    if (job.macro) {
        lines.push_back("#140=0");
        lines.push_back("WHILE [#140 LT 360] DO1");
    }
    lines.push_back("G0" + std::string(1, m.axis) + job.travel + "Z" + job.toolZ + "T?(ADD HERE)");
    // With Y the endmill's face stands at the flat.
    if (onY) lines.push_back("X" + job.flatsDiameter);
    AddCuts(job, lines);
    if (onY) lines.push_back("G0X" + FormatCnc(job.turnedDiameter + 0.1, "###.###"));
    // An odd number of cuts across X ends on the far side.
    if (!onY && std::fmod(job.flats, 2) == 1) lines.push_back("G1X" + job.travel);
    lines.push_back(ShiftLine(job, false));
    lines.insert(lines.end(), m.closing.begin(), m.closing.end());
    lines.push_back("G99");
    if (yOfType9) lines.push_back("G211");
    return lines;
}

}  // namespace

const std::vector<std::string>& MillFlatsForm::FieldKeys() {
    static const std::vector<std::string> keys = {
        TurnedDiameterField, EndmillDiameterField, FlatsDiameterField,
        FlatCountField,      SpeedField,           RpmField,
        FeedPerRevField,     FeedPerMinuteField,   ZPositionField};
    return keys;
}

MillFlatsForm::MillFlatsForm(Ui& ui, FormContext formContext, Disk& disk)
    : FormModel(ui, std::move(formContext)),
      disk_(disk),
      layout_(MillLayoutFor(context().MachineType)) {
    for (const std::string& key : FieldKeys()) addField(key);
    for (const char* group : {LocationChoice, SideChoice, HolderChoice, CodeChoice, ZEdgeChoice})
        addOption(group, 0);
    readSettings();
    keepToShownChoices();
}

std::string MillFlatsForm::machineName() const {
    return std::string(MachineTypeName(context().MachineType));
}

std::string MillFlatsForm::caption() const {
    std::string text = "Milling Flats " + machineName();
    if (context().metric()) text += " in Metric";
    return text;
}

std::string MillFlatsForm::label(int index) const {
    const LabelPair& pair = kLabels.at(index);
    return context().metric() ? pair.metric : pair.inch;
}

bool MillFlatsForm::useYShown() const {
    return option(LocationChoice) == 1 && IsOneOf(context().MachineType, {9, 26});
}

void MillFlatsForm::readSettings() {
    auto items = ReadGeneratorSettings(context().AppFolder, MillSettingsFileName, ui());
    if (!items) return;
    const std::vector<std::string>& keys = FieldKeys();
    for (std::size_t i = 0; i < keys.size() && i < items->size(); ++i)
        setField(keys[i], (*items)[i]);
    const std::pair<const char*, int> groups[] = {
        {LocationChoice, 1}, {SideChoice, 1}, {HolderChoice, 2}, {CodeChoice, 1}, {ZEdgeChoice, 1}};
    for (std::size_t g = 0; g < std::size(groups); ++g) {
        if (keys.size() + g >= items->size()) break;
        const double choice = LeadingValue((*items)[keys.size() + g]);
        if (choice >= 0 && choice <= groups[g].second && choice == std::floor(choice))
            setOptionValue(groups[g].first, static_cast<int>(choice));
    }
}

void MillFlatsForm::keepToShownChoices() {
    if (!layout_.sideShown) setOptionValue(SideChoice, 0);
    if (!layout_.locationShown) setOptionValue(LocationChoice, 0);
    const int holder = option(HolderChoice);
    if (!layout_.holderShown || (holder == 1 && !layout_.holderChoice1Shown) ||
        (holder == 2 && !useYShown()))
        setOptionValue(HolderChoice, 0);
    if (!layout_.macroShown) setOptionValue(CodeChoice, 0);
}

void MillFlatsForm::chooseLocation(int choice) {
    setOptionValue(LocationChoice, choice);
    if (!useYShown()) setOptionValue(HolderChoice, 0);
    const int type = context().MachineType;
    if (type == 4) layout_.holderShown = choice == 1;
    if (IsOneOf(type, {9, 26})) layout_.holderShown = true;
}

void MillFlatsForm::onOption(const std::string& group) {
    if (group == LocationChoice)
        chooseLocation(option(LocationChoice));
    else if (group == SideChoice)
        chooseLocation(1);
}

double MillFlatsForm::value(const std::string& key) const { return readNumber(field(key)); }

void MillFlatsForm::onLeave(const std::string& key) { workOutCuttingData(key); }

void MillFlatsForm::workOutCuttingData(const std::string& key) {
    if (context().DecimalSeparator == ',') {
        for (int i = 1; i <= 7; ++i) {
            std::string text = field(FieldKeys()[i]);
            FirstCommaToPoint(text);
            if (text.find_first_of(".,") == std::string::npos) text += '.';
            setField(FieldKeys()[i], text);
        }
    }
    const bool metric = context().metric();
    const double k = metric ? 1000 : 12;
    const double circumference = kPi * value(EndmillDiameterField);
    const char* speedPattern = metric ? "####.#" : "####";
    auto setSpeed = [&](double speed) { setField(SpeedField, formatNumber(speed, speedPattern)); };
    // The spindle speed for a cutting speed, held to what the live tool can run.
    auto setRpmFor = [&](double speed) {
        double rpm = std::floor(k * speed / circumference);
        if (rpm > kMaxRpm) {
            rpm = kMaxRpm;
            setSpeed(circumference * kMaxRpm / k);
        }
        setField(RpmField, std::to_string(static_cast<long>(rpm)));
    };

    const bool endmill = value(EndmillDiameterField) > 0;
    const double speed = value(SpeedField);
    const double rpm = value(RpmField);
    if (key == EndmillDiameterField) {
        if (endmill && speed > 0)
            setRpmFor(speed);
        else if (endmill && rpm > 0)
            setSpeed(circumference * rpm / k);
    } else if (key == RpmField) {
        setSpeed(endmill && rpm > 0 ? circumference * rpm / k : speed);
    } else if (key == SpeedField) {
        if (endmill && speed > 0) setRpmFor(std::min(speed, kMaxSpeed));
    } else if (key == FeedPerMinuteField && rpm > 0) {
        setField(FeedPerRevField, formatNumber(value(FeedPerMinuteField) / rpm, ".####"));
    }
    const double rpmNow = value(RpmField);
    const double perRev = value(FeedPerRevField);
    if (rpmNow > 0 && perRev > 0)
        setField(FeedPerMinuteField, formatNumber(perRev * rpmNow, "###.###"));
}

void MillFlatsForm::onCommand(const std::string& command) {
    if (command == CloseCommand)
        closed_ = true;
    else
        makeCode();
}

void MillFlatsForm::refuse(const std::string& message, const char* focus) {
    ui().inform(message, ProgramTitle);
    focus_ = focus ? focus : "";
}

void MillFlatsForm::saveSettings() {
    std::string settings;
    for (const std::string& key : FieldKeys()) {
        std::string text = field(key);
        if (context().DecimalSeparator == ',') FirstCommaToPoint(text);
        setField(key, text);
        settings += text + ",";
    }
    for (const char* group : {LocationChoice, SideChoice, HolderChoice, CodeChoice})
        settings += std::to_string(option(group)) + ",";
    settings += std::to_string(option(ZEdgeChoice));
    settings += CrLf;
    WriteFileResult saved =
        WriteGeneratorSettings(context().AppFolder, MillSettingsFileName, settings, disk_);
    if (!saved.ok())
        ui().inform(WithReason(CantSaveDataFileMessage, saved.reason), ProgramTitle,
                    Icon::Critical);
}

void MillFlatsForm::makeCode() {
    focus_.clear();
    saveSettings();

    FlatsJob job;
    job.type = context().MachineType;
    job.setup = {option(SideChoice), option(LocationChoice), option(HolderChoice)};
    job.machine = MillMachineFor(job.type, job.setup);
    if (!job.machine.axis)
        return refuse("The " + (machineName().empty() ? "machine" : machineName()) +
                          " has no milling axis for flats. Choose the machine type of the "
                          "folder in the parameters.",
                      nullptr);

    job.flats = value(FlatCountField);
    if (job.flats < 0 || job.flats > kMaxFlats)
        return refuse("The Number Of Flats must be more than 0 and at most " +
                          std::to_string(kMaxFlats) + "!",
                      FlatCountField);
    if (job.flats == 0) return refuse(MillErrorMessage, TurnedDiameterField);
    job.angle = static_cast<float>(360 / job.flats);
    if (job.machine.indexStep && !OnIndexStep(job.angle, job.machine.indexStep))
        return refuse("The " + machineName() + " can't index to" + BasicStr(job.angle),
                      FlatCountField);

    job.metric = context().metric();
    const double turnedRadius = value(TurnedDiameterField) / 2;
    const double flatDistance = value(FlatsDiameterField) / 2;
    if (flatDistance > turnedRadius) return refuse(MillErrorMessage, TurnedDiameterField);
    const double endmill = value(EndmillDiameterField);
    // Across the flat's chord and clear of the part by the endmill's radius and more.
    double travel = std::sqrt(turnedRadius * turnedRadius - flatDistance * flatDistance) +
                    endmill / 2 + (job.metric ? 1 : 0.04);
    if (job.machine.doubled) travel *= 2;
    const double toolZ = value(ZPositionField) + (option(ZEdgeChoice) == 1 ? 1 : -1) * endmill / 2;
    if (!std::isfinite(travel) || !std::isfinite(toolZ))
        return refuse(MillErrorMessage, TurnedDiameterField);
    const char* position = job.metric ? "###.###;;0" : "##.####;;0";
    job.travel = FormatCnc(travel, position);
    job.toolZ = FormatCnc(toolZ, position);
    job.turnedDiameter = value(TurnedDiameterField);
    job.flatsDiameter = field(FlatsDiameterField);
    job.rpm = field(RpmField);
    job.feedPerMinute = field(FeedPerMinuteField);
    job.macro = option(CodeChoice) == 1;

    code_.clear();
    for (const std::string& line : FlatsCode(job)) {
        code_ += line;
        code_ += CrLf;
    }
    ui().inform("Press  Ctrl-V  to paste code for a " + machineName() + " into your program." +
                    std::string(CrLf) + std::string(CrLf) + code_,
                ProgramTitle);
    closed_ = true;
}

}  // namespace lathpad
