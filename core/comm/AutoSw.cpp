#include "comm/AutoSw.h"

#include <algorithm>

#include "base/Numbers.h"
#include "base/Settings.h"
#include "comm/LineChoices.h"

namespace lathpad {

namespace {

// A table of codes beyond this is no longer a switchbox.
constexpr int kMaxSwitchboxPorts = 256;

// Clamped before the conversion: a huge number in the box or the settings is no int.
int PortCountOf(const std::string& text) {
    return static_cast<int>(std::clamp(LeadingValue(text), 0.0, double{kMaxSwitchboxPorts}));
}

}  // namespace

AutoSw::AutoSw(Ui& ui, FormContext formContext, SettingsStore& store)
    : FormModel(ui, std::move(formContext)), store_(store) {
    for (const char* group : {"Combo1", "Combo2", "Combo3", "Combo4", "Combo5"})
        addOption(group, -1);
    addField("Text1", ReadSetting(store_, settings::NoOfSwBoxPortsSwitchbox));
    addField("Combo6", "1");
    addField("Text2");
    selectStored("Combo1", ReadSetting(store_, settings::SwBoxBaud));
    selectStored("Combo2", ReadSetting(store_, settings::SwBoxWLength));
    selectStored("Combo3", ReadSetting(store_, settings::SwBoxSBits));
    selectStored("Combo4", ReadSetting(store_, settings::SwParity));
    selectStored("Combo5", ReadSetting(store_, settings::SwCommPort));
    readCodes(PortCountOf(field("Text1")));
    showCodesOfShownPort();
}

std::vector<std::string> AutoSw::commands() const {
    return {"Set codes using key strokes", "Done using key stroke setting", "Save", "Exit"};
}

std::vector<std::string> AutoSw::listItems(const std::string& group) const {
    if (group == "Combo1") return BaudChoices();
    if (group == "Combo2") return DataBitsChoices();
    if (group == "Combo3") return StopBitsChoices();
    if (group == "Combo4") return ParityChoices();
    if (group == "Combo5")
        return PortChoices(PortCountOf(ReadSetting(store_, settings::NumOfPorts)));
    std::vector<std::string> items;
    if (group == "Combo6") {
        for (int n = 1; n <= portCount(); ++n) items.push_back(std::to_string(n));
    }
    return items;
}

void AutoSw::selectStored(const std::string& group, const std::string& value) {
    std::vector<std::string> items = listItems(group);
    auto it = std::find(items.begin(), items.end(), value);
    setOptionValue(group, it == items.end() ? -1 : static_cast<int>(it - items.begin()));
}

void AutoSw::readCodes(int ports) {
    codes_.assign(static_cast<std::size_t>(ports), std::string());
    for (int n = 1; n <= ports; ++n)
        codes_[static_cast<std::size_t>(n - 1)] = ReadSetting(store_, settings::SwCodesPort(n));
}

int AutoSw::shownPort() const { return static_cast<int>(LeadingValue(field("Combo6"))); }

void AutoSw::showCodesOfShownPort() {
    int port = shownPort();
    setField("Text2",
             port >= 1 && port <= portCount() ? codes_[static_cast<std::size_t>(port - 1)] : "");
}

void AutoSw::onLeave(const std::string& key) {
    if (key == "Combo6") {
        showCodesOfShownPort();
    } else if (key == "Text2") {
        int port = shownPort();
        if (port >= 1 && port <= portCount())
            codes_[static_cast<std::size_t>(port - 1)] = field("Text2");
    } else if (key == "Text1") {
        // Edits not yet saved are dropped: the table is read again from the settings.
        readCodes(PortCountOf(field("Text1")));
        setField("Combo6", portCount() >= 1 ? "1" : "");
        showCodesOfShownPort();
    }
}

void AutoSw::focus(const std::string& control) {
    if (control == "Text1")
        hint_ = "Input the number of ports your automatic switchbox has. For example 16 or 32.";
    else if (control == "Combo6")
        hint_ =
            "Choose the switchbox port number to be able to see and change the communication data.";
    else if (control == "Text2")
        hint_ =
            "Input the ASCII codes used to switch ports on the switchbox, seperated by  '-' . For "
            "example Ctrl-Y A "
            "is '25-64'";
    else if (control == "Command1")
        hint_ =
            "Use this to automaticly input the ASCII codes for they keys you press. Example when "
            "Ctrl-Y is pressed "
            "the ASCII code is shown.";
    else
        hint_.clear();
}

void AutoSw::keyStroke(unsigned char code) {
    if (!capturing_) return;
    std::string text = field("Text2");
    if (!text.empty()) text += "-";
    text += std::to_string(code);
    setField("Text2", text);
    onLeave("Text2");
}

void AutoSw::onCommand(const std::string& command) {
    if (command == "Set codes using key strokes" || command == "Done using key stroke setting") {
        capturing_ = !capturing_;
        command1_ = capturing_ ? "Done using key stroke setting" : "Set codes using key strokes";
        if (capturing_) setField("Text2", "");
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
        WriteSetting(store_, settings::SwBoxBaud, text("Combo1"));
        WriteSetting(store_, settings::SwBoxWLength, text("Combo2"));
        WriteSetting(store_, settings::SwBoxSBits, text("Combo3"));
        WriteSetting(store_, settings::SwParity, text("Combo4"));
        WriteSetting(store_, settings::SwCommPort, text("Combo5"));
        closed_ = true;
    } else if (command == "Exit") {
        closed_ = true;
    }
}

}  // namespace lathpad
