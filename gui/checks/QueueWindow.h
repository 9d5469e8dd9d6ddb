#pragma once
// The queuing-code list (frmQue, "Queing codes"): a small window above the others
// that lines up the queuing codes of the active multi-path program, one row per
// synchronisation point. Clicking a row selects its codes in the panes.

#include <QAction>
#include <QDialog>
#include <QListWidget>
#include <QPointer>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "checks/QueueCheck.h"

namespace lathpad {

class PaneEdit;

class QueueWindow : public QDialog {
    Q_OBJECT
  public:
    using PanesOfActiveEditor = std::function<std::array<PaneEdit*, 3>()>;

    // `panes` gives the active editor's panes (nulls without an editor); the check runs
    // for the machine type `machineType` gives, with QUECODES.TXT of `appFolder`.
    QueueWindow(Ui& ui, std::string appFolder, PanesOfActiveEditor panes,
                std::function<int()> machineType, QWidget* parent = nullptr);

    // Runs the check on the active document and fills the list.
    void runCheck();
    QListWidget* list() const { return list_; }
    QAction* showToolCalls() const { return showToolCalls_; }
    const std::vector<QueueRow>& rows() const { return rows_; }
    // Selects the codes of a row in the panes.
    void selectRow(int row);
    // A program was edited: the next activation checks again.
    void markTextChanged() { textChanged_ = true; }
    // Another program became active (opened, switched to, or the checked one closed):
    // the rows no longer belong to the panes, so they go and the active one is checked.
    void activeProgramChanged();

  protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void placeInCorner();

    QueueCheck check_;
    std::string appFolder_;
    PanesOfActiveEditor panes_;
    std::function<int()> machineType_;
    QListWidget* list_;
    QAction* showToolCalls_;
    std::vector<QueueRow> rows_;
    // The panes the rows were found in; a row never selects text in other panes.
    std::array<QPointer<PaneEdit>, 3> checkedPanes_;
    bool rerunWanted_ = false;
    bool checkedOnce_ = false;
    bool textChanged_ = false;
    bool running_ = false;
};

}  // namespace lathpad
