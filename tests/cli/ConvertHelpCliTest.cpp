// lathpad-cli convert and help-file, run as a shell would run them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "TestSupport.h"

using nlohmann::json;
namespace fs = std::filesystem;

using lathpad::test::ReadBytes;

namespace {

struct CliRun {
    int exitCode = 0;
    std::string out;
    std::string err;
};

class ConvertHelpCli : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("lathpad-cli-convert-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "home");
    }
    void TearDown() override { fs::remove_all(dir_); }

    CliRun run(const std::string& arguments) {
        std::string command = "LATHPAD_HOME='" + (dir_ / "home").string() +
                              "' '" LATHPAD_CLI_PATH "' " + arguments + " >'" +
                              (dir_ / "out").string() + "' 2>'" + (dir_ / "err").string() + "'";
        int status = std::system(command.c_str());
        return {WEXITSTATUS(status), ReadBytes(dir_ / "out"), ReadBytes(dir_ / "err")};
    }

    fs::path dir_;
};

const fs::path kCases = fs::path(LATHPAD_TEST_DATA_DIR) / "convert";

TEST_F(ConvertHelpCli, ConvertWritesWhatSaveWrites) {
    CliRun toMm = run("convert --to-mm '" + (kCases / "inch-turning/input.CNC").string() + "'");
    EXPECT_EQ(toMm.exitCode, 0);
    EXPECT_EQ(toMm.out, ReadBytes(kCases / "inch-turning/expected.CNM"));
    EXPECT_EQ(toMm.err, "");

    fs::path out = dir_ / "PART.CNI";
    CliRun toInch = run("convert --to-inch '" + (kCases / "metric-threading/input.CNC").string() +
                        "' -o '" + out.string() + "'");
    EXPECT_EQ(toInch.exitCode, 0);
    EXPECT_EQ(toInch.out, "");
    EXPECT_EQ(ReadBytes(out), ReadBytes(kCases / "metric-threading/expected.CNI"));
}

TEST_F(ConvertHelpCli, ConvertReportsLinesAndMissingFiles) {
    CliRun awkward = run("convert --to-mm '" + (kCases / "awkward-lines/input.CNC").string() + "'");
    EXPECT_EQ(awkward.exitCode, 0);
    EXPECT_EQ(awkward.out, ReadBytes(kCases / "awkward-lines/expected.CNM"));
    EXPECT_EQ(awkward.err, ReadBytes(kCases / "awkward-lines/messages.txt"));

    std::string missing = (dir_ / "NONE.CNC").string();
    CliRun none = run("convert --to-inch '" + missing + "'");
    EXPECT_NE(none.exitCode, 0);
    EXPECT_EQ(none.err, missing + " Doesn't Exist!\n");

    EXPECT_NE(run("convert '" + missing + "'").exitCode, 0);
}

TEST_F(ConvertHelpCli, ConversionWindowAsAForm) {
    std::string input = (kCases / "metric-threading/input.CNC").string();
    CliRun form = run("form convfile --answer '" + input + "' --do 'Choose a Metric File'");
    ASSERT_EQ(form.exitCode, 0) << form.err;
    json out = json::parse(form.out);
    EXPECT_EQ(out["output"], ReadBytes(kCases / "metric-threading/expected.CNI"));
    EXPECT_EQ(out["fields"]["Label3"], "Done Converting 11 lines");
}

TEST_F(ConvertHelpCli, HelpFileJson) {
    std::ofstream(dir_ / "home/LATHE5.TXT", std::ios::binary)
        << "\r\nLATHE FIVE\r\nM03 CW\r\nG00 RAPID\r\nTOOL HOLDER SHIFTS\r\nT1 X0\r\n";
    CliRun found = run("help-file --type 8 --name LATHE5 --json");
    EXPECT_EQ(found.exitCode, 0);
    json help = json::parse(found.out);
    EXPECT_EQ(help["path"], (dir_ / "home/LATHE5.TXT").string());
    EXPECT_EQ(help["caption"], "LATHE FIVE");
    EXPECT_EQ(help["m_codes"], "M03 CW\r\n");
    EXPECT_EQ(help["g_codes"], "G00 RAPID\r\n");
    EXPECT_EQ(help["tool_shifts"], "TOOL HOLDER SHIFTS\r\nT1 X0\r\n");
    EXPECT_TRUE(help["messages"].empty());

    CliRun missing = run("help-file --type 8 --name NOSUCH --json");
    EXPECT_NE(missing.exitCode, 0);
    json empty = json::parse(missing.out);
    EXPECT_EQ(empty["caption"], "");
    ASSERT_EQ(empty["messages"].size(), 1u);
    EXPECT_EQ(empty["messages"][0]["text"], (dir_ / "home/NOSUCH.TXT").string() + " is missing!");
    EXPECT_EQ(empty["messages"][0]["title"], "LATHPAD HELP");
}

}  // namespace
