#pragma once
// "Set Starting and Ending of Communication": the user puts the cursor left of the
// program's first character, then left of its end character, in the sample the
// control sent. Positions are 1-based; the cursor is the 0-based position in the text.

#include <string>

#include "comm/ParametersForm.h"

namespace lathpad {

class ExaminePositionsForm {
  public:
    explicit ExaminePositionsForm(std::string received);

    const std::string& sample() const { return received_; }
    // The code of the character right of the cursor, as shown (" 79"); empty past the end.
    const std::string& code() const { return code_; }
    // What the user is to do next, and the characters chosen so far.
    const std::string& instructions() const { return instructions_; }
    const std::string& firstCharLabel() const { return firstCharLabel_; }
    const std::string& lastCharLabel() const { return lastCharLabel_; }
    // The caption of the button that takes the character at the cursor.
    const std::string& chooseCaption() const { return chooseCaption_; }
    bool closed() const { return closed_; }
    // Where the window should put the cursor after the first choice (-1: leave it).
    long cursorRequest() const { return cursorRequest_; }
    bool closeFocusRequested() const { return closeFocus_; }
    ExaminePositions positions() const { return positions_; }

    // Enter in the text, the text losing the focus, or "Press -ENTER- ...": shows the
    // code of the character right of the cursor.
    void showCode(std::size_t cursor);
    // "Choose the FIRST/LAST character now".
    void choose(std::size_t cursor);
    void close() { closed_ = true; }

  private:
    std::string received_;
    std::string code_;
    std::string firstCharLabel_, instructions_, lastCharLabel_;
    std::string chooseCaption_ = "Choose the FIRST character now";
    ExaminePositions positions_;
    long cursorRequest_ = -1;
    bool closeFocus_ = false;
    bool closed_ = false;
};

}  // namespace lathpad
