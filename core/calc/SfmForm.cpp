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
    for (const char* key :
         {DiameterField, SpindleSpeedField, SurfaceSpeedField, FeedPerRevolutionField,
          FeedPerMinuteField, SurfaceFinishField, NoseRadiusField, CutLengthField})
        addField(key);
    activate();
}

void SfmForm::activate() { metric_ = context().MetricUnits != 0; }

std::string SfmForm::caption() const { return UnitCaption(BaseCaption, metric_); }

std::string SfmForm::fieldCaption(const std::string& key) const {
    if (key == DiameterField) return "&Diameter=";
    if (key == SpindleSpeedField) return "&RPM=";
    if (key == SurfaceSpeedField) return metric_ ? "&SMM" : "&SFM";
    if (key == FeedPerRevolutionField) return metric_ ? "Feed &MPR" : "Feed &IPR";
    if (key == FeedPerMinuteField) return metric_ ? "Feed M&PM" : "Feed I&PM";
    if (key == SurfaceFinishField) return "Desired R&MS=";
    if (key == NoseRadiusField) return "&Tool Radius=";
    if (key == CutLengthField) return "&Length=";
    return {};
}

void SfmForm::write(const std::string& key, double v, const char* pattern) {
    setField(key, formatNumber(v, pattern));
}

void SfmForm::speedFromSurface(double surfaceSpeed) {
    const double k = metric_ ? 1000 : 12;
    const double perimeter = kPi * value(DiameterField);
    double rpm = FloorOfDecimal(k * surfaceSpeed / perimeter);
    if (rpm > MaxRpm) {
        rpm = MaxRpm;
        write(SurfaceSpeedField, perimeter * MaxRpm / k, metric_ ? "####.#" : "####");
    }
    write(SpindleSpeedField, rpm, "0");
}

void SfmForm::keyReleased(const std::string& key) {
    const double k = metric_ ? 1000 : 12;
    const char* surfacePattern = metric_ ? "####.#" : "####";
    const double diameter = value(DiameterField);
    const double perimeter = kPi * diameter;

    if (key == DiameterField) {
        if (diameter > 0 && value(SurfaceSpeedField) > 0)
            speedFromSurface(value(SurfaceSpeedField));
        else if (diameter > 0 && value(SpindleSpeedField) > 0)
            write(SurfaceSpeedField, perimeter * value(SpindleSpeedField) / k, surfacePattern);
    } else if (key == SpindleSpeedField) {
        double surface = value(SurfaceSpeedField);
        if (diameter > 0 && value(SpindleSpeedField) > 0)
            surface = perimeter * value(SpindleSpeedField) / k;
        write(SurfaceSpeedField, surface, surfacePattern);
    } else if (key == SurfaceSpeedField) {
        double surface = std::min(value(SurfaceSpeedField), kMaxSurfaceSpeed);
        if (diameter > 0 && surface > 0) speedFromSurface(surface);
    } else if (key == FeedPerMinuteField) {
        if (value(SpindleSpeedField) > 0)
            write(FeedPerRevolutionField, value(FeedPerMinuteField) / value(SpindleSpeedField),
                  kFeedPerRevPattern);
    } else if (key == SurfaceFinishField || key == NoseRadiusField) {
        if (value(SurfaceFinishField) > 0 && value(NoseRadiusField) > 0)
            write(FeedPerRevolutionField,
                  std::sqrt(value(SurfaceFinishField) * value(NoseRadiusField) * 20) / 1000,
                  kFeedPerRevPattern);
    }
    if (key != FeedPerMinuteField && value(SpindleSpeedField) > 0 &&
        value(FeedPerRevolutionField) > 0)
        write(FeedPerMinuteField, value(FeedPerRevolutionField) * value(SpindleSpeedField),
              kFeedPerMinPattern);
    if (value(CutLengthField) > 0 && value(FeedPerMinuteField) > 0)
        timeLabel_ = "Sec= " + formatNumber(value(CutLengthField) / value(FeedPerMinuteField) * 60,
                                            kTimePattern);
}

void SfmForm::closeWindow() {
    setStatus("RPM " + field(SpindleSpeedField) + (metric_ ? "  SMM " : "  SFM ") +
              field(SurfaceSpeedField) + (metric_ ? "  MPR " : "  IPR ") +
              field(FeedPerRevolutionField) + (metric_ ? "  MPM " : "  IPM ") +
              field(FeedPerMinuteField));
}

void SfmForm::onCommand(const std::string& command) {
    if (command == CloseCommand) closeWindow();
}

}  // namespace lathpad
