#include "calc/NoseRadiusForm.h"

#include <cmath>

#include "app/Globals.h"
#include "app/Helpers.h"
#include "calc/CalcCommon.h"

namespace lathpad {

namespace {
constexpr double kDegree = 0.01745329252;
}  // namespace

NoseRadiusForm::NoseRadiusForm(Ui& ui) : TypingForm(ui) {
    addField("r");
    addField("theta");
    activate();
}

void NoseRadiusForm::activate() { metric_ = globals().MetricUnits != 0; }

std::string NoseRadiusForm::caption() const { return UnitCaption(BaseCaption, metric_); }

void NoseRadiusForm::keyReleased(const std::string& key) {
    const double radius = value("r");
    const double angle = value("theta");
    if (value(key) == 0 || !(radius > 0) || !(angle > 0)) return;
    const double w = radius - std::tan(angle / 2 * kDegree) * radius;
    const double u = 2 * std::tan(angle * kDegree) * w;
    const char* pattern = metric_ ? "##.###;-##.###;0" : "#.####;-#.####;0";
    result_ = "Radius Comp = U-" + FormatNumber(u, pattern) + " W" + FormatNumber(w, pattern);
    globals().StatusInfo = result_;
}

}  // namespace lathpad
