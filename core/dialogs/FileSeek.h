#pragma once
// Finding program files: every file below a folder whose name matches a pattern
// ("*.CNC", or several joined by ";"), optionally only those whose contents hold a
// text. The walk goes into the sub-folders first, the last of them first, then lists
// the folder's own files, and calls back often so that a window stays live and a
// Cancel stops it; what was found until then is kept.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lathpad {

inline constexpr const char* BadFileSpecMessage = "BAD File Spec.";
inline constexpr const char* BadFileSpecTitle = "ERROR";
inline constexpr const char* ListFullMessage =
    "You've filled the listbox. Search being abandoned...";

// The patterns of a file spec ("*.CNC;*.TXT"), or nullopt when the text is not one:
// empty, an empty entry, or a folder part in an entry.
std::optional<std::vector<std::string>> ParseFileSpec(std::string_view spec);
// True when the name matches one of the patterns, without regard to letter case.
bool MatchesAnyPattern(const std::vector<std::string>& patterns, std::string_view name);
// The order of a sorted list box: letter case ignored, then exact.
bool ListBoxOrder(const std::string& a, const std::string& b);

// What a folder list and a file list show of one folder: its sub-folders (full paths),
// the folder above it (empty at the root), and its files matching the patterns (names).
// All sorted as a list box sorts.
std::vector<std::string> SubFoldersOf(const std::string& folder);
std::string ParentFolderOf(const std::string& folder);
std::vector<std::string> FilesMatching(const std::string& folder,
                                       const std::vector<std::string>& patterns);

// True when the file's contents hold `text`, without regard to letter case. A file
// that cannot be read holds nothing. Only for regular files: a pipe would block.
bool FileContains(const std::string& path, std::string_view text);

struct SeekRequest {
    std::string folder;
    std::vector<std::string> patterns;
    std::string containing;  // empty: every matching file
    // The found list holds at most this many paths; the walk ends when it is full.
    std::size_t capacity = 1000000;
};

struct SeekCallbacks {
    // Called when the walk enters a folder; may be empty.
    std::function<void(const std::string& folder)> enteringFolder;
    // Called for each path found, as it is found; may be empty.
    std::function<void(const std::string& path)> found;
    // Called often (each folder, and every few hundred entries); the walk stops when it
    // returns false. May be empty.
    std::function<bool()> keepGoing;
};

struct SeekResult {
    std::vector<std::string> paths;  // in the order found
    bool cancelled = false;
    bool listFull = false;
    // False when the folder searched does not exist or cannot be reached.
    bool searched = false;
    // Folders that could not be read, each with its reason.
    std::vector<std::string> errors;
};

// Walks `request.folder` and everything below it. Symbolic links to folders are
// followed, except into a folder the walk has already been in, so a link loop ends.
SeekResult SeekFiles(const SeekRequest& request, const SeekCallbacks& callbacks = {});

}  // namespace lathpad
