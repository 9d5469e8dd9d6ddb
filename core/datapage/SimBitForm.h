#pragma once
// "Tool Bits From Machine": the whole BIT-DAT.TXT in one text box; SaveCommand saves
// it and closes.

#include <string>

#include "base/FormModel.h"

namespace lathpad {

inline constexpr const char* ToolBitNote =
    "Only the first 2 digits are the data number, the rest is a comment.";

class SimBitForm : public FormModel {
  public:
    // Keys of the window's controls.
    static constexpr const char* ToolBitsField = "Text1";
    static constexpr const char* SaveCommand = "CSCmd1";

    SimBitForm(Ui& ui, FormContext context);

    bool closed() const { return closed_; }
    std::vector<std::string> commands() const override { return {SaveCommand}; }
    std::string output() const override { return saved_; }

  protected:
    void onCommand(const std::string& command) override;

  private:
    std::string path_;
    std::string saved_;
    bool closed_ = false;
};

}  // namespace lathpad
