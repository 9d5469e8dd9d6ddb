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
    const float gw = value(GrooveWidthField), tw = value(ToolWidthField);
    const float db = value(BackDiameterField), df = value(FrontDiameterField);
    const float dn = value(BottomDiameterField);
    const float zp = value(FrontZField), zm = value(BackZField);
    const float sh = value(ShiftField), c = value(CornerBreakField);
    const float rb = value(BottomRadiusField), rt = value(ToolRadiusField);

    const float clearance = Clearance(metric);
    const float overlap = Overlap(tw, metric);
    const float e = std::max(0.0f, rb - rt);
    const float k = !chamfer() ? rt
                    : rt > 0   ? static_cast<float>(rt - std::tan(double{kEighthTurn}) * rt)
                               : 0.0f;
    const float xb1 = db - 2 * c - 2 * k;
    const float xf1 = df - 2 * c - 2 * k;
    const float zo = ((db + 2 * clearance) - xb1) / 2 + k;
    const float backZ = zm + tw;  // the tool's reference standing against the back wall

    GrooveCode code(metric, FormatCnc(value(FeedField), NumberPattern(metric)));
    auto fmt = [&code](float v) { return code.format(v); };
    const std::string xc = fmt(std::max(db, df) + 2 * clearance);
    const std::string xcb = fmt(db + 2 * clearance);
    const std::string xcf = fmt(df + 2 * clearance);

    code.line("(" + field(GrooveWidthField) + "W-GROOVE/" + field(ToolWidthField) + "W-TOOL/" +
              field(ToolRadiusField) + "R-ON-TOOL)");
    if (sh > 0) code.line("G50W-" + fmt(sh));
    code.line("(T\?\?S\?\?\?\?)");  // where the user writes the tool and speed

    const bool roughing = option(FinishOnlyBox) == 0;
    const bool narrow = 2 * tw - overlap > gw;
    // A narrow groove without corner breaks or bottom radii is finished by its plunges.
    const bool plungesFinish = roughing && narrow && c == 0 && !(rb - rt > 0);
    if (roughing) {
        const float first = narrow && (c != 0 || rb - rt > 0) ? zp : backZ;
        const auto plunges = RoughingPlunges(first, zp, tw - overlap, metric);
        if (!plunges) {
            ui().inform(GrooveRoughingMessage, ProgramTitle);
            focus_ = BackZField;
            return;
        }
        code.line("G0Z" + fmt(first));
        code.line("X" + xc);
        code.line("G1X" + fmt(dn + 2 * e) + code.feedOnce());
        code.line("G0X" + xc);
        code.wrote(Motion::Rapid);
        for (std::size_t i = 1; i < plunges->size(); ++i) {
            code.line("Z" + fmt((*plunges)[i]));
            code.line("G1X" + fmt(dn + 2 * e));
            code.line("G0X" + xc);
        }
    }

    if (!plungesFinish) {
        if (roughing && c > 0) {
            code.enter(Motion::Rapid);
            code.line("Z" + fmt(zp + zo));
            if (xcf != xc) code.line("X" + xcf);
            if (chamfer()) {
                code.line("G1X" + fmt(xf1) + "Z" + fmt(zp) + code.feedOnce());
            } else {
                code.line("G1X" + fmt(df) + "Z" + fmt(zp + c + k) + code.feedOnce());
                code.line("G3X" + fmt(xf1) + "Z" + fmt(zp) + "R" + fmt(c + k));
            }
            code.line("G0X" + xc);
        }

        code.enter(Motion::Rapid);
        if (c > 0) {
            code.line("Z" + fmt(backZ - zo));
            if (xcb != xc) code.line("X" + xcb);
            if (chamfer()) {
                code.line("G1X" + fmt(xb1) + "Z" + fmt(backZ) + code.feedOnce());
                code.wrote(Motion::Linear);
            } else {
                code.line("G1X" + fmt(db) + "Z" + fmt(backZ - (c + k)) + code.feedOnce());
                code.line("G2X" + fmt(xb1) + "Z" + fmt(backZ) + "R" + fmt(c + k));
                code.wrote(Motion::Clockwise);
            }
        } else {
            code.line("Z" + fmt(backZ));
            code.line("X" + xcb);
        }

        code.enter(Motion::Linear);
        if (e > 0) {
            code.line("X" + fmt(dn + 2 * e) + code.feedOnce());
            code.line("G3X" + fmt(dn) + "Z" + fmt(backZ + e) + "R" + fmt(e));
            if (backZ != zp) code.line("G1Z" + fmt(zp - e));
            code.line("G3X" + fmt(dn + 2 * e) + "Z" + fmt(zp) + "R" + fmt(e));
            code.wrote(Motion::CounterClockwise);
        } else {
            code.line("X" + fmt(dn) + code.feedOnce());
            if (backZ != zp) code.line("Z" + fmt(zp));
        }

        if (c > 0) {
            code.enter(Motion::Linear);
            code.line("X" + fmt(xf1));
            if (chamfer()) {
                code.line("X" + xcf + "Z" + fmt(zp + zo));
            } else {
                code.line("G2X" + fmt(df) + "Z" + fmt(zp + c + k) + "R" + fmt(c + k));
                code.line("G1X" + xcf + "Z" + fmt(zp + zo));
            }
        } else {
            code.enter(Motion::Rapid);
            code.line("X" + xcf);
        }
    }
    if (sh > 0) code.line("G50W" + fmt(sh));

    code_ = code.text();
    ui().inform(GroovePasteMessage, ProgramTitle);
    closed_ = true;
}

}  // namespace lathpad
