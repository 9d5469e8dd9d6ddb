#include <gtest/gtest.h>

#include <filesystem>

#include "TestSupport.h"
#include "base/FileMessages.h"
#include "base/ScriptedUi.h"
#include "editor/ProgramFile.h"

using namespace lathpad;
using namespace lathpad::test;

namespace {

class ProgramFiles : public ::testing::Test {
  protected:
    TempDir dir;
    ScriptedUi ui;
    MachineSettings lastLoaded = DefaultMachineSettings();

    // A machine folder of the given type holding `name` with `text`.
    std::string program(int machineType, const std::string& name, const std::string& text) {
        WriteBytes(dir.file("m" + std::to_string(machineType) + "/LATHPAD.PRM"),
                   "1,5,1,2,2,1," + std::to_string(machineType) + ",0,0\r\n");
        std::string path = dir.file("m" + std::to_string(machineType) + "/" + name);
        WriteBytes(path, text);
        return path;
    }
};

}  // namespace

TEST_F(ProgramFiles, LoadsIntoPanesByTheFoldersMachineType) {
    std::string path = program(1, "Part.cnc", "A\r\n$2\r\nB\r\n$3\r\nC\r\n");
    LoadedProgram loaded = ReadProgramForEditor(path, lastLoaded, ui);
    ASSERT_TRUE(loaded.opened);
    EXPECT_EQ(loaded.caption, path);  // the real letter case is kept
    EXPECT_EQ(loaded.panes, (Panes{"A\r\n", "$2\r\nB\r\n", "$3\r\nC\r\n"}));
    EXPECT_EQ(loaded.settings.MachType, 1);
    EXPECT_EQ(lastLoaded, loaded.settings);
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(ProgramFiles, RelativePathsBecomeFullCaptions) {
    std::string path = program(7, "P.CNC", "G0\r\n");
    WorkingFolderScope workingFolder(dir.path());
    LoadedProgram loaded = ReadProgramForEditor("m7/../m7/P.CNC", lastLoaded, ui);
    EXPECT_EQ(loaded.caption, path);
}

TEST_F(ProgramFiles, RefusesFilesFromTheSizeLimitOn) {
    std::string below = program(7, "below.cnc", std::string(ProgramSizeLimit - 1, 'X'));
    EXPECT_TRUE(ReadProgramForEditor(below, lastLoaded, ui).opened);
    EXPECT_TRUE(ui.shown().empty());

    std::string at = program(7, "at.cnc", std::string(ProgramSizeLimit, 'X'));
    LoadedProgram loaded = ReadProgramForEditor(at, lastLoaded, ui);
    EXPECT_FALSE(loaded.opened);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].message.text, "File is too big to load!");
    EXPECT_EQ(ui.shown()[0].message.title, "ERROR");
    EXPECT_EQ(ui.shown()[0].message.icon, Icon::Critical);
}

TEST_F(ProgramFiles, ReportsAFileThatCannotBeOpened) {
    std::filesystem::create_directories(dir.path() + "/m");
    std::string missing = dir.path() + "/m/NONE.CNC";
    EXPECT_FALSE(ReadProgramForEditor(missing, lastLoaded, ui).opened);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].message.text,
              WithReason("Can't open file: " + missing,
                         "cannot read " + missing + ": No such file or directory"));
    EXPECT_EQ(ui.shown()[0].message.title, "LATHPAD");
    EXPECT_EQ(ui.shown()[0].message.icon, Icon::None);
}

TEST_F(ProgramFiles, EmptyFilesOpenNothingAndSayNothing) {
    EXPECT_FALSE(ReadProgramForEditor(program(1, "empty.cnc", ""), lastLoaded, ui).opened);
    EXPECT_FALSE(ReadProgramForEditor(program(1, "eof.cnc", "\x1a"), lastLoaded, ui).opened);
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(ProgramFiles, DropsOnlyAFinalEndOfFileMark) {
    LoadedProgram marked =
        ReadProgramForEditor(program(7, "a.cnc", "G0\r\nM30\r\n\x1a"), lastLoaded, ui);
    EXPECT_EQ(marked.panes[0], "G0\r\nM30\r\n");
    LoadedProgram inner = ReadProgramForEditor(program(7, "b.cnc", "G0\x1aM30"), lastLoaded, ui);
    EXPECT_EQ(inner.panes[0], "G0\x1aM30");
}

TEST_F(ProgramFiles, BinaryDataLoadsUnchanged) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    LoadedProgram loaded = ReadProgramForEditor(program(7, "bin.cnc", bytes), lastLoaded, ui);
    ASSERT_TRUE(loaded.opened);
    EXPECT_EQ(JoinPaths(loaded.panes), bytes);
}

TEST_F(ProgramFiles, SavingEndsPanesWithALineBreakExceptALonePercent) {
    Panes panes{"O1\r\nG0", "$2\r\nG1\r\n", "%"};
    std::string path = dir.file("out.cnc");
    ASSERT_TRUE(WriteProgramFile(path, panes, ui));
    EXPECT_EQ(panes[0], "O1\r\nG0\r\n");
    EXPECT_EQ(ReadBytes(path), "O1\r\nG0\r\n$2\r\nG1\r\n%");

    ASSERT_TRUE(WriteProgramFile(path, panes, ui));
    EXPECT_EQ(ReadBytes(path), "O1\r\nG0\r\n$2\r\nG1\r\n%");
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(ProgramFiles, AFailedSaveLeavesTheOldFileWhole) {
    std::string path = dir.file("keep.cnc");
    WriteBytes(path, "ORIGINAL\r\n");
    Panes panes{"NEW\r\n", "", ""};

    // The folder is gone: nothing is written, and the message says why.
    Panes elsewhere = panes;
    std::string gone = dir.path() + "/no-such-folder/keep.cnc";
    EXPECT_FALSE(WriteProgramFile(gone, elsewhere, ui));
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].message.text,
              WithReason("Unexpected Open file error",
                         "cannot write " + gone + ": No such file or directory"));
    EXPECT_EQ(ui.shown()[0].message.title, "File Open Error!");

    // The target is a folder: it is never written over, the message names the reason.
    ui.clear();
    std::filesystem::create_directories(dir.path() + "/folder.cnc/inside");
    EXPECT_FALSE(WriteProgramFile(dir.path() + "/folder.cnc", panes, ui));
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].message.icon, Icon::Critical);
    EXPECT_NE(ui.shown()[0].message.text.find("cannot write " + dir.path() +
                                              "/folder.cnc: Is a directory"),
              std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/folder.cnc/inside"));
    EXPECT_EQ(ReadBytes(path), "ORIGINAL\r\n");
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".keep"), std::string::npos)
            << "temporary file left";
}
