// The stroke font: which characters it draws, the lines its steps write, and the pen
// moves a preview traces from the same steps.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "generators/Engrave.h"
#include "generators/StrokeFont.h"

using namespace lathpad;

namespace {

const std::string FontCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-.'!";

// The amounts and words of the form's defaults: height axis Y/V in diameter, width
// axis Z/W as it is, depth X at 0, clearance .1.
GlyphAmounts DefaultAmounts() { return {0.2f, 0.0666f, 0.025f, 0.0125f}; }
GlyphWords DefaultWords() { return {"Y", "V", "Z", "W", "X", "", "-", "", "-", "0", ".1"}; }

std::vector<std::string> LinesOf(char character, const GlyphWords& words = DefaultWords()) {
    const Glyph* glyph = FindGlyph(character);
    if (!glyph) return {};
    return GlyphLines(*glyph, DefaultAmounts(), words, "0", "0");
}

// The line with the sign of every incremental word of `letter` turned round.
std::string FlipSigns(const std::string& line, char letter) {
    std::string flipped;
    for (std::size_t i = 0; i < line.size(); ++i) {
        flipped += line[i];
        if (line[i] != letter) continue;
        if (i + 1 < line.size() && line[i + 1] == '-')
            ++i;
        else
            flipped += '-';
    }
    return flipped;
}

}  // namespace

TEST(StrokeFont, DrawsTheCapitalsDigitsAndFourSignsOnly) {
    EXPECT_EQ(FontGlyphs().size(), FontCharacters.size());
    for (char c : FontCharacters) {
        SCOPED_TRACE(std::string(1, c));
        ASSERT_NE(FindGlyph(c), nullptr);
        EXPECT_EQ(FindGlyph(c)->character, c);
    }
    for (char c : std::string(" abz\"#,/:;?(\t"))
        EXPECT_EQ(FindGlyph(c), nullptr) << "character code " << int(c);
}

TEST(StrokeFont, EveryGlyphCutsBetweenInAndOutAndEndsOutOfTheCut) {
    for (const Glyph& glyph : FontGlyphs()) {
        SCOPED_TRACE(std::string(1, glyph.character));
        bool inCut = false;
        int plunges = 0;
        for (const GlyphStep& step : glyph.steps) {
            if (step.kind == GlyphStep::Kind::In) {
                EXPECT_FALSE(inCut) << "fed in twice";
                inCut = true;
                ++plunges;
            } else if (step.kind == GlyphStep::Kind::Out) {
                EXPECT_TRUE(inCut) << "retracted without a cut";
                inCut = false;
            }
        }
        EXPECT_GE(plunges, 1);
        ASSERT_FALSE(glyph.steps.empty());
        EXPECT_EQ(glyph.steps.back().kind, GlyphStep::Kind::Out);
    }
}

TEST(StrokeFont, WidthClassesOfAdvanceAndMeasure) {
    struct Case {
        char character;
        double advance;
        double measure;
    };
    for (const Case& c :
         {Case{'I', 0.25, 0.25}, Case{'!', 0.25, 0.25}, Case{'1', 0.25, 0.25},
          Case{'.', 0.25, 0.25}, Case{'\'', 0.25, 0.25}, Case{'-', 1, 0.5}, Case{'A', 1, 1},
          Case{'W', 1, 1}, Case{'0', 1, 1}, Case{' ', 1, 1}, Case{'i', 1, 1}, Case{'#', 1, 1}}) {
        SCOPED_TRACE(std::string(1, c.character));
        EXPECT_EQ(AdvanceInWidths(c.character), c.advance);
        EXPECT_EQ(MeasureInWidths(c.character), c.measure);
    }
}

TEST(StrokeFont, StartLineAndTheLinesThatReturnToTheCellTop) {
    struct Case {
        char character;
        std::size_t index;  // of the line, the start line being 0
        std::string line;
    };
    for (const Case& c : {
             Case{'A', 0, "(A)G0Y0Z0"},
             Case{'H', 10, "Y0W.0666"},    // top + R w, no G word
             Case{'K', 10, "Y0W.05"},      // top + R 0.75w
             Case{'0', 11, "G0X.1"},       // the oval ends out of the cut
             Case{'0', 12, "G0Y0"},        // then rises to the cell's top
             Case{'0', 14, "V.2W-.0666"},  // and cuts the slash to the bottom left
             Case{'!', 2, "V.1332"},       // a stem of 0.666h
             Case{'!', 4, "V.0666"},       // a rapid drop of 0.333h to the dot
             Case{'.', 1, "V.2"},
             Case{'.', 2, "G1X0"},
             Case{'.', 3, "G0X.1"},
             Case{'\'', 3, "V.05W-.0167"},
         }) {
        SCOPED_TRACE(std::string(1, c.character) + " line " + std::to_string(c.index));
        std::vector<std::string> lines = LinesOf(c.character);
        ASSERT_LT(c.index, lines.size());
        EXPECT_EQ(lines[c.index], c.line);
    }
    EXPECT_EQ(LinesOf('.').size(), 4u);
}

TEST(StrokeFont, ReversedDirectionsMirrorEveryIncrementalWord) {
    struct Case {
        bool heightReversed;
        bool widthReversed;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        GlyphWords mirrored = DefaultWords();
        if (c.heightReversed) std::swap(mirrored.downSign, mirrored.upSign);
        if (c.widthReversed) std::swap(mirrored.rightSign, mirrored.leftSign);
        for (char character : FontCharacters) {
            SCOPED_TRACE(std::string(1, character) + (c.heightReversed ? " height" : "") +
                         (c.widthReversed ? " width" : ""));
            std::vector<std::string> plain = LinesOf(character);
            std::vector<std::string> lines = LinesOf(character, mirrored);
            ASSERT_EQ(lines.size(), plain.size());
            EXPECT_EQ(lines.front(), plain.front());  // the start line is absolute
            for (std::size_t i = 1; i < lines.size(); ++i) {
                std::string expected = plain[i];
                if (c.heightReversed) expected = FlipSigns(expected, 'V');
                if (c.widthReversed) expected = FlipSigns(expected, 'W');
                EXPECT_EQ(lines[i], expected);
            }
        }
    }
}

TEST(StrokeFont, EveryGlyphAtTheDefaultsMatchesTheGoldenProgram) {
    EngraveFields fields = DefaultEngraveFields();
    fields.text[EngraveFields::Text] = WithFinalLineBreak(FontCharacters);
    EngraveProgram program = MakeEngraveProgram(fields, '.');
    ASSERT_EQ(program.problem, EngraveProblem::None);
    const auto golden = std::filesystem::path(LATHPAD_TEST_DATA_DIR) / "engrave" / "all-glyphs.CNC";
    ASSERT_TRUE(std::filesystem::exists(golden)) << golden;
    EXPECT_EQ(test::Lines(program.text), test::Lines(test::ReadBytes(golden.string())));
    EXPECT_EQ(program.text, test::ReadBytes(golden.string()));  // CR LF line ends too
}

TEST(StrokeFont, TracesCutsAndRapidsInTheLettersOwnTerms) {
    const GlyphAmounts amounts{1, 0.5, 0.1, 0.05};
    std::vector<PenMove> moves;
    TraceGlyph(*FindGlyph('7'), amounts, 2, 3, [&](const PenMove& m) { moves.push_back(m); });
    // in; R w; D h L 0.5w; out
    ASSERT_EQ(moves.size(), 3u);
    auto expect = [](const PenMove& m, double x1, double y1, double x2, double y2, bool cut) {
        EXPECT_DOUBLE_EQ(m.fromX, x1);
        EXPECT_DOUBLE_EQ(m.fromY, y1);
        EXPECT_DOUBLE_EQ(m.toX, x2);
        EXPECT_DOUBLE_EQ(m.toY, y2);
        EXPECT_EQ(m.cut, cut);
    };
    expect(moves[0], 2, 3, 2, 3, true);  // the plunge
    expect(moves[1], 2, 3, 2.5, 3, true);
    expect(moves[2], 2.5, 3, 2.25, 4, true);

    moves.clear();
    TraceGlyph(*FindGlyph('0'), amounts, 0, 0, [&](const PenMove& m) { moves.push_back(m); });
    // The first move (D 0.25h R w) is a rapid; the slash starts with a rapid to the top.
    ASSERT_GE(moves.size(), 3u);
    expect(moves.front(), 0, 0, 0.5, 0.25, false);
    expect(moves.back(), 0.5, 0, 0, 1, true);
    expect(moves[moves.size() - 3], 0.5, 0.25, 0.5, 0, false);
}
