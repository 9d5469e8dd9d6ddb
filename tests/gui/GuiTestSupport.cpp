#include "GuiTestSupport.h"

#include <QDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/FolderSetup.h"

namespace lathpad::test {

QString SettingsFile() {
    static QTemporaryDir dir;
    return dir.filePath("settings.ini");
}

QApplication& App() {
    static int argc = 1;
    static char name[] = "lathpad-test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("LATHPAD_SETTINGS", SettingsFile().toLocal8Bit());
        auto* application = new QApplication(argc, argv);
        application->setQuitOnLastWindowClosed(false);
        return application;
    }();
    return *app;
}

std::string WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string MakeMachineFolder(const QTemporaryDir& root, const std::string& name, int machineType) {
    std::string folder = root.path().toStdString() + "/" + name + "/";
    WriteFile(folder + "Lathpad.prm", StartingPrmText(machineType));
    return folder;
}

}  // namespace lathpad::test
