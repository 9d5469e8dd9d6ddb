// Receiving programs from a simulated control: what reaches the file, what is
// dropped, the two-program machine, Cancel keeping every complete line, an existing
// program kept until a line arrived, disk faults, examine mode.

#include <gmock/gmock.h>

#include "CommFixture.h"
#include "FaultyDisk.h"
#include "base/FileMessages.h"

namespace lathpad::test {
namespace {

const std::string kDc1 = "\x11";
const std::string kDc3 = "\x13";

std::size_t Count(const std::string& text, char c) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}

class ReceiveTest : public CommTest {
  protected:
    void SetUp() override {
        CommTest::SetUp();
        hooks_.disk = &disk_;
    }
    // A control that sends program i once the receiver has asked for it: with
    // handshaking the receiver writes DC1 twice per program (ready, start found).
    void sendPrograms(std::vector<std::string> programs) {
        control_.start([programs](SimulatedControl& c) {
            c.waitForGo();
            for (std::size_t i = 0; i < programs.size(); ++i) {
                std::size_t asks = 1 + 2 * i;
                c.readUntil([asks](const std::string& r) { return Count(r, '\x11') >= asks; });
                c.send(programs[i]);
            }
            c.readFor(std::chrono::milliseconds(30));
        });
    }
    TransferEnd receiveInto(CommSession& session, const std::string& path) {
        ui_.addAnswer(path);
        session.click(CommSession::ReceiveFileButton);
        control_.join();
        return session.outcome();
    }

    FaultyDisk disk_;
};

struct ReceiveCase {
    const char* name;
    int machineType;
    std::vector<std::string> sent;
    std::string stored;
};

class ReceiveStreamTest : public ReceiveTest, public ::testing::WithParamInterface<ReceiveCase> {};

TEST_P(ReceiveStreamTest, StoresCompleteLinesEndedByCrLf) {
    writeParameters(parameters(GetParam().machineType, HandshakeXonXoff));
    std::string path = (folder_ / "FromComm.CNC").string();
    auto session = makeSession();
    sendPrograms(GetParam().sent);
    EXPECT_EQ(receiveInto(*session, path), TransferEnd::Completed);
    EXPECT_EQ(readFile(path), GetParam().stored);
    EXPECT_EQ(session->caption(), "LATHPAD Communications -Receive From CNC");
    EXPECT_EQ(ui_.texts().back(), "Press 'OK' then go make the CNC send a file.");

    // Every byte up to the last end character counts; the lines are those stored.
    const std::string& stored = GetParam().stored;
    std::size_t bytes = 0;
    for (const std::string& program : GetParam().sent) bytes += program.size();
    std::size_t lines = 0;
    for (std::size_t at = stored.find("\r\n"); at != std::string::npos;
         at = stored.find("\r\n", at + 2))
        ++lines;
    const std::string header = stored.substr(0, stored.find_first_not_of("O0123456789"));
    const std::string counts = std::to_string(lines) + (lines == 1 ? " line, " : " lines, ") +
                               std::to_string(bytes) + " bytes";
    EXPECT_EQ(ProgressCountText(session->progress()), counts + " received");
    EXPECT_THAT(session->summary(),
                ::testing::StartsWith("Received " + header + ": " + counts + " in 0:"));
}

INSTANTIATE_TEST_SUITE_P(
    Streams, ReceiveStreamTest,
    ::testing::Values(
        ReceiveCase{"ColonBecomesO", 1, {"\x12%\r\n:1234\r\nX1\r\n%"}, "O1234\r\nX1\r\n"},
        ReceiveCase{"UnfinishedLastLineIsDropped", 1, {"%\r\nO1\r\nX1\r\nX2%"}, "O1\r\nX1\r\n"},
        ReceiveCase{"ControlCharactersBeforeTheFirstLineAreSkipped",
                    1,
                    {"\x12%\r\n\t \x12 \r\nO1\r\n\r\nX1\r\n%"},
                    "O1\r\n\r\nX1\r\n"},
        ReceiveCase{"ColonInsideTheProgramBecomesOAtALineStart",
                    1,
                    {"%\r\nO1\r\n:2\r\nX:3\r\n%"},
                    "O1\r\nO2\r\nX:3\r\n"},
        ReceiveCase{"NoiseBeforeTheStartCharacterIsIgnored", 1, {"ABC\r\n%\r\nO1\r\n%"}, "O1\r\n"},
        ReceiveCase{"Eol10_13_13", 7, {"\x12%\n\r\rO1\n\r\rX1\n\r\r%"}, "O1\r\nX1\r\n"},
        ReceiveCase{"ALineEndingDifferentlyNeverCompletes", 1, {"%\r\nO1\r\nX1\nX2\n%"}, "O1\r\n"},
        ReceiveCase{"BytesAbove127AreKept",
                    1,
                    {"%\r\nO1(\xE9\xFC)\r\n\xA0X1\r\n%"},
                    "O1(\xE9\xFC)\r\n\xA0X1\r\n"},
        ReceiveCase{"TwoProgramMachineStoresBothInOneFile",
                    10,
                    {"%\n\r\rO1\n\r\rX1\n\r\r%", "%\n\r\rO2\n\r\rX2\n\r\r%"},
                    "O1\r\nX1\r\nO2\r\nX2\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReceiveTest, CancelKeepsEveryCompleteLineAndTellsTheControlToStop) {
    writeParameters(parameters(1, HandshakeXonXoff));
    std::string path = (folder_ / "FromComm.CNC").string();
    control_.start([](SimulatedControl& c) {
        c.waitForGo();
        c.readCount(1);
        c.send("%\r\nO1\r\nX1\r\nX2");
        c.readUntil([](const std::string& r) { return r.find(kDc3) != std::string::npos; });
    });
    auto session = makeSession();
    onYield_ = [&] {
        if (session->label2() == "X1" && control_.receivedCount() >= 2) session->cancel();
    };
    EXPECT_EQ(receiveInto(*session, path), TransferEnd::Cancelled);
    EXPECT_EQ(readFile(path), "O1\r\nX1\r\n");
    EXPECT_EQ(control_.received(), kDc1 + kDc1 + kDc3);
    EXPECT_TRUE(session->closed());
}

TEST_F(ReceiveTest, CancelledReceiveIntoTheEditorStillReplacesItsText) {
    writeParameters(parameters(5, HandshakeNone));
    ActiveEditor editor{(folder_ / "PART.CNC").string(), {"OLD\r\n", "", ""}, false};
    control_.start([](SimulatedControl& c) {
        c.waitForGo();
        c.send("%\r\nO1\r\nX1\r\n$2\r\nX2\r\nX3");
        c.readFor(std::chrono::milliseconds(30));
    });
    auto session = makeSession(&editor);
    onYield_ = [&] {
        if (session->label2() == "X2") session->cancel();
    };
    ui_.addAnswer("yes");
    session->click(CommSession::ReceiveEditor);
    control_.join();
    EXPECT_EQ(ui_.shown().front().message.text,
              "There is data in the active Editor. Do you want to overwrite ?");
    EXPECT_EQ(session->outcome(), TransferEnd::Cancelled);
    EXPECT_EQ(editor.panes[0], "O1\r\nX1\r\n");
    EXPECT_EQ(editor.panes[1], "$2\r\nX2\r\n");
    EXPECT_TRUE(editor.modified);
    EXPECT_FALSE(std::filesystem::exists(folder_ / TempTransferFile));
}

// Whatever arrives lands in the editor, also where the machine type's rules cannot
// divide it, with a message saying what was odd; LATHPAD.TMP goes afterwards.
struct OddProgramCase {
    const char* name;
    int machineType;
    std::string sent;
    Panes panes;
    std::string note;
};

void PrintTo(const OddProgramCase& c, std::ostream* os) { *os << c.name; }

class OddProgramTest : public ReceiveTest, public ::testing::WithParamInterface<OddProgramCase> {};

TEST_P(OddProgramTest, StillLandsInTheEditor) {
    const OddProgramCase& c = GetParam();
    writeParameters(parameters(c.machineType, HandshakeNone));
    ActiveEditor editor{(folder_ / "PART.CNC").string(), {}, false};
    control_.start([&c](SimulatedControl& control) {
        control.waitForGo();
        control.send(c.sent);
        control.readFor(std::chrono::milliseconds(30));
    });
    auto session = makeSession(&editor);
    session->click(CommSession::ReceiveEditor);
    control_.join();
    EXPECT_EQ(session->outcome(), TransferEnd::Completed);
    EXPECT_EQ(editor.panes, c.panes);
    EXPECT_TRUE(editor.modified);
    EXPECT_THAT(ui_.texts(), ::testing::Contains(::testing::HasSubstr(c.note)));
    EXPECT_FALSE(std::filesystem::exists(folder_ / TempTransferFile));
}

INSTANTIATE_TEST_SUITE_P(
    Programs, OddProgramTest,
    ::testing::Values(OddProgramCase{"PathsInAnotherOrder",
                                     1,
                                     "%\r\nO1\r\n$3\r\nZ3\r\n$2\r\nZ2\r\n%",
                                     {"O1\r\n", "", "$3\r\nZ3\r\n$2\r\nZ2\r\n"},
                                     "not in the order $1, $2, $3"},
                      OddProgramCase{"UnknownMachineType",
                                     35,
                                     "%\r\nO1\r\n$2\r\nX2\r\n%",
                                     {"O1\r\n$2\r\nX2\r\n", "", ""},
                                     "The file 'LATHPAD.PRM' is not correct."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReceiveTest, RefusingToOverwriteTheEditorAbandons) {
    ActiveEditor editor{(folder_ / "PART.CNC").string(), {"OLD\r\n", "", ""}, false};
    auto session = makeSession(&editor);
    ui_.addAnswer("no");
    session->click(CommSession::ReceiveEditor);
    EXPECT_EQ(session->outcome(), TransferEnd::Abandoned);
    EXPECT_EQ(editor.panes[0], "OLD\r\n");
    EXPECT_FALSE(session->closed());
}

TEST_F(ReceiveTest, AControlThatNeverSendsWaitsUntilCancel) {
    writeParameters(parameters(1, HandshakeNone));
    std::string path = (folder_ / "FromComm.CNC").string();
    auto session = makeSession();
    int yields = 0;
    onYield_ = [&] {
        if (++yields == 100) session->cancel();
    };
    EXPECT_EQ(receiveInto(*session, path), TransferEnd::Cancelled);
    EXPECT_EQ(readFile(path), "");
    EXPECT_FALSE(port_.isOpen());
}

// A receive to disk over an existing program: the question, and the old program
// kept until a complete line has arrived.
struct ExistingProgramCase {
    const char* name;
    const char* answer;  // to the replace question; null: none, its default
    std::string sent;    // what the control sends; empty: nothing, Cancel ends the wait
    bool diskFull;
    TransferEnd end;
    std::string stored;
};

class ReceiveOverAProgram : public ReceiveTest,
                            public ::testing::WithParamInterface<ExistingProgramCase> {};

TEST_P(ReceiveOverAProgram, KeepsTheOldProgramUntilALineArrived) {
    const ExistingProgramCase& c = GetParam();
    writeParameters(parameters(1, HandshakeNone));
    std::string path = writeProgram("PART.CNC", "O9\r\nOLD\r\n");
    if (c.diskFull) disk_.limitSpace(folder_.string() + "/", 0);
    if (c.end != TransferEnd::Abandoned) {  // the control is readied only for a transfer
        std::string sent = c.sent;
        control_.start([sent](SimulatedControl& c) {
            c.waitForGo();
            if (!sent.empty()) c.send(sent);
            c.readFor(std::chrono::milliseconds(30));
        });
    }
    auto session = makeSession();
    int yields = 0;
    onYield_ = [&] {
        if (c.sent.empty() && ++yields == 100) session->cancel();
    };
    ui_.addAnswer(path);
    if (c.answer) ui_.addAnswer(c.answer);
    session->click(CommSession::ReceiveFileButton);
    control_.join();

    ASSERT_GE(ui_.shown().size(), 2u);
    const Message& question = ui_.shown()[1].message;
    EXPECT_EQ(question.text, path + " already exists. Do you want to replace it?");
    EXPECT_EQ(question.buttons, Buttons::YesNo);
    EXPECT_EQ(DefaultAnswer(question), Answer::No);
    EXPECT_EQ(session->outcome(), c.end);
    EXPECT_EQ(readFile(path), c.stored);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_),
                            std::filesystem::directory_iterator{}),
              2);  // LATHPAD.PRM and PART.CNC: no temporary file left
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReceiveOverAProgram,
    ::testing::Values(ExistingProgramCase{"NoAnswerKeepsIt", nullptr, "", false,
                                          TransferEnd::Abandoned, "O9\r\nOLD\r\n"},
                      ExistingProgramCase{"NoKeepsIt", "no", "", false, TransferEnd::Abandoned,
                                          "O9\r\nOLD\r\n"},
                      ExistingProgramCase{"CancelledBeforeALine", "yes", "", false,
                                          TransferEnd::Cancelled, "O9\r\nOLD\r\n"},
                      ExistingProgramCase{"EndedBeforeALine", "yes", "%\r\nO1%", false,
                                          TransferEnd::Completed, "O9\r\nOLD\r\n"},
                      ExistingProgramCase{"FailedBeforeALine", "yes", "%\r\nO1\r\nX1\r\n%", true,
                                          TransferEnd::Failed, "O9\r\nOLD\r\n"},
                      ExistingProgramCase{"OneLineReplacesIt", "yes", "%\r\nO1\r\n%", false,
                                          TransferEnd::Completed, "O1\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReceiveTest, ReceivingIntoAWriteProtectedFolderAsksToRetry) {
    writeParameters(parameters(1, HandshakeNone));
    std::filesystem::create_directories(folder_ / "locked");
    disk_.refuseNewFiles((folder_ / "locked").string() + "/");
    std::string path = (folder_ / "locked" / "F.CNC").string();
    auto session = makeSession();
    control_.start([](SimulatedControl& c) { c.waitForGo(); });
    ui_.addAnswer(path);
    ui_.addAnswer("ok");
    ui_.addAnswer("yes");
    ui_.addAnswer("no");
    session->click(CommSession::ReceiveFileButton);
    control_.join();
    std::vector<std::string> texts = ui_.texts();
    ASSERT_EQ(texts.size(), 4u);
    const std::string question = WithReason("Disk is write protected! Try Again?",
                                            "cannot write " + path + ": Permission denied");
    EXPECT_EQ(texts[2], question);
    EXPECT_EQ(texts[3], question);
    EXPECT_EQ(ui_.shown()[3].message.title, "File Open Error!");
    EXPECT_EQ(DefaultAnswer(ui_.shown()[3].message), Answer::No);
    EXPECT_EQ(session->outcome(), TransferEnd::Failed);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ReceiveTest, AFileThatCannotBeCreatedForAnotherReasonEndsTheTransfer) {
    writeParameters(parameters(1, HandshakeNone));
    auto session = makeSession();
    control_.start([](SimulatedControl& c) { c.waitForGo(); });
    std::string path = (folder_ / "no-such-folder" / "F.CNC").string();
    ui_.addAnswer(path);
    session->click(CommSession::ReceiveFileButton);
    control_.join();
    const Message& m = ui_.shown().back().message;
    EXPECT_EQ(m.text, WithReason("Unexpected Open file error",
                                 "cannot write " + path + ": No such file or directory"));
    EXPECT_EQ(m.title, "File Open Error!");
    EXPECT_EQ(m.icon, Icon::Critical);
    EXPECT_EQ(session->outcome(), TransferEnd::Failed);
}

// The disk fills up after the first lines: the failure is shown, the receive ends,
// and the lines written so far stay.
TEST_F(ReceiveTest, AFullDiskEndsTheReceiveAndKeepsTheLinesWritten) {
    writeParameters(parameters(1, HandshakeNone));
    std::string path = (folder_ / "FromComm.CNC").string();
    control_.start([](SimulatedControl& c) {
        c.waitForGo();
        c.send("%\r\nO1\r\nX1\r\nX2345678901234567890\r\nX3\r\n%");
        c.readFor(std::chrono::milliseconds(30));
    });
    disk_.limitSpace(folder_.string() + "/", 12);
    auto session = makeSession();
    EXPECT_EQ(receiveInto(*session, path), TransferEnd::Failed);
    EXPECT_EQ(readFile(path), "O1\r\nX1\r\n");
    const Message& m = ui_.shown().back().message;
    EXPECT_EQ(m.text, "cannot write " + path + ": No space left on device");
    EXPECT_EQ(m.title, "LATHPAD");
    EXPECT_EQ(m.icon, Icon::Critical);
}

TEST_F(ReceiveTest, ExamineCollectsEveryCharacterUntilCancel) {
    machine_.current = parameters(8, HandshakeNone);
    machine_.current.StartSeq.clear();
    const std::string sample = "\x12%\r\nO1\r\nX1\r\n%\x14";
    control_.start([&](SimulatedControl& c) {
        c.waitForGo();
        c.readCount(1);
        c.send(sample);
        c.readCount(2);
    });
    auto session = makeSession(nullptr, true);
    EXPECT_FALSE(session->buttonVisible(CommSession::SendFile));
    EXPECT_TRUE(session->buttonVisible(CommSession::ReceiveEditor));
    EXPECT_EQ(
        session->label2(),
        "Choose Receive from above to download and test a CNC's file. Press Cancel when finished.");
    onYield_ = [&] {
        if (session->receivedText().size() == sample.size()) session->cancel();
    };
    session->click(CommSession::ReceiveEditor);
    control_.join();
    EXPECT_EQ(session->receivedText(), sample);
    EXPECT_EQ(control_.received(), kDc1 + kDc3);
    EXPECT_EQ(session->settings(), machine_.current);  // examined as given, no folder read
}

}  // namespace
}  // namespace lathpad::test
