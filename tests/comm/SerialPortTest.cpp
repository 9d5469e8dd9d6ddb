// The serial port on its own, against a simulated control: what "output pending"
// counts while the control holds the line with DC3.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace lathpad::test
