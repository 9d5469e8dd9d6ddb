#pragma once
// Small text, number and path routines that nearly every window uses.
//
// Number texts come in two forms. The CNC form always writes the decimal point as
// "." (program text, data files, LeadingValue). The locale form writes it as the
// DecimalSeparator (input boxes, FormatNumber).

#include <algorithm>
#include <cstdint>
#include <functional>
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

// The number at the start of the text, "." as decimal point; 0 when there is none.
// Blanks, tabs and line feeds are skipped wherever they occur inside the number;
// "&H" and "&O" introduce hexadecimal and octal integers.
double LeadingValue(std::string_view text);

// Under a "," DecimalSeparator the first comma of `text` becomes a point (in the
// caller's text); then the LeadingValue of the text.
double ReadNumber(std::string& text);
double ReadNumber(std::string& text, char decimalSeparator);

// Under a "," DecimalSeparator the first point of `text` becomes a comma.
void LocalizeNumberText(std::string& text);
void LocalizeNumberText(std::string& text, char decimalSeparator);

// Formats a value with the program's "#"/"0" patterns ("##.####;-##.####;0", "#.###",
// "+00.0", ...). The pattern's point is written as the decimal separator.
std::string FormatNumber(double value, std::string_view pattern);
std::string FormatNumber(double value, std::string_view pattern, char decimalSeparator);
// The same with "." whatever the locale: numbers written into CNC code.
std::string FormatCnc(double value, std::string_view pattern);

// Folder text with a trailing separator, and the bare folder without it (the root
// keeps its separator).
struct FolderPath {
    std::string folder;
    std::string bare;
};
FolderPath NormalizeFolderPath(std::string_view folder);

bool IsPathSeparator(char c);
// True when the path names an existing file (not a folder); a name with "*" or "?"
// is true when any file of its folder matches.
bool FileExists(const std::string& path);
// The real path of `name` inside `folder`, matched without regard to letter case
// (LATHPAD.PRM finds Lathpad.prm); the exact-case path when nothing matches.
std::string FindFileNoCase(const std::string& folder, std::string_view name);
// True when `text` matches `pattern` ("*" any run, "?" one character).
bool WildcardMatch(std::string_view pattern, std::string_view text, bool ignoreCase);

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

// Long loops call YieldToMessages so that windows stay responsive and Cancel works.
// The GUI installs a handler that processes pending events; without one it does nothing.
void SetYieldHandler(std::function<void()> handler);
void YieldToMessages();
void YieldTimes(std::int32_t n);

}  // namespace lathpad
