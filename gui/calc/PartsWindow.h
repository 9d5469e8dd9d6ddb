#pragma once
// The parts calculator window (frmParts).

#include "app/Ui.h"
#include "calc/CalcWindowBase.h"
#include "calc/PartsForm.h"

namespace lathpad {

class PartsWindow : public CalcWindowBase {
    Q_OBJECT
  public:
    explicit PartsWindow(Ui& ui, QWidget* parent = nullptr);

    PartsForm& model() { return model_; }
    void calc();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    PartsForm model_;
};

}  // namespace lathpad
