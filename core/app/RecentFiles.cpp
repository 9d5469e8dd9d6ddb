#include "app/RecentFiles.h"

#include <algorithm>

namespace lathpad {

std::vector<std::string> RecentFiles(const SettingsStore& store) {
    std::vector<std::string> files;
    for (int n = 1; n <= RecentFileCount; ++n) {
        std::string path = ReadSetting(store, settings::RecentFile(n));
        if (!path.empty()) files.push_back(std::move(path));
    }
    return files;
}

void AddRecentFile(SettingsStore& store, const std::string& path) {
    std::vector<std::string> list{path};
    // A tenth entry may exist from elsewhere; it is read but never written.
    for (int n = 1; n <= RecentFileCount + 1; ++n) {
        std::string entry = ReadSetting(store, settings::RecentFile(n));
        if (entry != path) list.push_back(std::move(entry));
    }
    for (int n = 1; n <= RecentFileCount; ++n)
        WriteSetting(store, settings::RecentFile(n), list[static_cast<std::size_t>(n - 1)]);
}

bool IsRecentFile(const SettingsStore& store, const std::string& path) {
    auto files = RecentFiles(store);
    return std::find(files.begin(), files.end(), path) != files.end();
}

void NoteRecentFile(SettingsStore& store, const std::string& path) {
    if (!IsRecentFile(store, path)) AddRecentFile(store, path);
}

}  // namespace lathpad
