#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CliRunner.h"
#include "TestSupport.h"

using namespace lathpad::test;
using nlohmann::json;

namespace {

json RunJson(const std::vector<std::string>& args) {
    CliResult r = RunCli(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return json::parse(r.out);
}

TEST(CliChecks, ScanGivesWordsAndTheTooManyMessage) {
    json out = RunJson({"scan", "G01X-.05", "--json"});
    ASSERT_EQ(out["words"].size(), 2u);
    EXPECT_EQ(out["words"][1]["AddressText"], "X");
    EXPECT_EQ(out["words"][1]["ValueText"], "-.05");
    EXPECT_DOUBLE_EQ(out["words"][1]["Value"].get<double>(), -0.05);
    EXPECT_EQ(out["words"][1]["FirstPos"], 4);
    EXPECT_EQ(out["words"][1]["LastPos"], 9);
    EXPECT_TRUE(out["messages"].empty());

    std::string line;
    for (int i = 0; i < 21; ++i) line += "A1";
    json many = RunJson({"scan", line, "--json"});
    EXPECT_EQ(many["words"].size(), 20u);
    EXPECT_EQ(many["messages"], json::array({"Too many codes on one line!"}));
}

TEST(CliChecks, FindByValueUpAndDown) {
    TempDir dir;
    std::string file = dir.file("p.cnc");
    WriteBytes(file, "G0 X1.5\r\nG1 X1.50 Z-1.\r\n");
    json down = RunJson({"find", file, "X1.5", "--value", "--start", "5", "--json"});
    EXPECT_EQ(down["found"], true);
    EXPECT_EQ(down["start"], 12);
    EXPECT_EQ(down["length"], 5);
    json up = RunJson({"find", file, "x1.5", "--value", "--up", "--start", "12", "--json"});
    EXPECT_EQ(up["start"], 3);
    json past = RunJson({"find", file, "Z-1.", "--value", "--up", "--start", "999", "--json"});
    EXPECT_EQ(past["start"], 18);
    json none = RunJson({"find", file, "G1", "--up", "--start", "0", "--json"});
    EXPECT_EQ(none["found"], false);
    EXPECT_EQ(none["messages"], json::array({"Can't find \"G1\" Try searching Down"}));
    json caseOnly = RunJson({"find", file, "z", "--case", "--answer", "no", "--json"});
    EXPECT_EQ(caseOnly["found"], false);
}

TEST(CliChecks, QueueCheckWithShippedAndOwnCodes) {
    TempDir dir;
    std::string file = dir.file("q.cnc");
    WriteBytes(file, "T0101\r\nM200\r\n$2\r\nM200\r\n$3\r\nM200\r\nM210\r\n");
    json out = RunJson({"queue-check", file, "--type", "1", "--json"});
    EXPECT_EQ(out["caption"], "Queing Codes-*ERRORS found! (S)=from sub");
    ASSERT_EQ(out["rows"].size(), 3u);
    EXPECT_EQ(out["rows"][0], " T0101         |               |              ");
    EXPECT_EQ(out["rows"][1], "M200           |M200           |M200          ");
    EXPECT_EQ(out["rows"][2], "             * |             * |M210         *");

    json noTools = RunJson({"queue-check", file, "--type", "1", "--no-tool-calls", "--json"});
    EXPECT_EQ(noTools["rows"].size(), 2u);

    std::string codes = dir.file("codes.txt");
    WriteBytes(codes, "[QX-01 Mitsubishi]\r\nM210,3\r\n[END],0\r\n");
    json own = RunJson(
        {"queue-check", file, "--type", "1", "--quecodes", codes, "--no-tool-calls", "--json"});
    EXPECT_EQ(own["caption"], "Queing Codes-no errors found (S)=from sub");
    EXPECT_EQ(own["rows"], json::array({"               |               |M210          "}));

    json missing = RunJson(
        {"queue-check", file, "--type", "1", "--quecodes", dir.path() + "/none.txt", "--json"});
    EXPECT_EQ(missing["messages"], json::array({"The file " + dir.path() +
                                                "/none.txt is missing or corrupt. Please check!"}));
}

TEST(CliChecks, RenumberAllPanes) {
    TempDir dir;
    std::string file = dir.file("r.cnc");
    WriteBytes(file, "O1\r\nG0 X1.\r\nM98 H50\r\nN50 M99\r\n$2\r\nN7 G0 X2.\r\n");
    EXPECT_EQ(RunCli({"renumber", file, "--on", "--increment", "10", "--type", "5"}).out,
              "O1\r\nN10G0 X1.\r\nN20M98 H30\r\nN30M99\r\n$2\r\nN10G0 X2.\r\n");
    EXPECT_EQ(RunCli({"renumber", file, "--off"}).out,
              "O1\r\nG0 X1.\r\nM98 H50\r\nN50 M99\r\n$2\r\nG0 X2.\r\n");
    EXPECT_NE(RunCli({"renumber", file}).exitCode, 0);
}

TEST(CliChecks, SeparatePrograms) {
    TempDir dir;
    std::string file = dir.file("s.cnc");
    WriteBytes(file, "O100\r\nM30\r\nO200 (B)\r\nM30\r\n");
    json out = RunJson({"separate", file, "--json"});
    ASSERT_EQ(out["programs"].size(), 2u);
    EXPECT_EQ(out["programs"][1]["caption"], dir.path() + "/ProgramO200(B).CNC");
    EXPECT_EQ(out["programs"][1]["text"], "O200(B)\r\nM30\r\n");
    EXPECT_EQ(out["message"], " 2 programs were seperated into new editors.");

    WriteBytes(file, "O100\r\nM30\r\n");
    EXPECT_EQ(RunJson({"separate", file, "--json"})["message"], "No other programs found!");
}

TEST(CliChecks, CompareFiles) {
    TempDir dir;
    WriteBytes(dir.file("old.cnc"), "G01 X1.\r\nB\r\nC\r\n");
    WriteBytes(dir.file("new.cnc"), "G01X1.\r\n\r\nX\r\nC\r\n");
    json out = RunJson({"compare", dir.file("old.cnc"), dir.file("new.cnc"), "--json"});
    EXPECT_EQ(out["different"], true);
    EXPECT_EQ(out["old"],
              json::parse(R"([{"text":"G01X1.","differs":false},{"text":"B","differs":true},
                                          {"text":"C","differs":false}])"));
    EXPECT_EQ(out["new"][1], json::parse(R"({"text":"X","differs":true})"));
    EXPECT_EQ(RunJson({"compare", dir.file("old.cnc"), dir.file("old.cnc"), "--json"})["different"],
              false);
    EXPECT_NE(RunCli({"compare", dir.path() + "/none", dir.file("old.cnc")}).exitCode, 0);
}

TEST(CliChecks, FormsFindAndLineNum) {
    json find = RunJson({"form", "find", "--set", "Text1=G1", "--option", "Check2=1", "--option",
                         "Option1=0", "--do", "Find"});
    EXPECT_EQ(find["messages"][0]["text"], "Can't find \"G1\" Try searching Down");
    json linenum = RunJson({"form", "linenum", "--option", "Option1=0", "--do", "CSCmd1"});
    EXPECT_EQ(linenum["fields"]["Text1"], "1");
}

}  // namespace
