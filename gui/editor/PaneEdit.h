#pragma once
// One path pane of an editor window, a view of one path of a program document. Typing follows the
// program's Insert and Caps states: with Insert off a typed character replaces the one after the
// caret (never a line end), with Caps on letters are typed as capitals, and the Insert key itself
// is swallowed.

#include <QPlainTextEdit>

namespace lathpad {

class PaneEdit : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit PaneEdit(QWidget* parent = nullptr);

  signals:
    void focused();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

}  // namespace lathpad
