// The editor's view of program text: colouring, line numbers, the caret's place in the
// status bar, the marked pane and the modified marker in the caption.

#include <QTextBlock>
#include <QTextLayout>

#include "EditorFixture.h"
#include "app/QtSettingsStore.h"
#include "editor/CodeHighlighter.h"
#include "editor/EditorView.h"

namespace lathpad::test {
namespace {

constexpr int kThreePath = 1;  // QX-01 Mitsubishi

class EditorViewTest : public EditorFixture {
  protected:
    void SetUp() override {
        EditorFixture::SetUp();
        WriteEditorViewOptions(AppSettingsStore(), {});
        window->state().AppFolder = root.path().toStdString() + "/";
        WriteFile(window->state().AppFolder + "QUECODES.TXT",
                  "[QX-01 Mitsubishi]\r\nM200,123\r\n[END],0\r\n");
    }

    // The text and background colour of each coloured range of line `block` of a pane.
    static std::vector<std::pair<QString, QTextCharFormat>> Coloured(EditorWindow& editor, int pane,
                                                                     int block) {
        editor.highlighter(pane)->finish();
        QTextBlock line = editor.pane(pane)->document()->findBlockByNumber(block);
        std::vector<std::pair<QString, QTextCharFormat>> out;
        for (const QTextLayout::FormatRange& range : line.layout()->formats())
            out.emplace_back(line.text().mid(range.start, range.length), range.format);
        return out;
    }
};

TEST_F(EditorViewTest, ColouringShowsTheMachinesQueuingCodesAndIsNoEdit) {
    EditorWindow* editor = open(kThreePath, "N10 M200 M100\r\n$2\r\nM200\r\n");
    ASSERT_NE(editor, nullptr);
    auto line = Coloured(*editor, 0, 0);
    ASSERT_EQ(line.size(), 3u);
    CodeHighlighter& highlighter = *editor->highlighter(0);
    EXPECT_EQ(line[0].first, "N10");
    EXPECT_EQ(line[0].second, highlighter.format(SpanKind::LineNumber));
    EXPECT_EQ(line[1].first, "M200");
    EXPECT_EQ(line[1].second, highlighter.format(SpanKind::QueueCode));
    EXPECT_EQ(line[2].first, "M100");
    EXPECT_EQ(line[2].second, highlighter.format(SpanKind::MCode));
    EXPECT_EQ(Coloured(*editor, 1, 1).front().second, highlighter.format(SpanKind::QueueCode));
    QApplication::processEvents();
    EXPECT_FALSE(editor->document().isModified());
    EXPECT_FALSE(editor->windowTitle().endsWith("*"));

    // Switched off in the Options menu: no colours, and the choice is kept.
    QAction* item = editorItem("&Options", "Colour &Program Code");
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_TRUE(Coloured(*editor, 0, 0).empty());
    EXPECT_FALSE(ReadEditorViewOptions(AppSettingsStore()).colouring);
    EXPECT_FALSE(editor->document().isModified());
}

TEST_F(EditorViewTest, LargeProgramIsColouredInTheBackground) {
    std::string program;
    for (int i = 0; i < 3000; ++i) program += "N" + std::to_string(i) + " M200 X1.\r\n";
    EditorWindow* editor = open(kThreePath, program + "$0\r\n#814=  12.\r\n");
    ASSERT_NE(editor, nullptr);
    CodeHighlighter& highlighter = *editor->highlighter(0);
    QTextBlock far = editor->pane(0)->document()->findBlockByNumber(2500);
    // Off screen and not reached yet: plain for now.
    EXPECT_TRUE(highlighter.isPending());
    EXPECT_TRUE(far.layout()->formats().isEmpty());
    while (highlighter.isPending()) QApplication::processEvents();
    ASSERT_EQ(far.layout()->formats().size(), 3);
    EXPECT_EQ(far.layout()->formats()[1].format, highlighter.format(SpanKind::QueueCode));
    QTextBlock page = editor->pane(0)->document()->findBlockByNumber(3001);
    ASSERT_EQ(page.layout()->formats().size(), 1);
    EXPECT_EQ(page.layout()->formats()[0].format, highlighter.format(SpanKind::DataPage));
    EXPECT_FALSE(editor->document().isModified());
    // Typing afterwards colours the line typed at once.
    window->focusPane(0);
    editor->pane(0)->moveCursor(QTextCursor::Start);
    QTest::keyClicks(editor->pane(0), "G1 ");
    QTextBlock first = editor->pane(0)->document()->firstBlock();
    ASSERT_FALSE(first.layout()->formats().isEmpty());
    EXPECT_EQ(first.layout()->formats()[0].format, highlighter.format(SpanKind::GCode));
}

TEST_F(EditorViewTest, ColoursFollowTheBackground) {
    const auto light = CodeFormatsFor(Qt::white, Qt::black);
    const auto dark = CodeFormatsFor(Qt::black, Qt::white);
    for (SpanKind kind : {SpanKind::GCode, SpanKind::MCode, SpanKind::Axis, SpanKind::Comment}) {
        const auto k = static_cast<std::size_t>(kind);
        EXPECT_LT(light[k].foreground().color().lightness(), 128);
        EXPECT_GT(dark[k].foreground().color().lightness(), 128);
    }
}

TEST_F(EditorViewTest, GutterShowsLineNumbersWhileChosen) {
    std::string program;
    for (int i = 0; i < 1200; ++i) program += "G0 X1.\r\n";
    EditorWindow* editor = open(7, program);
    ASSERT_NE(editor, nullptr);
    PaneEdit* pane = editor->paneEdit(0);
    EXPECT_TRUE(pane->gutter()->isVisible());
    const int wide = pane->gutterWidth();
    EXPECT_EQ(pane->viewport()->geometry().left(), pane->contentsRect().left() + wide);
    // Four digits need more room than three.
    editor->document().loadPanes({"G0\r\n", "", ""});
    EXPECT_LT(pane->gutterWidth(), wide);

    editorItem("&Options", "&Line Numbers")->trigger();
    EXPECT_FALSE(pane->gutter()->isVisible());
    EXPECT_EQ(pane->gutterWidth(), 0);
    EXPECT_FALSE(ReadEditorViewOptions(AppSettingsStore()).lineNumbers);
    // A document opened later takes the stored choice.
    EditorWindow* other = open(7, "G1\r\n", "Other.CNC");
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->paneEdit(0)->gutter()->isVisible());
}

TEST_F(EditorViewTest, StatusBarShowsTheCaretOfTheActivePaneAndItsLabelIsMarked) {
    EditorWindow* editor = open(kThreePath, "G0\r\n$2\r\nG1 X1.\r\n$3\r\n");
    ASSERT_NE(editor, nullptr);
    window->focusPane(1);
    // An opened program is read from its first line.
    EXPECT_EQ(window->statusPanels().panel("Pos")->text(), "Ln 1, Col 1");
    QTest::keyClick(editor->pane(1), Qt::Key_Down);
    QTest::keyClick(editor->pane(1), Qt::Key_Right);
    QTest::keyClick(editor->pane(1), Qt::Key_Right);
    EXPECT_EQ(window->statusPanels().panel("Pos")->text(), "Ln 2, Col 3");
    EXPECT_TRUE(editor->label(1)->font().bold());
    EXPECT_FALSE(editor->label(0)->font().bold());

    window->focusPane(2);
    EXPECT_EQ(window->statusPanels().panel("Pos")->text(), "Ln 1, Col 1");
    EXPECT_EQ(editor->markedPane(), 2);
    EXPECT_FALSE(editor->label(1)->font().bold());
    // The caret of a pane without the keyboard does not move the shown position.
    QTextCursor cursor = editor->pane(0)->textCursor();
    cursor.movePosition(QTextCursor::End);
    editor->pane(0)->setTextCursor(cursor);
    EXPECT_EQ(window->statusPanels().panel("Pos")->text(), "Ln 1, Col 1");
}

TEST_F(EditorViewTest, CaptionCarriesAStarWhileTheDocumentIsModified) {
    EditorWindow* editor = open(7, "G0\r\n");
    ASSERT_NE(editor, nullptr);
    auto* frame = qobject_cast<QMdiSubWindow*>(editor->parentWidget());
    EXPECT_EQ(frame->windowTitle(), editor->caption());
    window->focusPane(0);
    QTest::keyClicks(editor->pane(0), "X");
    EXPECT_EQ(frame->windowTitle(), editor->caption() + " *");
    ASSERT_TRUE(window->saveActiveProgram());
    EXPECT_EQ(frame->windowTitle(), editor->caption());
}

}  // namespace
}  // namespace lathpad::test
