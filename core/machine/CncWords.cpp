#include "machine/CncWords.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "base/Ui.h"

namespace lathpad {

bool IsCncNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == '*' || c == '/' ||
           c == '[' || c == ']' || c == '#';
}

namespace {

bool IsAddressChar(char c) { return c != '(' && !IsCncNumberChar(c); }

class Scanner {
  public:
    Scanner(CncScan& out, bool values) : out_(out), values_(values) {
        out_.words.clear();
        out_.tooMany = false;
        out_.words.emplace_back().FirstPos = 1;
    }

    // Ends the current word before column `column` and starts the next one there.
    // False when the table is full.
    bool startNextWord(int column) {
        closeWord(column - 1);
        if (static_cast<int>(out_.words.size()) == MaxCncWords) {
            out_.tooMany = true;
            return false;
        }
        out_.words.emplace_back().FirstPos = column;
        return true;
    }

    void closeWord(int lastPos) {
        CncWord& word = current();
        word.LastPos = lastPos;
        if (values_) word.Value = LeadingValue(number_);
        word.ValueText = std::move(number_);
        number_.clear();
    }

    CncWord& current() { return out_.words.back(); }

    std::string address_;
    std::string number_;
    bool inNumber_ = false;

  private:
    CncScan& out_;
    bool values_;
};

}  // namespace

CncScan ScanCncWords(std::string_view line) {
    CncScan scan;
    ScanCncWords(line, scan, true);
    return scan;
}

void ScanCncWords(std::string_view line, CncScan& scan, bool values) {
    if (line.empty()) {
        scan.words.clear();
        scan.tooMany = false;
        return;
    }
    Scanner s(scan, values);
    const std::size_t length = line.size();
    // Runs of characters of one class are taken at once; i is 0-based, columns 1-based.
    for (std::size_t i = 0; i < length;) {
        const int column = static_cast<int>(i) + 1;
        char c = line[i];
        std::size_t end = i + 1;
        if (IsCncNumberChar(c)) {
            while (end < length && IsCncNumberChar(line[end])) ++end;
            if (!s.inNumber_) {
                s.current().AddressText = TrimBlanks(s.address_);
                s.address_.clear();
            }
            s.number_.append(line.substr(i, end - i));
            s.inNumber_ = true;
        } else if (c == '(') {
            if (s.inNumber_ && !s.startNextWord(column)) return;
            std::size_t close = line.find(')', i + 1);
            end = close == std::string_view::npos ? length : close + 1;
            s.current().AddressText = TrimBlanks(line.substr(i, end - i));
            s.address_.clear();
            s.number_.assign(1, '0');
            s.inNumber_ = true;
        } else {
            if (s.inNumber_ && !s.startNextWord(column)) return;
            while (end < length && IsAddressChar(line[end])) ++end;
            s.address_.append(line.substr(i, end - i));
            s.inNumber_ = false;
        }
        i = end;
    }
    const int last = static_cast<int>(length) + 1;
    if (s.inNumber_) {
        s.closeWord(last);
    } else {
        s.current().LastPos = last;
        s.current().AddressText = TrimBlanks(s.address_);
    }
}

std::vector<CncWord> ScanCncWords(std::string_view line, Ui& ui) {
    CncScan scan = ScanCncWords(line);
    if (scan.tooMany) ui.inform(TooManyCodesMessage, ProgramTitle);
    return std::move(scan.words);
}

bool AddressesMatch(std::string_view a, std::string_view b, bool matchCase) {
    if (a.size() != b.size()) return false;
    if (matchCase) return a == b;
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upper(a[i]) != upper(b[i])) return false;
    }
    return true;
}

bool WordsMatch(const CncWord& a, const CncWord& b, bool matchCase) {
    return a.Value == b.Value && AddressesMatch(a.AddressText, b.AddressText, matchCase);
}

}  // namespace lathpad
