#include "app/AppFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/Paths.h"

namespace lathpad {

namespace fs = std::filesystem;

std::string ResolveAppFolder() {
    std::string folder;
    if (const char* home = std::getenv("LATHPAD_HOME"); home && *home) {
        folder = home;
    } else if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
        folder = std::string(data) + "/LATHPAD";
    } else if (const char* user = std::getenv("HOME"); user && *user) {
        folder = std::string(user) + "/.local/share/LATHPAD";
    } else {
        folder = "LATHPAD";
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    return NormalizeFolderPath(fs::absolute(folder, ec).lexically_normal().string()).folder;
}

std::vector<std::string> InstallMissingDataFiles(const std::string& appFolder,
                                                 const std::vector<std::string>& shippedFolders) {
    std::vector<std::string> copied;
    std::error_code ec;
    for (const auto& shipped : shippedFolders) {
        if (!fs::is_directory(shipped, ec)) continue;
        for (fs::recursive_directory_iterator it(shipped, ec), end; !ec && it != end;
             it.increment(ec)) {
            fs::path relative = fs::relative(it->path(), shipped, ec);
            fs::path target = fs::path(appFolder) / relative;
            if (fs::exists(target, ec)) continue;
            if (it->is_directory(ec)) {
                fs::create_directories(target, ec);
            } else {
                // Copied under a temporary name and renamed, so another instance
                // starting at the same moment never reads a half-copied file.
                fs::create_directories(target.parent_path(), ec);
                fs::path partial = target;
                partial += ".part" + std::to_string(::getpid());
                std::error_code copyError;
                if (fs::copy_file(it->path(), partial, fs::copy_options::overwrite_existing,
                                  copyError)) {
                    fs::rename(partial, target, copyError);
                    if (!copyError) copied.push_back(relative.string());
                }
                fs::remove(partial, copyError);
            }
        }
        break;  // the first shipped folder found is the one installed with the program
    }
    return copied;
}

std::string PrepareAppFolder(const std::vector<std::string>& shippedFolders) {
    std::string folder = ResolveAppFolder();
    InstallMissingDataFiles(folder, shippedFolders);
    return folder;
}

}  // namespace lathpad
