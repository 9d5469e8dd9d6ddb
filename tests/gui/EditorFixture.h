#pragma once
// A main window with a scripted Ui over machine folders in a temporary folder.

#include <gtest/gtest.h>

#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "GuiTestSupport.h"
#include "app/KeyboardStates.h"
#include "app/MainWindow.h"
#include "app/MenuCommands.h"
#include "app/QtUi.h"
#include "app/StatusPanels.h"
#include "base/ScriptedUi.h"
#include "editor/EditorWindow.h"
#include "editor/ProgramDocument.h"

namespace lathpad::test {

class EditorFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        App();
        AppKeyboardStates().setInsert(true);
        AppKeyboardStates().setCaps(false);
        window = std::make_unique<MainWindow>(ui);
        window->resize(1200, 800);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override { window.reset(); }

    // Opens `text` saved as `name` in a folder of machine type `machineType`.
    EditorWindow* open(int machineType, const std::string& text,
                       const std::string& name = "Part.CNC") {
        std::string folder =
            MakeMachineFolder(root, "type" + std::to_string(machineType), machineType);
        return window->openProgram(ToQt(WriteFile(folder + name, text)));
    }
    QAction* editorItem(const char* menu, const char* caption) {
        return window->menus().editorAction(menu, caption);
    }

    ScriptedUi ui;
    QTemporaryDir root;
    std::unique_ptr<MainWindow> window;
};

// A command that rewrites the whole document is one undo step in every path it
// changed: a single undo in each such pane brings back its text of `before`.
inline void ExpectOneUndoPerChangedPath(EditorWindow& editor, const Panes& before) {
    const Panes after = editor.panes();
    for (int i = 0; i < 3; ++i) {
        if (after[static_cast<std::size_t>(i)] == before[static_cast<std::size_t>(i)]) continue;
        editor.pane(i)->undo();
        EXPECT_EQ(editor.panes()[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(i)])
            << "path " << i + 1;
    }
}

}  // namespace lathpad::test
