#pragma once
// Folder and file names: separators, existence, and the case-blind look-up of the
// program's data and parameter files.

#include <string>
#include <string_view>

namespace lathpad {

// Folder text with a trailing separator, and the bare folder without it (the root
// keeps its separator).
struct FolderPath {
    std::string folder;
    std::string bare;
};
FolderPath NormalizeFolderPath(std::string_view folder);

bool IsPathSeparator(char c);
// True when the path names an existing file (not a folder); a name with "*" or "?"
// is true when any file of its folder matches.
bool FileExists(const std::string& path);
// The real path of `name` inside `folder`, matched without regard to letter case
// (LATHPAD.PRM finds Lathpad.prm); the exact-case path when nothing matches.
std::string FindFileNoCase(const std::string& folder, std::string_view name);
// True when `text` matches `pattern` ("*" any run, "?" one character).
bool WildcardMatch(std::string_view pattern, std::string_view text, bool ignoreCase);

}  // namespace lathpad
