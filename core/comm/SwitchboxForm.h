#pragma once
// "Auto Switching Comport Settings": the switchbox's line, its number of ports and
// the switching codes of each port, kept in section "Communication".

#include <string>
#include <vector>

#include "base/FormModel.h"
#include "comm/PortDeviceChoice.h"

namespace lathpad {

class SettingsStore;

class SwitchboxForm : public FormModel {
  public:
    // Keys of the window's controls: the lists of the box's line, the number of its
    // ports, the port shown (typed or chosen) and that port's codes.
    static constexpr const char* BaudList = "Combo1";
    static constexpr const char* DataBitsList = "Combo2";
    static constexpr const char* StopBitsList = "Combo3";
    static constexpr const char* ParityList = "Combo4";
    static constexpr const char* PortList = "Combo5";
    static constexpr const char* PortCountField = "Text1";
    static constexpr const char* ShownPortField = "Combo6";
    static constexpr const char* CodesField = "Text2";
    static constexpr const char* KeyStrokeButton = "Command1";
    // The device of the box's port number, stored on Save.
    static constexpr const char* PortDeviceField = "PortDevice";

    // `listDevices` empty: the serial devices of this computer are offered.
    SwitchboxForm(Ui& ui, FormContext context, SettingsStore& store,
                  PortDeviceChoice::Lister listDevices = {});

    std::vector<std::string> commands() const override;
    std::vector<std::string> listItems(const std::string& group) const override;
    int portCount() const { return static_cast<int>(codes_.size()); }

    const std::string& hint() const { return hint_; }
    const std::string& keyStrokeCaption() const { return keyStrokeCaption_; }
    bool capturingKeys() const { return capturing_; }
    bool closed() const { return closed_; }
    const PortDeviceChoice& portDevices() const { return devices_; }

    // A control got the focus (PortCountField, ShownPortField, CodesField,
    // KeyStrokeButton, anything else).
    void focus(const std::string& control);
    // A key typed into the codes while key strokes are captured: appends its code.
    void keyStroke(unsigned char code);

  protected:
    void onLeave(const std::string& key) override;
    void onOption(const std::string& group) override;
    void onCommand(const std::string& command) override;

  private:
    void selectStored(const std::string& group, const std::string& value);
    void readCodes(int ports);
    int shownPort() const;
    void showCodesOfShownPort();
    void showPortDevice();

    SettingsStore& store_;
    PortDeviceChoice devices_;
    std::vector<std::string> codes_;  // ports 1..N
    std::string hint_;
    std::string keyStrokeCaption_ = "&Set codes using key strokes";
    bool capturing_ = false;
    bool closed_ = false;
};

}  // namespace lathpad
