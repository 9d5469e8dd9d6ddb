#include "generators/CutOffToolForm.h"

#include <cmath>

#include "base/Numbers.h"
#include "base/Text.h"

namespace lathpad {

namespace {

struct ToolDefaults {
    const char* a;
    const char* b;
};

// The A and B dimensions of the usual cut-off holder of each machine family.
ToolDefaults DefaultsFor(int type, bool metric) {
    const char* a = metric ? "2." : ".094";
    if (IsOneOf(type, {1, 2, 9})) return {a, metric ? "25." : "1."};
    if (IsOneOf(type, {3, 4, 5, 13, 14, 28, 29, 32})) return {a, metric ? "12." : ".5"};
    if (IsOneOf(type, {10, 11, 16, 17, 20, 21, 25})) return {a, metric ? "10." : ".375"};
    if (IsOneOf(type, {12, 18, 24, 26, 27, 34})) return {a, metric ? "19." : ".75"};
    if (IsOneOf(type, {19, 31, 33})) return {a, metric ? "16." : ".625"};
    if (type == 23) return {metric ? "1.5" : ".062", metric ? "8." : ".312"};
    return {a, ""};
}

double FieldValue(const FormModel& form, const std::string& key) {
    std::string text = form.field(key);
    return ReadNumber(text, form.context().DecimalSeparator);
}

}  // namespace

std::string CutOffZText(double cutOffZ) { return FormatCnc(cutOffZ, "##.####;-##.####;0"); }

CutOffToolForm::CutOffToolForm(Ui& ui, FormContext formContext)
    : FormModel(ui, std::move(formContext)) {
    const bool metric = context().MetricUnits == 1;
    ToolDefaults tool = DefaultsFor(context().MachineType, metric);
    addOption(HandChoice, 0);
    addField(DimensionAField, tool.a);
    addField(DimensionBField, tool.b);
    addField(FacingField, metric ? ".1" : ".005");
}

double CutOffToolForm::cutOffZ() const {
    const double facing = std::fabs(FieldValue(*this, FacingField));
    if (!leftHand()) return -facing;
    return std::fabs(FieldValue(*this, DimensionBField)) -
           std::fabs(FieldValue(*this, DimensionAField)) - facing;
}

std::string CutOffToolForm::output() const { return cutOffZ_; }

void CutOffToolForm::onLeave(const std::string& key) {
    std::string text = field(key);
    localize(text);
    setField(key, text);
}

void CutOffToolForm::onCommand(const std::string& /*command*/) {
    cutOffZ_ = CutOffZText(cutOffZ());
    accepted_ = true;
}

}  // namespace lathpad
