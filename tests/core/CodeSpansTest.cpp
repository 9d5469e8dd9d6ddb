#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checks/QueCodes.h"
#include "editor/CodeSpans.h"

using namespace lathpad;

namespace {

// Two machines that disagree on M100 and M200; the first also waits on M 300.
constexpr const char* kQueCodes =
    "[QX-01 Mitsubishi]\r\nM200,123\r\nM300,12\r\n[END],0\r\n"
    "[QX-10 Fanuc]\r\nM100,12\r\n[END],0\r\n";

QueueCodeSet CodesOf(const char* machine) {
    QueCodesRead read = ReadQueCodes(kQueCodes, machine);
    EXPECT_EQ(read.status, QueCodesRead::Status::Ok);
    return QueueCodeSet(read.codes);
}

const char* Tag(SpanKind kind) {
    switch (kind) {
        case SpanKind::LineNumber:
            return "N";
        case SpanKind::GCode:
            return "G";
        case SpanKind::MCode:
            return "M";
        case SpanKind::ToolCall:
            return "T";
        case SpanKind::FeedSpeed:
            return "FS";
        case SpanKind::Axis:
            return "ax";
        case SpanKind::Comment:
            return "rem";
        case SpanKind::ProgramHeader:
            return "O";
        case SpanKind::TapeMark:
            return "%";
        case SpanKind::PathMarker:
            return "$";
        case SpanKind::DataPage:
            return "page";
        case SpanKind::QueueCode:
            return "que";
    }
    return "?";
}

// The spans of a line as "tag:text", in order.
std::vector<std::string> Shown(std::string_view line, const QueueCodeSet& codes,
                               LineState state = LineState::Program) {
    std::vector<CodeSpan> spans;
    ClassifyLine(line, state, codes, spans);
    std::vector<std::string> out;
    for (const CodeSpan& s : spans)
        out.push_back(std::string(Tag(s.kind)) + ":" +
                      std::string(line.substr(static_cast<std::size_t>(s.start),
                                              static_cast<std::size_t>(s.length))));
    return out;
}

struct LineCase {
    const char* line;
    std::vector<std::string> spans;
};

TEST(CodeSpansTest, WordsCommentsAndMarksOfALine) {
    const QueueCodeSet codes = CodesOf("QX-01 Mitsubishi");
    const std::vector<LineCase> cases = {
        {"N10 G01 X1.5 Z-2. F.2", {"N:N10", "G:G01", "ax:X1.5", "ax:Z-2.", "FS:F.2"}},
        {"T0101 S1200 M03", {"T:T0101", "FS:S1200", "M:M03"}},
        {"g01 x1.", {"G:g01", "ax:x1."}},
        // A comment inside a run of words splits them, and may sit between an address
        // and its value: the M then has no value and is no code.
        {"G01X1.(TOP)Z2.", {"G:G01", "ax:X1.", "rem:(TOP)", "ax:Z2."}},
        {"M(NOTE)200", {"rem:(NOTE)"}},
        {"X1.(M200)", {"ax:X1.", "rem:(M200)"}},
        {"G0 (NO END", {"G:G0", "rem:(NO END"}},
        {"X1. ; M200 ( x", {"ax:X1.", "rem:; M200 ( x"}},
        {"O1234 (PART 7)", {"O:O1234", "rem:(PART 7)"}},
        {":0020", {"O::0020"}},
        {"G0 O5", {"G:G0"}},
        {"%", {"%:%"}},
        {"$2", {"$:$2"}},
        {"  $3 G0", {"$:$3", "G:G0"}},
        {"P1000 Q5 H10", {}},
        {"GOTO10", {}},
        // Queuing codes as the check reads them: the value counts, not how it is written.
        {"M200", {"que:M200"}},
        {"N5M0200", {"N:N5", "que:M0200"}},
        {"M 300 X1.", {"que:M 300", "ax:X1."}},
        {"M200.5", {"M:M200.5"}},
        {"m200", {"M:m200"}},
        {"M2000", {"M:M2000"}},
        {"!2L1 G0", {"que:!2L1", "G:G0"}},
        {"!L3", {"que:!L3"}},
    };
    for (const LineCase& c : cases) EXPECT_EQ(Shown(c.line, codes), c.spans) << c.line;
}

TEST(CodeSpansTest, QueuingCodesFollowTheMachineType) {
    const QueueCodeSet mitsubishi = CodesOf("QX-01 Mitsubishi");
    const QueueCodeSet fanuc = CodesOf("QX-10 Fanuc");
    EXPECT_EQ(Shown("M200 M100", mitsubishi), (std::vector<std::string>{"que:M200", "M:M100"}));
    EXPECT_EQ(Shown("M200 M100", fanuc), (std::vector<std::string>{"M:M200", "que:M100"}));
    // "!" codes need no table.
    EXPECT_EQ(Shown("!1", QueueCodeSet()), (std::vector<std::string>{"que:!1"}));
}

TEST(CodeSpansTest, DataPageRunsFromItsMarkerToTheNextPath) {
    const QueueCodeSet codes = CodesOf("QX-01 Mitsubishi");
    const std::vector<std::string> lines = {"M200", "$0", "A", "#814=  12.", "", "$2", "M200"};
    const std::vector<std::vector<std::string>> expected = {
        {"que:M200"}, {"$:$0"}, {"page:A"}, {"page:#814=  12."}, {}, {"$:$2"}, {"que:M200"}};
    LineState state = LineState::Program;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(Shown(lines[i], codes, state), expected[i]) << lines[i];
        std::vector<CodeSpan> spans;
        state = ClassifyLine(lines[i], state, codes, spans);
    }
    EXPECT_EQ(state, LineState::Program);
    EXPECT_EQ(Shown("$0 RV112", codes), (std::vector<std::string>{"$:$0", "page: RV112"}));
}

}  // namespace
