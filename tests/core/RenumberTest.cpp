#include <gtest/gtest.h>

#include <limits>

#include "base/ScriptedUi.h"
#include "checks/LineNumForm.h"
#include "checks/Renumber.h"

using namespace lathpad;

namespace {

RenumberOptions On(int increment, bool keepN999 = true) { return {true, increment, keepN999}; }
RenumberOptions Off(bool keepN999 = true) { return {false, 5, keepN999}; }

TEST(Renumber, OnNumbersLinesAndFollowsCalls) {
    std::string in = "O1000\r\n(ROUGH)\r\nG50 S3000\r\nM98 H100\r\nM30\r\nN100 G0 X1.\r\nM99\r\n";
    EXPECT_EQ(
        RenumberPane(in, On(10)),
        "O1000\r\n(ROUGH)\r\nN10G50 S3000\r\nN20M98 H40\r\nN30M30\r\nN40G0 X1.\r\nN50M99\r\n");
}

TEST(Renumber, RewritesGotoM99AndContourReferences) {
    std::string in =
        "N3 G71 P7 Q9 U.02\r\nN7 G0 X1.\r\nN9 G1 Z-1.\r\nGOTO 7\r\nM99 P9\r\nG70 P7 Q9\r\n";
    EXPECT_EQ(RenumberPane(in, On(5)),
              "N5G71 P10 Q15 U.02\r\nN10G0 X1.\r\nN15G1 Z-1.\r\nN20GOTO 10\r\nN25M99 P15\r\nN30G70 "
              "P10 Q15\r\n");
}

TEST(Renumber, ReferenceToAMissingNumberStaysAsItWas) {
    EXPECT_EQ(RenumberPane("M98 H500\r\n(NOTE)\r\nM98 H\r\n", On(1)),
              "N1M98 H500\r\n(NOTE)\r\nN2M98 H\r\n");
}

TEST(Renumber, N999KeptWhileTheBoxIsTicked) {
    std::string in = "G0 X1.\r\nN999 M1\r\nM98 H999\r\n";
    EXPECT_EQ(RenumberPane(in, On(5)), "N5G0 X1.\r\nN999 M1\r\nN10M98 H999\r\n");
    EXPECT_EQ(RenumberPane(in, On(5, false)), "N5G0 X1.\r\nN10M1\r\nN15M98 H10\r\n");
    EXPECT_EQ(RenumberPane(in, Off()), "G0 X1.\r\nN999 M1\r\nM98 H999\r\n");
    EXPECT_EQ(RenumberPane("N999 M1\r\n", Off(false)), "M1\r\n");
}

TEST(Renumber, OffKeepsNumbersThatArePointedAt) {
    EXPECT_EQ(RenumberPane("N10 G01 X1.\r\nM98 H100\r\nN100 G0 X2.\r\nM99\r\n", Off()),
              "G01 X1.\r\nM98 H100\r\nN100 G0 X2.\r\nM99\r\n");
}

TEST(Renumber, LineEndsAndDataPage) {
    EXPECT_EQ(RenumberPane("G0 X1.\nG1 Z2.", On(5)), "N5G0 X1.\r\nN10G1 Z2.\r\n");
    std::string withPage = "G0 X1.\r\nM30\r\n$0\r\nN1 DATA\r\nBAR 1.5\r\n";
    EXPECT_EQ(RenumberPane(withPage, On(5)), "N5G0 X1.\r\nN10M30\r\n$0\r\nN1 DATA\r\nBAR 1.5\r\n");
    EXPECT_EQ(RenumberPane(withPage, Off()), "G0 X1.\r\nM30\r\n$0\r\nN1 DATA\r\nBAR 1.5\r\n");
}

TEST(Renumber, LinesThatGetNoNumber) {
    EXPECT_EQ(RenumberPane(":1234\r\n\r\n$2\r\n(A)\r\n(B\r\n", On(1)),
              ":1234\r\n\r\n$2\r\n(A)\r\nN1(B\r\n");

    // Each line alone in a pane: left as it is, or numbered.
    const struct {
        const char* line;
        const char* renumbered;
    } cases[] = {
        {"%", "%"},  // the tape mark
        {" % ", " % "},
        {"%\t", "%\t"},
        {"   ", "   "},  // only blanks
        {"\t", "\t"},
        {" (ROUGH) ", " (ROUGH) "},  // comments with blanks around them
        {"(ROUGH)\t", "(ROUGH)\t"},
        {"(A) (B)", "(A) (B)"},
        {"O1000 (SHAFT)", "O1000 (SHAFT)"},  // program header
        {"(A) G0 X1.", "N5(A) G0 X1."},      // code after a comment
        {"G0 X1. (A)", "N5G0 X1. (A)"},
        {"%1", "N5%1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(RenumberPane(std::string(c.line) + "\r\n", On(5)),
                  std::string(c.renumbered) + "\r\n");
    }
}

TEST(Renumber, ReferencesInCommentsAndHeadersAreLeftAlone) {
    // Only lines that get a new number, and the N999 lines kept as they are, have their
    // calls and jumps follow the renumbered lines.
    std::string in =
        "O1000 (M98 H100)\r\n(SEE GOTO100)\r\n  (M99 P100)  \r\n$2 (G70 P100 Q100)\r\n"
        "N100 G0 X1.\r\nGOTO100\r\nN999 M98 H100\r\n";
    EXPECT_EQ(RenumberPane(in, On(10)),
              "O1000 (M98 H100)\r\n(SEE GOTO100)\r\n  (M99 P100)  \r\n$2 (G70 P100 Q100)\r\n"
              "N10G0 X1.\r\nN20GOTO10\r\nN999 M98 H10\r\n");
}

TEST(Renumber, IncrementIsClampedAndNumbersDoNotOverflow) {
    EXPECT_EQ(RenumberPane("A\r\nB\r\n", On(0)), "N1A\r\nN2B\r\n");
    std::string many;
    for (int i = 0; i < 70'000; ++i) many += "G0\r\n";
    std::string out = RenumberPane(many, On(std::numeric_limits<int>::max()));
    EXPECT_TRUE(out.starts_with("N32767G0\r\nN65534G0\r\n"));
    EXPECT_TRUE(out.ends_with("\r\nN" + std::to_string(70'000LL * 32767) + "G0\r\n"));

    ScriptedUi ui;
    LineNumForm form(ui, FormContext{});
    for (const char* text : {"1E30", "-7", "99999999999"}) {
        SCOPED_TRACE(text);
        form.setField(LineNumForm::IncrementField, text);
        int increment = form.renumberOptions().increment;
        EXPECT_GE(increment, 1);
        EXPECT_LE(increment, MaxRenumberIncrement);
    }
}

TEST(Renumber, AnN999LineLeftAloneStillFollowsItsCall) {
    std::string in = "N50 G0 X1.\r\nN999 M98 H50\r\nN999 GOTO50\r\n";
    EXPECT_EQ(RenumberPane(in, On(10)), "N10G0 X1.\r\nN999 M98 H10\r\nN999 GOTO10\r\n");
}

TEST(Renumber, WrittenAsItIsMadeLikeTheReturnedText) {
    const std::string in =
        "%\r\nO1000\r\nN1 G71 P7 Q9\r\nN7 G0 X1.\r\n(NOTE)\r\nN9 G1 Z-1.\nM98 H7\rN999 "
        "GOTO9\r\n$0\r\nN1 DATA";
    for (const RenumberOptions& options : {On(5), On(10, false), Off(), Off(false)}) {
        std::string written;
        WriteRenumberedPane(in, options, [&](std::string_view piece) { written += piece; });
        EXPECT_EQ(written, RenumberPane(in, options));
    }
}

TEST(LineNumForm, OkRenumbersEveryPaneAndHides) {
    ScriptedUi ui;
    LineNumForm form(ui, FormContext{});
    EXPECT_EQ(form.field(LineNumForm::IncrementField), "5");
    EXPECT_EQ(form.option(LineNumForm::OnOff), 0);
    EXPECT_EQ(form.option(LineNumForm::KeepN999Box), 1);
    form.chooseOption(LineNumForm::IncrementChoice, 2);
    EXPECT_EQ(form.field(LineNumForm::IncrementField), "10");
    form.chooseOption(LineNumForm::OnOff, 1);

    Panes panes{"O1\r\nG0 X1.\r\n", "$2\r\nG0 X2.", ""};
    form.setDocument(&panes);
    std::vector<std::string> stages;
    ASSERT_TRUE(form.run(LineNumForm::OkCommand));
    EXPECT_EQ(panes[0], "O1\r\nN10G0 X1.\r\n");
    EXPECT_EQ(panes[1], "$2\r\nN10G0 X2.\r\n");
    EXPECT_EQ(panes[2], "");
    EXPECT_EQ(form.field(LineNumForm::StatusLabel), "");
    EXPECT_FALSE(form.visible());
    EXPECT_EQ(form.output(), "O1\r\nN10G0 X1.\r\n$2\r\nN10G0 X2.\r\n");
}

}  // namespace
