#pragma once
// Reading a program file into path panes and writing a document back.

#include <cstddef>
#include <string>

#include "base/Disk.h"
#include "machine/MachineSettings.h"
#include "machine/PathPanes.h"

namespace lathpad {

class Ui;

// Files of this size or more are not loaded.
inline constexpr std::size_t ProgramSizeLimit = 1024001;

struct LoadedProgram {
    bool opened = false;  // false: nothing to show (error reported, or an empty file)
    std::string error;    // why the file could not be read; empty when it was
    std::string caption;  // the file's full path
    Panes panes;
    MachineSettings settings;  // the parameters of the file's folder
};

// Loads a program as the editor opens it: the folder's machine parameters first (they
// decide the split), then the file. `lastLoaded` is the record a folder without a
// parameter file gets; it becomes the folder's parameters.
LoadedProgram ReadProgramForEditor(const std::string& path, MachineSettings& lastLoaded, Ui& ui);

// The full, normalised form of a path as documents carry it in their caption.
std::string AbsoluteProgramPath(const std::string& path);

// Gives every pane that lacks one a final CR LF (a pane that is just "%" stays).
void TerminatePanes(Panes& panes);

// Writes the joined panes to `path` (after TerminatePanes) through the safe write,
// asking to try again when the file cannot be opened (write protected, not ready).
// The file is replaced only when the whole text was written.
bool WriteProgramFile(const std::string& path, Panes& panes, Ui& ui, Disk& disk = SystemDisk());

}  // namespace lathpad
