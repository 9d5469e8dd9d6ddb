#include "editor/CloseQuestion.h"

#include "base/Text.h"

namespace lathpad {

Message CloseQuestion(const std::string& caption, const std::string& title) {
    std::string text = "The text in [" + caption + "] has changed.";
    text += CrLf;
    text += "Do you want to save the changes?";
    return Message{text, title, Icon::Warning, Buttons::YesNoCancel, std::nullopt};
}

bool MayCloseDocument(const std::string& caption, bool modified, const std::string& title, Ui& ui,
                      const std::function<bool()>& save) {
    if (!modified) return true;
    switch (ui.ask(CloseQuestion(caption, title))) {
        case Answer::Yes:
            return save();
        case Answer::No:
            return true;
        default:
            return false;
    }
}

}  // namespace lathpad
