#include "app/FolderSetup.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/FileIO.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "machine/MachineTypes.h"

namespace lathpad {

namespace fs = std::filesystem;

namespace {

constexpr const char* kInstructions =
    "Check the machine types you will use below, then click 'Continue'. This will create a main "
    "folder and sub folders for each CNC. Also shortcuts to each folder will be added for you "
    "automaticly if you check 'Desktop' or 'Programs'. If you don't want folders or shortcuts "
    "added, just click 'Exit'";

std::string EnvOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

std::string HomeFolder() { return EnvOr("HOME", "."); }

std::string WithSeparator(std::string folder) { return NormalizeFolderPath(folder).folder; }

// Exec= quoting of the desktop entry format: quote the program and escape the
// characters that keep a meaning inside quotes.
std::string QuoteExec(const std::string& program) {
    std::string quoted = "\"";
    for (char c : program) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// Values of a desktop entry escape the backslash and control characters.
std::string EscapeValue(const std::string& value) {
    std::string escaped;
    for (char c : value) {
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '\n')
            escaped += "\\n";
        else if (c == '\r')
            escaped += "\\r";
        else if (c == '\t')
            escaped += "\\t";
        else
            escaped += c;
    }
    return escaped;
}

}  // namespace

ShortcutPlaces DefaultShortcutPlaces(const std::string& program, const std::string& icon) {
    ShortcutPlaces places;
    places.icon = icon;
    places.desktopFolder = WithSeparator(EnvOr("XDG_DESKTOP_DIR", HomeFolder() + "/Desktop"));
    places.applicationsFolder = WithSeparator(
        EnvOr("XDG_DATA_HOME", HomeFolder() + "/.local/share") + "/applications/lathpad");
    places.program = program;
    return places;
}

std::string LauncherProgram(const std::string& installed, const std::string& running) {
    std::error_code ec;
    const bool usable =
        fs::is_regular_file(installed, ec) &&
        (fs::status(installed, ec).permissions() & fs::perms::owner_exec) != fs::perms::none;
    return usable ? installed : running;
}

std::string LauncherIcon(const std::vector<std::string>& shippedFolders) {
    std::error_code ec;
    for (const std::string& folder : shippedFolders) {
        const fs::path icon = fs::path(folder) / LauncherIconFile;
        if (fs::is_regular_file(icon, ec))
            return fs::absolute(icon, ec).lexically_normal().string();
    }
    return LauncherIconName;
}

std::string ProposedMainFolder() { return WithSeparator(HomeFolder() + "/Sorvek Cnc"); }

std::string StartingPrmText(int machineType) {
    return "1,5,1,2,2,1," + std::to_string(machineType) + ",0,100" + std::string(CrLf);
}

std::string MachineCode(std::string_view machineName) {
    return std::string(machineName.substr(0, machineName.find(' ')));
}

std::string DesktopEntryText(const std::string& name, const std::string& program,
                             const std::string& workingFolder, const std::string& icon) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" +
           EscapeValue(name) +
           "\n"
           "Comment=" +
           std::string(ShortcutDescription) +
           "\n"
           "Exec=" +
           EscapeValue(QuoteExec(program)) +
           " %f\n"
           "Icon=" +
           EscapeValue(icon) +
           "\n"
           "Path=" +
           EscapeValue(workingFolder) +
           "\n"
           "Terminal=false\n"
           "Categories=Development;\n";
}

FolderSetupModel::FolderSetupModel(Ui& ui, FormContext formContext)
    : FolderSetupModel(ui, std::move(formContext), DefaultShortcutPlaces("lathpad")) {}

FolderSetupModel::FolderSetupModel(Ui& ui, FormContext formContext, ShortcutPlaces places)
    : FormModel(ui, std::move(formContext)), places_(std::move(places)) {
    addField(InstructionsLabel, kInstructions);
    addField(MainFolderField, ProposedMainFolder());
    for (int i = 0; i < MachineTypeCount; ++i) addOption(MachineOption(i));
    addOption(DesktopBox);
    addOption(MenuBox);
}

void FolderSetupModel::onCommand(const std::string& command) {
    if (command == "Continue") makeFoldersAndShortcuts();
    closed_ = true;
}

void FolderSetupModel::writeLauncher(const std::string& file, const std::string& name,
                                     const std::string& workingFolder) {
    std::error_code ec;
    fs::create_directories(fs::path(file).parent_path(), ec);
    if (WriteFileAtomically(file,
                            DesktopEntryText(name, places_.program, workingFolder, places_.icon))
            .status != WriteFileResult::Status::Ok)
        return;
    // Desktops start only launchers that are marked executable.
    fs::permissions(file, fs::perms::owner_exec, fs::perm_options::add, ec);
}

void FolderSetupModel::makeFoldersAndShortcuts() {
    // Every folder and launcher step ignores its own failure and goes on.
    std::error_code ec;
    std::string mainFolder = WithSeparator(field(MainFolderField));
    setField(MainFolderField, mainFolder);
    fs::create_directories(mainFolder, ec);

    bool toDesktop = option(DesktopBox) != 0;
    bool toMenu = option(MenuBox) != 0;
    // The program's own menu entry starts in the main folder from now on; it is made
    // when entries go to the menu and otherwise only updated.
    const std::string ownEntry = places_.applicationsFolder + "Lathpad.desktop";
    if (toMenu || fs::exists(ownEntry, ec)) writeLauncher(ownEntry, "Lathpad", mainFolder);

    for (int i = 0; i < MachineTypeCount; ++i) {
        if (option(MachineOption(i)) == 0) continue;
        int machineType = i + 1;
        std::string name(MachineTypeName(machineType));
        std::string folder = mainFolder + name + "/";
        fs::create_directories(folder, ec);
        // An existing parameter file is replaced whatever the letter case of its name.
        WriteFileAtomically(FindFileNoCase(folder, "Lathpad.prm"), StartingPrmText(machineType));

        std::string launcher = "Lathpad " + MachineCode(name);
        if (toDesktop)
            writeLauncher(places_.desktopFolder + launcher + ".desktop", launcher, folder);
        if (toMenu)
            writeLauncher(places_.applicationsFolder + launcher + ".desktop", launcher, folder);
    }
    ui().inform(FolderSetupDoneMessage, ProgramTitle);
}

}  // namespace lathpad
