#include <gtest/gtest.h>

#include "base/ScriptedUi.h"
#include "editor/FindForm.h"
#include "editor/FindNext.h"

using namespace lathpad;

namespace {

FindState ValueSearch(const char* what, bool down = true) {
    FindState s;
    s.FindText = what;
    s.MatchValue = true;
    s.SearchDown = down ? 1 : 0;
    s.NewSearch = true;
    return s;
}

FindState TextSearch(const char* what, bool down = true) {
    FindState s = ValueSearch(what, down);
    s.MatchValue = false;
    return s;
}

struct ValueCase {
    const char* find;
    const char* text;
    const char* selected;  // nullptr: not found
};

TEST(FindNext, ValueSearchFindsWordsByValue) {
    const ValueCase cases[] = {
        {"X1.5", "G0 X1.50 Z0\r\n", "X1.50"},
        {"X1.5", "G0 X01.5\r\n", "X01.5"},
        {"X1.5", "G0 X 1.5 Z1.\r\n", "X 1.5"},
        {"X1.5", "G0 X1.55\r\n", nullptr},
        {"G1X1.", "N5 G01 X1.0\r\n", "G01 X1.0"},
        {"G1X1.", "G01 Y0 X1.\r\n", nullptr},
        {"x-.05", "G1 X-0.050 F.1\r\n", "X-0.050"},
        {"X1.", "X1.\r\n", "X1."},           // the line end is not selected
        {"Z2.", "G0 X1.\r\nG1 Z2.", "Z2."},  // the last line needs no line end
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(std::string(c.find) + " in " + c.text);
        FindState state = ValueSearch(c.find);
        StringPane pane(c.text);
        ScriptedUi ui({"no"});
        bool found = FindNext(pane, state, ui);
        EXPECT_EQ(found, c.selected != nullptr);
        EXPECT_EQ(state.MatchFound, found);
        if (c.selected) {
            EXPECT_EQ(pane.selectedText(), c.selected);
        }
    }
}

TEST(FindNext, ValueSearchForANumberAloneAsksForACode) {
    FindState state = ValueSearch("-.05");
    state.LastFoundStart = 7;
    StringPane pane("X-.05\r\n");
    ScriptedUi ui;
    EXPECT_FALSE(FindNext(pane, state, ui));
    ASSERT_EQ(ui.texts().size(), 1u);
    EXPECT_EQ(ui.texts()[0], SearchByCodeMessage);
    EXPECT_TRUE(state.NewSearch);
    EXPECT_EQ(state.LastFoundStart, 7);
}

TEST(FindNext, TextSearchDownStepsPastTheSelectedMatchAndStartsAtAMovedCaret) {
    StringPane pane("G1 X1.\r\nG1 X2.\r\nG1 X3.\r\n");
    FindState state = TextSearch("g1");
    ScriptedUi ui;
    ASSERT_TRUE(FindNext(pane, state, ui));
    EXPECT_EQ(pane.selectionStart(), 0u);
    EXPECT_EQ(pane.selectionLength(), 2u);
    ASSERT_TRUE(FindNext(pane, state, ui));
    EXPECT_EQ(pane.selectionStart(), 8u);
    pane.select(20, 0);  // the user moves the caret
    ui.addAnswer("no");
    EXPECT_FALSE(FindNext(pane, state, ui));
    ASSERT_EQ(ui.texts().size(), 1u);
    EXPECT_EQ(ui.texts()[0], "Can't find \"g1\" Do you want to search from the top.");
    EXPECT_EQ(ui.shown()[0].message.icon, Icon::Question);
    EXPECT_EQ(ui.shown()[0].message.buttons, Buttons::YesNo);
    EXPECT_EQ(pane.selectionStart(), 20u);
}

TEST(FindNext, SearchFromTheTopOnYes) {
    StringPane pane("AB AB", 4, 0);
    FindState state = TextSearch("AB");
    ScriptedUi ui({"yes"});
    ASSERT_TRUE(FindNext(pane, state, ui));
    EXPECT_EQ(pane.selectionStart(), 0u);
    EXPECT_EQ(ui.texts().size(), 1u);
}

TEST(FindNext, AbsentTextAsksAtMostTwiceEvenWhenTheAnswerIsAlwaysYes) {
    StringPane pane("G1 X1.\r\n");
    FindState state = TextSearch("Q7");
    ScriptedUi ui({"yes", "yes", "yes"});
    EXPECT_FALSE(FindNext(pane, state, ui));
    EXPECT_EQ(ui.texts().size(), 2u);
}

TEST(FindNext, UpSearch) {
    StringPane pane("X1 X2 X1 X2", 11, 0);
    FindState state = TextSearch("X1", false);
    ScriptedUi ui;
    ASSERT_TRUE(FindNext(pane, state, ui));
    EXPECT_EQ(pane.selectionStart(), 6u);
    ASSERT_TRUE(FindNext(pane, state, ui));
    EXPECT_EQ(pane.selectionStart(), 0u);
    EXPECT_FALSE(FindNext(pane, state, ui));
    ASSERT_EQ(ui.texts().size(), 1u);
    EXPECT_EQ(ui.texts()[0], "Can't find \"X1\" Try searching Down");
    EXPECT_EQ(ui.shown()[0].message.buttons, Buttons::Ok);
    EXPECT_EQ(ui.shown()[0].message.icon, Icon::Question);
}

TEST(FindNext, UpSearchFindsAMatchRightBeforeTheCaret) {
    StringPane pane("AB", 2, 0);
    FindState state = TextSearch("B", false);
    ScriptedUi ui;
    ASSERT_TRUE(FindNext(pane, state, ui));
    EXPECT_EQ(pane.selectionStart(), 1u);
}

TEST(FindNext, ValueSearchUpWalksBackOverLines) {
    StringPane pane("G0 X1.5\r\nG1 Z-2.\r\nG1 X1.50 Z-3.\r\n", 31, 0);
    FindState state = ValueSearch("X1.5", false);
    ScriptedUi ui;
    ASSERT_TRUE(FindNext(pane, state, ui));
    EXPECT_EQ(pane.selectedText(), "X1.50");
    ASSERT_TRUE(FindNext(pane, state, ui));
    EXPECT_EQ(pane.selectedText(), "X1.5");
    EXPECT_EQ(pane.selectionStart(), 3u);
    EXPECT_FALSE(FindNext(pane, state, ui));
    EXPECT_EQ(ui.texts().size(), 1u);
}

TEST(FindNext, UpSearchAtTheStartOfThePaneSuggestsSearchingDown) {
    StringPane pane("G1 X1.\r\n", 0, 0);
    ScriptedUi ui;
    FindState text = TextSearch("G1", false);
    EXPECT_FALSE(FindNext(pane, text, ui));
    FindState value = ValueSearch("G1", false);
    EXPECT_FALSE(FindNext(pane, value, ui));
    EXPECT_EQ(ui.texts(), (std::vector<std::string>{"Can't find \"G1\" Try searching Down",
                                                    "Can't find \"G1\" Try searching Down"}));
}

TEST(ReplaceAll, ReplacementContainingTheSearchTextEndsOnNo) {
    StringPane pane("X1 X1\r\n");
    FindState state = TextSearch("X1");
    state.ReplaceText = "X1X1";
    ScriptedUi ui({"no"});
    EXPECT_EQ(ReplaceAll(pane, state, ui), 2);
    EXPECT_EQ(pane.text(), "X1X1 X1X1\r\n");
    EXPECT_EQ(ui.texts().size(), 1u);
}

TEST(ReplaceAll, GoesOnFromTheTopUpToWhereItBegan) {
    StringPane pane("X1 X1 X1\r\n", 3, 0);
    FindState state = TextSearch("X1");
    state.ReplaceText = "X1X1";
    ScriptedUi ui({"yes", "yes", "yes"});
    EXPECT_EQ(ReplaceAll(pane, state, ui), 3);
    EXPECT_EQ(pane.text(), "X1X1 X1X1 X1X1\r\n");
    EXPECT_EQ(ui.texts().size(), 1u);
}

TEST(ReplaceAll, UpwardsWithAReplacementEndingInTheSearchTextStopsAtTheTop) {
    StringPane pane("A xA\r\n", 4, 0);
    FindState state = TextSearch("A", false);
    state.ReplaceText = "AA";
    ScriptedUi ui;
    EXPECT_EQ(ReplaceAll(pane, state, ui), 2);
    EXPECT_EQ(pane.text(), "AA xAA\r\n");
    EXPECT_EQ(ui.texts(), (std::vector<std::string>{"Can't find \"A\" Try searching Down"}));
}

// A line end is one unit: a search text holding CR or LF takes whole CR LF pairs, so
// a replacement that holds a line end itself ends and leaves no stray CR or LF.
TEST(ReplaceAll, LineEndsAreReplacedWhole) {
    struct Case {
        const char* find;
        const char* replacement;
        const char* replaced;
    };
    const Case cases[] = {
        {"\r", "x\r", "A1x\rB2x\r"},
        {"\n", ";\r\n", "A1;\r\nB2;\r\n"},
        {"\r\n", "\r\n\r\n", "A1\r\n\r\nB2\r\n\r\n"},
        {"1\r", "1", "A1B2\r\n"},  // the line end goes whole: the lines join
    };
    for (const Case& c : cases) {
        StringPane pane("A1\r\nB2\r\n");
        FindState state = TextSearch(c.find);
        state.ReplaceText = c.replacement;
        ScriptedUi ui({"no"});
        ReplaceAll(pane, state, ui);
        EXPECT_EQ(pane.text(), c.replaced)
            << "find " << testing::PrintToString(std::string(c.find));
    }
}

TEST(FindForm, ReplaceAllInFindModeFirstShowsTheReplaceField) {
    FindState state;
    state.ReplaceText = "";
    ScriptedUi ui;
    FindForm form(ui, FormContext{}, state);
    StringPane pane("G1 X1.\r\nG1 X1.\r\n");
    form.setPane(&pane);
    form.open(false, "X1.");

    form.run("Replace All");
    EXPECT_TRUE(form.replaceVisible());
    EXPECT_EQ(pane.text(), "G1 X1.\r\nG1 X1.\r\n");

    form.setField(FindForm::ReplaceField, "X2.");
    form.run("Replace All");
    EXPECT_EQ(pane.text(), "G1 X2.\r\nG1 X2.\r\n");
}

TEST(FindForm, OpensWithSelectionAndDrivesTheSearch) {
    FindState state;
    state.FindText = "OLD";
    state.MatchValue = true;
    ScriptedUi ui;
    FindForm form(ui, FormContext{}, state);
    StringPane pane("G1 X1.\r\nG1 X1.0\r\n");
    form.setPane(&pane);

    form.open(false, "");
    EXPECT_EQ(form.field(FindForm::FindField), "OLD");
    EXPECT_EQ(form.option(FindForm::MatchValueBox), 1);
    EXPECT_EQ(form.option(FindForm::Direction), 1);
    EXPECT_EQ(form.height(), 2000);
    EXPECT_FALSE(form.replaceVisible());

    form.open(false, "X1.");
    EXPECT_EQ(form.field(FindForm::FindField), "X1.");
    form.setField(FindForm::ReplaceField, "X2.");
    ASSERT_TRUE(form.run("Find"));
    EXPECT_EQ(pane.selectedText(), "X1.");

    // Replace first shows the replace field, then replaces and finds the next one.
    form.run("Replace");
    EXPECT_TRUE(form.replaceVisible());
    EXPECT_EQ(form.height(), 2425);
    EXPECT_EQ(pane.text(), "G1 X1.\r\nG1 X1.0\r\n");
    form.run("Replace");
    EXPECT_EQ(pane.text(), "G1 X2.\r\nG1 X1.0\r\n");
    EXPECT_EQ(pane.selectedText(), "X1.0");

    form.setField(FindForm::FindField, "");
    EXPECT_FALSE(form.findEnabled());
    form.chooseOption(FindForm::MatchCaseBox, 1);
    EXPECT_TRUE(state.MatchCase);
    form.chooseOption(FindForm::Direction, 0);
    EXPECT_EQ(state.SearchDown, 0);
    form.run("Cancel");
    EXPECT_TRUE(form.closed());
    EXPECT_EQ(state.FindText, "");
    EXPECT_EQ(state.ReplaceText, "X2.");

    form.open(true, "");
    EXPECT_EQ(form.height(), 2500);
    EXPECT_EQ(state.SearchDown, 1);
}

}  // namespace
