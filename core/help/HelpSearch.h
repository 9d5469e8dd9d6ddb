#pragma once
// Text search in the help viewer: one step of "find next" up or down through a text,
// from the caret or from the last match, with the search state that the find window
// keeps for the whole run. Searching by CNC word value is the editor's; the help
// viewer searches text only.

#include <cstddef>
#include <string>
#include <string_view>

namespace lathpad {

class Ui;

struct SearchState {
    std::string FindText;
    bool MatchCase = false;
    bool SearchDown = true;
    // The next search starts at the caret even when the last match is selected.
    bool NewSearch = false;
    std::size_t LastFoundStart = 0;
    bool MatchFound = false;
};

// The help viewer's search state, kept while the program runs.
SearchState& HelpSearchState();

struct TextSelection {
    std::size_t start = 0;  // 0-based
    std::size_t length = 0;
};

// One search step in `text` from `selection`; returns the new selection (the match,
// or `selection` unchanged when nothing was found). Not finding the text downwards
// asks whether to go on from the top; upwards it suggests searching down.
TextSelection FindNextText(std::string_view text, TextSelection selection, SearchState& state,
                           Ui& ui);

inline constexpr const char* HelpSearchFailedMessage = "Unexpected error- please try search again ";

}  // namespace lathpad
