#include <gtest/gtest.h>

#include "editor/PaneLayout.h"
#include "machine/MachineTypes.h"
#include "machine/PathPanes.h"

using namespace lathpad;

namespace {
const std::string kThreePath = "A\r\n$2\r\nB\r\n$3\r\nC\r\n";

struct SplitCase {
    const char* name;
    std::string text;
    int type;
    Panes panes;
};
}  // namespace

TEST(SplitPaths, CutsAtMarkersThatStartALine) {
    const SplitCase cases[] = {
        {"three-path", kThreePath, 1, {"A\r\n", "$2\r\nB\r\n", "$3\r\nC\r\n"}},
        {"marker on the first line is not found", "$2\r\nA\r\n", 1, {"$2\r\nA\r\n", "", ""}},
        {"marker inside a line is not found", "A $2\r\nB\r\n", 1, {"A $2\r\nB\r\n", "", ""}},
        {"only $3", "A\r\n$3\r\nC\r\n", 4, {"A\r\n", "", "$3\r\nC\r\n"}},
        {"two-path keeps $3 in pane 2", kThreePath, 5, {"A\r\n", "$2\r\nB\r\n$3\r\nC\r\n", ""}},
        {"single-path takes everything", kThreePath, 7, {kThreePath, "", ""}},
        {"type 10 splits at the first O line",
         "O1\r\nG0\r\n$2\r\nO2\r\nG1\r\n",
         10,
         {"O1\r\nG0\r\n$2\r\n", "O2\r\nG1\r\n", ""}},
        {"type 10 keeps a leading tape mark with the first program",
         "%\r\nO1\r\nG0\r\n:2\r\nG1\r\n",
         10,
         {"%\r\nO1\r\nG0\r\n", ":2\r\nG1\r\n", ""}},
        {"unknown type empties the panes", kThreePath, 0, {"", "", ""}},
        {"lone line feeds count as line starts", "A\n$2\nB\n", 2, {"A\n", "$2\nB\n", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto panes = SplitPaths(c.text, c.type);
        ASSERT_TRUE(panes.has_value());
        EXPECT_EQ(*panes, c.panes);
        if (c.type != 0) {
            EXPECT_EQ(JoinPaths(*panes), c.text);
        }
    }
}

TEST(SplitPaths, DividesHeaderProgramsAsTheLoaderDoes) {
    for (const char* text : {"%\r\nO1\r\nG0\r\nO2\r\nG1\r\n%\r\n", "%\r\nO1\r\nG0\r\n",
                             ":1\r\n:2\r\nO3\r\n", "G0\r\nO1\r\n"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(SplitPaths(text, 10), SplitLoadedText(text, 10));
    }
}

TEST(SplitPaths, LeavesThePanesAloneWhenThereIsNothingToSplitOrThreeComesFirst) {
    EXPECT_FALSE(SplitPaths("", 1).has_value());
    EXPECT_FALSE(SplitPaths("A\r\n$3\r\nC\r\n$2\r\nB\r\n", 1).has_value());
    // A two-path type does not look for "$3" at all.
    EXPECT_TRUE(SplitPaths("A\r\n$3\r\nC\r\n$2\r\nB\r\n", 5).has_value());
}

TEST(SplitLoadedText, TakesOnlyMarkerLinesThatEndAtTheMarker) {
    const SplitCase cases[] = {
        {"three-path file", kThreePath, 1, {"A\r\n", "$2\r\nB\r\n", "$3\r\nC\r\n"}},
        {"marker with trailing blanks stays in pane 1",
         "A\r\n$2  \r\nB\r\n",
         1,
         {"A\r\n$2  \r\nB\r\n", "", ""}},
        {"two-path merges $3 into pane 2", kThreePath, 13, {"A\r\n", "$2\r\nB\r\n$3\r\nC\r\n", ""}},
        {"single-path merges everything", kThreePath, 8, {kThreePath, "", ""}},
        {"$3 before $2 keeps every character once",
         "A\r\n$3\r\nC\r\n$2\r\nB\r\n",
         1,
         {"A\r\n", "", "$3\r\nC\r\n$2\r\nB\r\n"}},
        {"type 10 counts program headers",
         "%\r\nO100\r\nG0\r\n:200\r\nG1\r\nO300\r\n",
         10,
         {"%\r\nO100\r\nG0\r\n", ":200\r\nG1\r\nO300\r\n", ""}},
        {"type 10 ends every line with CR LF", "O1\nG0", 10, {"O1\r\nG0\r\n", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SplitLoadedText(c.text, c.type), c.panes);
    }
}

TEST(AutoSecondPath, CollectsTheSynchronisingCodesOfPaneOne) {
    std::string pane1 = "N10 G700\r\nG71 X1.\r\nN999\r\nM02";
    EXPECT_EQ(AutoSecondPath(pane1, 10000), "$2\r\nG700\r\nN999\r\nM02\r\n\r\n");
    EXPECT_EQ(pane1, "N10 G700\r\nG71 X1.\r\nN999\r\nM02\r\n");

    std::string all = "G710 X1\r\n  N5 G730\r\nG750\r\nG999\r\nM99\r\nM2\r\nM2 X\r\nN1 M30\r\n";
    EXPECT_EQ(AutoSecondPath(all, 10000),
              "$2\r\nG710W1\r\nG730W1\r\nG750\r\nG999\r\nM99\r\nM2\r\n\r\n");

    std::string many;
    for (int i = 0; i < 60; ++i) many += "G999\r\n";
    std::string pane2 = AutoSecondPath(many, 10000);
    EXPECT_EQ(std::count(pane2.begin(), pane2.end(), '\n'), 1 + 49 + 1);
    EXPECT_TRUE(TraitsOf(2).autoSecondPath);
    EXPECT_TRUE(TraitsOf(3).autoSecondPath);
    EXPECT_FALSE(TraitsOf(1).autoSecondPath);
}

TEST(PaneLayout, PlacesPanesByPathGroup) {
    // Inner width 4000, height 3000, labels end at 300.
    EditorLayout three = LayoutPanes(1, 4000, 3000, 300);
    EXPECT_EQ(three.paneHeight, 2700);
    EXPECT_EQ(three.panes[0].left, 100);
    EXPECT_EQ(three.panes[1].left, 1200 + 200);
    EXPECT_EQ(three.panes[2].left, 2 * 1200 + 300);
    for (const auto& pane : three.panes) {
        EXPECT_TRUE(pane.visible);
        EXPECT_EQ(pane.width, 1200);
    }
    EXPECT_EQ(three.panes[2].label, "Line $3");

    EditorLayout two = LayoutPanes(5, 4000, 3000, 300);
    EXPECT_EQ(two.panes[1].left, 1850 + 200);
    EXPECT_EQ(two.panes[1].width, 1850);
    EXPECT_TRUE(two.panes[1].visible);
    EXPECT_FALSE(two.panes[2].visible);
    EXPECT_EQ(two.panes[2].label, "");

    EditorLayout t24 = LayoutPanes(24, 4000, 3000, 300);
    EXPECT_FALSE(t24.panes[1].visible);
    EXPECT_EQ(t24.panes[1].label, "");
    EXPECT_TRUE(t24.panes[2].visible);
    EXPECT_EQ(t24.panes[2].left, 2050);
    EXPECT_EQ(t24.panes[2].label, "Line $3");

    EditorLayout single = LayoutPanes(8, 4000, 3000, 300);
    EXPECT_EQ(single.panes[0].label, "Single Program");
    EXPECT_EQ(single.panes[0].width, 3800);
    EXPECT_FALSE(single.panes[1].visible);

    EditorLayout none = LayoutPanes(0, 4000, 3000, 300);
    for (const auto& pane : none.panes) EXPECT_FALSE(pane.visible);

    EditorLayout alone = LayoutPaneAlone(three, 1, 4000);
    EXPECT_FALSE(alone.panes[0].visible);
    EXPECT_TRUE(alone.panes[1].visible);
    EXPECT_EQ(alone.panes[1].left, 100);
    EXPECT_EQ(alone.panes[1].width, 3800);

    // A pane the machine type does not use is not brought out by showing it alone.
    EditorLayout unused = LayoutPaneAlone(two, 2, 4000);
    for (const auto& pane : unused.panes) EXPECT_FALSE(pane.visible);
}
