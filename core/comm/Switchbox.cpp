#include "comm/Switchbox.h"

#include <cctype>

#include "base/Numbers.h"
#include "base/Settings.h"
#include "base/Text.h"

namespace lathpad {

std::string SwitchboxCodes(std::string_view codes) {
    std::string text;
    for (const std::string& field : SplitFields(codes, "-")) {
        std::string digits = TrimBlanks(field);
        if (digits.empty() || !std::isdigit(static_cast<unsigned char>(digits[0]))) continue;
        double code = LeadingValue(digits);
        if (code > 255) continue;
        text += static_cast<char>(static_cast<unsigned char>(code));
    }
    return text;
}

std::string SwitchboxLineSettings(const SettingsStore& store) {
    std::string parity = ReadSetting(store, settings::SwParity);
    return ReadSetting(store, settings::SwBoxBaud) + "," + parity.substr(0, 1) + "," +
           ReadSetting(store, settings::SwBoxWLength) + "," +
           ReadSetting(store, settings::SwBoxSBits);
}

int SwitchboxPortNumber(std::string_view swCommPort) {
    std::string upper = ToUpper(swCommPort);
    auto at = upper.find("COM");
    if (at == std::string::npos || at + 3 >= upper.size()) return 0;
    return static_cast<int>(LeadingValue(upper.substr(at + 3, 1)));
}

}  // namespace lathpad
