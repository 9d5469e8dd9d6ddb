#pragma once
// "Find in All Paths": every occurrence of a text in the paths of the active document,
// listed with its path and line; choosing one puts the caret on it. The matches are
// marked in the panes while the list shows them.

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <functional>
#include <vector>

#include "editor/FindInPaths.h"

namespace lathpad {

class EditorWindow;

class FindAllWindow : public QDialog {
    Q_OBJECT
  public:
    // `activeEditor` gives the document searched (null when none is open).
    explicit FindAllWindow(std::function<EditorWindow*()> activeEditor, QWidget* parent = nullptr);

    // Opens with the active pane's selected text, listed at once.
    void openForActive();
    // Lists the matches of the text in the field.
    void list();
    // Goes to the match in row `row` of the list.
    void goTo(int row);

    QLineEdit* findField() const { return text_; }
    QCheckBox* matchCaseBox() const { return matchCase_; }
    QListWidget* results() const { return results_; }

  protected:
    // The matches marked in the panes go with the window.
    void hideEvent(QHideEvent* event) override;

  private:
    void markMatches(EditorWindow& editor);

    std::function<EditorWindow*()> activeEditor_;
    QLineEdit* text_;
    QCheckBox* matchCase_;
    QListWidget* results_;
    std::vector<PathMatch> matches_;
};

}  // namespace lathpad
