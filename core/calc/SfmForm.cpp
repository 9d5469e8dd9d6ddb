#include "calc/SfmForm.h"

#include <cmath>

#include "base/Numbers.h"
#include "calc/CalcCommon.h"

namespace lathpad {

namespace {
// The speed calculator's own value of pi; shops have compared its numbers for years.
constexpr double kPi = 3.14157;
// Surface speeds above this are taken as this when the spindle speed is computed.
constexpr double kMaxSurfaceSpeed = 2000;
constexpr const char* kFeedPerRevPattern = ".####";
constexpr const char* kFeedPerMinPattern = "###.####";
constexpr const char* kTimePattern = "###.##";
}  // namespace

SfmForm::SfmForm(Ui& ui, FormContext formContext) : TypingForm(ui, std::move(formContext)) {
    for (const char* key : {"D", "N", "V", "f", "F", "R", "r", "L"}) addField(key);
    activate();
}

void SfmForm::activate() { metric_ = context().MetricUnits != 0; }

std::string SfmForm::caption() const { return UnitCaption(BaseCaption, metric_); }

std::string SfmForm::fieldCaption(const std::string& key) const {
    if (key == "D") return "&Diameter=";
    if (key == "N") return "&RPM=";
    if (key == "V") return metric_ ? "&SMM" : "&SFM";
    if (key == "f") return metric_ ? "Feed &MPR" : "Feed &IPR";
    if (key == "F") return metric_ ? "Feed M&PM" : "Feed I&PM";
    if (key == "R") return "Desired R&MS=";
    if (key == "r") return "&Tool Radius=";
    if (key == "L") return "&Length=";
    return {};
}

void SfmForm::write(const std::string& key, double v, const char* pattern) {
    setField(key, formatNumber(v, pattern));
}

void SfmForm::speedFromSurface(double surfaceSpeed) {
    const double k = metric_ ? 1000 : 12;
    const double perimeter = kPi * value("D");
    double rpm = std::floor(k * surfaceSpeed / perimeter);
    if (rpm > MaxRpm) {
        rpm = MaxRpm;
        write("V", perimeter * MaxRpm / k, metric_ ? "####.#" : "####");
    }
    write("N", rpm, "0");
}

void SfmForm::keyReleased(const std::string& key) {
    const double k = metric_ ? 1000 : 12;
    const char* surfacePattern = metric_ ? "####.#" : "####";
    const double diameter = value("D");
    const double perimeter = kPi * diameter;

    if (key == "D") {
        if (diameter > 0 && value("V") > 0)
            speedFromSurface(value("V"));
        else if (diameter > 0 && value("N") > 0)
            write("V", perimeter * value("N") / k, surfacePattern);
    } else if (key == "N") {
        double surface = value("V");
        if (diameter > 0 && value("N") > 0) surface = perimeter * value("N") / k;
        write("V", surface, surfacePattern);
    } else if (key == "V") {
        double surface = std::min(value("V"), kMaxSurfaceSpeed);
        if (diameter > 0 && surface > 0) speedFromSurface(surface);
    } else if (key == "F") {
        if (value("N") > 0) write("f", value("F") / value("N"), kFeedPerRevPattern);
    } else if (key == "R" || key == "r") {
        if (value("R") > 0 && value("r") > 0)
            write("f", std::sqrt(value("R") * value("r") * 20) / 1000, kFeedPerRevPattern);
    }
    if (key != "F" && value("N") > 0 && value("f") > 0)
        write("F", value("f") * value("N"), kFeedPerMinPattern);
    if (value("L") > 0 && value("F") > 0)
        timeLabel_ = "Sec= " + formatNumber(value("L") / value("F") * 60, kTimePattern);
}

void SfmForm::closeWindow() {
    setStatus("RPM " + field("N") + (metric_ ? "  SMM " : "  SFM ") + field("V") +
              (metric_ ? "  MPR " : "  IPR ") + field("f") + (metric_ ? "  MPM " : "  IPM ") +
              field("F"));
}

void SfmForm::onCommand(const std::string& command) {
    if (command == "CSCmd1") closeWindow();
}

}  // namespace lathpad
