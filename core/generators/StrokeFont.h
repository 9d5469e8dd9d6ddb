#pragma once
// The single-stroke letter font of the engraving generator: 26 capitals, the ten
// digits and "-", ".", "'" and "!". Each glyph is a list of steps in the letter's own
// terms (down toward the bottom of the letter, right toward the end of the line), so
// the same glyph fits any choice of machine axes and directions. A step is one line of
// the generated program; the same steps also trace the strokes for a preview.

#include <functional>
#include <string>
#include <vector>

namespace lathpad {

// The prepared amounts a step amount is a fraction of: letter height h and width w,
// serif length on the height axis t and on the width axis s.
enum class FontMeasure { h, w, t, s };

struct StepAmount {
    double fraction = 0;
    FontMeasure of = FontMeasure::h;
};

struct GlyphStep {
    enum class Kind {
        Move,     // an incremental move: down/up and/or right/left
        In,       // feed the depth axis to the engraving depth
        Out,      // rapid the depth axis to the clearance position
        Top,      // rapid the height axis to the top of the cell
        TopMove,  // the height axis to the top of the cell with a width move on one line
    };
    Kind kind = Kind::Move;
    int down = 0;  // +1 toward the bottom, -1 toward the top, 0 no height move
    StepAmount height;
    int right = 0;  // +1 toward the end of the line, -1 back, 0 no width move
    StepAmount width;
};

struct Glyph {
    char character = 0;
    bool narrow = false;  // a quarter of a letter width in the advance and the measure
    std::vector<GlyphStep> steps;
};

// The glyph of a character; nullptr when the font has none (a blank, small letters,
// other signs).
const Glyph* FindGlyph(char character);
// Every glyph of the font, in the order of its table.
const std::vector<Glyph>& FontGlyphs();

// How far the text advances after a character, in letter widths, before the letter
// spacing: a quarter for the narrow characters, one for every other character.
double AdvanceInWidths(char character);
// How wide a character counts when a line is measured, in letter widths: as the
// advance, except that "-" counts as half a letter.
double MeasureInWidths(char character);

// The prepared amounts, in the units of their axes.
struct GlyphAmounts {
    double h = 0;
    double w = 0;
    double t = 0;
    double s = 0;
};

// What the lines of a glyph are made of: the axis letters, the sign texts ("" or "-")
// of each direction and the formatted depth and clearance positions.
struct GlyphWords {
    std::string heightAbsolute, heightIncremental;
    std::string widthAbsolute, widthIncremental;
    std::string depthAbsolute;
    std::string downSign, upSign, rightSign, leftSign;
    std::string depth, clearance;
};

// The program lines of a glyph whose cell has its top-left corner at the formatted
// positions `top` and `left`, the start line first.
std::vector<std::string> GlyphLines(const Glyph& glyph, const GlyphAmounts& amounts,
                                    const GlyphWords& words, const std::string& top,
                                    const std::string& left);

// A glyph's moves in the letter's own terms: x grows toward the right, y toward the
// bottom. `cut` is true for a move made at the engraving depth; a plunge that does
// not move (the dot of "." and "!") is reported as a move of length zero with `cut` set.
struct PenMove {
    double fromX = 0, fromY = 0, toX = 0, toY = 0;
    bool cut = false;
};
// Traces the glyph from the cell's top-left corner at (left, top); the pen starts
// there out of the cut.
void TraceGlyph(const Glyph& glyph, const GlyphAmounts& amounts, double left, double top,
                const std::function<void(const PenMove&)>& move);

}  // namespace lathpad
