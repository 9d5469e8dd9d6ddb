// The communication windows offscreen: a transfer through the "LATHPAD
// Communications" window and its own serial port, Cancel from the window, the
// parameters dialog, the examine positions dialog, the switchbox dialog and the machine
// folder chooser.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "CommFixture.h"
#include "app/AppState.h"
#include "app/QtSettingsStore.h"
#include "app/QtUi.h"
#include "base/FileIO.h"
#include "comm/ExaminePositionsDialog.h"
#include "comm/ParametersDialog.h"
#include "comm/PortDeviceBox.h"
#include "comm/SndWindow.h"
#include "comm/SwitchboxDialog.h"
#include "dialogs/FolderChooser.h"
#include "machine/FolderParameters.h"

namespace lathpad::test {
namespace {

namespace fs = std::filesystem;

QApplication& App() {
    static int argc = 1;
    static char name[] = "comm_gui_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        ::setenv("LATHPAD_SETTINGS",
                 (fs::temp_directory_path() /
                  ("lathpad-gui-settings-" + std::to_string(::getpid()) + ".ini"))
                     .c_str(),
                 1);
        return new QApplication(argc, argv);
    }();
    return *app;
}

class CommWindowsTest : public CommTest {
  protected:
    void SetUp() override {
        App();
        CommTest::SetUp();
        hooks_.yield = {};  // the window's own: refresh and process events
    }
    // The working folder of the machine folder's dialogs, with its trailing separator.
    std::string workingFolder() const { return folder_.string() + "/"; }
    std::string prm() const {
        std::ifstream in(folder_ / ParameterFileName, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
};

TEST_F(CommWindowsTest, SendingAFileThroughTheWindowPutsTheStreamOnTheLine) {
    writeParameters(parameters(1, HandshakeNone));
    std::string file = writeProgram("P1.CNC", "%\r\nO1234\r\nG0X0\r\nM30\r\n%\r\n");
    std::string stream = "\x12% \r\nO1234\r\nG0X0\r\nM30\r\n%";
    control_.start([&](SimulatedControl& c) {
        c.waitForGo();
        c.readCount(stream.size());
    });
    SndWindow window(nullptr, machine_, nullptr, false, hooks_, &ui_);
    EXPECT_EQ(window.windowTitle(), "LATHPAD Communications");
    EXPECT_EQ(window.statusLabel()->text(), "Choose how to send/receive from above.");
    ui_.addAnswer(file);
    window.button(CommSession::SendFile)->click();
    control_.join();
    EXPECT_EQ(control_.received(), stream);
    EXPECT_EQ(window.session().outcome(), TransferEnd::Completed);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(window.button(CommSession::SendFile)->text(), "Force Sending Now");
}

// The port's device is a link to the simulated control's pseudo-terminal, as the
// settings store it; the control holds the line with DC3 for a while in the middle.
TEST_F(CommWindowsTest, TheWindowShowsTheProgressThePauseAndTheEnd) {
    const fs::path link = folder_ / "ttyUSB0";
    fs::create_symlink(control_.device(), link);
    AppSettingsStore().write("Communication", "PortDevice1", link.string());
    hooks_.deviceOverride.clear();
    // A dwell after each character (20 ms on the test's fast clock) gives the control
    // time to stop the line before the program is all sent.
    MachineSettings prm = parameters(1, HandshakeXonXoff);
    prm.Dwell = 1000;
    writeParameters(prm);
    std::string file = writeProgram("P1.CNC", "%\r\nO1234\r\nG0X0\r\nM30\r\n%\r\n");
    const std::size_t stopAt = 1 + 5 + 7;  // DC1, start sequence, "O1234" CR LF
    control_.stopAfter(stopAt);
    control_.start([&](SimulatedControl& c) {
        c.waitForGo();
        c.readCount(1);
        c.send("\x11");
        c.readCount(stopAt);
        c.readFor(std::chrono::milliseconds(300));
        c.send("\x11");
        c.readCount(stopAt + 6 + 5 + 1);
    });
    SndWindow window(nullptr, machine_, nullptr, false, hooks_, &ui_);
    struct Seen {
        QString count, time;
        int bar = -1;
        bool barVisible = false, otherButtonEnabled = true;
    } paused;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (!paused.count.isEmpty() || !window.timeLabel()->text().contains("Paused")) return;
        paused = {window.progressLabel()->text(), window.timeLabel()->text(),
                  window.progressBar()->value(), window.progressBar()->isVisibleTo(&window),
                  window.button(CommSession::SendEditor)->isEnabled() ||
                      window.button(CommSession::ReceiveFileButton)->isEnabled()};
    });
    watcher.start(5);
    ui_.addAnswer(file);
    window.button(CommSession::SendFile)->click();
    control_.join();
    EXPECT_EQ(window.session().outcome(), TransferEnd::Completed);
    // The control stops the line when the first program line arrived; a few more
    // characters may be on their way by then. The bar shows the bytes the text shows.
    QRegularExpressionMatch counts =
        QRegularExpression("^([0-3]) of 3 lines, ([0-9]+) of 18 bytes sent$").match(paused.count);
    ASSERT_TRUE(counts.hasMatch()) << FromQt(paused.count);
    const int bytes = counts.captured(2).toInt();
    EXPECT_GE(bytes, 7);
    EXPECT_LT(bytes, 18);
    EXPECT_EQ(paused.bar, bytes * 100 / 18);
    EXPECT_TRUE(paused.time.endsWith(", Paused by the control (DC3)")) << FromQt(paused.time);
    EXPECT_TRUE(paused.barVisible);
    EXPECT_FALSE(paused.otherButtonEnabled);
    EXPECT_TRUE(window.progressLabel()->text().startsWith("Sent O1234: 3 lines, 18 bytes in "))
        << FromQt(window.progressLabel()->text());
    EXPECT_EQ(window.progressBar()->value(), 100);
}

TEST_F(CommWindowsTest, ParametersDialogOffersTheLinkStoredForThePortAndSavesAnother) {
    const fs::path link = folder_ / "cnc-link";
    fs::create_symlink(control_.device(), link);
    AppSettingsStore().write("Communication", "PortDevice1", link.string());
    AppState state;
    state.WorkingFolder = workingFolder();
    ParametersDialog dialog(nullptr, state);
    PortDeviceBox* device = dialog.deviceBox();
    EXPECT_EQ(FromQt(device->currentText()),
              link.string() + " -> " + control_.device() + "  pseudo-terminal");
    EXPECT_EQ(device->device(), link.string());

    QComboBox* ports = dialog.list(ParametersForm::PortList);
    ports->setCurrentIndex(1);
    emit ports->activated(1);
    EXPECT_EQ(device->device(), "/dev/ttyS1");
    device->setEditText(ToQt(link.string()));
    QComboBox* types = dialog.list(ParametersForm::MachineTypeList);
    types->setCurrentIndex(2);
    emit types->activated(2);  // not "Other", which would ask for a name
    dialog.command("Save")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(AppSettingsStore().read("Communication", "PortDevice2", ""), link.string());
}

TEST_F(CommWindowsTest, CancelInTheWindowKeepsTheLinesReceivedIntoTheEditor) {
    writeParameters(parameters(1, HandshakeNone));
    ActiveEditor editor{(folder_ / "PART.CNC").string(), {"", "", ""}, false};
    control_.start([](SimulatedControl& c) {
        c.waitForGo();
        c.send("%\r\nO1\r\nX1\r\nX2");
    });
    SndWindow window(nullptr, machine_, &editor, false, hooks_, &ui_);
    QTimer watcher;
    QString count, time;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (window.statusLabel()->text() != "X1" || !count.isEmpty()) return;
        count = window.progressLabel()->text();
        time = window.timeLabel()->text();
        window.cancelButton()->click();
    });
    watcher.start(5);
    window.button(CommSession::ReceiveEditor)->click();
    control_.join();
    EXPECT_EQ(window.session().outcome(), TransferEnd::Cancelled);
    EXPECT_EQ(editor.panes[0], "O1\r\nX1\r\n");
    EXPECT_TRUE(window.session().closed());
    // Two lines are complete; "X2" may have arrived too.
    EXPECT_TRUE(QRegularExpression("^2 lines, 1[1-3] bytes received$").match(count).hasMatch())
        << FromQt(count);
    EXPECT_TRUE(QRegularExpression("^[0-9]+:[0-9]{2} elapsed, [0-9]+:[0-9]{2} since the last byte$")
                    .match(time)
                    .hasMatch())
        << FromQt(time);
    EXPECT_FALSE(window.progressBar()->isVisibleTo(&window));  // no total to measure against
}

TEST_F(CommWindowsTest, ParametersDialogSavesTheChosenMachine) {
    AppState state;
    state.WorkingFolder = workingFolder();
    ParametersDialog dialog(
        nullptr, state,
        ParametersForm::Hooks{[] { return std::optional<std::string>(); },
                              [](const MachineSettings&) { return std::string(); },
                              [](const std::string&) { return ExaminePositions{}; },
                              [] { return std::vector<SerialDevice>{}; }});
    EXPECT_TRUE(dialog.command("Set Mach Name")->isVisibleTo(&dialog));
    QComboBox* types = dialog.list(ParametersForm::MachineTypeList);
    EXPECT_EQ(types->count(), MachineTypeCount);
    types->setCurrentIndex(9);
    emit types->activated(9);
    EXPECT_EQ(dialog.text(ParametersForm::StartSequenceField)->text(), "18-37-32-10-13-13");
    EXPECT_FALSE(dialog.command("Set Mach Name")->isVisibleTo(&dialog));
    dialog.text(ParametersForm::DwellField)->setText("4");
    dialog.command("Save")->click();
    EXPECT_EQ(prm(), "1,5,1,2,2,1,10,0,4\r\n");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(state.MachineType, 10);  // the commands now work for the machine saved
}

TEST_F(CommWindowsTest, ExamineFlowFillsTheSequencesFromTheSample) {
    const std::string sample = "\x12%\r\nO1\r\nX1\r\n%";
    ParametersForm::Hooks hooks;
    hooks.chooseFolder = [] { return std::optional<std::string>(); };
    hooks.examine = [&](const MachineSettings&) { return sample; };
    hooks.pickPositions = [](const std::string& received) {
        ExaminePositionsDialog pick(nullptr, received);
        QTextCursor cursor = pick.sample()->textCursor();
        cursor.setPosition(4);
        pick.sample()->setTextCursor(cursor);
        pick.chooseButton()->click();
        EXPECT_EQ(pick.firstLabel()->text(), "First ASCII Char.= 79 or O");
        EXPECT_EQ(pick.sample()->textCursor().position(), static_cast<int>(received.size()) - 1);
        pick.chooseButton()->click();
        return pick.model().positions();
    };
    AppState state;
    state.WorkingFolder = workingFolder();
    ParametersDialog dialog(nullptr, state, hooks);
    dialog.command("Set Parameters by Examing a File")->click();
    EXPECT_EQ(dialog.text(ParametersForm::StartSequenceField)->text(), "18-37-13-10");
    EXPECT_EQ(dialog.text(ParametersForm::EndCharField)->text(), "37");
    EXPECT_EQ(dialog.text(ParametersForm::LineEndSequenceField)->text(), "13-10");
    EXPECT_EQ(ExaminePositionsDialog::Displayed(sample).size(),
              static_cast<qsizetype>(sample.size()));
}

TEST_F(CommWindowsTest, SwitchboxDialogTakesCodesFromKeyStrokes) {
    SwitchboxDialog dialog(nullptr, FormContext{});
    dialog.show();
    EXPECT_EQ(dialog.portCount()->text(), "16");
    dialog.portCount()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(dialog.hint()->text(),
              "Input the number of ports your automatic switchbox has. For example 16 or 32.");
    dialog.keyStrokeButton()->click();
    EXPECT_EQ(dialog.keyStrokeButton()->text(), "Done using key stroke setting");
    QTest::keyClicks(dialog.codes(), "A@");
    EXPECT_EQ(dialog.codes()->text(), "65-64");
    dialog.keyStrokeButton()->click();
    dialog.findChild<QPushButton*>("Command3")->click();
    EXPECT_EQ(AppSettingsStore().read("Communication", "SwCodesPort1", ""), "65-64");
    EXPECT_EQ(AppSettingsStore().read("Communication", "NoOfSwBoxPorts", ""), "16");
}

TEST_F(CommWindowsTest, SwitchboxDialogSavesTheDeviceOfTheBoxsPort) {
    const fs::path link = folder_ / "switchbox";
    fs::create_symlink(control_.device(), link);
    SwitchboxDialog dialog(nullptr, FormContext{});
    QComboBox* ports = dialog.list(SwitchboxForm::PortList);
    ports->setCurrentIndex(2);
    emit ports->activated(2);
    EXPECT_EQ(dialog.deviceBox()->device(), "/dev/ttyS2");
    dialog.deviceBox()->setEditText(ToQt(link.string()));
    dialog.findChild<QPushButton*>("Command3")->click();
    EXPECT_EQ(AppSettingsStore().read("Communication", "SwCommPort", ""), "COM3:");
    EXPECT_EQ(AppSettingsStore().read("Communication", "PortDevice3", ""), link.string());
}

// Codes typed after typing a port number belong to that port, not to the one shown
// before.
TEST_F(CommWindowsTest, TypingASwitchboxPortNumberShowsThatPortsCodes) {
    AppSettingsStore().write("Communication", "SwCodesPort3", "25-67");
    const std::string port1 = AppSettingsStore().read("Communication", "SwCodesPort1", "");
    SwitchboxDialog dialog(nullptr, FormContext{});
    dialog.show();
    dialog.port()->setFocus();
    dialog.port()->lineEdit()->selectAll();
    QTest::keyClicks(dialog.port(), "3");
    EXPECT_EQ(dialog.codes()->text(), "25-67");
    dialog.codes()->setFocus();
    dialog.codes()->selectAll();
    QTest::keyClicks(dialog.codes(), "25-68");
    dialog.port()->setFocus();
    dialog.findChild<QPushButton*>("Command3")->click();
    EXPECT_EQ(AppSettingsStore().read("Communication", "SwCodesPort3", ""), "25-68");
    EXPECT_EQ(AppSettingsStore().read("Communication", "SwCodesPort1", ""), port1);
}

TEST_F(CommWindowsTest, FolderChooserShowsMachinesAndMakesTheChoiceTheWorkingFolder) {
    fs::create_directories(folder_ / "QX10");
    std::ofstream(folder_ / "QX10" / ParameterFileName, std::ios::binary)
        << "1,6,1,3,1,1,10,0,0\r\n";
    fs::create_directories(folder_ / "PLAIN");
    std::string working = workingFolder();
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* chooser = qobject_cast<FolderChooser*>(QApplication::activeModalWidget());
        if (!chooser) {
            ADD_FAILURE() << "the folder chooser is not shown";
            if (QWidget* other = QApplication::activeModalWidget()) other->close();
            return;
        }
        shown = true;
        EXPECT_EQ(chooser->windowTitle(), "Choose a Folder...");
        EXPECT_EQ(chooser->machineLabel()->text(), "Mach =None Specified");
        QListWidget* list = chooser->folderList();
        QList<QListWidgetItem*> found = list->findItems("QX10", Qt::MatchExactly);
        if (found.size() != 1) {
            ADD_FAILURE() << "QX10 is not listed";
            chooser->reject();
            return;
        }
        list->setCurrentItem(found.front());
        EXPECT_EQ(chooser->machineLabel()->text(), "Mach =QX-10 Fanuc");
        emit list->itemActivated(found.front());
        chooser->accept();
    });
    std::optional<QString> chosen =
        FolderChooser::chooseMachineFolder(nullptr, "Choose a Folder...", working);
    EXPECT_TRUE(shown);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(fs::path(chosen->toStdString()), folder_ / "QX10");
    EXPECT_EQ(fs::path(working), folder_ / "QX10");
}

}  // namespace
}  // namespace lathpad::test
