// The editor's "Co&mm" and "&Param" menus open the communication windows; the end of
// a transfer reaches the status bar.

#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "EditorFixture.h"
#include "app/QtSettingsStore.h"
#include "comm/ParametersDialog.h"
#include "comm/SimulatedControl.h"
#include "comm/SndWindow.h"
#include "comm/SwitchboxDialog.h"
#include "machine/FolderParameters.h"

namespace lathpad::test {
namespace {

// Closes the next modal window of type W with `close` once it is up.
template <typename W>
void CloseWhenShown(std::function<void(W&)> close, bool& seen) {
    QTimer::singleShot(0, [close, &seen] {
        if (auto* window = qobject_cast<W*>(QApplication::activeModalWidget())) {
            seen = true;
            close(*window);
        }
    });
}

// "Co&mm" is an item of the menu bar itself, not of a menu.
QAction* CommItem(QMenuBar* bar) {
    for (QAction* action : bar->actions())
        if (action->text() == "Co&mm") return action;
    return nullptr;
}

using CommMenuTest = EditorFixture;

TEST_F(CommMenuTest, CommOpensTheCommunicationWindowOnTheActiveDocument) {
    EditorWindow* editor = open(1, "O1\r\nX1\r\n");
    ASSERT_NE(editor, nullptr);
    QAction* comm = CommItem(window->menuBar());
    ASSERT_NE(comm, nullptr);
    EXPECT_TRUE(comm->isEnabled());
    bool seen = false;
    std::string title;
    CloseWhenShown<SndWindow>(
        [&title](SndWindow& w) {
            title = w.windowTitle().toStdString();
            w.cancelButton()->click();
        },
        seen);
    comm->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(title, "LATHPAD Communications");
    EXPECT_EQ(editor->panes()[0], "O1\r\nX1\r\n");
}

// The port's device is a link to a simulated control, as a udev rule or socat makes.
TEST_F(CommMenuTest, ASendFromTheEditorEndsWithItsSummaryInTheStatusBar) {
    SimulatedControl control;
    const std::string link = root.path().toStdString() + "/ttyUSB0";
    std::filesystem::create_symlink(control.device(), link);
    AppSettingsStore().write("Communication", "PortDevice1", link);
    ASSERT_NE(open(1, "O1\r\nX1\r\n"), nullptr);
    control.start([](SimulatedControl& c) {
        c.waitForGo();
        c.readCount(1);  // the handshake's DC1
        c.send("\x11");
        c.readUntil([](const std::string& r) {
            return r.find("X1") != std::string::npos && r.back() == '%';
        });
    });
    bool windowSeen = false, boxSeen = false;
    CloseWhenShown<SndWindow>(
        [&](SndWindow& comm) {
            CloseWhenShown<QMessageBox>(
                [&control](QMessageBox& box) {
                    control.go();
                    box.accept();
                },
                boxSeen);
            comm.button(CommSession::SendEditor)->click();
        },
        windowSeen);
    QAction* comm = CommItem(window->menuBar());
    ASSERT_NE(comm, nullptr);
    comm->trigger();
    control.join();
    EXPECT_TRUE(windowSeen && boxSeen);
    EXPECT_EQ(control.received().substr(0, 1), "\x11");
    const std::string status = FromQt(window->statusPanels().panel("Info")->text());
    // The editor's text goes out with a line end after it: three lines.
    EXPECT_EQ(status.rfind("Sent O1: 3 lines, 10 bytes in 0:0", 0), 0u) << status;
}

TEST_F(CommMenuTest, ParamMenuOpensParametersAndSwitchbox) {
    open(3, "O1\r\n");
    bool seen = false;
    std::string caption;
    CloseWhenShown<ParametersDialog>(
        [&caption](ParametersDialog& d) {
            caption = d.windowTitle().toStdString();
            d.command("Cancel")->click();
        },
        seen);
    editorItem("&Param", "&Parameters")->trigger();
    EXPECT_TRUE(seen);
    EXPECT_NE(caption.find("QX-03 Mitsubishi"), std::string::npos) << caption;

    seen = false;
    CloseWhenShown<SwitchboxDialog>([](SwitchboxDialog& d) { d.reject(); }, seen);
    editorItem("&Param", "&Switchbox Params")->trigger();
    EXPECT_TRUE(seen);
}

// The sample receive of "Set Parameters by Examing a File" asks about the document's
// text as a receive into the editor does, and leaves the text alone.
TEST_F(CommMenuTest, ExamineFromTheParametersAsksAboutTheDocumentsText) {
    std::string folder = root.path().toStdString() + "/other/";
    WriteFile(folder + ParameterFileName,
              "1,5,1,2,2,1,8,0,0\r\n\"OTHER\",\"18-37-13-10\",\"37\",\"37\",\"13-10\"\r\n");
    EditorWindow* editor = window->openProgram(ToQt(WriteFile(folder + "Part.CNC", "O1\r\n")));
    ASSERT_NE(editor, nullptr);
    // Should the question be missing, the receive stops at the port instead of waiting.
    AppSettingsStore().write("Communication", "PortDevice1", folder + "no-such-port");
    bool dialogSeen = false, windowSeen = false, boxSeen = false;
    std::string question;
    CloseWhenShown<ParametersDialog>(
        [&](ParametersDialog& parameters) {
            CloseWhenShown<SndWindow>(
                [&](SndWindow& comm) {
                    CloseWhenShown<QMessageBox>(
                        [&question](QMessageBox& box) {
                            question = box.text().toStdString();
                            box.reject();  // No
                        },
                        boxSeen);
                    comm.button(CommSession::ReceiveEditor)->click();
                    comm.cancelButton()->click();
                },
                windowSeen);
            parameters.command("Set Parameters by Examing a File")->click();
            parameters.command("Cancel")->click();
        },
        dialogSeen);
    editorItem("&Param", "&Parameters")->trigger();
    EXPECT_TRUE(dialogSeen && windowSeen && boxSeen);
    EXPECT_EQ(question, "There is data in the active Editor. Do you want to overwrite ?");
    EXPECT_EQ(editor->panes()[0], "O1\r\n");
}

}  // namespace
}  // namespace lathpad::test
