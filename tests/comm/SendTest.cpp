// Sending programs to a simulated control through a pseudo-terminal: the exact bytes
// on the line, the handshake, flow control, the two-program machine, Cancel.

#include <gmock/gmock.h>

#include "CommFixture.h"
#include "base/FileMessages.h"
#include "base/Settings.h"

namespace lathpad::test {
namespace {

using ::testing::ElementsAre;

const std::string kDc1 = "\x11";
const std::string kDc3 = "\x13";
const std::string kExample = "%\r\nO1234\r\nG0X0\r\nM30\r\n%\r\n";

class SendTest : public CommTest {
  protected:
    // Sends `file` with "&Send a Program from disk to the CNC".
    TransferEnd sendFile(CommSession& session, const std::string& file) {
        ui_.addAnswer(file);
        session.click(CommSession::SendFile);
        control_.join();
        return session.outcome();
    }
    // A control that never answers and listens until LATHPAD stops it with DC3.
    void listenUntilStopped() {
        control_.start([](SimulatedControl& c) {
            c.waitForGo();
            c.readUntil([](const std::string& r) { return r.find(kDc3) != std::string::npos; });
        });
    }
    // A control that takes `count` bytes after the operator readied it.
    void receiveBytes(std::size_t count, bool answerHandshake) {
        control_.start([count, answerHandshake](SimulatedControl& c) {
            c.waitForGo();
            if (answerHandshake) {
                c.readCount(1);
                c.send(kDc1);
            }
            c.readCount(count);
            c.readFor(std::chrono::milliseconds(30));
        });
    }
};

struct StreamCase {
    const char* name;
    int machineType;
    std::string expected;
};

class SendStreamTest : public SendTest, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(SendStreamTest, SendsStartSequenceLinesWithEndOfLineAndEndCharacter) {
    writeParameters(parameters(GetParam().machineType, HandshakeNone));
    std::string file = writeProgram("P1.CNC", kExample);
    auto session = makeSession();
    receiveBytes(GetParam().expected.size(), false);

    EXPECT_EQ(sendFile(*session, file), TransferEnd::Completed);
    EXPECT_EQ(control_.received(), GetParam().expected);
    EXPECT_TRUE(session->closed());
    EXPECT_EQ(session->caption(), "LATHPAD Communications -Send To CNC");
    EXPECT_EQ(session->buttonCaption(CommSession::SendFile), "Force Sending Now");
    EXPECT_EQ(session->label1(), file + "  -19200,e,7,2");
    EXPECT_EQ(session->settings(), parameters(GetParam().machineType, HandshakeNone));
    EXPECT_THAT(ui_.texts(), ElementsAre("Choose a File to Send to the CNC",
                                         "Go make the CNC receive a file then press 'OK'."));
}

INSTANTIATE_TEST_SUITE_P(
    EndOfLineSequences, SendStreamTest,
    ::testing::Values(StreamCase{"Eol13_10", 1, "\x12% \r\nO1234\r\nG0X0\r\nM30\r\n%"},
                      StreamCase{"Eol10_13_13", 7, "\x12% \n\r\rO1234\n\r\rG0X0\n\r\rM30\n\r\r%"},
                      StreamCase{"Eol10", 11, "\x12%\nO1234\nG0X0\nM30\n%"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SendTest, PercentLinesAreSkippedButTheLineAfterOneIsAlwaysSent) {
    writeParameters(parameters(1, HandshakeNone));
    std::string file = writeProgram("P.CNC", "%\r\n%\r\nO1\r\n%\r\nX1\r\n%");
    auto session = makeSession();
    std::string expected = "\x12% \r\n%\r\nO1\r\nX1\r\n%";
    receiveBytes(expected.size(), false);
    session->setCheckProgramStart(false);
    EXPECT_EQ(sendFile(*session, file), TransferEnd::Completed);
    EXPECT_EQ(control_.received(), expected);
}

TEST_F(SendTest, WithHandshakingTheSenderWaitsForTheControlsAnswer) {
    writeParameters(parameters(1, HandshakeXonXoff));
    std::string file = writeProgram("P1.CNC", kExample);
    auto session = makeSession();
    std::string stream = "\x12% \r\nO1234\r\nG0X0\r\nM30\r\n%";
    receiveBytes(1 + stream.size(), true);

    EXPECT_EQ(sendFile(*session, file), TransferEnd::Completed);
    EXPECT_EQ(control_.received(), kDc1 + stream);
    EXPECT_EQ(ui_.texts().back(), "Press 'OK' then go make the CNC receive a file.");
}

TEST_F(SendTest, Dc3StopsTheStreamInTheMiddleOfALineUntilDc1) {
    writeParameters(parameters(1, HandshakeXonXoff));
    std::string file = writeProgram("P1.CNC", kExample);
    std::string stream = kDc1 + "\x12% \r\nO1234\r\nG0X0\r\nM30\r\n%";
    const std::size_t stopAt = 1 + 5 + 3;  // DC1, start sequence, then "O12"
    std::size_t arrivedWhileStopped = 0;
    control_.stopAfter(stopAt);
    control_.start([&](SimulatedControl& c) {
        c.waitForGo();
        c.readCount(1);
        c.send(kDc1);
        c.readCount(stopAt);
        c.readFor(std::chrono::milliseconds(200));
        arrivedWhileStopped = c.receivedCount() - stopAt;
        c.send(kDc1);
        c.readCount(stream.size());
    });
    // Lock step: the sender goes on only after the control has seen every byte, so a
    // DC3 sent on a byte's arrival is on the line before the next one is written.
    CommSession* running = nullptr;
    std::string countWhilePaused, timeWhilePaused;
    bool otherButtonEnabled = false;
    onYield_ = [&] {
        control_.waitReceived(port_.transmitted());
        if (!running || !running->progress().running) return;
        for (int k :
             {CommSession::SendEditor, CommSession::ReceiveEditor, CommSession::ReceiveFileButton})
            otherButtonEnabled = otherButtonEnabled || running->buttonEnabled(k);
        if (running->progress().pausedByControl && countWhilePaused.empty()) {
            countWhilePaused = ProgressCountText(running->progress());
            timeWhilePaused = running->progressTimeText();
        }
    };
    auto session = makeSession();
    running = session.get();

    EXPECT_EQ(sendFile(*session, file), TransferEnd::Completed);
    EXPECT_EQ(arrivedWhileStopped, 0u);
    EXPECT_EQ(control_.received(), stream);
    // Progress counts the program's lines with their end-of-line sequence (not the start
    // sequence or the end character) and tells the control holds the line.
    EXPECT_EQ(countWhilePaused, "0 of 3 lines, 3 of 18 bytes sent");
    EXPECT_THAT(timeWhilePaused, ::testing::EndsWith(", Paused by the control (DC3)"));
    EXPECT_FALSE(otherButtonEnabled);
    EXPECT_THAT(session->summary(), ::testing::StartsWith("Sent O1234: 3 lines, 18 bytes in 0:"));
}

TEST_F(SendTest, DwellPausesAfterEveryCharacter) {
    MachineSettings prm = parameters(1, HandshakeNone);
    prm.Dwell = 5;
    writeParameters(prm);
    std::string file = writeProgram("P.CNC", "O1\r\n");
    std::string stream = "\x12% \r\nO1\r\n%";
    receiveBytes(stream.size(), false);
    // A clock that moves only when the sender yields: 1 ms per yield, then fast once
    // the whole stream is out, so the closing wait ends soon.
    auto start = std::chrono::steady_clock::now();
    auto fake = start;
    auto sentAt = start;
    hooks_.now = [&fake] { return fake; };
    onYield_ = [&] {
        bool allSent = port_.transmitted() >= stream.size();
        if (allSent && sentAt == start) sentAt = fake;
        fake += allSent ? std::chrono::milliseconds(500) : std::chrono::milliseconds(1);
    };
    auto session = makeSession();

    EXPECT_EQ(sendFile(*session, file), TransferEnd::Completed);
    EXPECT_EQ(control_.received(), stream);
    // Every character of the lines (4) waits 5 ms; the start sequence waits once.
    EXPECT_GE(sentAt - start, std::chrono::milliseconds(4 * 5 + 5));
}

TEST_F(SendTest, TwoProgramMachineHoldsTheSecondHeaderForASecondTransfer) {
    writeParameters(parameters(10, HandshakeNone));
    std::string file = writeProgram("P.CNC", "%\r\nO1\r\nX1\r\nO2\r\nX2\r\n%\r\n");
    const std::string start = "\x12% \n\r\r";
    std::string first = start + "O1\n\r\rX1\n\r\r%";
    std::string second = start + "O2\n\r\rX2\n\r\r%";
    receiveBytes(first.size() + second.size(), false);
    auto session = makeSession();

    EXPECT_EQ(sendFile(*session, file), TransferEnd::Completed);
    EXPECT_EQ(control_.received(), first + second);
    ASSERT_GE(ui_.shown().size(), 3u);
    const Message& between = ui_.shown()[2].message;
    EXPECT_EQ(between.text, "Press OK to send $2 program to QX-10.");
    EXPECT_EQ(between.icon, Icon::Information);
}

TEST_F(SendTest, TwoProgramMachineWithHandshakeWaitsForTheControlTwice) {
    writeParameters(parameters(10, HandshakeXonXoff));
    std::string file = writeProgram("P.CNC", "O1\r\nX1\r\nO2\r\nX2\r\n");
    const std::string start = "\x12% \n\r\r";
    std::string first = kDc1 + start + "O1\n\r\rX1\n\r\r%";
    std::string second = kDc1 + start + "O2\n\r\rX2\n\r\r%";
    control_.start([&](SimulatedControl& c) {
        c.waitForGo();
        c.readCount(1);
        c.send(kDc1);
        c.readCount(first.size() + 1);
        c.send(kDc1);
        c.readCount(first.size() + second.size());
        c.readFor(std::chrono::milliseconds(30));
    });
    auto session = makeSession();
    EXPECT_EQ(sendFile(*session, file), TransferEnd::Completed);
    EXPECT_EQ(control_.received(), first + second);
}

TEST_F(SendTest, ASecondClickForcesSendingWithoutTheControlsAnswer) {
    writeParameters(parameters(1, HandshakeXonXoff));
    std::string file = writeProgram("P1.CNC", kExample);
    std::string stream = kDc1 + "\x12% \r\nO1234\r\nG0X0\r\nM30\r\n%";
    control_.start([&](SimulatedControl& c) {
        c.waitForGo();
        c.readCount(stream.size());
    });
    auto session = makeSession();
    onYield_ = [&] {
        if (session->clicks() == 1 && control_.receivedCount() == 1)
            session->click(CommSession::SendFile);
    };
    EXPECT_EQ(sendFile(*session, file), TransferEnd::Completed);
    EXPECT_EQ(control_.received(), stream);
}

TEST_F(SendTest, AnAbandonedClickDoesNotForceTheNextTransfer) {
    writeParameters(parameters(1, HandshakeXonXoff));
    std::string file = writeProgram("P1.CNC", kExample);
    listenUntilStopped();
    auto session = makeSession();
    ui_.addAnswer("");  // the file chooser is cancelled: the click is abandoned
    session->click(CommSession::SendFile);
    ASSERT_EQ(session->outcome(), TransferEnd::Abandoned);

    // The control never answers; only Cancel may end the wait, nothing is sent.
    int yields = 0;
    onYield_ = [&] {
        if (++yields == 200) session->cancel();
    };
    EXPECT_EQ(sendFile(*session, file), TransferEnd::Cancelled);
    EXPECT_EQ(control_.received(), kDc1 + kDc3);
}

TEST_F(SendTest, AThirdClickDoesNotForceAndCancelEndsTheWaitWithDc3) {
    writeParameters(parameters(1, HandshakeXonXoff));
    std::string file = writeProgram("P1.CNC", kExample);
    listenUntilStopped();
    auto session = makeSession();
    int yields = 0;
    onYield_ = [&] {
        if (++yields == 1) {
            session->click(CommSession::SendFile);
            session->click(CommSession::SendFile);
        }
        if (yields == 200) session->cancel();
    };
    EXPECT_EQ(sendFile(*session, file), TransferEnd::Cancelled);
    EXPECT_EQ(control_.received(), kDc1 + kDc3);
    EXPECT_EQ(session->clicks(), 0);
    EXPECT_TRUE(session->closed());
    EXPECT_FALSE(port_.isOpen());
}

TEST_F(SendTest, SendingTheEditorGoesThroughATemporaryFileThatIsDeletedAfterwards) {
    writeParameters(parameters(1, HandshakeNone));
    ActiveEditor editor{(folder_ / "PART.CNC").string(), {"O55\r\nX1\r\n", "", ""}, false};
    // The temporary file is the joined panes followed by CR LF: a final empty line.
    std::string stream = "\x12% \r\nO55\r\nX1\r\n\r\n%";
    receiveBytes(stream.size(), false);
    auto session = makeSession(&editor);
    session->click(CommSession::SendEditor);
    control_.join();
    EXPECT_EQ(session->outcome(), TransferEnd::Completed);
    EXPECT_EQ(control_.received(), stream);
    EXPECT_EQ(session->label1(), (folder_ / TempTransferFile).string() + "  -19200,e,7,2");
    EXPECT_FALSE(std::filesystem::exists(folder_ / TempTransferFile));
}

TEST_F(SendTest, BytesAbove127TravelUnchanged) {
    writeParameters(parameters(1, HandshakeNone));
    std::string file = writeProgram("P.CNC", "O1(\xE9\xFF\x80)\r\n");
    std::string stream = "\x12% \r\nO1(\xE9\xFF\x80)\r\n%";
    receiveBytes(stream.size(), false);
    auto session = makeSession();
    EXPECT_EQ(sendFile(*session, file), TransferEnd::Completed);
    EXPECT_EQ(control_.received(), stream);
}

TEST_F(SendTest, AMissingFileIsReportedAndEndsTheTransfer) {
    writeParameters(parameters(1, HandshakeNone));
    auto session = makeSession();
    control_.start([](SimulatedControl& c) { c.waitForGo(); });
    const std::string none = (folder_ / "NONE.CNC").string();
    EXPECT_EQ(sendFile(*session, none), TransferEnd::Failed);
    EXPECT_EQ(
        ui_.texts().back(),
        WithReason("Error reading file!", "cannot read " + none + ": No such file or directory"));
    EXPECT_TRUE(session->closed());
    EXPECT_EQ(control_.received(), "");
}

TEST_F(SendTest, APortThatCannotBeOpenedAbandonsTheClickAndKeepsTheWindow) {
    writeParameters(parameters(1, HandshakeNone));
    std::string file = writeProgram("P1.CNC", kExample);
    MachineSettings prm = parameters(1, HandshakeNone);
    prm.CommPort = 2;
    writeParameters(prm);
    hooks_.deviceOverride = (folder_ / "no-such-device").string();
    auto session = makeSession();
    EXPECT_EQ(sendFile(*session, file), TransferEnd::Abandoned);
    const Message& m = ui_.shown().back().message;
    EXPECT_EQ(m.text, "COM 2 is not responding or there are setting errors.\n\ncannot open " +
                          hooks_.deviceOverride + ": No such file or directory");
    EXPECT_EQ(m.title, "LATHPAD");
    EXPECT_EQ(m.icon, Icon::Critical);
    EXPECT_FALSE(session->closed());
}

struct CheckCase {
    const char* name;
    std::string program;
    const char* question;  // nullptr: no question
};

class ProgramCheckTest : public SendTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(ProgramCheckTest, DecliningTheQuestionSendsNothing) {
    writeParameters(parameters(1, HandshakeNone));
    std::string file = writeProgram("P.CNC", GetParam().program);
    auto session = makeSession();
    control_.start([](SimulatedControl& c) {
        c.waitForGo();
        c.readFor(std::chrono::milliseconds(50));
    });
    ui_.addAnswer(file);
    ui_.addAnswer("ok");
    ui_.addAnswer("no");
    session->click(CommSession::SendFile);
    control_.join();
    if (GetParam().question) {
        const Message& m = ui_.shown().back().message;
        EXPECT_EQ(m.text, GetParam().question);
        EXPECT_EQ(m.title, "Warning!");
        EXPECT_EQ(m.buttons, Buttons::YesNo);
        EXPECT_EQ(m.defaultButton, Answer::No);
        EXPECT_EQ(session->outcome(), TransferEnd::Failed);
        EXPECT_EQ(control_.received(), "");
    } else {
        EXPECT_EQ(session->outcome(), TransferEnd::Completed);
        EXPECT_EQ(ui_.shown().size(), 2u);
    }
}

constexpr const char* kNoLetter =
    "The program does not start with the letter -O- or -:- . Do you want to send it anyway?";
constexpr const char* kBadNumber =
    "The program number is not valid. Do you want to send it anyway?";

INSTANTIATE_TEST_SUITE_P(FirstLines, ProgramCheckTest,
                         ::testing::Values(CheckCase{"N", "N10G0\r\n", kNoLetter},
                                           CheckCase{"Empty", "", kNoLetter},
                                           CheckCase{"O0", "O0\r\n", kBadNumber},
                                           CheckCase{"ONoDigits", "O(PART)\r\n", kBadNumber},
                                           CheckCase{"NineDigits", "O123456789\r\n", kBadNumber},
                                           CheckCase{"EightDigits", "O12345678\r\n", nullptr},
                                           CheckCase{"ColonAfterPercent", "%\r\n:7\r\n", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SendTest, SwitchboxCodesGoOutBeforeTheTransfer) {
    writeParameters(parameters(1, HandshakeNone));
    std::string file = writeProgram("P1.CNC", kExample);
    store_.write(settings::CommSection, "NoOfSwBoxPorts", "16");
    store_.write(settings::CommSection, "SwCodesPort3", "25-64");
    std::string stream = "\x19@\x12% \r\nO1234\r\nG0X0\r\nM30\r\n%";
    control_.start([&](SimulatedControl& c) {
        c.readCount(2);
        c.waitForGo();
        c.readCount(stream.size());
        c.readFor(std::chrono::milliseconds(30));
    });
    auto session = makeSession();
    ui_.addAnswer("3");
    EXPECT_EQ(sendFile(*session, file), TransferEnd::Completed);
    EXPECT_EQ(control_.received(), stream);
    EXPECT_EQ(ui_.texts().front(), "What port# on switchbox?");
    EXPECT_EQ(store_.read(settings::CommSection, "SwBoxLastPort", ""), "3");
}

TEST_F(SendTest, ASwitchboxThatCannotBeOpenedAbandonsTheTransfer) {
    hooks_.deviceOverride = (folder_ / "no-such-device").string();
    for (const char* ports : {"4", "99999999999"}) {
        SCOPED_TRACE(ports);
        store_.write(settings::CommSection, "NoOfSwBoxPorts", ports);
        auto session = makeSession();
        ui_.addAnswer("1");
        session->click(CommSession::SendFile);
        EXPECT_EQ(session->outcome(), TransferEnd::Abandoned);
        EXPECT_EQ(ui_.texts().back(), "Error opening port\n\ncannot open " + hooks_.deviceOverride +
                                          ": No such file or directory");
        EXPECT_FALSE(session->closed());
    }
}

}  // namespace
}  // namespace lathpad::test
