#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CliRunner.h"
#include "TestSupport.h"

using namespace lathpad::test;
using nlohmann::json;

namespace {

const char* TypeThirteen =
    "O1\r\n$2\r\nG0X1.\r\nM99\r\n$0\r\nA\r\n#814=0000012500\r\n#815=0000000800\r\n#816="
    "0000000001\r\n"
    "#817=0000001000\r\n#822=0000000020\r\n#824=-000001000\r\n%\r\n";

}  // namespace

TEST(CliDataPage, ReadsValuesLabelsAndCutOff) {
    TempDir dir;
    WriteBytes(dir.file("P.CNC"), TypeThirteen);
    json out =
        json::parse(RunCli({"datapage", "read", dir.file("P.CNC"), "--type", "13", "--json"}).out);
    ASSERT_EQ(out["values"].size(), 14u);
    EXPECT_EQ(out["values"][0], "1.25");
    EXPECT_EQ(out["values"][2], ".001");
    EXPECT_EQ(out["values"][5], "-.1");
    EXPECT_EQ(out["labels"][13], "B-Spl 0=Std 1=Catch 2=Supt");
    EXPECT_EQ(out["cutoff"], json({{"StockDiameter", "1.25"},
                                   {"PositioningPoint", ".08"},
                                   {"CutOffFeed", ".002"},
                                   {"CutOffEndPoint", "-.1"}}));
    EXPECT_EQ(out["summary"].get<std::string>().rfind("Stock Diameter=1.25\r\n", 0), 0u);
}

TEST(CliDataPage, WritesFieldsAndDefaults) {
    TempDir dir;
    WriteBytes(dir.file("P.CNC"), TypeThirteen);
    CliResult result = RunCli({"datapage", "write", dir.file("P.CNC"), "--type", "13", "--set",
                               "1=2.5", "--set", "14=-1"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("$0\r\nA\r\n#814=0000025000\r\n#815=0000000800\r\n"),
              std::string::npos);
    EXPECT_NE(result.out.find("#991=0000051000\r\n"),
              std::string::npos);  // a default where it read 0
    EXPECT_NE(result.out.find("#893=-000001000\r\n%\r\n"), std::string::npos);

    CliResult bad =
        RunCli({"datapage", "write", dir.file("P.CNC"), "--type", "13", "--set", "17=1"});
    EXPECT_NE(bad.exitCode, 0);
}

TEST(CliDataPage, NewProgramPanes) {
    json out = json::parse(RunCli({"new-program", "--type", "1", "--metric", "--set", "4=25",
                                   "--cutoffz", "-0.2", "--json"})
                               .out);
    ASSERT_EQ(out["panes"].size(), 3u);
    std::string pane1 = out["panes"][0];
    EXPECT_NE(pane1.find("G50X160.Z-.2\r\n"), std::string::npos);
    EXPECT_NE(pane1.find("G0X-4.Z-.2T0\r\n"), std::string::npos);
    EXPECT_EQ(out["panes"][1].get<std::string>().rfind("$2\r\nG99\r\nG50X-4.\r\n", 0), 0u);

    json fanuc = json::parse(RunCli({"new-program", "--type", "7", "--json"}).out);
    EXPECT_EQ(fanuc["panes"], json::array({"", "", ""}));
}

TEST(CliDataPage, FormsOfTheCutOffTool) {
    json cutoff = json::parse(
        RunCli({"form", "cutoff", "--machine", "1", "--option", "Option1=1", "--do", "CSCmd1"})
            .out);
    EXPECT_EQ(cutoff["output"], ".901");
    json cham = json::parse(RunCli({"form", "cutcham", "--set", "S=1.", "--set", "T=.75", "--enter",
                                    "A=45", "--enter", "L=.05", "--do", "CSCmd1"})
                                .out);
    EXPECT_EQ(cham["fields"]["D"], ".65");
    EXPECT_EQ(cham["output"],
              "G0X1.04\r\nG1X.65F.001\r\nG0X.79\r\nW-.07\r\nG1X.65W.07\r\nX-.1\r\n");
    json page = json::parse(RunCli({"form", "datapg", "--machine", "20", "--metric", "--set",
                                    "Text(0)=3", "--do", "CSCmd1"})
                                .out);
    EXPECT_EQ(page["output"].get<std::string>().rfind(
                  "$0\r\nC\r\n#016=0000003000\r\n#020=0000002000\r\n", 0),
              0u);
}
