// A serial device that goes away in the middle of a transfer: the line closed by the
// other side (as when a USB adapter is pulled, the port hangs up) or a driver error on
// write. The transfer ends at once with a message naming the device, keeps every
// complete line received, and leaves no temporary file.

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "CommFixture.h"

namespace lathpad::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A port whose device fails with ENXIO when it is handed its `character`-th character
// (counting from 1), as a driver does whose adapter vanished under a write.
class FailingWritePort : public PosixSerialPort {
  public:
    void failWritesFrom(std::uint64_t character) { failFrom_ = character; }

  protected:
    long writeRaw(const char* bytes, std::size_t size) override {
        if (failFrom_ != 0 && transmitted() + 1 >= failFrom_) return lost(ENXIO);
        return PosixSerialPort::writeRaw(bytes, size);
    }

  private:
    std::uint64_t failFrom_ = 0;
};

enum class Fault {
    ClosedInAReceivedLine,  // receive: the line closes after "X1", in the middle of "X2"
    ClosedWhileHeldByDc3,   // send from the editor: the control stops us, then closes
    WriteError,             // send: the 9th character cannot be written
};

struct FaultCase {
    const char* name;
    Fault fault;
    std::string reason;
    std::string onLine;  // what the control got before the fault (sends)
    std::string stored;  // the received file afterwards (receives)
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class LineFaultTest : public CommTest {
  protected:
    void SetUp() override {
        CommTest::SetUp();
        // Time moves only when the transfer asks for it: waits for time show here,
        // waits for the line do not.
        hooks_.now = [this] { return start_ + (clockReads_++) * 1ms; };
    }

    // The control closes its end once the program has reached the moment of the fault.
    void closeLineWhenReady(const std::function<void(SimulatedControl&)>& before) {
        control_.start([this, before](SimulatedControl& c) {
            c.waitForGo();
            before(c);
            c.readUntil([this](const std::string&) { return readyToClose_.load(); });
            c.hangUp();
        });
    }

    const std::chrono::steady_clock::time_point start_{};
    int clockReads_ = 0;
    std::atomic<bool> readyToClose_{false};
    FailingWritePort failingPort_;
};

class PortFaultTest : public LineFaultTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(PortFaultTest, EndsTheTransferWithTheDeviceAndTheReason) {
    const FaultCase& c = GetParam();
    const std::string program = "%\r\nO1234\r\nG0X0\r\nM30\r\n%\r\n";
    std::unique_ptr<CommSession> session;
    ActiveEditor editor{(folder_ / "PART.CNC").string(), {program, "", ""}, false};
    std::string received = (folder_ / "FromComm.CNC").string();
    int button = CommSession::SendFile;

    switch (c.fault) {
        case Fault::ClosedInAReceivedLine:
            writeParameters(parameters(1, HandshakeXonXoff));
            closeLineWhenReady([](SimulatedControl& line) {
                line.readCount(1);
                line.send("%\r\nO1\r\nX1\r\nX2");
            });
            onYield_ = [&] {
                if (session->label2() == "X1") readyToClose_ = true;
            };
            ui_.addAnswer(received);
            button = CommSession::ReceiveFileButton;
            break;
        case Fault::ClosedWhileHeldByDc3:
            writeParameters(parameters(1, HandshakeXonXoff));
            control_.stopAfter(c.onLine.size());
            closeLineWhenReady([](SimulatedControl& line) {
                line.readCount(1);
                line.send("\x11");
            });
            // Lock step, so that the control's DC3 stops the stream at its byte.
            onYield_ = [&] {
                control_.waitReceived(failingPort_.transmitted());
                if (failingPort_.stoppedByControl()) readyToClose_ = true;
            };
            button = CommSession::SendEditor;
            break;
        case Fault::WriteError:
            writeParameters(parameters(1, HandshakeNone));
            failingPort_.failWritesFrom(9);
            control_.start([](SimulatedControl& line) {
                line.waitForGo();
                line.readFor(100ms);
            });
            ui_.addAnswer(writeProgram("P1.CNC", program));
            break;
    }
    // A transfer that misses the fault is cancelled after a while: the test then fails
    // on the outcome instead of hanging.
    int yields = 0;
    onYield_ = [&, atFault = onYield_] {
        if (atFault) atFault();
        if (++yields == 2000) session->cancel();
    };
    session = std::make_unique<CommSession>(ui_, store_, failingPort_, machine_, hooks_, &editor);
    session->click(button);
    control_.join();

    EXPECT_EQ(session->outcome(), TransferEnd::Failed);
    const Message& m = ui_.shown().back().message;
    EXPECT_EQ(m.text, "The port " + control_.device() + " was closed: " + c.reason);
    EXPECT_EQ(m.title, "LATHPAD");
    EXPECT_EQ(m.icon, Icon::Critical);
    EXPECT_TRUE(session->closed());
    EXPECT_FALSE(failingPort_.isOpen());
    // The closing wait's 3 seconds of quiet are for a live line only.
    EXPECT_LT(clockReads_, 1000);
    EXPECT_FALSE(fs::exists(folder_ / TempTransferFile));
    if (button == CommSession::ReceiveFileButton) {
        EXPECT_EQ(readFile(received), c.stored);
    } else {
        EXPECT_EQ(control_.received(), c.onLine);
    }
}

INSTANTIATE_TEST_SUITE_P(SerialFaults, PortFaultTest,
                         ::testing::Values(FaultCase{"ClosedInTheMiddleOfAReceivedLine",
                                                     Fault::ClosedInAReceivedLine,
                                                     "the device hung up", "", "O1\r\nX1\r\n"},
                                           FaultCase{"ClosedWhileTheControlHoldsTheSendWithDc3",
                                                     Fault::ClosedWhileHeldByDc3,
                                                     "the device hung up", "\x11\x12% \r\nO12", ""},
                                           FaultCase{"ErrorOnWrite", Fault::WriteError,
                                                     std::strerror(ENXIO), "\x12% \r\nO12", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The line closes during the closing wait, after the whole program arrived: the
// transfer is complete and ends without a message.
TEST_F(LineFaultTest, ALineClosedAfterTheTransferIsNoFailure) {
    writeParameters(parameters(1, HandshakeNone));
    std::string path = (folder_ / "FromComm.CNC").string();
    std::atomic<bool> closed{false};
    // The 3 seconds of quiet never pass while the line is open.
    hooks_.now = [&] { return start_ + (closed ? 1h : 0h); };
    control_.start([&](SimulatedControl& c) {
        c.waitForGo();
        c.send("%\r\nO1\r\nX1\r\n%");
        c.readUntil([this](const std::string&) { return readyToClose_.load(); });
        c.hangUp();
        closed = true;
    });
    auto session = std::make_unique<CommSession>(ui_, store_, failingPort_, machine_, hooks_);
    onYield_ = [&] {
        if (session->label2() == "Closing Comm port...") readyToClose_ = true;
    };
    ui_.addAnswer(path);
    session->click(CommSession::ReceiveFileButton);
    control_.join();
    EXPECT_EQ(session->outcome(), TransferEnd::Completed);
    EXPECT_EQ(ui_.texts().back(), "Press 'OK' then go make the CNC send a file.");
    EXPECT_EQ(readFile(path), "O1\r\nX1\r\n");
}

// The port cannot be opened after the editor's program was written for sending: the
// click is abandoned and the temporary file goes with it.
TEST_F(CommTest, AnEditorSendAbandonedAtThePortLeavesNoTemporaryFile) {
    writeParameters(parameters(1, HandshakeNone));
    hooks_.deviceOverride = (folder_ / "vanished-device").string();
    ActiveEditor editor{(folder_ / "PART.CNC").string(), {"O1\r\n", "", ""}, false};
    auto session = makeSession(&editor);
    session->click(CommSession::SendEditor);
    EXPECT_EQ(session->outcome(), TransferEnd::Abandoned);
    EXPECT_EQ(ui_.texts().back(),
              "COM 1 is not responding or there are setting errors.\n\ncannot open " +
                  hooks_.deviceOverride + ": No such file or directory");
    EXPECT_FALSE(fs::exists(folder_ / TempTransferFile));
}

}  // namespace
}  // namespace lathpad::test
