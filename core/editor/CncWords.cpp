#include "editor/CncWords.h"

#include "app/Helpers.h"
#include "app/Ui.h"

namespace lathpad {

bool IsCncNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == '*' || c == '/' || c == '[' ||
           c == ']' || c == '#';
}

namespace {

class Scanner {
public:
    explicit Scanner(CncScan& out) : out_(out) { out_.words.emplace_back().FirstPos = 1; }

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
        word.ValueText = number_;
        word.Value = LeadingValue(number_);
        number_.clear();
    }

    CncWord& current() { return out_.words.back(); }

    std::string address_;
    std::string number_;
    bool inNumber_ = false;

private:
    CncScan& out_;
};

}  // namespace

CncScan ScanCncWords(std::string_view line) {
    CncScan scan;
    if (line.empty()) return scan;
    Scanner s(scan);
    const int length = static_cast<int>(line.size());
    for (int i = 1; i <= length; ++i) {
        char c = line[static_cast<std::size_t>(i - 1)];
        if (IsCncNumberChar(c)) {
            if (!s.inNumber_) {
                s.current().AddressText = TrimBlanks(s.address_);
                s.address_.clear();
            }
            s.number_ += c;
            s.inNumber_ = true;
        } else if (c == '(') {
            if (s.inNumber_ && !s.startNextWord(i)) return scan;
            std::size_t close = line.find(')', static_cast<std::size_t>(i));
            std::size_t end = close == std::string_view::npos ? line.size() : close + 1;
            s.current().AddressText = TrimBlanks(line.substr(static_cast<std::size_t>(i - 1), end - (i - 1)));
            s.address_.clear();
            s.number_.assign(1, '0');
            s.inNumber_ = true;
            i = static_cast<int>(end);  // the loop steps past the comment's last character
        } else {
            if (s.inNumber_ && !s.startNextWord(i)) return scan;
            s.address_ += c;
            s.inNumber_ = false;
        }
    }
    if (s.inNumber_) {
        s.closeWord(length + 1);
    } else {
        s.current().LastPos = length + 1;
        s.current().AddressText = TrimBlanks(s.address_);
    }
    return scan;
}

std::vector<CncWord> ScanCncWords(std::string_view line, Ui& ui) {
    CncScan scan = ScanCncWords(line);
    if (scan.tooMany) ui.inform(TooManyCodesMessage, ProgramTitle);
    return std::move(scan.words);
}

bool WordsMatch(const CncWord& a, const CncWord& b, bool matchCase) {
    if (a.Value != b.Value) return false;
    return matchCase ? a.AddressText == b.AddressText : ToUpper(a.AddressText) == ToUpper(b.AddressText);
}

}  // namespace lathpad
