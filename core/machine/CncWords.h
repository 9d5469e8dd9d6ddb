#pragma once
// The CNC word scanner: a program line cut into address-and-value words, as the find
// by value and the queuing-code check see it (G01X1.5 is G / 01 and X / 1.5).

#include <string>
#include <string_view>
#include <vector>

namespace lathpad {

class Ui;

struct CncWord {
    std::string AddressText;  // the non-number characters, trimmed; a comment with its parentheses
    double Value = 0;         // LeadingValue of ValueText
    std::string ValueText;    // the number characters as written; "0" for a comment
    int FirstPos = 0;         // 1-based column of the first character
    int LastPos = 0;          // 1-based column of the last one; line length + 1 for the last word

    bool operator==(const CncWord&) const = default;
};

inline constexpr int MaxCncWords = 20;
inline constexpr const char* TooManyCodesMessage = "Too many codes on one line!";

struct CncScan {
    std::vector<CncWord> words;
    bool tooMany = false;  // a 21st word would have begun; only the first 20 were kept
};

// Cuts a line into words without showing anything.
CncScan ScanCncWords(std::string_view line);
// The same into `scan`, reusing its storage. With `values` off every Value stays 0:
// searches that compare the values of a few words read them from ValueText.
void ScanCncWords(std::string_view line, CncScan& scan, bool values);
// The same; a line of more than 20 words shows "Too many codes on one line!".
std::vector<CncWord> ScanCncWords(std::string_view line, Ui& ui);

// Digits, sign, point and the characters of variable expressions belong to numbers.
bool IsCncNumberChar(char c);

// Two words match when their addresses are equal (in upper case unless `matchCase`)
// and their values are equal.
bool WordsMatch(const CncWord& a, const CncWord& b, bool matchCase);
bool AddressesMatch(std::string_view a, std::string_view b, bool matchCase);

}  // namespace lathpad
