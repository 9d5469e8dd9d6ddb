#include "editor/FindInPaths.h"

#include <algorithm>

namespace lathpad {

namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameChar(char a, char b, bool matchCase) { return matchCase ? a == b : Upper(a) == Upper(b); }

}  // namespace

std::vector<TextMatch> FindAllInPane(std::string_view pane, std::string_view text, bool matchCase) {
    std::vector<TextMatch> matches;
    if (text.empty()) return matches;
    auto same = [matchCase](char a, char b) { return SameChar(a, b, matchCase); };
    for (auto at = pane.begin();;) {
        at = std::search(at, pane.end(), text.begin(), text.end(), same);
        if (at == pane.end()) break;
        matches.push_back({static_cast<std::size_t>(at - pane.begin()), text.size()});
        at += static_cast<std::ptrdiff_t>(text.size());
    }
    return matches;
}

std::vector<PathMatch> FindInPaths(const Panes& panes, int paths, std::string_view text,
                                   bool matchCase) {
    std::vector<PathMatch> found;
    for (int p = 0; p < std::min(paths, 3); ++p) {
        const std::string& pane = panes[static_cast<std::size_t>(p)];
        int line = 0;
        std::size_t lineStart = 0;
        for (const TextMatch& match : FindAllInPane(pane, text, matchCase)) {
            // Lines are counted as far as the match; the pane is read once.
            for (std::size_t lf = pane.find('\n', lineStart);
                 lf != std::string::npos && lf < match.start; lf = pane.find('\n', lineStart)) {
                ++line;
                lineStart = lf + 1;
            }
            std::size_t lineEnd = pane.find_first_of("\r\n", lineStart);
            if (lineEnd == std::string::npos) lineEnd = pane.size();
            found.push_back({p, line, match, pane.substr(lineStart, lineEnd - lineStart)});
        }
    }
    return found;
}

std::string PathMatchCaption(const PathMatch& match) {
    return "$" + std::to_string(match.path + 1) + " " + std::to_string(match.line + 1) + ": " +
           match.lineText;
}

}  // namespace lathpad
