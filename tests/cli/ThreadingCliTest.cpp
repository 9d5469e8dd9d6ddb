// The threading windows driven from the command line with the shipped THREAD.TXT.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/CliRunner.h"

namespace {

nlohmann::json RunForm(const std::vector<std::string>& args) {
    lathpad::test::CliResult result = lathpad::test::RunCli(args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return nlohmann::json::parse(result.out, nullptr, false);
}

TEST(ThreadingCliTest, ThreadingCodeForTheMachineUnitAndPath) {
    struct Case {
        std::vector<std::string> args;
        std::string output;
    };
    const Case cases[] = {
        {{"form", "thd", "--machine", "7", "--enter", "thdText(0)=.5", "--enter", "thdText(2)=-1",
          "--enter", "thdText(6)=20", "--do", "CSCmd1"},
         "G0X.6Z-.05T?M3S1400\r\nG4U.5\r\nG76P011060Q0010R0010\r\nG76X.4387Z-1P0307Q0090F.05\r\n"
         "G0X.6\r\n"},
        {{"form",
          "thd",
          "--machine",
          "5",
          "--metric",
          "--path",
          "1",
          "--option",
          "Option1=3",
          "--enter",
          "thdText(0)=30",
          "--enter",
          "thdText(1)=-10",
          "--enter",
          "thdText(2)=10",
          "--enter",
          "thdText(3)=800",
          "--enter",
          "thdText(6)=1",
          "--do",
          "CSCmd1"},
         "G50U-0W-15.\r\nG0X33.Z-10M58S3=800\r\nG4U.5\r\nG98G1X14.F640.\r\nX33.F800.M59\r\n"
         "G4U.5\r\nM60\r\nG50U0W15.\r\n"},
    };
    for (const Case& c : cases) {
        nlohmann::json result = RunForm(c.args);
        ASSERT_TRUE(result.is_object());
        EXPECT_EQ(result["output"], c.output);
        EXPECT_EQ(result["messages"][0]["text"],
                  "Press  Ctrl-V  to paste thread info into your program.");
    }
}

TEST(ThreadingCliTest, ThreadListAndRefusal) {
    nlohmann::json result =
        RunForm({"form", "thd", "--machine", "1", "--option", "Option1=1", "--do", "CSCmd1"});
    EXPECT_EQ(result["messages"][0]["text"],
              "To use G92 there has to be a common thread type in the file 'THREAD.TXT'");
    EXPECT_EQ(result["output"], "");

    result = RunForm({"form", "thd", "--machine", "1", "--option", "Combo1=1"});
    EXPECT_EQ(result["fields"]["thdText(0)"], ".112");  // #4-40 UNC, the file's first line
    EXPECT_EQ(result["fields"]["thdText(6)"], ".025");
}

TEST(ThreadingCliTest, OptionsAndTurnThreadForms) {
    nlohmann::json options = RunForm({"form", "thdopt"});
    EXPECT_EQ(options["fields"]["thdTextOpt(0)"], "01");

    nlohmann::json turn = RunForm({"form", "turnthread", "--set", "D=.25", "--set", "d=.2", "--set",
                                   "p=.05", "--set", "P1=.02", "--set", "A=.3", "--set", "St=.3",
                                   "--set", "alpha=0", "--do", "Create Code"});
    const std::string code = turn["output"];
    EXPECT_EQ(code.rfind("M3S4000\r\nT202(TURN-1)\r\nG0X.4Z-.1\r\n", 0), 0u) << code;
    EXPECT_EQ(turn["fields"]["H"], ".025");

    nlohmann::json minor = RunForm({"form", "turnthread", "--set", "D=.25", "--set", "p=20",
                                    "--set", "r=.004", "--do", "Calc Thd Minor"});
    EXPECT_EQ(minor["fields"]["d"], ".1822");
}

}  // namespace
