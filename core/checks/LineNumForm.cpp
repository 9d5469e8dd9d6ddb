#include "checks/LineNumForm.h"

#include <algorithm>
#include <array>

#include "base/Numbers.h"
#include "base/Waiting.h"

namespace lathpad {

namespace {
constexpr std::array<const char*, 3> kIncrements = {"1", "5", "10"};
}

LineNumForm::LineNumForm(Ui& ui, FormContext formContext) : FormModel(ui, std::move(formContext)) {
    addField(IncrementField, "5");
    addField(StatusLabel);
    addOption(OnOff, 0);
    addOption(IncrementChoice, 1);
    addOption(KeepN999Box, 1);
}

RenumberOptions LineNumForm::renumberOptions() const {
    RenumberOptions options;
    options.on = option(OnOff) == 1;
    // Clamped before it becomes an integer: "1E9" or a huge number must not overflow.
    const double increment = LeadingValue(field(IncrementField));
    options.increment = static_cast<int>(std::clamp(increment, 1.0, double{MaxRenumberIncrement}));
    options.keepN999 = option(KeepN999Box) != 0;
    return options;
}

void LineNumForm::onOption(const std::string& group) {
    if (group != IncrementChoice) return;
    int index = option(IncrementChoice);
    if (index >= 0 && index < static_cast<int>(kIncrements.size()))
        setField(IncrementField, kIncrements[index]);
}

void LineNumForm::onCommand(const std::string& command) {
    if (command == OkCommand && panes_) {
        auto progress = [this](const std::string& stage) {
            setField(StatusLabel, stage);
            if (statusShown_) statusShown_();
            YieldToMessages();
        };
        *panes_ = RenumberPanes(*panes_, renumberOptions(), progress);
        setField(StatusLabel, "");
    }
    visible_ = false;
}

}  // namespace lathpad
