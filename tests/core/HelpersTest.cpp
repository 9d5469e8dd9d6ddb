#include <gtest/gtest.h>

#include "base/Numbers.h"
#include "base/Paths.h"
#include "base/Text.h"

using namespace lathpad;

namespace {

struct PatternRow {
    const char* pattern;
    const char* half;     // 0.5
    const char* negHalf;  // -0.5
    const char* zero;     // 0
    const char* twelve;   // 12.3456789
    const char* two;      // 2
};

const PatternRow kPatternRows[] = {
    {"#", "1", "-1", "", "12", "2"},
    {"####", "1", "-1", "", "12", "2"},
    {"#0", "1", "-1", "0", "12", "2"},
    {"###;-###;0", "1", "-1", "0", "12", "2"},
    {"####;-####;0", "1", "-1", "0", "12", "2"},
    {"####.", "1.", "-1.", "0", "12.", "2."},
    {"#.#", ".5", "-.5", "0", "12.3", "2."},
    {"###.#", ".5", "-.5", "0", "12.3", "2."},
    {"####.#", ".5", "-.5", "0", "12.3", "2."},
    {"##.##", ".5", "-.5", "0", "12.35", "2."},
    {"###.##", ".5", "-.5", "0", "12.35", "2."},
    {"#.###", ".5", "-.5", "0", "12.346", "2."},
    {"##.###", ".5", "-.5", "0", "12.346", "2."},
    {"###.###", ".5", "-.5", "0", "12.346", "2."},
    {"#.####", ".5", "-.5", "0", "12.3457", "2."},
    {".####", ".5", "-.5", "0", "12.3457", "2."},
    {"##.####", ".5", "-.5", "0", "12.3457", "2."},
    {"###.####", ".5", "-.5", "0", "12.3457", "2."},
    {"#.#####", ".5", "-.5", "0", "12.34568", "2."},
    {".#####", ".5", "-.5", "0", "12.34568", "2."},
    {"##.#####", ".5", "-.5", "0", "12.34568", "2."},
    {"##.######", ".5", "-.5", "0", "12.345679", "2."},
    {"##.###;-##.###;0", ".5", "-.5", "0", "12.346", "2."},
    {"###.###;-###.###;0", ".5", "-.5", "0", "12.346", "2."},
    {"###.###;;0", ".5", "-.5", "0", "12.346", "2."},
    {"#.####;-#.####;0", ".5", "-.5", "0", "12.3457", "2."},
    {"##.####;-##.####;0", ".5", "-.5", "0", "12.3457", "2."},
    {"##.####;;0", ".5", "-.5", "0", "12.3457", "2."},
    {"########.########;-########.########;0", ".5", "-.5", "0", "12.3456789", "2."},
    {"##.###;0;0", ".5", "1", "0", "12.346", "2."},
    {"#.####;0;0", ".5", "1", "0", "12.3457", "2."},
    {"#.000", ".500", "-.500", ".000", "12.346", "2.000"},
    {"#.0000", ".5000", "-.5000", ".0000", "12.3457", "2.0000"},
    {"+0.00", "+0.50", "-+0.50", "+0.00", "+12.35", "+2.00"},
    {"+00.0", "+00.5", "-+00.5", "+00.0", "+12.3", "+02.0"},
};

}  // namespace

TEST(FormatNumber, ReproducesEveryPatternOfTheProgram) {
    for (const auto& row : kPatternRows) {
        SCOPED_TRACE(row.pattern);
        EXPECT_EQ(FormatNumber(0.5, row.pattern, '.'), row.half);
        EXPECT_EQ(FormatNumber(-0.5, row.pattern, '.'), row.negHalf);
        EXPECT_EQ(FormatNumber(0, row.pattern, '.'), row.zero);
        EXPECT_EQ(FormatNumber(12.3456789, row.pattern, '.'), row.twelve);
        EXPECT_EQ(FormatNumber(2, row.pattern, '.'), row.two);
    }
}

TEST(FormatNumber, RoundsHalvesAwayFromZeroAtFifteenDigits) {
    EXPECT_EQ(FormatNumber(2.675, "##.##", '.'), "2.68");
    EXPECT_EQ(FormatNumber(-2.675, "##.##", '.'), "-2.68");
    EXPECT_EQ(FormatNumber(9.9999, "#.###", '.'), "10.");
    EXPECT_EQ(FormatNumber(5.3, "+00.0", '.'), "+05.3");
    EXPECT_EQ(FormatNumber(1234567.0, "#", '.'), "1234567");
    // What rounds away to nothing is zero, never a bare "." or "-.".
    EXPECT_EQ(FormatNumber(0.00004, "##.####;-##.####;0", '.'), "0");
    EXPECT_EQ(FormatNumber(-0.00004, "##.####;-##.####;0", '.'), "0");
    EXPECT_EQ(FormatNumber(-0.0004, "#.###", '.'), "0");
}

TEST(FormatNumber, WritesThePointAsTheDecimalSeparator) {
    EXPECT_EQ(FormatNumber(12.5, "##.###", ','), "12,5");
    EXPECT_EQ(FormatCnc(12.5, "##.###"), "12.5");
}

TEST(LeadingValue, ReadsTheNumberAtTheStartOfATextLikeTheCncReader) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"1.5", 1.5},   {"-.05", -0.05},  {"12X", 12},    {"1,5", 1},    {"X5", 0},
        {"1 2", 12},    {" \t\n7", 7},    {"+3", 3},      {"1E3", 1000}, {"2.5D-1", 0.25},
        {"1e", 1},      {"&H1F", 31},     {"&O17", 15},   {"", 0},       {"-", 0},
        {"1.2.3", 1.2}, {"- 4 .5", -4.5}, {"1E+ 2", 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(LeadingValue(c.text), c.value);
    }
}

TEST(ReadNumber, ChangesOnlyTheFirstCommaUnderACommaLocale) {
    std::string text = "1,5";
    EXPECT_DOUBLE_EQ(ReadNumber(text, ','), 1.5);
    EXPECT_EQ(text, "1.5");

    text = "1,5";
    EXPECT_DOUBLE_EQ(ReadNumber(text, '.'), 1);
    EXPECT_EQ(text, "1,5");

    text = "1,5,2";
    EXPECT_DOUBLE_EQ(ReadNumber(text, ','), 1.5);
    EXPECT_EQ(text, "1.5,2");
}

TEST(LocalizeNumberText, ShowsThePointInLocaleForm) {
    std::string text = "2.75";
    LocalizeNumberText(text, '.');
    EXPECT_EQ(text, "2.75");
    LocalizeNumberText(text, ',');
    EXPECT_EQ(text, "2,75");
}

TEST(SplitFields, GivesOneFieldMoreThanDelimiters) {
    EXPECT_EQ(SplitFields("600,600,5200,8070", ","),
              (std::vector<std::string>{"600", "600", "5200", "8070"}));
    EXPECT_EQ(SplitFields("a,,b", ","), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(SplitFields("", ","), (std::vector<std::string>{""}));
    EXPECT_EQ(SplitFields("a;b,c", ",;"), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(TextHelpers, StripCountAndRemove) {
    struct Case {
        const char* line;
        const char* stripped;
    } cases[] = {{"N100G1X1", "G1X1"}, {"N20 M3", "M3"},       {"N", ""},
                 {"N0010 G00", "G00"}, {"n10 G00", "n10 G00"}, {"G01 N10", "G01 N10"}};
    for (const auto& c : cases) {
        std::string line = c.line;
        StripLineNumber(line);
        EXPECT_EQ(line, c.stripped) << c.line;
    }

    EXPECT_EQ(CountChar("a,b,c", ","), 2);
    EXPECT_EQ(CountChar("a,b,c", ",b"), 0);

    std::string spaced = "X 1.\tY 2";
    RemoveSpaces(spaced);
    EXPECT_EQ(spaced, "X1.\tY2");

    std::string quoted = "\"/tmp/my part.cnc\"";
    StripQuotes(quoted);
    EXPECT_EQ(quoted, "/tmp/my part.cnc");
    std::string half = "\"abc";
    StripQuotes(half);
    EXPECT_EQ(half, "abc");
}

TEST(NormalizeFolderPath, AddsTheSeparatorAndKeepsTheRoot) {
    EXPECT_EQ(NormalizeFolderPath("/cnc").folder, "/cnc/");
    EXPECT_EQ(NormalizeFolderPath("/cnc").bare, "/cnc");
    EXPECT_EQ(NormalizeFolderPath("/cnc/").bare, "/cnc");
    EXPECT_EQ(NormalizeFolderPath("/").folder, "/");
    EXPECT_EQ(NormalizeFolderPath("/").bare, "/");
    EXPECT_EQ(NormalizeFolderPath("").folder, "/");
}

TEST(WildcardMatch, MatchesStarsAndQuestionMarks) {
    EXPECT_TRUE(WildcardMatch("LATHPAD*", "LATHPAD - [x]", false));
    EXPECT_TRUE(WildcardMatch("*.CNC", "A.CNC", false));
    EXPECT_FALSE(WildcardMatch("*.CNC", "A.cnc", false));
    EXPECT_TRUE(WildcardMatch("*.CNC", "A.cnc", true));
    EXPECT_TRUE(WildcardMatch("?.C*", "A.CNC", false));
    EXPECT_FALSE(WildcardMatch("?.C", "AB.C", false));
}
