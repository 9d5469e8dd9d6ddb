#include "calc/DrillChartWindow.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

#include "app/QtUi.h"

namespace lathpad {

namespace {

// The chart is ScaleWidth units wide with a column per ColumnUnits of it.
int ColumnCount() {
    return std::max(1, static_cast<int>(DrillChartForm::ScaleWidth / DrillChartForm::ColumnUnits));
}

}  // namespace

DrillChartWindow::DrillChartWindow(Ui& ui, const FormContext& context, QWidget* parent)
    : QDialog(parent), model_(ui, context) {
    setObjectName("drills");
    setWindowTitle(DrillChartForm::Caption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* menu = new QMenuBar(this);
    QAction* searchAction = menu->addAction("&Search");
    connect(searchAction, &QAction::triggered, this, &DrillChartWindow::search);
    layout->setMenuBar(menu);

    list_ = new QListWidget(this);
    list_->setObjectName(DrillChartForm::DrillList);
    list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    list_->setFlow(QListView::TopToBottom);
    list_->setWrapping(true);
    list_->setResizeMode(QListView::Adjust);
    list_->setUniformItemSizes(true);
    layout->addWidget(list_);
    // The columns follow the list's own width, which it has only once it is laid out.
    list_->viewport()->installEventFilter(this);
    fill();
    // Wide enough for every column at its widest row, as far as the screen allows.
    int width = ColumnCount() * list_->gridSize().width() + 2 * list_->frameWidth() +
                style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        width = std::min(width, screen->availableGeometry().width());
    resize(std::max(width, 900), 560);
}

void DrillChartWindow::fill() {
    list_->clear();
    for (const std::string& entry : model_.entries()) list_->addItem(ToQt(entry));
    list_->setCurrentRow(model_.selected());
    layOutColumns();
}

void DrillChartWindow::layOutColumns() {
    // A column is never narrower than its widest row, a row never lower than its text.
    const QFontMetrics metrics = list_->fontMetrics();
    int widest = 0;
    for (int row = 0; row < list_->count(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(list_->item(row)->text()));
    const int width =
        std::max(list_->viewport()->width() / ColumnCount(), widest + metrics.averageCharWidth());
    const int height = std::max(metrics.height() + 2, list_->sizeHintForRow(0));
    list_->setGridSize(QSize(width, height));
}

bool DrillChartWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_->viewport() && event->type() == QEvent::Resize) layOutColumns();
    return QDialog::eventFilter(watched, event);
}

void DrillChartWindow::search() {
    model_.search();
    fill();  // the search read the file afresh
    if (model_.selected() < 0)
        list_->clearSelection();
    else
        list_->scrollToItem(list_->currentItem());
}

void DrillChartWindow::showEvent(QShowEvent* event) {
    // The model read the file when it was made; later openings read it afresh.
    if (!event->spontaneous() && shownBefore_) {
        model_.load();
        fill();
    }
    shownBefore_ = true;
    QDialog::showEvent(event);
}

}  // namespace lathpad
