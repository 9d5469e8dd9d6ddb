#pragma once
// The centre drill window (CDrill): three fields and the table of CEN-INFO.TXT drawn
// on the window, with the depth for every drill that can make the chamfer.

#include "base/Ui.h"
#include "calc/CalcWindowBase.h"
#include "calc/CenterDrillForm.h"

namespace lathpad {

class CenterDrillWindow : public CalcWindowBase {
    Q_OBJECT
  public:
    CenterDrillWindow(Ui& ui, const FormContext& context, QWidget* parent = nullptr);

    CenterDrillForm& model() override { return model_; }

  protected:
    void activate() override;
    void closing() override { model_.closeWindow(); }
    void paintEvent(QPaintEvent* event) override;

  private:
    CenterDrillForm model_;
};

}  // namespace lathpad
