#pragma once
// Small routines on texts and lines that nearly every unit uses.

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace lathpad {

inline constexpr std::string_view CrLf = "\r\n";

// True when `value` is one of `values`: the rows of the tables by machine type.
inline bool IsOneOf(int value, std::initializer_list<int> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

int CountChar(std::string_view text, std::string_view ch);
// Splits at every character of `delimiters`; k delimiters give k + 1 fields (the
// first field is element 0). An empty text gives one empty field.
std::vector<std::string> SplitFields(std::string_view text, std::string_view delimiters);
void RemoveSpaces(std::string& text);
// Drops a leading upper-case "N", its digits and the blanks after them.
void StripLineNumber(std::string& line);
// Removes one leading and then one trailing double quote.
void StripQuotes(std::string& path);

std::string ToUpper(std::string_view text);
std::string TrimBlanks(std::string_view text);
// Lines of a text cut at CR LF, CR or LF; a final line break does not start a line.
std::vector<std::string_view> SplitLines(std::string_view text);

}  // namespace lathpad
