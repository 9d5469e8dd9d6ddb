#pragma once
// The line-number dialog (LineNum): numbers on or off, increment, "Don't Change N999",
// OK over the panes of the active editor.

#include <functional>
#include <string>
#include <vector>

#include "base/FormModel.h"
#include "checks/Renumber.h"
#include "machine/PathPanes.h"

namespace lathpad {

class LineNumForm : public FormModel {
  public:
    static constexpr const char* IncrementField = "Text1";
    static constexpr const char* StatusLabel = "Label1";
    static constexpr const char* OnOff = "Option2";            // 1 on, 0 off
    static constexpr const char* IncrementChoice = "Option1";  // "1", "5", "10"
    static constexpr const char* KeepN999Box = "Check1";
    static constexpr const char* OkCommand = "CSCmd1";
    static constexpr const char* CancelCommand = "CSCmd2";

    LineNumForm(Ui& ui, FormContext context);

    // The panes OK renumbers; without a document OK only hides the dialog.
    void setDocument(Panes* panes) { panes_ = panes; }
    // Told each time the status label changes while OK runs.
    void setStatusShown(std::function<void()> shown) { statusShown_ = std::move(shown); }
    bool visible() const { return visible_; }
    void show() { visible_ = true; }
    RenumberOptions renumberOptions() const;

    std::vector<std::string> commands() const override { return {OkCommand, CancelCommand}; }
    // The program text after OK.
    std::string output() const override { return panes_ ? JoinPaths(*panes_) : std::string(); }

  protected:
    void onOption(const std::string& group) override;
    void onCommand(const std::string& command) override;

  private:
    Panes* panes_ = nullptr;
    std::function<void()> statusShown_;
    bool visible_ = true;
};

}  // namespace lathpad
