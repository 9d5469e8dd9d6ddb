#pragma once
// The help viewer's find window: find text in the viewer's text, up or down, with or
// without matching case. It stays above the viewer without blocking it.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace lathpad {

class Ui;

class HelpFindWindow : public QDialog {
    Q_OBJECT
  public:
    HelpFindWindow(QPlainTextEdit* target, Ui& ui, QWidget* parent);

    // Shows the window with the viewer's selected text (or the last text searched for)
    // and the direction reset to down.
    void open() override;
    // "&Find": one search step in the viewer's text.
    void findNext();

    QLineEdit* findField() const { return findField_; }
    QCheckBox* matchCase() const { return matchCase_; }
    QRadioButton* upButton() const { return up_; }

  private:
    void takeFields();

    QPlainTextEdit* target_;
    Ui& ui_;
    QLineEdit* findField_ = nullptr;
    QCheckBox* matchCase_ = nullptr;
    QCheckBox* matchValue_ = nullptr;
    QRadioButton* up_ = nullptr;
    QRadioButton* down_ = nullptr;
    QPushButton* find_ = nullptr;
};

}  // namespace lathpad
