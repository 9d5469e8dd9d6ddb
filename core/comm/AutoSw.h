#pragma once
// "Auto Switching Comport Settings": the switchbox's line, its number of ports and
// the switching codes of each port, kept in section "Communication".

#include <string>
#include <vector>

#include "base/FormModel.h"

namespace lathpad {

class SettingsStore;

class AutoSw : public FormModel {
  public:
    AutoSw(Ui& ui, FormContext context, SettingsStore& store);

    std::vector<std::string> commands() const override;
    std::vector<std::string> listItems(const std::string& group) const;
    int portCount() const { return static_cast<int>(codes_.size()); }

    const std::string& hint() const { return hint_; }
    const std::string& command1Caption() const { return command1_; }
    bool capturingKeys() const { return capturing_; }
    bool closed() const { return closed_; }

    // A control got the focus ("Text1", "Combo6", "Text2", "Command1", anything else).
    void focus(const std::string& control);
    // A key typed into Text2 while key strokes are captured: appends its code.
    void keyStroke(unsigned char code);

  protected:
    void onLeave(const std::string& key) override;
    void onCommand(const std::string& command) override;

  private:
    void selectStored(const std::string& group, const std::string& value);
    void readCodes(int ports);
    int shownPort() const;
    void showCodesOfShownPort();

    SettingsStore& store_;
    std::vector<std::string> codes_;  // ports 1..N
    std::string hint_;
    std::string command1_ = "&Set codes using key strokes";
    bool capturing_ = false;
    bool closed_ = false;
};

}  // namespace lathpad
