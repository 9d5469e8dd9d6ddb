// The editor's Edit, View and Options items: each reaches its action, fonts and
// colours reach every pane of every document, Cancel changes nothing, options are
// written at once, and a document moves to another machine folder.

#include <QColorDialog>
#include <QFontDialog>
#include <QTimer>

#include "EditorFixture.h"
#include "app/QtSettingsStore.h"
#include "app/ViewOptionCommands.h"
#include "base/Paths.h"
#include "base/Settings.h"
#include "dialogs/FolderChooser.h"

namespace lathpad::test {
namespace {

// Runs `act` on the modal dialog of type Dialog that the next command opens.
template <typename Dialog>
void OnNextDialog(std::function<void(Dialog&)> act) {
    QTimer::singleShot(0, [act] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) act(*dialog);
    });
}

class EditingMenuTest : public EditorFixture {
  protected:
    // Three documents, three paths each; the first has "G1" selected in its first pane.
    void openThree() {
        for (const char* name : {"A.CNC", "B.CNC", "C.CNC"})
            editors.push_back(open(1, "O1\r\nG1\r\n$2\r\nG2\r\n$3\r\nG3\r\n", name));
        for (EditorWindow* editor : editors) ASSERT_NE(editor, nullptr);
        QTextCursor cursor = editors[0]->pane(0)->textCursor();
        cursor.setPosition(3);
        cursor.setPosition(5, QTextCursor::KeepAnchor);
        editors[0]->pane(0)->setTextCursor(cursor);
    }
    std::vector<QPlainTextEdit*> allPanes() {
        std::vector<QPlainTextEdit*> panes;
        for (EditorWindow* editor : editors)
            for (int i = 0; i < 3; ++i) panes.push_back(editor->pane(i));
        return panes;
    }
    std::vector<EditorWindow*> editors;
};

TEST_F(EditingMenuTest, FontsReachEveryPaneAndKeepTheSelection) {
    openThree();
    const QFont before = editors[0]->pane(0)->font();
    QFont wanted = before;
    wanted.setPointSize(before.pointSize() + 5);
    wanted.setStrikeOut(!before.strikeOut());
    OnNextDialog<QFontDialog>([wanted](QFontDialog& d) {
        d.setCurrentFont(wanted);
        d.accept();
    });
    editorItem("&View", "&Fonts")->trigger();
    for (QPlainTextEdit* pane : allPanes()) {
        EXPECT_EQ(pane->font().pointSize(), wanted.pointSize());
        EXPECT_EQ(pane->font().strikeOut(), wanted.strikeOut());
    }
    EXPECT_EQ(editors[0]->pane(0)->textCursor().selectedText(), "G1");
    EXPECT_EQ(window->appSettings().editorFont.size, static_cast<float>(wanted.pointSize()));
    EXPECT_EQ(window->appSettings().editorFont.strikethru, wanted.strikeOut() ? -1 : 0);

    // Cancel leaves the font as it is.
    OnNextDialog<QFontDialog>([before](QFontDialog& d) {
        d.setCurrentFont(before);
        d.reject();
    });
    editorItem("&View", "&Fonts")->trigger();
    EXPECT_EQ(editors[2]->pane(2)->font().pointSize(), wanted.pointSize());
}

TEST_F(EditingMenuTest, BackgroundColoursReachEveryDocumentAndCancelChangesNothing) {
    openThree();
    const QColor pink(255, 200, 200);
    const double numberBefore = window->appSettings().editorFont.backColor;
    OnNextDialog<QColorDialog>([](QColorDialog& d) { d.reject(); });
    editorItem("&View", "Edit &Background Color")->trigger();
    EXPECT_EQ(window->appSettings().editorFont.backColor, numberBefore);

    OnNextDialog<QColorDialog>([pink](QColorDialog& d) {
        d.setCurrentColor(pink);
        d.accept();
    });
    editorItem("&View", "Edit &Background Color")->trigger();
    for (QPlainTextEdit* pane : allPanes()) EXPECT_EQ(pane->palette().color(QPalette::Base), pink);
    EXPECT_EQ(window->appSettings().editorFont.backColor, ColorNumber(pink));
    EXPECT_EQ(ColorFromNumber(ColorNumber(pink)), pink);

    const QColor grey(90, 90, 100);
    OnNextDialog<QColorDialog>([grey](QColorDialog& d) {
        d.setCurrentColor(grey);
        d.accept();
    });
    editorItem("&View", "&Window Background Color")->trigger();
    for (EditorWindow* editor : editors) EXPECT_EQ(editor->palette().color(QPalette::Window), grey);
    EXPECT_EQ(allPanes().back()->palette().color(QPalette::Base), pink);

    // A document opened afterwards takes both colours.
    EditorWindow* later = open(1, "O2\r\n", "D.CNC");
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->pane(0)->palette().color(QPalette::Base), pink);
    EXPECT_EQ(later->palette().color(QPalette::Window), grey);
}

TEST_F(EditingMenuTest, OptionsAreCheckedFromTheStateAndWrittenAtOnce) {
    ASSERT_NE(open(7, "G0\r\n"), nullptr);
    struct Case {
        const char* caption;
        int AppState::*option;
        SettingKey key;
    };
    for (const Case& c : {Case{"&CapsLock Auto On", &AppState::CapsLockAuto, settings::CapsAuto},
                          Case{"&File Open/Save CommonDialog", &AppState::UseCommonFileDialog,
                               settings::FileCDL}}) {
        SCOPED_TRACE(c.caption);
        QAction* item = editorItem("&Options", c.caption);
        ASSERT_NE(item, nullptr);
        window->state().*c.option = 0;
        item->trigger();
        EXPECT_EQ(window->state().*c.option, -1);
        EXPECT_EQ(ReadSetting(AppSettingsStore(), c.key), "-1");
        item->trigger();
        EXPECT_EQ(window->state().*c.option, 0);
        EXPECT_EQ(ReadSetting(AppSettingsStore(), c.key), "0");
        // The check mark shows the state when the menu opens.
        window->state().*c.option = -1;
        QMenu* menu = editorItem("&Options", "")->menu();
        ASSERT_NE(menu, nullptr);
        emit menu->aboutToShow();
        EXPECT_TRUE(item->isChecked());
    }
}

TEST_F(EditingMenuTest, DefaultExtensionAndSpecAreAskedAndStored) {
    ASSERT_NE(open(7, "G0\r\n"), nullptr);
    ui.addAnswer("TXT");
    editorItem("&Options", "Default File &Extention")->trigger();
    EXPECT_EQ(window->state().FileDialogs.extension, ".TXT");
    EXPECT_EQ(ReadSetting(AppSettingsStore(), settings::DefaultFileExt), ".TXT");

    ui.addAnswer("*.CNC;*.NC");
    editorItem("&Options", "Default File &Spec")->trigger();
    EXPECT_EQ(window->state().FileDialogs.pattern, "*.CNC;*.NC");
    EXPECT_EQ(ReadSetting(AppSettingsStore(), settings::DefaultFileSpec), "*.CNC;*.NC");

    ui.addAnswer("");
    editorItem("&Options", "Default File &Extention")->trigger();
    EXPECT_EQ(window->state().FileDialogs.extension, ".CNC");
}

TEST_F(EditingMenuTest, ChangingTheFolderRenamesAndRelaysTheDocument) {
    EditorWindow* editor = open(7, "O1\r\nG0\r\n$2\r\nG1\r\n", "PART.CNC");
    ASSERT_NE(editor, nullptr);
    std::string other = MakeMachineFolder(root, "twopath", 13);
    OnNextDialog<FolderChooser>([other](FolderChooser& chooser) {
        chooser.model().enter(NormalizeFolderPath(other).bare);
        chooser.accept();
    });
    editorItem("&File", "Change Current Editor's &Folder")->trigger();
    EXPECT_EQ(editor->caption(), ToQt(other + "PART.CNC"));
    EXPECT_EQ(editor->machineType(), 13);
    EXPECT_EQ(window->statusPanels().panel("Mach")->text(), editor->machineText());
    EXPECT_FALSE(editor->document().isModified());
    EXPECT_TRUE(editor->isPaneVisible(1));

    // Cancel keeps the document where it is.
    OnNextDialog<FolderChooser>([](FolderChooser& chooser) { chooser.reject(); });
    editorItem("&File", "Change Current Editor's &Folder")->trigger();
    EXPECT_EQ(editor->caption(), ToQt(other + "PART.CNC"));
}

TEST_F(EditingMenuTest, EditItemsWorkOnTheFocusedPane) {
    EditorWindow* editor = open(13, "O1\r\nG0\r\n$2\r\nG1\r\n");
    ASSERT_NE(editor, nullptr);
    QPlainTextEdit* second = editor->pane(1);
    second->setFocus();
    window->state().ActivePath = 1;
    QTest::keyClicks(second, "X");
    const QString typed = second->toPlainText();
    editorItem("&Edit", "&Undo       Ctrl+Z")->trigger();
    EXPECT_NE(second->toPlainText(), typed);

    editorItem("&Edit", "Select &All")->trigger();
    EXPECT_EQ(second->textCursor().selectedText().size(), second->toPlainText().size());
    const QString whole = second->toPlainText();
    editorItem("&Edit", "&Copy       Ctrl+C")->trigger();
    editorItem("&Edit", "Cu&t          Ctrl+X")->trigger();
    EXPECT_TRUE(second->toPlainText().isEmpty());
    editorItem("&Edit", "&Paste       Ctrl+V")->trigger();
    editorItem("&Edit", "&Paste       Ctrl+V")->trigger();
    EXPECT_EQ(second->toPlainText(), whole + whole);
    EXPECT_EQ(editor->pane(0)->toPlainText(), "O1\nG0\n");
}

}  // namespace
}  // namespace lathpad::test
