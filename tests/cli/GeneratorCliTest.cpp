// lathpad-cli form groove, mill, peck and blend, run as a shell would run them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "CliRunner.h"
#include "TestSupport.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

class GeneratorCliTest : public ::testing::Test {
  protected:
    void SetUp() override { ::setenv("LATHPAD_HOME", home_.path().c_str(), 1); }

    static json runForm(std::vector<std::string> args) {
        args.insert(args.begin(), "form");
        lathpad::test::CliResult result = lathpad::test::RunCli(args);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return json::parse(result.out, nullptr, false);
    }

    lathpad::test::TempDir home_;
};

TEST_F(GeneratorCliTest, FormsPrintTheCodeOfTheirWorkedExamples) {
    struct Case {
        std::vector<std::string> args;
        const char* start;  // the start of the output
        const char* end;
    };
    const Case cases[] = {
        {{"groove", "--set", "GW=.25", "--set", "TW=.1", "--set", "DB=1.", "--set", "DF=1.",
          "--set", "DN=.8", "--set", "ZP=0", "--set", "ZM=-.25", "--do", "Make Groove Code"},
         "(.25W-GROOVE/.1W-TOOL/0R-ON-TOOL)\r\n(T\?\?S\?\?\?\?)\r\nG0Z-.15\r\n",
         "G1X.98Z-.15\r\nX.8\r\nZ0\r\nX.98\r\nX1.04Z.03\r\n"},
        {{"mill", "--machine", "1", "--set", "DT=1.", "--set", "DE=.25", "--set", "DF=.8", "--set",
          "N=4", "--set", "ZP=-.5", "--set", "Text1(5)=1000", "--enter", "Text1(7)=5", "--do",
          "CSCmd1"},
         "M5\r\nM74G28H1\r\nG98M18M81S3=1000\r\nG50U2.W-1.C0\r\nG0X.93Z-.625T?(ADD HERE)\r\n",
         "G50U-2.W1.\r\nM82M20\r\nG99\r\n"},
        {{"blend", "--set", "SX=1.", "--set", "SZ=0", "--set", "EX=1.5", "--set", "SA=45", "--set",
          "SR=.05", "--set", "ER=.05", "--do", "Calculate"},
         "G1 X.9586Z0\r\nG2 X1.0293Z.0146R.05\r\n",
         "G2 X1.5Z.2707R.05\r\nG1Z\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        json out = runForm(c.args);
        ASSERT_TRUE(out.is_object());
        const std::string code = out["output"];
        EXPECT_TRUE(code.starts_with(c.start)) << code;
        EXPECT_TRUE(code.ends_with(c.end)) << code;
    }
}

TEST_F(GeneratorCliTest, PeckDrillWritesTheFileTheAnswerNames) {
    const std::string file = home_.path() + "/HOLE.CNC";
    const std::vector<std::string> args = {
        "peck",  "--set",         "Text(2)=0", "--set",         "Text(3)=.1", "--set", "Text(4)=.2",
        "--set", "Text(11)=.002", "--do",      "Make Peck Sub", "--answer",   file};
    json out = runForm(args);
    const std::string expected =
        "O0001(SUB-FOR-PECK-DRILL)\r\nG0Z-.02\r\nG1Z.1F.002\r\nG0Z-.05\r\nG4P0\r\nM99\r\n";
    EXPECT_EQ(out["output"], expected);
    EXPECT_EQ(lathpad::test::ReadBytes(file), expected);

    // The same name again: the replace question is not answered, so nothing is replaced.
    lathpad::test::WriteBytes(file, "keep");
    json again = runForm(args);
    EXPECT_EQ(again["output"], "");
    EXPECT_EQ(lathpad::test::ReadBytes(file), "keep");
}

TEST_F(GeneratorCliTest, PeckDrillInAFolderWithoutParametersTakesTheGivenUnits) {
    const std::string file = home_.path() + "/HOLE.CNC";
    json out = runForm({"peck",         "--metric",   "--set",         "Text(2)=0",  "--set",
                        "Text(3)=5",    "--set",      "Text(4)=3",     "--set",      "Text(5)=3",
                        "--set",        "Text(7)=.5", "--set",         "Text(8)=-1", "--set",
                        "Text(11)=.05", "--do",       "Make Peck Sub", "--answer",   file});
    EXPECT_EQ(out["output"],
              "O0001(SUB-FOR-PECK-DRILL)\r\nG0Z-.5\r\nG1Z3.F.05\r\nG0Z-1\r\nG4P0\r\nZ2.5\r\nG1Z5."
              "\r\nG0Z-1\r\nM99\r\n");
}

}  // namespace
