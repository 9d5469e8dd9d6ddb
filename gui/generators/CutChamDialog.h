#pragma once
// "Cut Off Chamfer-Rad": the cut-off chamfer code over the CutCham model, with a
// sketch that shows which element the focused field sets.

#include <QDialog>
#include <QWidget>

#include "generators/CutOffChamfer.h"

namespace lathpad {

class FormBinding;

// The part end, the chamfer and the cut-off tool; the element of `highlight`
// ("S", "T", "A", "L", "D", "R", "P" or empty) is drawn heavier.
class CutChamSketch : public QWidget {
    Q_OBJECT
  public:
    explicit CutChamSketch(QWidget* parent = nullptr) : QWidget(parent) {
        setMinimumSize(260, 200);
    }
    void setHighlight(const QString& key) {
        highlight_ = key;
        update();
    }
    const QString& highlight() const { return highlight_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString highlight_;
};

class CutChamDialog : public QDialog {
    Q_OBJECT
  public:
    CutChamDialog(CutCham& model, QWidget* parent = nullptr);
    FormBinding* binding() const { return binding_; }
    CutChamSketch* sketch() const { return sketch_; }

  private:
    void makeCode();

    CutCham& model_;
    FormBinding* binding_;
    CutChamSketch* sketch_;
};

}  // namespace lathpad
