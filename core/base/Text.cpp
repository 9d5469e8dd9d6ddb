/*
 * Byte-level text helpers that share no state and do not call each other. Some edit the caller's
 * string in place, while others return new strings. SplitLines returns views instead, so its
 * result is valid only while the text it was cut from lives unchanged.
 */
#include "base/Text.h"

#include <algorithm>
#include <cctype>

namespace lathpad {

int CountChar(std::string_view text, std::string_view ch) {
    // A `ch` that is empty or longer than one character matches nothing, which also keeps ch[0]
    // below from reading an empty view.
    if (ch.size() != 1) return 0;
    return static_cast<int>(std::count(text.begin(), text.end(), ch[0]));
}

std::vector<std::string> SplitFields(std::string_view text, std::string_view delimiters) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (delimiters.find(text[i]) != std::string_view::npos) {
            fields.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    fields.emplace_back(text.substr(start));
    return fields;
}

void RemoveSpaces(std::string& text) { std::erase(text, ' '); }

void StripLineNumber(std::string& line) {
    if (line.empty() || line[0] != 'N') return;
    std::size_t i = 1;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    line.erase(0, i);
}

void StripQuotes(std::string& path) {
    if (!path.empty() && path.front() == '"') path.erase(0, 1);
    // The emptiness test is repeated because a path of one lone quote has just been erased, and
    // back() must not be called on an empty string.
    if (!path.empty() && path.back() == '"') path.pop_back();
}

std::string ToUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Only ASCII letters change; other bytes, such as those of accented letters, pass through.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::string TrimBlanks(std::string_view text) {
    auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            // Skipping the LF of a CR LF pair keeps it from adding an empty line.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

}  // namespace lathpad
