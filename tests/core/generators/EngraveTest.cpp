// The engraving program from the form's values: layout of lines and letters, axis
// modes and directions, centring, the header and the feed words of the final pass;
// the measure of the text and the strokes of the preview.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "generators/Engrave.h"

using namespace lathpad;
using F = EngraveFields;

namespace {

EngraveFields FieldsFor(const std::string& text) {
    EngraveFields fields = DefaultEngraveFields();
    fields.text[F::Text] = WithFinalLineBreak(text);
    return fields;
}

std::vector<std::string> ProgramLines(const EngraveFields& fields, char separator = '.') {
    EngraveProgram program = MakeEngraveProgram(fields, separator);
    EXPECT_EQ(program.problem, EngraveProblem::None);
    return test::Lines(program.text);
}

// The start lines of the letters, "(A)G0Y0Z0", in order.
std::vector<std::string> StartLines(const std::vector<std::string>& lines) {
    std::vector<std::string> starts;
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (lines[i].starts_with("(")) starts.push_back(lines[i]);
    return starts;
}

// The feed word at the end of a line, empty when it has none.
std::string FeedWord(const std::string& line) {
    auto f = line.rfind('F');
    return f == std::string::npos ? std::string() : line.substr(f);
}

}  // namespace

TEST(Engrave, TheLetterAAtTheDefaults) {
    const std::vector<std::string> expected = {
        "O0001(A)",    "(A)G0Y0Z0", "V.2",     "G1X0F10.", "W.025",   "W-.0125",
        "V-.2W.0333",  "V.2W.0333", "W-.0125", "W.025",    "W-.0125", "G0X.1",
        "V-.1W-.0167", "G1X0",      "W-.0333", "G0X.1",    "M99"};
    EXPECT_EQ(ProgramLines(FieldsFor("A")), expected);
    EngraveProgram program = MakeEngraveProgram(FieldsFor("A"), '.');
    EXPECT_TRUE(program.text.ends_with("G0X.1\r\nM99\r\n"));
}

TEST(Engrave, HeaderKeepsTheTextWithoutControlCharacters) {
    struct Case {
        std::string text;
        std::string header;
    };
    for (const Case& c :
         {Case{"AB", "O0001(AB)"}, Case{"AB\r\nCD", "O0001(ABCD)"}, Case{" ", "O0001( )"},
          Case{"", "O0001()"}, Case{"a\tb#", "O0001(ab#)"}, Case{"X\nY\rZ", "O0001(XYZ)"}}) {
        SCOPED_TRACE(c.text);
        EngraveFields fields = FieldsFor(c.text);
        fields.text[F::ProgramNumber] = "O0001";
        std::vector<std::string> lines = ProgramLines(fields);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), c.header);
        EXPECT_EQ(lines.back(), "M99");
    }
}

TEST(Engrave, EmptyAndBlankTextsWriteOnlyTheHeaderAndM99) {
    for (const std::string& text : {std::string(), std::string(" "), std::string("  \r\n \r\n")}) {
        SCOPED_TRACE("[" + text + "]");
        std::vector<std::string> lines = ProgramLines(FieldsFor(text));
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines.back(), "M99");
    }
    EXPECT_EQ(WithFinalLineBreak(""), "");
    EXPECT_EQ(WithFinalLineBreak("A"), "A\r\n");
    EXPECT_EQ(WithFinalLineBreak("A\r\n"), "A\r\n");
}

TEST(Engrave, LinesStepDownByOneLinePitchAndLettersAdvanceByTheirWidthClass) {
    // h = .2 on the diameter axis, so a line pitch is .2 + .12; w = .0666 and the
    // letter spacing .03996: a full letter advances .10656, a narrow one .05661.
    EXPECT_EQ(StartLines(ProgramLines(FieldsFor("AB\r\nC"))),
              (std::vector<std::string>{"(A)G0Y0Z0", "(B)G0Y0Z.1066", "(C)G0Y.32Z0"}));
    // Characters without a glyph write nothing but take a full letter's room.
    EXPECT_EQ(StartLines(ProgramLines(FieldsFor("IA a-"))),
              (std::vector<std::string>{"(I)G0Y0Z0", "(A)G0Y0Z.0566", "(-)G0Y0Z.3763"}));
    // Blank lines still take their room; blanks at a line's ends are trimmed.
    EXPECT_EQ(StartLines(ProgramLines(FieldsFor("  A\r\n\r\nB  "))),
              (std::vector<std::string>{"(A)G0Y0Z0", "(B)G0Y.64Z0"}));
}

TEST(Engrave, DirectionsDecideTheSignsOfEveryMove) {
    struct Case {
        std::string heightDirection, widthDirection;
        std::vector<std::string> starts;  // of "AB" over "C"
        std::string firstMove;            // D h of "A"
        std::string serifMove;            // R 2s of "A"
    };
    for (const Case& c : {
             Case{"+", "+", {"(A)G0Y0Z0", "(B)G0Y0Z.1066", "(C)G0Y.32Z0"}, "V.2", "W.025"},
             Case{"-", "+", {"(A)G0Y0Z0", "(B)G0Y0Z.1066", "(C)G0Y-.32Z0"}, "V-.2", "W.025"},
             Case{"+", "-", {"(A)G0Y0Z0", "(B)G0Y0Z-.1066", "(C)G0Y.32Z0"}, "V.2", "W-.025"},
             // Anything but "+" counts as reversed.
             Case{"+ ", "x", {"(A)G0Y0Z0", "(B)G0Y0Z-.1066", "(C)G0Y-.32Z0"}, "V-.2", "W-.025"},
         }) {
        SCOPED_TRACE(c.heightDirection + " " + c.widthDirection);
        EngraveFields fields = FieldsFor("AB\r\nC");
        fields.text[F::HeightDirection] = c.heightDirection;
        fields.text[F::WidthDirection] = c.widthDirection;
        std::vector<std::string> lines = ProgramLines(fields);
        EXPECT_EQ(StartLines(lines), c.starts);
        ASSERT_GT(lines.size(), 5u);
        EXPECT_EQ(lines[2], c.firstMove);
        EXPECT_EQ(lines[4], c.serifMove);
    }
}

TEST(Engrave, AxisModesScaleTheAmounts) {
    struct Case {
        std::string heightAxis, widthAxis, depthAxis;
        std::string firstMove, serifMove, retract;
    };
    for (const Case& c : {
             Case{"YVD", "ZWR", "XUD", "V.2", "W.025", "G0X.1"},
             Case{"YVR", "ZWR", "XUD", "V.1", "W.025", "G0X.1"},
             Case{"YVR", "ZWD", "XUR", "V.1", "W.05", "G0X.05"},
             // The depth axis knows no polar mode: it is taken as it is.
             Case{"YVR", "ZWR", "XUP", "V.1", "W.025", "G0X.05"},
             Case{"AB", "CD", "EF", "B.1", "D.025", "G0E.05"},  // no mode letter: as it is
         }) {
        SCOPED_TRACE(c.heightAxis + " " + c.widthAxis + " " + c.depthAxis);
        EngraveFields fields = FieldsFor("A");
        fields.text[F::HeightAxis] = c.heightAxis;
        fields.text[F::WidthAxis] = c.widthAxis;
        fields.text[F::DepthAxis] = c.depthAxis;
        std::vector<std::string> lines = ProgramLines(fields);
        ASSERT_GT(lines.size(), 12u);
        EXPECT_EQ(lines[2], c.firstMove);
        EXPECT_EQ(lines[4].substr(0, c.serifMove.size()), c.serifMove);
        EXPECT_EQ(lines[11], c.retract);
    }
}

TEST(Engrave, PolarAxisTakesDegreesAndItsOwnFeedWord) {
    EngraveFields fields = FieldsFor("AB");
    fields.text[F::WidthAxis] = "CHP";
    fields.text[F::Depth] = "1";
    std::vector<std::string> lines = ProgramLines(fields);
    // w = .0666 / (pi / 360) degrees on a diameter of 1; the letter spacing 0.6w.
    ASSERT_GT(lines.size(), 6u);
    EXPECT_EQ(lines[4], "H2.8648F100.");  // R 2s, s = .0125 / (pi / 360)
    EXPECT_EQ(lines[6], "V-.2H3.8159");
    EXPECT_EQ(StartLines(lines)[1], "(B)G0Y0C12.2109");

    // A feed word is written where the feed changes, and only there: the linear one
    // for moves of linear axes alone, the polar one for any move of the polar axis.
    std::vector<std::pair<std::string, std::string>> changes;
    for (const std::string& line : lines)
        if (!FeedWord(line).empty()) changes.emplace_back(line, FeedWord(line));
    ASSERT_GE(changes.size(), 5u);
    EXPECT_EQ(changes[0], (std::pair<std::string, std::string>{"G1X1.F10.", "F10."}));
    EXPECT_EQ(changes[1], (std::pair<std::string, std::string>{"H2.8648F100.", "F100."}));
    EXPECT_EQ(changes[2], (std::pair<std::string, std::string>{"G1X1.F10.", "F10."}));
    for (std::size_t i = 1; i < changes.size(); ++i)
        EXPECT_NE(changes[i].second, changes[i - 1].second) << changes[i].first;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "V.2F10."), 1);  // the stem of B
}

TEST(Engrave, PolarAxisNeedsADiameterToMeasureDegreesOn) {
    struct Case {
        std::string heightAxis, widthAxis, depth;
        EngraveProblem problem;
    };
    for (const Case& c : {Case{"YVD", "CHP", "0", EngraveProblem::DepthTooSmall},
                          Case{"CHP", "ZWR", ".09", EngraveProblem::DepthTooSmall},
                          Case{"CHP", "ZWR", ".1", EngraveProblem::None},
                          Case{"YVD", "ZWR", "0", EngraveProblem::None}}) {
        SCOPED_TRACE(c.heightAxis + " " + c.widthAxis + " " + c.depth);
        EngraveFields fields = FieldsFor("A");
        fields.text[F::HeightAxis] = c.heightAxis;
        fields.text[F::WidthAxis] = c.widthAxis;
        fields.text[F::Depth] = c.depth;
        EngraveProgram program = MakeEngraveProgram(fields, '.');
        EXPECT_EQ(program.problem, c.problem);
        EXPECT_EQ(program.text.empty(), c.problem != EngraveProblem::None);
    }
}

TEST(Engrave, AtMostFiftyLines) {
    std::string fifty;
    for (int i = 0; i < MaxEngraveLines; ++i) fifty += "A\r\n";
    EXPECT_EQ(MakeEngraveProgram(FieldsFor(fifty), '.').problem, EngraveProblem::None);
    EngraveProgram more = MakeEngraveProgram(FieldsFor(fifty + "B"), '.');
    EXPECT_EQ(more.problem, EngraveProblem::TooManyLines);
    EXPECT_TRUE(more.text.empty());
}

TEST(Engrave, CentringMovesTheStartByHalfTheMeasuredSize) {
    struct Case {
        std::string text;
        bool centreHeight, centreWidth;
        std::string heightDirection, widthDirection;
        std::vector<std::string> starts;
    };
    for (const Case& c : {
             // I-I measures w/4 + .6w + w/2 + .6w + w/4 = 2.2w; the dash still
             // advances a whole w + .6w.
             Case{"I-I",
                  false,
                  true,
                  "+",
                  "+",
                  {"(I)G0Y0Z-.0733", "(-)G0Y0Z-.0167", "(I)G0Y0Z.0899"}},
             Case{"I-I",
                  false,
                  true,
                  "+",
                  "-",
                  {"(I)G0Y0Z.0733", "(-)G0Y0Z.0167", "(I)G0Y0Z-.0899"}},
             // Two lines are (.2 + .12) * 2 - .12 = .52 high.
             Case{"A\r\nB", true, false, "+", "+", {"(A)G0Y-.26Z0", "(B)G0Y.06Z0"}},
             Case{"A\r\nB", true, false, "-", "+", {"(A)G0Y.26Z0", "(B)G0Y-.06Z0"}},
             // Each line is centred on its own width.
             Case{"AB\r\nA",
                  false,
                  true,
                  "+",
                  "+",
                  {"(A)G0Y0Z-.0866", "(B)G0Y0Z.02", "(A)G0Y.32Z-.0333"}},
         }) {
        SCOPED_TRACE(c.text + " " + c.heightDirection + c.widthDirection);
        EngraveFields fields = FieldsFor(c.text);
        fields.centreHeight = c.centreHeight;
        fields.centreWidth = c.centreWidth;
        fields.text[F::HeightDirection] = c.heightDirection;
        fields.text[F::WidthDirection] = c.widthDirection;
        EXPECT_EQ(StartLines(ProgramLines(fields)), c.starts);
    }
}

TEST(Engrave, StartPositionsAndDepthAreWrittenAsGiven) {
    EngraveFields fields = FieldsFor("-");
    fields.text[F::HeightStart] = "1.5";
    fields.text[F::WidthStart] = "-2.25abc";  // reading stops where the number does
    fields.text[F::Depth] = "-.02";
    EXPECT_EQ(ProgramLines(fields),
              (std::vector<std::string>{"O0001(-)", "(-)G0Y1.5Z-2.25", "V.1W.0167", "G1X-.02F10.",
                                        "W.0333", "G0X.08", "M99"}));
}

TEST(Engrave, CommaSeparatorStillWritesPoints) {
    EngraveFields fields = FieldsFor("A,1");
    EngraveProgram withPoint = MakeEngraveProgram(fields, '.');
    EngraveProgram withComma = MakeEngraveProgram(fields, ',');
    EXPECT_EQ(test::Lines(withComma.text).front(), "O0001(A.1)");
    EXPECT_EQ(test::Lines(withPoint.text).front(), "O0001(A,1)");
    EXPECT_EQ(withComma.text.find(','), std::string::npos);
    EXPECT_EQ(test::Lines(withComma.text).size(), test::Lines(withPoint.text).size());
}

TEST(Engrave, LineWidthsAndTextHeight) {
    struct Case {
        std::string text;
        std::vector<float> widthsInW;  // in letter widths, spacing of .6 included
        float heightInH;
    };
    for (const Case& c :
         {Case{"A", {1.0f}, 1.0f}, Case{"AB", {2.6f}, 1.0f}, Case{"I-I", {2.2f}, 1.0f},
          Case{"A B\r\n.", {4.2f, 0.25f}, 2.6f}, Case{"A\r\n\r\nA", {1.0f, 0.0f, 1.0f}, 4.2f}}) {
        SCOPED_TRACE(c.text);
        PreparedEngraving prepared = PrepareEngraving(FieldsFor(c.text));
        ASSERT_EQ(prepared.problem, EngraveProblem::None);
        const EngraveLayout& layout = prepared.layout;
        std::vector<float> widths = LineWidths(layout);
        ASSERT_EQ(widths.size(), c.widthsInW.size());
        for (std::size_t i = 0; i < widths.size(); ++i)
            EXPECT_NEAR(widths[i], c.widthsInW[i] * layout.w, 1e-6);
        EXPECT_NEAR(TextHeight(layout), c.heightInH * layout.h, 1e-6);
    }
    EXPECT_EQ(PrepareEngraving(FieldsFor("")).problem, EngraveProblem::NoText);
}

TEST(Engrave, PreviewTracesRealLengthsWhateverTheAxes) {
    // On the diameter axis h is doubled in the program; the preview shows the letter
    // .1 high on the work all the same, and the mirrored directions do not turn it.
    for (const char* heightAxis : {"YVD", "YVR", "CHP"}) {
        SCOPED_TRACE(heightAxis);
        EngraveFields fields = FieldsFor("-");
        fields.text[F::HeightAxis] = heightAxis;
        fields.text[F::HeightDirection] = "-";
        fields.text[F::Depth] = "2";
        std::optional<EngravePreview> preview = TraceEngraving(fields);
        ASSERT_TRUE(preview);
        // D 0.5h R 0.25w rapid; in; R 0.5w cut.
        ASSERT_EQ(preview->strokes.size(), 2u);
        const EngraveStroke& rapid = preview->strokes[0];
        const EngraveStroke& cut = preview->strokes[1];
        EXPECT_FALSE(rapid.cut);
        EXPECT_TRUE(cut.cut);
        EXPECT_NEAR(cut.y1, 0.05, 1e-6);
        EXPECT_NEAR(cut.x1, 0.25 * 0.0666, 1e-6);
        EXPECT_NEAR(cut.x2, 0.75 * 0.0666, 1e-6);
        ASSERT_EQ(preview->plunges.size(), 1u);
        EXPECT_NEAR(preview->plunges[0].first, cut.x1, 1e-9);
        // The box holds the strokes and the start position.
        EXPECT_EQ(preview->left, 0);
        EXPECT_EQ(preview->top, 0);
        EXPECT_NEAR(preview->right, cut.x2, 1e-9);
        EXPECT_NEAR(preview->bottom, 0.05, 1e-6);
    }
}

TEST(Engrave, PreviewJoinsLettersWithRapidsAndFollowsCentring) {
    EngraveFields fields = FieldsFor("77");
    fields.centreWidth = true;
    fields.centreHeight = true;
    std::optional<EngravePreview> preview = TraceEngraving(fields);
    ASSERT_TRUE(preview);
    const double w = 0.0666, h = 0.1;
    // Per 7: R w; D h L 0.5w (cuts); between them one rapid back to the next cell top.
    ASSERT_EQ(preview->strokes.size(), 5u);
    const double firstLeft = -(2.6 * w) / 2;
    EXPECT_NEAR(preview->strokes[0].x1, firstLeft, 1e-6);
    EXPECT_NEAR(preview->strokes[0].y1, -h / 2, 1e-6);
    const EngraveStroke& between = preview->strokes[2];
    EXPECT_FALSE(between.cut);
    EXPECT_NEAR(between.x1, firstLeft + 0.5 * w, 1e-6);
    EXPECT_NEAR(between.y1, h / 2, 1e-6);
    EXPECT_NEAR(between.x2, firstLeft + 1.6 * w, 1e-6);
    EXPECT_NEAR(between.y2, -h / 2, 1e-6);

    std::string svg = PreviewSvg(*preview);
    EXPECT_TRUE(svg.starts_with("<svg "));
    auto count = [&](const std::string& what) {
        std::size_t n = 0;
        for (auto at = svg.find(what); at != std::string::npos; at = svg.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("class=\"cut\""), 4u);
    EXPECT_EQ(count("class=\"rapid\""), 1u);
    EXPECT_EQ(count("stroke-dasharray"), 1u);
    EXPECT_EQ(count("class=\"start\""), 1u);
    EXPECT_EQ(count("class=\"plunge\""), 2u);

    EXPECT_FALSE(TraceEngraving(FieldsFor("")));
}

TEST(Engrave, CharactersWithoutGlyphAreNamedOnce) {
    EXPECT_EQ(CharactersWithoutGlyph("AB C\r\nD"), "");
    EXPECT_EQ(CharactersWithoutGlyph("Ab#b\r\n#?"), "b#?");
}

TEST(Engrave, AxisDiagramShowsTheLettersAndDirections) {
    struct Case {
        std::string heightAxis, heightDirection, widthAxis, widthDirection;
        std::string widthLine;
        std::array<std::string, 5> column;
    };
    for (const Case& c : {
             Case{"YVD", "+", "ZWR", "+", "- -----Z----- +", {"-", "|", "Y", "|", "+"}},
             Case{"XUD", "-", "CHP", "-", "+ -----C----- -", {"+", "|", "X", "|", "-"}},
             Case{"", "?", "", "", "- ---------- +", {"-", "|", "", "|", "+"}},
         }) {
        SCOPED_TRACE(c.widthLine);
        EngraveFields fields = DefaultEngraveFields();
        fields.text[F::HeightAxis] = c.heightAxis;
        fields.text[F::HeightDirection] = c.heightDirection;
        fields.text[F::WidthAxis] = c.widthAxis;
        fields.text[F::WidthDirection] = c.widthDirection;
        EngraveAxisDiagram diagram = AxisDiagram(fields);
        EXPECT_EQ(diagram.widthLine, c.widthLine);
        EXPECT_EQ(diagram.heightColumn, c.column);
    }
}
