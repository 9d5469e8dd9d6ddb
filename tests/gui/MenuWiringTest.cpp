// The editor menus reach their windows.

#include <QDialog>
#include <QTimer>
#include <QToolBar>

#include "EditorFixture.h"
#include "calc/CncCalculatorWindow.h"

namespace lathpad::test {
namespace {

// Presses OK on the modal dialog that the next command opens.
void AcceptNextDialog() {
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
}

TEST_F(EditorFixture, CncMenuOpensTheCalculatorBesideTheEditor) {
    ASSERT_NE(open(7, "G0\r\n"), nullptr);
    QAction* item = editorItem("&Cnc", "C&alculator");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    auto* calculator = window->findChild<CncCalculatorWindow*>();
    ASSERT_NE(calculator, nullptr);
    EXPECT_TRUE(calculator->isVisible());

    // Opened again it is the same window.
    calculator->hide();
    item->trigger();
    EXPECT_EQ(window->findChildren<CncCalculatorWindow*>().size(), 1);
    EXPECT_TRUE(calculator->isVisible());
}

TEST_F(EditorFixture, DataPageInfoWritesTheDataPageIntoTheDocument) {
    EditorWindow* editor = open(13, "O1\r\nG0\r\nM30\r\n$2\r\nG1\r\nM30\r\n");
    ASSERT_NE(editor, nullptr);
    const Panes before = editor->panes();
    QAction* item = editorItem("&Cnc", "Mach &Data Page Info");
    ASSERT_NE(item, nullptr);
    AcceptNextDialog();
    item->trigger();
    EXPECT_NE(JoinPaths(editor->panes()).find("$0"), std::string::npos);
    EXPECT_TRUE(editor->document().isModified());
    ExpectOneUndoPerChangedPath(*editor, before);
}

TEST_F(EditorFixture, NewProgramWithStartingCodeAsksToBeSaved) {
    // Folder chooser, template window and data page are each accepted as they open.
    std::string folder = MakeMachineFolder(root, "type20", 20);
    window->state().WorkingFolder = folder;
    QTimer acceptor;
    QObject::connect(&acceptor, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    acceptor.start(10);
    EditorWindow* editor = window->newProgram();
    acceptor.stop();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->panes()[0].rfind("O ()\r\n\r\nM2\r\n$0\r\nC\r\n", 0), 0u);
    EXPECT_TRUE(editor->document().isModified());
}

}  // namespace
}  // namespace lathpad::test

namespace lathpad::test {
namespace {

TEST_F(EditorFixture, RecentFilesReopenFromTheFileMenuAndMoveToTheTop) {
    EditorWindow* first = open(7, "G0\r\n", "First.CNC");
    EditorWindow* second = open(7, "G1\r\n", "Second.CNC");
    ASSERT_TRUE(first && second);
    const QString firstPath = first->caption();
    const QString secondPath = second->caption();
    window->noteRecentFile(firstPath);
    window->noteRecentFile(secondPath);

    QAction* top = editorItem("&File", QString("&1 " + secondPath).toLatin1().constData());
    QAction* next = editorItem("&File", QString("&2 " + firstPath).toLatin1().constData());
    ASSERT_NE(top, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->isVisible());

    editorItem("&File", "&Close")->trigger();  // closes Second
    next->trigger();                           // First: already open, moves to the top
    EXPECT_EQ(window->activeEditor(), first);
    EXPECT_NE(editorItem("&File", QString("&1 " + firstPath).toLatin1().constData()), nullptr);
    EXPECT_NE(
        window->menus().mainAction("&File", QString("&2 " + secondPath).toLatin1().constData()),
        nullptr);
}

}  // namespace
}  // namespace lathpad::test

namespace lathpad::test {
namespace {

std::vector<int> VisibleButtons(MainWindow& window) {
    std::vector<int> visible;
    for (int i = 0; i < 19; ++i) {
        if (window.menus().toolbarButton(i)->isVisible()) visible.push_back(i);
    }
    return visible;
}

TEST_F(EditorFixture, ToolbarButtonsFollowTheDocumentAndItsMachine) {
    EXPECT_EQ(VisibleButtons(*window), (std::vector<int>{0, 1, 8, 9, 10, 11, 12, 13}));

    ASSERT_NE(open(1, "G0\r\n"), nullptr);
    EXPECT_EQ(VisibleButtons(*window).size(), 19u);

    ASSERT_NE(open(7, "G0\r\n"), nullptr);
    std::vector<int> fanuc = VisibleButtons(*window);
    EXPECT_EQ(std::count(fanuc.begin(), fanuc.end(), 17), 0);
    EXPECT_EQ(std::count(fanuc.begin(), fanuc.end(), 18), 0);

    while (!window->editors().isEmpty()) editorItem("&File", "&Close")->trigger();
    EXPECT_EQ(VisibleButtons(*window), (std::vector<int>{0, 1, 8, 9, 10, 11, 12, 13}));
}

// A toolbar button works for the active document's machine; a click on the toolbar
// beside the buttons gives the keyboard back to the document's pane.
TEST_F(EditorFixture, ToolbarWorksForTheActiveDocumentAndKeepsTheKeyboardThere) {
    EditorWindow* editor = open(5, "G0\r\n$2\r\nG1\r\n");
    ASSERT_NE(editor, nullptr);
    window->state().MachineType = 0;
    window->menus().toolbarButton(4)->trigger();  // Cut
    EXPECT_EQ(window->state().MachineType, 5);

    editor->pane(0)->setFocus();
    window->state().ActivePath = 1;
    QToolBar* toolbar = window->menus().toolbar();
    QTest::mouseClick(toolbar, Qt::LeftButton, {},
                      QPoint(toolbar->width() - 2, toolbar->height() / 2));
    EXPECT_EQ(QApplication::focusWidget(), editor->pane(1));
}

TEST_F(EditorFixture, HoveringAButtonShowsItsTipUntilThePointerLeaves) {
    window->state().StatusInfo = "RPM = 1200";
    QWidget* sfm = window->menus().toolbar()->widgetForAction(window->menus().toolbarButton(11));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(sfm, &enter);
    EXPECT_EQ(window->statusPanels().panel("Info")->text(),
              "Calculates SFM-RPM or RPM-SFM and also IPR-IPM");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(sfm, &leave);
    EXPECT_EQ(window->statusPanels().panel("Info")->text(), "RPM = 1200");
}

TEST_F(EditorFixture, UntickingTheToolbarInTheEditorHidesItAndUnticksTheMainItem) {
    ASSERT_NE(open(7, "G0\r\n"), nullptr);
    QAction* editorToolbar = editorItem("&Options", "&Toolbar");
    ASSERT_TRUE(editorToolbar->isChecked());
    editorToolbar->trigger();
    EXPECT_FALSE(window->menus().toolbar()->isVisible());
    EXPECT_FALSE(window->menus().mainAction("&Options", "&Toolbar")->isChecked());
}

}  // namespace
}  // namespace lathpad::test
