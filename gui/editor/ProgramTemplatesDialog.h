#pragma once
// The template window of a new program (frmNewCNCFile) over the ProgramTemplatesForm model.

#include <QDialog>

#include "editor/ProgramTemplatesForm.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

namespace lathpad {

class FormBinding;

class ProgramTemplatesDialog : public QDialog {
    Q_OBJECT
  public:
    ProgramTemplatesDialog(ProgramTemplatesForm& model, QWidget* parent = nullptr);
    ~ProgramTemplatesDialog() override;

    QListWidget* list() const { return list_; }
    QComboBox* machines() const { return machines_; }
    QPushButton* button(const QString& command) const;
    QWidget* editPanel() const { return editPanel_; }

  private:
    void run(const std::string& command);
    void refresh();

    ProgramTemplatesForm& model_;
    FormBinding* binding_;
    QListWidget* list_;
    QLabel* hint_;
    QComboBox* machines_;
    QWidget* editPanel_;
    bool refreshing_ = false;
};

}  // namespace lathpad
