#pragma once
// The automatic port switchbox: the characters that switch it to one of its ports
// and the line it listens on, from the settings of section "Communication".

#include <string>
#include <string_view>

namespace lathpad {

class SettingsStore;

// "25-64" gives the characters of codes 25 and 64. Fields without digits and codes
// above 255 send nothing, so a port without stored codes sends nothing.
std::string SwitchboxCodes(std::string_view codes);

// The box's line: SwBoxBaud, the first letter of SwParity, SwBoxWLength, SwBoxSBits
// ("4800,E,7,2" with the defaults).
std::string SwitchboxLineSettings(const SettingsStore& store);

// The port number of SwCommPort: the one character after "COM" ("COM12:" gives 1).
int SwitchboxPortNumber(std::string_view swCommPort);

}  // namespace lathpad
