#pragma once
// The program folder: a per-user writable folder that holds the data files the
// program reads and the files its generators write. It is LATHPAD_HOME when set,
// else $XDG_DATA_HOME/LATHPAD (~/.local/share/LATHPAD).

#include <string>
#include <vector>

namespace lathpad {

// The program folder, with a trailing separator; created when missing.
std::string ResolveAppFolder();

// Copies every shipped data file (and folder) that the program folder lacks. Files a
// shop has edited are never replaced. Returns the names copied.
std::vector<std::string> InstallMissingDataFiles(const std::string& appFolder,
                                                 const std::vector<std::string>& shippedFolders);

// The program folder with the missing data files installed from the first shipped
// folder that exists.
std::string PrepareAppFolder(const std::vector<std::string>& shippedFolders);

}  // namespace lathpad
