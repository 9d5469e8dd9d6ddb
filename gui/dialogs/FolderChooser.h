#pragma once
// "Choose a Folder...": the machine folder chooser. Folders are browsed in a list that
// shows the machine of the highlighted folder; OK makes the folder the caller's working
// folder.

#include <QDialog>
#include <memory>
#include <optional>

#include "dialogs/FolderChooserModel.h"

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace lathpad {

class QtUi;

class FolderChooser : public QDialog {
    Q_OBJECT
  public:
    FolderChooser(QWidget* parent, const QString& title, const std::string& workingFolder);
    ~FolderChooser() override;

    // Opens the chooser modally on `workingFolder`; the chosen folder (now also the
    // working folder), or nullopt when cancelled (the working folder is as it was).
    static std::optional<QString> chooseMachineFolder(QWidget* parent, const QString& title,
                                                      std::string& workingFolder);

    FolderChooserModel& model() { return *model_; }
    QListWidget* folderList() const { return dir1_; }
    QLabel* machineLabel() const { return machineLabel_; }

    void accept() override;
    void reject() override;

  private:
    void fillList();
    void showLabels();

    std::unique_ptr<QtUi> ui_;
    std::unique_ptr<FolderChooserModel> model_;
    QListWidget* dir1_ = nullptr;
    QLabel* machineLabel_ = nullptr;
    QLabel* currentFolderLabel_ = nullptr;
    QLabel* highlightedFolderLabel_ = nullptr;
};

}  // namespace lathpad
