#include "app/MenuCommands.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>

#include "app/CommandLine.h"
#include "app/FolderSetupWindow.h"
#include "app/MainWindow.h"
#include "app/QtSettingsStore.h"
#include "app/QtUi.h"
#include "app/RecentFiles.h"
#include "app/StatusPanels.h"
#include "app/ToolbarPictures.h"
#include "app/ViewOptionCommands.h"
#include "base/Text.h"
#include "base/Waiting.h"
#include "calc/CalcWindows.h"
#include "checks/CompareWindow.h"
#include "checks/LineNumDialog.h"
#include "checks/QueueWindow.h"
#include "comm/ParametersDialog.h"
#include "comm/SndWindow.h"
#include "comm/SwitchboxDialog.h"
#include "convert/ConvertFileWindow.h"
#include "datapage/DataPageDialog.h"
#include "datapage/SimDialog.h"
#include "dialogs/SeekDialog.h"
#include "editor/DocumentFiles.h"
#include "editor/EditorView.h"
#include "editor/EditorWindow.h"
#include "editor/FindAllWindow.h"
#include "editor/FindWindow.h"
#include "editor/PaneLayout.h"
#include "editor/ProgramDocument.h"
#include "editor/SeparatePrograms.h"
#include "generators/BlendRadiusDialog.h"
#include "generators/CutOffChamferDialog.h"
#include "generators/CutOffChamferForm.h"
#include "generators/EngraveDialog.h"
#include "generators/GrooveDialog.h"
#include "generators/MillFlatsDialog.h"
#include "generators/PeckDrillDialog.h"
#include "generators/ThreadingWindows.h"
#include "help/HelpViewer.h"
#include "machine/FolderParameters.h"
#include "machine/MachineTypes.h"
#include "print/PrintCommands.h"

namespace lathpad {

namespace {

// ---- Commands -------------------------------------------------------------------

// A command's new text for the active document: one undo step, and the document is
// marked modified whatever the command changed.
void RewriteDocument(EditorWindow& editor, const Panes& panes) {
    editor.document().rewritePanes(panes);
    editor.document().setModified(true);
}

void OpenProgramCommand(MainWindow& w) {
    AppState& g = w.state();
    std::optional<std::string> path = ChooseFileToOpen(OpenProgramTitle, g.FileDialogs, w.ui());
    if (!path) return;
    if (w.openProgram(ToQt(*path))) w.noteRecentFile(ToQt(*path));
    w.refreshEditorLayout();
    g.MachineType = g.LastLoaded.MachType;
    g.MetricUnits = g.LastLoaded.Metric;
}

// A file found is loaded but not added to the recent files.
void SearchFilesCommand(MainWindow& w) {
    if (std::optional<std::string> file =
            SeekDialog::chooseFile(&w, w.ui(), w.state().WorkingFolder))
        w.openProgram(ToQt(*file));
    w.refreshEditorLayout();
}

void CloseDocument(MainWindow& w) {
    if (QMdiSubWindow* window = w.mdiArea()->activeSubWindow()) window->close();
}

void SaveProgram(MainWindow& w) {
    w.saveActiveProgram();
    w.refreshEditorLayout();
}

void SaveProgramAs(MainWindow& w) { w.saveActiveProgramAs(); }

// The active document as the communication window sees it.
ActiveEditor ActiveEditorOf(const EditorWindow& editor) {
    return ActiveEditor{FromQt(editor.caption()), editor.panes(), false};
}

// "Co&mm": the communication window on the active document; a receive into the editor
// comes back as new panes.
void Communications(MainWindow& w) {
    EditorWindow* editor = w.activeEditor();
    ActiveEditor active = editor ? ActiveEditorOf(*editor) : ActiveEditor{};
    AppState& g = w.state();
    std::string summary;
    SndWindow::run(&w, {g.CurrentMachineSettings, g.LastLoaded}, editor ? &active : nullptr, false,
                   &summary);
    if (editor && active.modified) RewriteDocument(*editor, active.panes);
    w.refreshEditorLayout();
    if (!summary.empty()) {
        g.StatusInfo = summary;
        w.showStatusInfo();
    }
}

// The parameters of the active document's folder, which the refresh makes the working
// folder. Its examine receive asks about the document's text as a receive into it does.
void Parameters(MainWindow& w) {
    w.refreshEditorLayout();
    EditorWindow* editor = w.activeEditor();
    ActiveEditor active = editor ? ActiveEditorOf(*editor) : ActiveEditor{};
    ParametersDialog::run(&w, w.state(), editor ? &active : nullptr);
    w.refreshEditorLayout();
}

void SwitchboxParams(MainWindow& w) { SwitchboxDialog::run(&w, w.state().formContext()); }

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
    return editor->pane(w.state().ActivePath);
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
    if (EditorWindow* editor = w.activeEditor()) editor->pane(w.state().ActivePath)->selectAll();
}

template <int Pane>
void ViewLine(MainWindow& w) {
    w.focusPane(Pane);
}

template <int Pane>
void ViewMaxMin(MainWindow& w) {
    w.togglePaneShownAlone(Pane);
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

void NewProgram(MainWindow& w) {
    w.newProgram();
    w.focusActivePane();
}

// The "&Cnc" and "P&rog" commands work for the active document's machine.
void TakeActiveMachine(MainWindow& w) {
    AppState& g = w.state();
    const MachineSettings& machine =
        w.activeEditor() ? w.activeEditor()->document().machine() : g.LastLoaded;
    g.MachineType = machine.MachType;
    g.MetricUnits = machine.Metric;
}

// The calculator windows live as long as the main window; each is made on first use.
CalcWindows& Calculators(MainWindow& w) {
    if (auto* windows = w.findChild<CalcWindows*>()) return *windows;
    auto* windows = new CalcWindows(&w, [&w] { return w.state().formContext(); });
    QObject::connect(windows, &CalcWindows::statusChanged, &w, [&w](const QString& status) {
        w.state().StatusInfo = FromQt(status);
        w.showStatusInfo();
    });
    return *windows;
}

template <auto Open>
void OpenCalculator(MainWindow& w) {
    TakeActiveMachine(w);
    (Calculators(w).*Open)();
}

// ---- Search, checks and comparison ------------------------------------------------

// The windows below live as long as the main window; each is made on first use.
template <typename Window, typename Make>
Window& ChildWindow(MainWindow& w, Make make) {
    if (auto* window = w.findChild<Window*>()) return *window;
    return *make();
}

PaneEdit* ActivePaneEdit(MainWindow& w) {
    EditorWindow* editor = w.activeEditor();
    return editor ? editor->paneEdit(w.state().ActivePath) : nullptr;
}

FindWindow& Finder(MainWindow& w) {
    return ChildWindow<FindWindow>(w, [&w] {
        return new FindWindow(
            w.ui(), w.state().Find, [&w] { return ActivePaneEdit(w); }, &w);
    });
}

void FindCommand(MainWindow& w) { Finder(w).openFor(false); }
void ReplaceCommand(MainWindow& w) { Finder(w).openFor(true); }

// "Find &Next" searches again; with nothing searched for yet it is "&Find".
void FindNextCommand(MainWindow& w) {
    if (w.state().Find.FindText.empty()) {
        FindCommand(w);
        return;
    }
    if (PaneEdit* pane = ActivePaneEdit(w)) FindAgain(*pane, w.state().Find, w.ui());
}

// Partner codes and the search of all paths work in the active document.
void GoToPartnerCodes(MainWindow& w) {
    EditorWindow* editor = w.activeEditor();
    if (!editor) return;
    w.state().StatusInfo = FromQt(editor->navigator().goToPartners(w.state().ActivePath));
    w.showStatusInfo();
}

void FindInAllPaths(MainWindow& w) {
    ChildWindow<FindAllWindow>(w, [&w] {
        return new FindAllWindow([&w] { return w.activeEditor(); }, &w);
    }).openForActive();
}

void CheckQueuing(MainWindow& w) {
    EditorWindow* editor = w.activeEditor();
    if (!editor || QueuePathCount(editor->machineType()) == 0) return;
    TakeActiveMachine(w);
    auto& queue = ChildWindow<QueueWindow>(w, [&w] {
        auto panes = [&w] {
            std::array<PaneEdit*, 3> panes{};
            if (EditorWindow* active = w.activeEditor()) {
                for (int i = 0; i < 3; ++i)
                    panes[static_cast<std::size_t>(i)] = active->paneEdit(i);
            }
            return panes;
        };
        auto machineType = [&w] { return w.activeEditor() ? w.activeEditor()->machineType() : 0; };
        auto* window = new QueueWindow(w.ui(), w.state().AppFolder, panes, machineType, &w);
        QObject::connect(&w, &MainWindow::documentEdited, window, &QueueWindow::markTextChanged);
        QObject::connect(&w, &MainWindow::activeEditorChanged, window,
                         &QueueWindow::activeProgramChanged);
        return window;
    });
    queue.show();
    queue.raise();
    queue.activateWindow();
}

void LineNumbers(MainWindow& w) {
    EditorWindow* editor = w.activeEditor();
    if (!editor) return;
    auto& dialog = ChildWindow<LineNumDialog>(
        w, [&w] { return new LineNumDialog(w.ui(), w.state().formContext(), &w); });
    Panes panes = editor->panes();
    if (!dialog.renumber(panes)) return;
    RewriteDocument(*editor, panes);
}

void SeparateAllPrograms(MainWindow& w) {
    EditorWindow* source = w.activeEditor();
    if (!source) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto status = [&w](const std::string& text) {
        w.state().StatusInfo = text;
        w.showStatusInfo();
        YieldToMessages();
    };
    status("Sep programs: Removing spaces");
    status("Sep programs: Searching for O");
    Separation separation = SeparateProgramTexts(JoinPaths(source->panes()));
    if (!separation.otherProgramsFound) {
        QApplication::restoreOverrideCursor();
        w.ui().inform(NoOtherProgramsMessage, ProgramTitle);
        return;
    }
    std::string folder = FolderOfPath(FromQt(source->caption()));
    for (const SeparatedProgram& program : separation.programs) {
        status("Sep programs: " + program.headerLine + " found- adding to window");
        QString caption = ToQt(SeparatedProgramCaption(folder, program.headerLine));
        if (EditorWindow* editor = w.newDocument(caption, Panes{program.text, "", ""}))
            editor->document().setModified(true);
        w.refreshEditorLayout();
        YieldToMessages();
    }
    status("Sep programs: Done!");
    QApplication::restoreOverrideCursor();
    w.ui().inform(SeparationDoneMessage(separation.programs.size()), ProgramTitle);
    if (separation.programs.size() < 2) return;
    for (QMdiSubWindow* window : w.mdiArea()->subWindowList()) {
        if (window->widget() != source) continue;
        window->showNormal();
        w.mdiArea()->setActiveSubWindow(window);
    }
}

void CompareFilesCommand(MainWindow& w) {
    auto& compare = ChildWindow<CompareWindow>(
        w, [&w] { return new CompareWindow(w.ui(), AppSettingsStore(), &w); });
    compare.openAndChoose();
}

void EditActiveDataPage(MainWindow& w) {
    EditorWindow* editor = w.activeEditor();
    if (!editor) return;
    TakeActiveMachine(w);
    Panes panes = editor->panes();
    if (EditDataPage(panes, w.state(), &w)) RewriteDocument(*editor, panes);
    w.focusActivePane();
}

void EditActiveSimulationData(MainWindow& w) {
    EditorWindow* editor = w.activeEditor();
    if (!editor) return;
    TakeActiveMachine(w);
    Panes panes = editor->panes();
    if (EditSimulationData(panes, w.state().formContext(), &w)) RewriteDocument(*editor, panes);
    w.focusActivePane();
}

void CutoffChamfer(MainWindow& w) {
    EditorWindow* editor = w.activeEditor();
    if (!editor) return;
    TakeActiveMachine(w);
    QtUi ui(&w);
    CutOffChamferForm model(ui, w.state().formContext(), w.state().DataPage, editor->panes());
    CutOffChamferDialog(model, &w).exec();
    w.focusActivePane();
}

void MakeEngraveSubProgram(MainWindow& w) { RunEngraveWindow(&w, w.state(), w.ui()); }

// "&Threading": the threading window keeps its fields between openings; its turn-thread
// button opens the turn-thread window and then closes the threading window for good.
void Threading(MainWindow& w) {
    if (!w.activeEditor()) return;
    TakeActiveMachine(w);
    auto* window = w.findChild<ThreadingWindow*>();
    if (!window) {
        window = new ThreadingWindow(w.ui(), w.state().formContext(), &w);
        QObject::connect(window, &ThreadingWindow::turnThreadRequested, &w, [&w, window] {
            TurnThreadForm model(w.ui(), w.state().formContext());
            TurnThreadDialog(model, window).exec();
            window->reject();
            window->setParent(nullptr);
            window->deleteLater();
        });
    }
    window->prepare(w.state().formContext());
    window->exec();
    w.focusActivePane();
}

void Grooving(MainWindow& w) {
    if (!w.activeEditor()) return;
    TakeActiveMachine(w);
    GrooveForm model(w.ui(), w.state().formContext());
    GrooveDialog(model, &w).exec();
    w.focusActivePane();
}

void MillFlats(MainWindow& w) {
    if (!w.activeEditor()) return;
    TakeActiveMachine(w);
    MillFlatsForm model(w.ui(), w.state().formContext());
    MillFlatsDialog(model, &w).exec();
    w.focusActivePane();
}

void BlendRadius(MainWindow& w) {
    if (!w.activeEditor()) return;
    TakeActiveMachine(w);
    BlendRadiusForm model(w.ui(), w.state().formContext());
    BlendRadiusDialog(model, &w).exec();
    w.focusActivePane();
}

void PeckDrill(MainWindow& w) {
    if (!w.activeEditor()) return;
    TakeActiveMachine(w);
    AppState& g = w.state();
    PeckDrillForm model(
        w.ui(), g.formContext(),
        [&](std::string& path) {
            return ChooseSaveAsName(path, PeckDrillSaveTitle, g.FileDialogs, w.ui());
        },
        g.LastLoaded);
    PeckDrillDialog(model, &w).exec();
    w.focusActivePane();
}

void ShowCommandLineHelp(MainWindow& w) {
    w.ui().inform(CommandLineHelpText(), CommandLineHelpTitle);
}

void ShowAbout(MainWindow& w) {
    QString version = QApplication::applicationVersion();
    QStringList parts = version.split('.');
    while (parts.size() < 3) parts << "0";
    std::string title =
        std::string(ProgramTitle) + " V" + FromQt(parts[0]) + "." + FromQt(parts[1] + parts[2]);
    std::string text = "LATHPAD";
    text += CrLf;
    text += "CNC program editing and serial transfer for multi-path lathes";
    w.ui().inform(text, title);
}

// One conversion window, kept until it is closed.
void ConvertInchMm(MainWindow& w) {
    auto* convert = w.findChild<ConvertFileWindow*>();
    if (!convert) {
        convert = new ConvertFileWindow(w.ui(), w.state().formContext(), AppSettingsStore(), &w);
        convert->setAttribute(Qt::WA_DeleteOnClose);
    }
    convert->show();
    convert->raise();
    convert->activateWindow();
}

// The help viewer reads its file when it opens, so a viewer already open for the
// other help (or another machine) is replaced.
void ShowHelp(MainWindow& w, HelpKind kind) {
    delete w.findChild<HelpViewer*>();
    auto* viewer = new HelpViewer(kind, w.ui(), w.state(), &w);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->show();
}

void CodesHelp(MainWindow& w) { ShowHelp(w, HelpKind::Codes); }
void EditorHelp(MainWindow& w) { ShowHelp(w, HelpKind::Editor); }

void FolderSetup(MainWindow& w) {
    auto* setup = new FolderSetupWindow(w.ui(), w.state().formContext(), &w);
    setup->setAttribute(Qt::WA_DeleteOnClose);
    setup->show();
}

}  // namespace

// ---- Menus ------------------------------------------------------------------------

MenuCommands::MenuCommands(MainWindow& window) : QObject(&window), window_(window) {
    buildMainMenus();
    buildEditorMenus();
    buildToolbar();
    refreshRecentMenus();
    showMenusFor(false);
}

namespace {

struct ToolbarButton {
    const char* label;
    const char* tip;
    void (*handler)(MainWindow&);
    bool needsDocument;
};

// The calculators (8-13) and the code help (16) open beside the editor and keep the keyboard.
bool OpensWindowBeside(int index) { return (index >= 8 && index <= 13) || index == 16; }

// The nineteen toolbar buttons in their order; a button without a handler belongs to
// a window that does not exist yet and is shown disabled.
const ToolbarButton kToolbarButtons[] = {
    {"New", "Creates a new CNC program with starting M&G codes", NewProgram, false},
    {"Open", "Opens an existing CNC program from disk", OpenProgramCommand, false},
    {"Save", "Saves the active CNC program to disk", SaveProgram, true},
    {"Print", "Prints the active CNC program to the default printer", PrintFromToolbar, true},
    {"Cut", "Cuts the selected text and puts it on the Clipboard", Cut, true},
    {"Copy", "Copies the selected text and puts it on the Clipboard", Copy, true},
    {"Paste", "Inserts the Clipboard contents at the currant cursor position", Paste, true},
    {"Comm", "Upload/Download programs from the CNC using a serial port", Communications, true},
    {"Calc", "Calculator with CNC features", OpenCalculator<&CalcWindows::openCalculator>, false},
    {"C.Drill", "Calculates the distance to feed a Center Drill to cut the correct chamfer",
     OpenCalculator<&CalcWindows::openCenterDrill>, false},
    {"Rad", "Calculates the distance to program when cutting angles with radius tools",
     OpenCalculator<&CalcWindows::openNoseRadius>, false},
    {"SFM", "Calculates SFM-RPM or RPM-SFM and also IPR-IPM", OpenCalculator<&CalcWindows::openSfm>,
     false},
    {"Tap", "Calculates the drill to use for cut or roll taps",
     OpenCalculator<&CalcWindows::openTapDrill>, false},
    {"Trig", "Trig calculator -used for calculating distances and angles -for right triangles",
     OpenCalculator<&CalcWindows::openTriangle>, false},
    {"Thread", "Inserts the programming needed for G76-G92-G32 when threading/tapping", Threading,
     true},
    {"Groove", "Inserts the programming needed for Grooving with corner breaks", Grooving, true},
    {"M-G", "Displays all the M and G codes for Sorvek machines with examples", CodesHelp, true},
    {"Data", "Inserts or changes the special formated Machining Data at the end of the program",
     EditActiveDataPage, true},
    {"Sim", "Inserts or changes the special formated Simulation Data at the end of the program",
     EditActiveSimulationData, true},
};

}  // namespace

void MenuCommands::buildToolbar() {
    for (QAction* item : toolbarItems_) {
        item->setCheckable(true);
        item->setChecked(true);
        connect(item, &QAction::triggered, this, [this, item] { toggleToolbar(item); });
    }
    toolbar_ = new QToolBar("Toolbar", &window_);
    toolbar_->setObjectName("pnlToolBar");
    toolbar_->setMovable(false);
    toolbar_->setFocusPolicy(Qt::NoFocus);
    window_.addToolBar(Qt::TopToolBarArea, toolbar_);
    toolbar_->installEventFilter(this);
    for (int index = 0; const ToolbarButton& button : kToolbarButtons) {
        QAction* action = toolbar_->addAction(button.label);
        action->setEnabled(button.handler != nullptr);
        action->setData(QString(button.tip));
        if (button.handler) {
            auto handler = button.handler;
            const bool refocus = !OpensWindowBeside(index);
            connect(action, &QAction::triggered, this, [this, handler, refocus] {
                // The command runs for the active document's machine; the keyboard stays
                // with the document unless the button opened a window beside it.
                TakeActiveMachine(window_);
                window_.focusActivePane();
                handler(window_);
                if (refocus) window_.focusActivePane();
            });
        }
        ++index;
        QWidget* widget = toolbar_->widgetForAction(action);
        widget->setFocusPolicy(Qt::NoFocus);
        widget->installEventFilter(this);
        toolbarButtons_ << action;
    }
    new ToolbarPictures(toolbar_, toolbarButtons_);
    refreshToolbar(false, 0);
}

void MenuCommands::refreshToolbar(bool editorOpen, int machineType) {
    for (int i = 0; i < toolbarButtons_.size(); ++i) {
        bool visible = editorOpen || !kToolbarButtons[i].needsDocument;
        if (i == 17) visible = editorOpen && TraitsOf(machineType).dataPage;
        if (i == 18) visible = editorOpen && TraitsOf(machineType).simulationData;
        toolbarButtons_[i]->setVisible(visible);
    }
}

void MenuCommands::toggleToolbar(QAction* item) {
    bool shown = item->isChecked();
    for (QAction* other : toolbarItems_) other->setChecked(shown);
    toolbar_->setVisible(shown);
}

bool MenuCommands::eventFilter(QObject* watched, QEvent* event) {
    // A click on the toolbar beside the buttons sends the keyboard back to the document.
    if (watched == toolbar_ && event->type() == QEvent::MouseButtonPress) window_.focusActivePane();
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        for (QAction* action : toolbarButtons_) {
            if (toolbar_->widgetForAction(action) != watched) continue;
            if (event->type() == QEvent::Enter)
                window_.statusPanels().setText("Info", action->data().toString());
            else
                window_.showStatusInfo();
        }
    }
    return QObject::eventFilter(watched, event);
}

QList<QAction*> MenuCommands::addRecentItems(QMenu* menu, QAction* before) {
    QList<QAction*> items;
    items << menu->insertSeparator(before);
    for (int n = 1; n <= RecentFileCount; ++n) {
        auto* item = new QAction(menu);
        menu->insertAction(before, item);
        connect(item, &QAction::triggered, this,
                [this, item] { openRecentFile(item->data().toString()); });
        items << item;
    }
    menu->insertSeparator(before);
    for (QAction* item : items) item->setVisible(false);
    return items;
}

void MenuCommands::refreshRecentMenus() {
    std::vector<std::string> files = RecentFiles(AppSettingsStore());
    for (QList<QAction*>* items : {&mainRecent_, &editorRecent_}) {
        (*items)[0]->setVisible(!files.empty());
        for (int n = 1; n <= RecentFileCount; ++n) {
            QAction* item = (*items)[n];
            bool listed = n <= static_cast<int>(files.size());
            item->setVisible(listed);
            if (!listed) continue;
            QString path = ToQt(files[static_cast<std::size_t>(n - 1)]);
            item->setText(QString("&%1 %2").arg(n).arg(path));
            item->setData(path);
        }
    }
}

// A file chosen from the list moves to the top of it.
void MenuCommands::openRecentFile(const QString& path) {
    window_.openProgram(path);
    window_.refreshEditorLayout();
    AddRecentFile(AppSettingsStore(), FromQt(path));
    refreshRecentMenus();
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
    addItem(file, "&New", QKeySequence(Qt::CTRL | Qt::Key_N), NewProgram);
    addItem(file, "&Open", QKeySequence(Qt::CTRL | Qt::Key_O), OpenProgramCommand);
    addItem(file, "Print Set&up", {}, PrintSetup);
    addItem(file, "&Search For Files", {}, SearchFilesCommand);
    QAction* exitMain = addItem(file, "E&xit", {}, ExitAtOnce);
    mainRecent_ = addRecentItems(file, exitMain);

    QMenu* options = addMenu(mainBar_, "&Options");
    toolbarItems_ << options->addAction("&Toolbar");
}

void MenuCommands::buildEditorMenus() {
    QMenu* file = addMenu(editorBar_, "&File");
    addItem(file, "&New", QKeySequence(Qt::CTRL | Qt::Key_N), NewProgram);
    addItem(file, "&Open...", QKeySequence(Qt::CTRL | Qt::Key_O), OpenProgramCommand);
    addItem(file, "&Close", {}, CloseDocument);
    addItem(file, "&Save", {}, SaveProgram);
    addItem(file, "Save &As...", {}, SaveProgramAs);
    addItem(file, "Change Current Editor's &Folder", {}, ChangeEditorFolder);
    addItem(file, "Con&vert In/MM", {}, ConvertInchMm);
    // Each letter once in this menu, so that Alt+F and a letter chooses its item
    // (S saves, P prints) instead of moving between items that share it.
    addItem(file, "Compar&e Files", {}, CompareFilesCommand);
    file->addSeparator();
    addItem(file, "&Print", QKeySequence(Qt::CTRL | Qt::Key_P), PrintFromMenu);
    addItem(file, "Print Set&up", {}, PrintSetup);
    addItem(file, "Searc&h For Files", {}, SearchFilesCommand);
    QAction* exitEditor = addItem(file, "E&xit", {}, ExitFromEditor);
    editorRecent_ = addRecentItems(file, exitEditor);

    // The pane handles the keys itself; the captions show them.
    QMenu* edit = addMenu(editorBar_, "&Edit");
    addItem(edit, "&Undo       Ctrl+Z", {}, Undo);
    addItem(edit, "Cu&t          Ctrl+X", {}, Cut);
    addItem(edit, "&Copy       Ctrl+C", {}, Copy);
    addItem(edit, "&Paste       Ctrl+V", {}, Paste);
    addItem(edit, "Select &All", {}, SelectAll);

    QMenu* view = addMenu(editorBar_, "&View");
    addItem(view, "&Fonts", {}, ChooseEditorFont);
    addItem(view, "Edit &Background Color", {}, ChooseEditBackColor);
    addItem(view, "&Window Background Color", {}, ChooseWindowBackColor);
    view->addSeparator();
    addItem(view, "Line $&1", QKeySequence(Qt::Key_F1), ViewLine<0>);
    addItem(view, "Line $1 Max/Min", QKeySequence(Qt::CTRL | Qt::Key_F1), ViewMaxMin<0>);
    addItem(view, "Line $&2", QKeySequence(Qt::Key_F2), ViewLine<1>);
    addItem(view, "Line $2 Max/Min", QKeySequence(Qt::CTRL | Qt::Key_F2), ViewMaxMin<1>);
    addItem(view, "Line $&3", QKeySequence(Qt::Key_F3), ViewLine<2>);
    addItem(view, "Line $3 Max/Min", QKeySequence(Qt::CTRL | Qt::Key_F3), ViewMaxMin<2>);

    QMenu* search = addMenu(editorBar_, "&Search");
    addItem(search, "&Find", {}, FindCommand);
    addItem(search, "Find &Next", QKeySequence(Qt::SHIFT | Qt::Key_F3), FindNextCommand);
    addItem(search, "&Replace", {}, ReplaceCommand);
    addPathItems(search);

    QMenu* options = addMenu(editorBar_, "&Options");
    toolbarItems_ << options->addAction("&Toolbar");
    addItem(options, "Default File &Extention", {}, ChooseDefaultFileExt);
    addItem(options, "Default File &Spec", {}, ChooseDefaultFileSpec);
    QAction* capsAuto = addItem(options, "&CapsLock Auto On", {}, ToggleCapsLockAuto);
    QAction* commonDialog =
        addItem(options, "&File Open/Save CommonDialog", {}, ToggleCommonFileDialog);
    capsAuto->setCheckable(true);
    commonDialog->setCheckable(true);
    connect(options, &QMenu::aboutToShow, this, [this, capsAuto, commonDialog] {
        capsAuto->setChecked(window_.state().CapsLockAuto != 0);
        commonDialog->setChecked(window_.state().UseCommonFileDialog != 0);
    });
    addItem(options, "Shortcut and folder setup", {}, FolderSetup);
    addViewOptionItems(options);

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
    addItem(cnc, "C&alculator", {}, OpenCalculator<&CalcWindows::openCalculator>);
    addItem(cnc, "C&enter Drill Info", QKeySequence(Qt::CTRL | Qt::Key_E),
            OpenCalculator<&CalcWindows::openCenterDrill>);
    addItem(cnc, "&Radius Comp Info", QKeySequence(Qt::CTRL | Qt::Key_R),
            OpenCalculator<&CalcWindows::openNoseRadius>);
    addItem(cnc, "&SFM Info", QKeySequence(Qt::CTRL | Qt::Key_S),
            OpenCalculator<&CalcWindows::openSfm>);
    addItem(cnc, "Tap Dri&ll Info", QKeySequence(Qt::CTRL | Qt::Key_L),
            OpenCalculator<&CalcWindows::openTapDrill>);
    addItem(cnc, "Tri&g", QKeySequence(Qt::CTRL | Qt::Key_G),
            OpenCalculator<&CalcWindows::openTriangle>);
    addItem(cnc, "Mach &Data Page Info", QKeySequence(Qt::CTRL | Qt::Key_D), EditActiveDataPage);
    addItem(cnc, "CNC line &Numbers", {}, LineNumbers);
    addItem(cnc, "Drill Chart", {}, OpenCalculator<&CalcWindows::openDrillChart>);
    addItem(cnc, "Parts Calculator", {}, OpenCalculator<&CalcWindows::openParts>);

    QMenu* prog = addMenu(editorBar_, "P&rog");
    addItem(prog, "&Threading", QKeySequence(Qt::CTRL | Qt::Key_T), Threading);
    addItem(prog, "&Grooving", {}, Grooving);
    addItem(prog, "&Radius on Angle Prog.", {}, BlendRadius);
    addItem(prog, "Cutoff &Chamfer", {}, CutoffChamfer);
    addItem(prog, "&Mill Flats", {}, MillFlats);
    prog->addSeparator();
    addItem(prog, "Make Peck &Drill Sub Program", {}, PeckDrill);
    addItem(prog, "Make &Engrave Sub Program", {}, MakeEngraveSubProgram);
    prog->addSeparator();
    addItem(prog, "Check Program for errors", {}, nullptr)->setVisible(false);
    addItem(prog, "Check Program &Queing", QKeySequence(Qt::CTRL | Qt::Key_Q), CheckQueuing);
    prog->addSeparator();
    addItem(prog, "Seperate all programs \"O????\"", {}, SeparateAllPrograms);

    QMenu* help = addMenu(editorBar_, "&Help");
    addItem(help, "&M-G Codes Help", QKeySequence(Qt::CTRL | Qt::Key_M), CodesHelp);
    addItem(help, "&Editor Help", QKeySequence(Qt::CTRL | Qt::Key_H), EditorHelp);
    addItem(help, "&Command Line Options", {}, ShowCommandLineHelp);
    help->addSeparator();
    addItem(help, "&About", {}, ShowAbout);
}

void MenuCommands::addPathItems(QMenu* search) {
    search->addSeparator();
    addItem(search, "Go to &Partner Codes", QKeySequence(Qt::CTRL | Qt::Key_J), GoToPartnerCodes);
    // Each document keeps its own lock; the item shows the active one's.
    QAction* lock = search->addAction("&Lock Paths at Sync Codes");
    lock->setCheckable(true);
    connect(lock, &QAction::triggered, this, [this](bool on) {
        if (EditorWindow* editor = window_.activeEditor()) editor->navigator().setLocked(on);
    });
    connect(search, &QMenu::aboutToShow, this, [this, lock] {
        EditorWindow* editor = window_.activeEditor();
        lock->setChecked(editor && editor->navigator().isLocked());
    });
    addItem(search, "Find in &All Paths", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F),
            FindInAllPaths);
}

// The program text's colouring and the panes' line numbers, for every open document;
// the choice is kept in the settings at once.
void MenuCommands::addViewOptionItems(QMenu* options) {
    options->addSeparator();
    QAction* colouring = options->addAction("Colour &Program Code");
    QAction* lineNumbers = options->addAction("&Line Numbers");
    const EditorViewOptions stored = ReadEditorViewOptions(AppSettingsStore());
    colouring->setCheckable(true);
    colouring->setChecked(stored.colouring);
    lineNumbers->setCheckable(true);
    lineNumbers->setChecked(stored.lineNumbers);
    // Each item turns its stored choice over.
    auto toggle = [this, colouring, lineNumbers](bool EditorViewOptions::*choice) {
        EditorViewOptions chosen = ReadEditorViewOptions(AppSettingsStore());
        chosen.*choice = !(chosen.*choice);
        WriteEditorViewOptions(AppSettingsStore(), chosen);
        colouring->setChecked(chosen.colouring);
        lineNumbers->setChecked(chosen.lineNumbers);
        for (EditorWindow* editor : window_.editors()) editor->setViewOptions(chosen);
    };
    connect(colouring, &QAction::triggered, this,
            [toggle] { toggle(&EditorViewOptions::colouring); });
    connect(lineNumbers, &QAction::triggered, this,
            [toggle] { toggle(&EditorViewOptions::lineNumbers); });
    connect(options, &QMenu::aboutToShow, this, [colouring, lineNumbers] {
        const EditorViewOptions stored = ReadEditorViewOptions(AppSettingsStore());
        colouring->setChecked(stored.colouring);
        lineNumbers->setChecked(stored.lineNumbers);
    });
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
        QAction* action =
            windowMenu_->addAction(QString("&%1 %2").arg(number++).arg(window->windowTitle()));
        action->setCheckable(true);
        action->setChecked(window == window_.mdiArea()->activeSubWindow());
        connect(action, &QAction::triggered, window,
                [this, window] { window_.mdiArea()->setActiveSubWindow(window); });
        windowListActions_ << action;
    }
}

}  // namespace lathpad
