#pragma once
// The progress window of a print job ("Printing", no close box): what is printed, to
// which device, the step under way, and "Cancel", which ends the job at the next line.

#include <QDialog>

#include "print/ListingPainter.h"

class QLabel;
class QPagedPaintDevice;
class QPushButton;

namespace lathpad {

class PrintJobWindow : public QDialog {
    Q_OBJECT
  public:
    PrintJobWindow(const QString& printed, const QString& deviceName, QWidget* parent = nullptr);
    // The normal pointer comes back when the window goes.
    ~PrintJobWindow() override;

    // Label1: the step under way.
    void setStep(const QString& step);
    QString step() const;
    // The hourglass while the lines are measured; sending shows the normal pointer.
    void setBusy(bool busy);
    // Draws the listing; false when cancelled or when the device refused the job.
    bool print(QPagedPaintDevice& device, const PrintLayout& layout, const ListingSetup& setup);
    bool cancelled() const { return cancelled_; }
    QPushButton* cancelButton() const { return cancel_; }

  signals:
    // A body line of `page` went to the device; the job goes on unless it was cancelled.
    void lineSent(int page);

  private:
    QLabel* step_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool cancelled_ = false;
    bool busy_ = false;
};

}  // namespace lathpad
