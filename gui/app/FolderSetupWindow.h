#pragma once
// "CNC Program Folder Setup": the main folder, the machines to make folders for, and
// whether to add launchers to the desktop and the applications menu.

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <array>

#include "app/FolderSetup.h"
#include "machine/MachineTypes.h"

namespace lathpad {

class FolderSetupWindow : public QDialog {
    Q_OBJECT
  public:
    FolderSetupWindow(Ui& ui, const FormContext& context, QWidget* parent = nullptr);
    FolderSetupWindow(Ui& ui, const FormContext& context, ShortcutPlaces places,
                      QWidget* parent = nullptr);

    FolderSetupModel& model() { return model_; }
    QLineEdit* mainFolderField() const { return mainFolder_; }
    QCheckBox* machineBox(int index) const { return machines_.at(static_cast<std::size_t>(index)); }
    QCheckBox* desktopBox() const { return desktop_; }
    QCheckBox* menuBox() const { return menu_; }
    // The "Continue" button's work.
    void continueSetup();

  private:
    void build();

    FolderSetupModel model_;
    QLineEdit* mainFolder_ = nullptr;
    std::array<QCheckBox*, MachineTypeCount> machines_{};
    QCheckBox* desktop_ = nullptr;
    QCheckBox* menu_ = nullptr;
};

}  // namespace lathpad
