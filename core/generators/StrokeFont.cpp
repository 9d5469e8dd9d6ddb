#include "generators/StrokeFont.h"

#include <array>
#include <charconv>
#include <stdexcept>
#include <string_view>

#include "base/Numbers.h"
#include "base/Text.h"

namespace lathpad {

namespace {

// Every amount written into the program.
constexpr std::string_view AmountPattern = "##.####;-##.####;0";

struct GlyphRow {
    char character;
    bool narrow;
    // Steps after the start line, ";" between steps. D/U a: down/up by a; R/L a:
    // right/left by a; "D a R b": both on one line; in, out; top; "top + R a".
    // An amount is an optional fraction and one of h, w, t, s ("0.5w", "2s", "h").
    const char* steps;
};

// clang-format off
constexpr std::array<GlyphRow, 40> GlyphTable = {{
    {'A', false, "D h; in; R 2s; L s; U h R 0.5w; D h R 0.5w; L s; R 2s; L s; out; U 0.5h L 0.25w; in; L 0.5w; out"},
    {'B', false, "in; L s; R s; D h; L s; R s; R 0.875w; U 0.125h R 0.125w; U 0.25h; U 0.125h L 0.125w; L 0.875w; R 0.875w; U 0.125h R 0.125w; U 0.25h; U 0.125h L 0.125w; L 0.875w; out"},
    {'C', false, "D 0.25h R w; in; U 2t; D 2t; U 0.25h L 0.25w; L 0.5w; D 0.25h L 0.25w; D 0.5h; D 0.25h R 0.25w; R 0.5w; U 0.25h R 0.25w; out"},
    {'D', false, "in; L s; R s; D h; L s; R s; R 0.75w; U 0.25h R 0.25w; U 0.5h; U 0.25h L 0.25w; L 0.75w; out"},
    {'E', false, "R w; in; D t; U t; L w; L s; R s; D 0.5h; R 0.75w; D t; U 2t; D t; L 0.75w; D 0.5h; L s; R s; R w; U t; out"},
    {'F', false, "R w; in; D t; U t; L w; L s; R s; D 0.5h; R 0.75w; D t; U 2t; D t; L 0.75w; D 0.5h; L s; R 2s; out"},
    {'G', false, "D 0.25h R w; in; U 2t; D 2t; U 0.25h L 0.25w; L 0.5w; D 0.25h L 0.25w; D 0.5h; D 0.25h R 0.25w; R 0.625w; U 0.125h R 0.125w; U 0.375h; L s; R 2s; out"},
    {'H', false, "in; L s; R 2s; L s; D h; L s; R 2s; L s; out; top + R w; in; L s; R 2s; L s; D h; L s; R 2s; L s; U 0.5h; L w; out"},
    {'I', true,  "in; L s; R 2s; L s; D h; L s; R 2s; L s; out"},
    {'J', false, "D 0.75h; in; D 0.25h R 0.25w; R 0.25w; U 0.25h R 0.25w; U 0.75h; R 0.25w; L 0.5w; out"},
    {'K', false, "in; L s; R 2s; L s; D h; L s; R 2s; L s; out; top + R 0.75w; in; L s; R 2s; L s; D 0.5h L 0.75w; D 0.5h R w; L s; R 2s; out"},
    {'L', false, "in; L s; R 2s; L s; D h; L s; R s; R w; U t; out"},
    {'M', false, "D h; in; L s; R 2s; L s; U h; L s; R s; D 0.5h R 0.5w; U 0.5h R 0.5w; R s; L s; D h; L s; R 2s; out"},
    {'N', false, "D h; in; L s; R 2s; L s; U h; L s; R s; D h R w; R s; L s; U h; L s; R 2s; out"},
    {'O', false, "D 0.25h R w; in; U 0.25h L 0.25w; L 0.5w; D 0.25h L 0.25w; D 0.5h; D 0.25h R 0.25w; R 0.5w; U 0.25h R 0.25w; U 0.5h; out"},
    {'P', false, "in; L s; R s; D h; L s; R 2s; L s; U 0.5h; R 0.875w; U 0.125h R 0.125w; U 0.25h; U 0.125h L 0.125w; L 0.875w; out"},
    {'Q', false, "D 0.25h R w; in; U 0.25h L 0.25w; L 0.5w; D 0.25h L 0.25w; D 0.5h; D 0.25h R 0.25w; R 0.5w; U 0.25h R 0.25w; U 0.5h; out; D 0.5h L 0.25w; in; D 0.25h R 0.25w; out"},
    {'R', false, "in; L s; R s; D h; L s; R 2s; L s; U 0.5h; R 0.875w; U 0.125h R 0.125w; U 0.25h; U 0.125h L 0.125w; L 0.875w; out; D 0.5h R 0.5w; in; D 0.5h R 0.5w; L s; R 2s; out"},
    {'S', false, "D 0.25h R w; in; U 2t; D 2t; U 0.25h L 0.25w; L 0.5w; D 0.25h L 0.25w; D 0.1h; D 0.3h R w; D 0.1h; D 0.25h L 0.25w; L 0.5w; U 0.25h L 0.25w; D 2t; out"},
    {'T', false, "in; D t; U t; R w; D t; U t; L 0.5w; D h; L s; R 2s; out"},
    {'U', false, "in; L s; R 2s; L s; D 0.75h; D 0.25h R 0.25w; R 0.5w; U 0.25h R 0.25w; U 0.75h; L s; R 2s; out"},
    {'V', false, "in; L s; R 2s; L s; D h R 0.5w; U h R 0.5w; L s; R 2s; out"},
    {'W', false, "in; L s; R 2s; L s; D h R 0.25w; U 0.5h R 0.25w; D 0.5h R 0.25w; U h R 0.25w; L s; R 2s; out"},
    {'X', false, "in; L s; R 2s; L s; D h R w; L s; R 2s; L s; out; U h; in; L s; R 2s; L s; D h L w; L s; R 2s; out"},
    {'Y', false, "in; L s; R 2s; L s; D 0.5h R 0.5w; U 0.5h R 0.5w; L s; R 2s; L s; D 0.5h L 0.5w; D 0.5h; L s; R 2s; out"},
    {'Z', false, "in; D t; U t; R w; D h L w; R w; U t; out"},
    {'0', false, "D 0.25h R w; in; U 0.25h L 0.25w; L 0.5w; D 0.25h L 0.25w; D 0.5h; D 0.25h R 0.25w; R 0.5w; U 0.25h R 0.25w; U 0.5h; out; top; in; D h L w; out"},
    {'1', true,  "in; D 0.25h L 0.25w; U 0.25h R 0.25w; D h; R 0.125w; L 0.25w; out"},
    {'2', false, "D 0.25h; in; U 0.25h R 0.25w; R 0.5w; D 0.25h R 0.25w; D 0.1h; D 0.65h L w; R w; out"},
    {'3', false, "D 0.25h; in; U 0.25h R 0.25w; R 0.5w; D 0.25h R 0.25w; D 0.25h L 0.25w; L 0.25w; R 0.25w; D 0.25h R 0.25w; D 0.25h L 0.25w; L 0.5w; U 0.25h L 0.25w; out"},
    {'4', false, "D h R 0.75w; in; U h; D 0.666h L 0.75w; R w; out"},
    {'5', false, "R w; in; L w; D 0.375h; R 0.75w; D 0.25h R 0.25w; D 0.125h; D 0.25h L 0.25w; L 0.5w; U 0.25h L 0.25w; out"},
    {'6', false, "D 0.25h R w; in; U 0.25h L 0.25w; L 0.5w; D 0.25h L 0.25w; D 0.5h; D 0.25h R 0.25w; R 0.5w; U 0.25h R 0.25w; U 0.25h L 0.25w; L 0.5w; D 0.25h L 0.25w; out"},
    {'7', false, "in; R w; D h L 0.5w; out"},
    {'8', false, "D 0.25h; in; U 0.25h R 0.25w; R 0.5w; D 0.25h R 0.25w; D 0.25h L 0.25w; L 0.5w; R 0.5w; D 0.25h R 0.25w; D 0.25h L 0.25w; L 0.5w; U 0.25h L 0.25w; U 0.25h R 0.25w; U 0.25h L 0.25w; out"},
    {'9', false, "D 0.5h R 0.25w; in; U 0.25h L 0.25w; U 0.25h R 0.25w; R 0.5w; D 0.25h R 0.25w; D 0.25h; L 0.75w; R 0.75w; D 0.25h; D 0.25h L 0.25w; L 0.5w; U 0.25h L 0.25w; out"},
    {'-', false, "D 0.5h R 0.25w; in; R 0.5w; out"},
    {'.', true,  "D h; in; out"},
    {'\'', true, "R 0.125w; in; D 0.25h L 0.25w; out"},
    {'!', true,  "in; D 0.666h; out; D 0.333h; in; out"},
}};
// clang-format on

[[noreturn]] void BadStep(char character, std::string_view step) {
    throw std::logic_error(std::string("bad step \"") + std::string(step) + "\" in the glyph of " +
                           character);
}

// "0.5w", "2s", "h": the fraction (1 when none) and the measure it applies to.
StepAmount ParseAmount(char character, std::string_view step, std::string_view token) {
    if (token.empty()) BadStep(character, step);
    StepAmount amount{1.0, FontMeasure::h};
    switch (token.back()) {
        case 'h':
            amount.of = FontMeasure::h;
            break;
        case 'w':
            amount.of = FontMeasure::w;
            break;
        case 't':
            amount.of = FontMeasure::t;
            break;
        case 's':
            amount.of = FontMeasure::s;
            break;
        default:
            BadStep(character, step);
    }
    std::string_view number = token.substr(0, token.size() - 1);
    if (!number.empty()) {
        auto [end, error] =
            std::from_chars(number.data(), number.data() + number.size(), amount.fraction);
        if (error != std::errc() || end != number.data() + number.size()) BadStep(character, step);
    }
    return amount;
}

bool IsHeightMeasure(FontMeasure of) { return of == FontMeasure::h || of == FontMeasure::t; }

GlyphStep ParseStep(char character, std::string_view step) {
    GlyphStep parsed;
    if (step == "in") {
        parsed.kind = GlyphStep::Kind::In;
        return parsed;
    }
    if (step == "out") {
        parsed.kind = GlyphStep::Kind::Out;
        return parsed;
    }
    if (step == "top") {
        parsed.kind = GlyphStep::Kind::Top;
        return parsed;
    }
    std::string_view moves = step;
    if (moves.starts_with("top + ")) {
        parsed.kind = GlyphStep::Kind::TopMove;
        moves.remove_prefix(6);
    }
    std::vector<std::string> tokens = SplitFields(moves, " ");
    if (tokens.size() != 2 && tokens.size() != 4) BadStep(character, step);
    for (std::size_t i = 0; i < tokens.size(); i += 2) {
        StepAmount amount = ParseAmount(character, step, tokens[i + 1]);
        const std::string& direction = tokens[i];
        bool heightMove = direction == "D" || direction == "U";
        bool widthMove = direction == "R" || direction == "L";
        if (heightMove && parsed.down == 0 && IsHeightMeasure(amount.of)) {
            parsed.down = direction == "D" ? 1 : -1;
            parsed.height = amount;
        } else if (widthMove && parsed.right == 0 && !IsHeightMeasure(amount.of)) {
            parsed.right = direction == "R" ? 1 : -1;
            parsed.width = amount;
        } else {
            BadStep(character, step);
        }
    }
    if (parsed.kind == GlyphStep::Kind::TopMove && (parsed.down != 0 || parsed.right == 0))
        BadStep(character, step);
    return parsed;
}

std::vector<Glyph> ParseGlyphTable() {
    std::vector<Glyph> glyphs;
    for (const GlyphRow& row : GlyphTable) {
        Glyph glyph{row.character, row.narrow, {}};
        for (const std::string& step : SplitFields(row.steps, ";"))
            glyph.steps.push_back(ParseStep(row.character, TrimBlanks(step)));
        glyphs.push_back(std::move(glyph));
    }
    return glyphs;
}

double ValueOf(const StepAmount& amount, const GlyphAmounts& amounts) {
    switch (amount.of) {
        case FontMeasure::h:
            return amount.fraction * amounts.h;
        case FontMeasure::w:
            return amount.fraction * amounts.w;
        case FontMeasure::t:
            return amount.fraction * amounts.t;
        case FontMeasure::s:
            return amount.fraction * amounts.s;
    }
    return 0;
}

bool IsNarrow(char character) {
    const Glyph* glyph = FindGlyph(character);
    return glyph && glyph->narrow;
}

}  // namespace

const std::vector<Glyph>& FontGlyphs() {
    static const std::vector<Glyph> glyphs = ParseGlyphTable();
    return glyphs;
}

const Glyph* FindGlyph(char character) {
    for (const Glyph& glyph : FontGlyphs())
        if (glyph.character == character) return &glyph;
    return nullptr;
}

double AdvanceInWidths(char character) { return IsNarrow(character) ? 0.25 : 1.0; }

double MeasureInWidths(char character) {
    return character == '-' ? 0.5 : AdvanceInWidths(character);
}

std::vector<std::string> GlyphLines(const Glyph& glyph, const GlyphAmounts& amounts,
                                    const GlyphWords& words, const std::string& top,
                                    const std::string& left) {
    auto heightWord = [&](const GlyphStep& step) {
        return words.heightIncremental + (step.down > 0 ? words.downSign : words.upSign) +
               FormatCnc(ValueOf(step.height, amounts), AmountPattern);
    };
    auto widthWord = [&](const GlyphStep& step) {
        return words.widthIncremental + (step.right > 0 ? words.rightSign : words.leftSign) +
               FormatCnc(ValueOf(step.width, amounts), AmountPattern);
    };

    std::vector<std::string> lines;
    lines.push_back("(" + std::string(1, glyph.character) + ")G0" + words.heightAbsolute + top +
                    words.widthAbsolute + left);
    for (const GlyphStep& step : glyph.steps) {
        switch (step.kind) {
            case GlyphStep::Kind::In:
                lines.push_back("G1" + words.depthAbsolute + words.depth);
                break;
            case GlyphStep::Kind::Out:
                lines.push_back("G0" + words.depthAbsolute + words.clearance);
                break;
            case GlyphStep::Kind::Top:
                lines.push_back("G0" + words.heightAbsolute + top);
                break;
            case GlyphStep::Kind::TopMove:
                lines.push_back(words.heightAbsolute + top + widthWord(step));
                break;
            case GlyphStep::Kind::Move: {
                std::string line;
                if (step.down != 0) line += heightWord(step);
                if (step.right != 0) line += widthWord(step);
                lines.push_back(std::move(line));
                break;
            }
        }
    }
    return lines;
}

void TraceGlyph(const Glyph& glyph, const GlyphAmounts& amounts, double left, double top,
                const std::function<void(const PenMove&)>& move) {
    double x = left, y = top;
    bool inCut = false;
    auto moveTo = [&](double toX, double toY) {
        move(PenMove{x, y, toX, toY, inCut});
        x = toX;
        y = toY;
    };
    for (const GlyphStep& step : glyph.steps) {
        switch (step.kind) {
            case GlyphStep::Kind::In:
                inCut = true;
                moveTo(x, y);  // the plunge: a dot where the pen stands
                break;
            case GlyphStep::Kind::Out:
                inCut = false;
                break;
            case GlyphStep::Kind::Top:
                moveTo(x, top);
                break;
            case GlyphStep::Kind::TopMove:
                moveTo(x + step.right * ValueOf(step.width, amounts), top);
                break;
            case GlyphStep::Kind::Move:
                moveTo(x + step.right * ValueOf(step.width, amounts),
                       y + step.down * ValueOf(step.height, amounts));
                break;
        }
    }
}

}  // namespace lathpad
