#pragma once
// One step of the editor's find: text or a run of CNC words by value, up or down,
// from the caret or from the last match, with the search state kept for the run.

#include <cstddef>
#include <string>
#include <string_view>

namespace lathpad {

class Ui;

// The editor's search state, kept for the whole run by the main window and shared by
// its find windows.
struct FindState {
    std::string FindText;
    std::string ReplaceText;
    bool MatchCase = false;
    bool MatchValue = false;
    int SearchDown = 1;  // 1 down, 0 up
    bool ReplaceMode = false;
    bool NewSearch = false;  // the next search starts at the caret even on a selected match
    long LastFoundStart = -1;
    bool MatchFound = false;
};

// The text a search runs in: an editor pane or the help viewer's text. Positions are
// 0-based byte offsets into text() (CR LF line ends).
class SearchPane {
  public:
    virtual ~SearchPane() = default;
    virtual const std::string& text() const = 0;
    virtual std::size_t selectionStart() const = 0;
    virtual std::size_t selectionLength() const = 0;
    virtual void select(std::size_t start, std::size_t length) = 0;
    virtual void replaceSelection(std::string_view replacement) = 0;
};

// A pane held in memory (tests, command-line tool, form models without a window).
class StringPane : public SearchPane {
  public:
    StringPane() = default;
    explicit StringPane(std::string text, std::size_t start = 0, std::size_t length = 0)
        : text_(std::move(text)), start_(start), length_(length) {}

    const std::string& text() const override { return text_; }
    std::size_t selectionStart() const override { return start_; }
    std::size_t selectionLength() const override { return length_; }
    void select(std::size_t start, std::size_t length) override;
    void replaceSelection(std::string_view replacement) override;
    std::string selectedText() const { return text_.substr(start_, length_); }

  private:
    std::string text_;
    std::size_t start_ = 0;
    std::size_t length_ = 0;
};

inline constexpr const char* SearchByCodeMessage =
    "To search by value you need to search for a CNC code. For example X-.05 . You can't use just "
    "-.05 . If you want to search regular then remove the check next to Match Value on the Find "
    "window.";

// One search step with `state`; selects the match in the pane. True when found.
bool FindNext(SearchPane& pane, FindState& state, Ui& ui);

// Replaces every match from the caret down (or up). At the end of the text it asks
// whether to go on from the top, once, and then stops where the run began: a
// replacement that contains the search text is never replaced again. Returns the
// number of replacements.
int ReplaceAll(SearchPane& pane, FindState& state, Ui& ui);

}  // namespace lathpad
