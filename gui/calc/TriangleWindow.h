#pragma once
// The right triangle window (Tri): two angles, three sides and a sketch naming them.

#include "base/Ui.h"
#include "calc/CalcWindowBase.h"
#include "calc/TriangleForm.h"

namespace lathpad {

class TriangleWindow : public CalcWindowBase {
    Q_OBJECT
  public:
    TriangleWindow(Ui& ui, const FormContext& context, QWidget* parent = nullptr);

    TriangleForm& model() override { return model_; }

  protected:
    void activate() override { model_.activate(); }
    void closing() override { model_.closeWindow(); }
    void paintEvent(QPaintEvent* event) override;

  private:
    TriangleForm model_;
    QWidget* sketch_;
};

}  // namespace lathpad
