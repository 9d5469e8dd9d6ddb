#include "app/MenuCommands.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>

#include "app/CommandLine.h"
#include "app/FolderSetupWindow.h"
#include "app/Globals.h"
#include "app/Helpers.h"
#include "app/MainWindow.h"
#include "app/QtUi.h"
#include "comm/AutoSwDialog.h"
#include "comm/CommPrmDialog.h"
#include "comm/SndWindow.h"
#include "editor/DocumentFiles.h"
#include "editor/EditorWindow.h"

namespace lathpad {

namespace {

// ---- Commands -------------------------------------------------------------------

void OpenProgramCommand(MainWindow& w) {
    std::optional<std::string> path = ChooseFileToOpen(OpenProgramTitle, w.ui());
    if (!path) return;
    w.openProgram(ToQt(*path));
    w.refreshEditorLayout();
    Globals& g = globals();
    g.MachineType = g.Slots.settings(0).MachType;
    g.MetricUnits = g.Slots.settings(0).Metric;
}

void CloseDocument(MainWindow& w) {
    if (QMdiSubWindow* window = w.mdiArea()->activeSubWindow()) window->close();
}

void SaveProgram(MainWindow& w) {
    w.saveActiveProgram();
    w.refreshEditorLayout();
}

void SaveProgramAs(MainWindow& w) { w.saveActiveProgramAs(); }

// "Co&mm": the communication window on the active document; a receive into the editor
// comes back as new panes.
void Communications(MainWindow& w) {
    EditorWindow* editor = w.activeEditor();
    ActiveEditor active;
    if (editor) {
        active.caption = FromQt(editor->caption());
        active.panes = editor->panes();
    }
    SndWindow::run(&w, editor ? &active : nullptr);
    if (editor && active.modified) {
        editor->setPanes(active.panes);
        editor->markModified();
    }
    w.refreshEditorLayout();
}

// The parameters of the active document's folder, which the refresh makes the working folder.
void Parameters(MainWindow& w) {
    w.refreshEditorLayout();
    CommPrmDialog::run(&w);
    w.refreshEditorLayout();
}

void SwitchboxParams(MainWindow& w) { AutoSwDialog::run(&w); }

// Editor "E&xit" closes the main window, which asks every document first.
void ExitFromEditor(MainWindow& w) { w.close(); }

// The main window's own "E&xit" ends at once, without saving the settings.
void ExitAtOnce(MainWindow&) { QCoreApplication::exit(0); }

// The pane that takes an edit command: the focused pane of the active document, else
// its pane ActivePath.
QPlainTextEdit* EditTarget(MainWindow& w) {
    EditorWindow* editor = w.activeEditor();
    if (!editor) return nullptr;
    for (int i = 0; i < 3; ++i) {
        if (editor->pane(i)->hasFocus()) return editor->pane(i);
    }
    return editor->pane(globals().ActivePath);
}

void Undo(MainWindow& w) {
    w.focusActivePane();
    if (QPlainTextEdit* pane = EditTarget(w)) pane->undo();
}
void Cut(MainWindow& w) {
    if (QPlainTextEdit* pane = EditTarget(w)) pane->cut();
}
void Copy(MainWindow& w) {
    if (QPlainTextEdit* pane = EditTarget(w)) pane->copy();
}
void Paste(MainWindow& w) {
    if (QPlainTextEdit* pane = EditTarget(w)) pane->paste();
}
void SelectAll(MainWindow& w) {
    if (EditorWindow* editor = w.activeEditor()) editor->pane(globals().ActivePath)->selectAll();
}

template <int Pane>
void ViewLine(MainWindow& w) {
    if (EditorWindow* editor = w.activeEditor()) editor->focusPane(Pane);
}

template <int Pane>
void ViewMaxMin(MainWindow& w) {
    if (EditorWindow* editor = w.activeEditor()) editor->toggleShownAlone(Pane);
}

void Cascade(MainWindow& w) { w.mdiArea()->cascadeSubWindows(); }

// Documents side by side (vertical) or one above the other (horizontal), each
// taking an equal share of the area.
void TileInRow(MainWindow& w, bool sideBySide) {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : w.mdiArea()->subWindowList()) {
        if (!window->isMinimized()) windows << window;
    }
    if (windows.isEmpty()) return;
    QRect area = w.mdiArea()->viewport()->rect();
    int count = static_cast<int>(windows.size());
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow* window = windows[i];
        window->showNormal();
        if (sideBySide) {
            int width = area.width() / count;
            window->setGeometry(i * width, 0, width, area.height());
        } else {
            int height = area.height() / count;
            window->setGeometry(0, i * height, area.width(), height);
        }
    }
}

void TileHorizontal(MainWindow& w) { TileInRow(w, false); }
void TileVertical(MainWindow& w) { TileInRow(w, true); }

// Minimised documents in a row along the bottom of the area.
void ArrangeIcons(MainWindow& w) {
    QRect area = w.mdiArea()->viewport()->rect();
    int x = 0;
    for (QMdiSubWindow* window : w.mdiArea()->subWindowList()) {
        if (!window->isMinimized()) continue;
        QSize size = window->size();
        window->move(x, area.height() - size.height());
        x += size.width();
    }
}

void ShowCommandLineHelp(MainWindow& w) { w.ui().inform(CommandLineHelpText(), CommandLineHelpTitle); }

void ShowAbout(MainWindow& w) {
    QString version = QApplication::applicationVersion();
    QStringList parts = version.split('.');
    while (parts.size() < 3) parts << "0";
    std::string title = std::string(ProgramTitle) + " V" + FromQt(parts[0]) + "." + FromQt(parts[1] + parts[2]);
    std::string text = "LATHPAD";
    text += CrLf;
    text += "CNC program editing and serial transfer for multi-path lathes";
    w.ui().inform(text, title);
}

void FolderSetup(MainWindow& w) {
    auto* setup = new FolderSetupWindow(w.ui(), &w);
    setup->setAttribute(Qt::WA_DeleteOnClose);
    setup->show();
}

}  // namespace

// ---- Menus ------------------------------------------------------------------------

MenuCommands::MenuCommands(MainWindow& window) : QObject(&window), window_(window) {
    buildMainMenus();
    buildEditorMenus();
    showMenusFor(false);
}

QMenu* MenuCommands::addMenu(QList<QAction*>& bar, const QString& title) {
    auto* menu = new QMenu(title, &window_);
    bar << menu->menuAction();
    return menu;
}

// An item without a handler belongs to a window that does not exist yet: disabled.
QAction* MenuCommands::addItem(QMenu* menu, const QString& caption, const QKeySequence& shortcut,
                               void (*handler)(MainWindow&)) {
    QAction* action = menu->addAction(caption);
    action->setShortcut(shortcut);
    action->setEnabled(handler != nullptr);
    if (handler) connect(action, &QAction::triggered, this, [this, handler] { handler(window_); });
    return action;
}

void MenuCommands::buildMainMenus() {
    QMenu* file = addMenu(mainBar_, "&File");
    addItem(file, "&New", QKeySequence(Qt::CTRL | Qt::Key_N), nullptr);
    addItem(file, "&Open", QKeySequence(Qt::CTRL | Qt::Key_O), OpenProgramCommand);
    addItem(file, "Print Set&up", {}, nullptr);
    addItem(file, "&Search For Files", {}, nullptr);
    file->addSeparator();
    addItem(file, "E&xit", {}, ExitAtOnce);

    QMenu* options = addMenu(mainBar_, "&Options");
    addItem(options, "&Toolbar", {}, nullptr)->setCheckable(true);
}

void MenuCommands::buildEditorMenus() {
    QMenu* file = addMenu(editorBar_, "&File");
    addItem(file, "&New", QKeySequence(Qt::CTRL | Qt::Key_N), nullptr);
    addItem(file, "&Open...", QKeySequence(Qt::CTRL | Qt::Key_O), OpenProgramCommand);
    addItem(file, "&Close", {}, CloseDocument);
    addItem(file, "&Save", {}, SaveProgram);
    addItem(file, "Save &As...", {}, SaveProgramAs);
    addItem(file, "Change Current Editor's &Folder", {}, nullptr);
    addItem(file, "Con&vert In/MM", {}, nullptr);
    addItem(file, "Com&pare Files", {}, nullptr);
    file->addSeparator();
    addItem(file, "&Print", QKeySequence(Qt::CTRL | Qt::Key_P), nullptr);
    addItem(file, "Print Set&up", {}, nullptr);
    addItem(file, "&Search For Files", {}, nullptr);
    file->addSeparator();
    addItem(file, "E&xit", {}, ExitFromEditor);

    // The pane handles the keys itself; the captions show them.
    QMenu* edit = addMenu(editorBar_, "&Edit");
    addItem(edit, "&Undo       Ctrl+Z", {}, Undo);
    addItem(edit, "Cu&t          Ctrl+X", {}, Cut);
    addItem(edit, "&Copy       Ctrl+C", {}, Copy);
    addItem(edit, "&Paste       Ctrl+V", {}, Paste);
    addItem(edit, "Select &All", {}, SelectAll);

    QMenu* view = addMenu(editorBar_, "&View");
    addItem(view, "&Fonts", {}, nullptr);
    addItem(view, "Edit &Background Color", {}, nullptr);
    addItem(view, "&Window Background Color", {}, nullptr);
    view->addSeparator();
    addItem(view, "Line $&1", QKeySequence(Qt::Key_F1), ViewLine<0>);
    addItem(view, "Line $1 Max/Min", QKeySequence(Qt::CTRL | Qt::Key_F1), ViewMaxMin<0>);
    addItem(view, "Line $&2", QKeySequence(Qt::Key_F2), ViewLine<1>);
    addItem(view, "Line $2 Max/Min", QKeySequence(Qt::CTRL | Qt::Key_F2), ViewMaxMin<1>);
    addItem(view, "Line $&3", QKeySequence(Qt::Key_F3), ViewLine<2>);
    addItem(view, "Line $3 Max/Min", QKeySequence(Qt::CTRL | Qt::Key_F3), ViewMaxMin<2>);

    QMenu* search = addMenu(editorBar_, "&Search");
    addItem(search, "&Find", {}, nullptr);
    addItem(search, "Find &Next", QKeySequence(Qt::SHIFT | Qt::Key_F3), nullptr);
    addItem(search, "&Replace", {}, nullptr);

    QMenu* options = addMenu(editorBar_, "&Options");
    addItem(options, "&Toolbar", {}, nullptr)->setCheckable(true);
    addItem(options, "Default File &Extention", {}, nullptr);
    addItem(options, "Default File &Spec", {}, nullptr);
    QAction* capsAuto = addItem(options, "&CapsLock Auto On", {}, nullptr);
    QAction* commonDialog = addItem(options, "&File Open/Save CommonDialog", {}, nullptr);
    capsAuto->setCheckable(true);
    commonDialog->setCheckable(true);
    connect(options, &QMenu::aboutToShow, this, [capsAuto, commonDialog] {
        capsAuto->setChecked(globals().CapsLockAuto != 0);
        commonDialog->setChecked(globals().UseCommonFileDialog != 0);
    });
    addItem(options, "Shortcut and folder setup", {}, FolderSetup);

    windowMenu_ = addMenu(editorBar_, "&Window");
    addItem(windowMenu_, "&Cascade", {}, Cascade);
    addItem(windowMenu_, "&Tile Horizontal", {}, TileHorizontal);
    addItem(windowMenu_, "Tile &Vertical", {}, TileVertical);
    addItem(windowMenu_, "&Arrange Icons", {}, ArrangeIcons);
    connect(windowMenu_, &QMenu::aboutToShow, this, &MenuCommands::refreshWindowList);

    // Choosing the title itself opens the communication window.
    auto* comm = new QAction("Co&mm", &window_);
    connect(comm, &QAction::triggered, this, [this] { Communications(window_); });
    editorBar_ << comm;

    QMenu* param = addMenu(editorBar_, "&Param");
    addItem(param, "&Parameters", {}, Parameters);
    addItem(param, "&Switchbox Params", {}, SwitchboxParams);

    QMenu* cnc = addMenu(editorBar_, "&Cnc");
    addItem(cnc, "C&alculator", {}, nullptr);
    addItem(cnc, "C&enter Drill Info", QKeySequence(Qt::CTRL | Qt::Key_E), nullptr);
    addItem(cnc, "&Radius Comp Info", QKeySequence(Qt::CTRL | Qt::Key_R), nullptr);
    addItem(cnc, "&SFM Info", QKeySequence(Qt::CTRL | Qt::Key_S), nullptr);
    addItem(cnc, "Tap Dri&ll Info", QKeySequence(Qt::CTRL | Qt::Key_L), nullptr);
    addItem(cnc, "Tri&g", QKeySequence(Qt::CTRL | Qt::Key_G), nullptr);
    addItem(cnc, "Mach &Data Page Info", QKeySequence(Qt::CTRL | Qt::Key_D), nullptr);
    addItem(cnc, "CNC line &Numbers", {}, nullptr);
    addItem(cnc, "Drill Chart", {}, nullptr);
    addItem(cnc, "Parts Calculator", {}, nullptr);

    QMenu* prog = addMenu(editorBar_, "P&rog");
    addItem(prog, "&Threading", QKeySequence(Qt::CTRL | Qt::Key_T), nullptr);
    addItem(prog, "&Grooving", {}, nullptr);
    addItem(prog, "&Radius on Angle Prog.", {}, nullptr);
    addItem(prog, "Cutoff &Chamfer", {}, nullptr);
    addItem(prog, "&Mill Flats", {}, nullptr);
    prog->addSeparator();
    addItem(prog, "Make Peck &Drill Sub Program", {}, nullptr);
    addItem(prog, "Make &Engrave Sub Program", {}, nullptr);
    prog->addSeparator();
    addItem(prog, "Check Program for errors", {}, nullptr)->setVisible(false);
    addItem(prog, "Check Program &Queing", QKeySequence(Qt::CTRL | Qt::Key_Q), nullptr);
    prog->addSeparator();
    addItem(prog, "Seperate all programs \"O????\"", {}, nullptr);

    QMenu* help = addMenu(editorBar_, "&Help");
    addItem(help, "&M-G Codes Help", QKeySequence(Qt::CTRL | Qt::Key_M), nullptr);
    addItem(help, "&Editor Help", QKeySequence(Qt::CTRL | Qt::Key_H), nullptr);
    addItem(help, "&Command Line Options", {}, ShowCommandLineHelp);
    help->addSeparator();
    addItem(help, "&About", {}, ShowAbout);
}

void MenuCommands::showMenusFor(bool editorOpen) {
    QMenuBar* bar = window_.menuBar();
    for (QAction* action : bar->actions()) bar->removeAction(action);
    bar->addActions(editorOpen ? editorBar_ : mainBar_);
    editorMenusShown_ = editorOpen;
}

namespace {
QAction* FindAction(const QList<QAction*>& bar, const QString& menu, const QString& caption) {
    for (QAction* title : bar) {
        if (title->text() != menu) continue;
        if (caption.isEmpty()) return title;
        if (!title->menu()) return nullptr;
        for (QAction* item : title->menu()->actions()) {
            if (item->text() == caption) return item;
        }
    }
    return nullptr;
}
}  // namespace

QAction* MenuCommands::editorAction(const QString& menu, const QString& caption) const {
    return FindAction(editorBar_, menu, caption);
}

QAction* MenuCommands::mainAction(const QString& menu, const QString& caption) const {
    return FindAction(mainBar_, menu, caption);
}

void MenuCommands::refreshWindowList() {
    for (QAction* action : windowListActions_) {
        windowMenu_->removeAction(action);
        action->deleteLater();
    }
    windowListActions_.clear();
    QList<QMdiSubWindow*> windows = window_.mdiArea()->subWindowList();
    if (windows.isEmpty()) return;
    windowListActions_ << windowMenu_->addSeparator();
    int number = 1;
    for (QMdiSubWindow* window : windows) {
        QAction* action = windowMenu_->addAction(QString("&%1 %2").arg(number++).arg(window->windowTitle()));
        action->setCheckable(true);
        action->setChecked(window == window_.mdiArea()->activeSubWindow());
        connect(action, &QAction::triggered, window, [this, window] { window_.mdiArea()->setActiveSubWindow(window); });
        windowListActions_ << action;
    }
}

}  // namespace lathpad
