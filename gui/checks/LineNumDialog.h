#pragma once
// The line-number dialog (LineNum, "CNC Line Numbers"): modal, hidden after OK or
// Cancel so that its options stay for the next time.

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "checks/LineNumForm.h"

namespace lathpad {

class LineNumDialog : public QDialog {
    Q_OBJECT
  public:
    LineNumDialog(Ui& ui, const FormContext& context, QWidget* parent = nullptr);

    // Shows the dialog for a document's panes; true when OK renumbered them.
    bool renumber(Panes& panes);
    LineNumForm& form() { return form_; }
    QPushButton* okButton() const { return ok_; }
    QRadioButton* onButton() const { return on_; }
    QLineEdit* incrementField() const { return increment_; }

  private:
    void showModel();

    LineNumForm form_;
    QRadioButton* on_;
    QRadioButton* off_;
    QLineEdit* increment_;
    std::array<QRadioButton*, 3> steps_{};
    QCheckBox* keepN999_;
    QLabel* status_;
    QPushButton* ok_;
    bool renumbered_ = false;
};

}  // namespace lathpad
