#pragma once
// "Set Starting and Ending of Communication": the user puts the cursor left of the
// program's first character, then left of its end character, in the sample the
// control sent. Positions are 1-based; the cursor is the 0-based position in the text.

#include <string>

#include "comm/CommPrm.h"

namespace lathpad {

class Commprm3 {
  public:
    explicit Commprm3(std::string received);

    const std::string& text() const { return received_; }
    const std::string& text2() const { return text2_; }
    const std::string& label1() const { return label1_; }
    const std::string& label2() const { return label2_; }
    const std::string& label3() const { return label3_; }
    const std::string& command1Caption() const { return command1_; }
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
    std::string text2_;
    std::string label1_, label2_, label3_;
    std::string command1_ = "Choose the FIRST character now";
    ExaminePositions positions_;
    long cursorRequest_ = -1;
    bool closeFocus_ = false;
    bool closed_ = false;
};

}  // namespace lathpad
