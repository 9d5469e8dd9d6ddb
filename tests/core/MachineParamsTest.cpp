#include <gtest/gtest.h>

#include <filesystem>

#include "TestSupport.h"
#include "app/Globals.h"
#include "app/ScriptedUi.h"
#include "comm/MachineParams.h"

using namespace lathpad;
using namespace lathpad::test;

namespace {

class FolderParameters : public ::testing::Test {
protected:
    GlobalsGuard guard;
    TempDir dir;
    ScriptedUi ui;

    std::string folderWithPrm(const std::string& prm, const std::string& fileName = "LATHPAD.PRM") {
        WriteBytes(dir.file("m/" + fileName), prm);
        return dir.path() + "/m/";
    }
};

}  // namespace

TEST_F(FolderParameters, MissingFileGivesTheFallbackAsOther) {
    MachineSettings fallback = DefaultMachineSettings();
    fallback.MachType = 3;
    fallback.BaudIndex = 7;
    std::filesystem::create_directories(dir.path() + "/empty");

    std::string folder = LoadFolderParameters(dir.path() + "/empty/PART.CNC", fallback, ui);

    EXPECT_EQ(folder, dir.path() + "/empty/");
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir.path() + "/empty"));
    EXPECT_EQ(globals().MachineType, 8);
    EXPECT_EQ(globals().CurrentMachineSettings.MachType, 8);
    EXPECT_EQ(globals().CurrentMachineSettings.BaudIndex, 7);
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(FolderParameters, TypeTenIgnoresASecondLineAndTakesTheTables) {
    std::string folder = folderWithPrm("2,6,3,3,1,0,10,1,5\r\n\"MINE\",\"01\",\"02\",\"03\",\"04\"\r\n");
    LoadFolderParameters(folder + "X.CNC", DefaultMachineSettings(), ui);

    const MachineSettings& s = globals().CurrentMachineSettings;
    EXPECT_EQ(s.CommPort, 2);
    EXPECT_EQ(s.BaudIndex, 6);
    EXPECT_EQ(s.ParityIndex, 3);
    EXPECT_EQ(s.DataBitsIndex, 3);
    EXPECT_EQ(s.StopBitsIndex, 1);
    EXPECT_EQ(s.Handshake, 0);
    EXPECT_EQ(s.MachType, 10);
    EXPECT_EQ(s.Metric, 1);
    EXPECT_EQ(s.Dwell, 5);
    EXPECT_EQ(s.StartSeq, "18-37-32-10-13-13");
    EXPECT_EQ(s.EolSeq, "10-13-13");
    EXPECT_EQ(s.StartChar, "37");
    EXPECT_EQ(s.EndChar, "37");
    EXPECT_EQ(s.MachName, "QX-10 Fanuc");
    EXPECT_EQ(globals().MachineType, 10);
    EXPECT_EQ(globals().MetricUnits, 1);
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(FolderParameters, OtherTakesItsNameAndSequencesFromTheSecondLine) {
    std::string folder = folderWithPrm("1,5,1,2,2,1,8,0,0\r\n\"OTHER\",\"18-37-13-10\",\"37\",\"37\",\"13-10\"\r\n",
                                       "Lathpad.prm");
    LoadFolderParameters(folder, DefaultMachineSettings(), ui);
    const MachineSettings& s = globals().CurrentMachineSettings;
    EXPECT_EQ(s.MachName, "OTHER");
    EXPECT_EQ(s.StartSeq, "18-37-13-10");
    EXPECT_EQ(s.EolSeq, "13-10");
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(FolderParameters, OtherWithoutItsSecondLineIsReportedAndLeftEmpty) {
    std::string folder = folderWithPrm("1,5,1,2,2,1,8,0,100\r\n");
    LoadFolderParameters(folder, DefaultMachineSettings(), ui);

    ASSERT_EQ(ui.shown().size(), 1u);
    const Message& m = ui.shown()[0].message;
    EXPECT_EQ(m.text, "The file 'LATHPAD.PRM' is not correct. Please choose 'Param' from the menu. "
                      "Correct and Save the parameters.");
    EXPECT_EQ(m.title, "ERROR");
    EXPECT_EQ(m.icon, Icon::Critical);
    const MachineSettings& s = globals().CurrentMachineSettings;
    EXPECT_EQ(s.MachType, 8);
    EXPECT_EQ(s.Dwell, 100);
    EXPECT_EQ(s.MachName, "");
    EXPECT_EQ(s.StartSeq, "");
    EXPECT_EQ(s.EolSeq, "");
}

TEST_F(FolderParameters, ShortOrDamagedFileKeepsTheEarlierTypeAndZeroesTheRest) {
    struct Case {
        const char* prm;
        int machineType;
        int commPort;
    } cases[] = {
        {"1,5,1\r\n", 21, 1},                   // stops before the machine type
        {"\x01\x02\xff garbage", 21, 0},        // binary data
        {"1,5,1,2,2,1,3,0\r\n", 3, 1},          // dwell missing
        {"", 21, 0},                            // empty file
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prm);
        ui.clear();
        globals().MachineType = 21;
        std::string folder = folderWithPrm(c.prm);
        LoadFolderParameters(folder, DefaultMachineSettings(), ui);
        EXPECT_EQ(ui.shown().size(), 1u);
        EXPECT_EQ(globals().MachineType, c.machineType);
        EXPECT_EQ(globals().CurrentMachineSettings.MachType, c.machineType);
        EXPECT_EQ(globals().CurrentMachineSettings.CommPort, c.commPort);
    }
}

TEST(MachineParams, WritesTheFileThatItReads) {
    MachineSettings other = DefaultMachineSettings();
    EXPECT_EQ(FormatPrmText(other), "1,5,1,2,2,1,8,0,0\r\n\"Other\",\"18-37-13-10\",\"37\",\"37\",\"13-10\"\r\n");
    EXPECT_EQ(ParsePrmText(FormatPrmText(other)).settings, other);

    MachineSettings typed = DefaultMachineSettings();
    typed.MachType = 13;
    typed.Dwell = 250;
    ApplyMachineTypeTables(typed);
    EXPECT_EQ(FormatPrmText(typed), "1,5,1,2,2,1,13,0,250\r\n");
    PrmReadResult read = ParsePrmText(FormatPrmText(typed));
    EXPECT_TRUE(read.complete);
    EXPECT_EQ(read.settings, typed);
}

TEST(MachineParams, DecodesTwoDigitCodesAtEveryThirdPlace) {
    EXPECT_EQ(DecodeCodeList("18-37-13-10"), std::string("\x12%\r\n"));
    EXPECT_EQ(DecodeCodeList("9-13"), std::string("\x09\x03", 2));
    EXPECT_EQ(DecodeCodeList("37"), "%");
    EXPECT_EQ(DecodeCodeList(""), "");
    EXPECT_EQ(DecodeCodeList("xx-10"), std::string("\0\n", 2));
    EXPECT_EQ(DecodeCodeList("-9-13"), "\r");
}

TEST(MachineParams, TypeTablesAndPathGroups) {
    EXPECT_EQ(MachineTypeName(1), "QX-01 Mitsubishi");
    EXPECT_EQ(MachineTypeName(7), "Fanuc");
    EXPECT_EQ(MachineTypeName(34), "QX-34 Mitsubishi");
    EXPECT_EQ(MachineTypeName(35), "");
    EXPECT_EQ(BaudRate(7), 19200);
    EXPECT_EQ(BaudRate(0), 150);

    struct Case {
        int type;
        std::string_view start;
        std::string_view eol;
    } sequences[] = {{1, "18-37-32-13-10", "13-10"}, {6, "18-37", "10"}, {7, "18-37-32-10-13-13", "10-13-13"},
                     {15, "18-37-10", "10"},        {30, "18-37-32-13-10", "13-10"}};
    for (const auto& c : sequences) {
        EXPECT_EQ(SequencesFor(c.type).StartSeq, c.start) << c.type;
        EXPECT_EQ(SequencesFor(c.type).EolSeq, c.eol) << c.type;
    }

    int counts[4] = {};
    for (int type = 1; type <= MachineTypeCount; ++type) ++counts[static_cast<int>(PathGroupOf(type))];
    EXPECT_EQ(counts[static_cast<int>(PathGroup::Three)], 13);
    EXPECT_EQ(counts[static_cast<int>(PathGroup::Two)], 12);
    EXPECT_EQ(counts[static_cast<int>(PathGroup::Single)], 9);
    EXPECT_EQ(PathGroupOf(0), PathGroup::None);
}

TEST_F(FolderParameters, FolderMachineNameFollowsTheFile) {
    std::filesystem::create_directories(dir.path() + "/none");
    ReadFolderMachineName(dir.path() + "/none", ui);
    EXPECT_EQ(globals().FolderMachineName, "None Specified");

    ReadFolderMachineName(folderWithPrm("1,5,1,2,2,1,13,0,0\r\n"), ui);
    EXPECT_EQ(globals().FolderMachineName, "QX-13 Mitsubishi");

    ReadFolderMachineName(folderWithPrm("1,5,1,2,2,1,8,0,0\r\n\"LATHE 4\",\"\",\"\",\"\",\"\"\r\n"), ui);
    EXPECT_EQ(globals().FolderMachineName, "LATHE 4");
    EXPECT_TRUE(ui.shown().empty());

    ReadFolderMachineName(folderWithPrm("1,5\r\n"), ui);
    EXPECT_EQ(globals().FolderMachineName, "LATHE 4");
    EXPECT_EQ(ui.shown().size(), 1u);
}
