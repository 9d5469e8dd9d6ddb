#pragma once
// The parts calculator window (frmParts).

#include "base/Ui.h"
#include "calc/CalcWindowBase.h"
#include "calc/PartsForm.h"

namespace lathpad {

class PartsWindow : public CalcWindowBase {
    Q_OBJECT
  public:
    PartsWindow(Ui& ui, const FormContext& context, QWidget* parent = nullptr);

    PartsForm& model() override { return model_; }
    void calc();

  private:
    PartsForm model_;
};

}  // namespace lathpad
