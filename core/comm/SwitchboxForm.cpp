#include "comm/SwitchboxForm.h"

#include <algorithm>

#include "base/Numbers.h"
#include "base/Settings.h"
#include "comm/CommSession.h"
#include "comm/LineChoices.h"
#include "comm/Switchbox.h"

namespace lathpad {

namespace {

// A table of codes beyond this is no longer a switchbox.
constexpr int kMaxSwitchboxPorts = 256;

// Clamped before the conversion: a huge number in the box or the settings is no int.
int PortCountOf(const std::string& text) {
    return ClampToInt(LeadingValue(text), 0, kMaxSwitchboxPorts);
}

}  // namespace

SwitchboxForm::SwitchboxForm(Ui& ui, FormContext formContext, SettingsStore& store,
                             PortDeviceChoice::Lister listDevices)
    : FormModel(ui, std::move(formContext)),
      store_(store),
      devices_(store, std::move(listDevices)) {
    for (const char* group : {BaudList, DataBitsList, StopBitsList, ParityList, PortList})
        addOption(group, -1);
    addField(PortCountField, ReadSetting(store_, settings::NoOfSwBoxPortsSwitchbox));
    addField(ShownPortField, "1");
    addField(CodesField);
    addField(PortDeviceField);
    selectStored(BaudList, ReadSetting(store_, settings::SwBoxBaud));
    selectStored(DataBitsList, ReadSetting(store_, settings::SwBoxWLength));
    selectStored(StopBitsList, ReadSetting(store_, settings::SwBoxSBits));
    selectStored(ParityList, ReadSetting(store_, settings::SwParity));
    selectStored(PortList, ReadSetting(store_, settings::SwCommPort));
    showPortDevice();
    readCodes(PortCountOf(field(PortCountField)));
    showCodesOfShownPort();
}

std::vector<std::string> SwitchboxForm::commands() const {
    return {"Set codes using key strokes", "Done using key stroke setting", "Save", "Exit"};
}

std::vector<std::string> SwitchboxForm::listItems(const std::string& group) const {
    if (group == BaudList) return BaudChoices();
    if (group == DataBitsList) return DataBitsChoices();
    if (group == StopBitsList) return StopBitsChoices();
    if (group == ParityList) return ParityChoices();
    if (group == PortList)
        return PortChoices(PortCountOf(ReadSetting(store_, settings::NumOfPorts)));
    std::vector<std::string> items;
    if (group == ShownPortField) {
        for (int n = 1; n <= portCount(); ++n) items.push_back(std::to_string(n));
    }
    return items;
}

void SwitchboxForm::selectStored(const std::string& group, const std::string& value) {
    std::vector<std::string> items = listItems(group);
    auto it = std::find(items.begin(), items.end(), value);
    setOptionValue(group, it == items.end() ? -1 : static_cast<int>(it - items.begin()));
}

void SwitchboxForm::readCodes(int ports) {
    codes_.assign(static_cast<std::size_t>(ports), std::string());
    for (int n = 1; n <= ports; ++n)
        codes_[static_cast<std::size_t>(n - 1)] = ReadSetting(store_, settings::SwCodesPort(n));
}

int SwitchboxForm::shownPort() const {
    // One past the largest table still names no port, as the typed number did.
    return ClampToInt(LeadingValue(field(ShownPortField)), 0, kMaxSwitchboxPorts + 1);
}

void SwitchboxForm::showCodesOfShownPort() {
    int port = shownPort();
    setField(CodesField,
             port >= 1 && port <= portCount() ? codes_[static_cast<std::size_t>(port - 1)] : "");
}

void SwitchboxForm::onLeave(const std::string& key) {
    if (key == ShownPortField) {
        showCodesOfShownPort();
        const int port = shownPort();
        if (!field(ShownPortField).empty() && (port < 1 || port > portCount()))
            ui().inform("Choose a switchbox port from 1 to " + std::to_string(portCount()) + ".",
                        ProgramTitle);
    } else if (key == CodesField) {
        int port = shownPort();
        if (port >= 1 && port <= portCount())
            codes_[static_cast<std::size_t>(port - 1)] = field(CodesField);
    } else if (key == PortCountField) {
        const double typed = LeadingValue(field(PortCountField));
        if (typed < 0 || typed > kMaxSwitchboxPorts)
            ui().inform(
                "A switchbox has from 0 to " + std::to_string(kMaxSwitchboxPorts) + " ports.",
                ProgramTitle);
        // Edits not yet saved are dropped: the table is read again from the settings.
        readCodes(PortCountOf(field(PortCountField)));
        setField(ShownPortField, portCount() >= 1 ? "1" : "");
        showCodesOfShownPort();
    }
}

void SwitchboxForm::focus(const std::string& control) {
    if (control == PortCountField)
        hint_ = "Input the number of ports your automatic switchbox has. For example 16 or 32.";
    else if (control == ShownPortField)
        hint_ =
            "Choose the switchbox port number to be able to see and change the communication data.";
    else if (control == CodesField)
        hint_ =
            "Input the ASCII codes used to switch ports on the switchbox, seperated by  '-' . For "
            "example Ctrl-Y A "
            "is '25-64'";
    else if (control == KeyStrokeButton)
        hint_ =
            "Use this to automaticly input the ASCII codes for they keys you press. Example when "
            "Ctrl-Y is pressed "
            "the ASCII code is shown.";
    else
        hint_.clear();
}

void SwitchboxForm::keyStroke(unsigned char code) {
    if (!capturing_) return;
    std::string text = field(CodesField);
    if (!text.empty()) text += "-";
    text += std::to_string(code);
    setField(CodesField, text);
    onLeave(CodesField);
}

void SwitchboxForm::onOption(const std::string& group) {
    if (group == PortList) showPortDevice();
}

// The box's port is the number "COMn:" begins with, as the transfer opens it.
void SwitchboxForm::showPortDevice() {
    std::vector<std::string> items = listItems(PortList);
    int i = option(PortList);
    int port = i >= 0 && i < static_cast<int>(items.size())
                   ? SwitchboxPortNumber(items[static_cast<std::size_t>(i)])
                   : 0;
    devices_.showPort(port);
    setField(PortDeviceField, port >= 1 ? PortDevice(store_, port) : std::string());
}

void SwitchboxForm::onCommand(const std::string& command) {
    if (command == "Set codes using key strokes" || command == "Done using key stroke setting") {
        capturing_ = !capturing_;
        keyStrokeCaption_ =
            capturing_ ? "Done using key stroke setting" : "Set codes using key strokes";
        if (capturing_) setField(CodesField, "");
    } else if (command == "Save") {
        auto text = [this](const std::string& group) {
            std::vector<std::string> items = listItems(group);
            int i = option(group);
            return i >= 0 && i < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(i)]
                                                                : std::string();
        };
        for (int n = 1; n <= portCount(); ++n)
            WriteSetting(store_, settings::SwCodesPort(n), codes_[static_cast<std::size_t>(n - 1)]);
        WriteSetting(store_, settings::NoOfSwBoxPortsSwitchbox, std::to_string(portCount()));
        WriteSetting(store_, settings::SwBoxBaud, text(BaudList));
        WriteSetting(store_, settings::SwBoxWLength, text(DataBitsList));
        WriteSetting(store_, settings::SwBoxSBits, text(StopBitsList));
        WriteSetting(store_, settings::SwParity, text(ParityList));
        WriteSetting(store_, settings::SwCommPort, text(PortList));
        devices_.store(field(PortDeviceField));
        closed_ = true;
    } else if (command == "Exit") {
        closed_ = true;
    }
}

}  // namespace lathpad
