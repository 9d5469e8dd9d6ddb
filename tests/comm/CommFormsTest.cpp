// The parameters dialog, its examine flow, the switchbox settings and the machine
// folder chooser, as form models.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/FileIO.h"
#include "base/FileMessages.h"
#include "base/MemorySettingsStore.h"
#include "base/ScriptedUi.h"
#include "base/Settings.h"
#include "comm/ExaminePositionsForm.h"
#include "comm/ParametersForm.h"
#include "comm/SwitchboxForm.h"
#include "dialogs/FolderChooserModel.h"
#include "machine/FolderParameters.h"

namespace lathpad {
namespace {

namespace fs = std::filesystem;

class FolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("lathpad-prm-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string prmText(const fs::path& folder) const {
        std::ifstream in(folder / ParameterFileName, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    void writePrm(const fs::path& folder, const std::string& text) {
        fs::create_directories(folder);
        std::ofstream(folder / ParameterFileName, std::ios::binary) << text;
    }

    fs::path folder_;  // the folder the dialogs open on
    MemorySettingsStore store_;
    ScriptedUi ui_;
};

class ParametersFormTest : public FolderTest {
  protected:
    // The dialog on the working folder; a folder without a parameter file shows the
    // record loaded last.
    const MachineSettings lastLoaded_ = DefaultMachineSettings();
};

TEST_F(ParametersFormTest, AFolderWithoutParametersShowsTheFallbackAsOther) {
    ParametersForm form(ui_, {}, store_, folder_.string(), lastLoaded_);
    EXPECT_EQ(form.option(ParametersForm::MachineTypeList), OtherMachineType - 1);
    EXPECT_TRUE(form.otherMachineButtonsVisible());
    EXPECT_EQ(form.field(ParametersForm::StartSequenceField), "18-37-13-10");
    EXPECT_EQ(form.field(ParametersForm::StartCharField), "37");
    EXPECT_EQ(form.field(ParametersForm::LineEndSequenceField), "13-10");
    EXPECT_EQ(form.option(ParametersForm::BaudList), 4);
    EXPECT_EQ(form.option(ParametersForm::HandshakeList), 1);
    EXPECT_EQ(form.option(ParametersForm::ViewDataBox), 1);
    EXPECT_EQ(form.caption(), "Settings for: " + folder_.string() + "/  -Other");
    EXPECT_EQ(form.folder(), folder_.string() + "/");
    EXPECT_EQ(form.settings().MachType, OtherMachineType);
    EXPECT_THAT(form.listItems(ParametersForm::PortList),
                ::testing::ElementsAre("COM1:", "COM2:", "COM3:", "COM4:"));
}

TEST_F(ParametersFormTest, ChoosingAMachineTypeProposesItsSequences) {
    ParametersForm form(ui_, {}, store_, folder_.string(), lastLoaded_);
    form.chooseOption(ParametersForm::MachineTypeList, 9);
    EXPECT_EQ(form.field(ParametersForm::StartSequenceField), "18-37-32-10-13-13");
    EXPECT_EQ(form.field(ParametersForm::StartCharField), "37");
    EXPECT_EQ(form.field(ParametersForm::EndCharField), "37");
    EXPECT_EQ(form.field(ParametersForm::LineEndSequenceField), "10-13-13");
    EXPECT_FALSE(form.otherMachineButtonsVisible());
    form.chooseOption(ParametersForm::MachineTypeList, 7);
    for (const char* key : {ParametersForm::StartSequenceField, ParametersForm::StartCharField,
                            ParametersForm::EndCharField, ParametersForm::LineEndSequenceField})
        EXPECT_EQ(form.field(key), "") << key;
    EXPECT_TRUE(form.otherMachineButtonsVisible());
}

TEST_F(ParametersFormTest, ALoadedFileWinsOverTheProposal) {
    writePrm(folder_, "2,6,3,3,1,0,8,1,7\r\n\"LATHE 4\",\"18-37\",\"37\",\"37\",\"10\"\r\n");
    ParametersForm form(ui_, {}, store_, folder_.string(), lastLoaded_);
    EXPECT_EQ(form.field(ParametersForm::StartSequenceField), "18-37");
    EXPECT_EQ(form.field(ParametersForm::LineEndSequenceField), "10");
    EXPECT_EQ(form.field(ParametersForm::DwellField), "7");
    EXPECT_EQ(form.option(ParametersForm::PortList), 1);
    EXPECT_EQ(form.option(ParametersForm::UnitsChoice), 1);
    EXPECT_EQ(form.caption(), "Settings for: " + folder_.string() + "/  -LATHE 4");
}

TEST_F(ParametersFormTest, SavingOtherWithAnEmptyNameWritesOther) {
    ParametersForm form(ui_, {}, store_, folder_.string(), lastLoaded_);
    form.setField(ParametersForm::DwellField, "3");
    ui_.addAnswer("");
    ASSERT_TRUE(form.run("Save"));
    EXPECT_EQ(ui_.shown().front().message.text, "Machine Name?");
    EXPECT_EQ(ui_.shown().front().message.title, "Other Mach. Name");
    EXPECT_EQ(prmText(folder_),
              "1,5,1,2,2,1,8,0,3\r\n\"OTHER\",\"18-37-13-10\",\"37\",\"37\",\"13-10\"\r\n");
    EXPECT_TRUE(form.closed());
    EXPECT_EQ(form.settings().MachName, "OTHER");
}

TEST_F(ParametersFormTest, SavingAnotherTypeWritesOneLine) {
    ParametersForm form(ui_, {}, store_, folder_.string(), lastLoaded_);
    form.chooseOption(ParametersForm::MachineTypeList, 2);
    form.chooseOption(ParametersForm::UnitsChoice, 1);
    form.chooseOption(ParametersForm::ViewDataBox, 0);
    ASSERT_TRUE(form.run("Save"));
    EXPECT_EQ(prmText(folder_), "1,5,1,2,2,1,3,1,0\r\n");
    EXPECT_EQ(store_.read(settings::CommSection, "ViewCommData", ""), "0");
    EXPECT_EQ(form.settings().MachType, 3);
    EXPECT_EQ(form.settings().Metric, 1);
}

TEST_F(ParametersFormTest, AnOptionBeyondItsListIsRefusedAndNothingChanges) {
    ParametersForm form(ui_, {}, store_, folder_.string(), lastLoaded_);
    const std::pair<const char*, int> refused[] = {{ParametersForm::MachineTypeList, 2147483647},
                                                   {ParametersForm::MachineTypeList, -5},
                                                   {ParametersForm::MachineTypeList, 34},
                                                   {ParametersForm::BaudList, 99}};
    for (const auto& [group, index] : refused) {
        SCOPED_TRACE(std::string(group) + "=" + std::to_string(index));
        const int before = form.option(group);
        EXPECT_THROW(form.chooseOption(group, index), std::out_of_range);
        EXPECT_EQ(form.option(group), before);
    }
    form.chooseOption(ParametersForm::MachineTypeList, 33);  // the last type is taken
    ASSERT_TRUE(form.run("Save"));
    EXPECT_EQ(prmText(folder_).substr(0, 17), "1,5,1,2,2,1,34,0,");
}

TEST_F(ParametersFormTest, ADwellThatIsNotAWholeNumberRefusesTheSave) {
    ParametersForm form(ui_, {}, store_, folder_.string(), lastLoaded_);
    form.setField(ParametersForm::DwellField, "2.5");
    form.run("Save");
    EXPECT_EQ(ui_.texts(),
              std::vector<std::string>{"The dwell must be a whole number of milliseconds."});
    EXPECT_FALSE(fs::exists(folder_ / ParameterFileName));
    EXPECT_FALSE(form.closed());
}

TEST_F(ParametersFormTest, ASaveThatFailsNamesTheFileAndTheReason) {
    ParametersForm form(ui_, {}, store_, folder_.string(), lastLoaded_);
    fs::remove_all(folder_);  // the folder vanished while the dialog was open
    form.chooseOption(ParametersForm::MachineTypeList, 2);
    form.run("Save");
    EXPECT_EQ(ui_.texts(), std::vector<std::string>{WithReason(
                               "Error saving the parmeter file. Is the disk write protected?",
                               "cannot write " + form.folder() + ParameterFileName +
                                   ": No such file or directory")});
    EXPECT_FALSE(form.closed());
    EXPECT_EQ(store_.read(settings::CommSection, "PortDevice1", ""), "");
}

TEST_F(ParametersFormTest, OffersTheDevicesBesideThePortNumberAndSavesTheChoice) {
    ParametersForm::Hooks hooks;
    hooks.listDevices = [] {
        return std::vector<SerialDevice>{
            {"/dev/ttyUSB0", "/dev/ttyUSB0", "FT232R USB UART", "FTDI", false, true}};
    };
    const std::string unplugged = (folder_ / "lathe2").string();
    store_.write(settings::CommSection, "PortDevice2", unplugged);
    ParametersForm form(ui_, {}, store_, folder_.string(), lastLoaded_, hooks);

    auto paths = [&] {
        std::vector<std::string> shown;
        for (const SerialDevice& d : form.portDevices().devices()) shown.push_back(d.path);
        return shown;
    };
    // Port 1 has the platform's default device, port 2 the one stored for it.
    EXPECT_EQ(form.option(ParametersForm::PortList), 0);
    EXPECT_EQ(form.field(ParametersForm::PortDeviceField), "/dev/ttyS0");
    EXPECT_THAT(paths(), ::testing::ElementsAre("/dev/ttyS0", "/dev/ttyUSB0"));
    form.chooseOption(ParametersForm::PortList, 1);
    EXPECT_EQ(form.field(ParametersForm::PortDeviceField), unplugged);
    EXPECT_THAT(paths(), ::testing::ElementsAre(unplugged, "/dev/ttyUSB0"));
    EXPECT_EQ(form.portDevices().devices().front().description, "not present");

    form.setField(ParametersForm::PortDeviceField, "/dev/ttyUSB0");
    form.chooseOption(ParametersForm::MachineTypeList, 2);
    ASSERT_TRUE(form.run("Save"));
    EXPECT_EQ(prmText(folder_), "2,5,1,2,2,1,3,0,0\r\n");
    EXPECT_EQ(store_.read(settings::CommSection, "PortDevice2", ""), "/dev/ttyUSB0");
    EXPECT_EQ(store_.read(settings::CommSection, "PortDevice1", ""), "");
}

TEST_F(ParametersFormTest, PortCountAndCableCheckGoToTheSettings) {
    store_.write(settings::CommSection, "NumOfPorts", "16");
    ParametersForm form(ui_, {}, store_, folder_.string(), lastLoaded_);
    EXPECT_EQ(form.listItems(ParametersForm::PortList).size(), 16u);
    EXPECT_EQ(form.listItems(ParametersForm::PortList).back(), "COM16:");
    ui_.addAnswer("many");
    form.run("Set Max # of Comm ports");
    EXPECT_EQ(form.listItems(ParametersForm::PortList).size(), 16u);
    ui_.addAnswer("8");
    form.run("Set Max # of Comm ports");
    EXPECT_EQ(form.listItems(ParametersForm::PortList).size(), 8u);
    EXPECT_EQ(form.option(ParametersForm::PortList), 0);
    EXPECT_EQ(store_.read(settings::CommSection, "NumOfPorts", ""), "8");

    EXPECT_FALSE(form.checkCableTicked());
    form.run("Check cable is connected");
    EXPECT_EQ(store_.read(settings::CommSection, "CheckCable", ""), "-1");
    form.run("Check cable is connected");
    EXPECT_EQ(store_.read(settings::CommSection, "CheckCable", ""), "0");
}

TEST_F(ParametersFormTest, ChDirShowsTheChosenFoldersParameters) {
    writePrm(folder_ / "QX10", "1,6,1,3,1,1,10,0,0\r\n");
    std::optional<std::string> chosen = (folder_ / "QX10").string();
    ParametersForm::Hooks hooks;
    hooks.chooseFolder = [&] { return chosen; };
    const fs::path workingFolder = fs::current_path();
    ParametersForm form(ui_, {}, store_, folder_.string(), lastLoaded_, hooks);
    form.run("ChDir");
    EXPECT_EQ(form.folder(), (folder_ / "QX10").string() + "/");
    EXPECT_EQ(form.option(ParametersForm::MachineTypeList), 9);
    EXPECT_EQ(form.field(ParametersForm::LineEndSequenceField), "10-13-13");
    EXPECT_EQ(form.settings().MachType, 10);
    EXPECT_EQ(fs::current_path(), workingFolder);

    // A cancelled chooser keeps the folder shown.
    chosen.reset();
    form.run("ChDir");
    EXPECT_EQ(form.folder(), (folder_ / "QX10").string() + "/");
    EXPECT_EQ(form.settings().MachType, 10);
}

TEST(ExamineFieldsTest, SequencesFromASample) {
    const std::string sample = "\x12%\r\nO1\r\nX1\r\n%";
    ExamineFields f = DeriveExamineFields(sample, 5, sample.size());
    EXPECT_EQ(f.startSeq, "18-37-13-10");
    EXPECT_EQ(f.startChar, "37");
    EXPECT_EQ(f.endChar, "37");
    EXPECT_EQ(f.eolSeq, "13-10");
    EXPECT_EQ(DeriveExamineFields("%\tO1\n%", 3, 6).startSeq, "37-09");
    EXPECT_EQ(DeriveExamineFields(" \r\nO1%", 4, 6).startChar, "");
    EXPECT_EQ(DeriveExamineFields("O1%", 1, 3).eolSeq, "");
}

TEST_F(ParametersFormTest, ExamineFillsTheFieldsFromThePositionsChosen) {
    const std::string sample = "\x12%\r\nO1\r\nX1\r\n%";
    ParametersForm::Hooks hooks;
    MachineSettings seenByExamine;
    hooks.examine = [&](const MachineSettings& settings) {
        seenByExamine = settings;
        return sample;
    };
    hooks.pickPositions = [](const std::string& received) {
        ExaminePositionsForm pick(received);
        pick.choose(4);
        pick.choose(received.size() - 1);
        return pick.positions();
    };
    ParametersForm form(ui_, {}, store_, folder_.string(), lastLoaded_, hooks);
    form.setField(ParametersForm::StartSequenceField, "junk");
    form.run("Set Parameters by Examing a File");
    EXPECT_EQ(seenByExamine.StartSeq, "");
    EXPECT_EQ(seenByExamine.EolSeq, "");
    EXPECT_EQ(seenByExamine.Dwell, 0);
    EXPECT_EQ(form.field(ParametersForm::StartSequenceField), "18-37-13-10");
    EXPECT_EQ(form.field(ParametersForm::StartCharField), "37");
    EXPECT_EQ(form.field(ParametersForm::EndCharField), "37");
    EXPECT_EQ(form.field(ParametersForm::LineEndSequenceField), "13-10");
    EXPECT_TRUE(form.saveFocusRequested());
    EXPECT_FALSE(fs::exists(folder_ / ParameterFileName));
}

TEST(ExaminePositionsFormTest, TheTwoChoicesShowTheCodesAndPositions) {
    ExaminePositionsForm pick("\x12%\r\nO1\r\n%");
    EXPECT_EQ(pick.chooseCaption(), "Choose the FIRST character now");
    pick.showCode(4);
    EXPECT_EQ(pick.code(), " 79");
    pick.choose(4);
    EXPECT_EQ(pick.firstCharLabel(), "First ASCII Char.= 79 or O");
    EXPECT_EQ(pick.chooseCaption(), "Choose the LAST character now");
    EXPECT_EQ(pick.cursorRequest(), 8);
    pick.choose(8);
    EXPECT_EQ(pick.lastCharLabel(), "Last ASCII Char.= 37 or %");
    EXPECT_EQ(pick.positions().first, 5u);
    EXPECT_EQ(pick.positions().last, 9u);
    EXPECT_TRUE(pick.closeFocusRequested());

    ExaminePositionsForm tiny("%");
    tiny.choose(0);
    EXPECT_TRUE(tiny.closed());
}

using SwitchboxFormTest = FolderTest;

TEST_F(SwitchboxFormTest, SavingTheDefaultsOnceTurnsTheSwitchboxOnWithSixteenPorts) {
    SwitchboxForm form(ui_, {}, store_);
    EXPECT_EQ(form.portCount(), 16);
    EXPECT_EQ(form.option(SwitchboxForm::BaudList), 4);
    EXPECT_EQ(form.option(SwitchboxForm::ParityList), 0);
    form.run("Save");
    EXPECT_EQ(store_.read(settings::CommSection, "NoOfSwBoxPorts", ""), "16");
    EXPECT_EQ(store_.read(settings::CommSection, "SwBoxBaud", ""), "4800");
    EXPECT_EQ(store_.read(settings::CommSection, "SwCommPort", ""), "COM1:");
    EXPECT_TRUE(form.closed());
}

// The device shown is the one the transfer opens: "COM12:" opens port 1.
TEST_F(SwitchboxFormTest, TheBoxsPortDeviceIsShownAndSavedForThePortItOpens) {
    store_.write(settings::CommSection, "NumOfPorts", "16");
    store_.write(settings::CommSection, "SwCommPort", "COM12:");
    store_.write(settings::CommSection, "PortDevice1", "/dev/ttyUSB1");
    SwitchboxForm form(ui_, {}, store_, [] { return std::vector<SerialDevice>{}; });
    EXPECT_EQ(form.field(SwitchboxForm::PortDeviceField), "/dev/ttyUSB1");
    ASSERT_EQ(form.portDevices().devices().size(), 1u);
    EXPECT_EQ(form.portDevices().devices()[0].path, "/dev/ttyUSB1");

    form.chooseOption(SwitchboxForm::PortList, 2);
    EXPECT_EQ(form.field(SwitchboxForm::PortDeviceField), "/dev/ttyS2");
    form.setField(SwitchboxForm::PortDeviceField, "/dev/serial/by-id/usb-box-if00-port0");
    form.run("Save");
    EXPECT_EQ(store_.read(settings::CommSection, "SwCommPort", ""), "COM3:");
    EXPECT_EQ(store_.read(settings::CommSection, "PortDevice3", ""),
              "/dev/serial/by-id/usb-box-if00-port0");
    EXPECT_EQ(store_.read(settings::CommSection, "PortDevice1", ""), "/dev/ttyUSB1");
}

TEST_F(SwitchboxFormTest, KeyStrokesBecomeTheShownPortsCodes) {
    SwitchboxForm form(ui_, {}, store_);
    form.enterField(SwitchboxForm::ShownPortField, "3");
    form.run("Set codes using key strokes");
    EXPECT_EQ(form.keyStrokeCaption(), "Done using key stroke setting");
    form.keyStroke(25);
    form.keyStroke('A');
    EXPECT_EQ(form.field(SwitchboxForm::CodesField), "25-65");
    form.run("Done using key stroke setting");
    form.run("Save");
    EXPECT_EQ(store_.read(settings::CommSection, "SwCodesPort3", ""), "25-65");
}

TEST_F(SwitchboxFormTest, ChangingThePortCountDropsUnsavedCodes) {
    store_.write(settings::CommSection, "SwCodesPort1", "25-64");
    SwitchboxForm form(ui_, {}, store_);
    EXPECT_EQ(form.field(SwitchboxForm::CodesField), "25-64");
    form.enterField(SwitchboxForm::CodesField, "1-2");
    form.enterField(SwitchboxForm::PortCountField, "4");
    EXPECT_EQ(form.portCount(), 4);
    EXPECT_EQ(form.field(SwitchboxForm::CodesField), "25-64");
    form.focus(SwitchboxForm::CodesField);
    EXPECT_EQ(
        form.hint(),
        "Input the ASCII codes used to switch ports on the switchbox, seperated by  '-' . For "
        "example Ctrl-Y A is '25-64'");
}

TEST_F(SwitchboxFormTest, APortCountBeyondAnyIntIsCutNotLost) {
    SwitchboxForm form(ui_, {}, store_);
    form.enterField(SwitchboxForm::PortCountField, "99999999999");
    EXPECT_EQ(form.portCount(), 256);
    EXPECT_EQ(form.listItems(SwitchboxForm::ShownPortField).back(), "256");
}

TEST_F(SwitchboxFormTest, PortsBeyondTheTableAreNamedNotConverted) {
    SwitchboxForm form(ui_, {}, store_);
    form.enterField(SwitchboxForm::ShownPortField, "99999999999");
    EXPECT_EQ(form.field(SwitchboxForm::CodesField), "");
    form.enterField(SwitchboxForm::PortCountField, "-3");
    EXPECT_EQ(form.portCount(), 0);
    EXPECT_EQ(ui_.texts(), (std::vector<std::string>{"Choose a switchbox port from 1 to 16.",
                                                     "A switchbox has from 0 to 256 ports."}));
}

using FolderChooserTest = FolderTest;

TEST_F(FolderChooserTest, ShowsTheMachineOfTheHighlightedFolder) {
    writePrm(folder_ / "LATHE10", "1,6,1,3,1,1,10,0,0\r\n");
    fs::create_directories(folder_ / "EMPTY");
    const fs::path workingFolder = fs::current_path();
    FolderChooserModel chooser(ui_, folder_.string());
    EXPECT_EQ(chooser.currentFolder(), folder_.string());
    EXPECT_EQ(chooser.machineText(), "Mach =None Specified");
    EXPECT_THAT(chooser.subFolders(), ::testing::ElementsAre((folder_ / "EMPTY").string(),
                                                             (folder_ / "LATHE10").string()));
    chooser.highlight((folder_ / "LATHE10").string());
    EXPECT_EQ(chooser.machineText(), "Mach =QX-10 Fanuc");
    EXPECT_EQ(chooser.highlightedFolder(), (folder_ / "LATHE10").string());
    chooser.enter((folder_ / "LATHE10").string());
    chooser.ok();
    EXPECT_EQ(chooser.result(), 0);
    EXPECT_EQ(chooser.currentFolder(), (folder_ / "LATHE10").string());
    EXPECT_EQ(fs::current_path(), workingFolder);  // the caller moves there
}

TEST_F(FolderChooserTest, BrowsingAndCancelLeaveTheWorkingFolderAlone) {
    fs::create_directories(folder_ / "A" / "B");
    const fs::path workingFolder = fs::current_path();
    FolderChooserModel chooser(ui_, folder_.string());
    chooser.enter((folder_ / "A").string());
    chooser.enter((folder_ / "A" / "B").string());
    chooser.enter(chooser.parentFolder());
    EXPECT_EQ(chooser.currentFolder(), (folder_ / "A").string());
    EXPECT_EQ(fs::current_path(), workingFolder);
    chooser.cancel();
    EXPECT_EQ(chooser.result(), -1);
    EXPECT_EQ(fs::current_path(), workingFolder);
}

}  // namespace
}  // namespace lathpad
