#pragma once
// The CNC calculator window (frmCalc): a readout, the operator label and the key
// buttons. The window itself traps the keyboard, so every key of the key map works
// without clicking; the buttons never take the focus.

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "base/Ui.h"
#include "calc/CalcForm.h"
#include "calc/CalcWindowBase.h"

namespace lathpad {

class CncCalculatorWindow : public CalcWindowBase {
    Q_OBJECT
  public:
    CncCalculatorWindow(Ui& ui, const FormContext& context, QWidget* parent = nullptr);

    CalcForm& model() override { return model_; }
    QString readout() const { return readout_->text(); }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closing() override;

  private:
    QPushButton* addButton(QGridLayout* grid, const char* caption, const std::string& command,
                           int row, int column, int columnSpan = 1);
    void run(const std::string& command);
    void showModel();

    CalcForm model_;
    QLabel* readout_;
    QLabel* opLabel_;
};

}  // namespace lathpad
