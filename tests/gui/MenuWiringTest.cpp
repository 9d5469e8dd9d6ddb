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
