#include "comm/SerialDevices.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <fstream>
#include <string_view>

#include "base/Text.h"

namespace lathpad {

namespace fs = std::filesystem;

namespace {

// The kinds of terminal a control can hang on; consoles and virtual terminals are not.
constexpr std::string_view kSerialPrefixes[] = {"ttyS",     "ttyUSB",   "ttyACM", "ttyAMA",
                                                "ttyXRUSB", "ttyMXUSB", "rfcomm"};
// How far above the tty's own device the USB device with its product name may be
// (tty -> interface -> device).
constexpr int kUsbLevels = 3;

bool IsSerialName(std::string_view name) {
    return std::any_of(
        std::begin(kSerialPrefixes), std::end(kSerialPrefixes),
        [&](std::string_view prefix) { return name.substr(0, prefix.size()) == prefix; });
}

std::string ReadAttribute(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return TrimBlanks(line);
}

std::string Canonical(const fs::path& path) {
    std::error_code ec;
    fs::path resolved = fs::canonical(path, ec);
    return ec ? path.string() : resolved.string();
}

// The legacy UART driver registers every port it might have; a port type of 0 means
// no UART answered there.
bool IsAbsentUart(const fs::path& ttyDir) {
    std::error_code ec;
    return fs::exists(ttyDir / "type", ec) && ReadAttribute(ttyDir / "type") == "0";
}

// The driver of a device; the generic port layer some kernels put between a UART and
// its tty names no driver, so the one above it is taken.
std::string DriverName(const fs::path& hardware) {
    fs::path at = hardware;
    for (int level = 0; level <= kUsbLevels && !at.empty(); ++level, at = at.parent_path()) {
        std::error_code ec;
        fs::path driver = fs::read_symlink(at / "driver", ec);
        if (!ec && driver.parent_path().parent_path().filename() != "serial-base")
            return driver.filename().string();
    }
    return {};
}

void Describe(const fs::path& ttyDir, SerialDevice& device) {
    std::error_code ec;
    fs::path hardware = fs::canonical(ttyDir / "device", ec);
    if (ec) return;
    fs::path at = hardware;
    for (int level = 0; level <= kUsbLevels && !at.empty(); ++level, at = at.parent_path()) {
        if (fs::exists(at / "product", ec)) {
            device.description = ReadAttribute(at / "product");
            device.manufacturer = ReadAttribute(at / "manufacturer");
            return;
        }
    }
    device.description = DriverName(hardware);
}

std::vector<SerialDevice> TtyDevices(const DeviceRoots& roots) {
    std::vector<SerialDevice> devices;
    std::error_code ec;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(roots.sys / "class" / "tty", ec)) {
        std::string name = entry.path().filename().string();
        fs::path node = roots.dev / name;
        if (!IsSerialName(name) || !fs::exists(entry.path() / "device", ec) ||
            IsAbsentUart(entry.path()) || !fs::exists(node, ec))
            continue;
        SerialDevice device;
        device.path = node.string();
        device.node = node.string();
        Describe(entry.path(), device);
        devices.push_back(std::move(device));
    }
    return devices;
}

// Stable names: each link that leads to a listed device, with that device's description.
std::vector<SerialDevice> StableNames(const DeviceRoots& roots,
                                      const std::vector<SerialDevice>& devices) {
    std::vector<SerialDevice> names;
    std::error_code ec;
    for (const fs::directory_entry& link :
         fs::directory_iterator(roots.dev / "serial" / "by-id", ec)) {
        std::string target = Canonical(link.path());
        auto found = std::find_if(devices.begin(), devices.end(), [&](const SerialDevice& d) {
            return Canonical(d.node) == target;
        });
        if (found == devices.end()) continue;
        SerialDevice name = *found;
        name.path = link.path().string();
        names.push_back(std::move(name));
    }
    return names;
}

bool ByPath(const SerialDevice& a, const SerialDevice& b) { return a.path < b.path; }

}  // namespace

bool IsPseudoTerminalNumber(unsigned long long deviceNumber) {
    // Unix98 pseudo-terminal slaves use majors 136-143; the old BSD ones major 3.
    unsigned int major = ::major(static_cast<dev_t>(deviceNumber));
    return (major >= 136 && major <= 143) || major == 3;
}

bool IsPseudoTerminal(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode) &&
           IsPseudoTerminalNumber(st.st_rdev);
}

std::string ResolveDevicePath(const std::string& path) { return Canonical(path); }

std::vector<SerialDevice> ListSerialDevices(const DeviceRoots& roots) {
    std::vector<SerialDevice> devices = TtyDevices(roots);
    std::sort(devices.begin(), devices.end(), ByPath);
    std::vector<SerialDevice> names = StableNames(roots, devices);
    std::sort(names.begin(), names.end(), ByPath);
    devices.insert(devices.end(), names.begin(), names.end());
    return devices;
}

SerialDevice DescribeSerialDevice(const std::string& path,
                                  const std::vector<SerialDevice>& listed) {
    std::string node = ResolveDevicePath(path);
    for (const SerialDevice& known : listed) {
        if (ResolveDevicePath(known.node) != node) continue;
        SerialDevice device = known;
        device.path = path;
        return device;
    }
    SerialDevice device;
    device.path = path;
    device.node = node;
    std::error_code ec;
    device.present = fs::exists(path, ec);
    device.pseudoTerminal = IsPseudoTerminal(path);
    if (device.pseudoTerminal)
        device.description = "pseudo-terminal";
    else if (!device.present)
        device.description = "not present";
    return device;
}

std::string DeviceListText(const SerialDevice& device) {
    std::string text = device.path;
    if (device.node != device.path) text += " -> " + device.node;
    if (!device.description.empty()) text += "  " + device.description;
    if (!device.manufacturer.empty()) text += " (" + device.manufacturer + ")";
    return text;
}

}  // namespace lathpad
