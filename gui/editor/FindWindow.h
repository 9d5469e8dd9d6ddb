#pragma once
// The find windows: the editor's (frmFind) searches the active pane of the active
// editor, the help viewer's (frmFindH) the viewer's text, without replacing. Either
// stays open beside its window, above the other windows.

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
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
    // `activePane` gives the text box the buttons act on (null when no editor is open);
    // `state` is the search state the program's find windows share.
    FindWindow(Ui& ui, FindState& state, std::function<QPlainTextEdit*()> activePane,
               QWidget* parent = nullptr, FindWindowKind kind = FindWindowKind::Editor);

    // Opens in find mode or in replace mode with the active pane's selected text.
    void openFor(bool replaceMode);
    FindForm& form() { return form_; }

    QLineEdit* findField() const { return findText_; }
    QLineEdit* replaceField() const { return replaceText_; }
    QPushButton* button(const QString& command) const;
    // Escape acts as "Cancel".
    void reject() override;
    // Marks every match of the find text in the active pane.
    void highlightAll();

  private:
    void run(const QString& command);
    void showModel();
    void moveAsideFrom(QPlainTextEdit& pane);

    FindForm form_;
    std::function<QPlainTextEdit*()> activePane_;
    QLineEdit* findText_;
    QLineEdit* replaceText_;
    QLabel* replaceLabel_;
    QCheckBox* matchCase_;
    QCheckBox* matchValue_;
    QRadioButton* up_;
    QRadioButton* down_;
    QList<QPushButton*> buttons_;
};

// Where a window covering `match` goes instead (its new top left), staying on `screen`:
// below the match, else above it, else beside it. A window that covers nothing stays.
QPoint PlaceAside(const QRect& window, const QRect& match, const QRect& screen);

// "Find &Next": searches again with the search state, in the active pane.
void FindAgain(PaneEdit& pane, FindState& state, Ui& ui);

}  // namespace lathpad
