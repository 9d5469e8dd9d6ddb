#pragma once
// The tap drill window (Tap): diameter, pitch and percentage of thread, cut or roll
// tap, the common sizes of TAPDRILL.TXT in an inch and a metric list, and the drill
// chart one button away.

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

#include "base/Ui.h"
#include "calc/CalcWindowBase.h"
#include "calc/TapDrillForm.h"

namespace lathpad {

class TapDrillWindow : public CalcWindowBase {
    Q_OBJECT
  public:
    TapDrillWindow(Ui& ui, const FormContext& context, QWidget* parent = nullptr);

    TapDrillForm& model() override { return model_; }
    QString resultLabel() const { return result_->text(); }
    QListWidget* list(int index) const { return index == 0 ? inchList_ : metricList_; }

  protected:
    void activate() override;
    void closing() override { model_.closeWindow(); }
    void showResults() override;

  private:
    void fillLists();
    void chooseCommonSize(const char* group, QListWidgetItem* item);
    void showDrillChart();

    Ui& ui_;
    TapDrillForm model_;
    QRadioButton* cutTap_;
    QRadioButton* rollTap_;
    QListWidget* inchList_;
    QListWidget* metricList_;
    QLabel* result_;
};

}  // namespace lathpad
