#pragma once
// The menus of the main window and of the editor windows, and every menu command's
// handler (MenuCommands.cpp: one function per command, connected in one place).
// While no editor is open the main window shows its own small menu; with an editor
// open, the editor menu bar takes its place. Items whose windows do not exist yet
// are shown disabled.

#include <QAction>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QString>
#include <QToolBar>

namespace lathpad {

class MainWindow;

class MenuCommands : public QObject {
    Q_OBJECT
  public:
    explicit MenuCommands(MainWindow& window);

    // Puts the editor menus (true) or the main window's own menu (false) in the menu bar.
    void showMenusFor(bool editorOpen);
    bool showsEditorMenus() const { return editorMenusShown_; }
    // The item `caption` of the menu titled `menu` (captions as shown, with "&"),
    // of the editor menus or of the main window's own menu.
    QAction* editorAction(const QString& menu, const QString& caption) const;
    QAction* mainAction(const QString& menu, const QString& caption) const;
    // Lists the open documents at the end of the Window menu.
    void refreshWindowList();
    // Shows the recent files list in both File menus.
    void refreshRecentMenus();

    QToolBar* toolbar() const { return toolbar_; }
    QAction* toolbarButton(int index) const { return toolbarButtons_.value(index); }
    // Document buttons follow whether a document is open; the data page and
    // simulation buttons follow the active document's machine type.
    void refreshToolbar(bool editorOpen, int machineType);

  protected:
    // Shows a toolbar button's tip in the "Info" panel while the pointer is over it.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildMainMenus();
    void buildEditorMenus();
    void addViewOptionItems(QMenu* options);
    void addPathItems(QMenu* search);
    QMenu* addMenu(QList<QAction*>& bar, const QString& title);
    QAction* addItem(QMenu* menu, const QString& caption, const QKeySequence& shortcut,
                     void (*handler)(MainWindow&));
    // A separator and nine hidden items for recent files, placed before `before`.
    QList<QAction*> addRecentItems(QMenu* menu, QAction* before);
    void openRecentFile(const QString& path);
    void buildToolbar();
    void toggleToolbar(QAction* item);

    MainWindow& window_;
    QList<QAction*> mainBar_;
    QList<QAction*> editorBar_;
    QMenu* windowMenu_ = nullptr;
    QList<QAction*> windowListActions_;
    QList<QAction*> mainRecent_;
    QList<QAction*> editorRecent_;
    QToolBar* toolbar_ = nullptr;
    QList<QAction*> toolbarButtons_;
    QList<QAction*> toolbarItems_;  // the "&Toolbar" items of both menus
    bool editorMenusShown_ = false;
};

}  // namespace lathpad
