// Handing a file to the running instance: a second `lathpad FILE` leaves the file in
// the settings key LoadFile, asks the first instance to come to the front and ends.
// (Waits go through QTest::qWaitFor: the QTRY macros report to a QTest run, not here.)

#include <QLocalSocket>
#include <QProcess>
#include <QSettings>
#include <QTest>

#include "EditorFixture.h"
#include "app/QtSettingsStore.h"
#include "app/RecentFiles.h"
#include "app/SingleInstance.h"

namespace lathpad::test {
namespace {

constexpr int kWaitMs = 15000;

QProcessEnvironment ProgramEnvironment(const QTemporaryDir& root) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("LATHPAD_SETTINGS", SettingsFile());
    env.insert("LATHPAD_HOME", root.filePath("home"));
    return env;
}

void MarkSetupDone() {
    QtSettingsStore& store = AppSettingsStore();
    WriteSetting(store, settings::SetupDone, "-1");
    store.remove(settings::LoadFile.section, settings::LoadFile.key);
    store.sync();
}

std::string HandedFile() {
    QtSettingsStore& store = AppSettingsStore();
    store.sync();
    return ReadSetting(store, settings::LoadFile);
}

bool InstanceAnswers() {
    QLocalSocket socket;
    socket.connectToServer(SingleInstance::ServerName());
    return socket.waitForConnected(200);
}

TEST_F(EditorFixture, ASecondProcessHandsItsFileToThisInstance) {
    MarkSetupDone();
    SingleInstance instance;
    ASSERT_TRUE(instance.listen());
    QObject::connect(&instance, &SingleInstance::raiseRequested, window.get(),
                     &MainWindow::raiseAndPickUp);

    std::string folder = MakeMachineFolder(root, "handed", 7);
    std::string file = WriteFile(folder + "Handed.CNC", "O2000\r\nM30\r\n");
    // Named relative to the second process's folder, which is not this one's.
    QProcess second;
    second.setProcessEnvironment(ProgramEnvironment(root));
    second.setWorkingDirectory(QString::fromStdString(folder));
    second.start(LATHPAD_GUI_PATH, {"Handed.CNC"});
    ASSERT_TRUE(second.waitForStarted(kWaitMs));
    // The second process must end by itself while this one keeps serving events.
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, kWaitMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);

    ASSERT_TRUE(QTest::qWaitFor([&] { return window->editors().size() == 1; }, kWaitMs));
    EXPECT_EQ(window->editors().front()->caption(), QString::fromStdString(file));
    EXPECT_EQ(HandedFile(), "");  // taken and deleted
}

TEST_F(EditorFixture, TwoProgramProcessesHandOverAFile) {
    MarkSetupDone();
    QProcessEnvironment env = ProgramEnvironment(root);
    QProcess first;
    first.setProcessEnvironment(env);
    first.setWorkingDirectory(root.path());
    first.start(LATHPAD_GUI_PATH, {});
    ASSERT_TRUE(first.waitForStarted(kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor(InstanceAnswers, kWaitMs));

    std::string folder = MakeMachineFolder(root, "two", 7);
    std::string file = WriteFile(folder + "Two.CNC", "O3000\r\nM30\r\n");
    QProcess second;
    second.setProcessEnvironment(env);
    second.start(LATHPAD_GUI_PATH, {QString::fromStdString(file)});
    ASSERT_TRUE(second.waitForFinished(kWaitMs));
    EXPECT_EQ(second.exitCode(), 0);

    // The first instance takes the file out of the mailbox and, opening it, lists it
    // first among the recent files (the second one only handed it over).
    EXPECT_TRUE(QTest::qWaitFor([] { return HandedFile().empty(); }, kWaitMs));
    auto latestRecentFile = [] {
        QtSettingsStore& store = AppSettingsStore();
        store.sync();
        std::vector<std::string> files = RecentFiles(store);
        return files.empty() ? std::string() : files.front();
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return latestRecentFile() == file; }, kWaitMs))
        << latestRecentFile();
    EXPECT_EQ(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished(kWaitMs);
}

}  // namespace
}  // namespace lathpad::test
