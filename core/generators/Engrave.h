#pragma once
// The engraving sub-program: a text of one or more lines laid out letter by letter
// with the stroke font, on the machine axes and directions the user names, written as
// a program that ends with M99. Also the measure of the text and the strokes of a
// preview, worked out from the same layout.

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace lathpad {

// The form's sixteen field texts and its two check boxes, by the form's indices.
struct EngraveFields {
    enum Index {
        Text = 0,
        Height = 1,
        HeightAxis = 2,
        HeightDirection = 3,
        HeightStart = 4,
        WidthAxis = 5,
        WidthDirection = 6,
        WidthStart = 7,
        DepthAxis = 8,
        DepthDirection = 9,
        Depth = 10,
        Serif = 11,
        Feed = 12,
        FileName = 13,
        ProgramNumber = 14,
        PolarFeed = 15,
        Count = 16,
    };
    std::array<std::string, Count> text;
    bool centreHeight = false;
    bool centreWidth = false;
};

// The defaults of a new form.
EngraveFields DefaultEngraveFields();

inline constexpr int MaxEngraveLines = 50;

// An axis field "YVD": absolute letter, incremental letter and mode.
struct EngraveAxis {
    enum class Mode { AsIs, Diameter, Polar };
    std::string absolute;
    std::string incremental;
    Mode mode = Mode::AsIs;
};

// Everything the layout and the program are made from, in the units of each axis.
// The amounts are kept in single precision, as the layout has always computed them.
struct EngraveLayout {
    std::vector<std::string> lines;  // trimmed text lines, empty ones included
    EngraveAxis heightAxis, widthAxis, depthAxis;
    std::string downSign, upSign;     // before an amount toward the bottom / top
    std::string rightSign, leftSign;  // before an amount toward the end / start of a line
    float h = 0, t = 0;               // letter height and serif on the height axis
    float w = 0, s = 0;               // letter width and serif on the width axis
    float letterSpacing = 0, lineSpacing = 0;
    float heightStart = 0, widthStart = 0;
    float depth = 0, clearance = 0;
    float feed = 0, polarFeed = 0;
};

enum class EngraveProblem {
    None,
    NoText,         // the text is empty: there are no lines to lay out
    DepthTooSmall,  // a polar axis needs a diameter of at least 0.1 at the depth field
    TooManyLines,   // more than MaxEngraveLines lines
};

struct PreparedEngraving {
    EngraveProblem problem = EngraveProblem::None;
    EngraveLayout layout;  // complete only when problem is None
};

// The text with the line break a non-empty text must end with.
std::string WithFinalLineBreak(const std::string& text);

// Works out the layout from the field texts (the text is taken as it is).
PreparedEngraving PrepareEngraving(const EngraveFields& fields);

// The measured width of each line and the height of the whole text.
std::vector<float> LineWidths(const EngraveLayout& layout);
float TextHeight(const EngraveLayout& layout);

// The program before its feed words: the header, the block of every character that
// has a glyph, "M99". Lines without line ends.
std::vector<std::string> EngraveProgramLines(const EngraveFields& fields,
                                             const EngraveLayout& layout);

// The final pass: feed words where the feed changes, "," turned into "." under a ","
// decimal separator, CR LF after every line.
std::string WithFeedWords(const std::vector<std::string>& lines, const EngraveLayout& layout,
                          char decimalSeparator);

// The whole file for the fields, or the problem that stops it.
struct EngraveProgram {
    EngraveProblem problem = EngraveProblem::None;
    std::string text;
};
EngraveProgram MakeEngraveProgram(const EngraveFields& fields, char decimalSeparator);

// The strokes of the text in real lengths on the work, as the tool moves: x toward the
// end of a line, y toward the bottom of the letters, the start position at (0, 0).
struct EngraveStroke {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool cut = false;  // false: a rapid move out of the cut
};
struct EngravePreview {
    std::vector<EngraveStroke> strokes;
    std::vector<std::pair<double, double>> plunges;  // feeds in where the pen stands
    // The box the strokes lie in, the start position included.
    double left = 0, top = 0, right = 0, bottom = 0;
};
// Nothing when the text is empty or the values cannot be prepared.
std::optional<EngravePreview> TraceEngraving(const EngraveFields& fields);

// The preview as an SVG picture `pixelsPerUnit` to one program unit.
std::string PreviewSvg(const EngravePreview& preview, double pixelsPerUnit = 400);

// The axis diagram over the text box: the width axis's letter between the signs of
// its two directions ("- -----Z----- +"), and the height axis as a column from the
// sign at the top of a letter through its letter to the sign at the bottom.
struct EngraveAxisDiagram {
    std::string widthLine;
    std::array<std::string, 5> heightColumn;
};
EngraveAxisDiagram AxisDiagram(const EngraveFields& fields);

// The characters of the text that the font has no strokes for, each once, blanks and
// line breaks left out.
std::string CharactersWithoutGlyph(const std::string& text);

}  // namespace lathpad
