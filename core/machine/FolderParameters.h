#pragma once
// The parameter file of a machine folder (LATHPAD.PRM): reading and writing its text,
// and loading the parameters that hold for a file or folder.

#include <optional>
#include <string>
#include <string_view>

#include "machine/MachineSettings.h"

namespace lathpad {

class Ui;

inline constexpr const char* ParameterFileName = "LATHPAD.PRM";

struct PrmReadResult {
    MachineSettings settings;  // numbers not read are 0, texts not read empty
    bool complete = false;     // every field the machine type needs was read
    bool typeRead = false;     // the machine type field was read (it may be no machine type)
    bool unitsRead = false;    // the units field was read
    bool nameRead = false;     // the machine's name is known (read on line 2 for type 8)
};
// Reads the text of a LATHPAD.PRM file; machine types other than 8 take their name and
// sequences from the machine-type tables.
PrmReadResult ParsePrmText(std::string_view text);
// The text of a LATHPAD.PRM file for these settings (second line only for type 8).
std::string FormatPrmText(const MachineSettings& settings);

inline constexpr const char* PrmNotCorrectMessage =
    "The file 'LATHPAD.PRM' is not correct. Please choose 'Param' from the menu. Correct and "
    "Save the parameters.";
inline constexpr const char* NoMachineName = "None Specified";

struct FolderParameters {
    std::string folder;        // the folder of the path, with a trailing separator
    MachineSettings settings;  // the parameters that hold for it
};

// Loads the parameters of the folder of `path` (a file or folder path). A folder
// without a parameter file gets `fallback` with machine type 8; a damaged file shows
// the "not correct" message and keeps the machine type and units of `current` when it
// stops before them; a number that is no machine type gives the default record. The
// process's working folder is left alone.
FolderParameters LoadFolderParameters(const std::string& path, const MachineSettings& fallback,
                                      const MachineSettings& current, Ui& ui);

// The folder part of a path, with a trailing separator; the working folder when the
// path has no folder part.
std::string FolderOfPath(std::string_view path);

// The machine name of the folder's parameter file, or "None Specified" when it has
// none; nullopt (after the "not correct" message) when the file is damaged.
std::optional<std::string> ReadFolderMachineName(const std::string& folder, Ui& ui);

}  // namespace lathpad
