#pragma once
// Cutting speed and feed: spindle speed from surface speed and diameter (and back),
// feed per revolution and per minute, the feed for a wanted surface finish, and the
// cutting time of a length. Recomputes as the user types. output(): the cutting time
// label.

#include <string>
#include <vector>

#include "calc/TypingForm.h"

namespace lathpad {

class SfmForm : public TypingForm {
  public:
    // Keys of the window's controls.
    static constexpr const char* DiameterField = "D";
    static constexpr const char* SpindleSpeedField = "N";
    static constexpr const char* SurfaceSpeedField = "V";
    static constexpr const char* FeedPerRevolutionField = "f";
    static constexpr const char* FeedPerMinuteField = "F";
    static constexpr const char* SurfaceFinishField = "R";
    static constexpr const char* NoseRadiusField = "r";
    static constexpr const char* CutLengthField = "L";
    static constexpr const char* CloseCommand = "CSCmd1";

    SfmForm(Ui& ui, FormContext context);

    static constexpr const char* BaseCaption = "Sfm-Rpm Info.";
    static constexpr const char* HelpText =
        "Press TAB to move around then click Close or press Enter to continue.";
    // The most the spindle may turn.
    static constexpr double MaxRpm = 20000;

    // Re-applies the units of the active machine (MetricUnits).
    void activate();
    std::string caption() const;
    // The caption of a field's box in the current units ("&SFM" or "&SMM", ...).
    std::string fieldCaption(const std::string& key) const;

    void keyReleased(const std::string& key) override;
    void closeWindow();

    std::vector<std::string> commands() const override { return {CloseCommand}; }
    std::string output() const override { return timeLabel_; }
    const std::string& timeLabel() const { return timeLabel_; }

  private:
    void onCommand(const std::string& command) override;
    void write(const std::string& key, double v, const char* pattern);
    void speedFromSurface(double surfaceSpeed);

    bool metric_ = false;
    std::string timeLabel_;
};

}  // namespace lathpad
