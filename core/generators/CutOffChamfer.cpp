#include "generators/CutOffChamfer.h"

#include <cmath>
#include <numbers>

#include "base/Numbers.h"
#include "base/Text.h"
#include "datapage/DataPage.h"

namespace lathpad {

namespace {

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// A chamfer angle the Z step can be worked out for.
bool UsableAngle(double degrees) { return degrees > 0 && degrees < 90; }

}  // namespace

CutCham::CutCham(Ui& ui, FormContext formContext, DataPageShared& dataPage)
    : FormModel(ui, std::move(formContext)), dataPage_(dataPage) {
    addFields();
}

CutCham::CutCham(Ui& ui, FormContext formContext, DataPageShared& dataPage, const Panes& document)
    : FormModel(ui, std::move(formContext)), dataPage_(dataPage) {
    ReadDataPage(document, context().MachineType, context().metric(), dataPage_);
    addFields();
}

void CutCham::addFields() {
    addField("S", dataPage_.CutOff.StockDiameter);
    for (const char* key : {"T", "A", "L", "D", "R"}) addField(key);
    addField("P", context().MetricUnits == 1 ? ".5" : ".02");
}

double CutCham::value(const std::string& key) const {
    std::string text = field(key);
    return readNumber(text);
}

void CutCham::onLeave(const std::string& key) {
    const double angle = value("A");
    if (key == "A" || key == "L") {
        double d = value("T") - 2 * std::tan(Radians(angle)) * value("L");
        setField("D", formatNumber(d, "##.####"));
    } else if (key == "D" && UsableAngle(angle)) {
        double l = std::tan(Radians(90 - angle)) * (value("T") - value("D")) / 2;
        setField("L", formatNumber(l, "##.####"));
    }
    std::string text = field(key);
    localize(text);
    setField(key, text);
}

void CutCham::onCommand(const std::string& command) {
    if (command == "CSCmd2") {
        closed_ = true;
        return;
    }
    makeCode();
}

void CutCham::makeCode() {
    const double angle = value("A");
    if (!UsableAngle(angle)) {
        ui().inform(ChamferAngleMessage, ProgramTitle, Icon::Information);
        return;
    }
    const bool metric = context().MetricUnits == 1;
    DataPageCutOffValues& cutOff = dataPage_.CutOff;
    if (cutOff.CutOffFeed.empty()) cutOff.CutOffFeed = metric ? ".03" : ".001";
    if (cutOff.CutOffEndPoint.empty()) cutOff.CutOffEndPoint = metric ? "-3." : "-.1";

    const double radius = value("R");
    double g = 0, f = 0;
    if (radius > 0) {
        g = radius - std::tan(Radians(angle / 2)) * radius;
        f = std::tan(Radians(angle)) * g;
    }
    const double p = value("P");
    const double d = value("D");
    const double xs = value("S") + 2 * p;
    const double xt = value("T") + 2 * p;
    const double xd = d - 2 * f;
    const double w = std::tan(Radians(90 - angle)) * (xt - d) / 2 + g;
    auto cnc = [](double v) { return FormatCnc(v, "##.####"); };

    code_.clear();
    for (const std::string& line :
         {"G0X" + cnc(xs), "G1X" + cnc(xd) + "F" + cutOff.CutOffFeed, "G0X" + cnc(xt),
          "W-" + cnc(w), "G1X" + cnc(xd) + "W" + cnc(w), "X" + cutOff.CutOffEndPoint}) {
        code_ += line;
        code_ += CrLf;
    }
    ui().inform(std::string(PasteCodeMessage) + std::string(CrLf) + std::string(CrLf) + code_,
                ProgramTitle);
    closed_ = true;
}

}  // namespace lathpad
