#include "comm/PortDeviceChoice.h"

#include <algorithm>

#include "base/Settings.h"
#include "comm/CommSession.h"

namespace lathpad {

PortDeviceChoice::PortDeviceChoice(SettingsStore& store, Lister list)
    : store_(store), listed_(list ? list() : ListSerialDevices()) {
    devices_ = listed_;
}

void PortDeviceChoice::showPort(int port) {
    port_ = port;
    devices_ = listed_;
    if (port < 1) return;
    std::string stored = PortDevice(store_, port);
    if (indexOf(stored) < 0)
        devices_.insert(devices_.begin(), DescribeSerialDevice(stored, listed_));
}

int PortDeviceChoice::indexOf(const std::string& path) const {
    auto found = std::find_if(devices_.begin(), devices_.end(),
                              [&](const SerialDevice& d) { return d.path == path; });
    return found == devices_.end() ? -1 : static_cast<int>(found - devices_.begin());
}

void PortDeviceChoice::store(const std::string& device) const {
    if (port_ < 1 || device.empty()) return;
    store_.write(settings::CommSection,
                 std::string(settings::PortDevicePrefix) + std::to_string(port_), device);
}

}  // namespace lathpad
