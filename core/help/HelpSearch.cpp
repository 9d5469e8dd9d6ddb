#include "help/HelpSearch.h"

#include <optional>

#include "app/Helpers.h"
#include "app/Ui.h"

namespace lathpad {

namespace {

// 0-based start of the first occurrence at or after `from`.
std::optional<std::size_t> SearchDown(std::string_view text, std::string_view wanted,
                                      std::size_t from) {
    if (from > text.size()) return std::nullopt;
    std::size_t at = text.find(wanted, from);
    if (at == std::string_view::npos) return std::nullopt;
    return at;
}

// The 1-based start positions s - 1, s - 2, ... 1 are tried in turn.
std::optional<std::size_t> SearchUp(std::string_view text, std::string_view wanted, std::size_t s) {
    for (std::size_t position = s; position > 1; --position) {
        std::size_t at = position - 2;  // 1-based position - 1, made 0-based
        if (text.substr(at, wanted.size()) == wanted) return at;
    }
    return std::nullopt;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

SearchState& HelpSearchState() {
    static SearchState state;
    return state;
}

TextSelection FindNextText(std::string_view text, TextSelection selection, SearchState& state,
                           Ui& ui) {
    state.MatchFound = false;
    std::size_t step = (selection.start == state.LastFoundStart && !state.NewSearch) ? 1 : 0;
    std::size_t s = selection.start + step;

    std::string haystack(text);
    std::string wanted = state.FindText;
    if (!state.MatchCase) {
        haystack = ToUpper(haystack);
        wanted = ToUpper(wanted);
    }

    std::optional<std::size_t> match;
    if (!wanted.empty()) {
        // Once the search has gone on from the top it has looked everywhere.
        for (bool fromTop = false;; fromTop = true) {
            match =
                state.SearchDown ? SearchDown(haystack, wanted, s) : SearchUp(haystack, wanted, s);
            if (match || !state.SearchDown || fromTop) break;
            Message question{
                "Can't find " + Quoted(state.FindText) + " Do you want to search from the top.",
                ProgramTitle, Icon::Question, Buttons::YesNo, std::nullopt};
            if (ui.ask(question) != Answer::Yes) break;
            s = 0;
        }
    }
    if (!match && !state.SearchDown) {
        ui.inform("Can't find " + Quoted(state.FindText) + " Try searching Down", ProgramTitle,
                  Icon::Question);
    }

    if (match) {
        selection = {*match, wanted.size()};
        std::string_view selected = text.substr(selection.start, selection.length);
        if (selected.find('\r') != std::string_view::npos) --selection.length;
        state.MatchFound = true;
    }
    state.LastFoundStart = selection.start;
    state.NewSearch = false;
    return selection;
}

}  // namespace lathpad
