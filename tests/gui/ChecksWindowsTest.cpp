// The find window, the queuing-code list, the line-number dialog, separation and the
// comparison window, driven through the editor's menus.

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QListWidget>
#include <QTimer>

#include "EditorFixture.h"
#include "base/MemorySettingsStore.h"
#include "base/Settings.h"
#include "checks/CompareWindow.h"
#include "checks/LineNumDialog.h"
#include "checks/QueueWindow.h"
#include "editor/FindWindow.h"

namespace lathpad::test {
namespace {

QString Selected(EditorWindow* editor, int pane) {
    return editor->pane(pane)->textCursor().selectedText();
}

TEST_F(EditorFixture, QueueRowClickSelectsTheCodesOfTheRowInEveryPane) {
    window->state().AppFolder = root.path().toStdString() + "/";
    WriteFile(window->state().AppFolder + "quecodes.txt",
              "\"CODE,PATHS\"\r\n[QX-01 Mitsubishi]\r\nM200,12\r\nM300,123\r\n[END],0\r\n");
    EditorWindow* editor =
        open(1,
             "G0 X1.\r\nM200\r\n  M300\r\nM30\r\n$2\r\nT0101\r\nM200\r\nM300\r\n$3\r\nG1 "
             "X2.\r\nM300\r\n");
    ASSERT_NE(editor, nullptr);
    QAction* item = editorItem("P&rog", "Check Program &Queing");
    ASSERT_TRUE(item && item->isEnabled());
    item->trigger();
    auto* queue = window->findChild<QueueWindow*>();
    ASSERT_NE(queue, nullptr);
    EXPECT_TRUE(queue->isVisible());
    queue->runCheck();
    ASSERT_EQ(queue->list()->count(), 3);
    EXPECT_EQ(queue->windowTitle(), "Queing Codes-no errors found (S)=from sub");
    EXPECT_TRUE(queue->list()->item(0)->text().startsWith(QString(14, ' ') + " | T0101"));

    QListWidgetItem* row = queue->list()->item(2);
    QTest::mouseClick(queue->list()->viewport(), Qt::LeftButton, {},
                      queue->list()->visualItemRect(row).center());
    EXPECT_EQ(Selected(editor, 0), "M300");
    EXPECT_EQ(Selected(editor, 1), "M300");
    EXPECT_EQ(Selected(editor, 2), "M300");
    EXPECT_EQ(editor->pane(0)->textCursor().selectionStart(), 14);

    queue->selectRow(1);
    EXPECT_EQ(Selected(editor, 0), "M200");
    EXPECT_EQ(Selected(editor, 1), "M200");

    // A tool call needs no partner; turning tool calls off drops its row.
    queue->showToolCalls()->setChecked(false);
    EXPECT_EQ(queue->list()->count(), 2);

    // Closed and opened again over another program, the window checks that program.
    queue->close();
    ASSERT_NE(open(1, "M200\r\n$2\r\nM200\r\n$3\r\n", "Other.CNC"), nullptr);
    item->trigger();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(queue, &activate);
    EXPECT_EQ(queue->list()->count(), 1);
}

TEST_F(EditorFixture, QueueListFollowsTheActiveProgram) {
    window->state().AppFolder = root.path().toStdString() + "/";
    WriteFile(window->state().AppFolder + "quecodes.txt",
              "\"CODE,PATHS\"\r\n[QX-01 Mitsubishi]\r\nM200,12\r\nM300,12\r\n[END],0\r\n");
    EditorWindow* first = open(1, "M200\r\nM300\r\n$2\r\nM200\r\nM300\r\n", "A.CNC");
    ASSERT_NE(first, nullptr);
    QAction* item = editorItem("P&rog", "Check Program &Queing");
    item->trigger();
    auto* queue = window->findChild<QueueWindow*>();
    ASSERT_NE(queue, nullptr);
    queue->runCheck();
    ASSERT_EQ(queue->list()->count(), 2);

    // Opening another program replaces the rows by that program's own.
    EditorWindow* second = open(1, "G0 X1.\r\nM300\r\n$2\r\nM300\r\n", "B.CNC");
    ASSERT_NE(second, nullptr);
    QTest::qWait(20);
    ASSERT_EQ(queue->list()->count(), 1);
    queue->selectRow(0);
    EXPECT_EQ(Selected(second, 0), "M300");

    // Switching back shows the first program's rows again.
    window->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first->parentWidget()));
    QTest::qWait(20);
    EXPECT_EQ(queue->list()->count(), 2);

    // With no program left the list is empty: no row points into a closed program.
    for (QMdiSubWindow* sub : window->mdiArea()->subWindowList()) sub->close();
    QTest::qWait(20);
    EXPECT_EQ(queue->list()->count(), 0);
    queue->selectRow(0);
}

TEST_F(EditorFixture, QueueWindowAnswersItsOwnAltKey) {
    window->state().AppFolder = root.path().toStdString() + "/";
    WriteFile(window->state().AppFolder + "quecodes.txt",
              "\"CODE,PATHS\"\r\n[QX-01 Mitsubishi]\r\nM200,12\r\n[END],0\r\n");
    ASSERT_NE(open(1, "M200\r\n$2\r\nM200\r\n"), nullptr);
    editorItem("P&rog", "Check Program &Queing")->trigger();
    auto* queue = window->findChild<QueueWindow*>();
    ASSERT_NE(queue, nullptr);
    queue->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == queue; }));
    const bool before = queue->showToolCalls()->isChecked();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : queue, Qt::Key_S,
                    Qt::AltModifier);
    // Alt+S reaches "&Show Tool Calls", not a menu of the main window.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return queue->showToolCalls()->isChecked() != before; }, 1000));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(EditorFixture, SingleProgramsHaveNoQueuingCheck) {
    ASSERT_NE(open(7, "M200\r\n"), nullptr);
    editorItem("P&rog", "Check Program &Queing")->trigger();
    EXPECT_EQ(window->findChild<QueueWindow*>(), nullptr);
}

TEST_F(EditorFixture, FindWindowAndFindNextSearchTheActivePane) {
    EditorWindow* editor = open(7, "G0 X1.5\r\nG1 X1.50 Z-1.\r\nG1 X1.500\r\n");
    ASSERT_NE(editor, nullptr);
    window->state().ActivePath = 0;
    editorItem("&Search", "&Find")->trigger();
    auto* find = window->findChild<FindWindow*>();
    ASSERT_NE(find, nullptr);
    EXPECT_FALSE(find->button("Find")->isEnabled());
    EXPECT_FALSE(find->replaceField()->isVisible());
    find->findField()->setText("x1.5");
    for (QCheckBox* box : find->findChildren<QCheckBox*>()) {
        if (box->text() == "Match &Value") box->setChecked(true);
    }
    ASSERT_TRUE(find->button("Find")->isEnabled());
    find->button("Find")->click();
    EXPECT_EQ(Selected(editor, 0), "X1.5");
    editorItem("&Search", "Find &Next")->trigger();
    EXPECT_EQ(Selected(editor, 0), "X1.50");
    EXPECT_EQ(editor->pane(0)->textCursor().selectionStart(), 11);

    // Replace: the first press shows the replace field, the next one replaces.
    find->button("Replace")->click();
    EXPECT_TRUE(find->replaceField()->isVisibleTo(find));
    find->replaceField()->setText("X2.");
    find->button("Replace")->click();
    EXPECT_EQ(editor->panes()[0], "G0 X1.5\r\nG1 X2. Z-1.\r\nG1 X1.500\r\n");
    EXPECT_EQ(Selected(editor, 0), "X1.500");

    // Entering a field selects its whole text, also by a click.
    QFocusEvent click(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(find->replaceField(), &click);
    QApplication::processEvents();
    EXPECT_EQ(find->replaceField()->selectedText(), "X2.");

    // Escape is "Cancel": the fields are kept for the next search.
    find->findField()->setText("Z9");
    QTest::keyClick(find, Qt::Key_Escape);
    EXPECT_FALSE(find->isVisible());
    EXPECT_EQ(window->state().Find.FindText, "Z9");
}

TEST_F(EditorFixture, ReplaceAllIsOneUndoStep) {
    EditorWindow* editor = open(7, "G0 X1.5\r\nG1 X1.5 Z-1.\r\nG1 X1.5\r\n");
    ASSERT_NE(editor, nullptr);
    const Panes before = editor->panes();
    window->state().ActivePath = 0;
    editorItem("&Search", "&Replace")->trigger();
    auto* find = window->findChild<FindWindow*>();
    ASSERT_NE(find, nullptr);
    find->findField()->setText("X1.5");
    find->replaceField()->setText("X2.");
    editor->pane(0)->moveCursor(QTextCursor::Start);
    ui.addAnswer("no");  // not again from the top
    find->button("Replace All")->click();
    EXPECT_EQ(editor->panes()[0], "G0 X2.\r\nG1 X2. Z-1.\r\nG1 X2.\r\n");
    ExpectOneUndoPerChangedPath(*editor, before);
}

TEST_F(EditorFixture, LineNumbersRenumberEveryPane) {
    EditorWindow* editor = open(5, "O1\r\nG0 X1.\r\nM98 H50\r\nN50 M99\r\n$2\r\nN7 G0 X2.\r\n");
    ASSERT_NE(editor, nullptr);
    const Panes before = editor->panes();
    QTimer::singleShot(0, [this] {
        auto* dialog = window->findChild<LineNumDialog*>();
        ASSERT_NE(dialog, nullptr);
        dialog->onButton()->setChecked(true);
        dialog->incrementField()->setText("10");
        dialog->form().setField(LineNumForm::IncrementField, "10");
        dialog->okButton()->click();
    });
    editorItem("&Cnc", "CNC line &Numbers")->trigger();
    EXPECT_EQ(JoinPaths(editor->panes()),
              "O1\r\nN10G0 X1.\r\nN20M98 H30\r\nN30M99\r\n$2\r\nN10G0 X2.\r\n");
    EXPECT_TRUE(editor->document().isModified());
    ExpectOneUndoPerChangedPath(*editor, before);
}

TEST_F(EditorFixture, SeparateAllProgramsOpensOneEditorPerProgram) {
    EditorWindow* source = open(7, "%\r\nO100\r\nM30\r\nO200 (B)\r\nM30\r\n");
    ASSERT_NE(source, nullptr);
    editorItem("P&rog", "Seperate all programs \"O????\"")->trigger();
    ASSERT_EQ(window->editors().size(), 3);
    EXPECT_EQ(ui.texts().back(), " 2 programs were seperated into new editors.");
    QStringList captions;
    for (EditorWindow* editor : window->editors()) captions << editor->caption();
    EXPECT_TRUE(captions.join("|").contains("ProgramO200(B).CNC"));
    EXPECT_EQ(window->activeEditor(), source);
    EXPECT_FALSE(source->document().isModified());
}

TEST_F(EditorFixture, CompareWindowColoursMarksAndStepsThroughDifferences) {
    std::string oldPath = WriteFile(root.path().toStdString() + "/old.cnc", "A\r\nB\r\nC\r\nD\r\n");
    std::string newPath = WriteFile(root.path().toStdString() + "/new.cnc", "A\r\nX\r\nY\r\nD\r\n");
    MemorySettingsStore settings;
    CompareWindow compare(ui, settings);
    compare.setFiles(oldPath, newPath);
    EXPECT_TRUE(compare.oldLabel()->text().startsWith(ToQt(oldPath) + " "));
    compare.compare();
    EXPECT_TRUE(compare.different());
    EXPECT_EQ(compare.newBox()->toPlainText(), "001 A\n002  * X\n003    Y\n004 D");
    EXPECT_TRUE(compare.newBox()->toHtml().contains("color:#008000"));
    EXPECT_TRUE(compare.oldBox()->toHtml().contains("color:#ff0000"));

    compare.firstDiff();
    EXPECT_EQ(compare.newBox()->textCursor().selectedText(), " * ");
    EXPECT_EQ(compare.newBox()->textCursor().selectionStart(), 10);
    ui.clear();
    compare.nextDiff();
    EXPECT_EQ(ui.texts(), (std::vector<std::string>{"There are no more differences!"}));

    // Choosing the same file again after it changed shows it afresh.
    WriteFile(newPath, "A\r\nB\r\nC\r\nD\r\nE\r\n");
    ui.addAnswer(newPath);
    compare.chooseNewFile();
    EXPECT_TRUE(compare.newBox()->toPlainText().isEmpty());
    EXPECT_TRUE(compare.newLabel()->text().endsWith(" 15"));

    compare.close();
    EXPECT_NE(settings.read("CompareFile", "Position", ""), "");
}

}  // namespace
}  // namespace lathpad::test
