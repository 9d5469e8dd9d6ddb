#include "checks/Renumber.h"

#include <algorithm>
#include <vector>

#include "base/Text.h"

namespace lathpad {

namespace {

constexpr long long kNone = -1;

// The kind of reference a line carries and the letters that introduce its numbers.
struct ReferenceKind {
    std::string_view first;   // "H", "GOTO" or "P"; empty when the line refers to nothing
    std::string_view second;  // "Q" for the contour cycles
};

// The last of the rules that applies: M98 H, GOTO, M99 P, G70-G73 P and Q. The line is
// looked through once for all of their words.
ReferenceKind KindOf(std::string_view line) {
    bool call = false, jump = false, subReturn = false, cycle = false;
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (line[at] != 'G' && line[at] != 'M') continue;
        const std::string_view word = line.substr(at, 4);
        call = call || word.starts_with("M98");
        subReturn = subReturn || word.starts_with("M99");
        jump = jump || word == "GOTO";
        cycle = cycle ||
                (word.starts_with("G7") && word.size() > 2 && word[2] >= '0' && word[2] <= '3');
    }
    if (cycle) return {"P", "Q"};
    if (subReturn) return {"P", {}};
    if (jump) return {"GOTO", {}};
    if (call) return {"H", {}};
    return {};
}

// The digits after the first `letter` of the line (blanks between are allowed, as in
// "GOTO 10"): -1 without the letter, 0 without digits. `digitsAt` and `digitsEnd`
// receive where the digits are.
long long NumberAfter(std::string_view line, std::string_view letter,
                      std::size_t* digitsAt = nullptr, std::size_t* digitsEnd = nullptr) {
    if (letter.empty()) return kNone;
    std::size_t at = line.find(letter);
    if (at == std::string_view::npos) return kNone;
    std::size_t begin = at + letter.size();
    while (begin < line.size() && line[begin] == ' ') ++begin;
    std::size_t end = begin;
    long long value = 0;
    while (end < line.size() && line[end] >= '0' && line[end] <= '9') {
        if (value < 1'000'000'000) value = value * 10 + (line[end] - '0');
        ++end;
    }
    if (digitsAt) *digitsAt = begin;
    if (digitsEnd) *digitsEnd = end;
    return value;
}

// The number a line carries: the digits after its first "N"; -1 without N or digits.
long long LineNumberOf(std::string_view line) {
    std::size_t at = line.find('N');
    if (at == std::string_view::npos || at + 1 >= line.size() || line[at + 1] < '0' ||
        line[at + 1] > '9')
        return kNone;
    return NumberAfter(line.substr(at), "N");
}

std::string_view WithoutBlanks(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

// The lines that take a number: not the program header ("O", ":"), the path and data
// page marks ("$"), the tape mark "%", a comment line, or a line of blanks only.
bool IsProgramLine(std::string_view line) {
    if (line.starts_with('O') || line.starts_with(':') || line.starts_with('$')) return false;
    const std::string_view content = WithoutBlanks(line);
    if (content.empty() || content == "%") return false;
    return !(content.front() == '(' && content.back() == ')');
}

// The lines of a pane one after another: a CR, an LF or a CR LF pair ends a line, and
// text after the last line end is a line too.
class PaneLines {
  public:
    explicit PaneLines(std::string_view text) : rest_(text) {}

    bool next(std::string_view& line) {
        if (rest_.empty()) return false;
        std::size_t end = 0;
        while (end < rest_.size() && rest_[end] != '\r' && rest_[end] != '\n') ++end;
        line = rest_.substr(0, end);
        if (end < rest_.size())
            end += rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n' ? 2 : 1;
        rest_.remove_prefix(end);
        return true;
    }

  private:
    std::string_view rest_;
};

// Replaces the digits after the first `letter` with `number`.
void RewriteReference(std::string& line, std::string_view letter, long long number) {
    std::size_t begin = 0, end = 0;
    if (NumberAfter(line, letter, &begin, &end) == kNone) return;
    line.replace(begin, end - begin, std::to_string(number));
}

std::size_t DigitsOf(long long number) { return std::to_string(number).size(); }

void Report(const RenumberProgress& progress, const char* text) {
    if (progress) progress(text);
}

// One pane renumbered. Only the numbers that references point at are remembered, with
// the first line that carries each; the pane is read in place, line by line, whenever
// it is needed. So nothing but the text (and the result, where it is held) grows with
// the size of the pane.
class PaneRenumbering {
  public:
    PaneRenumbering(std::string_view text, const RenumberOptions& options)
        : text_(text),
          options_(options),
          increment_(std::clamp(options.increment, 1, MaxRenumberIncrement)) {
        findReferences();
        findTargets();
    }

    // Writes the lines to `put`, piece by piece. "Off": every line that is not pointed
    // at (nor a kept N999 line) loses its number. "On": the program lines are numbered
    // in steps of the increment; their references, and those of the N999 lines kept as
    // they are, follow the lines they point at.
    template <class Put>
    void write(Put put) const {
        std::string text;
        long long next = increment_;
        forEachLine([&](std::size_t index, std::string_view line, bool inProgram) {
            text = line;
            if (!inProgram) {
                // the machining data page stays as it is
            } else if (!options_.on) {
                if (!keptN999(line) && !isTarget(index, line)) StripLineNumber(text);
            } else if (takesNumber(line)) {
                StripLineNumber(text);
                followReferences(line, text);
                text.insert(0, "N" + std::to_string(next));
                next += increment_;
            } else if (keptN999(line)) {
                followReferences(line, text);
            }
            text += CrLf;
            put(text);
        });
    }

    // Every line gains at most a CR LF, a numbered line "N" and its number, a line with
    // references at most the new numbers for two of them.
    std::size_t resultSizeAtMost() const {
        const std::size_t withLineEnds = text_.size() + 2 * lineCount_;
        if (!options_.on) return withLineEnds;
        const std::size_t digits = DigitsOf(lastNumber_);
        const auto numbered = static_cast<std::size_t>(lastNumber_ / increment_);
        return withLineEnds + numbered * (1 + digits) + referringLines_ * 2 * digits;
    }

  private:
    // A number some line refers to, and the first line that carries it.
    struct Target {
        long long number = kNone;
        std::size_t line = kNoLine;
        long long newNumber = kNone;  // kNone: the line gets no number
    };
    static constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);

    // Calls visit(index, line, inProgram) for each line; the lines from the first "$0"
    // line on (the machining data page) are not in the program.
    template <class Visit>
    void forEachLine(Visit visit) const {
        PaneLines lines(text_);
        std::string_view line;
        bool inProgram = true;
        for (std::size_t index = 0; lines.next(line); ++index) {
            inProgram = inProgram && !line.starts_with("$0");
            visit(index, line, inProgram);
        }
    }

    bool keptN999(std::string_view line) const {
        return options_.keepN999 && line.starts_with("N999");
    }
    bool takesNumber(std::string_view line) const { return !keptN999(line) && IsProgramLine(line); }

    void findReferences() {
        forEachLine([&](std::size_t, std::string_view line, bool inProgram) {
            ++lineCount_;
            if (!inProgram) return;
            const ReferenceKind kind = KindOf(line);
            const std::size_t before = targets_.size();
            for (std::string_view letter : {kind.first, kind.second}) {
                if (long long number = NumberAfter(line, letter); number != kNone)
                    targets_.push_back({number});
            }
            referringLines_ += targets_.size() > before;
        });
        std::sort(targets_.begin(), targets_.end(),
                  [](const Target& a, const Target& b) { return a.number < b.number; });
        targets_.erase(
            std::unique(targets_.begin(), targets_.end(),
                        [](const Target& a, const Target& b) { return a.number == b.number; }),
            targets_.end());
    }

    // Each referred number's first line, and the number that line gets.
    void findTargets() {
        long long next = increment_;
        forEachLine([&](std::size_t index, std::string_view line, bool inProgram) {
            if (!inProgram) return;
            const long long newNumber = takesNumber(line) ? next : kNone;
            if (newNumber != kNone) next += increment_;
            Target* target = targetOf(LineNumberOf(line));
            if (target && target->line == kNoLine) {
                target->line = index;
                target->newNumber = newNumber;
            }
        });
        lastNumber_ = next - increment_;
    }

    template <class Targets>
    static auto* Find(Targets& targets, long long number) {
        auto it = std::lower_bound(targets.begin(), targets.end(), number,
                                   [](const Target& t, long long n) { return t.number < n; });
        return it != targets.end() && it->number == number ? &*it : nullptr;
    }
    Target* targetOf(long long number) { return Find(targets_, number); }
    const Target* targetOf(long long number) const { return Find(targets_, number); }

    // The line is the one a reference points at.
    bool isTarget(std::size_t index, std::string_view line) const {
        const Target* target = targetOf(LineNumberOf(line));
        return target && target->line == index;
    }

    // The references of `line` rewritten in `text` to the new numbers of their lines; a
    // reference whose line is not found or gets no number stays as it was.
    void followReferences(std::string_view line, std::string& text) const {
        const ReferenceKind kind = KindOf(line);
        if (kind.first.empty()) return;
        for (std::string_view letter : {kind.first, kind.second}) {
            const Target* target = targetOf(NumberAfter(line, letter));
            if (target && target->newNumber != kNone)
                RewriteReference(text, letter, target->newNumber);
        }
    }

    std::string_view text_;
    RenumberOptions options_;
    int increment_;
    std::vector<Target> targets_;  // by number
    std::size_t lineCount_ = 0;
    std::size_t referringLines_ = 0;
    long long lastNumber_ = 0;  // the number of the last numbered line
};

}  // namespace

std::string RenumberPane(std::string_view text, const RenumberOptions& options,
                         const RenumberProgress& progress) {
    Report(progress, "Loading CNC Program");
    Report(progress, "Checking Old Line #'s");
    const PaneRenumbering pane(text, options);
    Report(progress, options.on ? "Changing Line #'s" : "Removing Line #'s");
    std::string out;
    out.reserve(pane.resultSizeAtMost());
    pane.write([&out](std::string_view piece) { out += piece; });
    return out;
}

void WriteRenumberedPane(std::string_view text, const RenumberOptions& options,
                         const std::function<void(std::string_view)>& put) {
    PaneRenumbering(text, options).write(put);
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
