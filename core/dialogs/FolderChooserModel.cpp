#include "dialogs/FolderChooserModel.h"

#include <algorithm>
#include <filesystem>

#include "base/Paths.h"
#include "machine/FolderParameters.h"

namespace lathpad {

namespace fs = std::filesystem;

FolderChooserModel::FolderChooserModel(Ui& ui, const std::string& workingFolder) : ui_(ui) {
    current_ = NormalizeFolderPath(workingFolder).bare;
    highlight(current_);
}

std::vector<std::string> FolderChooserModel::subFolders() const {
    std::vector<std::string> folders;
    std::error_code ec;
    for (fs::directory_iterator it(current_, fs::directory_options::skip_permission_denied, ec),
         end;
         !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_directory(typeError)) folders.push_back(it->path().string());
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}

std::string FolderChooserModel::parentFolder() const {
    fs::path path(current_);
    return path.has_parent_path() && path.parent_path() != path ? path.parent_path().string()
                                                                : std::string();
}

void FolderChooserModel::showMachineOf(const std::string& folder) {
    // A damaged parameter file keeps the name shown last.
    if (auto name = ReadFolderMachineName(folder, ui_)) folderMachineName_ = *name;
    machine_ = "Mach =" + folderMachineName_;
}

void FolderChooserModel::highlight(const std::string& folder) {
    highlighted_ = folder;
    showMachineOf(folder);
}

void FolderChooserModel::enter(const std::string& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    current_ = fs::path(folder).lexically_normal().string();
    if (current_.size() > 1 && current_.back() == '/') current_.pop_back();
    highlight(current_);
}

void FolderChooserModel::ok() { result_ = 0; }

void FolderChooserModel::cancel() { result_ = -1; }

}  // namespace lathpad
