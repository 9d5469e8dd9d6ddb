#pragma once
// "Blend Radius on Angles": the blended path over the BlendRadiusForm model, with a
// sketch of the chosen machining direction.

#include <QDialog>
#include <QWidget>

#include "generators/BlendRadiusForm.h"

class QRadioButton;

namespace lathpad {

class FormBinding;

// The angled surface between its two corners with the blend radius circles, for
// front turning (face, angle up, diameter) or back turning (diameter, angle down, face).
class BlendRadiusSketch : public QWidget {
    Q_OBJECT
  public:
    explicit BlendRadiusSketch(QWidget* parent = nullptr) : QWidget(parent) {
        setMinimumSize(220, 170);
    }
    void setBackTurning(bool back) {
        back_ = back;
        update();
    }
    bool backTurning() const { return back_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool back_ = false;
};

class BlendRadiusDialog : public QDialog {
    Q_OBJECT
  public:
    BlendRadiusDialog(BlendRadiusForm& model, QWidget* parent = nullptr);
    FormBinding* binding() const { return binding_; }
    BlendRadiusSketch* sketch() const { return sketch_; }
    QRadioButton* direction(int index) const { return directions_[index]; }

  private:
    void chooseDirection(int index);
    void calculate();

    BlendRadiusForm& model_;
    FormBinding* binding_;
    BlendRadiusSketch* sketch_;
    QRadioButton* directions_[2] = {};
};

}  // namespace lathpad
