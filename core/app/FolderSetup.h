#pragma once
// The program folder setup: one main folder for CNC programs, one folder per machine
// with a starting parameter file, and optional desktop and applications-menu entries
// (freedesktop .desktop files) that start the program in a machine's folder.

#include <string>
#include <string_view>
#include <vector>

#include "base/FormModel.h"

namespace lathpad {

// The program's icon in the icon theme, and its file among the shipped data files.
inline constexpr const char* LauncherIconName = "lathpad";
inline constexpr const char* LauncherIconFile = "lathpad.svg";

// Where the launcher entries go and what they start. Folders end with a separator.
struct ShortcutPlaces {
    std::string desktopFolder;            // $XDG_DESKTOP_DIR or ~/Desktop
    std::string applicationsFolder;       // the program's group of the applications menu
    std::string program;                  // the executable the entries start
    std::string icon = LauncherIconName;  // an icon file, or a name of the icon theme
};
ShortcutPlaces DefaultShortcutPlaces(const std::string& program,
                                     const std::string& icon = LauncherIconName);

// The program launchers start: the installed one when it is there, else the program
// that is running (a build not installed).
std::string LauncherProgram(const std::string& installed, const std::string& running);
// The icon launchers show: the icon file of the first shipped data folder that has
// one (installed or beside the sources), else the icon theme's name.
std::string LauncherIcon(const std::vector<std::string>& shippedFolders);

// The main folder proposed to the user. There are no drive letters here, so it is
// the home folder's "Sorvek Cnc".
std::string ProposedMainFolder();

// The one-line parameter file a new machine folder starts with.
std::string StartingPrmText(int machineType);
// First word of a machine name ("QX-01" of "QX-01 Mitsubishi"); the whole name without a blank.
std::string MachineCode(std::string_view machineName);
// A launcher entry that starts `program` in `workingFolder`, with a file dropped on it
// or chosen with "Open with" as its argument.
std::string DesktopEntryText(const std::string& name, const std::string& program,
                             const std::string& workingFolder,
                             const std::string& icon = LauncherIconName);

inline constexpr const char* ShortcutDescription = "CNC Program Editing-Serial UpDnLoad";
inline constexpr const char* FolderSetupDoneMessage =
    "Done making folders and shortcuts! Please start LATHPAD again.";

// Commands "Continue" and "Exit".
class FolderSetupModel : public FormModel {
  public:
    // Keys of the window's controls: the instructions, the main folder, a box per
    // machine type (MachineOption(i) for type i + 1, ticked when 1), and whether
    // launchers go to the desktop and the applications menu.
    static constexpr const char* InstructionsLabel = "Label2";
    static constexpr const char* MainFolderField = "Text1";
    static std::string MachineOption(int index) { return "Check1(" + std::to_string(index) + ")"; }
    static constexpr const char* DesktopBox = "Check2";
    static constexpr const char* MenuBox = "Check3";

    FolderSetupModel(Ui& ui, FormContext context);
    FolderSetupModel(Ui& ui, FormContext context, ShortcutPlaces places);

    std::vector<std::string> commands() const override { return {"Continue", "Exit"}; }
    // True once Continue or Exit has finished: the window closes.
    bool closed() const { return closed_; }

  protected:
    void onCommand(const std::string& command) override;

  private:
    void makeFoldersAndShortcuts();
    void writeLauncher(const std::string& file, const std::string& name,
                       const std::string& workingFolder);

    ShortcutPlaces places_;
    bool closed_ = false;
};

}  // namespace lathpad
