#include "generators/Engrave.h"

#include <algorithm>
#include <cstdio>

#include "base/Numbers.h"
#include "base/Text.h"
#include "generators/StrokeFont.h"

namespace lathpad {

namespace {

constexpr std::string_view PositionPattern = "##.####;-##.####;0";
// The letter width as a fraction of the letter height, and the gaps between letters
// and lines as fractions of the letter width and height.
constexpr double WidthPerHeight = 0.666;
constexpr double SpacingFraction = 0.6;
// The length of one degree of arc is pi * D / 360 on the diameter D.
constexpr double PolarPi = 3.141592654;
constexpr double SmallestPolarDiameter = 0.1;

EngraveAxis ParseAxis(const std::string& field) {
    EngraveAxis axis;
    axis.absolute = field.substr(0, 1);
    if (field.size() > 1) axis.incremental = field.substr(1, 1);
    if (field.size() > 2 && field[2] == 'D') axis.mode = EngraveAxis::Mode::Diameter;
    if (field.size() > 2 && field[2] == 'P') axis.mode = EngraveAxis::Mode::Polar;
    return axis;
}

// Trims blanks only: other characters at a line's ends stay and take their room.
std::string TrimSpaces(std::string_view line) {
    auto first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(line.substr(first, line.find_last_not_of(' ') - first + 1));
}

std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::string_view line : SplitLines(text)) lines.push_back(TrimSpaces(line));
    return lines;
}

// A length on an axis in that axis's units: doubled on a diameter, in degrees on a
// polar axis with `degree` the length of one degree.
float OnAxis(double length, EngraveAxis::Mode mode, float degree) {
    switch (mode) {
        case EngraveAxis::Mode::Diameter:
            return static_cast<float>(2 * length);
        case EngraveAxis::Mode::Polar:
            return static_cast<float>(length / degree);
        case EngraveAxis::Mode::AsIs:
            break;
    }
    return static_cast<float>(length);
}

float LineWidth(const std::string& line, float w, float letterSpacing) {
    float width = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        width = static_cast<float>(width + MeasureInWidths(line[i]) * w);
        if (i + 1 < line.size()) width = static_cast<float>(width + letterSpacing);
    }
    return width;
}

// `value` moved by `amount` toward the bottom (or the right) when the sign of that
// direction is empty, the other way when it is "-".
float Toward(float value, const std::string& sign, double amount) {
    return static_cast<float>(sign.empty() ? value + amount : value - amount);
}

std::string Position(float value) { return FormatCnc(value, PositionPattern); }

bool TakesPart(const EngraveAxis& axis, const std::string& line) {
    auto has = [&](const std::string& letter) {
        return !letter.empty() && line.find(letter) != std::string::npos;
    };
    return has(axis.absolute) || has(axis.incremental);
}

}  // namespace

EngraveFields DefaultEngraveFields() {
    EngraveFields fields;
    fields.text = {"",    ".1", "YVD", "+",     "0",   "ZWR", "+",     "0",
                   "XUD", "-",  "0",   ".0125", "10.", "",    "O0001", "100."};
    return fields;
}

std::string WithFinalLineBreak(const std::string& text) {
    if (text.empty() || text.ends_with(CrLf)) return text;
    return text + std::string(CrLf);
}

PreparedEngraving PrepareEngraving(const EngraveFields& fields) {
    using F = EngraveFields;
    PreparedEngraving prepared;
    EngraveLayout& layout = prepared.layout;
    layout.lines = TextLines(fields.text[F::Text]);
    if (layout.lines.empty()) {
        prepared.problem = EngraveProblem::NoText;
        return prepared;
    }
    if (layout.lines.size() > MaxEngraveLines) {
        prepared.problem = EngraveProblem::TooManyLines;
        return prepared;
    }

    layout.heightAxis = ParseAxis(fields.text[F::HeightAxis]);
    layout.widthAxis = ParseAxis(fields.text[F::WidthAxis]);
    layout.depthAxis = ParseAxis(fields.text[F::DepthAxis]);
    if (layout.depthAxis.mode == EngraveAxis::Mode::Polar)
        layout.depthAxis.mode = EngraveAxis::Mode::AsIs;  // the depth axis is never rotary
    const bool down = fields.text[F::HeightDirection] == "+";
    layout.downSign = down ? "" : "-";
    layout.upSign = down ? "-" : "";
    const bool right = fields.text[F::WidthDirection] == "+";
    layout.rightSign = right ? "" : "-";
    layout.leftSign = right ? "-" : "";
    layout.heightStart = static_cast<float>(LeadingValue(fields.text[F::HeightStart]));
    layout.widthStart = static_cast<float>(LeadingValue(fields.text[F::WidthStart]));
    layout.depth = static_cast<float>(LeadingValue(fields.text[F::Depth]));
    const bool depthOnDiameter = layout.depthAxis.mode == EngraveAxis::Mode::Diameter;
    layout.clearance = static_cast<float>(layout.depth + (depthOnDiameter ? 0.1 : 0.05));

    float degree = 1;
    if (layout.heightAxis.mode == EngraveAxis::Mode::Polar ||
        layout.widthAxis.mode == EngraveAxis::Mode::Polar) {
        if (layout.depth < SmallestPolarDiameter) {
            prepared.problem = EngraveProblem::DepthTooSmall;
            return prepared;
        }
        degree = static_cast<float>(PolarPi * layout.depth / 360);
    }
    const double height = LeadingValue(fields.text[F::Height]);
    const double serif = LeadingValue(fields.text[F::Serif]);
    layout.h = OnAxis(height, layout.heightAxis.mode, degree);
    layout.t = OnAxis(serif, layout.heightAxis.mode, degree);
    // The width always derives from the height as typed, whatever the height axis is.
    layout.w = OnAxis(WidthPerHeight * height, layout.widthAxis.mode, degree);
    layout.s = OnAxis(serif, layout.widthAxis.mode, degree);
    layout.letterSpacing = static_cast<float>(SpacingFraction * layout.w);
    layout.lineSpacing = static_cast<float>(SpacingFraction * layout.h);
    layout.feed = static_cast<float>(LeadingValue(fields.text[F::Feed]));
    layout.polarFeed = static_cast<float>(LeadingValue(fields.text[F::PolarFeed]));
    return prepared;
}

std::vector<float> LineWidths(const EngraveLayout& layout) {
    std::vector<float> widths;
    for (const std::string& line : layout.lines)
        widths.push_back(LineWidth(line, layout.w, layout.letterSpacing));
    return widths;
}

float TextHeight(const EngraveLayout& layout) {
    const auto count = static_cast<float>(layout.lines.size());
    return static_cast<float>((layout.h + layout.lineSpacing) * count - layout.lineSpacing);
}

std::vector<std::string> EngraveProgramLines(const EngraveFields& fields,
                                             const EngraveLayout& layout) {
    using F = EngraveFields;
    std::string shown;
    for (char c : fields.text[F::Text])
        if (static_cast<unsigned char>(c) >= 32) shown += c;
    std::vector<std::string> program{fields.text[F::ProgramNumber] + "(" + shown + ")"};

    const GlyphAmounts amounts{layout.h, layout.w, layout.t, layout.s};
    const GlyphWords words{layout.heightAxis.absolute,
                           layout.heightAxis.incremental,
                           layout.widthAxis.absolute,
                           layout.widthAxis.incremental,
                           layout.depthAxis.absolute,
                           layout.downSign,
                           layout.upSign,
                           layout.rightSign,
                           layout.leftSign,
                           Position(layout.depth),
                           Position(layout.clearance)};
    const std::vector<float> widths = LineWidths(layout);

    float top = layout.heightStart;
    if (fields.centreHeight) top = Toward(top, layout.upSign, TextHeight(layout) / 2);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        float left = layout.widthStart;
        if (fields.centreWidth) left = Toward(left, layout.leftSign, widths[i] / 2);
        for (char c : layout.lines[i]) {
            if (const Glyph* glyph = FindGlyph(c)) {
                for (std::string& line :
                     GlyphLines(*glyph, amounts, words, Position(top), Position(left)))
                    program.push_back(std::move(line));
            }
            left = Toward(left, layout.rightSign,
                          AdvanceInWidths(c) * layout.w + layout.letterSpacing);
        }
        top = Toward(top, layout.downSign, layout.h + layout.lineSpacing);
    }
    program.emplace_back("M99");
    return program;
}

std::string WithFeedWords(const std::vector<std::string>& lines, const EngraveLayout& layout,
                          char decimalSeparator) {
    std::string out;
    bool feeding = false;
    std::string lastFeed;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        if (i > 0) {
            if (line.find("G0") != std::string::npos)
                feeding = false;
            else if (line.find("G1") != std::string::npos)
                feeding = true;
            bool linear = false, polar = false;
            for (const EngraveAxis* axis :
                 {&layout.heightAxis, &layout.widthAxis, &layout.depthAxis}) {
                if (!feeding || !TakesPart(*axis, line)) continue;
                (axis->mode == EngraveAxis::Mode::Polar ? polar : linear) = true;
            }
            if (linear || polar) {
                std::string feed =
                    polar ? FormatCnc(layout.polarFeed, "####.") : FormatCnc(layout.feed, "##.##");
                if (feed != lastFeed) {
                    line += "F" + feed;
                    lastFeed = feed;
                }
            }
        }
        if (decimalSeparator == ',') std::replace(line.begin(), line.end(), ',', '.');
        out += line;
        out += CrLf;
    }
    return out;
}

EngraveProgram MakeEngraveProgram(const EngraveFields& fields, char decimalSeparator) {
    PreparedEngraving prepared = PrepareEngraving(fields);
    if (prepared.problem != EngraveProblem::None && prepared.problem != EngraveProblem::NoText)
        return {prepared.problem, {}};
    return {EngraveProblem::None, WithFeedWords(EngraveProgramLines(fields, prepared.layout),
                                                prepared.layout, decimalSeparator)};
}

std::optional<EngravePreview> TraceEngraving(const EngraveFields& fields) {
    // The preview shows real lengths, so it lays the text out as on an axis taken as
    // it is, whatever the axes and directions of the program are.
    EngraveFields plain = fields;
    plain.text[EngraveFields::HeightAxis] = "YVR";
    plain.text[EngraveFields::WidthAxis] = "ZWR";
    plain.text[EngraveFields::HeightDirection] = "+";
    plain.text[EngraveFields::WidthDirection] = "+";
    plain.text[EngraveFields::HeightStart] = "0";
    plain.text[EngraveFields::WidthStart] = "0";
    PreparedEngraving prepared = PrepareEngraving(plain);
    if (prepared.problem != EngraveProblem::None) return std::nullopt;
    const EngraveLayout& layout = prepared.layout;

    EngravePreview preview;
    const GlyphAmounts amounts{layout.h, layout.w, layout.t, layout.s};
    const std::vector<float> widths = LineWidths(layout);
    std::optional<std::pair<double, double>> pen;
    auto take = [&](const PenMove& move) {
        if (move.cut && move.fromX == move.toX && move.fromY == move.toY)
            preview.plunges.emplace_back(move.toX, move.toY);
        else
            preview.strokes.push_back({move.fromX, move.fromY, move.toX, move.toY, move.cut});
        pen = std::pair{move.toX, move.toY};
    };

    double top = fields.centreHeight ? -TextHeight(layout) / 2.0 : 0.0;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        double left = fields.centreWidth ? -widths[i] / 2.0 : 0.0;
        for (char c : layout.lines[i]) {
            if (const Glyph* glyph = FindGlyph(c)) {
                if (pen) preview.strokes.push_back({pen->first, pen->second, left, top, false});
                pen = std::pair{left, top};
                TraceGlyph(*glyph, amounts, left, top, take);
            }
            left += AdvanceInWidths(c) * layout.w + layout.letterSpacing;
        }
        top += layout.h + layout.lineSpacing;
    }

    auto extend = [&](double x, double y) {
        preview.left = std::min(preview.left, x);
        preview.right = std::max(preview.right, x);
        preview.top = std::min(preview.top, y);
        preview.bottom = std::max(preview.bottom, y);
    };
    for (const EngraveStroke& stroke : preview.strokes) {
        extend(stroke.x1, stroke.y1);
        extend(stroke.x2, stroke.y2);
    }
    for (const auto& [x, y] : preview.plunges) extend(x, y);
    return preview;
}

std::string PreviewSvg(const EngravePreview& preview, double pixelsPerUnit) {
    const double margin = 10;
    auto px = [&](double x) { return (x - preview.left) * pixelsPerUnit + margin; };
    auto py = [&](double y) { return (y - preview.top) * pixelsPerUnit + margin; };
    auto number = [](double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", value);
        return std::string(text);
    };
    const double width = (preview.right - preview.left) * pixelsPerUnit + 2 * margin;
    const double height = (preview.bottom - preview.top) * pixelsPerUnit + 2 * margin;

    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(width) +
                      "\" height=\"" + number(height) + "\" viewBox=\"0 0 " + number(width) + " " +
                      number(height) + "\">\n";
    for (const EngraveStroke& stroke : preview.strokes) {
        svg += "<line x1=\"" + number(px(stroke.x1)) + "\" y1=\"" + number(py(stroke.y1)) +
               "\" x2=\"" + number(px(stroke.x2)) + "\" y2=\"" + number(py(stroke.y2)) + "\" ";
        svg += stroke.cut ? "class=\"cut\" stroke=\"black\" stroke-width=\"2\""
                          : "class=\"rapid\" stroke=\"gray\" stroke-width=\"1\" "
                            "stroke-dasharray=\"4 3\"";
        svg += "/>\n";
    }
    for (const auto& [x, y] : preview.plunges)
        svg += "<circle class=\"plunge\" cx=\"" + number(px(x)) + "\" cy=\"" + number(py(y)) +
               "\" r=\"2\" fill=\"black\"/>\n";
    svg += "<circle class=\"start\" cx=\"" + number(px(0)) + "\" cy=\"" + number(py(0)) +
           "\" r=\"5\" fill=\"none\" stroke=\"red\" stroke-width=\"2\"/>\n";
    svg += "</svg>\n";
    return svg;
}

EngraveAxisDiagram AxisDiagram(const EngraveFields& fields) {
    using F = EngraveFields;
    const std::string widthLetter = ParseAxis(fields.text[F::WidthAxis]).absolute;
    const std::string heightLetter = ParseAxis(fields.text[F::HeightAxis]).absolute;
    const bool leftPlus = fields.text[F::WidthDirection] == "-";
    const bool topPlus = fields.text[F::HeightDirection] == "-";
    EngraveAxisDiagram diagram;
    diagram.widthLine = std::string(leftPlus ? "+" : "-") + " -----" + widthLetter + "----- " +
                        (leftPlus ? "-" : "+");
    diagram.heightColumn = {topPlus ? "+" : "-", "|", heightLetter, "|", topPlus ? "-" : "+"};
    return diagram;
}

std::string CharactersWithoutGlyph(const std::string& text) {
    std::string missing;
    for (char c : text) {
        if (c == ' ' || c == '\r' || c == '\n' || FindGlyph(c)) continue;
        if (missing.find(c) == std::string::npos) missing += c;
    }
    return missing;
}

}  // namespace lathpad
