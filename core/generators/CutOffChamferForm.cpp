#include "generators/CutOffChamferForm.h"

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

CutOffChamferForm::CutOffChamferForm(Ui& ui, FormContext formContext, DataPageShared& dataPage)
    : FormModel(ui, std::move(formContext)), dataPage_(dataPage) {
    addFields();
}

CutOffChamferForm::CutOffChamferForm(Ui& ui, FormContext formContext, DataPageShared& dataPage,
                                     const Panes& document)
    : FormModel(ui, std::move(formContext)), dataPage_(dataPage) {
    ReadDataPage(document, context().MachineType, context().metric(), dataPage_);
    addFields();
}

void CutOffChamferForm::addFields() {
    addField(StockDiameterField, dataPage_.CutOff.StockDiameter);
    for (const char* key : {TurnedDiameterField, ChamferAngleField, ChamferLengthField,
                            ChamferDiameterField, NoseRadiusField})
        addField(key);
    addField(ApproachField, context().MetricUnits == 1 ? ".5" : ".02");
}

double CutOffChamferForm::value(const std::string& key) const {
    std::string text = field(key);
    return readNumber(text);
}

void CutOffChamferForm::onLeave(const std::string& key) {
    const double angle = value(ChamferAngleField);
    if (key == ChamferAngleField || key == ChamferLengthField) {
        double d =
            value(TurnedDiameterField) - 2 * std::tan(Radians(angle)) * value(ChamferLengthField);
        setField(ChamferDiameterField, formatNumber(d, "##.####"));
    } else if (key == ChamferDiameterField && UsableAngle(angle)) {
        double l = std::tan(Radians(90 - angle)) *
                   (value(TurnedDiameterField) - value(ChamferDiameterField)) / 2;
        setField(ChamferLengthField, formatNumber(l, "##.####"));
    }
    std::string text = field(key);
    localize(text);
    setField(key, text);
}

void CutOffChamferForm::onCommand(const std::string& command) {
    if (command == CloseCommand) {
        closed_ = true;
        return;
    }
    makeCode();
}

void CutOffChamferForm::makeCode() {
    const double angle = value(ChamferAngleField);
    if (!UsableAngle(angle)) {
        ui().inform(ChamferAngleMessage, ProgramTitle, Icon::Information);
        return;
    }
    const bool metric = context().MetricUnits == 1;
    DataPageCutOffValues& cutOff = dataPage_.CutOff;
    if (cutOff.CutOffFeed.empty()) cutOff.CutOffFeed = metric ? ".03" : ".001";
    if (cutOff.CutOffEndPoint.empty()) cutOff.CutOffEndPoint = metric ? "-3." : "-.1";

    const double radius = value(NoseRadiusField);
    double g = 0, f = 0;
    if (radius > 0) {
        g = radius - std::tan(Radians(angle / 2)) * radius;
        f = std::tan(Radians(angle)) * g;
    }
    const double p = value(ApproachField);
    const double d = value(ChamferDiameterField);
    const double xs = value(StockDiameterField) + 2 * p;
    const double xt = value(TurnedDiameterField) + 2 * p;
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
