#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CliRunner.h"
#include "TestSupport.h"

using namespace lathpad::test;
using nlohmann::json;

TEST(CliFoundation, FormatsAndReadsNumbers) {
    EXPECT_EQ(RunCli({"format", "0.5", "##.####;-##.####;0"}).out, ".5\n");
    EXPECT_EQ(RunCli({"format", "--", "-0.5", "+00.0"}).out, "-+00.5\n");
    EXPECT_EQ(RunCli({"format", "12.3456789", "##.###", "--comma"}).out, "12,346\n");
    EXPECT_EQ(RunCli({"value", "1 2.5E1x"}).out, "125\n");
    EXPECT_EQ(RunCli({"value", "&H1F"}).out, "31\n");

    CliResult bad = RunCli({"format", "abc", "#"});
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_NE(bad.err.find("cannot read number"), std::string::npos);
}

TEST(CliFoundation, PrintsAFoldersParameters) {
    TempDir dir;
    WriteBytes(dir.file("m/lathpad.prm"), "3,7,2,3,1,2,13,1,40\r\n");
    json out = json::parse(RunCli({"params", dir.path() + "/m", "--json"}).out);
    EXPECT_EQ(out["MachType"], 13);
    EXPECT_EQ(out["CommPort"], 3);
    EXPECT_EQ(out["BaudIndex"], 7);
    EXPECT_EQ(out["Metric"], 1);
    EXPECT_EQ(out["Dwell"], 40);
    EXPECT_EQ(out["MachName"], "QX-13 Mitsubishi");
    EXPECT_EQ(out["StartSeq"], "18-37-32-13-10");
    EXPECT_EQ(out["messages"].size(), 0u);

    json none = json::parse(RunCli({"params", dir.path(), "--json"}).out);
    EXPECT_EQ(none["MachType"], 8);
    EXPECT_EQ(none["MachName"], "Other");
    EXPECT_EQ(none["EolSeq"], "13-10");
}

TEST(CliFoundation, LoadsAndSplitsPrograms) {
    TempDir dir;
    WriteBytes(dir.file("m/LATHPAD.PRM"), "1,5,1,2,2,1,5,0,0\r\n");
    std::string path = dir.file("m/P.CNC");
    WriteBytes(path, "O1\r\n$2\r\nG1 X\xe9\r\n$3\r\nM3\r\n");

    json loaded = json::parse(RunCli({"load", path, "--json"}).out);
    EXPECT_EQ(loaded["opened"], true);
    EXPECT_EQ(loaded["caption"], path);
    EXPECT_EQ(loaded["machine_type"], 5);
    EXPECT_EQ(loaded["metric"], false);
    EXPECT_EQ(loaded["panes"], json::array({"O1\r\n", "$2\r\nG1 X\u00e9\r\n$3\r\nM3\r\n", ""}));

    json split = json::parse(RunCli({"split", "--type", "1", path, "--json"}).out);
    EXPECT_EQ(split["panes"], json::array({"O1\r\n", "$2\r\nG1 X\u00e9\r\n", "$3\r\nM3\r\n"}));

    const std::string none = dir.path() + "/m/NONE.CNC";
    CliResult missing = RunCli({"load", none, "--json"});
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_EQ(missing.err, "lathpad-cli: cannot read " + none + ": No such file or directory\n");
    json shown = json::parse(missing.out);
    EXPECT_EQ(shown["opened"], false);
    EXPECT_EQ(shown["messages"], json::array({"Can't open file: " + none + "\n\ncannot read " +
                                              none + ": No such file or directory"}));
}
