// "Seek Files": search, Cancel keeping what was found, Reset, a bad pattern, and a
// double click loading a file into the editor.

#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "EditorFixture.h"
#include "dialogs/SeekDialog.h"

namespace lathpad::test {
namespace {

class SeekDialogTest : public ::testing::Test {
  protected:
    // JOBS/A.CNC, JOBS/SUB1/B.CNC, JOBS/SUB2/C.CNC, JOBS/SUB2/C.TXT
    void SetUp() override {
        App();
        jobs = root.path().toStdString() + "/JOBS";
        for (const char* name : {"A.CNC", "SUB1/B.CNC", "SUB2/C.CNC", "SUB2/C.TXT"}) {
            std::filesystem::create_directories(
                std::filesystem::path(jobs + "/" + name).parent_path());
            WriteFile(jobs + "/" + name, "O1\r\n");
        }
        dialog = std::make_unique<SeekDialog>(nullptr, ui, jobs);
    }
    template <typename Widget>
    Widget* child(const char* name) {
        return dialog->findChild<Widget*>(name);
    }
    QStringList found() {
        QStringList paths;
        auto* list = child<QListWidget>("lstFoundFiles");
        for (int i = 0; i < list->count(); ++i) paths << list->item(i)->text();
        return paths;
    }
    QString path(const char* name) const { return ToQt(jobs + "/" + name); }

    QTemporaryDir root;
    std::string jobs;
    ScriptedUi ui;
    std::unique_ptr<SeekDialog> dialog;
};

TEST_F(SeekDialogTest, SearchListsEveryMatchBelowTheFolderAndResetStartsAgain) {
    EXPECT_EQ(child<QListWidget>("filList")->count(), 1);
    dialog->pressSearch();
    EXPECT_EQ(found(), (QStringList{path("SUB2/C.CNC"), path("SUB1/B.CNC"), path("A.CNC")}));
    EXPECT_EQ(child<QLabel>("lblCount")->text(), "3");
    EXPECT_EQ(child<QPushButton>("cmdSearch")->text(), "&Reset");
    EXPECT_EQ(child<QPushButton>("cmdExit")->text(), "E&xit");
    EXPECT_TRUE(child<QLabel>("Label2")->text().isEmpty());

    dialog->pressSearch();
    EXPECT_TRUE(found().isEmpty());
    EXPECT_EQ(child<QPushButton>("cmdSearch")->text(), "&Search");
    EXPECT_FALSE(child<QWidget>("lstFoundFiles")->isVisibleTo(dialog.get()));
}

TEST_F(SeekDialogTest, ContainingTextNarrowsTheSearch) {
    WriteFile(jobs + "/SUB1/B.CNC", "O1234 (SHAFT)\r\n");
    child<QLineEdit>("txtContaining")->setText("shaft");
    child<QLineEdit>("txtSearchSpec")->setText("*.CNC;*.TXT");
    dialog->pressSearch();
    EXPECT_EQ(found(), QStringList{path("SUB1/B.CNC")});
}

TEST_F(SeekDialogTest, CancelKeepsWhatWasFound) {
    // Cancel as soon as the first file is listed: the walk stops at its next pause.
    QObject::connect(child<QListWidget>("lstFoundFiles")->model(),
                     &QAbstractItemModel::rowsInserted, dialog.get(), [this] {
                         if (dialog->searching()) dialog->pressExit();
                     });
    dialog->pressSearch();
    EXPECT_EQ(found(), QStringList{path("SUB2/C.CNC")});
    EXPECT_FALSE(dialog->searching());
    EXPECT_EQ(child<QPushButton>("cmdExit")->text(), "E&xit");
}

TEST_F(SeekDialogTest, ABadPatternIsReportedAndNothingIsSearched) {
    child<QLineEdit>("txtSearchSpec")->setText("*.CNC;");
    dialog->pressSearch();
    ASSERT_EQ(ui.texts(), std::vector<std::string>{"BAD File Spec."});
    EXPECT_EQ(ui.shown()[0].message.title, "ERROR");
    EXPECT_TRUE(found().isEmpty());
    EXPECT_EQ(child<QPushButton>("cmdSearch")->text(), "&Search");
}

TEST_F(SeekDialogTest, DoubleClickChoosesAFileAndExitChoosesNone) {
    dialog->pressSearch();
    QListWidget* list = child<QListWidget>("lstFoundFiles");
    emit list->itemDoubleClicked(list->item(1));
    EXPECT_EQ(dialog->loadFileName(), jobs + "/SUB1/B.CNC");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);

    SeekDialog other(nullptr, ui, jobs);
    other.pressExit();
    EXPECT_TRUE(other.loadFileName().empty());
    EXPECT_EQ(other.result(), QDialog::Rejected);
}

TEST_F(SeekDialogTest, AHighlightedFolderIsEnteredBeforeSearching) {
    QListWidget* folders = child<QListWidget>("dirList");
    QList<QListWidgetItem*> sub = folders->findItems("SUB2", Qt::MatchExactly);
    ASSERT_EQ(sub.size(), 1);
    folders->setCurrentItem(sub[0]);
    dialog->pressSearch();
    EXPECT_EQ(dialog->currentFolder(), jobs + "/SUB2");
    EXPECT_TRUE(found().isEmpty());
    dialog->pressSearch();
    EXPECT_EQ(found(), QStringList{path("SUB2/C.CNC")});
}

TEST_F(EditorFixture, SearchForFilesLoadsTheFileDoubleClicked) {
    std::string folder = MakeMachineFolder(root, "type7", 7);
    WriteFile(folder + "FOUND.CNC", "O5\r\nG0\r\n");
    window->state().WorkingFolder = folder;
    QTimer::singleShot(0, [] {
        auto* seek = qobject_cast<SeekDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(seek, nullptr);
        auto* files = seek->findChild<QListWidget*>("filList");
        ASSERT_EQ(files->count(), 1);
        emit files->itemDoubleClicked(files->item(0));
    });
    window->menus().mainAction("&File", "&Search For Files")->trigger();
    ASSERT_NE(window->activeEditor(), nullptr);
    EXPECT_EQ(window->activeEditor()->caption(), ToQt(folder + "FOUND.CNC"));
    EXPECT_NE(window->menus().editorAction("&File", "Searc&h For Files"), nullptr);
    EXPECT_TRUE(window->menus().editorAction("&File", "Searc&h For Files")->isEnabled());
}

}  // namespace
}  // namespace lathpad::test
