// The main window: menus, the close question on every path, saving, untitled documents.

#include <QMenuBar>

#include "EditorFixture.h"
#include "app/CommandLine.h"
#include "app/QtSettingsStore.h"
#include "app/RecentFiles.h"
#include "base/FileMessages.h"

namespace lathpad::test {
namespace {

const std::string kProgram = "O1000\r\nG0 X1.\r\nM30";

Message ExpectedCloseQuestion(const QString& caption) {
    return Message{
        "The text in [" + FromQt(caption) + "] has changed.\r\nDo you want to save the changes?",
        "LATHPAD", Icon::Warning, Buttons::YesNoCancel, std::nullopt};
}

void ExpectMessage(const ShownMessage& shown, const Message& expected) {
    EXPECT_EQ(shown.message.text, expected.text);
    EXPECT_EQ(shown.message.title, expected.title);
    EXPECT_EQ(shown.message.icon, expected.icon);
    EXPECT_EQ(shown.message.buttons, expected.buttons);
    EXPECT_EQ(DefaultAnswer(shown.message), DefaultAnswer(expected));
}

QMdiSubWindow* FrameOf(EditorWindow* editor) {
    return qobject_cast<QMdiSubWindow*>(editor->parentWidget());
}

TEST_F(EditorFixture, MenuBarFollowsWhetherADocumentIsOpen) {
    QStringList titles;
    for (QAction* a : window->menuBar()->actions()) titles << a->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Options"}));
    EXPECT_EQ(window->menus().mainAction("&File", "&Open")->shortcut(), QKeySequence("Ctrl+O"));

    EditorWindow* editor = open(7, kProgram);
    ASSERT_NE(editor, nullptr);
    titles.clear();
    for (QAction* a : window->menuBar()->actions()) titles << a->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&View", "&Search", "&Options", "&Window",
                                   "Co&mm", "&Param", "&Cnc", "P&rog", "&Help"}));
    EXPECT_EQ(editorItem("&View", "Line $3 Max/Min")->shortcut(), QKeySequence("Ctrl+F3"));
    EXPECT_TRUE(editorItem("&File", "Save &As...")->isEnabled());
    EXPECT_TRUE(editorItem("P&rog", "&Threading")->isEnabled());

    editorItem("&File", "&Close")->trigger();
    EXPECT_TRUE(window->editors().isEmpty());
    EXPECT_FALSE(window->menus().showsEditorMenus());
    EXPECT_EQ(window->statusPanels().panel("Mach")->text(), "");
}

struct CloseCase {
    const char* answer;
    bool staysOpen;
    bool saved;
};

class CloseQuestion : public EditorFixture, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseQuestion, FileCloseAsksAboutAModifiedDocument) {
    EditorWindow* editor = open(7, kProgram);
    ASSERT_NE(editor, nullptr);
    std::string path = FromQt(editor->caption());
    editor->pane(0)->appendPlainText("M02");
    ASSERT_TRUE(editor->document().isModified());

    ui.addAnswer(GetParam().answer);
    editorItem("&File", "&Close")->trigger();
    ASSERT_EQ(ui.shown().size(), 1u);
    ExpectMessage(ui.shown()[0], ExpectedCloseQuestion(ToQt(path)));
    EXPECT_EQ(window->editors().size(), GetParam().staysOpen ? 1 : 0);
    EXPECT_EQ(ReadFile(path), GetParam().saved ? kProgram + "\r\nM02\r\n" : kProgram);
}

INSTANTIATE_TEST_SUITE_P(Answers, CloseQuestion,
                         ::testing::Values(CloseCase{"yes", false, true},
                                           CloseCase{"no", false, false},
                                           CloseCase{"cancel", true, false}),
                         [](const auto& info) { return std::string(info.param.answer); });

TEST_F(EditorFixture, AnUnmodifiedDocumentClosesWithoutAQuestion) {
    ASSERT_NE(open(7, kProgram), nullptr);
    window->mdiArea()->activeSubWindow()->close();  // the close box
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_TRUE(window->editors().isEmpty());
    // Its slot is free again: the main window's own menus are back and the next
    // document takes the first slot.
    EXPECT_FALSE(window->menus().showsEditorMenus());
    EditorWindow* next = open(7, kProgram, "Next.CNC");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->slot(), 1);
}

TEST_F(EditorFixture, CancelInTheCloseQuestionStopsTheShutdown) {
    EditorWindow* first = open(7, kProgram, "A.CNC");
    EditorWindow* second = open(7, kProgram, "B.CNC");
    ASSERT_TRUE(first && second);
    first->document().setModified(true);
    second->document().setModified(true);

    ui.addAnswer("no");
    ui.addAnswer("cancel");
    EXPECT_FALSE(window->close());
    EXPECT_EQ(ui.shown().size(), 2u);
    EXPECT_EQ(window->editors().size(), 1);
    EXPECT_TRUE(window->isVisible());

    ui.addAnswer("no");
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(window->editors().isEmpty());
}

// The window settings are written when the main window closes with every document
// closed; a maximised window keeps the last normal position.
TEST_F(EditorFixture, ClosingTheMainWindowSavesTheSettingsOnlyWithNoDocumentLeft) {
    QtSettingsStore& store = AppSettingsStore();
    WriteSetting(store, settings::Position, "1,2,3,4");
    store.remove(settings::MDIWindowState.section, settings::MDIWindowState.key);
    window->showMaximized();
    open(7, kProgram)->document().setModified(true);

    ui.addAnswer("cancel");
    EXPECT_FALSE(window->close());
    EXPECT_EQ(ReadSetting(store, settings::MDIWindowState), "0");  // the default: nothing written

    ui.addAnswer("no");
    EXPECT_TRUE(window->close());
    EXPECT_EQ(ReadSetting(store, settings::MDIWindowState), "2");
    EXPECT_EQ(ReadSetting(store, settings::Position), "1,2,3,4");
}

TEST_F(EditorFixture, SavingAnUntitledDocumentAsksForAName) {
    std::string folder = MakeMachineFolder(root, "other", 7);
    EditorWindow* editor = window->newDocument(ToQt(folder + "Program1.CNC"), {"G0 X1.", "", ""});
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isUntitled());
    editor->document().setModified(true);

    // Yes to the close question, then cancelling the file dialog keeps the document open.
    ui.addAnswer("yes");
    ui.addAnswer("");
    editorItem("&File", "&Close")->trigger();
    EXPECT_EQ(window->editors().size(), 1);
    EXPECT_EQ(ui.shown().back().message.title, "Save CNC File As...");

    std::string target = folder + "Shaft.CNC";
    ui.addAnswer(target);
    editorItem("&File", "&Save")->trigger();
    EXPECT_EQ(ReadFile(target), "G0 X1.\r\n");
    EXPECT_EQ(editor->panes()[0], "G0 X1.\r\n");  // the pane shows the line end written
    EXPECT_EQ(editor->caption(), ToQt(target));
    EXPECT_FALSE(editor->isUntitled());
    EXPECT_FALSE(editor->document().isModified());
}

TEST_F(EditorFixture, OpenUsesTheOpenDialogAndHelpShowsTheCommandLine) {
    std::string folder = MakeMachineFolder(root, "open", 7);
    ui.addAnswer(WriteFile(folder + "X.CNC", kProgram));
    window->menus().mainAction("&File", "&Open")->trigger();
    ASSERT_EQ(window->editors().size(), 1);
    EXPECT_EQ(ui.shown()[0].message.title, "Open File -Choose a CNC File to Edit");

    editorItem("&Help", "&Command Line Options")->trigger();
    ASSERT_EQ(ui.shown().size(), 2u);
    ExpectMessage(ui.shown()[1], Message{CommandLineHelpText(), "LATHPAD COMMAND LINE OPTIONS",
                                         Icon::None, Buttons::Ok, std::nullopt});
}

// An editor window opens in the state the user last gave one; minimising one does
// not count. A document loaded into the reused empty start-up window takes it too.
TEST_F(EditorFixture, EditorWindowsOpenInTheStateLastGivenToOne) {
    window->appSettings().editorWindowState = WindowNormal;
    std::string folder = MakeMachineFolder(root, "states", 7);
    EditorWindow* untitled = window->newDocument(ToQt(folder + "Program1.CNC"), {});
    ASSERT_NE(untitled, nullptr);
    EXPECT_FALSE(FrameOf(untitled)->isMaximized());

    FrameOf(untitled)->showMaximized();
    EXPECT_EQ(window->appSettings().editorWindowState, WindowMaximized);
    FrameOf(untitled)->showNormal();
    EXPECT_EQ(window->appSettings().editorWindowState, WindowNormal);

    window->appSettings().editorWindowState = WindowMaximized;
    EditorWindow* loaded = open(7, kProgram, "A.CNC");
    ASSERT_EQ(loaded, untitled);  // the empty start-up document's window is reused
    EXPECT_TRUE(FrameOf(loaded)->isMaximized());

    FrameOf(loaded)->showMinimized();
    EXPECT_EQ(window->appSettings().editorWindowState, WindowMaximized);
    EXPECT_TRUE(FrameOf(open(7, kProgram, "B.CNC"))->isMaximized());
}

// A file handed over by a second instance is taken when a pane of an editor gets the
// focus: it is listed among the recent files first, then loaded.
TEST_F(EditorFixture, AnEditorTakingTheFocusPicksUpAHandedOverFile) {
    EditorWindow* editor = open(7, kProgram, "A.CNC");
    ASSERT_NE(editor, nullptr);
    QtSettingsStore& store = AppSettingsStore();
    const std::string missing = root.path().toStdString() + "/type7/Gone.CNC";
    const std::string handed = WriteFile(root.path().toStdString() + "/type7/Handed.CNC", kProgram);

    for (const std::string& file : {missing, handed}) {
        SCOPED_TRACE(file);
        WriteSetting(store, settings::LoadFile, file);
        store.sync();
        editor->pane(0)->clearFocus();
        editor->pane(0)->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(ReadSetting(store, settings::LoadFile), "");
        EXPECT_EQ(RecentFiles(store).front(), file);
    }
    EXPECT_EQ(ui.shown().front().message.text,
              WithReason("Can't open file: " + missing,
                         "cannot read " + missing + ": No such file or directory"));
    ASSERT_EQ(window->editors().size(), 2);
    EXPECT_EQ(window->activeEditor()->caption(), ToQt(handed));
}

}  // namespace
}  // namespace lathpad::test
