#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <random>

#include "TestSupport.h"
#include "checks/CompareFiles.h"

using namespace lathpad;

namespace {

std::vector<bool> Marks(const std::vector<CompareLine>& lines) {
    std::vector<bool> marks;
    for (const auto& l : lines) marks.push_back(l.differs);
    return marks;
}

int MarkedCount(const std::vector<CompareLine>& lines) {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [](const CompareLine& l) { return l.differs; }));
}

std::vector<std::string> UnmarkedTexts(const std::vector<CompareLine>& lines) {
    std::vector<std::string> texts;
    for (const auto& l : lines) {
        if (!l.differs) texts.push_back(l.text);
    }
    return texts;
}

// Length of the longest common subsequence, by the plain table.
int LongestCommon(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::vector<std::vector<int>> table(a.size() + 1, std::vector<int>(b.size() + 1, 0));
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j)
            table[i][j] = a[i - 1] == b[j - 1] ? table[i - 1][j - 1] + 1
                                               : std::max(table[i - 1][j], table[i][j - 1]);
    return table[a.size()][b.size()];
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

// The unmarked lines of both sides are the same lines in the same order: the marks
// describe an edit from the old file to the new one.
void ExpectMarksAnEdit(const Comparison& r) {
    EXPECT_EQ(UnmarkedTexts(r.oldLines), UnmarkedTexts(r.newLines));
    EXPECT_EQ(r.different, MarkedCount(r.oldLines) + MarkedCount(r.newLines) > 0);
}

struct AlignCase {
    const char* name;
    const char* oldText;
    const char* newText;
    std::vector<bool> oldMarks;
    std::vector<bool> newMarks;
};

TEST(CompareFiles, AlignsOldAndNewLines) {
    const AlignCase cases[] = {
        {"spaces and blank lines",
         "G01X1.Y2.\r\nM30\r\n",
         "G01 X1. Y2.\r\n  \r\n\r\nM30\r\n",
         {false, false},
         {false, false}},
        {"changed line",
         "A\r\nB\r\nC\r\n",
         "A\r\nX\r\nC\r\n",
         {false, true, false},
         {false, true, false}},
        {"inserted line", "A\r\nB\r\n", "A\r\nX\r\nB\r\n", {false, false}, {false, true, false}},
        {"removed line",
         "A\r\nB\r\nC\r\nD\r\n",
         "A\r\nC\r\nD\r\n",
         {false, true, false, false},
         {false, false, false}},
        {"lines added at the end", "A\r\n", "A\r\nB\r\nC\r\n", {false}, {false, true, true}},
        {"empty new file", "A\r\nB\r\n", "", {true, true}, {}},
        {"run of changes",
         "A\r\nB\r\nC\r\nD\r\nE\r\n",
         "A\r\nX\r\nY\r\nD\r\nE\r\n",
         {false, true, true, false, false},
         {false, true, true, false, false}},
        {"line ends CR, LF and CR LF",
         "A\rB\nC\r\n",
         "A\r\nB\r\r\nC",
         {false, false, false},
         {false, false, false}},
        // Two tool blocks with the same codes: the changed M23 of the first block is
        // the only difference, and the second block's M23 is not taken for it.
        {"one code changed among repeated lines",
         "T0101\r\nM23\r\nG0Z.05\r\nX1.\r\nM01\r\nT0202\r\nM23\r\nG0Z.05\r\nX2.\r\nM01\r\nM30\r\n",
         "T0101\r\nM93\r\nG0Z.05\r\nX1.\r\nM01\r\nT0202\r\nM23\r\nG0Z.05\r\nX2.\r\nM01\r\nM30\r\n",
         {false, true, false, false, false, false, false, false, false, false, false},
         {false, true, false, false, false, false, false, false, false, false, false}},
        {"a block moved after a repeated one",
         "G0Z.05\r\nM01\r\nT0303\r\nG0Z.05\r\nM01\r\nM30\r\n",
         "G0Z.05\r\nM01\r\nG0Z.05\r\nM01\r\nT0303\r\nM30\r\n",
         {false, false, true, false, false, false},
         {false, false, false, false, true, false}},
    };
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(c.name);
        Comparison r = CompareTexts(c.oldText, c.newText);
        EXPECT_EQ(Marks(r.oldLines), c.oldMarks);
        EXPECT_EQ(Marks(r.newLines), c.newMarks);
        ExpectMarksAnEdit(r);
    }
}

TEST(CompareFiles, MarksAsFewLinesAsPossible) {
    // Programs of few distinct lines, as lathe programs are: every pair is marked with
    // the fewest lines an edit can take out and put in.
    std::mt19937 random(7);
    const std::vector<std::string> codes = {"G0Z.05", "M01", "X1.", "G1Z-1.F.01", "M23"};
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        auto program = [&](std::size_t distinct) {
            std::vector<std::string> lines(random() % 40);
            for (auto& line : lines) line = codes[random() % distinct];
            return lines;
        };
        const std::size_t distinct = 2 + round % 4;
        std::vector<std::string> oldLines = program(distinct), newLines = program(distinct);
        Comparison r = CompareTexts(Joined(oldLines), Joined(newLines));
        ExpectMarksAnEdit(r);
        const int common = LongestCommon(oldLines, newLines);
        EXPECT_EQ(MarkedCount(r.oldLines), static_cast<int>(oldLines.size()) - common);
        EXPECT_EQ(MarkedCount(r.newLines), static_cast<int>(newLines.size()) - common);
    }
}

TEST(CompareFiles, OneChangeInAProgramOfRepeatedLinesMarksOneLineEachSide) {
    std::string oldText, newText;
    for (int block = 0; block < 300; ++block) {
        std::string tool = "T0" + std::to_string(block % 4 + 1) + "01\r\n";
        oldText += tool + "M23\r\nG0Z.05\r\nG1X1.F.01\r\nG0Z.05\r\nM01\r\n";
        newText += tool + (block == 100 ? "M24\r\n" : "M23\r\n") +
                   "G0Z.05\r\nG1X1.F.01\r\nG0Z.05\r\nM01\r\n";
    }
    Comparison r = CompareTexts(oldText, newText);
    EXPECT_EQ(MarkedCount(r.oldLines), 1);
    EXPECT_EQ(MarkedCount(r.newLines), 1);
    EXPECT_TRUE(r.oldLines[601].differs);
    EXPECT_TRUE(r.newLines[601].differs);
}

TEST(CompareFiles, LinesBeyondThe10000thAreCompared) {
    std::string oldText, newText;
    for (int i = 0; i < 10'005; ++i) {
        oldText += "G0X" + std::to_string(i) + "\r\n";
        newText += i == 10'002 ? "M01\r\n" : "G0X" + std::to_string(i) + "\r\n";
    }
    Comparison r = CompareTexts(oldText, newText);
    EXPECT_TRUE(r.different);
    ASSERT_EQ(r.newLines.size(), 10'005u);
    EXPECT_TRUE(r.newLines[10'002].differs);
    EXPECT_EQ(MarkedCount(r.newLines), 1);
    EXPECT_EQ(CompareListing(r.newLines)[10'002].number, "10003 ");
}

TEST(CompareFiles, LargeThoroughlyChangedProgramsStillGetAnEdit) {
    // Two unrelated programs of the same few lines differ in more places than one
    // search goes through before it settles for the furthest point reached.
    std::mt19937 random(11);
    const char* codes[] = {"G0Z.05", "M01", "X1.", "M23"};
    std::string oldText, newText;
    for (int i = 0; i < 15'000; ++i) {
        oldText += std::string(codes[random() % 4]) + "\r\n";
        newText += std::string(codes[random() % 4]) + "\r\n";
    }
    Comparison r = CompareTexts(oldText, newText);
    ExpectMarksAnEdit(r);
    EXPECT_TRUE(r.different);
}

TEST(CompareFiles, ListingMarksTheFirstLineOfEachRun) {
    Comparison r = CompareTexts("A\r\nB\r\nC\r\nD\r\n", "A\r\nX\r\nY\r\nD\r\n");
    auto listing = CompareListing(r.newLines);
    ASSERT_EQ(listing.size(), 4u);
    EXPECT_EQ(listing[0].number, "001 ");
    EXPECT_EQ(listing[0].mark, "");
    EXPECT_EQ(listing[1].mark, " * ");
    EXPECT_EQ(listing[2].mark, "   ");
    EXPECT_EQ(listing[3].mark, "");
    EXPECT_TRUE(listing[1].differs);
    EXPECT_EQ(listing[1].text, "X");
}

TEST(CompareFiles, FilesCompareLikeTheirTexts) {
    // Larger than one piece of reading, with every kind of line end, so that lines and
    // CR LF pairs fall across the pieces.
    std::string oldText, newText;
    const char* ends[] = {"\r\n", "\n", "\r", "\r\n\r\n"};
    for (int i = 0; i < 12'000; ++i) {
        std::string line = "G1 X" + std::to_string(i % 700) + ". Z-" + std::to_string(i % 13);
        oldText += line + ends[i % 4];
        newText += (i % 997 == 5 ? std::string("M01") : line) + ends[(i + 1) % 4];
    }
    test::TempDir dir;
    const std::string oldPath = dir.file("old.cnc"), newPath = dir.file("new.cnc");
    test::WriteBytes(oldPath, oldText);
    test::WriteBytes(newPath, newText);

    const Comparison expected = CompareTexts(oldText, newText);
    ASSERT_EQ(MarkedCount(expected.newLines), 13);
    CompareFilesResult read = CompareFiles(oldPath, newPath);
    ASSERT_TRUE(read.oldRead && read.newRead);
    EXPECT_EQ(read.comparison.different, expected.different);
    EXPECT_EQ(UnmarkedTexts(read.comparison.newLines), UnmarkedTexts(expected.newLines));
    EXPECT_EQ(Marks(read.comparison.oldLines), Marks(expected.oldLines));
    EXPECT_EQ(Marks(read.comparison.newLines), Marks(expected.newLines));

    // Marked without the texts, then listed from the file again.
    FileMarks marked = MarkFiles(oldPath, newPath);
    ASSERT_TRUE(marked.oldRead && marked.newRead);
    EXPECT_TRUE(marked.marks.different);
    std::vector<std::string> listed, expectedListing;
    for (const ListingLine& line : CompareListing(expected.newLines)) {
        if (line.differs)
            expectedListing.push_back(line.number + std::string(line.mark) +
                                      std::string(line.text));
    }
    EXPECT_EQ(
        ForEachListingLineOfFile(
            newPath, marked.marks.newDiffers,
            [&](const ListingLine& line) {
                listed.push_back(line.number + std::string(line.mark) + std::string(line.text));
            },
            true),
        0);
    EXPECT_EQ(listed, expectedListing);
}

TEST(CompareFiles, FilesThatCannotBeRead) {
    test::TempDir dir;
    const std::string program = dir.file("P.CNC");
    test::WriteBytes(program, "G0X1.\r\n");
    const std::string missing = dir.path() + "/NONE.CNC";

    CompareFilesResult noOld = CompareFiles(missing, program);
    EXPECT_FALSE(noOld.oldRead);
    EXPECT_EQ(noOld.oldError, ENOENT);
    EXPECT_FALSE(noOld.comparison.different);

    // A missing new file only sets the difference flag; no lines are shown.
    CompareFilesResult noNew = CompareFiles(program, missing);
    EXPECT_TRUE(noNew.oldRead);
    EXPECT_FALSE(noNew.newRead);
    EXPECT_EQ(noNew.newError, ENOENT);
    EXPECT_TRUE(noNew.comparison.different);
    EXPECT_TRUE(noNew.comparison.oldLines.empty());

    FileMarks folderAsNew = MarkFiles(program, dir.path());
    EXPECT_TRUE(folderAsNew.oldRead);
    EXPECT_EQ(folderAsNew.newError, EISDIR);
    EXPECT_TRUE(folderAsNew.marks.different);
    EXPECT_EQ(CompareFiles(dir.path(), program).oldError, EISDIR);
    EXPECT_EQ(ForEachListingLineOfFile(missing, {1}, [](const ListingLine&) {}), ENOENT);
}

}  // namespace
