#pragma once
// The colouring of program text: a line cut into spans of the kinds a programmer
// tells apart at a glance (sequence numbers, G and M codes, tool calls, feeds and
// speeds, axis words, comments, program headers, tape marks, path markers, the
// machining data page and the machine's queuing codes). A line is classified on its
// own, given only whether the line before it was part of a data page.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "checks/QueCodes.h"

namespace lathpad {

enum class SpanKind {
    LineNumber,     // N10
    GCode,          // G01
    MCode,          // M03
    ToolCall,       // T0101
    FeedSpeed,      // F.2 S1200
    Axis,           // X10. Z-5. and the other axis and arc words
    Comment,        // ( ... ) and ; to the end of the line
    ProgramHeader,  // O1234 or :1234 at the start of a line
    TapeMark,       // %
    PathMarker,     // $1 $2 $3 $0 at the start of a line
    DataPage,       // the lines after "$0"
    QueueCode,      // a queuing code of the machine type, or a "!" code
};
inline constexpr int SpanKindCount = 12;

struct CodeSpan {
    int start = 0;  // 0-based column
    int length = 0;
    SpanKind kind = SpanKind::Comment;
    bool operator==(const CodeSpan&) const = default;
};

// Whether a line continues the data page of the line before it.
enum class LineState { Program = 0, DataPage = 1 };

// The queuing codes of one machine type, matched as the queuing check matches them:
// the same address (as written) and the same value.
class QueueCodeSet {
  public:
    QueueCodeSet() = default;
    explicit QueueCodeSet(const std::vector<QueCode>& codes);

    bool contains(std::string_view address, double value) const;
    bool mayBeginWith(char c) const { return firstChars_[static_cast<unsigned char>(c)]; }

  private:
    struct Entry {
        std::string address;
        double value = 0;
    };
    std::vector<Entry> entries_;
    std::array<bool, 256> firstChars_{};  // quick refusal of most words
};

// The spans of `line` (Latin-1 bytes without its line end) into `spans`, replacing
// what was there; text that is none of the kinds gets no span. Returns the state the
// next line starts in.
LineState ClassifyLine(std::string_view line, LineState state, const QueueCodeSet& queueCodes,
                       std::vector<CodeSpan>& spans);

}  // namespace lathpad
