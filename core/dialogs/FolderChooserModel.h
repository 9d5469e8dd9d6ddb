#pragma once
// "Choose a Folder...": browse folders while seeing which machine each belongs to
// (the machine name of its LATHPAD.PRM). After OK the browsed folder is the one
// chosen; the caller makes it its working folder.

#include <string>
#include <vector>

namespace lathpad {

class Ui;

class FolderChooserModel {
  public:
    // Opens on the caller's working folder.
    FolderChooserModel(Ui& ui, const std::string& workingFolder);

    // The folder the list shows, the highlighted one and its machine ("Mach =...").
    const std::string& currentFolder() const { return current_; }
    const std::string& highlightedFolder() const { return highlighted_; }
    const std::string& machineText() const { return machine_; }
    // The sub-folders of the current folder, full paths, sorted.
    std::vector<std::string> subFolders() const;
    // The folder above the current one; empty at the root.
    std::string parentFolder() const;

    // A folder highlighted by click or arrow keys.
    void highlight(const std::string& folder);
    // Enter on a folder: the list moves into it.
    void enter(const std::string& folder);
    void ok();
    void cancel();
    // 0 after OK (the chosen folder is currentFolder()), -1 after Cancel.
    int result() const { return result_; }

  private:
    void showMachineOf(const std::string& folder);

    Ui& ui_;
    std::string folderMachineName_;
    std::string current_;
    std::string highlighted_;
    std::string machine_;
    int result_ = -1;
};

}  // namespace lathpad
