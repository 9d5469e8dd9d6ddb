// seek and form fileopen: the file search and the own file dialog from a shell.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "CliRunner.h"
#include "TestSupport.h"

namespace lathpad {
namespace {

using nlohmann::json;

class SeekCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::WriteBytes(dir.file("A.CNC"), "%\r\nO1234\r\n");
        test::WriteBytes(dir.file("SUB/B.CNC"), "O2000\r\n");
        test::WriteBytes(dir.file("SUB/C.TXT"), "O1234\r\n");
    }
    std::string path(const std::string& name) const { return dir.path() + "/" + name; }

    test::TempDir dir;
};

TEST_F(SeekCliTest, ListsFoundPathsInTheSearchOrder) {
    test::CliResult result = test::RunCli({"seek", dir.path(), "*.cnc"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, path("SUB/B.CNC") + "\n" + path("A.CNC") + "\n");
}

TEST_F(SeekCliTest, JsonWithContainingText) {
    test::CliResult result =
        test::RunCli({"seek", dir.path(), "*.CNC;*.TXT", "--containing", "o1234", "--json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    json out = json::parse(result.out);
    EXPECT_EQ(out["files"], json({path("SUB/C.TXT"), path("A.CNC")}));
    EXPECT_EQ(out["count"], 2);
}

TEST_F(SeekCliTest, ABadSpecOrAMissingFolderFails) {
    struct Case {
        std::string folder, pattern, error;
    };
    for (const Case& c :
         {Case{dir.path(), "JOBS/*.CNC", "BAD File Spec."}, Case{dir.path(), "", "BAD File Spec."},
          Case{path("NOWHERE"), "*.CNC", "cannot read " + path("NOWHERE")}}) {
        test::CliResult result = test::RunCli({"seek", c.folder, c.pattern});
        EXPECT_EQ(result.exitCode, 1) << c.pattern;
        EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
    }
}

TEST_F(SeekCliTest, FileOpenFormOpensATypedNameOrReportsItMissing) {
    test::CliResult found =
        test::RunCli({"form", "fileopen", "--enter", "FileText=" + path("A"), "--do", "CSCmd1"});
    ASSERT_EQ(found.exitCode, 0) << found.err;
    json out = json::parse(found.out);
    EXPECT_EQ(out["output"], path("A.CNC"));
    EXPECT_EQ(out["fields"]["FLine"], "");
    EXPECT_EQ(out["fields"]["Label11"], dir.path());

    test::CliResult missing = test::RunCli(
        {"form", "fileopen", "--enter", "FileText=" + path("SUB/NONE"), "--do", "CSCmd1"});
    out = json::parse(missing.out);
    EXPECT_EQ(out["output"], "");
    ASSERT_EQ(out["messages"].size(), 1u);
    EXPECT_EQ(out["messages"][0]["text"],
              "This file could not be found. '" + ToUpper(path("SUB/NONE.CNC")) + "'");
}

TEST_F(SeekCliTest, FileSaveFormTakesANameThatDoesNotExistYet) {
    test::CliResult result =
        test::RunCli({"form", "filesave", "--enter", "FileText=" + path("NEW"), "--do", "CSCmd1"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    json out = json::parse(result.out);
    EXPECT_EQ(out["output"], path("NEW.CNC"));
    EXPECT_TRUE(out["messages"].empty());
}

TEST_F(SeekCliTest, FileOpenFormShowsTheFirstLineOfAClickedFile) {
    test::CliResult result = test::RunCli(
        {"form", "fileopen", "--enter", "Dir1=" + dir.path(), "--enter", "File1=A.CNC"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    json out = json::parse(result.out);
    EXPECT_EQ(out["fields"]["FLine"], "%O1234");
    EXPECT_EQ(out["fields"]["FileText"], "A.CNC");
}

}  // namespace
}  // namespace lathpad
