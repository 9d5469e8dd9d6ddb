#pragma once
// "Peck Drill Menu (CNC sub program)": the peck drill sub-program over the
// PeckDrillForm model; the program goes to the file the user names.

#include <QDialog>

#include "generators/PeckDrillForm.h"

namespace lathpad {

class FormBinding;

class PeckDrillDialog : public QDialog {
    Q_OBJECT
  public:
    PeckDrillDialog(PeckDrillForm& model, QWidget* parent = nullptr);
    FormBinding* binding() const { return binding_; }

  private:
    void makeProgram();

    PeckDrillForm& model_;
    FormBinding* binding_;
};

}  // namespace lathpad
