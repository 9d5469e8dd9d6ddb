#include "comm/LineChoices.h"

#include <algorithm>

namespace lathpad {

namespace {

// A port list beyond this is no longer a list of ports.
constexpr int kMaxPorts = 256;

}  // namespace

const std::vector<std::string>& BaudChoices() {
    static const std::vector<std::string> choices = {"300",  "600",  "1200", "2400",
                                                     "4800", "9600", "19200"};
    return choices;
}

const std::vector<std::string>& DataBitsChoices() {
    static const std::vector<std::string> choices = {"6", "7", "8"};
    return choices;
}

const std::vector<std::string>& StopBitsChoices() {
    static const std::vector<std::string> choices = {"1", "2"};
    return choices;
}

const std::vector<std::string>& ParityChoices() {
    static const std::vector<std::string> choices = {"Even", "Odd", "None"};
    return choices;
}

std::vector<std::string> PortChoices(int count) {
    std::vector<std::string> ports;
    for (int n = 1; n <= std::min(count, kMaxPorts); ++n)
        ports.push_back("COM" + std::to_string(n) + ":");
    return ports;
}

}  // namespace lathpad
