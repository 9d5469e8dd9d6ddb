#pragma once
// The drill chart (drills): the sizes of DRILLDAT.TXT in columns filling the window,
// and "&Search" for a decimal size. Loaded afresh on each opening.

#include <QDialog>
#include <QListWidget>

#include "base/Ui.h"
#include "calc/DrillChartForm.h"

namespace lathpad {

class DrillChartWindow : public QDialog {
    Q_OBJECT
  public:
    DrillChartWindow(Ui& ui, const FormContext& context, QWidget* parent = nullptr);

    DrillChartForm& model() { return model_; }
    QListWidget* list() const { return list_; }
    // Asks for a size and selects the drill just below it.
    void search();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void fill();
    void layOutColumns();

    DrillChartForm model_;
    QListWidget* list_;
    bool shownBefore_ = false;
};

}  // namespace lathpad
