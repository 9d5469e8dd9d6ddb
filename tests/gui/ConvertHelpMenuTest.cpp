// The conversion window and the help viewer opened from the editor menus.

#include <QAction>

#include "EditorFixture.h"
#include "convert/ConvertFileWindow.h"
#include "help/HelpViewer.h"

namespace lathpad::test {
namespace {

TEST_F(EditorFixture, HelpMenuOpensTheMachinesHelpAndTheEditorHelp) {
    QTemporaryDir home;
    window->state().AppFolder = FromQt(home.path()) + "/";
    WriteFile(window->state().AppFolder + "MGH01.TXT", "TYPE ONE\r\nM03 CW\r\nG00 RAPID\r\n");
    WriteFile(window->state().AppFolder + "EDITOR.TXT", "EDITOR KEYS\r\nF1 FIRST PATH\r\n");
    open(1, "G0 X1.\r\n");

    QAction* codes = editorItem("&Help", "&M-G Codes Help");
    ASSERT_TRUE(codes && codes->isEnabled());
    EXPECT_EQ(codes->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
    codes->trigger();
    auto* viewer = window->findChild<HelpViewer*>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), "TYPE ONE");

    QAction* editor = editorItem("&Help", "&Editor Help");
    EXPECT_EQ(editor->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
    editor->trigger();
    QApplication::processEvents();
    auto viewers = window->findChildren<HelpViewer*>();
    ASSERT_EQ(viewers.size(), 1);
    EXPECT_EQ(viewers[0]->windowTitle(), "EDITOR KEYS");
    EXPECT_EQ(viewers[0]->textBox()->toPlainText(), "F1 FIRST PATH\n");

    window->menus().toolbarButton(16)->trigger();  // "M-G"
    QApplication::processEvents();
    viewers = window->findChildren<HelpViewer*>();
    ASSERT_EQ(viewers.size(), 1);
    EXPECT_EQ(viewers[0]->windowTitle(), "TYPE ONE");
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(EditorFixture, FileMenuOpensOneConversionWindow) {
    open(1, "G0 X1.\r\n");
    QAction* convert = editorItem("&File", "Con&vert In/MM");
    ASSERT_TRUE(convert && convert->isEnabled());
    convert->trigger();
    convert->trigger();
    auto windows = window->findChildren<ConvertFileWindow*>();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(windows[0]->isVisible());
    EXPECT_EQ(windows[0]->windowTitle(), "Convert Inch-MM Files  V1.0");

    // The window's choosers offer the files of their direction; the program's own file
    // dialogs keep their extension and pattern.
    window->state().FileDialogs = {".NC", "*.NC"};
    windows[0]->runCommand("Choose a Metric File");  // cancelled
    windows[0]->runCommand(ConvertFileForm::CloseCommand);
    EXPECT_EQ(window->state().FileDialogs.extension, ".NC");
    EXPECT_EQ(window->state().FileDialogs.pattern, "*.NC");
}

}  // namespace
}  // namespace lathpad::test
