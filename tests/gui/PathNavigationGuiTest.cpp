// Going between the paths of a document: partner codes, panes locked at the sync
// codes, the search of all paths and the find window kept off its match.

#include <QScrollBar>
#include <QTextBlock>

#include "EditorFixture.h"
#include "editor/FindAllWindow.h"
#include "editor/FindWindow.h"

namespace lathpad::test {
namespace {

constexpr int kThreePath = 1;  // QX-01 Mitsubishi

class PathNavigationGuiTest : public EditorFixture {
  protected:
    void SetUp() override {
        EditorFixture::SetUp();
        window->state().AppFolder = root.path().toStdString() + "/";
        WriteFile(window->state().AppFolder + "QUECODES.TXT",
                  "[QX-01 Mitsubishi]\r\nM200,123\r\nM210,12\r\n[END],0\r\n");
    }

    static void PutCaret(EditorWindow& editor, int pane, int line) {
        editor.pane(pane)->setTextCursor(
            QTextCursor(editor.pane(pane)->document()->findBlockByNumber(line)));
    }
    static int CaretLine(EditorWindow& editor, int pane) {
        return editor.pane(pane)->textCursor().blockNumber();
    }
    QString info() { return window->statusPanels().panel("Info")->text(); }
};

TEST_F(PathNavigationGuiTest, CtrlJGoesToThePartnersOfTheSameOccurrence) {
    EditorWindow* editor = open(kThreePath,
                                "G0X1.\r\nM200\r\nM210\r\nM200\r\nM30\r\n"
                                "$2\r\nM200\r\nM210\r\nX1.\r\nM200\r\n"
                                "$3\r\nM200\r\nX1.\r\nM200\r\nM201\r\n");
    ASSERT_NE(editor, nullptr);
    QAction* partners = editorItem("&Search", "Go to &Partner Codes");
    ASSERT_NE(partners, nullptr);
    EXPECT_EQ(partners->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_J));

    window->focusPane(0);
    PutCaret(*editor, 0, 3);  // the second M200 of path 1
    partners->trigger();
    EXPECT_EQ(CaretLine(*editor, 1), 4);
    EXPECT_EQ(CaretLine(*editor, 2), 3);
    EXPECT_EQ(info(), "Partner codes: $2 line 5, $3 line 4");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(editor->paneEdit(i)->markCount(PaneEdit::MarkKind::Partner), 1) << i;
    EXPECT_TRUE(editor->pane(0)->hasFocus());

    // M210 waits for path 2 only; path 3 stays where it was and loses its mark.
    PutCaret(*editor, 0, 2);
    partners->trigger();
    EXPECT_EQ(CaretLine(*editor, 1), 2);
    EXPECT_EQ(CaretLine(*editor, 2), 3);
    EXPECT_EQ(editor->paneEdit(2)->markCount(PaneEdit::MarkKind::Partner), 0);

    PutCaret(*editor, 0, 0);
    partners->trigger();
    EXPECT_EQ(info(), "No queuing code on this line");
    EXPECT_EQ(editor->paneEdit(1)->markCount(PaneEdit::MarkKind::Partner), 0);

    // After an edit the pairing is worked out again: path 3 gets a partner for M210.
    window->focusPane(2);
    PutCaret(*editor, 2, 4);
    QTest::keyClicks(editor->pane(2), "M200");
    QTest::keyClick(editor->pane(2), Qt::Key_Return);
    window->focusPane(0);
    PutCaret(*editor, 0, 3);
    partners->trigger();
    EXPECT_EQ(CaretLine(*editor, 2), 3);
}

TEST_F(PathNavigationGuiTest, CodeWithoutPartnerAndMissingDataFileAreTold) {
    EditorWindow* editor = open(kThreePath, "M210\r\n$2\r\nM200\r\n$3\r\nM200\r\n");
    ASSERT_NE(editor, nullptr);
    window->focusPane(0);
    PutCaret(*editor, 0, 0);
    editorItem("&Search", "Go to &Partner Codes")->trigger();
    EXPECT_EQ(info(), "This code has no partner in the other paths");

    std::filesystem::remove(window->state().AppFolder + "QUECODES.TXT");
    QTest::keyClicks(editor->pane(0), " ");  // an edit makes the pairing go stale
    editorItem("&Search", "Go to &Partner Codes")->trigger();
    EXPECT_TRUE(info().contains("QUECODES.TXT is missing or corrupt")) << info().toStdString();
}

TEST_F(PathNavigationGuiTest, LockedPanesFollowTheActiveOneAtTheSyncCodes) {
    // Path 1 reaches M200 after 40 lines, path 2 after 5; after it both run 80 lines.
    std::string one, two = "$2\r\n";
    for (int i = 0; i < 40; ++i) one += "X" + std::to_string(i) + ".\r\n";
    for (int i = 0; i < 4; ++i) two += "Z" + std::to_string(i) + ".\r\n";
    one += "M200\r\n";
    two += "M200\r\n";
    for (int i = 0; i < 80; ++i) {
        one += "G1\r\n";
        two += "G1\r\n";
    }
    EditorWindow* editor = open(kThreePath, one + two + "$3\r\nM200\r\n");
    ASSERT_NE(editor, nullptr);
    window->focusPane(0);
    QScrollBar* first = editor->pane(0)->verticalScrollBar();
    QScrollBar* second = editor->pane(1)->verticalScrollBar();
    ASSERT_GT(first->maximum(), 60);

    first->setValue(20);
    EXPECT_EQ(second->value(), 0) << "not locked yet";

    QAction* lock = editorItem("&Search", "&Lock Paths at Sync Codes");
    ASSERT_NE(lock, nullptr);
    lock->trigger();
    EXPECT_TRUE(editor->navigator().isLocked());
    // Before the code path 2 has only four lines to show: it waits at its last one.
    EXPECT_EQ(second->value(), 4);
    first->setValue(40);
    EXPECT_EQ(second->value(), 5);
    first->setValue(50);
    EXPECT_EQ(second->value(), 15);
    // Scrolling a pane without the keyboard moves nothing else.
    second->setValue(2);
    EXPECT_EQ(first->value(), 50);

    lock->trigger();
    first->setValue(45);
    EXPECT_EQ(second->value(), 2);
}

TEST_F(PathNavigationGuiTest, FindInAllPathsListsAndGoesToMatches) {
    EditorWindow* editor = open(kThreePath, "G0 T0101\r\n$2\r\nX1.\r\nT0101\r\n$3\r\nt0101\r\n");
    ASSERT_NE(editor, nullptr);
    window->focusPane(0);
    QAction* item = editorItem("&Search", "Find in &All Paths");
    ASSERT_NE(item, nullptr);
    item->trigger();
    auto* finder = window->findChild<FindAllWindow*>();
    ASSERT_NE(finder, nullptr);
    finder->findField()->setText("t0101");
    finder->list();
    QStringList shown;
    for (int i = 0; i < finder->results()->count(); ++i)
        shown << finder->results()->item(i)->text();
    EXPECT_EQ(shown, (QStringList{"$1 1: G0 T0101", "$2 3: T0101", "$3 2: t0101"}));
    EXPECT_EQ(editor->paneEdit(1)->markCount(PaneEdit::MarkKind::Found), 1);

    finder->goTo(1);
    EXPECT_EQ(window->state().ActivePath, 1);
    EXPECT_EQ(editor->pane(1)->textCursor().selectedText(), "T0101");
    EXPECT_EQ(CaretLine(*editor, 1), 2);

    finder->matchCaseBox()->setChecked(true);
    finder->list();
    ASSERT_EQ(finder->results()->count(), 1);
    EXPECT_EQ(finder->results()->item(0)->text(), "$3 2: t0101");
    EXPECT_EQ(editor->paneEdit(1)->markCount(PaneEdit::MarkKind::Found), 0);
    EXPECT_EQ(editor->paneEdit(2)->markCount(PaneEdit::MarkKind::Found), 1);
    finder->hide();
    EXPECT_EQ(editor->paneEdit(2)->markCount(PaneEdit::MarkKind::Found), 0);
}

TEST_F(PathNavigationGuiTest, HighlightAllMarksEveryMatchOfTheActivePane) {
    EditorWindow* editor = open(7, "G0 X1.\r\nX2. x3.\r\n");
    ASSERT_NE(editor, nullptr);
    window->focusPane(0);
    editorItem("&Search", "&Find")->trigger();
    auto* find = window->findChild<FindWindow*>();
    ASSERT_NE(find, nullptr);
    find->findField()->setText("X");
    ASSERT_NE(find->button("Highlight All"), nullptr);
    find->button("Highlight All")->click();
    EXPECT_EQ(editor->paneEdit(0)->markCount(PaneEdit::MarkKind::Found), 3);
    find->button("Cancel")->click();
    EXPECT_EQ(editor->paneEdit(0)->markCount(PaneEdit::MarkKind::Found), 0);
}

TEST_F(PathNavigationGuiTest, FindWindowMovesOffTheMatchItFound) {
    EditorWindow* editor = open(7, "G0 X1.\r\nG1 Z-5. F.2\r\n");
    ASSERT_NE(editor, nullptr);
    window->focusPane(0);
    editor->pane(0)->moveCursor(QTextCursor::Start);
    editorItem("&Search", "&Find")->trigger();
    auto* find = window->findChild<FindWindow*>();
    ASSERT_NE(find, nullptr);
    find->findField()->setText("Z-5.");
    // Put the window where the match will be.
    QPlainTextEdit* pane = editor->pane(0);
    const QPoint lineTwo = pane->viewport()->mapToGlobal(
        pane->cursorRect(QTextCursor(pane->document()->findBlockByNumber(1))).topLeft());
    find->move(lineTwo - QPoint(10, 10));
    find->button("Find")->click();
    ASSERT_EQ(pane->textCursor().selectedText(), "Z-5.");
    const QRect caret = pane->cursorRect();
    const QRect match(pane->viewport()->mapToGlobal(caret.topLeft()), caret.size());
    EXPECT_FALSE(find->frameGeometry().intersects(match));
}

TEST(PlaceAsideTest, FindWindowLeavesTheMatchInSight) {
    const QRect screen(0, 0, 1000, 800);
    struct Case {
        QRect window;
        QRect match;
        QPoint expected;
    };
    const std::vector<Case> cases = {
        {{100, 100, 300, 200}, {500, 500, 10, 20}, {100, 100}},  // not covered: stays
        {{100, 100, 300, 200}, {150, 150, 10, 20}, {100, 177}},  // below the match
        {{100, 500, 300, 200}, {150, 650, 10, 20}, {100, 442}},  // no room below: above
        {{100, 0, 300, 700}, {150, 350, 10, 20}, {167, 0}},      // neither: beside it
        {{600, 0, 300, 700}, {850, 350, 10, 20}, {542, 0}},      // on its left at the edge
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlaceAside(c.window, c.match, screen), c.expected)
            << c.window.x() << "," << c.window.y();
        QRect moved = c.window;
        moved.moveTopLeft(PlaceAside(c.window, c.match, screen));
        EXPECT_FALSE(moved.intersects(c.match));
    }
}

}  // namespace
}  // namespace lathpad::test
