// The program's own file dialog at the keyboard: arrow-key moves, Enter on a folder,
// the first line of a clicked file, patterns, "Param", and the option that chooses it
// instead of the system's dialog.

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "EditorFixture.h"
#include "app/ViewOptionCommands.h"
#include "base/Text.h"
#include "dialogs/FileOpenDialog.h"
#include "editor/DocumentFiles.h"

namespace lathpad::test {
namespace {

class FileOpenDialogTest : public ::testing::Test {
  protected:
    // JOBS/PART1.CNC, JOBS/SHAFT.NC, JOBS/QX10 (a machine folder of type 10)
    void SetUp() override {
        App();
        jobs = root.path().toStdString() + "/JOBS";
        WriteFile(jobs + "/PART1.CNC", "%\r\nO1234 (FLANGE)\r\n");
        WriteFile(jobs + "/SHAFT.NC", "O2000\r\n");
        MakeMachineFolder(root, "JOBS/QX10", 10);
    }
    void show(const std::string& title = OpenProgramTitle) {
        FileOpenSetup setup;
        setup.title = title;
        setup.folder = jobs;
        setup.places = {"/"};
        dialog = std::make_unique<FileOpenDialog>(
            nullptr, ui, setup, [this](const std::string& folder) { parametersOf = folder; });
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    template <typename Widget>
    Widget* child(const char* name) {
        return dialog->findChild<Widget*>(name);
    }
    QString text(const char* label) { return child<QLabel>(label)->text(); }

    QTemporaryDir root;
    std::string jobs;
    ScriptedUi ui;
    std::unique_ptr<FileOpenDialog> dialog;
    std::string parametersOf;
};

TEST_F(FileOpenDialogTest, TypingANameAndEnterOpensIt) {
    show();
    EXPECT_TRUE(child<QLineEdit>("FileText")->hasFocus());
    EXPECT_TRUE(text("Label6").startsWith("Input a file spec or a file name."));
    QTest::keyClicks(child<QLineEdit>("FileText"), "PART9");
    QTest::keyClick(child<QLineEdit>("FileText"), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"This file could not be found. '" +
                                                   ToUpper(jobs) + "/PART9.CNC'"});

    child<QLineEdit>("FileText")->selectAll();
    QTest::keyClicks(child<QLineEdit>("FileText"), "PART1");
    QTest::keyClick(child<QLineEdit>("FileText"), Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->model().chosenPath(), jobs + "/PART1.CNC");
}

TEST_F(FileOpenDialogTest, ArrowKeysMoveBetweenNameFilesAndFolders) {
    show();
    auto* name = child<QLineEdit>("FileText");
    auto* files = child<QListWidget>("File1");
    auto* folders = child<QListWidget>("Dir1");
    QTest::keyClick(name, Qt::Key_Down);
    EXPECT_TRUE(files->hasFocus());
    EXPECT_TRUE(text("Label6").startsWith("Press > (right arrow)"));
    QTest::keyClick(files, Qt::Key_Right);
    EXPECT_TRUE(folders->hasFocus());
    QTest::keyClick(folders, Qt::Key_Left);
    EXPECT_TRUE(files->hasFocus());
    files->setCurrentRow(0);
    QTest::keyClick(files, Qt::Key_Up);
    EXPECT_TRUE(name->hasFocus());
}

TEST_F(FileOpenDialogTest, EnterOnAFolderEntersItAndShowsItsMachine) {
    show();
    auto* folders = child<QListWidget>("Dir1");
    folders->setFocus();
    QList<QListWidgetItem*> qx10 = folders->findItems("QX10", Qt::MatchExactly);
    ASSERT_EQ(qx10.size(), 1);
    folders->setCurrentItem(qx10[0]);
    EXPECT_EQ(text("Label9"), "Mach.= QX-10 Fanuc");
    QTest::keyClick(folders, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(text("Label11"), ToQt(jobs + "/QX10"));

    child<QPushButton>("cmdPRM")->click();
    EXPECT_EQ(parametersOf, jobs + "/QX10");

    // With a folder highlighted, Cancel enters it; the window's close button cancels.
    folders->setCurrentRow(0);
    child<QPushButton>("CSCmd0")->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(text("Label11"), ToQt(jobs));
    folders->setFocus();
    folders->setCurrentRow(0);
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_F(FileOpenDialogTest, AClickedFileShowsItsFirstLineAndAPatternFiltersTheList) {
    show();
    auto* files = child<QListWidget>("File1");
    ASSERT_EQ(files->count(), 1);
    files->setFocus();
    files->setCurrentRow(0);
    EXPECT_EQ(text("FLine"), "%O1234 (FLANGE)");
    EXPECT_TRUE(text("TD").endsWith(" PART1.CNC"));
    EXPECT_EQ(child<QLineEdit>("FileText")->text(), "PART1.CNC");

    child<QComboBox>("FileType")->setCurrentText("*.NC");
    ASSERT_EQ(files->count(), 1);
    EXPECT_EQ(files->item(0)->text(), "SHAFT.NC");
}

TEST_F(FileOpenDialogTest, TheSaveListIsGreyAndANewNameIsAccepted) {
    show(SaveProgramTitle);
    EXPECT_EQ(child<QListWidget>("File1")->palette().color(QPalette::Text), QColor(192, 192, 192));
    QTest::keyClicks(child<QLineEdit>("FileText"), "NEWPART");
    child<QPushButton>("CSCmd1")->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->model().chosenPath(), jobs + "/NEWPART.CNC");
}

// With the common dialog option off, choosing a file shows the own dialog, whichever
// window asks; with it on, the system's.
TEST(OwnFileDialogOption, DecidesWhichDialogChoosesFiles) {
    App();
    QTemporaryDir root;
    std::string file = WriteFile(root.path().toStdString() + "/A.CNC", "O1\r\n");
    ScriptedUi scripted;
    auto window = std::make_unique<MainWindow>(scripted);
    window->state().WorkingFolder = root.path().toStdString();
    InstallOwnFileDialog(*window);
    QtUi ui;
    FileDialogDefaults defaults;

    QTimer::singleShot(0, [] {
        auto* own = qobject_cast<FileOpenDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(own, nullptr);
        own->model().setField(FileOpenForm::NameField, "A");
        own->accept();
    });
    EXPECT_EQ(ui.chooseFile(OpenFileChoice(OpenProgramTitle, defaults)), file);

    window->state().UseCommonFileDialog = -1;
    QTimer::singleShot(0, [] {
        auto* system = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(system, nullptr);
        system->reject();
    });
    EXPECT_EQ(ui.chooseFile(OpenFileChoice(OpenProgramTitle, defaults)), std::nullopt);

    // Without the main window every choice goes to the system's dialog again.
    window->state().UseCommonFileDialog = 0;
    window.reset();
    QTimer::singleShot(0, [] {
        auto* system = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(system, nullptr);
        system->reject();
    });
    EXPECT_EQ(ui.chooseFile(OpenFileChoice(OpenProgramTitle, defaults)), std::nullopt);
}

}  // namespace
}  // namespace lathpad::test
