// The editor menus reach their windows.

#include <QDialog>
#include <QTimer>

#include "EditorFixture.h"
#include "calc/CncCalculatorWindow.h"

namespace lathpad::test {
namespace {

// Presses OK on the modal dialog that the next command opens.
void AcceptNextDialog() {
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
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
    QAction* item = editorItem("&Cnc", "Mach &Data Page Info");
    ASSERT_NE(item, nullptr);
    AcceptNextDialog();
    item->trigger();
    EXPECT_NE(JoinPaths(editor->panes()).find("$0"), std::string::npos);
    EXPECT_TRUE(editor->isModified());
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
    EXPECT_NE(window->menus().mainAction("&File", QString("&2 " + secondPath).toLatin1().constData()), nullptr);
}

}  // namespace
}  // namespace lathpad::test
