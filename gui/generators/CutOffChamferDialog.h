#pragma once
// "Cut Off Chamfer-Rad": the cut-off chamfer code over the CutOffChamferForm model, with a
// sketch that shows which element the focused field sets.

#include <QDialog>
#include <QWidget>

#include "generators/CutOffChamferForm.h"
#include "generators/SketchPlane.h"

namespace lathpad {

class FormBinding;

// The part end, the chamfer and the cut-off tool; the element of `highlight` (a key
// of CutOffChamferForm or empty) is drawn heavier.
class CutOffChamferSketch : public FieldSketch {
    Q_OBJECT
  public:
    explicit CutOffChamferSketch(QWidget* parent = nullptr) : FieldSketch(260, 200, parent) {}

  protected:
    void paintEvent(QPaintEvent* event) override;
};

class CutOffChamferDialog : public QDialog {
    Q_OBJECT
  public:
    CutOffChamferDialog(CutOffChamferForm& model, QWidget* parent = nullptr);
    FormBinding* binding() const { return binding_; }
    CutOffChamferSketch* sketch() const { return sketch_; }

  private:
    void makeCode();

    CutOffChamferForm& model_;
    FormBinding* binding_;
    CutOffChamferSketch* sketch_;
};

}  // namespace lathpad
