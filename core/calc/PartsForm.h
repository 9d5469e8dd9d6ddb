#pragma once
// Parts per bar and per hour, day, week and year from the cycle time, the bar and
// part lengths, the efficiency and the bar load time. Command: "Calc".

#include <string>
#include <vector>

#include "base/FormModel.h"

namespace lathpad {

struct PartsEstimate {
    double secondsPerPart = 0;
    double perHour = 0, perDay = 0, perWeek = 0, perYear = 0;
    double partsOnBar = 0;
    double barsNeeded = 0;
    double remnant = 0;
};

class PartsForm : public FormModel {
  public:
    // Keys of the window's fields.
    static constexpr const char* CycleTimeField = "t";
    static constexpr const char* BarLengthField = "L";
    static constexpr const char* MinimumRemnantField = "m";
    static constexpr const char* PartLengthField = "p";
    static constexpr const char* CutOffWidthField = "w";  // cut-off width and facing
    static constexpr const char* EfficiencyField = "e";   // %
    static constexpr const char* BarLoadTimeField = "b";
    static constexpr const char* HoursPerDayField = "h";
    static constexpr const char* DaysPerWeekField = "d";
    static constexpr const char* PartsRequiredField = "N";

    PartsForm(Ui& ui, FormContext context);

    static constexpr const char* Caption = "Parts Calculator";

    void calc();
    // The field the window should focus after a command ("" for none).
    const std::string& focusField() const { return focus_; }
    const PartsEstimate& estimate() const { return estimate_; }

    std::vector<std::string> commands() const override { return {"Calc"}; }

  private:
    void onCommand(const std::string& command) override;
    double value(const std::string& key) const;
    // Shows a message about a field and asks the window to focus it.
    void complain(const std::string& text, const std::string& key);

    std::string focus_;
    PartsEstimate estimate_;
};

}  // namespace lathpad
