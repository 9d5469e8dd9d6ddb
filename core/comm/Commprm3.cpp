#include "comm/Commprm3.h"

namespace lathpad {

Commprm3::Commprm3(std::string received) : received_(std::move(received)) {
    label2_ =
        "Move the cursor to the Left side of the Char. that represents the first letter of your "
        "program and press "
        "ENTER on the Command Button below. Use TAB to get there. This Char. is usualy the letter "
        "O . The char.'s "
        "before O are used for communication information. I will set the Starting codes for you.";
}

void Commprm3::showCode(std::size_t cursor) {
    if (received_.size() < 2) {
        closed_ = true;
        return;
    }
    text2_.clear();
    if (cursor < received_.size())
        text2_ = " " + std::to_string(static_cast<unsigned char>(received_[cursor]));
}

void Commprm3::choose(std::size_t cursor) {
    showCode(cursor);
    if (closed_) return;
    std::string shown =
        cursor < received_.size() ? std::string(1, received_[cursor]) : std::string();
    if (positions_.first == 0) {
        positions_.first = cursor + 1;
        label1_ = "First ASCII Char.=" + text2_ + " or " + shown;
        label2_ =
            "Move the cursor to the Left side of the Char. that represents the END of your program "
            "and press ENTER "
            "on the Command Button below. Use TAB to get there. The Last Char. is usualy  %";
        command1_ = "Choose the LAST character now";
        cursorRequest_ = static_cast<long>(received_.size()) - 1;
    } else {
        positions_.last = cursor + 1;
        label3_ = "Last ASCII Char.=" + text2_ + " or " + shown;
        cursorRequest_ = -1;
        closeFocus_ = true;
    }
}

}  // namespace lathpad
