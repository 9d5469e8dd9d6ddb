#pragma once
// The tool nose radius window (Rad): radius and angle, a sketch of the tool on the
// taper, and the compensation printed on the window.

#include "app/Ui.h"
#include "calc/CalcWindowBase.h"
#include "calc/NoseRadiusForm.h"

namespace lathpad {

class NoseRadiusWindow : public CalcWindowBase {
    Q_OBJECT
  public:
    explicit NoseRadiusWindow(Ui& ui, QWidget* parent = nullptr);

    NoseRadiusForm& model() { return model_; }

  protected:
    void activate() override;
    void paintEvent(QPaintEvent* event) override;

  private:
    NoseRadiusForm model_;
};

}  // namespace lathpad
