// Find and replace in a pane, by text and by CNC word value.
// The input's first line says what to search: options, then "|", the find text and,
// after another "|", the replacement. Options: v match value, c match case, u search
// up, r replace all, digits the caret's offset. In the find and replacement texts
// \r and \n stand for a carriage return and a line feed. The rest of the input is
// the pane. Example: "v12|X1.|X2." finds X1. (X1.000, X+1) by value from offset 12.

#include <algorithm>
#include <string>

#include "FuzzSupport.h"
#include "base/ScriptedUi.h"
#include "base/Text.h"
#include "editor/FindNext.h"

using namespace lathpad;
using namespace lathpad::fuzz;

namespace {

struct Search {
    FindState state;
    bool replaceAll = false;
    std::size_t caret = 0;
};

std::string Unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'r' || text[i + 1] == 'n')) {
            out += text[++i] == 'r' ? '\r' : '\n';
        } else {
            out += text[i];
        }
    }
    return out;
}

Search ReadSearch(std::string_view line) {
    Search search;
    std::size_t bar = line.find('|');
    std::string_view options = line.substr(0, bar);
    std::string_view rest =
        bar == std::string_view::npos ? std::string_view{} : line.substr(bar + 1);
    for (char c : options) {
        if (c == 'v') search.state.MatchValue = true;
        if (c == 'c') search.state.MatchCase = true;
        if (c == 'u') search.state.SearchDown = 0;
        if (c == 'r') search.replaceAll = true;
        if (c >= '0' && c <= '9')
            search.caret = std::min<std::size_t>(search.caret * 10 + (c - '0'), 1u << 24);
    }
    std::size_t second = rest.find('|');
    search.state.FindText = Unescaped(rest.substr(0, second));
    if (second != std::string_view::npos)
        search.state.ReplaceText = Unescaped(rest.substr(second + 1));
    search.state.NewSearch = true;
    return search;
}

// A text search selects the find text, in any letter case unless matched, widened
// only to take the whole of a line end (CR LF) that it begins or ends inside.
void CheckTextMatch(const StringPane& pane, const FindState& state) {
    if (state.MatchValue) return;
    const std::string& text = pane.text();
    auto insideLineEnd = [&text](std::size_t at) {
        return at > 0 && at < text.size() && text[at - 1] == '\r' && text[at] == '\n';
    };
    const std::size_t start = pane.selectionStart();
    Require(!insideLineEnd(start) && !insideLineEnd(start + pane.selectionLength()),
            "a match never splits a line end");

    std::string selected = pane.selectedText();
    std::string find = state.FindText;
    if (!state.MatchCase) {
        selected = ToUpper(selected);
        find = ToUpper(find);
    }
    const std::size_t at = selected.find(find);
    Require(at <= 1 && selected.size() <= find.size() + 2, "a text search selects the find text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = AsText(data, size);
    const std::size_t lineEnd = input.find('\n');
    Search search = ReadSearch(input.substr(0, lineEnd));
    const std::string_view text =
        lineEnd == std::string_view::npos ? std::string_view{} : input.substr(lineEnd + 1);

    StringPane pane{std::string(text)};
    pane.select(search.caret, 0);
    ScriptedUi ui;
    if (search.replaceAll) {
        ReplaceAll(pane, search.state, ui);
        return 0;
    }
    // A few steps, each from the match before.
    for (int step = 0; step < 4 && FindNext(pane, search.state, ui); ++step) {
        CheckTextMatch(pane, search.state);
    }
    return 0;
}
