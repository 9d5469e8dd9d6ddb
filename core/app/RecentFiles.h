#pragma once
// The nine most recently used program files, most recent first, kept in the
// settings section "Recent Files" ("RecentFile1" ... "RecentFile9").

#include <string>
#include <vector>

#include "base/Settings.h"

namespace lathpad {

inline constexpr int RecentFileCount = 9;

// The stored entries 1..9 that are not empty, in order.
std::vector<std::string> RecentFiles(const SettingsStore& store);

// Puts `path` at the top; other entries keep their order and the list keeps nine.
void AddRecentFile(SettingsStore& store, const std::string& path);

// Whether `path` is listed. Paths are compared as the file system compares them:
// exactly, letter case included.
bool IsRecentFile(const SettingsStore& store, const std::string& path);

// Adds `path` unless it is listed already (a listed file keeps its place).
void NoteRecentFile(SettingsStore& store, const std::string& path);

}  // namespace lathpad
