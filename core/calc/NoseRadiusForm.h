#pragma once
// Tool nose radius compensation: the X (on diameter) and Z shifts of a round-nosed
// tool on a taper of the given angle.
//
// Fields: "r" tool nose radius, "theta" angle from X in degrees. Command: "CSCmd1"
// (close). output(): the text printed on the window.

#include <string>
#include <vector>

#include "calc/TypingForm.h"

namespace lathpad {

class NoseRadiusForm : public TypingForm {
  public:
    NoseRadiusForm(Ui& ui, FormContext context);

    static constexpr const char* BaseCaption = "Tool Nose Radius";

    void activate();
    std::string caption() const;

    void keyReleased(const std::string& key) override;

    std::vector<std::string> commands() const override { return {"CSCmd1"}; }
    std::string output() const override { return result_; }
    const std::string& result() const { return result_; }

  private:
    void onCommand(const std::string&) override {}

    bool metric_ = false;
    std::string result_;
};

}  // namespace lathpad
