#pragma once
// "Tool Bits From Machine": the whole BIT-DAT.TXT in one text box (field Text1);
// CSCmd1 saves it and closes.

#include <string>

#include "base/FormModel.h"

namespace lathpad {

inline constexpr const char* ToolBitNote =
    "Only the first 2 digits are the data number, the rest is a comment.";

class SIMBIT : public FormModel {
  public:
    SIMBIT(Ui& ui, FormContext context);

    bool closed() const { return closed_; }
    std::vector<std::string> commands() const override { return {"CSCmd1"}; }
    std::string output() const override { return saved_; }

  protected:
    void onCommand(const std::string& command) override;

  private:
    std::string path_;
    std::string saved_;
    bool closed_ = false;
};

}  // namespace lathpad
