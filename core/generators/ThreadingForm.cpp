#include "generators/ThreadingForm.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "base/Numbers.h"
#include "base/Text.h"
#include "calc/CalcCommon.h"
#include "machine/MachineTypes.h"

namespace lathpad {

namespace {

constexpr double kDepthPerLead = 0.61343;  // external thread depth of a 60 degree thread
constexpr double kPipeTaperAngle = 0.031124980149590486;  // 1.78333 degrees, in radians
constexpr double kPipeTurnAngle = 1.5396713466453062;     // 88.21667 degrees
constexpr double kPipeBoreAngle = 0.031125032509468045;   // 1.783333 degrees
constexpr double kRetract = .05;   // the same number on inch and metric machines
constexpr double kTapShare = 0.8;  // a tap or die is fed over 80 % of the length

constexpr const char* kNotEnoughInformation = "Not enough information!";
constexpr const char* kCantRead = "Can't read the data file!";
constexpr const char* kG92NeedsType =
    "To use G92 there has to be a common thread type in the file 'THREAD.TXT'";
constexpr const char* kNoToolShift =
    "This machine type has no tool shift for a live tool: the G50 lines would have no value.";

struct SpindleWords {
    const char* start;
    const char* retract;
    const char* speed;
};

SpindleWords SpindleWordsFor(int type, int path) {
    constexpr SpindleWords first{"M3", "M4", "S1="}, second{"M23", "M24", "S2="},
        plain{"M3", "M4", "S"};
    if (IsOneOf(type, {1, 2, 3, 4, 9, 17, 18, 25, 26})) return path == 2 ? second : first;
    if (IsOneOf(type, {5, 12, 13, 19, 21, 24, 27, 28, 29, 31, 32, 33, 34}))
        return path == 0 ? first : second;
    if (type == 23 && path != 0) return {"M23", "M24", "S"};
    return plain;
}

struct LiveWords {
    const char* speed;
    const char* retract;
    const char* end;
};

LiveWords LiveWordsFor(int type, int turret) {
    if (turret == 0 || IsOneOf(type, {24, 31, 33, 34})) return {"M80S3=", "M81", "M82"};
    if (turret == 1) return {"M83S4=", "M84", "M85"};
    if (type == 29 || type == 30) return {"M80S", "M81", "M82"};
    return {type == 32 ? "M58S" : "M58S3=", "M59", "M60"};
}

// Tool shift of a live tool: U for face tapping, W for cross tapping.
struct ToolShift {
    const char* u;
    const char* w;
};

std::optional<ToolShift> ToolShiftFor(int type, int turret, bool metric) {
    const bool second = turret == 1;
    auto shift = [metric](ToolShift inch, ToolShift mm) { return metric ? mm : inch; };
    const ToolShift wide = shift({"2.", "1."}, {"50.", "25."});
    const ToolShift offset = shift({".756", ".775"}, {"20.", "20."});
    const ToolShift cross15 = shift({"0", ".5905"}, {"0", "15."});
    if (IsOneOf(type, {1, 2, 9})) return wide;
    if (type == 3 || (type == 4 && second)) return offset;
    if (IsOneOf(type, {4, 5, 12, 13, 24, 27, 28, 31, 32, 33, 34})) return cross15;
    if (type == 10 || type == 23) return shift({"0", ".1968"}, {"0", "5."});
    if (type == 16 || type == 30) return shift({"0", ".2953"}, {"0", "7.5"});
    if ((type == 17 || type == 25) && second) return offset;
    if (IsOneOf(type, {15, 17, 21, 25, 29})) return shift({"0", ".3937"}, {"0", "10."});
    if (type == 18 || type == 26) return second ? wide : cross15;
    return std::nullopt;
}

// Turret choices shown and the one selected, by machine type.
std::vector<int> TurretsFor(int type) {
    if (IsOneOf(type, {1, 2, 3, 4, 9, 17, 18, 19, 25, 26})) return {0, 1};
    if (IsOneOf(type, {5, 10, 12, 13, 15, 16, 21, 23, 24, 27, 28, 29, 31, 32, 33, 34})) return {2};
    return {};
}

bool IsFanuc(int type) { return MachineTypeName(type).find("Fanuc") != std::string_view::npos; }

// A Fanuc control reads these words in the least input unit: no decimal point.
std::string WithoutPoint(double value, bool metric) {
    std::string text = FormatCnc(value, metric ? "#.000" : "#.0000");
    text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
    return text;
}

}  // namespace

ThreadingForm::ThreadingForm(Ui& ui, FormContext formContext)
    : FormModel(ui, std::move(formContext)) {
    addField(DiameterField);
    addField(StartZField, "-.05");
    addField(EndZField);
    addField(RpmField);
    addField(TaperAngleField, "1.78333");
    addField(TaperAmountField, "0");
    addField(FeedField);
    addOption(ThreadingType, G76);
    addOption(ThreadSide, 0);
    addOption(TapFeed, 0);
    addOption(TurretChoice, 0);
    addOption(TaperCheck, 0);
    addOption(ThreadList, 0);
    captions_ = {"Thread O&D=",
                 "&Starting Z Position=",
                 "&Ending Z Position=",
                 "&RPM=",
                 "&Angle of taper=",
                 "A&mount of taper in X=",
                 ""};
    activate();
}

std::string ThreadingForm::position(double value) const {
    return FormatCnc(value, positionPattern());
}

std::string ThreadingForm::feed(double value) const { return FormatCnc(value, feedPattern()); }

std::string ThreadingForm::caption() const { return UnitCaption("Thread Programming", metric()); }

std::vector<std::string> ThreadingForm::threadNames() const {
    std::vector<std::string> names{NonCommonThread};
    for (const ThreadType& type : types_) names.push_back(type.name);
    return names;
}

void ThreadingForm::activate() {
    captions_[6] = metric() ? "Feed &MPR" : "Feed &IPR or TPI";
    if (metric()) setField(StartZField, "-3.");
    CalcDataFile file = ReadCalcDataFile(context().AppFolder, ThreadDataFileName);
    if (file.status == CalcDataFile::Status::Missing) {
        ReportCalcDataFile(file, ui());
        return;
    }
    if (ReportCalcDataFile(file, ui())) {
        ThreadTable table = ParseThreadTable(file.bytes, metric());
        if (table.damaged) ui().inform(kCantRead, "ERROR", Icon::Critical);
        types_ = std::move(table.types);
        options_ = table.options;
    }
    chooseOption(ThreadList, 0);
    turrets_ = TurretsFor(context().MachineType);
    if (!turrets_.empty()) setOptionValue(TurretChoice, turrets_.front());
}

void ThreadingForm::onOption(const std::string& group) {
    if (group == ThreadingType) {
        applyThreadingType();
    } else if (group == ThreadList) {
        chooseThreadType(option(ThreadList));
    } else if (group == ThreadSide) {
        if (option(ThreadList) >= 2) {
            setTaperCheck(false);
            chooseThreadType(option(ThreadList));
        }
        leaveFeed();
    } else if (group == TaperCheck) {
        updateTaperAmount();
    }
}

void ThreadingForm::applyThreadingType() {
    switch (kind()) {
        case TapDie:
            setField(TaperAmountField, "0");
            captions_[0].clear();
            break;
        case CrossTap:
        case FaceTapLive:
            setField(TaperAmountField, "0");
            captions_[0] = "&Starting X Dia. Position=";
            captions_[2] = "&Length of Thread=";
            break;
        case G76:
        case G92:
            captions_[0] = "Thread O&D=";
            captions_[2] = "&Ending Z Position=";
            break;
        default:
            throw std::out_of_range("no threading type " + std::to_string(option(ThreadingType)));
    }
}

void ThreadingForm::chooseThreadType(int entry) {
    if (entry < 0 || entry > static_cast<int>(types_.size()))
        throw std::out_of_range("no thread type " + std::to_string(entry));
    if (entry == 0) {
        depth_ = 0;
        return;
    }
    const ThreadType& type = types_[static_cast<std::size_t>(entry - 1)];
    depth_ = kDepthPerLead * type.lead;
    setField(FeedField, formatNumber(type.lead, "#.#####"));
    setField(DiameterField, formatNumber(type.od, positionPattern()));
    const bool cycle = kind() == G76 || kind() == G92;
    if (!cycle)
        setField(RpmField, "500");
    else if (type.lead > 0)
        setField(RpmField, formatNumber((metric() ? 1700 : 70) / type.lead, "####"));
    if (type.isPipeThread())
        choosePipeThread(type);
    else
        setTaperCheck(false);
}

void ThreadingForm::choosePipeThread(const ThreadType& type) {
    const double toInch = metric() ? 1 / 25.4 : 1;
    const double od = type.od * toInch, lead = type.lead * toInch, depth = depth_ * toInch;
    pipeSmallEnd_ = od - (0.05 * od + 1.1) * lead;
    pipeLargeEnd_ = pipeSmallEnd_ + 0.0625 * type.pipe * toInch;
    double length = 0, start = 0;
    if (external()) {
        length = (0.8 * od + 6.8) * lead;
        start = pipeSmallEnd_ + 2 * std::tan(kPipeTaperAngle) * length + depth;
    } else {
        length = type.pipe * toInch + 3 * lead;
        start = pipeLargeEnd_ - 2 * std::tan(kPipeTaperAngle) * length + depth;
    }
    setField(DiameterField, formatNumber(start / toInch, positionPattern()));
    setField(EndZField, formatNumber(length / toInch, positionPattern()));
    setField(TaperAngleField, formatNumber(1.78333, "#.#####"));
    // The length just changed: the amount is worked out again even when the box was
    // ticked already.
    setOptionValue(TaperCheck, 1);
    updateTaperAmount();
}

void ThreadingForm::setTaperCheck(bool ticked) {
    if (option(TaperCheck) == static_cast<int>(ticked)) return;
    setOptionValue(TaperCheck, ticked ? 1 : 0);
    updateTaperAmount();
}

void ThreadingForm::updateTaperAmount() {
    if (option(TaperCheck) == 0) {
        setField(TaperAmountField, "0");
        return;
    }
    const double startZ = value(StartZField), endZ = value(EndZField);
    const double length = startZ > 0 && endZ < 0 ? 0 : std::fabs(endZ - startZ);
    const double amount = std::tan(value(TaperAngleField) * std::numbers::pi / 180) * length;
    std::string text = formatNumber(amount, positionPattern());
    // An external thread gets smaller towards its end: the amount is negated.
    if (external()) text = text.starts_with('-') ? text.substr(1) : "-" + text;
    setField(TaperAmountField, text);
}

void ThreadingForm::leaveFeed() {
    double lead = value(FeedField);
    if (!metric() && lead > 1) {
        lead = 1 / lead;
        setField(FeedField, formatNumber(lead, feedPattern()));
    }
    depth_ = kDepthPerLead * lead;
    if (kind() == G76 && option(ThreadList) == 0 && lead > 0)
        setField(RpmField, formatNumber((metric() ? 1700 : 70) / lead, "####"));
}

void ThreadingForm::onLeave(const std::string& key) {
    if (key == FeedField) leaveFeed();
    std::string text = field(key);
    localize(text);
    setField(key, text);
    if (key == TaperAngleField) updateTaperAmount();
    if (key == TaperAmountField) setField(TaperAngleField, "0");
}

void ThreadingForm::onCommand(const std::string& command) {
    focus_.clear();
    if (command == OkCommand) makeCode();
    if (command == CloseCommand) hidden_ = true;
}

std::optional<ThreadType> ThreadingForm::chosenTypeFromFile() {
    CalcDataFile file = ReadCalcDataFile(context().AppFolder, ThreadDataFileName);
    if (file.status == CalcDataFile::Status::Missing) {
        ui().inform(file.path + " is missing!", "ERROR", Icon::Critical);
        hidden_ = true;
        return std::nullopt;
    }
    const int entry = option(ThreadList);
    if (file.status == CalcDataFile::Status::Ok) {
        if (entry == 0) return ThreadType{NonCommonThread, 0, 0, 0, {}};
        ThreadTable table = ParseThreadTable(file.bytes, metric());
        const std::string& name = types_.at(static_cast<std::size_t>(entry - 1)).name;
        for (ThreadType& type : table.types)
            if (type.name == name) return std::move(type);
    }
    ui().inform(kCantRead, "ERROR", Icon::Critical);
    hidden_ = true;
    return std::nullopt;
}

void ThreadingForm::makeCode() {
    code_.clear();
    if (context().DecimalSeparator == ',')
        for (const auto& [key, text] : fields()) {
            std::string cnc = text;
            std::replace(cnc.begin(), cnc.end(), ',', '.');
            setField(key, cnc);
        }
    if (kind() == G92 && option(ThreadList) == 0) {
        ui().inform(kG92NeedsType, "ERROR", Icon::Critical);
        return;
    }
    std::optional<ThreadType> thread = chosenTypeFromFile();
    if (!thread || refused(*thread)) return;

    // Without a thread type the depth follows the feed field as it stands: activation
    // clears it, and an options window closed after the feed was typed activates the
    // window again. G92 takes the type's full depth.
    if (option(ThreadList) == 0) depth_ = kDepthPerLead * value(FeedField);
    if (kind() == G92) depth_ = thread->depths.back();

    const std::vector<std::string> lines =
        kind() == G76 || kind() == G92 ? cycleLines(*thread) : tapLines();
    std::string code;
    for (const std::string& line : lines)
        if (!line.empty()) code += line + std::string(CrLf);
    message_ = ThreadPasteMessage;
    if (value(TaperAmountField) != 0 && thread->isPipeThread())
        code = pipeTurnData(*thread, message_) + code;
    ui().inform(message_, ProgramTitle);
    code_ = std::move(code);
    hidden_ = true;
}

bool ThreadingForm::refused(const ThreadType& thread) {
    if (value(FeedField) <= 0 || (value(DiameterField) < 0 && kind() != TapDie)) {
        ui().inform(kNotEnoughInformation, "ERROR");
        focus_ = ThreadList;
        return true;
    }
    const bool liveTool = kind() == CrossTap || kind() == FaceTapLive;
    if (liveTool && !ToolShiftFor(context().MachineType, option(TurretChoice), metric())) {
        ui().inform(kNoToolShift, "ERROR", Icon::Critical);
        return true;
    }
    const std::vector<double>& depths = thread.depths;
    if (kind() == G92 &&
        std::adjacent_find(depths.begin(), depths.end(), std::greater_equal<>()) != depths.end()) {
        ui().inform("The pass depths of " + thread.name +
                        " in THREAD.TXT must increase from each pass to the next.",
                    "ERROR", Icon::Critical);
        return true;
    }
    return false;
}

std::string ThreadingForm::rpmText() const {
    return FormatCnc(std::trunc(value(RpmField)), "####");
}

// G76 and G92: the threading cycles, with the tool tip shifted for a taper.
std::vector<std::string> ThreadingForm::cycleLines(const ThreadType& thread) const {
    const bool mm = metric(), taper = option(TaperCheck) == 1;
    const SpindleWords spindle = SpindleWordsFor(context().MachineType, context().ActivePath);
    const double od = value(DiameterField), clearance = mm ? 3 : 0.1;
    const double approachX = external() ? od + clearance : od - clearance - 2 * depth_;
    const std::string& startZ = field(StartZField);
    const std::string& endZ = field(EndZField);
    const std::string leadText = feed(value(FeedField));
    const std::string taperWord = value(TaperAmountField) != 0 ? "R" + field(TaperAmountField) : "";
    const std::vector<double>& depths = thread.depths;

    std::vector<std::string> lines;
    if (taper) lines.push_back(mm ? "G50W-3.(TIP-OF-TOOL)" : "G50W-.062(TIP-OF-TOOL)");
    lines.push_back("G0X" + position(approachX) + "Z" + startZ + "T?" + spindle.start +
                    spindle.speed + rpmText());
    lines.push_back("G4U.5");
    if (kind() == G76) {
        const bool fanuc = IsFanuc(context().MachineType);
        auto word = [&](double v, const std::string& formatted) {
            return fanuc ? WithoutPoint(v, mm) : formatted;
        };
        std::string firstCut = mm ? ".23" : ".009";
        if (!depths.empty()) firstCut = position(depths.front());
        const double finalX = external() ? od - 2 * depth_ : od;
        lines.push_back("G76P" + options_[0] + options_[1] + options_[2] + "Q" +
                        word(LeadingValue(options_[3]), options_[3]) + "R" +
                        word(LeadingValue(options_[4]), options_[4]));
        lines.push_back("G76X" + position(finalX) + "Z" + endZ + "P" +
                        word(depth_, position(depth_)) + "Q" +
                        word(LeadingValue(firstCut), firstCut) + "F" + leadText + taperWord);
    } else {
        const double last = depths.back();
        auto passX = [&](double depth) {
            return position(external() ? od - 2 * depth : od - 2 * last + 2 * depth);
        };
        lines.push_back("G92X" + passX(depths.front()) + "Z" + endZ + "F" + leadText + taperWord);
        for (std::size_t k = 1; k < depths.size(); ++k) lines.push_back("X" + passX(depths[k]));
        if (depths.size() >= 2) lines.push_back("X" + passX(last));  // a spring pass
    }
    lines.push_back("G0X" + position(approachX));
    if (taper) lines.push_back(mm ? "G50W3." : "G50W.062");
    return lines;
}

// Tap or die on the spindle, cross and face tapping with a live tool.
std::vector<std::string> ThreadingForm::tapLines() const {
    const int machine = context().MachineType, turret = option(TurretChoice);
    const SpindleWords spindle = SpindleWordsFor(machine, context().ActivePath);
    const LiveWords live = LiveWordsFor(machine, turret);
    const std::string& startZ = field(StartZField);
    const double lead = value(FeedField), rpm = std::trunc(value(RpmField));
    const double length = value(EndZField), backOff = value(StartZField) - kRetract;
    // Feeds per minute for the live tools and a G98 tap, per revolution for G32.
    const bool perMinute = kind() != TapDie || option(TapFeed) == 1;
    const std::string plungeFeed = feed(kTapShare * lead * (perMinute ? rpm : 1));
    const std::string returnFeed = feed(lead * (perMinute ? rpm : 1));

    switch (kind()) {
        case TapDie:
            return {
                "G0Z" + startZ + spindle.start + spindle.speed + rpmText(),
                "G4U.5",
                (perMinute ? "G98G1Z" : "G32Z") + position(kTapShare * length) + "F" + plungeFeed,
                "Z" + startZ + "F" + returnFeed + spindle.retract,
                "G4U.5",
                "G0Z" + position(backOff),
                spindle.start};
        case CrossTap: {
            const char* shift = ToolShiftFor(machine, turret, metric())->w;
            const double startX = value(DiameterField);
            const std::string clearX = position(startX + (metric() ? 3 : 0.1));
            return {std::string("G50U-0W-") + shift,
                    "G0X" + clearX + "Z" + startZ + live.speed + rpmText(),
                    "G4U.5",
                    "G98G1X" + position(startX - 2 * kTapShare * length) + "F" + plungeFeed,
                    "X" + clearX + "F" + returnFeed + live.retract,
                    "G4U.5",
                    live.end,
                    std::string("G50U0W") + shift};
        }
        default: {
            const char* shift = ToolShiftFor(machine, turret, metric())->u;
            return {std::string("G50U") + shift,
                    "G0X" + field(DiameterField) + "Z" + startZ + live.speed + rpmText(),
                    "G4U.5",
                    "G98G1Z" + position(kTapShare * length) + "F" + plungeFeed,
                    "Z" + startZ + "F" + returnFeed + live.retract,
                    "G4U.5",
                    "G0Z" + position(backOff),
                    live.end,
                    std::string("G50U-") + shift};
        }
    }
}

// Where to turn the taper of a pipe thread before threading it: two lines in front of
// the code as comments, and after the message.
std::string ThreadingForm::pipeTurnData(const ThreadType& type, std::string& message) const {
    const double toMachine = metric() ? 25.4 : 1;
    const double depth = depth_ / toMachine;
    std::string first, second;
    if (external()) {
        const double start = pipeSmallEnd_ + depth;
        const double length = std::tan(kPipeTurnAngle) * (type.od / toMachine - start) / 2;
        first = "X" + position(start * toMachine);
        second = "X" + position(type.od) + "W" + position(length * toMachine) + "(or A1.78333)";
    } else {
        const double start = pipeLargeEnd_ - depth;
        const double length = value(EndZField) / toMachine;
        first = "X" + position(start * toMachine);
        second = "X" + position((start - 2 * std::tan(kPipeBoreAngle) * length) * toMachine) + "W" +
                 position(length * toMachine) + "(or A-1.78333)";
    }
    const std::string crLf(CrLf);
    message += crLf + crLf + "Turn data..." + crLf + first + crLf + second;
    return "(TURN_TO)" + crLf + "(" + first + ")" + crLf + "(" + second + ")" + crLf;
}

}  // namespace lathpad
