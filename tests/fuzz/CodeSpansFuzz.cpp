// The colouring spans of every line of a program, with a table of queuing codes
// taken from the input's first line.

#include <vector>

#include "FuzzSupport.h"
#include "base/Text.h"
#include "editor/CodeSpans.h"

using namespace lathpad;
using namespace lathpad::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string_view> lines = SplitLines(AsText(data, size));
    std::vector<QueCode> table;
    if (!lines.empty()) table.push_back({std::string(lines.front()), "12"});
    const QueueCodeSet codes(table);
    std::vector<CodeSpan> spans;
    LineState state = LineState::Program;
    for (std::string_view line : lines) {
        state = ClassifyLine(line, state, codes, spans);
        int end = 0;
        for (const CodeSpan& span : spans) {
            Require(span.length > 0, "a span has characters");
            Require(span.start >= end, "spans are in order and do not overlap");
            end = span.start + span.length;
            Require(end <= static_cast<int>(line.size()), "a span lies on its line");
        }
    }
    return 0;
}
