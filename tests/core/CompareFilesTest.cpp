#include <gtest/gtest.h>

#include "checks/CompareFiles.h"

using namespace lathpad;

namespace {

std::vector<bool> Marks(const std::vector<CompareLine>& lines) {
    std::vector<bool> marks;
    for (const auto& l : lines) marks.push_back(l.differs);
    return marks;
}

Comparison Compare(const char* oldText, const char* newText) {
    return CompareTexts(oldText, newText);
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
    };
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(c.name);
        Comparison r = Compare(c.oldText, c.newText);
        EXPECT_EQ(Marks(r.oldLines), c.oldMarks);
        EXPECT_EQ(Marks(r.newLines), c.newMarks);
        bool any = false;
        for (bool m : c.oldMarks) any = any || m;
        for (bool m : c.newMarks) any = any || m;
        EXPECT_EQ(r.different, any);
    }
}

TEST(CompareFiles, ListingMarksTheFirstLineOfEachRun) {
    Comparison r = Compare("A\r\nB\r\nC\r\nD\r\n", "A\r\nX\r\nY\r\nD\r\n");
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

TEST(CompareFiles, LongFilesAreCutAt10000Lines) {
    std::string text;
    for (int i = 0; i < 10005; ++i) text += "G0X" + std::to_string(i) + "\r\n";
    EXPECT_EQ(CompareLinesOf(text).lines.size(), 10000u);
    EXPECT_EQ(CompareListing(CompareTexts(text, "").oldLines)[9999].number, "10000 ");
}

TEST(CompareFiles, PairsCompareAsJoinedText) {
    // Old "AB","C" is found as the new pair "A","BC"; repeated pairs take the first one
    // after the last match.
    Comparison joined = Compare("Q\r\nAB\r\nC\r\n", "Q\r\nX\r\nA\r\nBC\r\n");
    EXPECT_EQ(Marks(joined.newLines), (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(Marks(joined.oldLines), (std::vector<bool>{false, false, true}));

    std::string oldText, newText;
    for (int i = 0; i < 3000; ++i) {
        oldText += "G04\r\n";
        newText += (i == 1500 ? "M00\r\n" : "G04\r\n");
    }
    Comparison repeated = Compare(oldText.c_str(), newText.c_str());
    int differing = 0;
    for (const auto& line : repeated.newLines) differing += line.differs;
    EXPECT_EQ(differing, 1);
    EXPECT_TRUE(repeated.newLines[1500].differs);
}

TEST(CompareFiles, MissingFiles) {
    CompareFilesResult noOld = CompareFiles("/nonexistent/old.cnc", "/nonexistent/new.cnc");
    EXPECT_FALSE(noOld.oldRead);
    CompareFilesResult noNew =
        CompareFiles(LATHPAD_SHIPPED_DATA_DIR "/QUECODES.TXT", "/nonexistent/new.cnc");
    EXPECT_TRUE(noNew.oldRead);
    EXPECT_TRUE(noNew.comparison.different);
}

}  // namespace
