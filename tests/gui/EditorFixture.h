#pragma once
// A main window with a scripted Ui over machine folders in a temporary folder.

#include <gtest/gtest.h>

#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <memory>

#include "GuiTestSupport.h"
#include "app/Globals.h"
#include "app/KeyboardStates.h"
#include "app/MainWindow.h"
#include "app/MenuCommands.h"
#include "app/QtUi.h"
#include "app/ScriptedUi.h"
#include "app/StatusPanels.h"
#include "editor/EditorWindow.h"

namespace lathpad::test {

class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        App();
        ResetGlobals();
        AppKeyboardStates().setInsert(true);
        AppKeyboardStates().setCaps(false);
        window = std::make_unique<MainWindow>(ui);
        window->resize(1200, 800);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override {
        window.reset();
        // Loading made a machine folder the working folder; it is about to go.
        std::filesystem::current_path(std::filesystem::temp_directory_path());
    }

    // Opens `text` saved as `name` in a folder of machine type `machineType`.
    EditorWindow* open(int machineType, const std::string& text, const std::string& name = "Part.CNC") {
        std::string folder = MakeMachineFolder(root, "type" + std::to_string(machineType), machineType);
        return window->openProgram(ToQt(WriteFile(folder + name, text)));
    }
    QAction* editorItem(const char* menu, const char* caption) {
        return window->menus().editorAction(menu, caption);
    }

    ScriptedUi ui;
    QTemporaryDir root;
    std::unique_ptr<MainWindow> window;
};

}  // namespace lathpad::test
