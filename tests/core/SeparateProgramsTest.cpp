#include <gtest/gtest.h>

#include "editor/SeparatePrograms.h"

using namespace lathpad;

namespace {

std::vector<std::string> Headers(const Separation& s) {
    std::vector<std::string> out;
    for (const auto& p : s.programs) out.push_back(p.headerLine);
    return out;
}

TEST(SeparatePrograms, OneProgramPerHeader) {
    Separation s =
        SeparateProgramTexts("O100\r\nG0 X1.\r\nM30\r\nO200 (SHAFT B)\r\nM30\r\nO300\r\nM30\r\n");
    ASSERT_TRUE(s.otherProgramsFound);
    EXPECT_EQ(Headers(s), (std::vector<std::string>{"O100", "O200(SHAFTB)", "O300"}));
    EXPECT_EQ(s.programs[0].text, "O100\r\nG0X1.\r\nM30\r\n");
    EXPECT_EQ(s.programs[1].text, "O200(SHAFTB)\r\nM30\r\n");
    EXPECT_EQ(s.programs[2].text, "O300\r\nM30\r\n");
    EXPECT_EQ(SeparationDoneMessage(s.programs.size()),
              " 3 programs were seperated into new editors.");
    EXPECT_EQ(SeparatedProgramCaption("/cnc/qx1", s.programs[0].headerLine),
              "/cnc/qx1/ProgramO100.CNC");
}

TEST(SeparatePrograms, RepeatedNumberContinuesTheProgram) {
    Separation s = SeparateProgramTexts("O100\r\nA\r\nO100\r\nB\r\nO200\r\nC\r\n");
    ASSERT_EQ(s.programs.size(), 2u);
    EXPECT_EQ(s.programs[0].text, "O100\r\nA\r\nO100\r\nB\r\n");
    EXPECT_EQ(s.programs[1].text, "O200\r\nC\r\n");
}

TEST(SeparatePrograms, LinesBeforeTheFirstHeaderBelongToNoProgram) {
    Separation s = SeparateProgramTexts("%\r\n(ARCHIVE)\r\nO1\r\nM30\r\nO2\r\nM30");
    EXPECT_EQ(Headers(s), (std::vector<std::string>{"O1", "O2"}));
    EXPECT_EQ(s.programs[1].text, "O2\r\nM30");
}

TEST(SeparatePrograms, SingleHeaderCases) {
    Separation first = SeparateProgramTexts("O100\r\nM30\r\n");
    EXPECT_FALSE(first.otherProgramsFound);
    EXPECT_TRUE(first.programs.empty());

    Separation later = SeparateProgramTexts("%\r\nO100\r\nM30\r\n");
    EXPECT_TRUE(later.otherProgramsFound);
    ASSERT_EQ(later.programs.size(), 1u);
    EXPECT_EQ(SeparationDoneMessage(later.programs.size()), "Only one program was found!");
}

TEST(SeparatePrograms, HeaderWithPathSeparatorStaysInTheFolder) {
    EXPECT_EQ(SeparatedProgramCaption("/cnc/", "O5(A/B)"), "/cnc/ProgramO5(A_B).CNC");
}

}  // namespace
