#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <fstream>

#include "GuiTestSupport.h"
#include "app/AppState.h"
#include "base/ScriptedUi.h"
#include "editor/FindNext.h"
#include "editor/FindWindow.h"
#include "help/HelpViewer.h"

using namespace lathpad;
namespace fs = std::filesystem;

namespace {

QPushButton* Button(QWidget* window, const QString& text) {
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        if (b->text() == text) return b;
    }
    return nullptr;
}

class HelpViewerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::App();
        dir_ = fs::temp_directory_path() / ("lathpad-help-gui-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        state.AppFolder = dir_.string() + "/";
    }
    void TearDown() override { fs::remove_all(dir_); }
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    fs::path dir_;
    AppState state;
};

TEST_F(HelpViewerTest, ShowsTheSectionsOfTheMachinesFile) {
    write("MGH01.TXT",
          "\r\nTYPE ONE CODES\r\nM03 SPINDLE CW\r\nG00 RAPID\r\nTOOL HOLDER SHIFTS\r\nT1 X0\r\n");
    state.MachineType = 9;
    ScriptedUi ui;
    HelpViewer viewer(HelpKind::Codes, ui, state);
    viewer.show();
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_EQ(viewer.windowTitle(), "TYPE ONE CODES");
    QPlainTextEdit* text = viewer.textBox();
    EXPECT_EQ(text->toPlainText(), "M03 SPINDLE CW\n");
    Button(&viewer, "&G-Other Codes")->click();
    EXPECT_EQ(text->toPlainText(), "G00 RAPID\n");
    Button(&viewer, "&Tool Shifts")->click();
    EXPECT_EQ(text->toPlainText(), "TOOL HOLDER SHIFTS\nT1 X0\n");
    Button(&viewer, "&M-Codes")->click();
    EXPECT_EQ(text->toPlainText(), "M03 SPINDLE CW\n");
    EXPECT_TRUE(viewer.findChild<QPushButton*>("PrintButton")->isEnabled());
}

TEST_F(HelpViewerTest, EditorHelpAndAMissingFile) {
    state.MachineType = 1;
    ScriptedUi ui;
    HelpViewer viewer(HelpKind::Editor, ui, state);
    EXPECT_EQ(ui.texts(), (std::vector<std::string>{state.AppFolder + "EDITOR.TXT is missing!"}));
    EXPECT_EQ(viewer.textBox()->toPlainText(), "");
    Button(&viewer, "&Tool Shifts")->click();
    EXPECT_EQ(viewer.textBox()->toPlainText(), "");
}

template <typename Box>
Box* Captioned(QWidget* window, const QString& text) {
    for (Box* box : window->findChildren<Box*>()) {
        if (box->text() == text) return box;
    }
    return nullptr;
}

TEST_F(HelpViewerTest, SearchUsesTheEditorsSearchStateWithoutReplacing) {
    write("LATHE5.TXT", "LATHE FIVE\r\nM03 CW\r\nM04 CCW\r\nM03 AGAIN\r\n");
    state.MachineType = 8;
    state.CurrentMachineSettings.MachName = "LATHE5";
    ScriptedUi ui;
    HelpViewer viewer(HelpKind::Codes, ui, state);
    viewer.show();
    Button(&viewer, "&Search")->click();
    FindWindow* find = viewer.findWindow();
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->isVisible());
    EXPECT_EQ(find->windowTitle(), "Find");
    EXPECT_EQ(find->button("Replace"), nullptr);
    EXPECT_EQ(find->button("Replace All"), nullptr);
    EXPECT_FALSE(find->replaceField()->isVisibleTo(find));
    EXPECT_FALSE(state.Find.ReplaceMode);

    find->findField()->setText("m03");
    Button(find, "&Find")->click();
    QPlainTextEdit* text = viewer.textBox();
    EXPECT_EQ(text->textCursor().selectionStart(), 0);
    Button(find, "&Find")->click();
    EXPECT_EQ(text->textCursor().selectionStart(), 15);
    EXPECT_EQ(text->textCursor().selectedText(), "M03");
    EXPECT_EQ(state.Find.FindText, "m03");

    Captioned<QCheckBox>(find, "Match &Case")->setChecked(true);
    ui.addAnswer("no");
    Button(find, "&Find")->click();
    EXPECT_FALSE(state.Find.MatchFound);
    EXPECT_EQ(ui.texts().back(), "Can't find \"m03\" Do you want to search from the top.");

    // Searching by value works in the help text as in the editor: M3 is M03.
    Captioned<QCheckBox>(find, "Match &Case")->setChecked(false);
    Captioned<QCheckBox>(find, "Match &Value")->setChecked(true);
    text->moveCursor(QTextCursor::Start);
    find->findField()->setText("M3");
    Button(find, "&Find")->click();
    EXPECT_TRUE(state.Find.MatchFound);
    EXPECT_EQ(text->textCursor().selectedText(), "M03");
    EXPECT_TRUE(state.Find.MatchValue);

    // Reopening with a selection takes the selected text and searches down again.
    Captioned<QRadioButton>(find, "&Up")->setChecked(true);
    EXPECT_EQ(state.Find.SearchDown, 0);
    viewer.openSearch();
    EXPECT_EQ(find->findField()->text(), "M03");
    EXPECT_EQ(state.Find.SearchDown, 1);
}

}  // namespace
