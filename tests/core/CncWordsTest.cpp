#include <gtest/gtest.h>

#include "base/ScriptedUi.h"
#include "machine/CncWords.h"

using namespace lathpad;

namespace {

struct WordRow {
    const char* address;
    double value;
    const char* valueText;
    int first;
    int last;
};

struct ScanCase {
    const char* line;
    std::vector<WordRow> words;
};

const ScanCase kScanCases[] = {
    {"G01X1.5", {{"G", 1, "01", 1, 3}, {"X", 1.5, "1.5", 4, 8}}},
    {"N20 M98 P1000", {{"N", 20, "20", 1, 3}, {"M", 98, "98", 4, 7}, {"P", 1000, "1000", 8, 14}}},
    {"#100=5", {{"", 0, "#100", 1, 4}, {"=", 5, "5", 5, 7}}},
    {"G0 (FAST)", {{"G", 0, "0", 1, 2}, {"(FAST)", 0, "0", 3, 10}}},
    {"X-.05", {{"X", -0.05, "-.05", 1, 6}}},
    {"GOTO 10", {{"GOTO", 10, "10", 1, 8}}},
    {"!2L1", {{"!", 2, "2", 1, 2}, {"L", 1, "1", 3, 5}}},
    {"M30", {{"M", 30, "30", 1, 4}}},
    {"XY(open", {{"(open", 0, "0", 1, 8}}},
    {"G1(A)X2.", {{"G", 1, "1", 1, 2}, {"(A)", 0, "0", 3, 5}, {"X", 2, "2.", 6, 9}}},
    {"T", {{"T", 0, "", 1, 2}}},
};

TEST(ScanCncWords, CutsLinesIntoAddressAndValueWords) {
    for (const ScanCase& c : kScanCases) {
        SCOPED_TRACE(c.line);
        CncScan scan = ScanCncWords(c.line);
        EXPECT_FALSE(scan.tooMany);
        ASSERT_EQ(scan.words.size(), c.words.size());
        for (std::size_t i = 0; i < c.words.size(); ++i) {
            SCOPED_TRACE(i);
            const CncWord& w = scan.words[i];
            EXPECT_EQ(w.AddressText, c.words[i].address);
            EXPECT_DOUBLE_EQ(w.Value, c.words[i].value);
            EXPECT_EQ(w.ValueText, c.words[i].valueText);
            EXPECT_EQ(w.FirstPos, c.words[i].first);
            EXPECT_EQ(w.LastPos, c.words[i].last);
        }
    }
}

TEST(ScanCncWords, EmptyLineHasNoWords) { EXPECT_TRUE(ScanCncWords("").words.empty()); }

TEST(ScanCncWords, TwentyFirstWordStopsTheScanWithAMessage) {
    std::string line;
    for (int i = 1; i <= 21; ++i) line += "X" + std::to_string(i);
    ScriptedUi ui;
    auto words = ScanCncWords(line, ui);
    ASSERT_EQ(words.size(), 20u);
    EXPECT_EQ(words[19].AddressText, "X");
    EXPECT_DOUBLE_EQ(words[19].Value, 20);
    EXPECT_EQ(words[19].LastPos, static_cast<int>(line.find("X21")));
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].message.text, "Too many codes on one line!");
    EXPECT_EQ(ui.shown()[0].message.buttons, Buttons::Ok);

    ScriptedUi quiet;
    ScanCncWords(line.substr(0, line.find("X21")), quiet);
    EXPECT_TRUE(quiet.shown().empty());
}

TEST(WordsMatch, ComparesAddressAndValue) {
    auto word = [](const char* text) { return ScanCncWords(text).words.at(0); };
    EXPECT_TRUE(WordsMatch(word("X1.5"), word("X1.50"), false));
    EXPECT_TRUE(WordsMatch(word("X1.5"), word("X 01.5"), false));
    EXPECT_FALSE(WordsMatch(word("X1.5"), word("X1.55"), false));
    EXPECT_TRUE(WordsMatch(word("x1.5"), word("X1.5"), false));
    EXPECT_FALSE(WordsMatch(word("x1.5"), word("X1.5"), true));
}

}  // namespace
