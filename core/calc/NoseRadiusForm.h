#pragma once
// Tool nose radius compensation: the X (on diameter) and Z shifts of a round-nosed
// tool on a taper of the given angle. output(): the text printed on the window.

#include <string>
#include <vector>

#include "calc/TypingForm.h"

namespace lathpad {

class NoseRadiusForm : public TypingForm {
  public:
    // Keys of the window's controls.
    static constexpr const char* NoseRadiusField = "r";
    static constexpr const char* AngleField = "theta";  // from X, in degrees
    static constexpr const char* CloseCommand = "CSCmd1";

    NoseRadiusForm(Ui& ui, FormContext context);

    static constexpr const char* BaseCaption = "Tool Nose Radius";

    void activate();
    std::string caption() const;

    void keyReleased(const std::string& key) override;

    std::vector<std::string> commands() const override { return {CloseCommand}; }
    std::string output() const override { return result_; }
    const std::string& result() const { return result_; }

  private:
    void onCommand(const std::string&) override {}

    bool metric_ = false;
    std::string result_;
};

}  // namespace lathpad
