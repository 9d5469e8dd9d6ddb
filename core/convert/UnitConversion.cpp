#include "convert/UnitConversion.h"

#include <array>
#include <cmath>
#include <initializer_list>

#include "base/Numbers.h"
#include "base/Text.h"
#include "editor/ProgramFile.h"
#include "machine/PathPanes.h"

namespace lathpad {

namespace {

constexpr double MmPerInch = 25.4;

bool Contains(std::string_view line, std::string_view code) {
    return line.find(code) != std::string_view::npos;
}

// Finds G and M codes anywhere in a line (as substrings, so "G4" is also found in
// "G400"), looking only where a G or an M stands.
class CodeFinder {
  public:
    explicit CodeFinder(std::string_view line) : line_(line) {
        for (std::size_t i = 0; i < line.size() && count_ < starts_.size(); ++i) {
            if (line[i] == 'G' || line[i] == 'M') starts_[count_++] = i;
        }
        complete_ = count_ < starts_.size() ||
                    line.find_first_of("GM", starts_.back() + 1) == std::string_view::npos;
    }

    bool has(std::string_view code) const {
        if (!complete_) return Contains(line_, code);
        for (std::size_t k = 0; k < count_; ++k) {
            if (line_.compare(starts_[k], code.size(), code) == 0) return true;
        }
        return false;
    }
    bool hasAny(std::initializer_list<std::string_view> codes) const {
        for (std::string_view code : codes) {
            if (has(code)) return true;
        }
        return false;
    }

  private:
    std::string_view line_;
    std::array<std::size_t, 16> starts_{};
    std::size_t count_ = 0;
    bool complete_ = true;  // every G and M of the line is in starts_
};

// Sub-program calls, dwells and the finishing and pattern cycles are copied whole:
// their numbers are times, program numbers or counts rather than lengths.
bool IsCopiedLine(const CodeFinder& codes) {
    if (codes.hasAny({"M98", "M99", "G04", "G4"}) && !codes.hasAny({"G40", "G41", "G42"}))
        return true;
    return codes.hasAny({"G700", "G710", "G720", "G733", "G740", "G750", "G600", "G660", "G633"});
}

// Cycles whose U and W are depths of cut or counts, not lengths to convert.
bool IsCycleLine(const CodeFinder& codes) {
    return codes.hasAny({"G730", "G732", "G760", "G762", "G763", "G620", "G630", "G632", "G635",
                         "G637", "G640", "G650", "G610"});
}

enum class LineMode { Normal, G76OneLine, G76FirstLine, G76SecondLine };

LineMode ModeOf(std::string_view line, const CodeFinder& codes) {
    if (!codes.has("G76")) return LineMode::Normal;
    if (Contains(line, "K")) return LineMode::G76OneLine;
    if (Contains(line, "Z")) return LineMode::G76SecondLine;
    if (Contains(line, "P")) return LineMode::G76FirstLine;
    return LineMode::Normal;
}

// The line without its comments: what a line "contains" is decided by its program
// words only, so a note such as (G4 DWELL NEXT) or (ROUGH) changes nothing.
std::string ProgramWords(std::string_view line) {
    std::string words;
    words.reserve(line.size());
    std::size_t i = 0;
    while (i < line.size()) {
        const std::size_t open = line.find('(', i);
        words += line.substr(i, open == std::string_view::npos ? open : open - i);
        if (open == std::string_view::npos) break;
        const std::size_t close = line.find(')', open);
        i = close == std::string_view::npos ? line.size() : close + 1;
    }
    return words;
}

bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }

struct Word {
    std::string_view address;
    std::string_view number;
};

struct CutLine {
    std::array<Word, MaxWordsPerLine> words;
    int count = 0;
    // Where the first word that did not fit begins; npos when every word fitted.
    std::size_t overflowAt = std::string_view::npos;
};

// Cuts a line into address and number words. An address is a run of characters
// other than digits, signs and points, so ",C" is one address; a comment in
// parentheses belongs to the address it follows and ends it.
CutLine CutWords(std::string_view line) {
    CutLine cut;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n && IsNumberChar(line[i])) ++i;  // nothing to attach these to
    while (i < n) {
        if (cut.count == MaxWordsPerLine) {
            cut.overflowAt = i;
            break;
        }
        const std::size_t start = i;
        while (i < n && !IsNumberChar(line[i])) {
            if (line[i] == '(') {
                std::size_t close = line.find(')', i);
                i = close == std::string_view::npos ? n : close + 1;
                break;
            }
            ++i;
        }
        const std::size_t numberStart = i;
        while (i < n && IsNumberChar(line[i])) ++i;
        cut.words[static_cast<std::size_t>(cut.count++)] = {
            line.substr(start, numberStart - start), line.substr(numberStart, i - numberStart)};
    }
    return cut;
}

enum class Treatment { Copy, Length, ImpliedDecimal };

bool IsOneOf(std::string_view address, std::initializer_list<std::string_view> set) {
    for (std::string_view a : set) {
        if (address == a) return true;
    }
    return false;
}

struct LineFacts {
    LineMode mode = LineMode::Normal;
    bool cycle = false;
    bool polarFeed = false;  // F is degrees per minute with C or H on the line
};

bool IsLengthAddress(std::string_view address) {
    if (address.size() == 2) return address == ",C" || address == ",R";
    return address.size() == 1 &&
           std::string_view("XUZWYVFRIK").find(address[0]) != std::string_view::npos;
}

Treatment NormalTreatment(std::string_view address, const LineFacts& facts) {
    if (!IsLengthAddress(address)) return Treatment::Copy;
    if (address == "F" && facts.polarFeed) return Treatment::Copy;
    if (facts.cycle && (address == "U" || address == "W")) return Treatment::Copy;
    return Treatment::Length;
}

// On threading lines every single-letter address is a length unless it is a code,
// a count or a word of the cycle's own; sequence numbers, M, S and T codes, macro
// variables and comments are never converted.
Treatment ThreadingTreatment(std::string_view address, LineMode mode) {
    if (address.size() != 1 || address[0] < 'A' || address[0] > 'Z') return Treatment::Copy;
    if (IsOneOf(address, {"G", "N", "O", "M", "S", "T"})) return Treatment::Copy;
    switch (mode) {
        case LineMode::G76OneLine:
            // I is the taper over the thread's length, a length like the others.
            if (IsOneOf(address, {"A", "P"})) return Treatment::Copy;
            if (IsOneOf(address, {"K", "D"})) return Treatment::ImpliedDecimal;
            break;
        case LineMode::G76FirstLine:
            if (address == "P") return Treatment::Copy;
            if (IsOneOf(address, {"Q", "R"})) return Treatment::ImpliedDecimal;
            break;
        case LineMode::G76SecondLine:
            if (IsOneOf(address, {"Q", "P"})) return Treatment::ImpliedDecimal;
            break;
        case LineMode::Normal:
            break;
    }
    return Treatment::Length;
}

Treatment TreatmentOf(std::string_view address, const LineFacts& facts) {
    return facts.mode == LineMode::Normal ? NormalTreatment(address, facts)
                                          : ThreadingTreatment(address, facts.mode);
}

// A value that rounds to nothing at `decimals` places is written "0" rather than
// as a bare "." or "-.".
std::string FormatRounded(double value, int decimals, std::string_view pattern) {
    constexpr double halfUnit[] = {0.5, 0.05, 0.005, 0.0005, 0.00005};
    if (std::fabs(value) < halfUnit[decimals]) return "0";
    return FormatCnc(value, pattern);
}

double ToOutputUnits(double value, ConvertDirection direction) {
    return direction == ConvertDirection::InchToMm ? value * MmPerInch : value / MmPerInch;
}

std::string ConvertLength(std::string_view number, ConvertDirection direction) {
    double value = ToOutputUnits(LeadingValue(number), direction);
    return direction == ConvertDirection::InchToMm ? FormatRounded(value, 3, "###.###;-###.###;0")
                                                   : FormatRounded(value, 4, "##.####;-##.####;0");
}

// Surface speed: feet per minute to metres per minute and back.
std::string ConvertSurfaceSpeed(std::string_view number, ConvertDirection direction) {
    double speed = LeadingValue(number);
    if (direction == ConvertDirection::InchToMm)
        return FormatRounded(speed * 12 / 1000 * MmPerInch, 0, "###;-###;0");
    return FormatRounded(speed * 1000 / 12 / MmPerInch, 0, "####;-####;0");
}

// Threading depths written without a point carry implied decimals: 4 in inch
// programs, 3 in metric ones (inch K307 is .0307, metric Q780 is .78).
std::string ConvertImpliedDecimal(std::string_view number, ConvertDirection direction) {
    const bool toMm = direction == ConvertDirection::InchToMm;
    double value = LeadingValue(number);
    if (!Contains(number, ".")) value /= toMm ? 1e4 : 1e3;
    std::string text = toMm ? FormatRounded(ToOutputUnits(value, direction), 3, "#.000")
                            : FormatRounded(ToOutputUnits(value, direction), 4, "#.0000");
    std::erase(text, '.');
    return text;
}

}  // namespace

ConvertedLine ConvertLine(std::string_view line, ConvertDirection direction) {
    const std::string words = ProgramWords(line);
    const CodeFinder codes(words);
    if (IsCopiedLine(codes)) return {std::string(line), false};

    LineFacts facts;
    facts.mode = ModeOf(words, codes);
    facts.cycle = IsCycleLine(codes);
    facts.polarFeed = words.find_first_of("CH") != std::string::npos && !Contains(words, ",C");
    const bool surfaceSpeed = codes.has("G96");

    const CutLine cut = CutWords(line);
    ConvertedLine out;
    out.text.reserve(line.size() + 16);
    for (int k = 0; k < cut.count; ++k) {
        const Word& word = cut.words[static_cast<std::size_t>(k)];
        out.text += word.address;
        if (surfaceSpeed && word.address == "S") {
            out.text += ConvertSurfaceSpeed(word.number, direction);
            continue;
        }
        Treatment treatment = TreatmentOf(word.address, facts);
        if (treatment == Treatment::Copy) {
            out.text += word.number;
        } else if (word.number.empty()) {
            out.text += '0';
        } else if (treatment == Treatment::Length) {
            out.text += ConvertLength(word.number, direction);
        } else {
            out.text += ConvertImpliedDecimal(word.number, direction);
        }
    }
    if (cut.overflowAt != std::string_view::npos) {
        out.text += line.substr(cut.overflowAt);
        out.failed = true;
    }
    if (Contains(out.text, "G65")) out.text += "(Check)";
    return out;
}

ConvertedProgram ConvertProgram(std::string_view text, ConvertDirection direction,
                                const std::function<void(int)>& progress) {
    ConvertedProgram program;
    program.inputText.reserve(text.size() + text.size() / 16);
    program.convertedText.reserve(text.size() + text.size() / 4);
    std::string line;
    for (std::string_view raw : SplitLines(text)) {
        program.inputText += raw;
        program.inputText += CrLf;
        line.assign(raw);
        // Tabs separate words as blanks do; either would hide the address after it.
        std::erase_if(line, [](char c) { return c == ' ' || c == '\t'; });
        ConvertedLine converted = ConvertLine(line, direction);
        program.convertedText += converted.text;
        program.convertedText += CrLf;
        if (converted.failed) program.failedLines.push_back(line);
        ++program.lineCount;
        if (progress) progress(program.lineCount);
    }
    return program;
}

std::string ConvertedFileBytes(std::string_view convertedText) {
    Panes panes{std::string(convertedText), {}, {}};
    TerminatePanes(panes);
    return JoinPaths(panes);
}

std::string ProposedOutputPath(std::string_view inputPath, ConvertDirection direction) {
    std::string path(inputPath);
    if (!path.empty()) path.back() = direction == ConvertDirection::InchToMm ? 'M' : 'I';
    return path;
}

std::string LineErrorMessage(std::string_view line) {
    return "There was an error reading this line  " + std::string(line);
}

}  // namespace lathpad
