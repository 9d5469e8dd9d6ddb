#pragma once
// The device behind a numbered port ("COM2:" is setting "Communication/PortDevice2"),
// as the parameters and switchbox dialogs offer it: the serial devices of this
// computer, and the one stored for the port when it is not among them (a link to a
// pseudo-terminal, an adapter that is unplugged just now).

#include <functional>
#include <string>
#include <vector>

#include "comm/SerialDevices.h"

namespace lathpad {

class SettingsStore;

class PortDeviceChoice {
  public:
    using Lister = std::function<std::vector<SerialDevice>()>;

    // `list` empty: ListSerialDevices of this computer.
    explicit PortDeviceChoice(SettingsStore& store, Lister list = {});

    // Shows the device stored for port `port` (1-based); 0 shows none.
    void showPort(int port);
    int port() const { return port_; }

    // The devices offered, the shown port's stored device among them.
    const std::vector<SerialDevice>& devices() const { return devices_; }
    // The index in devices() of the device path `path`; -1 when not offered.
    int indexOf(const std::string& path) const;

    // Stores `device` for the shown port; an empty text keeps what is stored.
    void store(const std::string& device) const;

  private:
    SettingsStore& store_;
    std::vector<SerialDevice> listed_;  // of this computer, once
    std::vector<SerialDevice> devices_;
    int port_ = 0;
};

}  // namespace lathpad
