#pragma once
// An editor window: the view of one program document, its paths shown in up to three
// panes ($1, $2, $3) with a label above each, laid out for the machine type of the
// document's folder. It lives in a QMdiSubWindow of the main window; its window title
// is the document's full path.

#include <QLabel>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "base/Settings.h"
#include "editor/CodeHighlighter.h"
#include "editor/EditorView.h"
#include "editor/PaneEdit.h"
#include "editor/PaneLayout.h"
#include "editor/PathNavigator.h"
#include "machine/PathPanes.h"

namespace lathpad {

struct AppState;
class ProgramDocument;
class Ui;

class EditorWindow : public QWidget {
    Q_OBJECT
  public:
    // A view of `document`, which the window owns from now on.
    EditorWindow(ProgramDocument* document, AppState& state, QWidget* parent = nullptr);

    ProgramDocument& document() const { return *document_; }
    int slot() const;
    QString caption() const;
    bool isUntitled() const;
    // The document's file and window title.
    void setCaption(const QString& path, bool untitled);

    lathpad::Panes panes() const;
    // Splits a program text by the document's machine type and loads it. A text the
    // split leaves alone ("$3" before "$2") keeps the panes as they are.
    void setProgramText(const std::string& text);
    QPlainTextEdit* pane(int index);
    PaneEdit* paneEdit(int index) { return panes_.at(static_cast<std::size_t>(index)); }
    // Shows the final line breaks that saving gave the panes, without marking a change.
    void showSavedPanes(const lathpad::Panes& saved);

    // Reads the document's folder parameters (they become the machine the commands
    // work for), re-splits the text when the machine type changed (without marking it
    // modified) and lays out the panes.
    void refreshLayout(Ui& ui);
    // "<machine name> (MM)" or "(Inch)" for the status bar.
    QString machineText() const;
    int machineType() const;

    // Shows pane `index` alone across the window; a pane the machine type does not
    // use stays hidden. The normal layout comes back with the next refreshLayout.
    void showPaneAlone(int index);
    bool isPaneShownAlone() const { return aloneIndex_ >= 0; }
    // Focuses pane `index` when it is shown.
    void focusPane(int index);
    bool isPaneVisible(int index) const;
    QLabel* label(int index) { return labels_.at(static_cast<std::size_t>(index)); }

    void applyAppearance(const FontSettings& font);
    // Colouring and line numbers of the three panes.
    void setViewOptions(const EditorViewOptions& options);
    const EditorViewOptions& viewOptions() const { return viewOptions_; }
    CodeHighlighter* highlighter(int index) {
        return highlighters_.at(static_cast<std::size_t>(index));
    }
    PathNavigator& navigator() { return *navigator_; }
    // The pane whose label is marked as having the keyboard, -1 before any had it.
    int markedPane() const { return markedPane_; }
    // "Ln 12, Col 5": the caret of the pane that last had the keyboard.
    QString caretText() const;
    // Asked before the window closes; false keeps it open.
    void setCloseGuard(std::function<bool(EditorWindow&)> guard) { closeGuard_ = std::move(guard); }

  signals:
    void paneFocused(int index);
    // A click on the label above pane `index`: its Max/Min.
    void labelClicked(int index);
    void closed(EditorWindow* editor);
    // The caret of the active pane moved, or another pane became active.
    void caretMoved(const QString& position);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void onPaneFocused(int index);
    void regenerateSecondPath();
    void showTitle();
    void markActiveLabel(int index);
    void loadQueueCodes();
    void layOut();
    void applyLayout();
    int margin() const;
    int labelBottom() const;

    ProgramDocument* document_;
    AppState& state_;
    std::array<PaneEdit*, 3> panes_{};
    std::array<QLabel*, 3> labels_{};
    EditorLayout normalLayout_;  // the layout of the machine type
    EditorLayout layout_;        // the layout shown (one pane alone, or the normal one)
    int aloneIndex_ = -1;        // the pane shown alone, -1 for the normal layout
    std::function<bool(EditorWindow&)> closeGuard_;
    std::array<CodeHighlighter*, 3> highlighters_{};
    PathNavigator* navigator_ = nullptr;
    EditorViewOptions viewOptions_;
    int markedPane_ = -1;
    int queueCodesType_ = -1;  // the machine type whose queuing codes are coloured
};

}  // namespace lathpad
