#include "dialogs/FolderChooserModel.h"

#include <algorithm>
#include <filesystem>

#include "app/Globals.h"
#include "comm/MachineParams.h"

namespace lathpad {

namespace fs = std::filesystem;

FolderChooserModel::FolderChooserModel(Ui& ui) : ui_(ui) {
    std::error_code ec;
    opening_ = fs::current_path(ec).string();
    current_ = opening_;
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
    ReadFolderMachineName(folder, ui_);
    machine_ = "Mach =" + globals().FolderMachineName;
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

void FolderChooserModel::ok() {
    std::error_code ec;
    fs::current_path(current_, ec);
    result_ = 0;
}

void FolderChooserModel::cancel() {
    std::error_code ec;
    fs::current_path(opening_, ec);
    result_ = -1;
}

}  // namespace lathpad
