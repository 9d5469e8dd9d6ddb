#include "checks/Renumber.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "base/Text.h"

namespace lathpad {

namespace {

constexpr int kNone = -1;

// The kind of reference a line carries and the letters that introduce its numbers.
struct ReferenceKind {
    std::string_view first;   // "H", "GOTO" or "P"; empty when the line refers to nothing
    std::string_view second;  // "Q" for the contour cycles
};

bool ContainsAny(std::string_view line, std::initializer_list<std::string_view> words) {
    for (std::string_view w : words) {
        if (line.find(w) != std::string_view::npos) return true;
    }
    return false;
}

// The last of the rules that applies: M98 H, GOTO, M99 P, G70-G73 P and Q.
ReferenceKind KindOf(std::string_view line) {
    ReferenceKind kind;
    if (line.find("M98") != std::string_view::npos) kind = {"H", {}};
    if (line.find("GOTO") != std::string_view::npos) kind = {"GOTO", {}};
    if (line.find("M99") != std::string_view::npos) kind = {"P", {}};
    if (ContainsAny(line, {"G70", "G71", "G72", "G73"})) kind = {"P", "Q"};
    return kind;
}

// The digits after the first `letter` of the line (blanks between are allowed, as in
// "GOTO 10"): -1 without the letter, 0 without digits. `digitsAt` and `digitsEnd`
// receive where the digits are.
int NumberAfter(std::string_view line, std::string_view letter, std::size_t* digitsAt = nullptr,
                std::size_t* digitsEnd = nullptr) {
    if (letter.empty()) return kNone;
    std::size_t at = line.find(letter);
    if (at == std::string_view::npos) return kNone;
    std::size_t begin = at + letter.size();
    while (begin < line.size() && line[begin] == ' ') ++begin;
    std::size_t end = begin;
    long value = 0;
    while (end < line.size() && line[end] >= '0' && line[end] <= '9') {
        if (value < 1'000'000'000) value = value * 10 + (line[end] - '0');
        ++end;
    }
    if (digitsAt) *digitsAt = begin;
    if (digitsEnd) *digitsEnd = end;
    return static_cast<int>(value);
}

// The number a line carries: the digits after its first "N"; -1 without N or digits.
int LineNumberOf(std::string_view line) {
    std::size_t at = line.find('N');
    if (at == std::string_view::npos || at + 1 >= line.size() || line[at + 1] < '0' ||
        line[at + 1] > '9')
        return kNone;
    return NumberAfter(line.substr(at), "N");
}

bool GetsNoNumber(std::string_view line, bool isKeptN999) {
    if (line.empty() || isKeptN999) return true;
    if (line[0] == 'O' || line[0] == ':' || line[0] == '$') return true;
    return line.front() == '(' && line.back() == ')';
}

struct Line {
    std::string text;
    long long newNumber = kNone;
    ReferenceKind kind;
    int firstTarget = kNone;  // index of the line referred to
    int secondTarget = kNone;
    bool keep = false;
};

// Replaces the digits after the first `letter` with `number`.
void RewriteReference(std::string& line, std::string_view letter, long long number) {
    std::size_t begin = 0, end = 0;
    if (NumberAfter(line, letter, &begin, &end) == kNone) return;
    line.replace(begin, end - begin, std::to_string(number));
}

void Report(const RenumberProgress& progress, const char* text) {
    if (progress) progress(text);
}

}  // namespace

std::string RenumberPane(std::string_view text, const RenumberOptions& options,
                         const RenumberProgress& progress) {
    Report(progress, "Loading CNC Program");
    std::vector<Line> lines;
    for (std::string_view raw : SplitLines(text)) lines.emplace_back().text = raw;

    Report(progress, "Checking Old Line #'s");
    const int increment = std::clamp(options.increment, 1, MaxRenumberIncrement);
    std::size_t dataPage = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].text.starts_with("$0")) {
            dataPage = i;
            break;
        }
    }

    // Where each number first stands, for the references to find their lines.
    std::unordered_map<int, int> firstLineOf;
    for (std::size_t i = 0; i < dataPage; ++i) {
        int number = LineNumberOf(lines[i].text);
        if (number != kNone) firstLineOf.try_emplace(number, static_cast<int>(i));
    }
    auto targetOf = [&](int reference) {
        auto it = firstLineOf.find(reference);
        return it == firstLineOf.end() ? kNone : it->second;
    };

    long long next = increment;
    for (std::size_t i = 0; i < dataPage; ++i) {
        Line& line = lines[i];
        bool keptN999 = options.keepN999 && line.text.starts_with("N999");
        if (keptN999) line.keep = true;
        if (options.on && !GetsNoNumber(line.text, keptN999)) {
            line.newNumber = next;
            next += increment;
        }
        line.kind = KindOf(line.text);
        line.firstTarget = targetOf(NumberAfter(line.text, line.kind.first));
        line.secondTarget = targetOf(NumberAfter(line.text, line.kind.second));
    }
    for (std::size_t i = 0; i < dataPage; ++i) {
        if (lines[i].firstTarget != kNone)
            lines[static_cast<std::size_t>(lines[i].firstTarget)].keep = true;
        if (lines[i].secondTarget != kNone)
            lines[static_cast<std::size_t>(lines[i].secondTarget)].keep = true;
    }

    if (!options.on) {
        Report(progress, "Removing Line #'s");
        for (std::size_t i = 0; i < dataPage; ++i) {
            if (!lines[i].keep) StripLineNumber(lines[i].text);
        }
    } else {
        Report(progress, "Changing Line #'s");
        // A reference keeps its old number when its line is not found or gets no number.
        auto newNumberOf = [&](int target) {
            return target == kNone ? kNone : lines[static_cast<std::size_t>(target)].newNumber;
        };
        for (std::size_t i = 0; i < dataPage; ++i) {
            Line& line = lines[i];
            // References follow their lines also from a line that keeps its own number
            // (N999), so that no call or jump is left pointing at an old number.
            if (long long n = newNumberOf(line.firstTarget); n != kNone)
                RewriteReference(line.text, line.kind.first, n);
            if (long long n = newNumberOf(line.secondTarget); n != kNone)
                RewriteReference(line.text, line.kind.second, n);
            if (line.newNumber == kNone) continue;
            StripLineNumber(line.text);
            line.text.insert(0, "N" + std::to_string(line.newNumber));
        }
    }

    std::string out;
    out.reserve(text.size() + lines.size() * 6);
    for (const Line& line : lines) {
        out += line.text;
        out += CrLf;
    }
    return out;
}

Panes RenumberPanes(const Panes& panes, const RenumberOptions& options,
                    const RenumberProgress& progress) {
    Panes out;
    for (std::size_t p = 0; p < panes.size(); ++p) {
        out[p] = panes[p].empty() ? std::string() : RenumberPane(panes[p], options, progress);
    }
    return out;
}

}  // namespace lathpad
