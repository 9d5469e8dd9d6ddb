#pragma once
// The main window "LATHPAD": the frame of the editor windows (an MDI area), the
// status bar panels and the menus (the main window's own small menu while no editor
// is open, the editor menu bar otherwise; built in MenuCommands).

#include <QList>
#include <QMainWindow>
#include <QMdiArea>
#include <QString>
#include <map>

#include "app/AppState.h"
#include "base/Settings.h"
#include "editor/EditorSlots.h"
#include "machine/PathPanes.h"

namespace lathpad {

class EditorWindow;
class MenuCommands;
class StatusPanels;
class Ui;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // Messages and file choices go through `ui` (tests pass a scripted one).
    explicit MainWindow(Ui& ui, QWidget* parent = nullptr);
    ~MainWindow() override;

    Ui& ui() { return ui_; }
    QMdiArea* mdiArea() const { return mdi_; }
    MenuCommands& menus() { return *menus_; }
    StatusPanels& statusPanels() { return *panels_; }
    // Preferences loaded at start-up and saved at exit.
    AppSettings& appSettings() { return settings_; }
    // What the windows share while the program runs.
    AppState& state() { return state_; }

    EditorWindow* activeEditor() const;
    QList<EditorWindow*> editors() const;
    EditorWindow* editorOfSlot(int slot) const;

    // The active document: folder parameters, split, pane layout, "Mach" panel.
    void refreshEditorLayout();
    // Opens a program file; an open one is activated instead. Null when nothing opened.
    EditorWindow* openProgram(const QString& path);
    // An untitled document (New, separation, start-up).
    EditorWindow* newDocument(const QString& caption, const lathpad::Panes& panes);
    // File "&New": a new program for a chosen machine folder. Null when cancelled.
    EditorWindow* newProgram();
    // Max/Min of the active document's pane `index`: shown alone, or back to the
    // normal layout when a pane is shown alone.
    void togglePaneShownAlone(int index);
    // F1..F3: the normal layout first when a pane is shown alone, then the focus to
    // pane `index` when it is shown.
    void focusPane(int index);
    // Keyboard back to the active document's pane ActivePath; StatusInfo shown.
    void focusActivePane();
    void showStatusInfo();

    // Saves the active document (an untitled one asks for a name); false when nothing was saved.
    bool saveActiveProgram();
    void saveActiveProgramAs();
    // Adds a file opened or saved to the recent files list unless it is listed.
    void noteRecentFile(const QString& path);
    // Takes a file handed over by a second instance (settings key LoadFile) and opens it.
    bool pickUpHandedFile();
    // A second instance asked this one to come to the front (and take its file).
    void raiseAndPickUp();

    // Window place in 1/1440 inch, as the settings keep it.
    WindowPlace currentPlace() const;

  signals:
    // The text of an open document changed.
    void documentEdited();
    // Another editor became the active one, or the last one closed.
    void activeEditorChanged();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    int allocateSlot();
    EditorWindow* showDocument(const QString& caption, const lathpad::Panes& panes, bool untitled);
    EditorWindow* showDocumentInSlot(int slot, const QString& caption, const lathpad::Panes& panes,
                                     bool untitled);
    EditorWindow* createEditorWindow(int slot);
    void onSubWindowActivated(QMdiSubWindow* window);
    void onPaneFocused();
    void onEditorClosed(EditorWindow* editor);
    bool mayCloseEditor(EditorWindow& editor);
    void saveSettingsAtExit();

    Ui& ui_;
    QMdiArea* mdi_;
    StatusPanels* panels_;
    MenuCommands* menus_;
    AppSettings settings_;
    AppState state_;
    EditorSlots slots_;
    std::map<int, EditorWindow*> windows_;  // by slot
};

int WindowStateNumber(Qt::WindowStates state);

}  // namespace lathpad
