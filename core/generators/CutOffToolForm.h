#pragma once
// "Cut-Off Tool Type": the Z position of the cut-off tool for a new program's
// starting code, from the tool's hand, its A and B dimensions and the facing amount.

#include <string>

#include "base/FormModel.h"

namespace lathpad {

// CutOffZ in CNC form, as the starting code writes it after "Z".
std::string CutOffZText(double cutOffZ);

class CutOffToolForm : public FormModel {
  public:
    // Keys of the window's controls.
    static constexpr const char* HandChoice = "Option1";  // 0 right, 1 left
    static constexpr const char* DimensionAField = "Text1";
    static constexpr const char* DimensionBField = "Text2";
    static constexpr const char* FacingField = "Text3";
    static constexpr const char* OkCommand = "CSCmd1";  // accepts and sets CutOffZ

    CutOffToolForm(Ui& ui, FormContext context);

    bool leftHand() const { return option(HandChoice) == 1; }
    bool accepted() const { return accepted_; }
    // The Z position of the fields as they stand.
    double cutOffZ() const;

    std::vector<std::string> commands() const override { return {OkCommand}; }
    std::string output() const override;

  protected:
    void onLeave(const std::string& key) override;
    void onCommand(const std::string& command) override;

  private:
    bool accepted_ = false;
    std::string cutOffZ_;  // CNC form, set when accepted
};

}  // namespace lathpad
