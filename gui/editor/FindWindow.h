#pragma once
// The editor's find window (frmFind): stays open beside the editor, above the other
// windows, and searches the active pane of the active editor.

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <memory>

#include "editor/FindForm.h"

namespace lathpad {

class PaneEdit;

class FindWindow : public QDialog {
    Q_OBJECT
  public:
    // `activePane` gives the pane the buttons act on (null when no editor is open).
    FindWindow(Ui& ui, std::function<PaneEdit*()> activePane, QWidget* parent = nullptr);

    // Opens in find mode or in replace mode with the active pane's selected text.
    void openFor(bool replaceMode);
    FindForm& form() { return form_; }

    QLineEdit* findField() const { return findText_; }
    QLineEdit* replaceField() const { return replaceText_; }
    QPushButton* button(const QString& command) const;
    // Escape acts as "Cancel".
    void reject() override;

  private:
    void run(const QString& command);
    void showModel();

    FindForm form_;
    std::function<PaneEdit*()> activePane_;
    QLineEdit* findText_;
    QLineEdit* replaceText_;
    QLabel* replaceLabel_;
    QCheckBox* matchCase_;
    QCheckBox* matchValue_;
    QRadioButton* up_;
    QRadioButton* down_;
    QList<QPushButton*> buttons_;
};

// "Find &Next": searches again with the search state, in the active pane.
void FindAgain(PaneEdit& pane, Ui& ui);

}  // namespace lathpad
