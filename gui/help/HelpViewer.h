#pragma once
// The code help viewer: the help file of the active machine (or the editor's help)
// in three sections, with a text search. It stays open beside the editor.

#include <QPointer>
#include <QWidget>

#include "editor/FindWindow.h"
#include "help/HelpFile.h"

class QPlainTextEdit;
class QPushButton;

namespace lathpad {

struct AppState;
class Ui;

class HelpViewer : public QWidget {
    Q_OBJECT
  public:
    // Reads the help file for the machine of `state` (its type and name) from the
    // program folder; a missing file is reported and the viewer opens empty. Its find
    // window shares the search state of `state`. `ui` and `state` must outlive the viewer.
    HelpViewer(HelpKind kind, Ui& ui, AppState& state, QWidget* parent = nullptr);

    const QString& helpFilePath() const { return helpFilePath_; }
    QPlainTextEdit* textBox() const { return text_; }
    FindWindow* findWindow() const { return findWindow_; }

    void showMCodes();
    void showGCodes();
    void showToolShifts();
    // "&Search": opens the find window on the viewer's text.
    void openSearch();
    // "Print": the help file in character cells.
    void printHelpFile();

  private:
    void showSection(const std::string& section);

    Ui& ui_;
    AppState& state_;
    HelpText help_;
    QString helpFilePath_;
    QPlainTextEdit* text_ = nullptr;
    QPointer<FindWindow> findWindow_;
};

}  // namespace lathpad
