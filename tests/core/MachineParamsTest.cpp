#include <gtest/gtest.h>

#include <filesystem>

#include "TestSupport.h"
#include "base/ScriptedUi.h"
#include "machine/FolderParameters.h"
#include "machine/MachineSettings.h"
#include "machine/MachineTypes.h"

using namespace lathpad;
using namespace lathpad::test;

namespace {

class FolderParametersTest : public ::testing::Test {
  protected:
    TempDir dir;
    ScriptedUi ui;

    std::string folderWithPrm(const std::string& prm, const std::string& fileName = "LATHPAD.PRM") {
        WriteBytes(dir.file("m/" + fileName), prm);
        return dir.path() + "/m/";
    }
};

}  // namespace

TEST_F(FolderParametersTest, MissingFileGivesTheFallbackAsOther) {
    MachineSettings fallback = DefaultMachineSettings();
    fallback.MachType = 3;
    fallback.BaudIndex = 7;
    std::filesystem::create_directories(dir.path() + "/empty");

    const std::filesystem::path workingFolder = std::filesystem::current_path();

    FolderParameters loaded = LoadFolderParameters(dir.path() + "/empty/PART.CNC", fallback,
                                                   DefaultMachineSettings(), ui);

    EXPECT_EQ(loaded.folder, dir.path() + "/empty/");
    EXPECT_EQ(std::filesystem::current_path(), workingFolder);
    EXPECT_EQ(loaded.settings.MachType, 8);
    EXPECT_EQ(loaded.settings.BaudIndex, 7);
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(FolderParametersTest, TypeTenIgnoresASecondLineAndTakesTheTables) {
    std::string folder =
        folderWithPrm("2,6,3,3,1,0,10,1,5\r\n\"MINE\",\"01\",\"02\",\"03\",\"04\"\r\n");
    FolderParameters loaded = LoadFolderParameters(folder + "X.CNC", DefaultMachineSettings(),
                                                   DefaultMachineSettings(), ui);

    EXPECT_EQ(loaded.folder, folder);
    const MachineSettings& s = loaded.settings;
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
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(FolderParametersTest, OtherTakesItsNameAndSequencesFromTheSecondLine) {
    std::string folder =
        folderWithPrm("1,5,1,2,2,1,8,0,0\r\n\"OTHER\",\"18-37-13-10\",\"37\",\"37\",\"13-10\"\r\n",
                      "Lathpad.prm");
    const MachineSettings s =
        LoadFolderParameters(folder, DefaultMachineSettings(), DefaultMachineSettings(), ui)
            .settings;
    EXPECT_EQ(s.MachName, "OTHER");
    EXPECT_EQ(s.StartSeq, "18-37-13-10");
    EXPECT_EQ(s.EolSeq, "13-10");
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(FolderParametersTest, OtherWithoutItsSecondLineIsReportedAndLeftEmpty) {
    std::string folder = folderWithPrm("1,5,1,2,2,1,8,0,100\r\n");
    const MachineSettings s =
        LoadFolderParameters(folder, DefaultMachineSettings(), DefaultMachineSettings(), ui)
            .settings;

    ASSERT_EQ(ui.shown().size(), 1u);
    const Message& m = ui.shown()[0].message;
    EXPECT_EQ(m.text,
              "The file 'LATHPAD.PRM' is not correct. Please choose 'Param' from the menu. "
              "Correct and Save the parameters.");
    EXPECT_EQ(m.title, "ERROR");
    EXPECT_EQ(m.icon, Icon::Critical);
    EXPECT_EQ(s.MachType, 8);
    EXPECT_EQ(s.Dwell, 100);
    EXPECT_EQ(s.MachName, "");
    EXPECT_EQ(s.StartSeq, "");
    EXPECT_EQ(s.EolSeq, "");
}

TEST_F(FolderParametersTest, ShortOrDamagedFileKeepsTheCurrentTypeAndUnitsAndZeroesTheRest) {
    struct Case {
        const char* prm;
        int machineType;
        int metric;
        int commPort;
    } cases[] = {
        {"1,5,1\r\n", 21, 1, 1},             // stops before the machine type
        {"\x01\x02\xff garbage", 21, 1, 0},  // binary data
        {"1,5,1,2,2,1,3,0\r\n", 3, 0, 1},    // dwell missing
        {"1,5,1,2,2,1,13\r\n", 13, 1, 1},    // cut after the machine type: type kept
        {"", 21, 1, 0},                      // empty file
    };
    MachineSettings current = DefaultMachineSettings();
    current.MachType = 21;
    current.Metric = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prm);
        ui.clear();
        std::string folder = folderWithPrm(c.prm);
        const MachineSettings s =
            LoadFolderParameters(folder, DefaultMachineSettings(), current, ui).settings;
        EXPECT_EQ(ui.shown().size(), 1u);
        EXPECT_EQ(s.MachType, c.machineType);
        EXPECT_EQ(s.Metric, c.metric);
        EXPECT_EQ(s.CommPort, c.commPort);
    }
}

TEST(MachineParams, WritesTheFileThatItReads) {
    MachineSettings other = DefaultMachineSettings();
    EXPECT_EQ(FormatPrmText(other),
              "1,5,1,2,2,1,8,0,0\r\n\"Other\",\"18-37-13-10\",\"37\",\"37\",\"13-10\"\r\n");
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
    } sequences[] = {{1, "18-37-32-13-10", "13-10"},
                     {6, "18-37", "10"},
                     {7, "18-37-32-10-13-13", "10-13-13"},
                     {15, "18-37-10", "10"},
                     {30, "18-37-32-13-10", "13-10"}};
    for (const auto& c : sequences) {
        EXPECT_EQ(SequencesFor(c.type).StartSeq, c.start) << c.type;
        EXPECT_EQ(SequencesFor(c.type).EolSeq, c.eol) << c.type;
    }

    int counts[4] = {};
    for (int type = 1; type <= MachineTypeCount; ++type)
        ++counts[static_cast<int>(PathGroupOf(type))];
    EXPECT_EQ(counts[static_cast<int>(PathGroup::Three)], 13);
    EXPECT_EQ(counts[static_cast<int>(PathGroup::Two)], 12);
    EXPECT_EQ(counts[static_cast<int>(PathGroup::Single)], 9);
    EXPECT_EQ(PathGroupOf(0), PathGroup::None);
}

TEST(MachineParams, ToolbarButtonsFollowTheMachineType) {
    for (int type : {1, 5, 9, 11, 14, 16, 29, 31, 34}) EXPECT_TRUE(TraitsOf(type).dataPage) << type;
    for (int type : {6, 7, 8, 10, 15, 30, 0, 35}) EXPECT_FALSE(TraitsOf(type).dataPage) << type;
    EXPECT_TRUE(TraitsOf(1).simulationData);
    EXPECT_FALSE(TraitsOf(2).simulationData);
}

TEST_F(FolderParametersTest, ANumberThatIsNoMachineTypeGivesTheDefaultRecord) {
    MachineSettings current = DefaultMachineSettings();
    current.MachType = 21;
    for (const char* type : {"0", "-1", "35", "32767"}) {
        SCOPED_TRACE(type);
        ui.clear();
        std::string folder = folderWithPrm(std::string("2,6,1,2,2,0,") + type + ",1,0\r\n");
        const MachineSettings s =
            LoadFolderParameters(folder, DefaultMachineSettings(), current, ui).settings;
        EXPECT_EQ(ui.texts(), std::vector<std::string>{PrmNotCorrectMessage});
        EXPECT_EQ(s, DefaultMachineSettings());
    }
}

TEST_F(FolderParametersTest, FolderMachineNameFollowsTheFile) {
    std::filesystem::create_directories(dir.path() + "/none");
    EXPECT_EQ(ReadFolderMachineName(dir.path() + "/none", ui), "None Specified");
    EXPECT_EQ(ReadFolderMachineName(folderWithPrm("1,5,1,2,2,1,13,0,0\r\n"), ui),
              "QX-13 Mitsubishi");
    EXPECT_EQ(ReadFolderMachineName(
                  folderWithPrm("1,5,1,2,2,1,8,0,0\r\n\"LATHE 4\",\"\",\"\",\"\",\"\"\r\n"), ui),
              "LATHE 4");
    EXPECT_TRUE(ui.shown().empty());

    // Type 8 needs only the name on line 2.
    EXPECT_EQ(ReadFolderMachineName(folderWithPrm("1,5,1,2,2,1,8,0,0\r\n\"LATHE 5\"\r\n"), ui),
              "LATHE 5");
    EXPECT_TRUE(ui.shown().empty());

    EXPECT_EQ(ReadFolderMachineName(folderWithPrm("1,5\r\n"), ui), std::nullopt);
    EXPECT_EQ(ReadFolderMachineName(folderWithPrm("1,5,1,2,2,1,8,0,0\r\n"), ui), std::nullopt);
    EXPECT_EQ(ReadFolderMachineName(folderWithPrm("1,5,1,2,2,1,35,0,0\r\n"), ui), std::nullopt);
    EXPECT_EQ(ui.shown().size(), 3u);
}
