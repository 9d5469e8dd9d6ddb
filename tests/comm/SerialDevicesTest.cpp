// The serial devices of the computer: what the kernel's device tree lists (a small
// copy of /dev and /sys), stable by-id names, and pseudo-terminals recognised through
// symbolic links.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "SimulatedControl.h"
#include "comm/SerialDevices.h"

namespace lathpad::test {
namespace {

namespace fs = std::filesystem;

class SerialDevicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("lathpad-devices-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "dev");
        roots_ = {root_ / "dev", root_ / "sys"};
    }
    void TearDown() override { fs::remove_all(root_); }

    void file(const fs::path& path, const std::string& text = {}) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text << '\n';
    }
    // A tty of the kernel's tree whose device is `hardware` (under sys/devices), with a
    // device node unless `node` is false.
    void tty(const std::string& name, const std::string& hardware, bool node = true) {
        fs::path dir = root_ / "sys" / "class" / "tty" / name;
        fs::create_directories(dir);
        fs::create_directories(root_ / "sys" / "devices" / hardware);
        fs::create_directory_symlink(root_ / "sys" / "devices" / hardware, dir / "device");
        if (node) file(root_ / "dev" / name);
    }
    // A USB device above a tty's hardware, with its product and maker.
    void usb(const std::string& device, const std::string& product, const std::string& maker) {
        file(root_ / "sys" / "devices" / device / "product", product);
        file(root_ / "sys" / "devices" / device / "manufacturer", maker);
    }
    // `driver`: the driver's folder under sys/bus.
    void driver(const std::string& hardware, const std::string& driver) {
        fs::create_directories(root_ / "sys" / "bus" / driver);
        fs::create_directory_symlink(root_ / "sys" / "bus" / driver,
                                     root_ / "sys" / "devices" / hardware / "driver");
    }
    void byId(const std::string& name, const std::string& target) {
        fs::create_directories(root_ / "dev" / "serial" / "by-id");
        fs::create_symlink(target, root_ / "dev" / "serial" / "by-id" / name);
    }
    std::string dev(const std::string& name) const { return (root_ / "dev" / name).string(); }

    fs::path root_;
    DeviceRoots roots_;
};

TEST_F(SerialDevicesTest, ListsSerialHardwareWithProductMakerAndStableNames) {
    tty("ttyUSB0", "usb1/1-1/1-1:1.0/ttyUSB0");
    usb("usb1/1-1", "FT232R USB UART", "FTDI");
    tty("ttyACM0", "usb1/1-2/1-2:1.0");
    usb("usb1/1-2", "Uno", "Arduino");
    // A UART behind the kernel's generic port layer: its driver is the one above.
    tty("ttyS0", "platform/serial8250/serial8250:0/serial8250:0.0");
    file(root_ / "sys" / "class" / "tty" / "ttyS0" / "type", "4");
    driver("platform/serial8250/serial8250:0/serial8250:0.0", "serial-base/drivers/port");
    driver("platform/serial8250", "platform/drivers/serial8250");
    byId("usb-FTDI_FT232R_A1-if00-port0", "../../ttyUSB0");

    // Not offered: a UART slot with nothing in it, a tty without a node, a console,
    // a by-id name whose device is gone.
    tty("ttyS1", "platform/serial8250/port1");
    file(root_ / "sys" / "class" / "tty" / "ttyS1" / "type", "0");
    tty("ttyUSB3", "usb1/1-3/1-3:1.0/ttyUSB3", false);
    tty("tty0", "virtual/tty0");
    byId("usb-gone-if00-port0", "../../ttyUSB9");

    std::vector<SerialDevice> devices = ListSerialDevices(roots_);
    struct Expected {
        std::string path, node, description, manufacturer;
    };
    const std::string stable = dev("serial/by-id/usb-FTDI_FT232R_A1-if00-port0");
    const Expected expected[] = {
        {dev("ttyACM0"), dev("ttyACM0"), "Uno", "Arduino"},
        {dev("ttyS0"), dev("ttyS0"), "serial8250", ""},
        {dev("ttyUSB0"), dev("ttyUSB0"), "FT232R USB UART", "FTDI"},
        {stable, dev("ttyUSB0"), "FT232R USB UART", "FTDI"},
    };
    ASSERT_EQ(devices.size(), std::size(expected));
    for (std::size_t i = 0; i < devices.size(); ++i) {
        SCOPED_TRACE(expected[i].path);
        EXPECT_EQ(devices[i].path, expected[i].path);
        EXPECT_EQ(devices[i].node, expected[i].node);
        EXPECT_EQ(devices[i].description, expected[i].description);
        EXPECT_EQ(devices[i].manufacturer, expected[i].manufacturer);
        EXPECT_FALSE(devices[i].pseudoTerminal);
    }
    EXPECT_EQ(DeviceListText(devices[3]),
              stable + " -> " + dev("ttyUSB0") + "  FT232R USB UART (FTDI)");
}

TEST_F(SerialDevicesTest, AComputerWithoutSerialDevicesListsNone) {
    EXPECT_TRUE(ListSerialDevices(roots_).empty());
}

// Whether a device is a pseudo-terminal is a property of the device the path leads
// to, never of the path's text.
TEST_F(SerialDevicesTest, PseudoTerminalsAreRecognisedThroughLinksAndNotByName) {
    SimulatedControl control;
    fs::create_symlink(control.device(), root_ / "dev" / "ttyUSB7");
    fs::create_symlink(root_ / "dev" / "ttyUSB7", root_ / "cnc-link");
    file(root_ / "dev" / "pts" / "4");  // a plain file where ptys usually live
    fs::create_symlink("/dev/null", root_ / "dev" / "ttyS9");

    struct Case {
        std::string path;
        bool pseudoTerminal;
    };
    const Case cases[] = {
        {control.device(), true}, {dev("ttyUSB7"), true}, {(root_ / "cnc-link").string(), true},
        {dev("pts/4"), false},    {dev("ttyS9"), false},  {dev("no-such-device"), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(IsPseudoTerminal(c.path), c.pseudoTerminal);
    }
}

TEST_F(SerialDevicesTest, DescribesAGivenDeviceByWhatItLeadsTo) {
    SimulatedControl control;
    fs::create_symlink(control.device(), root_ / "cnc-link");
    SerialDevice link = DescribeSerialDevice((root_ / "cnc-link").string());
    EXPECT_EQ(link.node, control.device());
    EXPECT_TRUE(link.pseudoTerminal);
    EXPECT_TRUE(link.present);
    EXPECT_EQ(link.description, "pseudo-terminal");

    SerialDevice missing = DescribeSerialDevice(dev("ttyUSB5"));
    EXPECT_FALSE(missing.present);
    EXPECT_EQ(missing.description, "not present");

    // A udev link to a listed device takes the device's description.
    tty("ttyUSB0", "usb1/1-1/1-1:1.0/ttyUSB0");
    usb("usb1/1-1", "CP2102", "Silicon Labs");
    fs::create_symlink("ttyUSB0", root_ / "dev" / "lathe1");
    SerialDevice lathe = DescribeSerialDevice(dev("lathe1"), ListSerialDevices(roots_));
    EXPECT_EQ(lathe.path, dev("lathe1"));
    EXPECT_EQ(lathe.node, dev("ttyUSB0"));
    EXPECT_EQ(lathe.description, "CP2102");
    EXPECT_EQ(lathe.manufacturer, "Silicon Labs");
}

}  // namespace
}  // namespace lathpad::test
