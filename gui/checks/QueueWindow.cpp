#include "checks/QueueWindow.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "app/QtUi.h"
#include "base/Paths.h"
#include "base/Waiting.h"
#include "checks/QueCodes.h"
#include "editor/PaneEdit.h"
#include "editor/PaneSearch.h"
#include "editor/ProgramDocument.h"

namespace lathpad {

QueueWindow::QueueWindow(Ui& ui, std::string appFolder, PanesOfActiveEditor panes,
                         std::function<int()> machineType, QWidget* parent)
    // A dialog rather than a tool window: Qt hands a tool window's Alt keys to the main
    // window's menus.
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint),
      check_(ui),
      appFolder_(std::move(appFolder)),
      panes_(std::move(panes)),
      machineType_(std::move(machineType)) {
    setObjectName("frmQue");
    setWindowTitle("Queing codes");
    setModal(false);
    auto* menuBar = new QMenuBar(this);
    showToolCalls_ = menuBar->addAction("&Show Tool Calls");
    showToolCalls_->setCheckable(true);
    showToolCalls_->setChecked(true);
    list_ = new QListWidget(this);
    list_->setObjectName("List1");
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(9);
    list_->setFont(fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menuBar);
    layout->addWidget(list_);

    connect(showToolCalls_, &QAction::toggled, this, [this] { runCheck(); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { runCheck(); });
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { selectRow(list_->row(item)); });
    check_.setProgress([this](const std::string& caption) { setWindowTitle(ToQt(caption)); });
}

// As wide as 45 (three paths) or 37 (two paths) letters M and ten lines high, in the
// bottom-right corner of the main window.
void QueueWindow::placeInCorner() {
    QFontMetrics metrics(list_->font());
    int letters = QueuePathCount(machineType_()) == 2 ? 37 : 45;
    resize(metrics.horizontalAdvance(QString(letters, 'M')) + 24, metrics.height() * 10 + 40);
    if (QWidget* owner = parentWidget()) {
        QRect frame = owner->geometry();
        move(frame.right() - width(), frame.bottom() - height());
    }
}

namespace {

bool SamePanes(const std::array<QPointer<PaneEdit>, 3>& a, const std::array<PaneEdit*, 3>& b) {
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

}  // namespace

void QueueWindow::runCheck() {
    if (running_) {
        rerunWanted_ = true;
        return;
    }
    running_ = true;
    list_->clear();
    rows_.clear();
    Panes panes;
    std::array<PaneEdit*, 3> widgets = panes_();
    for (std::size_t p = 0; p < widgets.size(); ++p) checkedPanes_[p] = widgets[p];
    for (std::size_t p = 0; p < panes.size(); ++p) {
        if (widgets[p]) panes[p] = ProgramBytesOf(*widgets[p]->document());
    }
    std::string codes = FindFileNoCase(appFolder_, QueCodesFileName);
    QueueCheckResult result = check_.run(panes, machineType_(), codes, showToolCalls_->isChecked());
    checkedOnce_ = true;
    if (result.completed) textChanged_ = false;
    rows_ = std::move(result.rows);
    for (const QueueRow& row : rows_) list_->addItem(ToQt(row.text));
    if (!result.caption.empty()) setWindowTitle(ToQt(result.caption));
    running_ = false;
    if (result.closeWindow) {
        close();
    } else if (std::exchange(rerunWanted_, false)) {
        check_.clearAbort();
        QTimer::singleShot(0, this, &QueueWindow::runCheck);
    }
}

void QueueWindow::activeProgramChanged() {
    if (SamePanes(checkedPanes_, panes_())) return;
    list_->clear();
    rows_.clear();
    checkedPanes_ = {};
    textChanged_ = true;
    setWindowTitle("Queing codes");
    if (!isVisible()) return;
    if (running_) {
        // The running check is of the program that was active; it stops at its next
        // yield and the active one is checked after it.
        check_.requestAbort();
        rerunWanted_ = true;
        return;
    }
    QTimer::singleShot(0, this, [this] {
        check_.clearAbort();
        runCheck();
    });
}

void QueueWindow::selectRow(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    std::array<PaneEdit*, 3> widgets = panes_();
    if (!SamePanes(checkedPanes_, widgets)) return;
    const QueueRow& r = rows_[static_cast<std::size_t>(row)];
    for (int p = 0; p < QueuePathCount(machineType_()); ++p) {
        if (!widgets[static_cast<std::size_t>(p)]) continue;
        const PaneRange& range = r.ranges[static_cast<std::size_t>(p)];
        SelectProgramRange(*widgets[static_cast<std::size_t>(p)], range.start, range.length);
    }
}

bool QueueWindow::event(QEvent* event) {
    if (event->type() == QEvent::Show && !checkedOnce_) {
        // Shown again after closing: a fresh window for the active program.
        placeInCorner();
    } else if (event->type() == QEvent::WindowActivate) {
        check_.clearAbort();
        if (!checkedOnce_ || textChanged_) runCheck();
    } else if (event->type() == QEvent::WindowDeactivate) {
        // A running check stops at its next yield.
        check_.requestAbort();
        YieldToMessages();
    }
    return QDialog::event(event);
}

void QueueWindow::closeEvent(QCloseEvent* event) {
    check_.requestAbort();
    // The next opening checks the then active program, as a newly loaded window would.
    checkedOnce_ = false;
    QDialog::closeEvent(event);
}

}  // namespace lathpad
