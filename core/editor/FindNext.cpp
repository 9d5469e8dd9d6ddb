#include "editor/FindNext.h"

#include <optional>
#include <vector>

#include "base/Numbers.h"
#include "base/Text.h"
#include "base/Ui.h"
#include "machine/CncWords.h"

namespace lathpad {

void StringPane::select(std::size_t start, std::size_t length) {
    start_ = std::min(start, text_.size());
    length_ = std::min(length, text_.size() - start_);
}

void StringPane::replaceSelection(std::string_view replacement) {
    text_.replace(start_, length_, replacement);
    start_ += replacement.size();
    length_ = 0;
}

namespace {

struct Match {
    std::size_t start = 0;
    std::size_t length = 0;
};

// Words `first`..`first + n - 1` of a line match the find words in order. The line
// was scanned without values; a value is read only where the address matches.
bool RunMatches(const std::vector<CncWord>& line, std::size_t first,
                const std::vector<CncWord>& find, bool matchCase) {
    for (std::size_t k = 0; k < find.size(); ++k) {
        const CncWord& word = line[first + k];
        if (!AddressesMatch(word.AddressText, find[k].AddressText, matchCase)) return false;
        if (LeadingValue(word.ValueText) != find[k].Value) return false;
    }
    return true;
}

// The match of words first..last of a segment that starts at `segmentStart`. The last
// word of a segment reaches one column past it; the match stops at the segment's end.
Match WordRange(const std::vector<CncWord>& words, std::size_t first, std::size_t last,
                std::size_t segmentStart, std::size_t segmentLength) {
    std::size_t from = static_cast<std::size_t>(words[first].FirstPos);
    std::size_t to = std::min(static_cast<std::size_t>(words[last].LastPos), segmentLength);
    return {segmentStart + from - 1, to >= from ? to - from + 1 : 0};
}

class Searcher {
  public:
    Searcher(const std::string& text, const FindState& state, Ui& ui)
        : text_(text), state_(state), ui_(ui) {}

    // False when the find text cannot be searched by value (the message was shown).
    bool prepare() {
        if (!state_.MatchValue) {
            if (!state_.MatchCase) {
                upper_ = ToUpper(text_);
                needle_ = ToUpper(state_.FindText);
            } else {
                needle_ = state_.FindText;
            }
            return true;
        }
        findWords_ = ScanCncWords(state_.FindText, ui_);
        for (const CncWord& word : findWords_) {
            if (word.AddressText.empty()) {
                ui_.inform(SearchByCodeMessage, ProgramTitle);
                return false;
            }
        }
        return true;
    }

    // Down: the first match starting at `from` or later. Up: the last match that
    // starts before `before`.
    std::optional<Match> down(std::size_t from) {
        return state_.MatchValue ? valueDown(from) : textDown(from);
    }
    std::optional<Match> up(std::size_t before) {
        return state_.MatchValue ? valueUp(before) : textUp(before);
    }

  private:
    const std::string& hay() const { return state_.MatchCase ? text_ : upper_; }

    std::optional<Match> textDown(std::size_t from) {
        if (needle_.empty() || from > text_.size()) return std::nullopt;
        std::size_t at = hay().find(needle_, from);
        if (at == std::string::npos) return std::nullopt;
        return Match{at, needle_.size()};
    }

    std::optional<Match> textUp(std::size_t before) {
        if (needle_.empty() || before == 0) return std::nullopt;
        std::size_t at = hay().rfind(needle_, before - 1);
        if (at == std::string::npos) return std::nullopt;
        return Match{at, needle_.size()};
    }

    std::optional<Match> valueDown(std::size_t from) {
        const std::size_t n = findWords_.size();
        if (n == 0) return std::nullopt;
        for (std::size_t b = from; b < text_.size();) {
            std::size_t lineEnd = text_.find(CrLf, b);
            std::size_t e = lineEnd == std::string::npos ? text_.size() : lineEnd;
            std::string_view segment(text_.data() + b, e - b);
            const std::vector<CncWord>& words = scanLine(segment);
            for (std::size_t j = 0; j + n <= words.size(); ++j) {
                if (RunMatches(words, j, findWords_, state_.MatchCase))
                    return WordRange(words, j, j + n - 1, b, segment.size());
            }
            if (lineEnd == std::string::npos) break;
            b = lineEnd + CrLf.size();
        }
        return std::nullopt;
    }

    std::optional<Match> valueUp(std::size_t before) {
        const std::size_t n = findWords_.size();
        if (n == 0) return std::nullopt;
        std::size_t end = std::min(before, text_.size());
        while (true) {
            std::size_t lf = end == 0 ? std::string::npos : text_.rfind('\n', end - 1);
            std::size_t lineStart = lf == std::string::npos ? 0 : lf + 1;
            std::string_view segment(text_.data() + lineStart, end - lineStart);
            const std::vector<CncWord>& words = scanLine(segment);
            for (std::size_t m = words.size(); m >= n; --m) {
                if (RunMatches(words, m - n, findWords_, state_.MatchCase))
                    return WordRange(words, m - n, m - 1, lineStart, segment.size());
            }
            if (lf == std::string::npos) return std::nullopt;
            end = (lf > 0 && text_[lf - 1] == '\r') ? lf - 1 : lf;
        }
    }

    // The words of a line, values not read; shows the message for more than 20 words.
    const std::vector<CncWord>& scanLine(std::string_view line) {
        ScanCncWords(line, lineScan_, false);
        if (lineScan_.tooMany) ui_.inform(TooManyCodesMessage, ProgramTitle);
        return lineScan_.words;
    }

    const std::string& text_;
    const FindState& state_;
    Ui& ui_;
    CncScan lineScan_;
    std::string upper_;
    std::string needle_;
    std::vector<CncWord> findWords_;
};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

struct StepResult {
    bool found = false;
    bool wrapped = false;  // searched again from the top
};

// One search step. A downward search that reaches the end asks whether to go on from
// the top; once the whole text has been searched another pass cannot find more, so a
// second Yes ends the step. With `mayWrap` off the end of the text ends the step.
StepResult FindStep(SearchPane& pane, FindState& state, Ui& ui, bool mayWrap) {
    StepResult result;
    state.MatchFound = false;
    const std::size_t selStart = pane.selectionStart();
    const bool onLastMatch =
        static_cast<long>(selStart) == state.LastFoundStart && !state.NewSearch;

    Searcher searcher(pane.text(), state, ui);
    if (!searcher.prepare()) return result;

    std::optional<Match> match;
    if (state.SearchDown == 1) {
        std::size_t from = selStart + (onLastMatch ? 1 : 0);
        while (!(match = searcher.down(from))) {
            if (!mayWrap) break;
            Answer answer = ui.ask(Message{
                "Can't find " + Quoted(state.FindText) + " Do you want to search from the top.",
                ProgramTitle, Icon::Question, Buttons::YesNo, std::nullopt});
            if (answer != Answer::Yes || result.wrapped) break;
            result.wrapped = true;
            from = 0;
        }
    } else {
        match = searcher.up(selStart);
        if (!match) {
            ui.ask(Message{"Can't find " + Quoted(state.FindText) + " Try searching Down",
                           ProgramTitle, Icon::Question, Buttons::Ok, std::nullopt});
        }
    }

    if (match) {
        const std::string& text = pane.text();
        std::size_t start = match->start, length = match->length;
        // The blanks before an address belong to its word; the selection starts at the
        // address itself. Selected from the blank, the next search (one character on)
        // would find the same word again from its address; replacing it keeps the blank.
        while (state.MatchValue && length > 0 && (text[start] == ' ' || text[start] == '\t')) {
            ++start;
            --length;
        }
        if (state.MatchValue) {
            // The last word of a line reaches one column past it.
            if (text.substr(start, length).find('\r') != std::string::npos) --length;
        } else {
            // A line end is one unit: a match that begins or ends inside a CR LF takes
            // the whole of it, so a replacement never splits one.
            if (start > 0 && text[start - 1] == '\r' && text[start] == '\n') {
                --start;
                ++length;
            }
            const std::size_t end = start + length;
            if (end > 0 && end < text.size() && text[end - 1] == '\r' && text[end] == '\n')
                ++length;
        }
        pane.select(start, length);
        state.MatchFound = true;
        result.found = true;
    }
    state.LastFoundStart = static_cast<long>(pane.selectionStart());
    state.NewSearch = false;
    return result;
}

}  // namespace

bool FindNext(SearchPane& pane, FindState& state, Ui& ui) {
    return FindStep(pane, state, ui, true).found;
}

int ReplaceAll(SearchPane& pane, FindState& state, Ui& ui) {
    int count = 0;
    bool wrapped = false;
    // Where the run began; after going on from the top it ends there, so text that was
    // replaced already is not replaced again.
    std::size_t origin = pane.selectionStart();
    while (true) {
        StepResult step = FindStep(pane, state, ui, !wrapped);
        wrapped = wrapped || step.wrapped;
        if (!step.found) break;
        std::size_t length = pane.selectionLength();
        if (wrapped && pane.selectionStart() >= origin) break;
        // A value match can select nothing (a word that is just a lone CR, which the
        // selection leaves out). It has nothing to replace, and text put in before it
        // would be followed by the same match again; the next step starts past it.
        if (length == 0) continue;
        if (wrapped) origin = origin + state.ReplaceText.size() - std::min(length, origin);
        const std::size_t start = pane.selectionStart();
        pane.replaceSelection(state.ReplaceText);
        // Upwards the next match lies before this one, never inside the replacement.
        if (state.SearchDown != 1) pane.select(start, 0);
        ++count;
    }
    return count;
}

}  // namespace lathpad
