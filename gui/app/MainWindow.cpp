#include "app/MainWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QStatusBar>

#include "app/MenuCommands.h"
#include "app/QtSettingsStore.h"
#include "app/QtUi.h"
#include "app/RecentFiles.h"
#include "app/StatusPanels.h"
#include "app/Twips.h"
#include "editor/CloseQuestion.h"
#include "editor/DocumentFiles.h"
#include "editor/EditorWindow.h"
#include "editor/NewProgramCommand.h"
#include "editor/ProgramDocument.h"
#include "editor/ProgramFile.h"
#include "machine/FolderParameters.h"

namespace lathpad {

int WindowStateNumber(Qt::WindowStates state) {
    if (state & Qt::WindowMinimized) return WindowMinimized;
    if (state & Qt::WindowMaximized) return WindowMaximized;
    return WindowNormal;
}

MainWindow::MainWindow(Ui& ui, QWidget* parent)
    : QMainWindow(parent), ui_(ui), mdi_(new QMdiArea(this)) {
    setWindowTitle("LATHPAD");
    setObjectName("frmMDI");
    setCentralWidget(mdi_);
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    panels_ = new StatusPanels(statusBar());
    menus_ = new MenuCommands(*this);
    connect(mdi_, &QMdiArea::subWindowActivated, this, &MainWindow::onSubWindowActivated);
    showStatusInfo();
}

MainWindow::~MainWindow() {
    // The base class destroys the MDI area and the editors after this destructor has
    // run; their signals must not reach a main window that is no longer one.
    mdi_->disconnect(this);
    for (EditorWindow* editor : editors()) {
        editor->disconnect(this);
        if (QWidget* frame = editor->parentWidget()) frame->disconnect(this);
    }
}

EditorWindow* MainWindow::activeEditor() const {
    QMdiSubWindow* window = mdi_->activeSubWindow();
    if (!window && !mdi_->subWindowList().isEmpty()) window = mdi_->currentSubWindow();
    return window ? qobject_cast<EditorWindow*>(window->widget()) : nullptr;
}

QList<EditorWindow*> MainWindow::editors() const {
    QList<EditorWindow*> list;
    for (const auto& [slot, editor] : windows_) list << editor;
    return list;
}

EditorWindow* MainWindow::editorOfSlot(int slot) const {
    auto it = windows_.find(slot);
    return it == windows_.end() ? nullptr : it->second;
}

void MainWindow::showStatusInfo() { panels_->setText("Info", ToQt(state_.StatusInfo)); }

void MainWindow::refreshEditorLayout() {
    showStatusInfo();
    EditorWindow* editor = activeEditor();
    if (!editor) return;
    editor->refreshLayout(ui_);
    panels_->setText("Mach", editor->machineText());
    panels_->setText("Pos", editor->caretText());
    menus_->refreshToolbar(true, state_.MachineType);
}

void MainWindow::focusActivePane() {
    if (EditorWindow* editor = activeEditor()) {
        int path = state_.ActivePath;
        if (editor->isPaneVisible(path)) editor->pane(path)->setFocus(Qt::OtherFocusReason);
    }
    showStatusInfo();
}

void MainWindow::togglePaneShownAlone(int index) {
    EditorWindow* editor = activeEditor();
    if (!editor) return;
    if (editor->isPaneShownAlone())
        refreshEditorLayout();
    else
        editor->showPaneAlone(index);
}

void MainWindow::focusPane(int index) {
    EditorWindow* editor = activeEditor();
    if (!editor) return;
    if (editor->isPaneShownAlone()) refreshEditorLayout();
    editor->focusPane(index);
}

EditorWindow* MainWindow::openProgram(const QString& path) {
    const QString fullPath = ToQt(AbsoluteProgramPath(FromQt(path)));
    for (EditorWindow* editor : editors()) {
        if (!editor->isUntitled() && editor->caption() == fullPath) {
            mdi_->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(editor->parentWidget()));
            return editor;
        }
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    LoadedProgram loaded = ReadProgramForEditor(FromQt(fullPath), state_.LastLoaded, ui_);
    QGuiApplication::restoreOverrideCursor();
    // The file's folder is read even when the file itself cannot be.
    state_.takeMachine(loaded.settings);
    state_.WorkingFolder = FolderOfPath(FromQt(fullPath));
    if (!loaded.opened) return nullptr;
    return showDocument(ToQt(loaded.caption), loaded.panes, false);
}

EditorWindow* MainWindow::newDocument(const QString& caption, const Panes& panes) {
    return showDocument(caption, panes, true);
}

int MainWindow::allocateSlot() {
    EditorWindow* first = editorOfSlot(1);
    return slots_.allocate(!first || first->document().allPathsEmpty());
}

EditorWindow* MainWindow::newProgram() {
    int slot = allocateSlot();
    std::optional<NewProgramDocument> document = CreateNewProgram(this, slot, state_);
    if (!document) {
        // A slot whose window is open (the reused empty document) stays in use.
        if (!editorOfSlot(slot)) slots_.release(slot);
        return nullptr;
    }
    EditorWindow* editor = showDocumentInSlot(slot, ToQt(document->caption), document->panes, true);
    // The template, data page and starting code are not saved yet: closing asks.
    if (document->panes != Panes{}) editor->document().setModified(true);
    return editor;
}

EditorWindow* MainWindow::showDocument(const QString& caption, const Panes& panes, bool untitled) {
    return showDocumentInSlot(allocateSlot(), caption, panes, untitled);
}

EditorWindow* MainWindow::showDocumentInSlot(int slot, const QString& caption, const Panes& panes,
                                             bool untitled) {
    EditorWindow* editor = editorOfSlot(slot);
    if (!editor) editor = createEditorWindow(slot);
    ProgramDocument& document = editor->document();
    // The document's machine is not known until the first layout reads its folder,
    // which then splits the text by the line-start rule.
    document.setMachine({});
    editor->setCaption(caption, untitled);
    document.loadPanes(panes);
    document.setModified(false);

    auto* window = qobject_cast<QMdiSubWindow*>(editor->parentWidget());
    switch (settings_.editorWindowState) {
        case WindowMaximized:
            window->showMaximized();
            break;
        case WindowMinimized:
            window->showMinimized();
            break;
        default:
            window->showNormal();
            break;
    }
    if (mdi_->activeSubWindow() == window) {
        refreshEditorLayout();
    } else {
        mdi_->setActiveSubWindow(window);
    }
    menus_->showMenusFor(true);
    return editor;
}

EditorWindow* MainWindow::createEditorWindow(int slot) {
    auto* editor = new EditorWindow(new ProgramDocument(slot), state_);
    connect(&editor->document(), &ProgramDocument::edited, this, &MainWindow::documentEdited);
    editor->applyAppearance(settings_.editorFont);
    editor->setCloseGuard([this](EditorWindow& e) { return mayCloseEditor(e); });
    QMdiSubWindow* window = mdi_->addSubWindow(editor);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // New editor windows take the state the user last gave one (minimising aside).
    connect(window, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates, Qt::WindowStates state) {
                if (!(state & Qt::WindowMinimized))
                    settings_.editorWindowState = WindowStateNumber(state);
            });
    connect(editor, &EditorWindow::paneFocused, this, &MainWindow::onPaneFocused);
    connect(editor, &EditorWindow::caretMoved, this, [this, editor](const QString& position) {
        if (activeEditor() == editor) panels_->setText("Pos", position);
    });
    connect(editor, &EditorWindow::closed, this, &MainWindow::onEditorClosed);
    connect(editor, &EditorWindow::labelClicked, this, [this, window](int index) {
        mdi_->setActiveSubWindow(window);
        togglePaneShownAlone(index);
    });
    windows_[slot] = editor;
    return editor;
}

void MainWindow::onSubWindowActivated(QMdiSubWindow* window) {
    menus_->refreshWindowList();
    emit activeEditorChanged();
    if (!window) return;
    focusActivePane();
    refreshEditorLayout();
}

void MainWindow::onPaneFocused() {
    if (pickUpHandedFile()) refreshEditorLayout();
}

bool MainWindow::mayCloseEditor(EditorWindow& editor) {
    auto* window = qobject_cast<QMdiSubWindow*>(editor.parentWidget());
    if (window) settings_.editorWindowState = WindowStateNumber(window->windowState());
    if (!editor.document().isModified()) return true;
    if (window) mdi_->setActiveSubWindow(window);
    return MayCloseDocument(FromQt(editor.caption()), true, FromQt(windowTitle()), ui_,
                            [this] { return saveActiveProgram(); });
}

void MainWindow::onEditorClosed(EditorWindow* editor) {
    slots_.release(editor->slot());
    windows_.erase(editor->slot());
    if (!slots_.anyInUse()) {
        panels_->setText("Mach", QString());
        panels_->setText("Pos", QString());
        menus_->showMenusFor(false);
        menus_->refreshToolbar(false, 0);
    }
    menus_->refreshWindowList();
    emit activeEditorChanged();
}

bool MainWindow::saveActiveProgram() {
    EditorWindow* editor = activeEditor();
    if (!editor) return false;
    Panes panes = editor->panes();
    SaveResult result = SaveDocument(FromQt(editor->caption()), editor->isUntitled(), panes,
                                     state_.FileDialogs, ui_);
    if (!result.saved) return false;
    editor->showSavedPanes(panes);
    editor->setCaption(ToQt(result.path), false);
    editor->document().setModified(false);
    noteRecentFile(ToQt(result.path));
    return true;
}

void MainWindow::saveActiveProgramAs() {
    EditorWindow* editor = activeEditor();
    if (!editor) return;
    Panes panes = editor->panes();
    SaveResult result = SaveDocumentAs(FromQt(editor->caption()), editor->isUntitled(), panes,
                                       state_.FileDialogs, ui_);
    if (!result.saved) return;
    editor->showSavedPanes(panes);
    editor->setCaption(ToQt(result.path), false);
    editor->document().setModified(false);
    noteRecentFile(ToQt(result.path));
    refreshEditorLayout();
}

void MainWindow::noteRecentFile(const QString& path) {
    NoteRecentFile(AppSettingsStore(), FromQt(path));
    menus_->refreshRecentMenus();
}

bool MainWindow::pickUpHandedFile() {
    QtSettingsStore& store = AppSettingsStore();
    store.sync();  // the other instance wrote it
    std::string file = ReadSetting(store, settings::LoadFile);
    if (file.empty()) return false;
    store.remove(settings::LoadFile.section, settings::LoadFile.key);
    store.sync();
    if (isMinimized()) showNormal();
    noteRecentFile(ToQt(AbsoluteProgramPath(file)));
    openProgram(ToQt(file));
    return true;
}

void MainWindow::raiseAndPickUp() {
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    // Activation picks the file up too; a window manager may refuse to activate.
    pickUpHandedFile();
}

WindowPlace MainWindow::currentPlace() const { return WindowPlaceOf(*this); }

void MainWindow::closeEvent(QCloseEvent* event) {
    // Every document is asked first; a Cancel stops the whole shutdown.
    for (QMdiSubWindow* window : mdi_->subWindowList()) {
        if (!window->close()) {
            event->ignore();
            return;
        }
    }
    settings_.mainWindowState = WindowStateNumber(windowState());
    if (!slots_.anyInUse()) saveSettingsAtExit();
    event->accept();
}

void MainWindow::saveSettingsAtExit() {
    bool normal = settings_.mainWindowState == WindowNormal;
    if (normal) settings_.mainPlace = currentPlace();
    QtSettingsStore& store = AppSettingsStore();
    SaveSettings(store, settings_, normal);
    store.sync();
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        focusActivePane();
        pickUpHandedFile();
    }
}

}  // namespace lathpad
