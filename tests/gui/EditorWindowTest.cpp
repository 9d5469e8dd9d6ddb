// The editor window: panes, layout by machine type, Max/Min, modified tracking,
// overwrite and Caps typing, the automatic second path.

#include <QKeyEvent>
#include <QLabel>
#include <QTest>

#include "EditorFixture.h"
#include "app/FolderSetup.h"
#include "machine/FolderParameters.h"

namespace lathpad::test {
namespace {

const std::string kThreePaths = "A\r\n$2\r\nB\r\n$3\r\nC\r\n";

TEST_F(EditorFixture, OpensAFileIntoItsPathPanesUnderItsRealPath) {
    EditorWindow* editor = open(1, kThreePaths, "MixedCase.Cnc");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->panes(), (Panes{"A\r\n", "$2\r\nB\r\n", "$3\r\nC\r\n"}));
    EXPECT_TRUE(editor->caption().endsWith("/type1/MixedCase.Cnc"))
        << editor->caption().toStdString();
    EXPECT_EQ(editor->parentWidget()->windowTitle(), editor->caption());
    EXPECT_FALSE(editor->isUntitled());
    EXPECT_FALSE(editor->document().isModified());
    EXPECT_EQ(window->statusPanels().panel("Mach")->text(), "QX-01 Mitsubishi (Inch)");
    EXPECT_TRUE(window->menus().showsEditorMenus());

    // Opening it again activates the open window and reads nothing.
    EXPECT_EQ(window->openProgram(editor->caption()), editor);
    EXPECT_EQ(window->editors().size(), 1);
}

TEST_F(EditorFixture, ByteValuesSurviveThePanes) {
    std::string bytes = "N10 G0 X1.\r\n(\xA0\xE9\xFF)\r\n";
    EditorWindow* editor = open(7, bytes);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(JoinPaths(editor->panes()), bytes);
}

struct LayoutCase {
    int machineType;
    std::array<bool, 3> visible;
    std::array<const char*, 3> labels;
};

class LayoutByGroup : public EditorFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutByGroup, ShowsThePanesOfThePathGroupSideBySide) {
    const LayoutCase& c = GetParam();
    EditorWindow* editor = open(c.machineType, kThreePaths);
    ASSERT_NE(editor, nullptr);
    editor->parentWidget()->resize(900, 500);
    QApplication::processEvents();

    std::vector<QRect> shown;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(editor->pane(i)->isVisibleTo(editor), c.visible[static_cast<std::size_t>(i)]);
        EXPECT_EQ(editor->label(i)->isVisibleTo(editor), c.visible[static_cast<std::size_t>(i)]);
        EXPECT_EQ(editor->label(i)->text(), c.labels[static_cast<std::size_t>(i)]);
        if (!c.visible[static_cast<std::size_t>(i)]) continue;
        QRect pane = editor->pane(i)->geometry();
        EXPECT_EQ(editor->label(i)->geometry().left(), pane.left());
        EXPECT_EQ(editor->label(i)->geometry().width(), pane.width());
        EXPECT_EQ(pane.top(), editor->label(i)->geometry().bottom() + 1);
        EXPECT_EQ(pane.bottom(), editor->height() - 1);
        shown.push_back(pane);
    }
    // Equal widths, one margin at the left, one between the panes, at least one at the right.
    const int margin = shown.front().left();
    EXPECT_GT(margin, 0);
    for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].width(), shown[0].width());
        EXPECT_EQ(shown[i].left() - shown[i - 1].right() - 1, margin);
    }
    int rightMargin = editor->width() - shown.back().right() - 1;
    EXPECT_GE(rightMargin, margin);
    EXPECT_LT(rightMargin, margin + static_cast<int>(shown.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Groups, LayoutByGroup,
    ::testing::Values(LayoutCase{1, {true, true, true}, {"Line $1", "Line $2", "Line $3"}},
                      LayoutCase{5, {true, true, false}, {"Line $1", "Line $2", ""}},
                      LayoutCase{24, {true, false, true}, {"Line $1", "", "Line $3"}},
                      LayoutCase{7, {true, false, false}, {"Single Program", "", ""}}),
    [](const auto& info) { return "Type" + std::to_string(info.param.machineType); });

TEST_F(EditorFixture, MaxMinShowsOnePaneAloneAndALabelClickRestores) {
    EditorWindow* editor = open(1, kThreePaths);
    ASSERT_NE(editor, nullptr);
    editor->parentWidget()->resize(900, 500);
    QApplication::processEvents();
    const int margin = editor->pane(0)->x();
    const QRect label2 = editor->label(1)->geometry();

    editorItem("&View", "Line $2 Max/Min")->trigger();
    EXPECT_FALSE(editor->pane(0)->isVisibleTo(editor));
    EXPECT_FALSE(editor->pane(2)->isVisibleTo(editor));
    EXPECT_TRUE(editor->pane(1)->isVisibleTo(editor));
    EXPECT_EQ(editor->pane(1)->x(), margin);
    EXPECT_EQ(editor->pane(1)->width(), editor->width() - 2 * margin);
    EXPECT_EQ(editor->label(1)->geometry(), label2);  // the label stays where it was

    QTest::mouseClick(editor->label(1), Qt::LeftButton);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(editor->pane(i)->isVisibleTo(editor));

    // A label click shows its own pane alone; F1 returns to the layout and focuses pane 1.
    QTest::mouseClick(editor->label(2), Qt::LeftButton);
    EXPECT_FALSE(editor->pane(0)->isVisibleTo(editor));
    editorItem("&View", "Line $&1")->trigger();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(editor->pane(i)->isVisibleTo(editor));
    EXPECT_EQ(window->state().ActivePath, 0);
}

// Back from a pane shown alone the document is laid out afresh, reading its folder's
// machine again; a pane the machine does not use is never shown alone.
TEST_F(EditorFixture, LeavingAPaneShownAloneLaysTheDocumentOutForItsFolderAgain) {
    EditorWindow* editor = open(1, kThreePaths);
    ASSERT_NE(editor, nullptr);
    const std::string prm = root.path().toStdString() + "/type1/Lathpad.prm";

    editorItem("&View", "Line $3 Max/Min")->trigger();
    WriteFile(prm, StartingPrmText(5));
    editorItem("&View", "Line $&2")->trigger();  // F2 restores first
    EXPECT_EQ(editor->machineType(), 5);
    EXPECT_TRUE(editor->pane(1)->isVisibleTo(editor));
    EXPECT_FALSE(editor->pane(2)->isVisibleTo(editor));
    EXPECT_EQ(window->state().ActivePath, 1);

    editorItem("&View", "Line $3 Max/Min")->trigger();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(editor->pane(i)->isVisibleTo(editor)) << i;
    WriteFile(prm, StartingPrmText(1));
    QTest::mouseClick(editor->label(0), Qt::LeftButton);  // any Max/Min restores
    EXPECT_EQ(editor->machineType(), 1);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(editor->pane(i)->isVisibleTo(editor)) << i;
}

TEST_F(EditorFixture, PaneEditsMarkTheDocumentModifiedButSplittingDoesNot) {
    EditorWindow* editor = open(1, kThreePaths);
    ASSERT_NE(editor, nullptr);
    editor->document().loadPanes({"X\r\n", "", ""});
    editor->setProgramText("P\r\n$2\r\nQ\r\n");
    EXPECT_EQ(editor->panes(), (Panes{"P\r\n", "$2\r\nQ\r\n", ""}));
    EXPECT_FALSE(editor->document().isModified());

    int edits = 0;
    QObject::connect(window.get(), &MainWindow::documentEdited, [&edits] { ++edits; });
    editor->pane(2)->setFocus();
    QTest::keyClicks(editor->pane(2), "G0");
    EXPECT_TRUE(editor->document().isModified());
    EXPECT_GT(edits, 0);
    EXPECT_EQ(window->state().ActivePath, 2);
}

TEST_F(EditorFixture, ANewMachineTypeResplitsWithoutMarkingModified) {
    EditorWindow* editor = open(1, kThreePaths);
    ASSERT_NE(editor, nullptr);
    std::string folder = FolderOfPath(FromQt(editor->caption()));
    WriteFile(folder + "Lathpad.prm", StartingPrmText(7));
    window->refreshEditorLayout();
    EXPECT_EQ(editor->panes(), (Panes{kThreePaths, "", ""}));
    EXPECT_FALSE(editor->document().isModified());
    EXPECT_EQ(editor->label(0)->text(), "Single Program");
}

TEST_F(EditorFixture, OverwriteTypingNeverReplacesALineEnd) {
    EditorWindow* editor = open(7, "AB\r\nCD\r\n");
    ASSERT_NE(editor, nullptr);
    QPlainTextEdit* pane = editor->pane(0);
    pane->setFocus();
    QTest::keyClick(pane, Qt::Key_Insert);  // swallowed: the state stays with the panel
    EXPECT_TRUE(AppKeyboardStates().insert());

    // The Ins panel switches to overwrite typing.
    QTest::mouseClick(window->statusPanels().panel("Ins"), Qt::LeftButton);
    ASSERT_FALSE(AppKeyboardStates().insert());
    pane->moveCursor(QTextCursor::Start);
    QTest::keyClicks(pane, "xyz");
    EXPECT_EQ(JoinPaths(editor->panes()), "xyz\r\nCD\r\n");

    QTest::mouseClick(window->statusPanels().panel("Ins"), Qt::LeftButton);
    QTest::keyClicks(pane, "w");
    EXPECT_EQ(JoinPaths(editor->panes()), "xyzw\r\nCD\r\n");
}

TEST_F(EditorFixture, CapsStateTypesCapitals) {
    EditorWindow* editor = open(7, "\r\n");
    ASSERT_NE(editor, nullptr);
    QPlainTextEdit* pane = editor->pane(0);
    pane->setFocus();
    pane->moveCursor(QTextCursor::Start);
    QTest::mouseClick(window->statusPanels().panel("Caps"), Qt::LeftButton);
    ASSERT_TRUE(AppKeyboardStates().caps());
    QTest::keyClicks(pane, "g1x");
    QKeyEvent accented(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromLatin1("\xE9"));
    QApplication::sendEvent(pane, &accented);
    EXPECT_EQ(editor->panes()[0], "G1X\xC9\r\n");
}

TEST_F(EditorFixture, SecondPathOfTypeTwoFollowsTheFirstWhenEntered) {
    EditorWindow* editor = open(2, "N10 G700\r\nG71 X1.\r\nN999\r\nM02");
    ASSERT_NE(editor, nullptr);
    editorItem("&View", "Line $&2")->trigger();
    EXPECT_EQ(editor->panes()[0], "N10 G700\r\nG71 X1.\r\nN999\r\nM02\r\n");
    EXPECT_EQ(editor->panes()[1], "$2\r\nG700\r\nN999\r\nM02\r\n\r\n");
    EXPECT_TRUE(editor->document().isModified());

    // Entering it again with nothing new to take over changes nothing.
    editor->document().setModified(false);
    editorItem("&View", "Line $&1")->trigger();
    editorItem("&View", "Line $&2")->trigger();
    EXPECT_FALSE(editor->document().isModified());
}

}  // namespace
}  // namespace lathpad::test
