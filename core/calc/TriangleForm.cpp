#include "calc/TriangleForm.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"

namespace lathpad {

namespace {
constexpr double kDegree = 0.0174532925199433;
constexpr const char* kSides[] = {TriangleForm::SideAField, TriangleForm::SideBField,
                                  TriangleForm::SideCField};
}  // namespace

TriangleForm::TriangleForm(Ui& ui, FormContext formContext)
    : FormModel(ui, std::move(formContext)) {
    for (const char* key : {AngleBField, AngleCField, SideAField, SideBField, SideCField})
        addField(key);
    activate();
}

void TriangleForm::activate() { metric_ = context().MetricUnits != 0; }

double TriangleForm::value(const std::string& key) const { return LeadingValue(field(key)); }

// Negative values show as 0.
std::string TriangleForm::format(double v) const {
    return formatNumber(std::max(v, 0.0), metric_ ? "##.###;0;0" : "#.####;0;0");
}

void TriangleForm::calculate() {
    if (context().DecimalSeparator == ',') {
        for (const auto& [key, text] : std::vector(fields())) {
            std::string plain = text;
            std::replace(plain.begin(), plain.end(), ',', '.');
            setField(key, plain);
        }
    }
    double angleB = value(AngleBField), angleC = value(AngleCField);
    double a = value(SideAField), b = value(SideBField), c = value(SideCField);

    if (angleB != 0 && angleC == 0)
        angleC = 90 - angleB;
    else if (angleB == 0 && angleC != 0)
        angleB = 90 - angleC;
    if (angleB > 0 && a > 0) b = std::sin(angleB * kDegree) * a;
    if (angleC > 0 && b > 0) c = std::tan(angleC * kDegree) * b;
    if (angleB > 0 && c > 0) b = std::tan(angleB * kDegree) * c;
    if (c > 0 && b > 0)
        a = std::sqrt(c * c + b * b);
    else if (b > 0 && a > 0)
        c = std::sqrt(a * a - b * b);
    else if (c > 0 && a > 0)
        b = std::sqrt(a * a - c * c);
    if (angleB == 0 && angleC == 0 && b > 0 && c > 0) {
        angleB = std::atan(b / c) / kDegree;
        angleC = 90 - angleB;
    }

    const double results[] = {angleB, angleC, a, b, c};
    if (!std::all_of(std::begin(results), std::end(results),
                     [](double v) { return std::isfinite(v); })) {
        ui().inform("Error", ProgramTitle);
        return;
    }
    const char* keys[] = {AngleBField, AngleCField, SideAField, SideBField, SideCField};
    for (int i = 0; i < 5; ++i) setField(keys[i], format(results[i]));
}

void TriangleForm::onLeave(const std::string& key) {
    if (key != AngleBField && key != AngleCField) return;
    const double angle = value(key);
    if (!(angle > 0)) return;
    setField(key == AngleBField ? AngleCField : AngleBField, format(90 - angle));
    for (const char* side : kSides) setField(side, "");
}

void TriangleForm::closeWindow() {
    setStatus("Trig = B=" + field(AngleBField) + " C=" + field(AngleCField) +
              " a=" + field(SideAField) + " b=" + field(SideBField) + " c=" + field(SideCField));
}

void TriangleForm::onCommand(const std::string& command) {
    if (command == CalculateCommand)
        calculate();
    else if (command == CloseCommand)
        closeWindow();
}

}  // namespace lathpad
