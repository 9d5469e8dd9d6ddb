#pragma once
// Choosing a program file to open, a name to save under, and saving a document.

#include <optional>
#include <string>

#include "base/Disk.h"
#include "base/Ui.h"
#include "machine/PathPanes.h"

namespace lathpad {

inline constexpr const char* OpenProgramTitle = "Open File -Choose a CNC File to Edit";
inline constexpr const char* SaveProgramTitle = "Save CNC File As...";

// The extension the save dialog adds (DefaultFileExt) and the pattern the open dialog
// offers (DefaultFileSpec), as the user's settings hold them.
struct FileDialogDefaults {
    std::string extension = ".CNC";
    std::string pattern = "*.CNC";
};

// The open dialog: the program's filter list, plus an entry for the default pattern
// when the list does not hold that pattern as written; shown from the third entry.
FileChoice OpenFileChoice(const std::string& title, const FileDialogDefaults& defaults);
FileChoice SaveFileChoice(const std::string& title, const std::string& initialPath,
                          const FileDialogDefaults& defaults);

std::optional<std::string> ChooseFileToOpen(const std::string& title,
                                            const FileDialogDefaults& defaults, Ui& ui);

// Asks for a name to save under, starting from `path`. A name other than the starting
// one that names an existing file needs the replace question: Yes takes it, No shows
// the dialog again, Cancel gives up. True with `path` set when a name was accepted;
// false with `path` unchanged otherwise. With `startIsOwnFile` off the starting name
// is somebody else's file (a converted program offered under its input's name) and
// needs the question too.
bool ChooseSaveAsName(std::string& path, const std::string& title,
                      const FileDialogDefaults& defaults, Ui& ui, bool startIsOwnFile = true);

struct SaveResult {
    bool saved = false;
    std::string path;  // the name written
};

// Saves a document: an untitled one asks for a name first, and the name it proposes
// needs the replace question when a file of that name exists. `panes` get their
// missing final line breaks, as the editor shows them after saving.
SaveResult SaveDocument(const std::string& caption, bool untitled, Panes& panes,
                        const FileDialogDefaults& defaults, Ui& ui, Disk& disk = SystemDisk());
SaveResult SaveDocumentAs(const std::string& caption, bool untitled, Panes& panes,
                          const FileDialogDefaults& defaults, Ui& ui, Disk& disk = SystemDisk());

}  // namespace lathpad
