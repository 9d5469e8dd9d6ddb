#include "editor/FindForm.h"

#include <exception>

namespace lathpad {

FindForm::FindForm(Ui& ui, FormContext formContext, FindState& state, FindWindowKind kind)
    : FormModel(ui, std::move(formContext)), state_(state), kind_(kind) {
    addField(FindField, state_.FindText);
    addField(ReplaceField, state_.ReplaceText);
    addOption(MatchCaseBox, state_.MatchCase ? 1 : 0);
    addOption(MatchValueBox, state_.MatchValue ? 1 : 0);
    addOption(Direction, 1);
    state_.SearchDown = 1;
}

std::vector<std::string> FindForm::commands() const {
    if (kind_ == FindWindowKind::HelpViewer) return {"Find", "Cancel"};
    return {"Find", "Cancel", "Replace", "Replace All"};
}

void FindForm::open(bool replaceMode, const std::string& selectedText) {
    replaceMode = replaceMode && kind_ == FindWindowKind::Editor;
    state_.ReplaceMode = replaceMode;
    setField(FindField, selectedText.empty() ? state_.FindText : selectedText);
    state_.NewSearch = true;
    state_.SearchDown = 1;
    setOptionValue(Direction, 1);
    setOptionValue(MatchCaseBox, state_.MatchCase ? 1 : 0);
    setOptionValue(MatchValueBox, state_.MatchValue ? 1 : 0);
    setField(ReplaceField, state_.ReplaceText);
    height_ = replaceMode ? 2500 : 2000;
    closed_ = false;
}

void FindForm::onOption(const std::string& group) {
    if (group == MatchCaseBox)
        state_.MatchCase = option(MatchCaseBox) != 0;
    else if (group == MatchValueBox)
        state_.MatchValue = option(MatchValueBox) != 0;
    else if (group == Direction)
        state_.SearchDown = option(Direction) == 0 ? 0 : 1;
}

bool FindForm::showReplaceField() {
    if (state_.ReplaceMode) return false;
    state_.ReplaceMode = true;
    height_ = 2425;
    return true;
}

void FindForm::takeFields() {
    state_.FindText = field(FindField);
    state_.ReplaceText = field(ReplaceField);
}

void FindForm::findNext() {
    try {
        FindNext(*pane_, state_, ui());
    } catch (const std::exception& e) {
        // The help viewer's window also says what went wrong.
        std::string text = UnexpectedErrorMessage;
        if (kind_ == FindWindowKind::HelpViewer) text += std::string(" ") + e.what();
        ui().inform(text, ProgramTitle);
    }
}

void FindForm::onCommand(const std::string& command) {
    if (command == "Find") {
        if (!findEnabled()) return;
        takeFields();
        findNext();
    } else if (command == "Replace") {
        if (showReplaceField()) return;
        takeFields();
        if (state_.MatchFound) pane_->replaceSelection(state_.ReplaceText);
        findNext();
    } else if (command == "Replace All") {
        // Nothing is replaced by a text the user has not seen.
        if (showReplaceField()) return;
        takeFields();
        ReplaceAll(*pane_, state_, ui());
    } else if (command == "Cancel") {
        takeFields();
        state_.MatchValue = option(MatchValueBox) != 0;
        state_.MatchCase = option(MatchCaseBox) != 0;
        closed_ = true;
    }
}

}  // namespace lathpad
