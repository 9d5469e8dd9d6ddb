#pragma once
// "Cut-Off Tool Type": the cut-off tool's hand and dimensions over the CutOffToolForm model.

#include <QDialog>
#include <optional>
#include <string>

#include "generators/CutOffToolForm.h"

class QGroupBox;
class QRadioButton;

namespace lathpad {

class FormBinding;

class CutOffToolDialog : public QDialog {
    Q_OBJECT
  public:
    CutOffToolDialog(CutOffToolForm& model, QWidget* parent = nullptr);

    QRadioButton* hand(int index) const { return hands_[index]; }
    QGroupBox* dimensions() const { return dimensions_; }
    FormBinding* binding() const { return binding_; }

  public slots:
    void accept() override;

  private:
    void chooseHand(int index);

    CutOffToolForm& model_;
    FormBinding* binding_;
    QRadioButton* hands_[2] = {};
    QGroupBox* dimensions_;
    QWidget* sketch_;
};

// Shows the window for a new program; its CutOffZ when accepted.
std::optional<std::string> ChooseCutOffTool(QWidget* parent, const FormContext& context);

}  // namespace lathpad
