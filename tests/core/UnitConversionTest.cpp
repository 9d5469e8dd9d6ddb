#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/UnitConversion.h"

using namespace lathpad;

namespace {

constexpr auto ToMm = ConvertDirection::InchToMm;
constexpr auto ToInch = ConvertDirection::MmToInch;

struct LineCase {
    const char* name;
    ConvertDirection direction;
    const char* line;
    const char* expected;
};

const LineCase kLineCases[] = {
    {"lengths and feed", ToMm, "G1X1.Z-.5F.005", "G1X25.4Z-12.7F.127"},
    {"whole inches keep their point", ToMm, "X2.", "X50.8"},
    {"mm to inch rounds to four places", ToInch, "X.5", "X.0197"},
    {"zero stays zero", ToInch, "X0Z0.", "X0Z0"},
    {"a value that rounds to nothing is zero", ToInch, "X.001Z-.001", "X0Z0"},
    {"surface speed in feet to metres", ToMm, "G96S300", "G96S91"},
    {"surface speed in metres to feet", ToInch, "G96S100", "G96S328"},
    {"spindle speed is no length", ToMm, "G97S1000", "G97S1000"},
    {"polar feed with C is copied", ToMm, "G1C90.F200.", "G1C90.F200."},
    {"polar feed with H is copied", ToMm, "G1H90.F100.", "G1H90.F100."},
    {"corner chamfer keeps the feed converting", ToMm, "G1X1.,C.02F.005", "G1X25.4,C.508F.127"},
    {"corner radius", ToMm, "G1Z-1.,R.05", "G1Z-25.4,R1.27"},
    {"dwell is copied", ToMm, "G4U.5", "G4U.5"},
    {"dwell G04 is copied", ToMm, "G04X1.", "G04X1."},
    {"sub-program call is copied", ToMm, "M98P1000", "M98P1000"},
    {"nose radius offset is not a dwell", ToMm, "G41X1.", "G41X25.4"},
    {"macro call is marked for checking", ToMm, "G65P9000A1.", "G65P9000A1.(Check)"},
    {"data page is copied", ToMm, "#815=0000000000", "#815=0000000000"},
    {"macro variable as value is copied", ToMm, "G1X#100", "G1X#100"},
    {"finishing cycle is copied", ToMm, "G700P10Q20U.01W.005", "G700P10Q20U.01W.005"},
    {"cycle keeps U and W, converts I", ToMm, "G730U.1W.05I.5", "G730U.1W.05I12.7"},
    {"sequence numbers and codes are copied", ToMm, "N100G0X1.T0101M3", "N100G0X25.4T0101M3"},
    {"comment at the end", ToMm, "G0X1.(FAST)", "G0X25.4(FAST)"},
    {"comment between words", ToMm, "G0(FAST)X1.Z.1", "G0(FAST)X25.4Z2.54"},
    {"unclosed comment runs to the end", ToMm, "G0X1.(NOTE X1.", "G0X25.4(NOTE X1."},
    {"lower case is not recognised", ToMm, "g1x1.", "g1x1."},
    {"numbers before the first address are dropped", ToMm, "12X1.", "X25.4"},
    {"address without a number gets zero", ToMm, "G0X", "G0X0"},
    {"G76 first line: P kept, Q and R in thousandths", ToMm, "G76P010060Q100R50",
     "G76P010060Q254R127"},
    {"G76 first line to inch", ToInch, "G76P010060Q254R127", "G76P010060Q0100R0050"},
    {"G76 second line", ToMm, "G76X.9Z-1.R0P307Q100F.0625", "G76X22.86Z-25.4R0P780Q254F1.588"},
    {"G76 one-line form", ToMm, "G76X1.Z-1.K307D100F.0625A60P1",
     "G76X25.4Z-25.4K780D254F1.588A60P1"},
    {"G76 implied word written with a point", ToMm, "G76X1.Z-1.K.0307D.01F.0625",
     "G76X25.4Z-25.4K780D254F1.588"},
    {"G76 one-line form to inch", ToInch, "G76X25.4Z-25.4K780D254F1.588",
     "G76X1.Z-1.K0307D0100F.0625"},
    {"G76 one-line taper I is a length", ToMm, "G76X1.Z-1.I-.03K307D100F.0625",
     "G76X25.4Z-25.4I-.762K780D254F1.588"},
    {"a comment naming C does not make the feed polar", ToMm, "G1X25.Z-10.F.2(ROUGH CUT)",
     "G1X635.Z-254.F5.08(ROUGH CUT)"},
    {"a comment naming H does not make the feed polar", ToInch, "G1X25.Z-10.F.2(ROUGH)",
     "G1X.9843Z-.3937F.0079(ROUGH)"},
    {"a comment naming a dwell does not copy the line", ToMm, "G1X1.Z-.5F.005(G4 DWELL NEXT)",
     "G1X25.4Z-12.7F.127(G4 DWELL NEXT)"},
    {"a comment naming a call does not copy the line", ToMm, "G0X1.(M98 NEXT)",
     "G0X25.4(M98 NEXT)"},
    {"a K in a comment does not make a one-line G76", ToMm, "G76X.9Z-1.R0P307Q100F.0625(KEEP)",
     "G76X22.86Z-25.4R0P780Q254F1.588(KEEP)"},
    {"G76 line keeps its sequence number and comment", ToMm, "N10G76X1.Z-1.K307D100F.0625(THD)",
     "N10G76X25.4Z-25.4K780D254F1.588(THD)"},
};

class ConvertLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ConvertLineTest, ConvertsAsTheShopExpects) {
    const LineCase& c = GetParam();
    ConvertedLine out = ConvertLine(c.line, c.direction);
    EXPECT_EQ(out.text, c.expected);
    EXPECT_FALSE(out.failed);
}

INSTANTIATE_TEST_SUITE_P(Lines, ConvertLineTest, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

TEST(ConvertLine, ThirtyWordsFitAndTheThirtyFirstFails) {
    std::string thirty, thirtyConverted;
    for (int k = 0; k < MaxWordsPerLine; ++k) {
        thirty += "X1.";
        thirtyConverted += "X25.4";
    }
    ConvertedLine fits = ConvertLine(thirty, ToMm);
    EXPECT_FALSE(fits.failed);
    EXPECT_EQ(fits.text, thirtyConverted);

    // The words that fitted are converted; the rest stays as it was, nothing lost.
    ConvertedLine over = ConvertLine(thirty + "Z1.F.01", ToMm);
    EXPECT_TRUE(over.failed);
    EXPECT_EQ(over.text, thirtyConverted + "Z1.F.01");
}

TEST(ConvertProgram, ShowsEveryLineAndCountsThem) {
    std::vector<int> seen;
    ConvertedProgram program = ConvertProgram("O1000\r\nG0 X1. Z.1\nG1\tZ-.5\rM30", ToMm,
                                              [&](int line) { seen.push_back(line); });
    EXPECT_EQ(program.inputText, "O1000\r\nG0 X1. Z.1\r\nG1\tZ-.5\r\nM30\r\n");
    EXPECT_EQ(program.convertedText, "O1000\r\nG0X25.4Z2.54\r\nG1Z-12.7\r\nM30\r\n");
    EXPECT_EQ(program.lineCount, 4);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(program.failedLines.empty());
}

TEST(ConvertProgram, ListsTheLinesThatFailed) {
    std::string longLine(40 * 3, ' ');
    for (int k = 0; k < 40; ++k) longLine.replace(static_cast<std::size_t>(k) * 3, 3, "Z1.");
    ConvertedProgram program = ConvertProgram("G0X1.\r\n" + longLine + "\r\n", ToMm);
    ASSERT_EQ(program.failedLines.size(), 1u);
    EXPECT_EQ(program.failedLines[0], longLine);
    EXPECT_EQ(LineErrorMessage("X1."), "There was an error reading this line  X1.");
}

TEST(ConvertProgram, EmptyTextHasNoLines) {
    ConvertedProgram program = ConvertProgram("", ToMm);
    EXPECT_EQ(program.lineCount, 0);
    EXPECT_EQ(program.convertedText, "");
}

TEST(ConvertedFileBytes, EndsWithOneLineBreak) {
    EXPECT_EQ(ConvertedFileBytes("G0X1.\r\n"), "G0X1.\r\n");
    EXPECT_EQ(ConvertedFileBytes("G0X1.\r\nM30"), "G0X1.\r\nM30\r\n");
    EXPECT_EQ(ConvertedFileBytes(""), "");
}

TEST(ProposedOutputPath, ReplacesTheLastCharacter) {
    EXPECT_EQ(ProposedOutputPath("/shop/PART.CNC", ToMm), "/shop/PART.CNM");
    EXPECT_EQ(ProposedOutputPath("/shop/PART.CNC", ToInch), "/shop/PART.CNI");
    EXPECT_EQ(ProposedOutputPath("/shop/part.cnc", ToMm), "/shop/part.cnM");
}

}  // namespace
