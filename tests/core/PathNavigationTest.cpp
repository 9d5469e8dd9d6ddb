#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "base/ScriptedUi.h"
#include "checks/QueueCheck.h"
#include "editor/FindInPaths.h"
#include "editor/PathPartners.h"

using namespace lathpad;

namespace {

constexpr int kThreePath = 1;  // QX-01 Mitsubishi
constexpr int kTwoPath = 5;    // QX-05 Mitsubishi

class PartnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::WriteBytes(codesFile_,
                         "[QX-01 Mitsubishi]\r\nM200,123\r\nM210,12\r\nM280,1\r\n[END],0\r\n"
                         "[QX-05 Mitsubishi]\r\nM200,12\r\nM201,12\r\n[END],0\r\n");
    }

    // The rows of the queuing check, without tool calls, as lines.
    std::vector<CodeRow> rowsOf(const Panes& panes, int machineType) {
        QueueCheck check(ui_);
        QueueCheckResult result = check.run(panes, machineType, codesFile_, false);
        EXPECT_TRUE(result.completed);
        return CodeRowsOf(result, panes);
    }

    test::TempDir dir_;
    std::string codesFile_ = dir_.file("QUECODES.TXT");
    ScriptedUi ui_;
};

using Outcome = PartnerJump::Outcome;

TEST_F(PartnerTest, ThreePathsMeetAtTheSameOccurrence) {
    const Panes panes = {"G0X1.\r\nM200\r\nT0101\r\nM210\r\nM200\r\nM30\r\n",
                         "$2\r\nM200\r\nM210\r\nX1.\r\nM200\r\n", "$3\r\nM200\r\nX1.\r\nM200\r\n"};
    const std::vector<CodeRow> rows = rowsOf(panes, kThreePath);
    struct Case {
        int path;
        int line;
        Outcome outcome;
        std::array<int, 3> lines;
    };
    const std::vector<Case> cases = {
        {0, 1, Outcome::Found, {1, 1, 1}},        // the first M200 of path 1
        {0, 4, Outcome::Found, {4, 4, 3}},        // its second M200 goes to the second ones
        {2, 3, Outcome::Found, {4, 4, 3}},        // and back from path 3
        {0, 3, Outcome::Found, {3, 2, -1}},       // M210 waits for paths 1 and 2 only
        {1, 2, Outcome::Found, {3, 2, -1}},       //
        {0, 2, Outcome::NotACode, {-1, -1, -1}},  // a tool call is no synchronisation
        {1, 0, Outcome::NotACode, {-1, -1, -1}},  // the path marker
    };
    for (const Case& c : cases) {
        PartnerJump jump = FindPartners(rows, c.path, c.line);
        EXPECT_EQ(jump.outcome, c.outcome) << c.path << ":" << c.line;
        EXPECT_EQ(jump.line, c.lines) << c.path << ":" << c.line;
    }
}

TEST_F(PartnerTest, CodeWithoutPartnerIsToldApart) {
    // Path 1 has an M201 that path 2 lacks, and an M280 that concerns path 1 alone.
    const Panes panes = {"M200\r\nM201\r\nM280\r\nM200\r\n", "$2\r\nM200\r\nM200\r\n", ""};
    const std::vector<CodeRow> rows = rowsOf(panes, kTwoPath);
    EXPECT_EQ(FindPartners(rows, 0, 0).line, (std::array<int, 3>{0, 1, -1}));
    EXPECT_EQ(FindPartners(rows, 0, 1).outcome, Outcome::NoPartner);
    EXPECT_EQ(FindPartners(rows, 0, 2).outcome, Outcome::NotACode);  // no code on QX-05
}

TEST_F(PartnerTest, CodeInASubProgramMeetsEachCallInTurn) {
    const Panes panes = {"M98H100\r\nM98H100\r\nM2\r\nN100\r\nM200\r\nM99\r\n",
                         "$2\r\nM200\r\nX1.\r\nM200\r\n", "$3\r\nM200\r\nM200\r\n"};
    const std::vector<CodeRow> rows = rowsOf(panes, kThreePath);
    PartnerJump first = FindPartners(rows, 0, 4);
    ASSERT_EQ(first.outcome, Outcome::Found);
    EXPECT_EQ(first.line, (std::array<int, 3>{4, 1, 1}));
    PartnerJump second = FindPartners(rows, 0, 4, first.row);
    EXPECT_EQ(second.line, (std::array<int, 3>{4, 3, 2}));
    // After the last call it starts over.
    EXPECT_EQ(FindPartners(rows, 0, 4, second.row).row, first.row);
    // From the partner's side each call is its own line.
    EXPECT_EQ(FindPartners(rows, 1, 3).line, (std::array<int, 3>{4, 3, 2}));
}

TEST(LockStepTest, StretchesBetweenSharedCodesStartSideBySide) {
    // Paths 1 and 2 share codes at lines 2/5 and 10/8; an unmatched row and a row of a
    // sub-program met again out of order are no anchors.
    std::vector<CodeRow> rows(4);
    rows[0].line = {2, 5, -1};
    rows[0].matched = true;
    rows[1].line = {6, 6, -1};
    rows[2].line = {10, 8, -1};
    rows[2].matched = true;
    rows[3].line = {2, 12, -1};
    rows[3].matched = true;
    struct Case {
        int path;
        int line;
        int other;
        int expected;
    };
    const std::vector<Case> cases = {
        {0, 0, 1, 0},  {0, 1, 1, 1},   {0, 2, 1, 5}, {0, 4, 1, 7}, {0, 9, 1, 7},
        {0, 10, 1, 8}, {0, 15, 1, 13}, {1, 4, 0, 1}, {1, 5, 0, 2}, {1, 7, 0, 4},
        {1, 8, 0, 10}, {0, 5, 2, 5},  // no shared code with path 3: line by line
    };
    for (const Case& c : cases)
        EXPECT_EQ(LockStepLine(rows, c.path, c.line, c.other), c.expected)
            << c.path << ":" << c.line << "->" << c.other;
}

TEST(LockStepTest, CodeOnTheFirstLineOfTheOtherPathHoldsItThere) {
    std::vector<CodeRow> rows(1);
    rows[0].line = {5, 0, -1};
    rows[0].matched = true;
    EXPECT_EQ(LockStepLine(rows, 0, 3, 1), 0);
    EXPECT_EQ(LockStepLine(rows, 0, 7, 1), 2);
}

TEST(LineOfPositionTest, CountsEveryKindOfLineEnd) {
    EXPECT_EQ(LineOfPosition("A\r\nB\nC\rD", 0), 0);
    EXPECT_EQ(LineOfPosition("A\r\nB\nC\rD", 3), 1);
    EXPECT_EQ(LineOfPosition("A\r\nB\nC\rD", 5), 2);
    EXPECT_EQ(LineOfPosition("A\r\nB\nC\rD", 7), 3);
}

TEST(FindInPathsTest, ListsMatchesOfEveryPathWithTheirLines) {
    const Panes panes = {"G0 X1.\r\nm200 X2.\r\n", "$2\r\nM200\r\nM200 M200\r\n",
                         "$3\r\nm2000\r\n"};
    std::vector<PathMatch> found = FindInPaths(panes, 3, "M200", false);
    std::vector<std::string> captions;
    for (const PathMatch& m : found) captions.push_back(PathMatchCaption(m));
    EXPECT_EQ(captions, (std::vector<std::string>{"$1 2: m200 X2.", "$2 2: M200", "$2 3: M200 M200",
                                                  "$2 3: M200 M200", "$3 2: m2000"}));
    EXPECT_EQ(found[3].match, (TextMatch{15, 4}));
    // With case, and only the paths the machine has.
    EXPECT_EQ(FindInPaths(panes, 2, "m200", true).size(), 1u);
    EXPECT_TRUE(FindInPaths(panes, 3, "", false).empty());
}

TEST(FindInPathsTest, MatchesInAPaneDoNotOverlap) {
    EXPECT_EQ(FindAllInPane("AAAA", "AA", true), (std::vector<TextMatch>{{0, 2}, {2, 2}}));
    EXPECT_EQ(FindAllInPane("xAx", "a", false), (std::vector<TextMatch>{{1, 1}}));
    EXPECT_TRUE(FindAllInPane("xAx", "a", true).empty());
}

}  // namespace
