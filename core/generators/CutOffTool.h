#pragma once
// "Cut-Off Tool Type": the Z position of the cut-off tool for a new program's
// starting code, from the tool's hand, its A and B dimensions and the facing amount.
// Option1 is the hand (0 right, 1 left); Text1 is A, Text2 B, Text3 the facing
// amount; CSCmd1 accepts and sets CutOffZ.

#include <string>

#include "base/FormModel.h"

namespace lathpad {

// CutOffZ in CNC form, as the starting code writes it after "Z".
std::string CutOffZText(double cutOffZ);

class CutOff : public FormModel {
  public:
    CutOff(Ui& ui, FormContext context);

    bool leftHand() const { return option("Option1") == 1; }
    bool accepted() const { return accepted_; }
    // The Z position of the fields as they stand.
    double cutOffZ() const;

    std::vector<std::string> commands() const override { return {"CSCmd1"}; }
    std::string output() const override;

  protected:
    void onLeave(const std::string& key) override;
    void onCommand(const std::string& command) override;

  private:
    bool accepted_ = false;
    std::string cutOffZ_;  // CNC form, set when accepted
};

}  // namespace lathpad
