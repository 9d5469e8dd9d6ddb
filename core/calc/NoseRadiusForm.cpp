#include "calc/NoseRadiusForm.h"

#include <cmath>

#include "base/Numbers.h"
#include "calc/CalcCommon.h"

namespace lathpad {

namespace {
constexpr double kDegree = 0.01745329252;
}  // namespace

NoseRadiusForm::NoseRadiusForm(Ui& ui, FormContext formContext)
    : TypingForm(ui, std::move(formContext)) {
    addField(NoseRadiusField);
    addField(AngleField);
    activate();
}

void NoseRadiusForm::activate() { metric_ = context().MetricUnits != 0; }

std::string NoseRadiusForm::caption() const { return UnitCaption(BaseCaption, metric_); }

void NoseRadiusForm::keyReleased(const std::string& key) {
    const double radius = value(NoseRadiusField);
    const double angle = value(AngleField);
    if (value(key) == 0 || !(radius > 0) || !(angle > 0)) return;
    const double w = radius - std::tan(angle / 2 * kDegree) * radius;
    const double u = 2 * std::tan(angle * kDegree) * w;
    const char* pattern = metric_ ? "##.###;-##.###;0" : "#.####;-#.####;0";
    result_ = "Radius Comp = U-" + formatNumber(u, pattern) + " W" + formatNumber(w, pattern);
    setStatus(result_);
}

}  // namespace lathpad
