#pragma once
// The program's own file dialog for opening and saving programs. Beside the name, the
// files, the folders and the places ("drives") it shows which machine the browsed
// folder belongs to, and the size, date and first line of the selected file, so that
// a part program is recognised before it is opened. A title holding "Save" makes it
// the save dialog. Every key of the window has a hint in the hint line.

#include <optional>
#include <string>
#include <vector>

#include "base/FormModel.h"

namespace lathpad {

inline constexpr const char* InvalidDriveMessage = "The disk drive is not valid.";
inline constexpr const char* InvalidDriveTitle = "Error";
inline constexpr const char* FileNotFoundMessage = "This file could not be found. '";
inline constexpr const char* FirstLineErrorText = "!Error opening file!";
inline constexpr const char* MachinePrefix = "Mach.= ";

struct FileOpenSetup {
    std::string title;   // the caller's caption; "Save" in it means save mode
    std::string folder;  // the folder the lists start in
    std::string name;    // the name field at opening (save: the proposed path)
    std::string defaultExt = ".CNC";
    std::string defaultSpec = "*.CNC";
    std::vector<std::string> places;  // the "drives": home, root, mounted volumes
};

class FileOpenForm : public FormModel {
  public:
    // Keys of the window's controls.
    static constexpr const char* NameField = "FileText";
    static constexpr const char* FileList = "File1";   // entering a name clicks that file
    static constexpr const char* FolderList = "Dir1";  // entering a folder enters it
    static constexpr const char* DriveList = "Drive1";
    static constexpr const char* PatternList = "FileType";
    static constexpr const char* CurrentFolderLabel = "Label11";
    static constexpr const char* MachineFolderLabel = "Label8";
    static constexpr const char* MachineLabel = "Label9";
    static constexpr const char* FileInfoLabel = "TD";
    static constexpr const char* FirstLineLabel = "FLine";
    static constexpr const char* HintLabel = "Label6";
    static constexpr const char* OkCommand = "CSCmd1";
    static constexpr const char* CancelCommand = "Cancel";

    enum class Control { NameField, FileList, FolderList, PatternList, DriveList, Other };
    enum class Key { Up, Down, Left, Right };

    FileOpenForm(Ui& ui, FormContext context, FileOpenSetup setup);

    bool saveMode() const { return saveMode_; }
    // The folder the file list shows, without a trailing separator (the root keeps it).
    const std::string& folder() const { return folder_; }
    const std::string& pattern() const { return pattern_; }
    // The files of the folder matching the pattern, sorted; sub-folders of the folder.
    const std::vector<std::string>& files() const { return files_; }
    std::vector<std::string> subFolders() const;
    // The folder above the current one; empty at the root.
    std::string parentFolder() const;
    // The folder highlighted but not yet entered; a single blank while the pattern
    // list has the focus.
    const std::string& pendingFolder() const { return pending_; }
    // The folder whose machine is shown, which "Param" opens the parameters of.
    const std::string& machineFolder() const { return field(MachineFolderLabel); }

    // 1 after OK, 0 after Cancel; read once the dialog has closed.
    int result() const { return result_; }
    bool closed() const { return closed_; }
    // The folder with a trailing separator followed by the name field.
    std::string chosenPath() const;

    // Events of the window.
    void focus(Control control);
    void leaveFocus(Control control);
    // Where an arrow key moves the focus from `control`; nullopt when it stays there.
    static std::optional<Control> arrowTarget(Control control, Key key, bool onFirstEntry);
    void setPattern(const std::string& pattern);
    void highlightFolder(const std::string& folder);
    void enterFolder(const std::string& folder);
    void changePlace(const std::string& place);
    void clickFile(const std::string& name);
    void doubleClickFile(const std::string& name);
    void ok();
    void cancel();

    // Interprets the name field: a folder part moves the lists, a pattern filters the
    // file list, a bare name stays. True when a file name (not a pattern) remains.
    bool applyFileNameField();

    std::vector<std::string> commands() const override { return {OkCommand, CancelCommand}; }
    // The path chosen, once the dialog has closed with OK.
    std::string output() const override;

  protected:
    void onLeave(const std::string& key) override;
    void onCommand(const std::string& command) override;

  private:
    void refreshFiles();
    void showMachineOf(const std::string& folder);
    void appendDefaultExtension();
    std::string resolve(const std::string& path) const;

    FileOpenSetup setup_;
    bool saveMode_ = false;
    std::string folder_;
    std::string pattern_;
    std::vector<std::string> files_;
    std::string pending_;
    std::string machineName_ = "None Specified";
    Control focus_ = Control::Other;
    int result_ = 0;
    bool closed_ = false;
};

// The places every system has: the user's home folder and the root.
std::vector<std::string> HomeAndRootPlaces();

// The place (of `places`) a folder lies in: the longest that holds it, else the root.
std::string PlaceOfFolder(const std::vector<std::string>& places, const std::string& folder);

// The size, date and name of a file as the information line shows them.
std::string FileInfoText(const std::string& path, const std::string& name);
// The beginning of a program file: its first line, or the first two when the first
// holds "%", cut to 50 characters; "!Error opening file!" when it cannot be read.
std::string FirstLineText(const std::string& path);

}  // namespace lathpad
