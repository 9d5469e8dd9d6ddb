#include "comm/ExaminePositionsForm.h"

namespace lathpad {

ExaminePositionsForm::ExaminePositionsForm(std::string received) : received_(std::move(received)) {
    instructions_ =
        "Move the cursor to the Left side of the Char. that represents the first letter of your "
        "program and press "
        "ENTER on the Command Button below. Use TAB to get there. This Char. is usualy the letter "
        "O . The char.'s "
        "before O are used for communication information. I will set the Starting codes for you.";
}

void ExaminePositionsForm::showCode(std::size_t cursor) {
    if (received_.size() < 2) {
        closed_ = true;
        return;
    }
    code_.clear();
    if (cursor < received_.size())
        code_ = " " + std::to_string(static_cast<unsigned char>(received_[cursor]));
}

void ExaminePositionsForm::choose(std::size_t cursor) {
    showCode(cursor);
    if (closed_) return;
    std::string shown =
        cursor < received_.size() ? std::string(1, received_[cursor]) : std::string();
    if (positions_.first == 0) {
        positions_.first = cursor + 1;
        firstCharLabel_ = "First ASCII Char.=" + code_ + " or " + shown;
        instructions_ =
            "Move the cursor to the Left side of the Char. that represents the END of your program "
            "and press ENTER "
            "on the Command Button below. Use TAB to get there. The Last Char. is usualy  %";
        chooseCaption_ = "Choose the LAST character now";
        cursorRequest_ = static_cast<long>(received_.size()) - 1;
    } else {
        positions_.last = cursor + 1;
        lastCharLabel_ = "Last ASCII Char.=" + code_ + " or " + shown;
        cursorRequest_ = -1;
        closeFocus_ = true;
    }
}

}  // namespace lathpad
