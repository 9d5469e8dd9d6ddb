// The serial port on its own, against a simulated control: what "output pending"
// counts while the control holds the line with DC3.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include "SimulatedControl.h"
#include "comm/PosixSerialPort.h"

namespace lathpad::test {
namespace {

// Services the port until `done` holds or about two seconds pass.
bool ServiceUntil(SerialPort& port, const std::function<bool()>& done) {
    for (int i = 0; i < 200 && !done(); ++i) port.waitForActivity(std::chrono::milliseconds(10));
    return done();
}

TEST(SerialPortTest, OutputPendingCountsCharactersNotYetOnTheLine) {
    SimulatedControl control;
    PosixSerialPort port;
    ASSERT_TRUE(port.open(control.device(), "19200,e,7,2", HandshakeXonXoff)) << port.error();
    control.send("\x13");
    ASSERT_TRUE(ServiceUntil(port, [&] { return port.stoppedByControl(); }));

    port.write("abc");
    EXPECT_EQ(port.outputPending(), 3u);
    control.readFor(std::chrono::milliseconds(50));
    EXPECT_EQ(control.received(), "");

    control.send("\x11");
    EXPECT_TRUE(ServiceUntil(port, [&] { return port.outputPending() == 0; }));
    control.readCount(3, std::chrono::seconds(2));
    EXPECT_EQ(control.received(), "abc");
    EXPECT_EQ(port.bytesWaiting(), 0u);  // DC1 and DC3 are not data
}

// A simulated control reached through a link named like a USB adapter: the port sees
// a pseudo-terminal and takes the folder's 7-bit, even-parity settings as far as it can.
TEST(SerialPortTest, APseudoTerminalBehindALinkTakesSevenBitsWithParity) {
    SimulatedControl control;
    std::filesystem::path link =
        std::filesystem::temp_directory_path() / ("lathpad-ttyUSB-" + std::to_string(::getpid()));
    std::filesystem::remove(link);
    std::filesystem::create_symlink(control.device(), link);
    PosixSerialPort port;
    EXPECT_TRUE(port.open(link.string(), "4800,e,7,2", HandshakeNone)) << port.error();
    port.write("O1");
    control.readCount(2, std::chrono::seconds(2));
    EXPECT_EQ(control.received(), "O1");
    port.close();
    std::filesystem::remove(link);
}

TEST(SerialPortTest, AFileThatIsNoTerminalIsRefusedWithTheDeviceAndReason) {
    PosixSerialPort port;
    EXPECT_FALSE(port.open("/dev/null", "9600,n,8,1", HandshakeNone));
    EXPECT_EQ(port.error(), std::string("cannot open /dev/null: ") + std::strerror(ENOTTY));
    EXPECT_FALSE(port.isOpen());
}

TEST(SerialPortTest, OpenFailureReasonTellsWhoMayUseADeniedDevice) {
    EXPECT_EQ(OpenFailureReason("/dev/ttyUSB0", EACCES, "uucp"),
              std::string("cannot open /dev/ttyUSB0: ") + std::strerror(EACCES) +
                  ". Only members of the group \"uucp\" may use it: join it with \"sudo "
                  "usermod -aG uucp $USER\", then log out and in again.");
    EXPECT_EQ(OpenFailureReason("/dev/ttyS3", ENOENT, ""),
              std::string("cannot open /dev/ttyS3: ") + std::strerror(ENOENT));
    EXPECT_EQ(OpenFailureReason("/dev/ttyS3", EBUSY, ""),
              std::string("cannot open /dev/ttyS3: ") + std::strerror(EBUSY));
}

TEST(SerialPortTest, UntakenLineSettingsNamesWhatTheDeviceDidNotTake) {
    const LineSettings wanted{4800, 'e', 7, 2};
    struct Case {
        LineSettings taken;
        std::string untaken;
    };
    const Case cases[] = {{{4800, 'e', 7, 2}, ""},
                          {{4800, 'n', 8, 2}, "7 data bits, even parity"},
                          {{0, 'e', 7, 1}, "4800 baud, 2 stop bits"},
                          {{4800, 'o', 7, 2}, "even parity"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.untaken);
        EXPECT_EQ(UntakenLineSettings(wanted, c.taken), c.untaken);
    }
}

}  // namespace
}  // namespace lathpad::test
