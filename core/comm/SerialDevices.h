#pragma once
// The serial devices of this computer, as the parameters dialog offers them and
// `lathpad-cli ports` lists them: the terminal devices the kernel registers with a
// piece of hardware behind them (/sys/class/tty/<name>/device), and the stable names
// udev gives USB adapters (/dev/serial/by-id). Symbolic links (by-id names, udev rules,
// a socat link to a pseudo-terminal) are resolved before anything is judged by them.

#include <filesystem>
#include <string>
#include <vector>

namespace lathpad {

// Where the device files and the kernel's device tree are; tests give a small copy.
struct DeviceRoots {
    std::filesystem::path dev = "/dev";
    std::filesystem::path sys = "/sys";
};

struct SerialDevice {
    std::string path;          // as offered: "/dev/ttyUSB0", "/dev/serial/by-id/usb-..."
    std::string node;          // the device node it leads to: "/dev/ttyUSB0"
    std::string description;   // the product, else the driver: "USB-Serial Controller"
    std::string manufacturer;  // empty when the device does not tell
    bool pseudoTerminal = false;
    bool present = true;  // false: nothing is at `path`
};

// The devices, sorted by path; each by-id name after the devices it may lead to.
std::vector<SerialDevice> ListSerialDevices(const DeviceRoots& roots = {});

// One device given by the user or the settings: found in `listed` by its node, else
// described from the file itself (a pseudo-terminal, or not present).
SerialDevice DescribeSerialDevice(const std::string& path,
                                  const std::vector<SerialDevice>& listed = {});

// The path with every symbolic link resolved; the path itself when it cannot be.
std::string ResolveDevicePath(const std::string& path);

// The file at `path` (links followed) is the terminal end of a pseudo-terminal.
bool IsPseudoTerminal(const std::string& path);
// The same for a device number (st_rdev of an open terminal).
bool IsPseudoTerminalNumber(unsigned long long deviceNumber);

// "/dev/ttyUSB0  USB-Serial Controller (Prolific)": a device on one line for lists.
std::string DeviceListText(const SerialDevice& device);

}  // namespace lathpad
