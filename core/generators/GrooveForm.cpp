#include "generators/GrooveForm.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/Numbers.h"
#include "base/Text.h"
#include "generators/GeneratorCommon.h"

namespace lathpad {

namespace {

const char* NumberPattern(bool metric) { return metric ? "###.###;;0" : "##.####;;0"; }

// The smallest step the code can show: one unit of the last decimal written.
float OutputUnit(bool metric) { return metric ? 0.001f : 0.0001f; }

float Clearance(bool metric) { return metric ? 0.5f : 0.02f; }

// How far neighbouring roughing plunges overlap: a quarter of a small tool's width.
float Overlap(float toolWidth, bool metric) {
    const float clearance = Clearance(metric);
    return toolWidth < 4 * clearance ? toolWidth * 0.25f : clearance;
}

// pi/8 in single precision, as the nose compensation of a chamfer is worked out with it.
constexpr float kEighthTurn = 0.39269909262657166f;

std::string GrooveNumber(float value, bool metric) {
    return FormatCnc(value, NumberPattern(metric));
}

// More plunges than this are no groove but a typing error in its positions.
constexpr std::size_t kMaxPlunges = 10000;

// The Z positions of the roughing plunges from `first` to the front wall `zp`: each
// step is taken from the position as the code writes it, so the plunges advance by
// rounded steps. Nothing when they would never reach the wall.
std::optional<std::vector<float>> RoughingPlunges(float first, float zp, float step, bool metric) {
    std::vector<float> plunges{first};
    for (float z = first; z < zp;) {
        const float next =
            std::min(static_cast<float>(LeadingValue(GrooveNumber(z + step, metric))), zp);
        if (!(next > z) || plunges.size() >= kMaxPlunges) return std::nullopt;
        plunges.push_back(z = next);
    }
    return plunges;
}

enum class Motion { None, Rapid, Linear, Clockwise, CounterClockwise };

// The code text being built, with the motion mode in force and whether a feed word
// has been written yet.
class GrooveCode {
  public:
    GrooveCode(bool metric, std::string feed) : metric_(metric), feed_(std::move(feed)) {}

    std::string format(float value) const { return GrooveNumber(value, metric_); }

    // A step that says the mode becomes `mode`: the next line carries G0 or G1 when
    // the mode changes.
    void enter(Motion mode) {
        if (mode != mode_) prefix_ = mode == Motion::Rapid ? "G0" : "G1";
        mode_ = mode;
    }
    // A line just written with its own G word has set the mode.
    void wrote(Motion mode) { mode_ = mode; }
    void line(const std::string& text) {
        text_ += prefix_ + text;
        text_ += CrLf;
        prefix_.clear();
    }
    // The feed word on the first cutting move only: the first plunge, or without
    // roughing the first cut of the finishing pass.
    std::string feedOnce() {
        if (feedWritten_) return {};
        feedWritten_ = true;
        return "F" + feed_;
    }
    const std::string& text() const { return text_; }

  private:
    bool metric_;
    std::string feed_;
    std::string text_;
    std::string prefix_;
    Motion mode_ = Motion::None;
    bool feedWritten_ = false;
};

// The groove and tool as typed, in single precision as the code is worked out.
struct GrooveInput {
    float gw, tw, db, df, dn, zp, zm, c, rb, rt;
};

// The groove with the values the code is made of.
struct GrooveShape : GrooveInput {
    bool chamfer = true;
    float overlap = 0;  // of neighbouring roughing plunges
    float e = 0;        // the bottom radius left for the finishing pass
    float k = 0;        // the nose compensation of the corner breaks
    float xb1 = 0;      // where the back corner break meets the back wall
    float xf1 = 0;      // the same on the front wall
    float zo = 0;       // Z distance of a corner break's outer start from its wall
    float backZ = 0;    // the tool's reference standing against the back wall
    float firstPlunge = 0;
    // A narrow groove without corner breaks or bottom radii is finished by its plunges.
    bool plungesFinish = false;
    std::string xc, xcb, xcf;  // clearance diameters: over both walls, the back, the front
};

GrooveShape ShapeOf(const GrooveInput& in, bool chamfer, bool metric) {
    GrooveShape g;
    static_cast<GrooveInput&>(g) = in;
    g.chamfer = chamfer;
    const float clearance = Clearance(metric);
    g.overlap = Overlap(in.tw, metric);
    g.e = std::max(0.0f, in.rb - in.rt);
    g.k = !chamfer    ? in.rt
          : in.rt > 0 ? static_cast<float>(in.rt - std::tan(double{kEighthTurn}) * in.rt)
                      : 0.0f;
    g.xb1 = in.db - 2 * in.c - 2 * g.k;
    g.xf1 = in.df - 2 * in.c - 2 * g.k;
    g.zo = ((in.db + 2 * clearance) - g.xb1) / 2 + g.k;
    g.backZ = in.zm + in.tw;
    const bool narrow = 2 * in.tw - g.overlap > in.gw;
    const bool bottomRadius = in.rb - in.rt > 0;
    g.firstPlunge = narrow && (in.c != 0 || bottomRadius) ? in.zp : g.backZ;
    g.plungesFinish = narrow && in.c == 0 && !bottomRadius;
    g.xc = GrooveNumber(std::max(in.db, in.df) + 2 * clearance, metric);
    g.xcb = GrooveNumber(in.db + 2 * clearance, metric);
    g.xcf = GrooveNumber(in.df + 2 * clearance, metric);
    return g;
}

void AddRoughing(GrooveCode& code, const GrooveShape& g, const std::vector<float>& plunges) {
    const std::string bottom = code.format(g.dn + 2 * g.e);
    code.line("G0Z" + code.format(plunges.front()));
    code.line("X" + g.xc);
    code.line("G1X" + bottom + code.feedOnce());
    code.line("G0X" + g.xc);
    code.wrote(Motion::Rapid);
    for (std::size_t i = 1; i < plunges.size(); ++i) {
        code.line("Z" + code.format(plunges[i]));
        code.line("G1X" + bottom);
        code.line("G0X" + g.xc);
    }
}

// The front corner is broken from outside before the back wall is finished.
void AddFrontPreCut(GrooveCode& code, const GrooveShape& g) {
    auto fmt = [&code](float v) { return code.format(v); };
    code.enter(Motion::Rapid);
    code.line("Z" + fmt(g.zp + g.zo));
    if (g.xcf != g.xc) code.line("X" + g.xcf);
    if (g.chamfer) {
        code.line("G1X" + fmt(g.xf1) + "Z" + fmt(g.zp) + code.feedOnce());
    } else {
        code.line("G1X" + fmt(g.df) + "Z" + fmt(g.zp + g.c + g.k) + code.feedOnce());
        code.line("G3X" + fmt(g.xf1) + "Z" + fmt(g.zp) + "R" + fmt(g.c + g.k));
    }
    code.line("G0X" + g.xc);
}

void AddBackCorner(GrooveCode& code, const GrooveShape& g) {
    auto fmt = [&code](float v) { return code.format(v); };
    code.enter(Motion::Rapid);
    if (g.c <= 0) {
        code.line("Z" + fmt(g.backZ));
        code.line("X" + g.xcb);
        return;
    }
    code.line("Z" + fmt(g.backZ - g.zo));
    if (g.xcb != g.xc) code.line("X" + g.xcb);
    if (g.chamfer) {
        code.line("G1X" + fmt(g.xb1) + "Z" + fmt(g.backZ) + code.feedOnce());
        code.wrote(Motion::Linear);
    } else {
        code.line("G1X" + fmt(g.db) + "Z" + fmt(g.backZ - (g.c + g.k)) + code.feedOnce());
        code.line("G2X" + fmt(g.xb1) + "Z" + fmt(g.backZ) + "R" + fmt(g.c + g.k));
        code.wrote(Motion::Clockwise);
    }
}

void AddBottom(GrooveCode& code, const GrooveShape& g) {
    auto fmt = [&code](float v) { return code.format(v); };
    code.enter(Motion::Linear);
    if (g.e <= 0) {
        code.line("X" + fmt(g.dn) + code.feedOnce());
        if (g.backZ != g.zp) code.line("Z" + fmt(g.zp));
        return;
    }
    code.line("X" + fmt(g.dn + 2 * g.e) + code.feedOnce());
    code.line("G3X" + fmt(g.dn) + "Z" + fmt(g.backZ + g.e) + "R" + fmt(g.e));
    if (g.backZ != g.zp) code.line("G1Z" + fmt(g.zp - g.e));
    code.line("G3X" + fmt(g.dn + 2 * g.e) + "Z" + fmt(g.zp) + "R" + fmt(g.e));
    code.wrote(Motion::CounterClockwise);
}

void AddFrontWall(GrooveCode& code, const GrooveShape& g) {
    auto fmt = [&code](float v) { return code.format(v); };
    if (g.c <= 0) {
        code.enter(Motion::Rapid);
        code.line("X" + g.xcf);
        return;
    }
    code.enter(Motion::Linear);
    code.line("X" + fmt(g.xf1));
    if (g.chamfer) {
        code.line("X" + g.xcf + "Z" + fmt(g.zp + g.zo));
    } else {
        code.line("G2X" + fmt(g.df) + "Z" + fmt(g.zp + g.c + g.k) + "R" + fmt(g.c + g.k));
        code.line("G1X" + g.xcf + "Z" + fmt(g.zp + g.zo));
    }
}

}  // namespace

const std::vector<std::string>& GrooveForm::FieldKeys() {
    static const std::vector<std::string> keys = {
        GrooveWidthField,    ToolWidthField,    BackDiameterField, FrontDiameterField,
        BottomDiameterField, FrontZField,       BackZField,        ShiftField,
        CornerBreakField,    BottomRadiusField, FeedField,         ToolRadiusField};
    return keys;
}

std::string GrooveForm::FieldLabel(std::size_t index) {
    static const char* const labels[] = {"&Groove width",
                                         "Tool &width",
                                         "&Top of groove diam. Back",
                                         "Top of groove diam. &Front",
                                         "Bottom of groove &diam.",
                                         "Position of groove &Z+ side",
                                         "&Position of groove Z- side",
                                         "&Shift from Z0 to tip of tool",
                                         "Amount of top corner brea&k",
                                         "Amout of radius at &bottom",
                                         "&Feed rate IPR",
                                         "R&adius on tool"};
    return labels[index];
}

GrooveForm::GrooveForm(Ui& ui, FormContext formContext, Disk& disk)
    : FormModel(ui, std::move(formContext)), disk_(disk) {
    for (const std::string& key : FieldKeys()) addField(key);
    setField(ShiftField, "0");
    setField(CornerBreakField, ".01");
    setField(BottomRadiusField, "0");
    setField(FeedField, ".002");
    setField(ToolRadiusField, "0");
    addOption(ChamferChoice, 1);
    addOption(RadiusChoice, 0);
    addOption(FinishOnlyBox, 0);
    readSettings();
    showRadiiOfFields();
}

void GrooveForm::showRadiiOfFields() {
    showBottomRadius_ = value(BottomRadiusField) != 0;
    showToolRadius_ = value(ToolRadiusField) != 0;
}

void GrooveForm::readSettings() {
    auto items = ReadGeneratorSettings(context().AppFolder, GrooveSettingsFileName, ui());
    if (!items) return;
    const std::vector<std::string>& keys = FieldKeys();
    for (std::size_t i = 0; i < keys.size() && i < items->size(); ++i)
        setField(keys[i], (*items)[i]);
    if (items->size() > keys.size()) {
        const bool chamfer = LeadingValue((*items)[keys.size()]) != 0;
        setOptionValue(ChamferChoice, chamfer ? 1 : 0);
        setOptionValue(RadiusChoice, chamfer ? 0 : 1);
    }
    if (items->size() > keys.size() + 1)
        setOptionValue(FinishOnlyBox, LeadingValue((*items)[keys.size() + 1]) != 0 ? 1 : 0);
}

bool GrooveForm::saveSettings() {
    std::string text;
    for (const std::string& key : FieldKeys()) text += field(key) + ",";
    text += PrintedNumber(chamfer() ? -1 : 0) + ",";
    text += PrintedNumber(option(FinishOnlyBox));
    text += CrLf;
    return WriteGeneratorSettings(context().AppFolder, GrooveSettingsFileName, text, disk_).ok();
}

float GrooveForm::value(const std::string& key) const {
    return static_cast<float>(readNumber(field(key)));
}

std::string GrooveForm::format(double number) const {
    return formatNumber(number, NumberPattern(context().metric()));
}

void GrooveForm::onOption(const std::string& group) {
    if (group == FinishOnlyBox) return;
    const bool chamferChosen = (group == ChamferChoice) == (option(group) == 1);
    setOptionValue(ChamferChoice, chamferChosen ? 1 : 0);
    setOptionValue(RadiusChoice, chamferChosen ? 0 : 1);
}

void GrooveForm::onLeave(const std::string& key) {
    setField(key, format(value(key)));
    showRadiiOfFields();

    const bool sizesTheTool = key == GrooveWidthField || key == ToolWidthField ||
                              key == BottomRadiusField || key == ToolRadiusField;
    if (sizesTheTool &&
        value(ToolWidthField) >
            value(GrooveWidthField) - 2 * (value(BottomRadiusField) - value(ToolRadiusField)))
        ui().inform(GrooveToolTooBigMessage, ProgramTitle);
    if (key == BackDiameterField) setField(FrontDiameterField, field(BackDiameterField));
    if (key == GrooveWidthField || key == FrontZField)
        setField(BackZField, format(value(FrontZField) - value(GrooveWidthField)));
    if (key == BackZField)
        setField(FrontZField, format(value(BackZField) + value(GrooveWidthField)));
}

void GrooveForm::onCommand(const std::string& command) {
    if (command == CloseCommand) {
        closed_ = true;
        return;
    }
    makeCode();
}

bool GrooveForm::numbersInRange() {
    for (std::size_t i = 0; i < FieldKeys().size(); ++i) {
        if (std::isfinite(value(FieldKeys()[i]))) continue;
        ui().inform(OutOfRangeMessage(FieldLabel(i)), ProgramTitle);
        focus_ = FieldKeys()[i];
        return false;
    }
    return true;
}

// The tool has to fit the groove with its radii, and the roughing has to advance by a
// step the code can show; otherwise the form names the tool width to change.
bool GrooveForm::toolFits() {
    const bool metric = context().metric();
    const float gw = value(GrooveWidthField);
    const float tw = value(ToolWidthField);
    const char* refusal = nullptr;
    if (tw > gw - 2 * (value(BottomRadiusField) - value(ToolRadiusField)))
        refusal = GrooveToolTooBigMessage;
    else if (tw > gw)
        refusal = GrooveToolWiderThanGrooveMessage;
    else if (option(FinishOnlyBox) == 0) {
        if (tw - Overlap(tw, metric) < OutputUnit(metric)) refusal = GrooveToolTooNarrowMessage;
    }
    if (!refusal) return true;
    ui().inform(refusal, ProgramTitle);
    focus_ = ToolWidthField;
    return false;
}

void GrooveForm::makeCode() {
    focus_.clear();
    if (context().DecimalSeparator == ',') {
        for (const std::string& key : FieldKeys()) {
            std::string text = field(key);
            FirstCommaToPoint(text);
            setField(key, text);
        }
    }
    if (!saveSettings()) {
        ui().inform(GrooveSaveErrorMessage, ProgramTitle);
        return;
    }
    if (!numbersInRange() || !toolFits()) return;

    const bool metric = context().metric();
    const GrooveShape g =
        ShapeOf({value(GrooveWidthField), value(ToolWidthField), value(BackDiameterField),
                 value(FrontDiameterField), value(BottomDiameterField), value(FrontZField),
                 value(BackZField), value(CornerBreakField), value(BottomRadiusField),
                 value(ToolRadiusField)},
                chamfer(), metric);
    const bool roughing = option(FinishOnlyBox) == 0;
    std::vector<float> plunges;
    if (roughing) {
        auto steps = RoughingPlunges(g.firstPlunge, g.zp, g.tw - g.overlap, metric);
        if (!steps) {
            ui().inform(GrooveRoughingMessage, ProgramTitle);
            focus_ = BackZField;
            return;
        }
        plunges = std::move(*steps);
    }

    GrooveCode code(metric, FormatCnc(value(FeedField), NumberPattern(metric)));
    const float shift = value(ShiftField);
    code.line("(" + field(GrooveWidthField) + "W-GROOVE/" + field(ToolWidthField) + "W-TOOL/" +
              field(ToolRadiusField) + "R-ON-TOOL)");
    if (shift > 0) code.line("G50W-" + code.format(shift));
    code.line("(T\?\?S\?\?\?\?)");  // where the user writes the tool and speed
    if (roughing) AddRoughing(code, g, plunges);
    if (!(roughing && g.plungesFinish)) {
        if (roughing && g.c > 0) AddFrontPreCut(code, g);
        AddBackCorner(code, g);
        AddBottom(code, g);
        AddFrontWall(code, g);
    }
    if (shift > 0) code.line("G50W" + code.format(shift));

    code_ = code.text();
    ui().inform(GroovePasteMessage, ProgramTitle);
    closed_ = true;
}

}  // namespace lathpad
