#pragma once
// The tool nose radius window (Rad): radius and angle, a sketch of the tool on the
// taper, and the compensation printed on the window.

#include "base/Ui.h"
#include "calc/CalcWindowBase.h"
#include "calc/NoseRadiusForm.h"

namespace lathpad {

class NoseRadiusWindow : public CalcWindowBase {
    Q_OBJECT
  public:
    NoseRadiusWindow(Ui& ui, const FormContext& context, QWidget* parent = nullptr);

    NoseRadiusForm& model() override { return model_; }

  protected:
    void activate() override;
    void paintEvent(QPaintEvent* event) override;

  private:
    NoseRadiusForm model_;
};

}  // namespace lathpad
