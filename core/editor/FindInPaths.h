#pragma once
// Every occurrence of a text in the paths of a program, listed by path and line, and
// every occurrence in one pane for highlighting them all.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "machine/PathPanes.h"

namespace lathpad {

struct TextMatch {
    std::size_t start = 0;  // 0-based byte offset in the pane text
    std::size_t length = 0;
    bool operator==(const TextMatch&) const = default;
};

// The occurrences of `text` in `pane`, in order, none overlapping; none for an empty text.
std::vector<TextMatch> FindAllInPane(std::string_view pane, std::string_view text, bool matchCase);

struct PathMatch {
    int path = 0;  // 0..2
    int line = 0;  // 0-based
    TextMatch match;
    std::string lineText;  // the whole line, for the list
    bool operator==(const PathMatch&) const = default;
};

// The occurrences in the first `paths` panes, path by path.
std::vector<PathMatch> FindInPaths(const Panes& panes, int paths, std::string_view text,
                                   bool matchCase);

// "$2 12: G0 X1." - the path, the 1-based line and the line's text.
std::string PathMatchCaption(const PathMatch& match);

}  // namespace lathpad
