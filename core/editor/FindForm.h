#pragma once
// The find windows: the editor's (frmFind) with find and replace fields, Match Case,
// Match Value, direction and its buttons over the active pane of the active editor, and
// the help viewer's (frmFindH), the same without replacing, over the viewer's text.
// Both share one search state.

#include <string>
#include <vector>

#include "base/FormModel.h"
#include "editor/FindNext.h"

namespace lathpad {

enum class FindWindowKind { Editor, HelpViewer };

class FindForm : public FormModel {
  public:
    // Keys of the window's controls.
    static constexpr const char* FindField = "Text1";
    static constexpr const char* ReplaceField = "Text2";
    static constexpr const char* MatchCaseBox = "Check1";
    static constexpr const char* MatchValueBox = "Check2";
    static constexpr const char* Direction = "Option1";  // 0 up, 1 down
    static constexpr const char* UnexpectedErrorMessage =
        "Unexpected error- please try search again";

    FindForm(Ui& ui, FormContext context, FindState& state,
             FindWindowKind kind = FindWindowKind::Editor);

    FindWindowKind kind() const { return kind_; }

    // The pane the buttons act on; without one an empty pane is searched.
    void setPane(SearchPane* pane) { pane_ = pane ? pane : &noPane_; }

    // Opening from the editor's "&Find" (replace off) or "&Replace" (replace on), with
    // the active pane's selected text. The help viewer's window never replaces.
    void open(bool replaceMode, const std::string& selectedText);

    bool findEnabled() const { return !field(FindField).empty(); }
    bool replaceVisible() const { return state_.ReplaceMode; }
    // Window height in 1/1440 inch.
    int height() const { return height_; }
    bool closed() const { return closed_; }

    std::vector<std::string> commands() const override;
    std::string output() const override { return pane_->text(); }

  protected:
    void onOption(const std::string& group) override;
    void onCommand(const std::string& command) override;

  private:
    // Shows the replace field when it is hidden; true when it was.
    bool showReplaceField();
    void takeFields();
    void findNext();

    FindState& state_;
    FindWindowKind kind_;
    StringPane noPane_;
    SearchPane* pane_ = &noPane_;
    int height_ = 2000;
    bool closed_ = false;
};

}  // namespace lathpad
