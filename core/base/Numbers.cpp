#include "base/Numbers.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace lathpad {

namespace {

bool HasDigit(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsSkippedInNumber(char c) { return c == ' ' || c == '\t' || c == '\n'; }

double ReadRadixInteger(std::string_view digits, int radix) {
    double value = 0;
    for (char c : digits) {
        if (IsSkippedInNumber(c)) continue;
        int d;
        if (c >= '0' && c <= '9') {
            d = c - '0';
        } else if (radix == 16 && std::isxdigit(static_cast<unsigned char>(c))) {
            d = std::toupper(static_cast<unsigned char>(c)) - 'A' + 10;
        } else {
            break;
        }
        if (d >= radix) break;
        value = value * radix + d;
    }
    return value;
}

}  // namespace

double LeadingValue(std::string_view text) {
    std::size_t i = 0;
    auto skip = [&] {
        while (i < text.size() && IsSkippedInNumber(text[i])) ++i;
    };
    skip();
    if (i + 1 < text.size() && text[i] == '&') {
        char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
        if (kind == 'H') return ReadRadixInteger(text.substr(i + 2), 16);
        if (kind == 'O') return ReadRadixInteger(text.substr(i + 2), 8);
    }

    // Collect the characters that belong to the number, without the skipped blanks,
    // then let strtod read that clean text.
    std::string number;
    bool anyDigit = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    bool point = false;
    for (skip(); i < text.size(); ++i, skip()) {
        char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            number += c;
            anyDigit = true;
        } else if (c == '.' && !point) {
            number += c;
            point = true;
        } else {
            break;
        }
    }
    if (!anyDigit) return 0;
    if (i < text.size() && (std::toupper(static_cast<unsigned char>(text[i])) == 'E' ||
                            std::toupper(static_cast<unsigned char>(text[i])) == 'D')) {
        std::size_t save = i;
        std::string exponent = "e";
        ++i;
        skip();
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) exponent += text[i++];
        bool expDigits = false;
        for (skip(); i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
             ++i, skip()) {
            exponent += text[i];
            expDigits = true;
        }
        if (expDigits)
            number += exponent;
        else
            i = save;
    }
    // from_chars reads "." whatever the C locale says (the GUI runs under the user's
    // locale), and takes no "+".
    std::string_view digits = number;
    if (digits.front() == '+') digits.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    (void)end;
    return error == std::errc{} && std::isfinite(value) ? value : 0;
}

double ReadNumber(std::string& text, char decimalSeparator) {
    if (decimalSeparator == ',') {
        if (auto comma = text.find(','); comma != std::string::npos) text[comma] = '.';
    }
    return LeadingValue(text);
}

void LocalizeNumberText(std::string& text, char decimalSeparator) {
    if (decimalSeparator == ',') {
        if (auto point = text.find('.'); point != std::string::npos) text[point] = ',';
    }
}

namespace {

bool IsPlaceholder(char c) { return c == '#' || c == '0'; }

// The absolute value as decimal digits rounded, halves away from zero, to `decimals`
// places: `digits` holds the integer digits (without leading zeros) followed by the
// places, and `intCount` says how many of them are integer digits. The value is first
// taken to 15 significant digits, as the program prints it, so 2.675 rounds to 2.68.
struct Rounded {
    std::string digits;
    std::size_t intCount = 0;
};

Rounded RoundedDigits(double value, int decimals) {
    char buf[64];
    // Same digits as printf's "%.14e", without the cost of a format string.
    auto written =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const char* e = std::find(buf, written.ptr, 'e');
    int exponent = 0;
    if (e != written.ptr) std::from_chars(e + 1 + (e[1] == '+'), written.ptr, exponent);

    // The mantissa's digits stand for d0.d1d2... times 10^exponent. Lay them out as
    // integer digits followed by `decimals` places and one digit for rounding.
    const int pointPos = exponent + 1;
    Rounded r;
    r.intCount = static_cast<std::size_t>(std::max(pointPos, 0));
    const std::size_t wanted = r.intCount + static_cast<std::size_t>(decimals) + 1;
    r.digits.reserve(wanted + 1);
    if (pointPos < 0) r.digits.append(static_cast<std::size_t>(-pointPos), '0');
    for (const char* p = buf; p < e; ++p) {
        if (*p != '.') r.digits += *p;
    }
    r.digits.resize(wanted, '0');

    bool roundUp = r.digits.back() >= '5';
    r.digits.pop_back();
    if (roundUp) {
        auto k = r.digits.size();
        while (k > 0 && r.digits[k - 1] == '9') r.digits[--k] = '0';
        if (k > 0) {
            ++r.digits[k - 1];
        } else {
            r.digits.insert(r.digits.begin(), '1');
            ++r.intCount;
        }
    }
    std::size_t leadingZeros = 0;
    while (leadingZeros < r.intCount && r.digits[leadingZeros] == '0') ++leadingZeros;
    r.digits.erase(0, leadingZeros);
    r.intCount -= leadingZeros;
    return r;
}

std::string FormatSection(double value, std::string_view section, char decimalSeparator) {
    auto firstPlace = section.find_first_of("#0.");
    if (firstPlace == std::string_view::npos) return std::string(section);
    auto lastPlace = section.find_last_of("#0.");
    std::string_view prefix = section.substr(0, firstPlace);
    std::string_view suffix = section.substr(lastPlace + 1);
    std::string_view body = section.substr(firstPlace, lastPlace - firstPlace + 1);

    auto point = body.find('.');
    std::string_view left = body.substr(0, point);
    std::string_view right =
        point == std::string_view::npos ? std::string_view{} : body.substr(point + 1);
    int decimals = static_cast<int>(std::count_if(right.begin(), right.end(), IsPlaceholder));
    std::size_t forcedInt = static_cast<std::size_t>(std::count(left.begin(), left.end(), '0'));
    // "0" places right of the point always print, so digits up to the last of them stay.
    std::size_t forcedFrac = 0;
    for (std::size_t k = 0, place = 0; k < right.size(); ++k) {
        if (!IsPlaceholder(right[k])) continue;
        ++place;
        if (right[k] == '0') forcedFrac = place;
    }

    Rounded r = RoundedDigits(value, decimals);
    std::string_view intDigits(r.digits.data(), r.intCount);
    std::string_view fracDigits(r.digits.data() + r.intCount, r.digits.size() - r.intCount);
    while (fracDigits.size() > forcedFrac && fracDigits.back() == '0') fracDigits.remove_suffix(1);

    std::string out;
    out.reserve(prefix.size() + forcedInt + r.digits.size() + suffix.size() + 2);
    out += prefix;
    if (intDigits.size() < forcedInt) out.append(forcedInt - intDigits.size(), '0');
    out += intDigits;
    if (point != std::string_view::npos) {
        out += decimalSeparator;
        out += fracDigits;
    }
    out += suffix;
    return out;
}

}  // namespace

std::string FormatCnc(double value, std::string_view pattern) {
    return FormatNumber(value, pattern, '.');
}

std::string FormatNumber(double value, std::string_view pattern, char decimalSeparator) {
    if (!std::isfinite(value)) value = 0;
    // Positive, negative and zero sections; anything after a third ";" is not used.
    std::array<std::string_view, 3> sections;
    std::size_t count = 0;
    for (std::size_t start = 0; count < sections.size();) {
        std::size_t end = pattern.find(';', start);
        sections[count++] = pattern.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    std::string_view positive = sections[0];
    std::string text;
    if (count == 1 || value > 0 || (value == 0 && count < 3)) {
        text = value < 0 ? "-" + FormatSection(-value, positive, decimalSeparator)
                         : FormatSection(value, positive, decimalSeparator);
    } else if (value == 0) {
        text = FormatSection(0, sections[2], decimalSeparator);
    } else {
        std::string_view negative = sections[1];
        text = negative.empty() ? "-" + FormatSection(-value, positive, decimalSeparator)
                                : FormatSection(-value, negative, decimalSeparator);
    }
    // Zero, or a value that rounds away to nothing, would read "." or "-.": no number
    // to a reader, a damaged word to a control.
    return text.empty() || HasDigit(text) ? text : "0";
}

double FloorOfDecimal(double value) {
    const double nearest = std::round(value);
    // Decimal inputs carry binary errors of a few units in the last place.
    if (std::fabs(value - nearest) <= 1e-9 * std::max(1.0, std::fabs(value))) return nearest;
    return std::floor(value);
}

int ClampToInt(double value, int low, int high) {
    if (!(value >= low)) return low;
    if (value >= high) return high;
    return static_cast<int>(value);
}

std::optional<std::int32_t> WholeNumber(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    if (text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace lathpad
