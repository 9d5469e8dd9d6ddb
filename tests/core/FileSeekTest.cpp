// Finding files below a folder: patterns, the walk's order, contents, Cancel, a full
// list and link loops.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "TestSupport.h"
#include "dialogs/FileOpenForm.h"
#include "dialogs/FileSeek.h"

namespace lathpad {
namespace {

namespace fs = std::filesystem;

class FileSeekTest : public ::testing::Test {
  protected:
    // A job folder: A.CNC and b.cnc at the top, SUB/B.CNC, SUB/DEEP/C.CNC, and
    // OTHER/D.CNC with a text file beside it.
    void SetUp() override {
        for (auto [name, text] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"A.CNC", "%\r\nO1234\r\n"},
                 {"b.cnc", "O2000 (FLANGE)\r\n"},
                 {"NOTES.TXT", "O1234 in the notes\r\n"},
                 {"SUB/B.CNC", "O1234 (SHAFT)\r\n"},
                 {"SUB/DEEP/C.CNC", "O3000\r\n"},
                 {"OTHER/D.CNC", "o1234\r\n"}})
            test::WriteBytes(dir.file(name), text);
    }

    std::string path(const std::string& name) const {
        return (fs::path(dir.path()) / name).string();
    }

    SeekResult seek(const std::string& spec, const std::string& containing = {}) const {
        return SeekFiles(SeekRequest{dir.path(), *ParseFileSpec(spec), containing});
    }

    test::TempDir dir;
};

TEST(FileSpecTest, SplitsPatternsAndRefusesWhatIsNoSpec) {
    EXPECT_EQ(ParseFileSpec("*.CNC"), std::vector<std::string>{"*.CNC"});
    EXPECT_EQ(ParseFileSpec("*.CNC; *.TXT"), (std::vector<std::string>{"*.CNC", "*.TXT"}));
    for (const char* bad : {"", "  ", "*.CNC;", "JOBS/*.CNC", ";*.NC"})
        EXPECT_FALSE(ParseFileSpec(bad).has_value()) << bad;
}

TEST(FileSpecTest, MatchesNamesWithoutRegardToCase) {
    std::vector<std::string> patterns = {"*.CN?", "PART?.NC"};
    EXPECT_TRUE(MatchesAnyPattern(patterns, "a.cnc"));
    EXPECT_TRUE(MatchesAnyPattern(patterns, "part1.nc"));
    EXPECT_FALSE(MatchesAnyPattern(patterns, "PART12.NC"));
    EXPECT_FALSE(MatchesAnyPattern(patterns, "A.CNC.BAK"));
}

TEST_F(FileSeekTest, WalksSubFoldersLastFirstThenTheFolderItself) {
    SeekResult result = seek("*.CNC");
    EXPECT_EQ(result.paths,
              (std::vector<std::string>{path("SUB/DEEP/C.CNC"), path("SUB/B.CNC"),
                                        path("OTHER/D.CNC"), path("A.CNC"), path("b.cnc")}));
    EXPECT_TRUE(result.searched);
    EXPECT_FALSE(result.cancelled);
    EXPECT_FALSE(result.listFull);
}

TEST_F(FileSeekTest, SeveralPatternsFindEachFileOnce) {
    SeekResult result = seek("*.TXT;*.CNC;A.*");
    EXPECT_EQ(result.paths.size(), 6u);
    EXPECT_EQ(result.paths.back(), path("NOTES.TXT"));
}

TEST_F(FileSeekTest, ContainingKeepsFilesHoldingTheTextInAnyCase) {
    EXPECT_EQ(seek("*.CNC", "o1234").paths,
              (std::vector<std::string>{path("SUB/B.CNC"), path("OTHER/D.CNC"), path("A.CNC")}));
    EXPECT_EQ(seek("*.CNC", "flange").paths, std::vector<std::string>{path("b.cnc")});
    EXPECT_TRUE(seek("*.CNC", "O9999").paths.empty());
}

TEST_F(FileSeekTest, CancelKeepsWhatWasFound) {
    std::vector<std::string> entered;
    SeekCallbacks callbacks;
    callbacks.enteringFolder = [&](const std::string& folder) { entered.push_back(folder); };
    // Stops as soon as the third folder has been entered.
    callbacks.keepGoing = [&] { return entered.size() < 3; };
    SeekResult result = SeekFiles(SeekRequest{dir.path(), {"*.CNC"}, ""}, callbacks);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(entered, (std::vector<std::string>{dir.path(), path("SUB"), path("SUB/DEEP")}));
    EXPECT_TRUE(result.paths.empty());

    callbacks.keepGoing = [&] { return entered.size() < 4; };
    entered.clear();
    result = SeekFiles(SeekRequest{dir.path(), {"*.CNC"}, ""}, callbacks);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.paths, (std::vector<std::string>{path("SUB/DEEP/C.CNC"), path("SUB/B.CNC")}));
}

TEST(FileSeekPauseTest, AFolderOfManyFilesPausesWhileItIsRead) {
    test::TempDir dir;
    for (int i = 0; i < 1000; ++i) test::WriteBytes(dir.file("P" + std::to_string(i) + ".CNC"), "");
    int pauses = 0;
    SeekCallbacks callbacks;
    callbacks.keepGoing = [&] { return ++pauses < 2; };
    SeekResult result = SeekFiles(SeekRequest{dir.path(), {"*.CNC"}, ""}, callbacks);
    // Stopped while reading the one folder, before it listed anything.
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(result.paths.empty());

    pauses = 0;
    callbacks.keepGoing = [&] { return ++pauses > 0; };
    result = SeekFiles(SeekRequest{dir.path(), {"*.CNC"}, ""}, callbacks);
    EXPECT_EQ(result.paths.size(), 1000u);
    EXPECT_GE(pauses, 4);
}

TEST_F(FileSeekTest, AFullListEndsTheSearchWithWhatItHolds) {
    std::vector<std::string> reported;
    SeekCallbacks callbacks;
    callbacks.found = [&](const std::string& found) { reported.push_back(found); };
    SeekResult result = SeekFiles(SeekRequest{dir.path(), {"*.CNC"}, "", 2}, callbacks);
    EXPECT_TRUE(result.listFull);
    EXPECT_EQ(result.paths, (std::vector<std::string>{path("SUB/DEEP/C.CNC"), path("SUB/B.CNC")}));
    EXPECT_EQ(reported, result.paths);
}

TEST_F(FileSeekTest, LinkedFoldersAreWalkedOnceAndLoopsEnd) {
    fs::create_directory_symlink(dir.path(), path("SUB/DEEP/BACK"));
    fs::create_directory_symlink(path("OTHER"), path("LINK"));
    SeekResult result = seek("D.CNC");
    // OTHER is walked before LINK, which leads to it again and is left out.
    EXPECT_EQ(result.paths, std::vector<std::string>{path("OTHER/D.CNC")});
    EXPECT_TRUE(result.errors.empty());
}

TEST_F(FileSeekTest, PipesAreNeitherListedNorRead) {
    ASSERT_EQ(::mkfifo(path("SUB/PIPE.CNC").c_str(), 0600), 0);
    EXPECT_EQ(seek("PIPE.CNC").paths, std::vector<std::string>{});
    EXPECT_EQ(FirstLineText(path("SUB/PIPE.CNC")), "!Error opening file!");
}

TEST_F(FileSeekTest, AMissingFolderIsReportedNotWalked) {
    SeekResult result = SeekFiles(SeekRequest{path("NOWHERE"), {"*.CNC"}, ""});
    EXPECT_TRUE(result.paths.empty());
    EXPECT_FALSE(result.searched);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].find(path("NOWHERE")), std::string::npos);
}

TEST(FileContainsTest, FindsTextAcrossReadChunks) {
    test::TempDir dir;
    std::string file = dir.file("BIG.CNC");
    // The text straddles the boundary of the 64 KiB chunks the file is read in.
    std::string bytes(64 * 1024 - 3, 'X');
    bytes += "PartName";
    test::WriteBytes(file, bytes);
    EXPECT_TRUE(FileContains(file, "partname"));
    EXPECT_FALSE(FileContains(file, "partnames"));
    EXPECT_FALSE(FileContains(dir.file("MISSING.CNC"), "X"));
}

}  // namespace
}  // namespace lathpad
