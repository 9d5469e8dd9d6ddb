#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/ScriptedUi.h"
#include "base/Waiting.h"
#include "checks/QueCodes.h"
#include "checks/QueueCheck.h"
#include "machine/MachineTypes.h"

using namespace lathpad;

namespace {

constexpr int kThreePath = 1;  // QX-01 Mitsubishi
constexpr int kTwoPath = 5;    // QX-05 Mitsubishi

class QueueCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ =
            std::filesystem::temp_directory_path() /
            ("lathpad-que-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        writeCodes(
            "\"queuing codes: CODE,PATHS\"\r\n[QX-01 "
            "Mitsubishi]\r\nM200,12\r\nM300,321\r\nM400,2\r\n"
            "[END],0\r\n[QX-05 Mitsubishi]\r\nM200,12\r\n[END],0\r\n");
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    void writeCodes(const std::string& text) { std::ofstream(path(), std::ios::binary) << text; }
    std::string path() const { return (folder_ / "QUECODES.TXT").string(); }

    QueueCheckResult run(const Panes& panes, int type = kThreePath, bool tools = true) {
        QueueCheck check(ui_);
        return check.run(panes, type, path(), tools);
    }

    static std::vector<std::string> Rows(const QueueCheckResult& r) {
        std::vector<std::string> rows;
        for (const auto& row : r.rows) rows.push_back(row.text);
        return rows;
    }

    // A row of three columns of width 14.
    static std::string Row(std::string a, std::string b, std::string c) {
        for (auto* s : {&a, &b, &c}) s->resize(14, ' ');
        return a + " |" + b + " |" + c;
    }

    std::filesystem::path folder_;
    ScriptedUi ui_;
};

TEST_F(QueueCheckTest, PartnersInTheSameOrderShareARow) {
    QueueCheckResult r =
        run({"G0 X1.\r\nM200\r\nM300\r\nM30\r\n", "$2\r\nM200\r\nM300\r\n", "$3\r\nM300\r\n"});
    EXPECT_TRUE(r.completed);
    EXPECT_EQ(r.caption, "Queing Codes-no errors found (S)=from sub");
    EXPECT_EQ(Rows(r),
              (std::vector<std::string>{Row("M200", "M200", ""), Row("M300", "M300", "M300")}));
    // Clicking the first row selects the M200 lines of paths 1 and 2.
    EXPECT_EQ(r.rows[0].ranges[0], (PaneRange{8, 4}));
    EXPECT_EQ(r.rows[0].ranges[1], (PaneRange{4, 4}));
    EXPECT_EQ(r.rows[0].ranges[2], (PaneRange{0, 0}));
    EXPECT_TRUE(ui_.shown().empty());
}

TEST_F(QueueCheckTest, BangCodesMatchOnPathsAndWaitNumber) {
    QueueCheckResult ok = run({"!2L1\r\n", "!1L1\r\n", ""}, kTwoPath);
    EXPECT_EQ(ok.caption, QueueCaptionNoErrors);
    ASSERT_EQ(ok.rows.size(), 1u);
    EXPECT_EQ(ok.rows[0].text, std::string("!2L1") + std::string(14, ' ') + " |!1L1" +
                                   std::string(14, ' ') + " |" + std::string(18, ' '));

    QueueCheckResult bad = run({"!2L1\r\n", "!1L2\r\n", ""}, kTwoPath);
    EXPECT_EQ(bad.caption, QueueCaptionErrors);
    ASSERT_EQ(bad.rows.size(), 1u);
    EXPECT_EQ(bad.rows[0].text, std::string("!2L1") + std::string(13, ' ') + "* |!1L2" +
                                    std::string(13, ' ') + "* |" + std::string(18, ' '));
    EXPECT_EQ(bad.rows[0].ranges[1], (PaneRange{0, 4}));
}

TEST_F(QueueCheckTest, MissingPartnerBreaksTheRowsWithStars) {
    QueueCheckResult r = run({"M200\r\nM300\r\n", "M300\r\n", "M300\r\n"});
    EXPECT_EQ(r.caption, QueueCaptionErrors);
    const std::string none = "             *";
    EXPECT_EQ(Rows(r),
              (std::vector<std::string>{Row("M200         *", "M300         *", "M300         *"),
                                        Row("M300         *", none, none)}));
}

TEST_F(QueueCheckTest, SubProgramCodesAreMarkedAtEachCall) {
    std::string path1 = "M98 H100\r\nM98 H100\r\nM30\r\nN100 M200\r\nM99\r\n";
    QueueCheckResult r = run({path1, "M200\r\nM200\r\n", ""});
    EXPECT_EQ(Rows(r), (std::vector<std::string>{
                           Row("N100 M200(S)", "M200", ""), Row("N100 M200(S)", "M200", ""),
                           Row("N100 M200    *", "             *", "             *")}));
    EXPECT_EQ(r.caption, QueueCaptionErrors);
    EXPECT_EQ(r.rows[0].ranges[0], (PaneRange{25, 9}));
}

TEST_F(QueueCheckTest, ToolCallsOnlyWhileShownAndNeverNeedAPartner) {
    Panes panes{"T0101\r\nG0 X1. T0202\r\nM200\r\n", "M200\r\n", ""};
    QueueCheckResult with = run(panes);
    EXPECT_EQ(with.caption, QueueCaptionNoErrors);
    EXPECT_EQ(Rows(with), (std::vector<std::string>{Row(" T0101", "", ""), Row(" T0202", "", ""),
                                                    Row("M200", "M200", "")}));
    EXPECT_EQ(with.rows[1].ranges[0], (PaneRange{14, 5}));
    QueueCheckResult without = run(panes, kThreePath, false);
    EXPECT_EQ(Rows(without), (std::vector<std::string>{Row("M200", "M200", "")}));
}

TEST_F(QueueCheckTest, SinglePathCodeNeedsNoPartner) {
    QueueCheckResult r = run({"", "M400\r\n", ""});
    EXPECT_EQ(r.caption, QueueCaptionNoErrors);
    EXPECT_EQ(Rows(r), (std::vector<std::string>{Row("", "M400", "")}));
}

TEST_F(QueueCheckTest, WalkEndsAtM99AndM2ButNotM30) {
    QueueCheckResult r = run({"M99\r\nM200\r\n", "M02\r\nM200\r\n", "M30\r\nM300\r\n"});
    EXPECT_EQ(
        Rows(r),
        (std::vector<std::string>{Row("             *", "             *", "M300         *")}));
}

TEST_F(QueueCheckTest, GotoAndM99PJumpsAndMissingTargets) {
    QueueCheckResult r =
        run({"GOTO 20\r\nM300\r\nN20 M200\r\nM99 P40\r\nM30\r\n", "GOTO 5\r\nM200\r\n", ""});
    EXPECT_EQ(Rows(r), (std::vector<std::string>{Row("N20 M200", "M200", "")}));
    EXPECT_EQ(ui_.texts(),
              (std::vector<std::string>{"There is a M99P statement and the N40 couldn't be found! "
                                        "The que sequence may not be correct!",
                                        "There is a GOTO statement and the N5 couldn't be found! "
                                        "The que sequence may not be correct!"}));
    EXPECT_EQ(ui_.shown()[0].message.title, "LATHPAD");
    EXPECT_EQ(ui_.shown()[0].message.icon, Icon::None);
}

TEST_F(QueueCheckTest, EndlessLoopsStopAfterFiftyJumpsAndNameTheLoopingLine) {
    const struct {
        const char* program;
        const char* loopingLine;
    } loops[] = {
        {"N10 G0 X1.\r\nGOTO 10\r\n", "GOTO 10"},
        // Inside a sub-program a jump back is a loop, not the program's end.
        {"M98 H10\r\nM30\r\nN10 G0 X1.\r\nM99 P10\r\n", "M99 P10"},
    };
    for (const auto& loop : loops) {
        SCOPED_TRACE(loop.program);
        ui_.clear();
        QueueCheckResult r = run({"M200\r\n", loop.program, ""});
        EXPECT_FALSE(r.completed);
        EXPECT_TRUE(r.rows.empty());
        EXPECT_EQ(
            ui_.texts(),
            (std::vector<std::string>{"The program is stuck in a continious loop. Check your GOTO "
                                      "statements\n\n$2: " +
                                      std::string(loop.loopingLine)}));
    }
}

TEST_F(QueueCheckTest, M99PBackToTheStartEndsTheWalkOfBarFedWork) {
    QueueCheckResult r = run({"N10 M200\r\nG0 X1.\r\nM300\r\nM99 P10\r\n%\r\n",
                              "N10 M200\r\nM300\r\nM99 P10\r\n", "N10 M300\r\nM99 P10\r\n"});
    EXPECT_TRUE(r.completed);
    EXPECT_TRUE(ui_.texts().empty());
    EXPECT_EQ(Rows(r), (std::vector<std::string>{Row("N10 M200", "N10 M200", ""),
                                                 Row("M300", "M300", "N10 M300")}));
}

TEST_F(QueueCheckTest, M98MessagesOncePerRun) {
    QueueCheckResult r = run(
        {"M98 P2000\r\nM98 P3000\r\nM98 H10\r\nM30\r\nN10 M98 H20\r\nM99\r\nN20 M200\r\n", "", ""});
    EXPECT_TRUE(r.completed);
    EXPECT_EQ(ui_.texts(),
              (std::vector<std::string>{"You have an M98P sub call. This will be skipped and may "
                                        "not report the ques properly."}));
    QueueCheckResult nested = run({"M98 H10\r\nM30\r\nN10 M98 H20\r\nM99\r\nN20 M200\r\n", "", ""});
    EXPECT_EQ(ui_.texts().back(),
              "You have an M98 sub call inside another sub call. This will be skipped and may not "
              "report the ques "
              "properly.");
}

TEST_F(QueueCheckTest, DataFileProblems) {
    QueueCheckResult other = run({"M200\r\n", "", ""}, 15);
    EXPECT_TRUE(other.closeWindow);
    EXPECT_EQ(ui_.texts().back(), "ERROR -Machine type [QX-15 Fanuc] not found in " + path());

    writeCodes("[QX-01 Mitsubishi]\r\nM200\r\n");
    QueueCheckResult corrupt = run({"M200\r\n", "", ""});
    EXPECT_FALSE(corrupt.closeWindow);
    EXPECT_EQ(ui_.texts().back(), "The file " + path() + " is missing or corrupt. Please check!");

    std::filesystem::remove(path());
    run({"M200\r\n", "", ""});
    EXPECT_EQ(ui_.texts().back(), "The file " + path() + " is missing or corrupt. Please check!");
    EXPECT_EQ(ui_.texts().size(), 3u);

    EXPECT_TRUE(run({"M200\r\n", "", ""}, 7).rows.empty());  // single-path: no check
    EXPECT_EQ(ui_.texts().size(), 3u);
}

TEST_F(QueueCheckTest, AnEmptyCodeFieldMatchesNothing) {
    // A stray comma leaves an empty code; it must not make variable lines queuing codes.
    writeCodes("[QX-01 Mitsubishi]\r\n,12\r\nM200,12\r\n[END],0\r\n");
    QueueCheckResult r = run({"#100=5\r\nM200\r\n", "M200\r\n", ""});
    EXPECT_EQ(Rows(r), (std::vector<std::string>{Row("M200", "M200", "")}));
}

TEST_F(QueueCheckTest, AbortStopsTheRunUntilCleared) {
    QueueCheck check(ui_);
    check.requestAbort();
    EXPECT_FALSE(check.run({"M200\r\n", "M200\r\n", ""}, kThreePath, path(), true).completed);
    check.clearAbort();
    int yields = 0;
    SetYieldHandler([&] {
        if (++yields == 2) check.requestAbort();
    });
    EXPECT_FALSE(
        check.run({"M200\r\nM200\r\n", "M200\r\n", ""}, kThreePath, path(), true).completed);
    SetYieldHandler({});
    check.clearAbort();
    EXPECT_TRUE(check.run({"M200\r\n", "M200\r\n", ""}, kThreePath, path(), true).completed);
}

TEST(QueCodes, SectionLimitsAndQuotedFields) {
    std::string section = "[QX-02 Mitsubishi]\n";
    for (int i = 0; i < 99; ++i) section += "M" + std::to_string(200 + i) + ",12\n";
    EXPECT_EQ(ReadQueCodes(section + "[END],0\n", "QX-02 Mitsubishi").codes.size(), 99u);
    EXPECT_EQ(ReadQueCodes(section + "M999,1\n", "QX-02 Mitsubishi").codes.size(), 100u);
    EXPECT_EQ(ReadQueCodes(section + "M999,1\n[END],0\n", "QX-02 Mitsubishi").status,
              QueCodesRead::Status::Corrupt);

    QueCodesRead quoted = ReadQueCodes(
        "\"a, [x]\"\n[QX-02 Mitsubishi], \"M 200\" , 12 \n\n\"M9\",\"13\"", "QX-02 Mitsubishi");
    ASSERT_EQ(quoted.codes.size(), 2u);
    EXPECT_EQ(quoted.codes[0].code, "M 200");
    EXPECT_EQ(quoted.codes[0].pathSet, "12");
    EXPECT_EQ(quoted.codes[1].pathSet, "13");
}

TEST(QueCodes, ShippedFileHasASectionForEveryMultiPathType) {
    std::ifstream in(std::string(LATHPAD_SHIPPED_DATA_DIR) + "/QUECODES.TXT", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int sections = 0;
    for (int type = 1; type <= MachineTypeCount; ++type) {
        SCOPED_TRACE(type);
        QueCodesRead read = ReadQueCodes(text, MachineTypeName(type));
        if (QueuePathCount(type) == 0) {
            EXPECT_EQ(read.status, QueCodesRead::Status::SectionNotFound);
            continue;
        }
        ++sections;
        ASSERT_EQ(read.status, QueCodesRead::Status::Ok);
        EXPECT_FALSE(read.codes.empty());
        for (const QueCode& code : read.codes) {
            EXPECT_FALSE(code.code.empty());
            EXPECT_EQ(code.pathSet.find_first_not_of(QueuePathCount(type) == 3 ? "123" : "12"),
                      std::string::npos)
                << code.code << " " << code.pathSet;
        }
    }
    EXPECT_EQ(sections, 25);
}

}  // namespace
