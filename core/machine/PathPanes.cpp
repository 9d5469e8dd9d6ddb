#include "machine/PathPanes.h"

#include <vector>

#include "base/Text.h"
#include "machine/MachineTypes.h"

namespace lathpad {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

// Position of `marker` at the start of a line (after a line feed); kNone if none.
std::size_t FindAtLineStart(std::string_view text, std::string_view marker) {
    std::string pattern = "\n" + std::string(marker);
    auto at = text.find(pattern);
    return at == kNone ? kNone : at + 1;
}

// Where the second program begins in a text whose paths are divided by program
// headers: the start of the second line that begins with "O" or ":". What comes before
// the first header (a "%" tape mark) belongs to the first program.
std::size_t SecondProgramHeader(std::string_view text) {
    int headers = 0;
    for (std::size_t start = 0; start < text.size();) {
        if ((text[start] == 'O' || text[start] == ':') && ++headers == 2) return start;
        std::size_t end = text.find('\n', start);
        if (end == kNone) break;
        start = end + 1;
    }
    return kNone;
}

Panes DistributeThree(std::string_view text, std::size_t p2, std::size_t p3) {
    Panes panes;
    if (p3 != kNone) panes[2] = std::string(text.substr(p3));
    if (p2 != kNone) {
        std::size_t end = p3 != kNone ? p3 : text.size();
        panes[1] = std::string(text.substr(p2, end - p2));
        panes[0] = std::string(text.substr(0, p2));
    } else if (p3 != kNone) {
        panes[0] = std::string(text.substr(0, p3));
    } else {
        panes[0] = std::string(text);
    }
    return panes;
}

}  // namespace

std::string JoinPaths(const Panes& panes) {
    std::string text;
    text.reserve(panes[0].size() + panes[1].size() + panes[2].size());
    for (const auto& pane : panes) text += pane;
    return text;
}

std::optional<Panes> SplitPaths(std::string_view text, int machineType) {
    if (text.empty()) return std::nullopt;
    PathGroup group = PathGroupOf(machineType);
    std::size_t p2 = TraitsOf(machineType).pathsByProgramHeader ? SecondProgramHeader(text)
                                                                : FindAtLineStart(text, "$2");
    Panes panes;
    switch (group) {
        case PathGroup::Three: {
            std::size_t p3 = FindAtLineStart(text, "$3");
            if (p2 != kNone && p3 != kNone && p3 < p2) return std::nullopt;
            panes = DistributeThree(text, p2, p3);
            break;
        }
        case PathGroup::Two:
            if (p2 != kNone) {
                panes[0] = std::string(text.substr(0, p2));
                panes[1] = std::string(text.substr(p2));
            } else {
                panes[0] = std::string(text);
            }
            break;
        case PathGroup::Single:
            panes[0] = std::string(text);
            break;
        case PathGroup::None:
            break;
    }
    return panes;
}

ReceivedSplit SplitReceivedText(std::string_view text, int machineType) {
    ReceivedSplit split;
    if (text.empty()) return split;
    if (std::optional<Panes> panes = SplitPaths(text, machineType)) {
        split.panes = std::move(*panes);
    } else {
        // A three-path text with "$3" before "$2".
        split.panes = DistributeThree(text, kNone, FindAtLineStart(text, "$3"));
        split.note =
            "The paths of the received program are not in the order $1, $2, $3: it was "
            "divided at $3 only, so path $3 holds the $2 lines too.";
    }
    return split;
}

Panes SplitLoadedText(std::string_view text, int machineType) {
    Panes parts;
    if (TraitsOf(machineType).pathsByProgramHeader) {
        // Every line is stored with CR LF; from the second program header on, lines
        // belong to the second path.
        std::string lines;
        lines.reserve(text.size() + 2);
        for (std::string_view line : SplitLines(text)) {
            lines += line;
            lines += CrLf;
        }
        parts = DistributeThree(lines, SecondProgramHeader(lines), kNone);
    } else {
        std::size_t p2 = text.find("$2\r\n");
        std::size_t p3 = text.find("$3\r\n");
        if (p2 != kNone && p3 != kNone && p3 < p2) {
            // "$3" before "$2": keep every character in exactly one pane by splitting
            // at the "$3" marker only.
            p2 = kNone;
        }
        parts = DistributeThree(text, p2, p3);
    }

    MergeByPathGroup(parts, machineType);
    return parts;
}

void MergeByPathGroup(Panes& parts, int machineType) {
    switch (PathGroupOf(machineType)) {
        case PathGroup::Two:
            parts[1] += parts[2];
            parts[2].clear();
            break;
        case PathGroup::Single:
        case PathGroup::None:
            parts[0] += parts[1];
            parts[0] += parts[2];
            parts[1].clear();
            parts[2].clear();
            break;
        case PathGroup::Three:
            break;
    }
}

std::string AutoSecondPath(std::string& pane1, int maxLines) {
    if (!pane1.empty() && !pane1.ends_with(CrLf)) pane1 += CrLf;

    constexpr int kMaxCodes = 49;
    std::vector<std::string> codes;
    int lineCount = 0;
    for (std::string_view raw : SplitLines(pane1)) {
        if (lineCount++ >= maxLines || static_cast<int>(codes.size()) >= kMaxCodes) break;
        std::string line = TrimBlanks(raw);
        if (line.find("N999") == std::string::npos) StripLineNumber(line);
        std::string_view l = line;
        if (l.starts_with("G700"))
            codes.emplace_back("G700");
        else if (l.starts_with("G710"))
            codes.emplace_back("G710W1");
        else if (l.starts_with("G730"))
            codes.emplace_back("G730W1");
        else if (l.starts_with("G750"))
            codes.emplace_back("G750");
        else if (l.starts_with("G999"))
            codes.emplace_back("G999");
        else if (l.starts_with("N999"))
            codes.emplace_back("N999");
        else if (l.starts_with("M99"))
            codes.emplace_back("M99");
        else if (l.starts_with("M02"))
            codes.emplace_back("M02");
        else if (l == "M2")
            codes.emplace_back("M2");
    }

    std::string pane2 = "$2";
    pane2 += CrLf;
    for (const auto& code : codes) {
        pane2 += code;
        pane2 += CrLf;
    }
    pane2 += CrLf;
    return pane2;
}

}  // namespace lathpad
