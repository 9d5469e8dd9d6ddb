#include "app/AppFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/FileIO.h"
#include "base/Paths.h"

namespace lathpad {

namespace fs = std::filesystem;

namespace {
// Far beyond any data file the program ships.
constexpr std::size_t kLargestDataFile = std::size_t{64} << 20;
}  // namespace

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
                // Through the safe write, so another instance starting at the same
                // moment never reads a half-copied file.
                fs::create_directories(target.parent_path(), ec);
                ReadFileResult data = ReadWholeFile(it->path().string(), kLargestDataFile);
                if (data.status == ReadFileResult::Status::Ok &&
                    WriteFileAtomically(target.string(), data.bytes).ok())
                    copied.push_back(relative.string());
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
