#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "base/ScriptedUi.h"
#include "print/PrintLayout.h"

using namespace lathpad;

namespace {

PrintOptions TextPage(int width, int height, int leftMargin = 0) {
    PrintOptions options;
    options.sendTextOnly = 1;
    options.widthInChar = width;
    options.heightInLines = height;
    options.leftMargin = leftMargin;
    return options;
}

// "prefix1\r\n" ... "prefixN\r\n"
std::string NumberedLines(const std::string& prefix, int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += prefix + std::to_string(i) + "\r\n";
    return text;
}

// The body of a page as (row, column) -> text.
std::map<std::pair<int, int>, std::string> Body(const PrintedPage& page) {
    std::map<std::pair<int, int>, std::string> cells;
    for (const PrintedLine& line : page.lines)
        if (!line.header) cells[{line.row, line.column}] = line.text;
    return cells;
}

std::vector<std::string> HeaderTexts(const PrintedPage& page) {
    std::vector<std::string> texts;
    for (const PrintedLine& line : page.lines)
        if (line.header) texts.push_back(line.text);
    return texts;
}

ProgramPrint Program(int machineType, Panes panes, int singleColumns = 1) {
    ProgramPrint program;
    program.machineType = machineType;
    program.panes = std::move(panes);
    program.caption = "/cnc/PART.CNC";
    program.date = "12-31-26";
    program.singleColumns = singleColumns;
    return program;
}

TEST(PrintGeometry, TextOnlyCountsCharactersAndLinesBelowTheHeader) {
    PageGeometry page = TextOnlyGeometry(TextPage(80, 58, 5));
    EXPECT_TRUE(page.textOnly);
    EXPECT_EQ(page.left, 5);
    EXPECT_EQ(page.usableWidth, 75);
    EXPECT_EQ(page.bodyLines, 55);
    EXPECT_EQ(page.widthOf("G01 X1."), 7);
}

TEST(PrintGeometry, GraphicsMeasuresWithTheFontAndKeepsFourLinesFree) {
    std::array<double, 256> advances;
    advances.fill(10);
    advances['W'] = 25;
    PageGeometry page = GraphicsGeometry(1000, 710, advances, 20, 3);
    EXPECT_FALSE(page.textOnly);
    EXPECT_EQ(page.charWidth, 10);
    EXPECT_EQ(page.left, 30);
    EXPECT_EQ(page.usableWidth, 970);
    EXPECT_EQ(page.bodyLines, 31);  // 35 whole line heights less 4
    EXPECT_EQ(page.widthOf("AWA"), 45);
}

struct ColumnCase {
    const char* name;
    int width;  // text-only page width: f with no margin
    int machineType;
    int singleColumns;
    double widest;
    std::vector<double> starts;
    std::vector<int> panes;
};

class PrintColumnsTest : public testing::TestWithParam<ColumnCase> {};

TEST_P(PrintColumnsTest, WidestLineAndColumnStarts) {
    const ColumnCase& c = GetParam();
    PrintColumns columns =
        ColumnsFor(TextOnlyGeometry(TextPage(c.width, 58)), c.machineType, c.singleColumns);
    EXPECT_EQ(columns.widest, c.widest);
    EXPECT_EQ(columns.starts, c.starts);
    EXPECT_EQ(columns.panes, c.panes);
}

INSTANTIATE_TEST_SUITE_P(
    ByPathGroup, PrintColumnsTest,
    testing::Values(
        // V = 26.67: g = R(23.67), starts R(V) apart
        ColumnCase{"ThreePaths", 80, 1, 1, 24, {0, 27, 54}, {0, 1, 2}},
        ColumnCase{"TwoPaths", 80, 5, 1, 37, {0, 40}, {0, 1}},
        // U = 40.5 and U - W = 37.5 round to the even neighbours 40 and 38
        ColumnCase{"HalvesToEven", 81, 5, 1, 38, {0, 40}, {0, 1}},
        ColumnCase{"TypeTwentyFourPrintsPathsOneAndThree", 80, 24, 1, 37, {0, 40}, {0, 2}},
        ColumnCase{"SingleOneColumn", 80, 7, 1, 77, {0}, {}},
        ColumnCase{"SingleTwoColumns", 80, 7, 2, 36, {0, 41}, {}},
        ColumnCase{"SingleThreeColumns", 80, 7, 3, 23, {0, 28, 56}, {}}),
    [](const testing::TestParamInfo<ColumnCase>& info) { return std::string(info.param.name); });

TEST(PrintColumns, LeftMarginShiftsEveryColumn) {
    PrintColumns columns = ColumnsFor(TextOnlyGeometry(TextPage(85, 58, 5)), 1, 1);
    EXPECT_EQ(columns.starts, (std::vector<double>{5, 32, 59}));
}

TEST(PrintLineEnd, FirstOfTheKnownEndsFoundInTheText) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a\r\nb\r\n", "\r\n"}, {"a\r\n\r\nb", "\n\r"}, {"a\n\r\rb", "\n\r\r"},
        {"a\rb", "\r"},         {"a\nb", "\n"},         {"abc", ""},
    };
    for (const auto& [text, end] : cases) EXPECT_EQ(LineEndOf(text), end) << text;
}

TEST(PrintWrap, LineOfWidestPlusOneIsWholeAndLongerOnesAreCutWithAMark) {
    const PageGeometry page = TextOnlyGeometry(TextPage(80, 58));
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"1234567890\r\n", {"1234567890"}},
        {"12345678901\r\nX\r\n", {"12345678901", "X"}},
        {"12345678901", {"12345678901"}},
        {"123456789012\r\n", {"12345678901_", "2"}},
        {"abcdefghijklmnopqrstuvw\r\n", {"abcdefghijk_", "lmnopqrstuv_", "w"}},
        {"", {}},
    };
    for (const auto& [text, lines] : cases) EXPECT_EQ(WrapPane(text, "\r\n", 10, page), lines);
}

TEST(PrintWrap, GraphicsModeCutsByTheWidthInThePrintFont) {
    std::array<double, 256> advances;
    advances.fill(1);
    advances['W'] = 3;
    const PageGeometry page = GraphicsGeometry(100, 100, advances, 10, 0);
    EXPECT_EQ(WrapPane("WWWWa\r\n", "\r\n", 10, page), (std::vector<std::string>{"WWWW_", "a"}));
    EXPECT_EQ(WrapPane("aaaaaaaaaaa\r\n", "\r\n", 10, page),
              (std::vector<std::string>{"aaaaaaaaaaa"}));
}

TEST(PrintWrap, LineEndsOtherThanThoseOfPathOneLoseNoCharacter) {
    const PageGeometry page = TextOnlyGeometry(TextPage(80, 58));
    const std::vector<std::string> lines{"G0", "", "X1."};
    EXPECT_EQ(WrapPane("G0\r\n\r\nX1.", "\n", 50, page), lines);
    EXPECT_EQ(WrapPane("G0\n\nX1.", "\r\n", 50, page), lines);
    EXPECT_EQ(WrapPane("G0\r\n\r\nX1.\r\n", "\n\r", 50, page), lines);
    EXPECT_EQ(WrapPane("G0\r\rX1.", "\r", 50, page), lines);
}

TEST(PrintWrap, StopsAtTheLineLimitOfAPane) {
    const PageGeometry page = TextOnlyGeometry(TextPage(80, 58));
    std::vector<std::string> lines =
        WrapPane(NumberedLines("N", MaxPrintedPaneLines + 5), "\r\n", 50, page);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(MaxPrintedPaneLines));
    EXPECT_EQ(lines.back(), "N" + std::to_string(MaxPrintedPaneLines));
}

TEST(PrintProgram, LongestPaneDecidesTheLinesAndShorterPanesLeaveEmptyCells) {
    PrintLayout layout =
        LayOutProgram(Program(1, {"A1\r\nA2\r\n", "$2\r\nB1\r\nB2\r\nB3\r\n", "$3\r\n"}),
                      TextOnlyGeometry(TextPage(80, 58)));
    EXPECT_EQ(layout.lineCount, 5);
    ASSERT_EQ(layout.pages.size(), 1u);
    const auto body = Body(layout.pages[0]);
    const std::map<std::pair<int, int>, std::string> expected = {
        {{2, 0}, "A1"},  {{2, 1}, "|$2"}, {{2, 2}, "|$3"},  //
        {{3, 0}, "A2"},  {{3, 1}, "|B1"}, {{3, 2}, "|"},    //
        {{4, 1}, "|B2"}, {{4, 2}, "|"},                     //
        {{5, 1}, "|B3"}, {{5, 2}, "|"},                     //
        {{6, 1}, "|"},   {{6, 2}, "|"},
    };
    EXPECT_EQ(body, expected);
    for (const PrintedLine& line : layout.pages[0].lines) {
        if (line.header) continue;
        EXPECT_EQ(line.x, layout.columns.starts[line.column]);
    }
}

TEST(PrintProgram, HeaderNamesFilePagesAndOnTheFirstPageTheMachine) {
    const PageGeometry page = TextOnlyGeometry(TextPage(80, 13, 4));  // 10 body lines
    PrintLayout layout = LayOutProgram(Program(7, {NumberedLines("N", 12), "", ""}), page);
    ASSERT_EQ(layout.pageCount, 2);
    ASSERT_EQ(layout.pages.size(), 2u);

    const std::vector<PrintedLine>& first = layout.pages[0].lines;
    ASSERT_GE(first.size(), 3u);
    EXPECT_EQ(first[0].text, "File Name: /cnc/PART.CNC   Printed 12-31-26");
    EXPECT_EQ(first[0].align, Align::Left);
    EXPECT_EQ(first[0].x, 4);
    EXPECT_EQ(first[1].text, "Page 1 of 2");
    EXPECT_EQ(first[1].align, Align::Right);
    EXPECT_EQ(first[1].x, 4 + 76 - 1);
    EXPECT_EQ(first[1].row, 0);
    EXPECT_EQ(first[2].text, "Machine= Fanuc");
    EXPECT_EQ(first[2].align, Align::Center);
    EXPECT_EQ(first[2].x, 38 + 4);
    EXPECT_EQ(first[2].row, 1);

    EXPECT_EQ(
        HeaderTexts(layout.pages[1]),
        (std::vector<std::string>{"File Name: /cnc/PART.CNC   Printed 12-31-26", "Page 2 of 2"}));
}

TEST(PrintProgram, PageRangeTwoToTwoPrintsTheSecondPageCountingAllPages) {
    ProgramPrint program = Program(7, {NumberedLines("N", 25), "", ""});
    program.range = {2, 2};
    PrintLayout layout = LayOutProgram(program, TextOnlyGeometry(TextPage(80, 13)));
    EXPECT_EQ(layout.pageCount, 3);
    ASSERT_EQ(layout.pages.size(), 1u);
    EXPECT_EQ(layout.pages[0].number, 2);
    EXPECT_EQ(HeaderTexts(layout.pages[0])[1], "Page 2 of 3");
    const auto body = Body(layout.pages[0]);
    ASSERT_EQ(body.size(), 10u);
    EXPECT_EQ(body.begin()->second, "N11");
    EXPECT_EQ(body.rbegin()->second, "N20");
}

TEST(PrintProgram, PagesEndWithTheLastPageThatHoldsLines) {
    // 10 body lines a page; the count of lines includes one empty line after the last.
    const std::vector<std::pair<int, int>> cases = {{8, 1}, {9, 1}, {10, 2}, {19, 2}, {20, 3}};
    for (const auto& [lines, pages] : cases) {
        PrintLayout layout = LayOutProgram(Program(7, {NumberedLines("N", lines), "", ""}),
                                           TextOnlyGeometry(TextPage(80, 13)));
        EXPECT_EQ(layout.pageCount, pages) << lines;
        EXPECT_EQ(layout.pages.size(), static_cast<std::size_t>(pages)) << lines;
    }
}

TEST(PrintProgram, PageRangeBelowOneMeansFirstAndLastPages) {
    const std::vector<std::pair<PageRange, PageRange>> cases = {
        {{0, 0}, {1, 99}}, {{-2, 3}, {1, 3}}, {{4, -1}, {4, 99}}, {{2, 5}, {2, 5}}};
    for (const auto& [given, meant] : cases) {
        EXPECT_EQ(given.normalized().from, meant.from);
        EXPECT_EQ(given.normalized().to, meant.to);
    }
    EXPECT_TRUE(PageRange({0, 0}).contains(99));
    EXPECT_FALSE(PageRange({0, 0}).contains(100));
}

TEST(PrintProgram, ThreeNewspaperColumnsOfAHundredLinesSideBySide) {
    PrintLayout layout = LayOutProgram(Program(7, {NumberedLines("L", 300), "", ""}, 3),
                                       TextOnlyGeometry(TextPage(200, 103)));
    ASSERT_FALSE(layout.pages.empty());
    const auto body = Body(layout.pages[0]);
    ASSERT_EQ(body.size(), 300u);
    for (int row = 0; row < 100; ++row) {
        const int bodyRow = HeaderRows + row;
        EXPECT_EQ(body.at({bodyRow, 0}), "L" + std::to_string(row + 1));
        EXPECT_EQ(body.at({bodyRow, 1}), "L" + std::to_string(row + 101));
        EXPECT_EQ(body.at({bodyRow, 2}), "L" + std::to_string(row + 201));
    }
}

TEST(PrintProgram, EmptyProgramPrintsNothing) {
    PrintLayout layout =
        LayOutProgram(Program(1, {"", "", ""}), TextOnlyGeometry(TextPage(80, 58)));
    EXPECT_EQ(layout.pageCount, 0);
    EXPECT_TRUE(layout.pages.empty());
}

TEST(PrintProgram, ColumnAnswerOutsideOneToThreeGivesThree) {
    const std::vector<std::pair<std::optional<std::string>, int>> cases = {
        {"0", 3},  {"4", 3}, {"", 3},  {std::nullopt, 3}, {"x", 3},
        {"-1", 3}, {"1", 1}, {"2", 2}, {" 3 ", 3},        {"02", 2},
    };
    for (const auto& [answer, columns] : cases)
        EXPECT_EQ(ColumnsFromAnswer(answer), columns) << answer.value_or("(cancel)");
}

TEST(PrintProgram, ColumnQuestionIsAskedUnlessStartedFromTheCommandLine) {
    ScriptedUi ui({"2"});
    EXPECT_EQ(AskSingleColumns(ui, true), 1);
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_EQ(AskSingleColumns(ui, false), 2);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].message.text, "How many Columns to print 1-2-3 ?");
    EXPECT_EQ(ui.shown()[0].message.title, "Single Line Programs");
}

TEST(PrintDataPage, SummaryGoesUnderThePathThatCarriesThePage) {
    const std::vector<std::pair<int, std::optional<int>>> cases = {
        {1, 2},
        {24, 2},
        {5, 1},
        {11, 0},
        {14, 0},
        {16, 0},
        {20, 0},
        {6, std::nullopt},
        {7, std::nullopt},
        {8, std::nullopt},
        {22, std::nullopt},
        {30, std::nullopt},
    };
    for (const auto& [type, pane] : cases) EXPECT_EQ(DataPageSummaryPane(type), pane) << type;

    Panes panes{"A\r\n", "$2\r\nM99", ""};
    AppendDataPageSummary(panes, 5, "STOCK 2.\r\n");
    EXPECT_EQ(panes[1], "$2\r\nM99\r\nSTOCK 2.\r\n");
    AppendDataPageSummary(panes, 7, "STOCK 2.\r\n");
    EXPECT_EQ(panes[0], "A\r\n");
}

TEST(PrintTextFile, CharacterCellsUnwrappedWithThePageLabelAtTheRightEdge) {
    std::string text = NumberedLines("Line ", 14) + std::string(120, 'x') + "\r\n";
    PrintLayout layout = LayOutTextFile(text, "/help/G.TXT", "01-05-27", TextPage(80, 13, 6), {});
    ASSERT_EQ(layout.pageCount, 2);
    ASSERT_EQ(layout.pages.size(), 2u);
    const std::vector<PrintedLine>& first = layout.pages[0].lines;
    EXPECT_EQ(first[0].text, "File Name: /help/G.TXT   Printed 01-05-27");
    EXPECT_EQ(first[0].x, 0);
    EXPECT_EQ(first[1].text, "Page 1 of 2");
    EXPECT_EQ(first[1].x, 80 - 11 - 1);
    EXPECT_EQ(first[1].align, Align::Left);
    const auto second = Body(layout.pages[1]);
    EXPECT_EQ(second.at({HeaderRows, 0}), "Line 11");
    EXPECT_EQ(second.at({HeaderRows + 4, 0}), std::string(120, 'x'));
    for (const PrintedLine& line : layout.pages[1].lines) {
        if (line.header) continue;
        EXPECT_EQ(line.x, 6);
    }
}

TEST(PrintDate, MonthDayAndTwoDigitYear) {
    EXPECT_EQ(PrintDate(2026, 12, 31), "12-31-26");
    EXPECT_EQ(PrintDate(2027, 1, 5), "01-05-27");
    EXPECT_EQ(PrintDate(2000, 2, 29), "02-29-00");
}

}  // namespace
