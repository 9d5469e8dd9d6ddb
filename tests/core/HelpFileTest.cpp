#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/FileMessages.h"
#include "base/ScriptedUi.h"
#include "help/HelpFile.h"

using namespace lathpad;
namespace fs = std::filesystem;

namespace {

TEST(HelpFileName, FollowsTheMachineTypeTable) {
    const std::pair<int, const char*> rows[] = {
        {1, "MGH01.TXT"},  {9, "MGH01.TXT"},  {2, "MGH02.TXT"},  {3, "MGH02.TXT"},
        {4, "MGH03.TXT"},  {5, "MGH04.TXT"},  {6, "MGH05.TXT"},  {7, "FANUC.TXT"},
        {10, "MGH06.TXT"}, {11, "MGH07.TXT"}, {14, "MGH07.TXT"}, {16, "MGH07.TXT"},
        {12, "MGH08.TXT"}, {13, "MGH09.TXT"}, {15, "MGH10.TXT"}, {17, "MGH11.TXT"},
        {18, "MGH11.TXT"}, {19, "MGH12.TXT"}, {20, "MGH13.TXT"}, {22, "MGH13.TXT"},
        {21, "MGH14.TXT"}, {23, "MGH15.TXT"}, {24, "MGH16.TXT"}, {25, "MGH17.TXT"},
        {26, "MGH17.TXT"}, {27, "MGH18.TXT"}, {28, "MGH19.TXT"}, {29, "MGH20.TXT"},
        {30, "MGH21.TXT"}, {31, "MGH22.TXT"}, {32, "MGH23.TXT"}, {33, "MGH24.TXT"},
        {34, "MGH25.TXT"},
    };
    for (const auto& [type, name] : rows) {
        SCOPED_TRACE(type);
        EXPECT_EQ(HelpFileName(HelpKind::Codes, type, "IGNORED"), name);
    }
    EXPECT_EQ(HelpFileName(HelpKind::Codes, 8, "LATHE5"), "LATHE5.TXT");
    EXPECT_EQ(HelpFileName(HelpKind::Codes, 0, "X"), "");
    EXPECT_EQ(HelpFileName(HelpKind::Codes, 35, "X"), "");
    EXPECT_EQ(HelpFileName(HelpKind::Editor, 1, ""), "EDITOR.TXT");
    EXPECT_EQ(HelpFileName(HelpKind::Editor, 8, "LATHE5"), "EDITOR.TXT");
}

TEST(ParseHelpText, CutsCaptionAndThreeSections) {
    HelpText help = ParseHelpText(
        "\r\n  \r\nTYPE 1 CODES\r\nM03 SPINDLE CW\r\n\r\nM05 STOP\r\nG00 RAPID\r\nX1. Z2.\r\n"
        "G01 FEED\r\n  TOOL HOLDER SHIFTS  \r\nT0101 X0\r\nGAP LINE G\r\n");
    EXPECT_EQ(help.caption, "TYPE 1 CODES");
    EXPECT_EQ(help.mCodes, "M03 SPINDLE CW\r\n\r\nM05 STOP\r\n");
    EXPECT_EQ(help.gCodes, "G00 RAPID\r\nX1. Z2.\r\nG01 FEED\r\n");
    EXPECT_EQ(help.toolShifts, "  TOOL HOLDER SHIFTS  \r\nT0101 X0\r\nGAP LINE G\r\n");
}

TEST(ParseHelpText, WithoutAGLineEverythingIsMCodes) {
    // The shifts heading only counts once the G section has begun.
    HelpText help = ParseHelpText("CAPTION\nM00 STOP\ntool holder shifts\nTOOL HOLDER SHIFTS\nT1");
    EXPECT_EQ(help.mCodes, "M00 STOP\r\ntool holder shifts\r\nTOOL HOLDER SHIFTS\r\nT1\r\n");
    EXPECT_EQ(help.gCodes, "");
    EXPECT_EQ(help.toolShifts, NoToolShiftsText);
}

TEST(ParseHelpText, MissingShiftsKeepTheDefaultText) {
    HelpText help = ParseHelpText("CAPTION\r\nGOTO is a G line\r\ng lower case stays\r\n");
    EXPECT_EQ(help.mCodes, "");
    EXPECT_EQ(help.gCodes, "GOTO is a G line\r\ng lower case stays\r\n");
    EXPECT_EQ(help.toolShifts, "No tool shifts found in help file!");
}

TEST(ParseHelpText, TakesAnyBytes) {
    const char raw[] = "\0\xff\r\rG\0\nTOOL HOLDER SHIFTS";
    std::string bytes(raw, sizeof raw - 1);
    HelpText help = ParseHelpText(bytes);
    EXPECT_EQ(help.caption, std::string("\0\xff", 2));
    EXPECT_EQ(help.mCodes, "\r\n");
    EXPECT_EQ(help.gCodes, std::string("G\0\r\n", 4));
    EXPECT_EQ(help.toolShifts, "TOOL HOLDER SHIFTS\r\n");
    EXPECT_EQ(ParseHelpText("").caption, "");
}

class LoadHelpFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("lathpad-help-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        folder_ = dir_.string() + "/";
    }
    void TearDown() override {
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }

    fs::path dir_;
    std::string folder_;
};

TEST_F(LoadHelpFileTest, FindsTheFileWithoutRegardToCase) {
    write("mgh01.txt", "ONE\r\nM1\r\nG1\r\n");
    ScriptedUi ui;
    LoadedHelp help = LoadHelpFile(folder_, HelpKind::Codes, 9, "", ui);
    EXPECT_TRUE(help.loaded);
    EXPECT_EQ(help.path, folder_ + "mgh01.txt");
    EXPECT_EQ(help.text.caption, "ONE");
    EXPECT_EQ(help.text.toolShifts, NoToolShiftsText);
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(LoadHelpFileTest, OtherMachineUsesItsName) {
    write("LATHE5.TXT", "LATHE FIVE\r\n");
    ScriptedUi ui;
    LoadedHelp help = LoadHelpFile(folder_, HelpKind::Codes, 8, "LATHE5", ui);
    EXPECT_TRUE(help.loaded);
    EXPECT_EQ(help.text.caption, "LATHE FIVE");
}

TEST_F(LoadHelpFileTest, EditorHelpWhateverTheMachine) {
    write("EDITOR.TXT", "EDITOR KEYS\r\n");
    write("MGH01.TXT", "TYPE ONE\r\n");
    ScriptedUi ui;
    EXPECT_EQ(LoadHelpFile(folder_, HelpKind::Editor, 1, "", ui).text.caption, "EDITOR KEYS");
}

TEST_F(LoadHelpFileTest, MissingFileIsReportedAndLeavesTheViewerEmpty) {
    ScriptedUi ui;
    LoadedHelp help = LoadHelpFile(folder_, HelpKind::Codes, 7, "", ui);
    EXPECT_FALSE(help.loaded);
    EXPECT_EQ(help.text.caption, "");
    EXPECT_EQ(help.text.toolShifts, "");
    ASSERT_EQ(ui.shown().size(), 1u);
    const Message& m = ui.shown()[0].message;
    EXPECT_EQ(m.text, folder_ + "FANUC.TXT is missing!");
    EXPECT_EQ(m.title, "LATHPAD HELP");
    EXPECT_EQ(m.icon, Icon::Critical);
}

TEST_F(LoadHelpFileTest, MachineNameThatIsAPathIsNotFollowed) {
    fs::create_directories(dir_ / "sub");
    write("sub/X.TXT", "OUTSIDE\r\n");
    ScriptedUi ui;
    LoadedHelp help = LoadHelpFile(folder_, HelpKind::Codes, 8, "sub/X", ui);
    EXPECT_FALSE(help.loaded);
    EXPECT_EQ(ui.texts(), (std::vector<std::string>{folder_ + "sub/X.TXT is missing!"}));
}

TEST_F(LoadHelpFileTest, UnreadableFileIsReported) {
    fs::create_directories(dir_ / "MGH02.TXT");  // a folder where the file should be
    ScriptedUi ui;
    LoadedHelp help = LoadHelpFile(folder_, HelpKind::Codes, 2, "", ui);
    EXPECT_FALSE(help.loaded);
    EXPECT_EQ(ui.texts(),
              (std::vector<std::string>{WithReason(
                  "Can't read the data file!", "cannot read " + help.path + ": Is a directory")}));
    EXPECT_EQ(help.text.toolShifts, NoToolShiftsText);
}

}  // namespace
