#pragma once
// Right triangles: from one angle and one side, or from two sides, the missing
// angles and sides. The right angle lies between sides b and c; a is the hypotenuse,
// b lies opposite angle B and c opposite angle C.

#include <string>
#include <vector>

#include "base/FormModel.h"

namespace lathpad {

class TriangleForm : public FormModel {
  public:
    // Keys of the window's controls: the angles in degrees and the sides.
    static constexpr const char* AngleBField = "B";
    static constexpr const char* AngleCField = "C";
    static constexpr const char* SideAField = "a";
    static constexpr const char* SideBField = "b";
    static constexpr const char* SideCField = "c";
    static constexpr const char* CalculateCommand = "CSCmd1";
    static constexpr const char* CloseCommand = "CSCmd2";

    TriangleForm(Ui& ui, FormContext context);

    static constexpr const char* Caption = "Right Triangles - Trig";
    static constexpr const char* HelpText =
        " Press TAB to move around and CALCULATE for missing info. You need to input 1 angle and 1 "
        "side, or 2 sides. Set others blank.";

    void activate();
    void calculate();
    void closeWindow();

    std::vector<std::string> commands() const override { return {CalculateCommand, CloseCommand}; }

  private:
    void onLeave(const std::string& key) override;
    void onCommand(const std::string& command) override;
    double value(const std::string& key) const;
    std::string format(double v) const;

    bool metric_ = false;
};

}  // namespace lathpad
