// The commands that print a program: standard output is checked (a full disk is an
// error with its reason), -o writes the same text through the safe write, and an
// input that cannot be read fails with its reason.

#include <gtest/gtest.h>

#include <filesystem>

#include "CliRunner.h"
#include "TestSupport.h"

namespace lathpad::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kProgram = "%\r\nO1234\r\nG0X1.\r\nG1Z-2.5F.01\r\nM30\r\n%\r\n";

struct OutputCase {
    const char* name;
    std::vector<std::string> args;  // "@in" stands for the input program
};

class ProgramOutput : public ::testing::TestWithParam<OutputCase> {
  protected:
    void SetUp() override { WriteBytes(input(), kProgram); }
    std::string input() const { return dir.path() + "/P.CNC"; }
    std::vector<std::string> args(std::vector<std::string> extra = {}) const {
        std::vector<std::string> all;
        for (const auto& arg : GetParam().args) all.push_back(arg == "@in" ? input() : arg);
        all.insert(all.end(), extra.begin(), extra.end());
        return all;
    }
    TempDir dir;
};

TEST_P(ProgramOutput, AFullStandardOutputFailsWithItsReason) {
    CliResult full = RunCli(args(), "/dev/full");
    EXPECT_NE(full.exitCode, 0);
    EXPECT_NE(full.err.find("lathpad-cli: cannot write standard output: No space left on device"),
              std::string::npos)
        << full.err;
}

TEST_P(ProgramOutput, OutputFileHoldsWhatStandardOutputShows) {
    CliResult printed = RunCli(args());
    ASSERT_EQ(printed.exitCode, 0) << printed.err;
    ASSERT_FALSE(printed.out.empty());

    // Through a symbolic link: the file it names gets the program, the link stays.
    fs::create_directory(dir.path() + "/out");
    fs::create_symlink("out/REAL.CNC", dir.path() + "/LINK.CNC");
    CliResult written = RunCli(args({"-o", dir.path() + "/LINK.CNC"}));
    EXPECT_EQ(written.exitCode, 0) << written.err;
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(ReadBytes(dir.path() + "/out/REAL.CNC"), printed.out);
    EXPECT_TRUE(fs::is_symlink(dir.path() + "/LINK.CNC"));
}

TEST_P(ProgramOutput, AnOutputFileThatCannotBeWrittenFailsWithItsReason) {
    std::string gone = dir.path() + "/gone/OUT.CNC";
    CliResult result = RunCli(args({"-o", gone}));
    EXPECT_NE(result.exitCode, 0);
    EXPECT_EQ(result.err, "lathpad-cli: cannot write " + gone + ": No such file or directory\n");
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ProgramOutput,
    ::testing::Values(OutputCase{"Load", {"load", "@in"}},
                      OutputCase{"Convert", {"convert", "--to-mm", "@in"}},
                      OutputCase{"Renumber", {"renumber", "--on", "@in"}},
                      OutputCase{"DataPageWrite", {"datapage", "write", "@in", "--type", "13"}},
                      OutputCase{"NewProgram",
                                 {"new-program", "--type", "1", "--cutoffz", "-0.2"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Inputs that cannot be read: the command fails and says which file and why.
struct UnreadableCase {
    const char* name;
    std::vector<std::string> args;  // "@dir" a folder, "@none" a missing file, "@in" a program
    std::string error;              // on standard error; "@dir"/"@none" as above
};

class UnreadableInput : public ::testing::TestWithParam<UnreadableCase> {
  protected:
    std::string resolve(std::string text) const {
        for (const auto& [token, path] : {std::pair{std::string("@dir"), dir.path() + "/DIR.CNC"},
                                          std::pair{std::string("@none"), dir.path() + "/NONE.CNC"},
                                          std::pair{std::string("@in"), dir.path() + "/P.CNC"}})
            for (auto at = text.find(token); at != std::string::npos; at = text.find(token))
                text.replace(at, token.size(), path);
        return text;
    }
    TempDir dir;
};

TEST_P(UnreadableInput, FailsWithTheFileAndTheReason) {
    fs::create_directory(dir.path() + "/DIR.CNC");
    WriteBytes(dir.path() + "/P.CNC", kProgram);
    std::vector<std::string> args;
    for (const auto& arg : GetParam().args) args.push_back(resolve(arg));
    CliResult result = RunCli(args);
    EXPECT_NE(result.exitCode, 0);
    EXPECT_EQ(result.err, "lathpad-cli: " + resolve(GetParam().error) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Commands, UnreadableInput,
    ::testing::Values(
        UnreadableCase{
            "LoadMissing", {"load", "@none"}, "cannot read @none: No such file or directory"},
        UnreadableCase{"LoadFolder", {"load", "@dir"}, "cannot read @dir: Is a directory"},
        UnreadableCase{
            "CompareOldFolder", {"compare", "@dir", "@in"}, "cannot read @dir: Is a directory"},
        UnreadableCase{
            "CompareNewFolder", {"compare", "@in", "@dir"}, "cannot read @dir: Is a directory"},
        UnreadableCase{"CompareNewFolderJson",
                       {"compare", "@in", "@dir", "--json"},
                       "cannot read @dir: Is a directory"},
        UnreadableCase{"CompareOldMissing",
                       {"compare", "@none", "@in"},
                       "cannot read @none: No such file or directory"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CliCompare, AMissingNewFileOnlyMeansTheFilesDiffer) {
    TempDir dir;
    WriteBytes(dir.path() + "/P.CNC", kProgram);
    CliResult result = RunCli({"compare", dir.path() + "/P.CNC", dir.path() + "/NONE.CNC"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "different\n");
}

}  // namespace
}  // namespace lathpad::test
