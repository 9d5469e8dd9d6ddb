#pragma once
// Reading and writing numbers as the program's texts hold them.
//
// Number texts come in two forms. The CNC form always writes the decimal point as
// "." (program text, data files, LeadingValue). The locale form writes it as the
// decimal separator of the user's settings (input boxes, FormatNumber).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lathpad {

// The number at the start of the text, "." as decimal point; 0 when there is none.
// Blanks, tabs and line feeds are skipped wherever they occur inside the number;
// "&H" and "&O" introduce hexadecimal and octal integers.
double LeadingValue(std::string_view text);

// Under a "," decimal separator the first comma of `text` becomes a point (in the
// caller's text); then the LeadingValue of the text.
double ReadNumber(std::string& text, char decimalSeparator);

// Under a "," decimal separator the first point of `text` becomes a comma.
void LocalizeNumberText(std::string& text, char decimalSeparator);

// Formats a value with the program's "#"/"0" patterns ("##.####;-##.####;0", "#.###",
// "+00.0", ...). The pattern's point is written as the decimal separator. A value
// that shows only a point or a sign under its pattern (0 or -.00001 under "#.###")
// is written "0"; a pattern of "#" alone still leaves zero blank.
std::string FormatNumber(double value, std::string_view pattern, char decimalSeparator);
// The same with "." whatever the locale: numbers written into CNC code.
std::string FormatCnc(double value, std::string_view pattern);

// The whole number at or below `value`, where a value a rounding error below a whole
// number counts as that number: (144 - 6) / .3 gives 460, not 459.
double FloorOfDecimal(double value);

// `value` held to [low, high] before it becomes an int, so that a typed 1e10 gives
// `high` rather than an overflow; NaN gives `low`.
int ClampToInt(double value, int low, int high);

// A whole number written alone ("12", "+3", " -4 "); none for any other text or
// for a number beyond 32 bits.
std::optional<std::int32_t> WholeNumber(std::string_view text);

}  // namespace lathpad
