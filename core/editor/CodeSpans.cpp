#include "editor/CodeSpans.h"

#include <cmath>
#include <optional>

#include "base/Numbers.h"
#include "machine/CncWords.h"

namespace lathpad {

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

std::optional<SpanKind> KindOfAddress(char letter) {
    switch (Upper(letter)) {
        case 'N':
            return SpanKind::LineNumber;
        case 'G':
            return SpanKind::GCode;
        case 'M':
            return SpanKind::MCode;
        case 'T':
            return SpanKind::ToolCall;
        case 'F':
        case 'S':
            return SpanKind::FeedSpeed;
        case 'X':
        case 'Y':
        case 'Z':
        case 'U':
        case 'V':
        case 'W':
        case 'A':
        case 'B':
        case 'C':
        case 'I':
        case 'J':
        case 'K':
        case 'R':
            return SpanKind::Axis;
        default:
            return std::nullopt;
    }
}

std::size_t SkipWhile(std::string_view line, std::size_t from, bool (*belongs)(char)) {
    while (from < line.size() && belongs(line[from])) ++from;
    return from;
}

class LineClassifier {
  public:
    LineClassifier(std::string_view line, const QueueCodeSet& codes, std::vector<CodeSpan>& spans)
        : line_(line), codes_(codes), spans_(spans) {}

    LineState run(LineState state) {
        spans_.clear();
        std::size_t at = SkipWhile(line_, 0, IsBlank);
        if (at + 1 < line_.size() && line_[at] == '$' && line_[at + 1] >= '0' &&
            line_[at + 1] <= '3') {
            add(at, at + 2, SpanKind::PathMarker);
            if (line_[at + 1] == '0') {
                add(at + 2, line_.size(), SpanKind::DataPage);
                return LineState::DataPage;
            }
            at += 2;
        } else if (state == LineState::DataPage) {
            add(0, line_.size(), SpanKind::DataPage);
            return LineState::DataPage;
        } else if (at < line_.size() && (Upper(line_[at]) == 'O' || line_[at] == ':')) {
            std::size_t end = SkipWhile(line_, at + 1, IsDigit);
            if (end > at + 1) {
                add(at, end, SpanKind::ProgramHeader);
                at = end;
            }
        }
        words(at);
        return LineState::Program;
    }

  private:
    void add(std::size_t from, std::size_t to, SpanKind kind) {
        if (to > from)
            spans_.push_back({static_cast<int>(from), static_cast<int>(to - from), kind});
    }

    void words(std::size_t at) {
        const std::size_t n = line_.size();
        while (at < n) {
            const char c = line_[at];
            if (c == '(') {
                std::size_t close = line_.find(')', at + 1);
                std::size_t end = close == std::string_view::npos ? n : close + 1;
                add(at, end, SpanKind::Comment);
                at = end;
            } else if (c == ';') {
                add(at, n, SpanKind::Comment);
                return;
            } else if (c == '%') {
                add(at, at + 1, SpanKind::TapeMark);
                ++at;
            } else if (c == '!') {
                at = bangCode(at);
            } else if (IsLetter(c)) {
                at = word(at);
            } else {
                ++at;
            }
        }
    }

    // "!" with the digits of the paths it waits for, and its "L" wait number.
    std::size_t bangCode(std::size_t at) {
        std::size_t end = SkipWhile(line_, at + 1, IsDigit);
        if (end < line_.size() && Upper(line_[end]) == 'L')
            end = SkipWhile(line_, end + 1, IsCncNumberChar);
        add(at, end, SpanKind::QueueCode);
        return end;
    }

    // An address and its value (blanks may stand between them, as the check reads
    // them). An address without a value is no word and gets no colour.
    std::size_t word(std::size_t at) {
        const std::size_t addressEnd = SkipWhile(line_, at, IsLetter);
        const std::size_t valueStart = SkipWhile(line_, addressEnd, IsBlank);
        const std::size_t valueEnd = SkipWhile(line_, valueStart, IsCncNumberChar);
        if (valueEnd == valueStart) return addressEnd;
        const std::string_view address = line_.substr(at, addressEnd - at);
        // Most words are refused by their first letter before their value is read.
        if (codes_.mayBeginWith(address.front()) &&
            codes_.contains(address, LeadingValue(line_.substr(valueStart, valueEnd - valueStart))))
            add(at, valueEnd, SpanKind::QueueCode);
        else if (address.size() == 1)
            if (std::optional<SpanKind> kind = KindOfAddress(address.front()))
                add(at, valueEnd, *kind);
        return valueEnd;
    }

    std::string_view line_;
    const QueueCodeSet& codes_;
    std::vector<CodeSpan>& spans_;
};

}  // namespace

LineState ClassifyLine(std::string_view line, LineState state, const QueueCodeSet& queueCodes,
                       std::vector<CodeSpan>& spans) {
    return LineClassifier(line, queueCodes, spans).run(state);
}

QueueCodeSet::QueueCodeSet(const std::vector<QueCode>& codes) {
    for (const QueCode& code : codes) {
        CncScan scan = ScanCncWords(code.code);
        // A code without a letter part would match bare numbers.
        if (scan.words.empty() || scan.words.front().AddressText.empty()) continue;
        const CncWord& first = scan.words.front();
        entries_.push_back({first.AddressText, std::trunc(first.Value)});
        firstChars_[Byte(first.AddressText.front())] = true;
    }
}

bool QueueCodeSet::contains(std::string_view address, double value) const {
    for (const Entry& entry : entries_) {
        if (entry.value == value && entry.address == address) return true;
    }
    return false;
}

}  // namespace lathpad
