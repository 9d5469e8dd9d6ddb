#include "print/PrintJobWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace lathpad {

PrintJobWindow::PrintJobWindow(const QString& printed, const QString& deviceName, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("frmPrinter");
    setWindowTitle("Printing " + printed);
    setWindowModality(Qt::ApplicationModal);
    auto* device = new QLabel("Printing to: " + deviceName, this);
    device->setObjectName("Label2");
    step_ = new QLabel("Checking Printer information...", this);
    step_->setObjectName("Label1");
    cancel_ = new QPushButton("Cancel", this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(device);
    layout->addWidget(step_);
    layout->addWidget(cancel_, 0, Qt::AlignHCenter);
    connect(cancel_, &QPushButton::clicked, this, [this] { cancelled_ = true; });
}

PrintJobWindow::~PrintJobWindow() { setBusy(false); }

void PrintJobWindow::setBusy(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void PrintJobWindow::setStep(const QString& step) {
    step_->setText(step);
    QApplication::processEvents();
}

QString PrintJobWindow::step() const { return step_->text(); }

bool PrintJobWindow::print(QPagedPaintDevice& device, const PrintLayout& layout,
                           const ListingSetup& setup) {
    setBusy(false);
    setStep("Sending data to printer...");
    if (cancelled_) return false;
    QPainter painter;
    if (!painter.begin(&device)) return false;
    int shownPage = 0;
    const bool finished = PaintListing(painter, device, layout, setup, [&](int page) {
        if (page != shownPage) {
            shownPage = page;
            setStep(QString("Printing Page %1 of %2").arg(page).arg(layout.pageCount));
        }
        emit lineSent(page);
        QApplication::processEvents();
        return !cancelled_;
    });
    // A cancelled job is discarded rather than sent with what it has so far.
    if (!finished)
        if (auto* printer = dynamic_cast<QPrinter*>(&device)) printer->abort();
    painter.end();
    return finished;
}

}  // namespace lathpad
