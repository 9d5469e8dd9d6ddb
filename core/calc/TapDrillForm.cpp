#include "calc/TapDrillForm.h"

#include <cmath>
#include <stdexcept>

#include "base/Numbers.h"
#include "base/Text.h"
#include "calc/CalcCommon.h"

namespace lathpad {

namespace {
// Thread depth of a unified or ISO thread as a share of the pitch, both flanks.
constexpr double kCutTapDepth = 1.29904;
constexpr double kRollTapDepth = 0.0068;

std::vector<CommonTap> ParseTapLines(const std::vector<std::string>& lines) {
    std::vector<CommonTap> taps;
    for (const std::string& line : lines) {
        std::vector<std::string> parts = SplitFields(line, ",");
        CommonTap tap;
        tap.name = TrimBlanks(parts[0]);
        if (parts.size() > 1) tap.diameter = ReadEitherSeparator(TrimBlanks(parts[1]));
        if (parts.size() > 2) tap.pitch = ReadEitherSeparator(TrimBlanks(parts[2]));
        taps.push_back(std::move(tap));
    }
    return taps;
}
}  // namespace

CommonTaps ParseCommonTaps(std::string_view bytes) {
    UnitSections sections = SplitUnitSections(bytes);
    return {ParseTapLines(sections.inch), ParseTapLines(sections.metric)};
}

double TapDrillSize(double diameter, double pitch, int percent, bool rollTap, bool metric) {
    if (metric) {
        diameter /= 25.4;
        pitch /= 25.4;
    }
    if (pitch > 1) pitch = 1 / pitch;
    if (rollTap) return diameter - kRollTapDepth * percent * pitch;
    return diameter - percent * 0.01 * kCutTapDepth * pitch;
}

TapDrillForm::TapDrillForm(Ui& ui, FormContext formContext)
    : TypingForm(ui, std::move(formContext)) {
    addField(DiameterField);
    addField(PitchField);
    addField(ThreadPercentField, "75");
    addOption(TapTypeChoice, 0);
    addOption(InchTapList, -1);
    addOption(MetricTapList, -1);
    activate();
}

void TapDrillForm::activate() {
    metric_ = context().MetricUnits != 0;
    CalcDataFile file = ReadCalcDataFile(context().AppFolder, DataFileName);
    taps_ = {};
    if (ReportCalcDataFile(file, ui())) taps_ = ParseCommonTaps(file.bytes);
    setOptionValue(InchTapList, taps_.inch.empty() ? -1 : 0);
    setOptionValue(MetricTapList, taps_.metric.empty() ? -1 : 0);
}

std::string TapDrillForm::caption() const { return UnitCaption(BaseCaption, metric_); }

void TapDrillForm::compute() {
    const double diameter = value(DiameterField);
    const double pitch = value(PitchField);
    const double typedPercent = std::trunc(value(ThreadPercentField));
    if (diameter == 0 || pitch == 0 || typedPercent == 0) return;
    if (!(typedPercent >= 1 && typedPercent <= 100)) {
        label_ = PercentRangeLabel;
        return;
    }
    const int percent = static_cast<int>(typedPercent);
    const double drill =
        TapDrillSize(diameter, pitch, percent, option(TapTypeChoice) == 1, metric_);
    label_ = std::string(LabelStart) + formatNumber(drill, "#.####") + "in / " +
             formatNumber(drill * 25.4, "##.###") + "mm";
}

void TapDrillForm::keyReleased(const std::string& key) {
    if (key == DiameterField || key == ThreadPercentField) compute();
}

void TapDrillForm::focusLost(const std::string& key) {
    if (key == PitchField) {
        if (!metric_ && value(PitchField) > 1)
            setField(PitchField, formatNumber(1 / value(PitchField), ".#####"));
        compute();
    }
    TypingForm::focusLost(key);
}

void TapDrillForm::chooseCommonSize(const CommonTap& tap, bool metricList) {
    label_ = LabelStart;
    double pitch = tap.pitch, diameter = tap.diameter;
    const char *pitchPattern = ".#####", *diameterPattern = "#.####";
    if (!metricList && metric_) {
        pitch *= 25.4;
        diameter *= 25.4;
        pitchPattern = ".####";
        diameterPattern = "#.###";
    } else if (metricList && metric_) {
        pitchPattern = ".####";
        diameterPattern = "##.###";
    } else if (metricList && !metric_) {
        pitch /= 25.4;
        diameter /= 25.4;
    }
    setField(PitchField, formatNumber(pitch, pitchPattern));
    setField(DiameterField, formatNumber(diameter, diameterPattern));
    compute();
}

void TapDrillForm::onOption(const std::string& group) {
    if (group == TapTypeChoice) {
        compute();
        return;
    }
    const bool metricList = group == MetricTapList;
    const std::vector<CommonTap>& list = metricList ? taps_.metric : taps_.inch;
    const int index = option(group);
    if (index < 0 || index >= static_cast<int>(list.size()))
        throw std::out_of_range("no entry " + std::to_string(index) + " in " + group);
    chooseCommonSize(list[static_cast<std::size_t>(index)], metricList);
}

void TapDrillForm::closeWindow() { setStatus(label_); }

void TapDrillForm::onCommand(const std::string& command) {
    if (command == CloseCommand) closeWindow();
}

}  // namespace lathpad
