#pragma once
// "Cut-Off Tool Type": the cut-off tool's hand and dimensions over the CutOff model.

#include <QDialog>
#include <optional>
#include <string>

#include "generators/CutOffTool.h"

class QGroupBox;
class QRadioButton;

namespace lathpad {

class FormBinding;

class CutOffDialog : public QDialog {
    Q_OBJECT
  public:
    CutOffDialog(CutOff& model, QWidget* parent = nullptr);

    QRadioButton* hand(int index) const { return hands_[index]; }
    QGroupBox* dimensions() const { return dimensions_; }
    FormBinding* binding() const { return binding_; }

  public slots:
    void accept() override;

  private:
    void chooseHand(int index);

    CutOff& model_;
    FormBinding* binding_;
    QRadioButton* hands_[2] = {};
    QGroupBox* dimensions_;
    QWidget* sketch_;
};

// Shows the window for a new program; its CutOffZ when accepted.
std::optional<std::string> ChooseCutOffTool(QWidget* parent, const FormContext& context);

}  // namespace lathpad
