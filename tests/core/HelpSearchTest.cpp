#include <gtest/gtest.h>

#include "app/ScriptedUi.h"
#include "help/HelpSearch.h"

using namespace lathpad;

namespace {

constexpr std::string_view kText = "M03 SPINDLE\r\nm03 again\r\nM05 STOP\r\n";

SearchState Fresh(std::string findText, bool down = true) {
    SearchState state;
    state.FindText = std::move(findText);
    state.SearchDown = down;
    state.NewSearch = true;
    state.LastFoundStart = std::string::npos;
    return state;
}

TEST(FindNextText, DownFromTheCaretThenPastTheSelectedMatch) {
    ScriptedUi ui;
    SearchState state = Fresh("m03");
    TextSelection sel = FindNextText(kText, {0, 0}, state, ui);
    EXPECT_TRUE(state.MatchFound);
    EXPECT_EQ(sel.start, 0u);
    EXPECT_EQ(sel.length, 3u);
    // The match is still selected: the next step finds the next one, not the same.
    sel = FindNextText(kText, sel, state, ui);
    EXPECT_EQ(sel.start, 13u);
    EXPECT_TRUE(ui.shown().empty());
}

TEST(FindNextText, MatchCaseComparesLettersExactly) {
    ScriptedUi ui;
    SearchState state = Fresh("m03");
    state.MatchCase = true;
    EXPECT_EQ(FindNextText(kText, {0, 0}, state, ui).start, 13u);
}

TEST(FindNextText, NotFoundDownAsksToStartAtTheTop) {
    ScriptedUi ui({"yes"});
    SearchState state = Fresh("SPINDLE");
    TextSelection sel = FindNextText(kText, {20, 0}, state, ui);
    EXPECT_TRUE(state.MatchFound);
    EXPECT_EQ(sel.start, 4u);
    ASSERT_EQ(ui.shown().size(), 1u);
    const Message& m = ui.shown()[0].message;
    EXPECT_EQ(m.text, "Can't find \"SPINDLE\" Do you want to search from the top.");
    EXPECT_EQ(m.buttons, Buttons::YesNo);
    EXPECT_EQ(m.icon, Icon::Question);
    EXPECT_EQ(m.title, "LATHPAD");
}

TEST(FindNextText, AnsweringNoKeepsTheSelection) {
    ScriptedUi ui({"no"});
    SearchState state = Fresh("SPINDLE");
    TextSelection sel = FindNextText(kText, {20, 2}, state, ui);
    EXPECT_FALSE(state.MatchFound);
    EXPECT_EQ(sel.start, 20u);
    EXPECT_EQ(sel.length, 2u);
    EXPECT_EQ(state.LastFoundStart, 20u);
    EXPECT_FALSE(state.NewSearch);
}

TEST(FindNextText, TextThatIsNowhereIsAskedAboutOnce) {
    ScriptedUi ui;  // every question takes its default, Yes
    SearchState state = Fresh("G99");
    FindNextText(kText, {5, 0}, state, ui);
    EXPECT_FALSE(state.MatchFound);
    EXPECT_EQ(ui.shown().size(), 1u);
}

TEST(FindNextText, UpFromTheStartSuggestsSearchingDown) {
    ScriptedUi ui;
    SearchState state = Fresh("M05", false);
    FindNextText(kText, {0, 0}, state, ui);
    EXPECT_FALSE(state.MatchFound);
    EXPECT_EQ(ui.texts(), (std::vector<std::string>{"Can't find \"M05\" Try searching Down"}));
}

TEST(FindNextText, UpFindsTheMatchBeforeTheSelectedOne) {
    ScriptedUi ui;
    SearchState state = Fresh("M0", false);
    TextSelection sel = FindNextText(kText, {kText.size(), 0}, state, ui);
    EXPECT_EQ(sel.start, 24u);
    sel = FindNextText(kText, sel, state, ui);
    EXPECT_EQ(sel.start, 13u);
    sel = FindNextText(kText, sel, state, ui);
    EXPECT_EQ(sel.start, 0u);
}

TEST(FindNextText, ASelectionEndingInALineBreakIsShortened) {
    ScriptedUi ui;
    SearchState state = Fresh("STOP\r");
    TextSelection sel = FindNextText(kText, {0, 0}, state, ui);
    EXPECT_EQ(sel.start, 28u);
    EXPECT_EQ(sel.length, 4u);
}

}  // namespace
