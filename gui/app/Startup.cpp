#include "app/Startup.h"

#include <QLocale>
#include <filesystem>
#include <system_error>

#include "app/AppFolder.h"
#include "app/CommandLine.h"
#include "app/FolderSetupWindow.h"
#include "app/KeyboardStates.h"
#include "app/MainWindow.h"
#include "app/QtSettingsStore.h"
#include "app/QtUi.h"
#include "app/SingleInstance.h"
#include "app/Twips.h"
#include "app/ViewOptionCommands.h"
#include "base/Numbers.h"
#include "base/Paths.h"
#include "base/Waiting.h"
#include "editor/EditorWindow.h"
#include "editor/ProgramFile.h"
#include "print/PrintCommands.h"

namespace lathpad {

namespace {

int SettingNumber(const SettingsStore& store, const SettingKey& key) {
    return static_cast<int>(LeadingValue(ReadSetting(store, key)));
}

char LocaleDecimalSeparator() { return QLocale().toString(1.5, 'f', 1).contains(',') ? ',' : '.'; }

std::string WorkingFolder() {
    std::error_code ec;
    return std::filesystem::current_path(ec).string();
}

int RunFolderSetup(QtSettingsStore& store) {
    QtUi ui;
    FolderSetupWindow setup(ui, FormContext{});
    setup.exec();
    WriteSetting(store, settings::SetupDone, "-1");
    store.sync();
    return 0;
}

void ShowWithState(QWidget& window, int state) {
    if (state == WindowMaximized)
        window.showMaximized();
    else if (state == WindowMinimized)
        window.showMinimized();
    else
        window.show();
}

// "/P FILE": load and lay out the program, print it to the default printer (to a PDF
// file beside it when there is no printer), then end.
int RunPrint(MainWindow& window, const CommandLine& commandLine) {
    window.openProgram(ToQt(commandLine.file));
    if (window.state().MachineType == 0) {
        window.ui().ask(PrintParametersMissingMessage(window.state().WorkingFolder));
        return 0;
    }
    window.refreshEditorLayout();
    PrintActiveProgram(window, PrintStart::CommandLine);
    return 0;
}

}  // namespace

int RunLathpad(QApplication& app, const std::vector<std::string>& arguments) {
    QtSettingsStore& store = AppSettingsStore();
    CommandLine commandLine = ParseArguments(
        arguments, SettingNumber(store, settings::SetupDone) != 0, [](const std::string& path) {
            std::error_code ec;
            return std::filesystem::exists(path, ec);
        });
    if (commandLine.course == CommandLine::Course::Setup) return RunFolderSetup(store);

    QtUi ui;
    MainWindow window(ui);
    AppState& g = window.state();
    InstallOwnFileDialog(window);
    g.CapsLockAuto = SettingNumber(store, settings::CapsAuto);
    g.UseCommonFileDialog = SettingNumber(store, settings::FileCDL);
    AppKeyboardStates().setCaps(g.CapsLockAuto != 0);
    AppKeyboardStates().setInsert(true);
    SetYieldHandler([] { QCoreApplication::processEvents(); });

    AppSettings& preferences = window.appSettings();
    LoadSettings(store, preferences);
    g.FileDialogs = {preferences.defaultFileExt, preferences.defaultFileSpec};
    PlaceMainWindow(window, store, preferences.mainPlace);
    const int mainState = preferences.mainWindowState;
    const int editorState = preferences.editorWindowState;

    g.AppFolder = PrepareAppFolder({LATHPAD_INSTALLED_DATA_DIR, LATHPAD_SOURCE_DATA_DIR});
    if (commandLine.course == CommandLine::Course::Help) {
        ui.inform(CommandLineHelpText(), CommandLineHelpTitle);
        return 0;
    }
    g.DataPage.RomVersion = commandLine.romVersion;
    g.DecimalSeparator = LocaleDecimalSeparator();
    // LATHPAD starts in a machine folder (its launchers start it there).
    g.WorkingFolder = NormalizeFolderPath(WorkingFolder()).folder;
    const std::string startFolder = g.WorkingFolder;

    if (commandLine.course == CommandLine::Course::Print) return RunPrint(window, commandLine);
    if (!commandLine.file.empty()) {
        // A running instance works in another folder: it is handed the full path.
        const std::string file = AbsoluteProgramPath(commandLine.file);
        bool handedOver = SingleInstance::HandOverToRunningInstance([&] {
            WriteSetting(store, settings::LoadFile, file);
            store.sync();
        });
        if (handedOver) return 0;
        window.noteRecentFile(ToQt(file));
        window.openProgram(ToQt(file));
    } else {
        window.newDocument(ToQt(startFolder + "Program1.CNC"), Panes{});
    }

    SingleInstance instance;
    instance.listen();
    QObject::connect(&instance, &SingleInstance::raiseRequested, &window,
                     &MainWindow::raiseAndPickUp);

    ShowWithState(window, mainState);
    preferences.mainWindowState = mainState;
    preferences.editorWindowState = editorState;
    return app.exec();
}

}  // namespace lathpad
