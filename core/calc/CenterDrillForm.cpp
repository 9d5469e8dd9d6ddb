/*
 * Lists the center drills of a data file and works out the drilling depth for those that suit the
 * entered hole and chamfer. activate() reads the file and brings the records to the machine's
 * unit, so it has to run again when that unit changes. Each key release then derives the dependent
 * fields from the one just edited and rebuilds the status text. The table and the status share
 * fits() and CenterDrillDepth, which keeps the two in agreement.
 */
#include "calc/CenterDrillForm.h"

#include <cmath>

#include "base/Numbers.h"
#include "base/Text.h"
#include "calc/CalcCommon.h"

namespace lathpad {

namespace {
constexpr double kDegree = 0.01745329252;
const char* Pattern(bool metric) { return metric ? "##.###;-##.###;0" : "#.####;-#.####;0"; }

// Writes `text` starting at 1-based text column `column`; a text already past the
// column is kept apart by one blank.
void PutAt(std::string& line, int column, const std::string& text) {
    // Column 8 leaves seven characters ahead of the text; a line already exactly that long gets no
    // extra blank.
    std::size_t at = static_cast<std::size_t>(column - 1);
    if (line.size() < at)
        line.resize(at, ' ');
    else if (line.size() > at)
        line += ' ';
    line += text;
}

CenterDrill ParseRecord(const std::string& line) {
    std::vector<std::string> parts = SplitFields(line, ",");
    // Short records are padded with empty fields and surplus ones dropped, so the six indexes
    // below exist.
    parts.resize(6);
    for (std::string& part : parts) part = TrimBlanks(part);
    return {parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]};
}

// Rewrites the three lengths in place and leaves the two angles, which are the same in either
// unit. A body of 0.25 inch becomes 6.35 on a metric machine.
void ConvertLengths(CenterDrill& drill, double factor, bool metric, char decimalSeparator) {
    for (std::string* length : {&drill.body, &drill.pilotDia, &drill.pilotLen})
        *length =
            FormatNumber(ReadEitherSeparator(*length) * factor, Pattern(metric), decimalSeparator);
}
}  // namespace

std::vector<CenterDrill> ParseCenterDrills(std::string_view bytes, bool metric,
                                           char decimalSeparator) {
    UnitSections sections = SplitUnitSections(bytes);
    std::vector<CenterDrill> drills;
    auto add = [&](const std::vector<std::string>& lines, bool metricRecords) {
        for (const std::string& line : lines) {
            // The limit covers both sections together: once the inch records fill it, the metric
            // call returns at its first line.
            if (drills.size() >= CenterDrillForm::MaxRecords) return;
            CenterDrill drill = ParseRecord(line);
            if (drill.name.empty()) continue;
            // Records already in the machine's unit keep their text as the file has it; only the
            // others are converted and reformatted.
            if (metric && !metricRecords) ConvertLengths(drill, 25.4, metric, decimalSeparator);
            if (!metric && metricRecords) ConvertLengths(drill, 1 / 25.4, metric, decimalSeparator);
            drills.push_back(std::move(drill));
        }
    };
    add(sections.inch, false);
    add(sections.metric, true);
    return drills;
}

// Adds the height of the pilot's point, the pilot length and the height of the chamfer cone up to
// `chamferDia`. A cone with included angle a is radius * tan(90 - a/2) high. With both angles 90,
// a pilot of diameter 2 and length 3 and a chamfer diameter of 6, this is 1 + 3 + 2 = 6.
double CenterDrillDepth(const CenterDrill& drill, double chamferDia) {
    const double pilotAngle = std::round(ReadEitherSeparator(drill.pilotAngle));
    const double chamferAngle = std::round(ReadEitherSeparator(drill.chamferAngle));
    const double pilotDia = ReadEitherSeparator(drill.pilotDia);
    const double pilotLen = ReadEitherSeparator(drill.pilotLen);
    return std::tan((90 - pilotAngle / 2) * kDegree) * pilotDia / 2 + pilotLen +
           std::tan((90 - chamferAngle / 2) * kDegree) * (chamferDia / 2 - pilotDia / 2);
}

CenterDrillForm::CenterDrillForm(Ui& ui, FormContext formContext)
    : TypingForm(ui, std::move(formContext)) {
    for (const char* key : {HoleDiameterField, ChamferAmountField, ChamferDiameterField})
        addField(key);
    activate();
}

void CenterDrillForm::activate() {
    metric_ = context().MetricUnits != 0;
    CalcDataFile file = ReadCalcDataFile(context().AppFolder, DataFileName);
    // Cleared before the checks, so a failed read leaves an empty table and not records in the
    // previous unit.
    drills_.clear();
    if (!ReportCalcDataFile(file, ui())) return;
    // A file can be read and still hold no "[INCH]" line; it is then reported like an unreadable
    // one.
    if (!SplitUnitSections(file.bytes).hasInch) {
        ui().inform("Can't read the data file!", "ERROR", Icon::Critical);
        return;
    }
    drills_ = ParseCenterDrills(file.bytes, metric_, context().DecimalSeparator);
}

std::string CenterDrillForm::caption() const { return UnitCaption(BaseCaption, metric_); }

void CenterDrillForm::write(const std::string& key, double v) {
    // Negative results, as from a chamfer diameter smaller than the hole, are written as zero.
    setField(key, formatNumber(std::max(v, 0.0), Pattern(metric_)));
}

void CenterDrillForm::keyReleased(const std::string& key) {
    const double hole = value(HoleDiameterField);
    const double amount = value(ChamferAmountField);
    const double chamfer = value(ChamferDiameterField);
    if (key == HoleDiameterField || key == ChamferAmountField) {
        double newAmount = amount;
        double newChamfer = chamfer;
        // A given amount decides the diameter: hole 10 and amount 1 give 12. Without an amount, an
        // existing diameter decides the amount instead: hole 10 and diameter 14 give 2. If neither
        // is possible, the diameter becomes zero.
        if (hole > 0 && amount > 0)
            newChamfer = hole + 2 * amount;
        else if (!(hole > 0) || !(chamfer > 0))
            newChamfer = 0;
        else
            newAmount = (chamfer - hole) / 2;
        // The amount is not written back while it is the field being typed in, so the user's text
        // is not reformatted during entry.
        if (key == HoleDiameterField) write(ChamferAmountField, newAmount);
        write(ChamferDiameterField, newChamfer);
    } else if (key == ChamferDiameterField) {
        if (hole > 0 && chamfer > 0) write(ChamferAmountField, (chamfer - hole) / 2);
    }
    updateStatus();
}

bool CenterDrillForm::fits(const CenterDrill& drill) const {
    // The pilot may be as wide as the hole, but the body must be strictly wider than the chamfer.
    return ReadEitherSeparator(drill.pilotDia) <= value(HoleDiameterField) &&
           ReadEitherSeparator(drill.body) > value(ChamferDiameterField);
}

std::vector<std::string> CenterDrillForm::tableLines() const {
    std::vector<std::string> lines;
    std::string header;
    const char* titles[] = {"Cen#", "Body", "Pilot-An", "Pilot-Dia", "Pilot-Len", "Ch-An", "Depth"};
    const int titleColumns[] = {1, 8, 14, 23, 33, 43, 50};
    for (int i = 0; i < 7; ++i) PutAt(header, titleColumns[i], titles[i]);
    lines.push_back(header);

    const double chamfer = value(ChamferDiameterField);
    for (const CenterDrill& drill : drills_) {
        std::string line;
        const std::string* values[] = {&drill.name,     &drill.body,     &drill.pilotAngle,
                                       &drill.pilotDia, &drill.pilotLen, &drill.chamferAngle};
        const int valueColumns[] = {2, 8, 16, 24, 34, 44};
        for (int i = 0; i < 6; ++i) PutAt(line, valueColumns[i], *values[i]);
        // Drills that don't fit stay in the table, only without a depth.
        if (fits(drill)) {
            PutAt(line, 48, "=");
            // With no chamfer diameter entered, the cone term is negative and can pull the depth
            // below zero, hence the lower bound.
            line += formatNumber(std::max(CenterDrillDepth(drill, chamfer), 0.0), Pattern(metric_));
        }
        lines.push_back(line);
    }
    return lines;
}

std::string CenterDrillForm::output() const {
    std::string text;
    for (const std::string& line : tableLines()) text += line + "\n";
    return text;
}

void CenterDrillForm::updateStatus() {
    std::string status = "Cen Drill = ";
    const double chamfer = value(ChamferDiameterField);
    for (const CenterDrill& drill : drills_) {
        // Unlike the table, the status leaves out drills that don't fit; if none does, only the
        // prefix remains.
        if (!fits(drill)) continue;
        status += drill.name + "=" +
                  formatNumber(std::max(CenterDrillDepth(drill, chamfer), 0.0), Pattern(metric_)) +
                  "  ";
    }
    setStatus(status);
}

// Rebuilding here makes the status match the fields as they stand at closing, even if one changed
// without a key release.
void CenterDrillForm::closeWindow() { updateStatus(); }

void CenterDrillForm::onCommand(const std::string& command) {
    if (command == CloseCommand) closeWindow();
}

}  // namespace lathpad
