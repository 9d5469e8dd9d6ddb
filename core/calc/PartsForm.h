#pragma once
// Parts per bar and per hour, day, week and year from the cycle time, the bar and
// part lengths, the efficiency and the bar load time.
//
// Fields: "t" cycle time, "L" bar length, "m" minimum remnant, "p" part length, "w"
// cut-off width and facing, "e" efficiency (%), "b" bar load time, "h" hours per day,
// "d" days per week, "N" parts required. Command: "Calc".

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
