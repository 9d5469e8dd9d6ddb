// The program's own file dialog: the name field's rules, patterns, folders and their
// machines, the selected file's information, the pending folder, open and save.

#include <gtest/gtest.h>

#include <filesystem>

#include "TestSupport.h"
#include "base/ScriptedUi.h"
#include "base/Text.h"
#include "dialogs/FileOpenForm.h"
#include "machine/FolderParameters.h"
#include "machine/MachineSettings.h"

namespace lathpad {
namespace {

namespace fs = std::filesystem;
using Control = FileOpenForm::Control;

constexpr const char* kOpenTitle = "Open File -Choose a CNC File to Edit";
constexpr const char* kSaveTitle = "Save CNC File As...";
const std::string kPart1 = "%\r\nO1234 (FLANGE)\r\nG50 S2000\r\n";

class FileOpenFormTest : public ::testing::Test {
  protected:
    // JOBS holds PART1.CNC (a "%" first line), SHAFT.NC, NOTES.TXT and an empty
    // EMPTY.CNC; JOBS/QX10 is a machine folder of type 10; JOBS/LOOSE has no
    // parameter file.
    void SetUp() override {
        jobs = dir.file("JOBS/x");
        jobs = fs::path(jobs).parent_path().string();
        test::WriteBytes(dir.file("JOBS/PART1.CNC"), kPart1);
        test::WriteBytes(dir.file("JOBS/SHAFT.NC"), "O2000\r\n");
        test::WriteBytes(dir.file("JOBS/NOTES.TXT"), "notes\n");
        test::WriteBytes(dir.file("JOBS/EMPTY.CNC"), "");
        MachineSettings qx10 = DefaultMachineSettings();
        qx10.MachType = 10;
        test::WriteBytes(dir.file("JOBS/QX10/LATHPAD.PRM"), FormatPrmText(qx10));
        fs::create_directories(jobs + "/LOOSE");
    }

    std::unique_ptr<FileOpenForm> open(const std::string& title = kOpenTitle,
                                       const std::string& name = {}) {
        FileOpenSetup setup;
        setup.title = title;
        setup.folder = jobs;
        setup.name = name;
        setup.places = {"/", dir.path()};
        return std::make_unique<FileOpenForm>(ui, FormContext{}, setup);
    }

    test::TempDir dir;
    std::string jobs;
    ScriptedUi ui;
};

TEST_F(FileOpenFormTest, OpensOnTheDefaultPatternWithTheNameFieldHint) {
    auto form = open();
    EXPECT_FALSE(form->saveMode());
    EXPECT_EQ(form->field(FileOpenForm::PatternList), "*.CNC");
    EXPECT_EQ(form->files(), (std::vector<std::string>{"EMPTY.CNC", "PART1.CNC"}));
    EXPECT_EQ(form->field(FileOpenForm::CurrentFolderLabel), jobs);
    EXPECT_EQ(form->field(FileOpenForm::MachineLabel), "Mach.= None Specified");
    EXPECT_EQ(form->field(FileOpenForm::HintLabel),
              "Input a file spec or a file name. If no . is used then .CNC is added. Press Enter "
              "to cont. Press Tab to move to the other options.");
    EXPECT_EQ(form->field(FileOpenForm::DriveList), dir.path());
    EXPECT_TRUE(form->pendingFolder().empty());
}

TEST_F(FileOpenFormTest, ABareNameGetsTheDefaultExtensionAndOpensWhenItExists) {
    auto form = open();
    form->enterField(FileOpenForm::NameField, "PART1");
    EXPECT_EQ(form->field(FileOpenForm::NameField), "PART1.CNC");
    form->ok();
    EXPECT_TRUE(form->closed());
    EXPECT_EQ(form->result(), 1);
    EXPECT_EQ(form->output(), jobs + "/PART1.CNC");
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(FileOpenFormTest, AMissingFileIsReportedInCapitalsAndTheDialogStays) {
    auto form = open();
    form->setField(FileOpenForm::NameField, "part9");
    form->ok();
    EXPECT_FALSE(form->closed());
    ASSERT_EQ(ui.shown().size(), 1u);
    const Message& shown = ui.shown()[0].message;
    EXPECT_EQ(shown.text, "This file could not be found. '" + ToUpper(jobs) + "/PART9.CNC'");
    EXPECT_EQ(shown.title, "LATHPAD");
    EXPECT_EQ(shown.icon, Icon::Information);
}

TEST_F(FileOpenFormTest, APatternTypedAsNameFiltersTheListAndStays) {
    struct Case {
        const char* title;
        const char* typed;
        std::vector<std::string> listed;
    };
    for (const Case& c : {Case{kOpenTitle, "*.NC", {"SHAFT.NC"}},
                          Case{kSaveTitle, "*.cnc;*.txt", {"EMPTY.CNC", "NOTES.TXT", "PART1.CNC"}},
                          Case{kOpenTitle, "QX10/*.*", {"LATHPAD.PRM"}}}) {
        SCOPED_TRACE(c.typed);
        auto form = open(c.title);
        form->setField(FileOpenForm::NameField, c.typed);
        form->ok();
        EXPECT_FALSE(form->closed());
        EXPECT_EQ(form->files(), c.listed);
        EXPECT_EQ(form->field(FileOpenForm::PatternList), form->pattern());
    }
}

TEST_F(FileOpenFormTest, AHighlightedFolderIsEnteredByOkInsteadOfClosing) {
    auto form = open();
    form->focus(Control::FolderList);
    form->highlightFolder(jobs + "/QX10");
    EXPECT_EQ(form->field(FileOpenForm::MachineFolderLabel), jobs + "/QX10");
    EXPECT_EQ(form->field(FileOpenForm::MachineLabel), "Mach.= QX-10 Fanuc");
    EXPECT_EQ(form->folder(), jobs);
    form->ok();
    EXPECT_FALSE(form->closed());
    EXPECT_EQ(form->folder(), jobs + "/QX10");
    EXPECT_EQ(form->field(FileOpenForm::CurrentFolderLabel), jobs + "/QX10");
    EXPECT_TRUE(form->pendingFolder().empty());

    // A folder without a parameter file shows no machine.
    form->highlightFolder(jobs + "/LOOSE");
    EXPECT_EQ(form->field(FileOpenForm::MachineLabel), "Mach.= None Specified");
}

TEST_F(FileOpenFormTest, OkAndCancelWaitWhileThePatternListHasTheFocus) {
    auto form = open();
    form->focus(Control::PatternList);
    EXPECT_EQ(form->pendingFolder(), " ");
    form->cancel();
    form->ok();
    EXPECT_FALSE(form->closed());
    form->leaveFocus(Control::PatternList);
    EXPECT_TRUE(form->pendingFolder().empty());
    form->cancel();
    EXPECT_TRUE(form->closed());
    EXPECT_EQ(form->result(), 0);
    EXPECT_EQ(form->output(), "");
}

TEST_F(FileOpenFormTest, FocusHintsAndWhatTheyLeavePending) {
    struct Case {
        Control control;
        const char* hint;
        const char* pending;
    };
    for (const Case& c : {
             Case{Control::FileList,
                  "Press > (right arrow) to move to the folders list box. Press Enter to choose "
                  "a file. Press Tab to move to the other options.",
                  ""},
             Case{Control::FolderList,
                  "Press < (left arrow) to move to the Files: list box. Press Enter to change "
                  "folders. Press Tab to move to the other options.",
                  "pending"},
             Case{Control::PatternList,
                  "Input a file spec to list specific files. Example  *.* for all files or  "
                  "*.cnc;*.bat  for groups of files. Press Tab to move to the other options.",
                  " "},
             Case{Control::DriveList,
                  "Press  A or B or C or use the up-down arrow keys to change drives.", ""},
         }) {
        auto form = open();
        form->highlightFolder(jobs + "/LOOSE");
        form->focus(c.control);
        EXPECT_EQ(form->field(FileOpenForm::HintLabel), c.hint);
        EXPECT_EQ(form->pendingFolder(),
                  std::string(c.pending) == "pending" ? jobs + "/LOOSE" : c.pending);
    }
}

TEST_F(FileOpenFormTest, ArrowKeysMoveBetweenNameFilesAndFolders) {
    using Key = FileOpenForm::Key;
    EXPECT_EQ(FileOpenForm::arrowTarget(Control::NameField, Key::Down, false), Control::FileList);
    EXPECT_EQ(FileOpenForm::arrowTarget(Control::FileList, Key::Right, false), Control::FolderList);
    EXPECT_EQ(FileOpenForm::arrowTarget(Control::FileList, Key::Up, true), Control::NameField);
    EXPECT_EQ(FileOpenForm::arrowTarget(Control::FileList, Key::Up, false), std::nullopt);
    EXPECT_EQ(FileOpenForm::arrowTarget(Control::FolderList, Key::Left, false), Control::FileList);
    EXPECT_EQ(FileOpenForm::arrowTarget(Control::FolderList, Key::Right, false), std::nullopt);
}

TEST_F(FileOpenFormTest, AClickedFileShowsItsInformationAndFirstLines) {
    auto form = open();
    form->focus(Control::FileList);
    form->clickFile("PART1.CNC");
    EXPECT_EQ(form->field(FileOpenForm::NameField), "PART1.CNC");
    const std::string& info = form->field(FileOpenForm::FileInfoLabel);
    EXPECT_EQ(info.rfind(" " + std::to_string(kPart1.size()) + "bytes ", 0), 0u) << info;
    EXPECT_EQ(info.substr(info.size() - 10), " PART1.CNC");
    EXPECT_EQ(form->field(FileOpenForm::FirstLineLabel), "%O1234 (FLANGE)");

    form->leaveFocus(Control::FileList);
    EXPECT_EQ(form->field(FileOpenForm::FileInfoLabel), "");
    EXPECT_EQ(form->field(FileOpenForm::FirstLineLabel), "");
}

TEST(FirstLineTextTest, ShowsTheBeginningOfAProgram) {
    test::TempDir dir;
    struct Case {
        const char* bytes;
        const char* shown;
    };
    for (const Case& c :
         {Case{"O1234\r\nG50\r\n", "O1234"}, Case{"%\nO55\n", "%O55"}, Case{"", ""}, Case{"%", "%"},
          Case{"O1 (A VERY LONG COMMENT THAT GOES ON AND ON AND ON FOREVER)",
               "O1 (A VERY LONG COMMENT THAT GOES ON AND ON AND ON"}}) {
        std::string file = dir.file("P.CNC");
        test::WriteBytes(file, c.bytes);
        EXPECT_EQ(FirstLineText(file), c.shown) << c.bytes;
    }
    EXPECT_EQ(FirstLineText(dir.file("MISSING.CNC")), "!Error opening file!");
}

TEST_F(FileOpenFormTest, DoubleClickOpensAndANameWithoutDotShowsOne) {
    test::WriteBytes(dir.file("JOBS/README"), "text\n");
    auto form = open();
    form->setPattern("*");
    form->clickFile("README");
    EXPECT_EQ(form->field(FileOpenForm::NameField), "README.");
    form->doubleClickFile("PART1.CNC");
    EXPECT_TRUE(form->closed());
    EXPECT_EQ(form->output(), jobs + "/PART1.CNC");
}

TEST_F(FileOpenFormTest, SaveModeAcceptsANewNameAndMovesToItsFolder) {
    auto form = open(kSaveTitle, jobs + "/QX10/NEWPART");
    EXPECT_TRUE(form->saveMode());
    EXPECT_EQ(form->folder(), jobs + "/QX10");
    EXPECT_EQ(form->field(FileOpenForm::NameField), "NEWPART");
    form->ok();
    EXPECT_TRUE(form->closed());
    EXPECT_EQ(form->result(), 1);
    EXPECT_EQ(form->output(), jobs + "/QX10/NEWPART.CNC");
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(FileOpenFormTest, ATypedFolderThatDoesNotExistIsReported) {
    auto form = open(kSaveTitle);
    form->setField(FileOpenForm::NameField, "NOWHERE/PART.CNC");
    form->ok();
    EXPECT_FALSE(form->closed());
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].message.title, std::string(kSaveTitle) + " Error");
    EXPECT_EQ(ui.shown()[0].message.icon, Icon::Warning);
    EXPECT_EQ(form->folder(), jobs);
}

TEST_F(FileOpenFormTest, AnInvalidPlaceIsReportedAndTheListsStay) {
    auto form = open();
    form->changePlace(dir.path() + "/GONE");
    ASSERT_EQ(ui.texts(), std::vector<std::string>{"The disk drive is not valid."});
    EXPECT_EQ(ui.shown()[0].message.title, "Error");
    EXPECT_EQ(form->folder(), jobs);
    EXPECT_EQ(form->field(FileOpenForm::DriveList), dir.path());

    form->changePlace("/");
    EXPECT_EQ(form->folder(), "/");
    EXPECT_EQ(form->field(FileOpenForm::DriveList), "/");
}

}  // namespace
}  // namespace lathpad
