#pragma once
// The tool nose radius window (Rad): radius and angle, a sketch of the tool on the
// taper, and the compensation printed on the window.

#include <QRect>
#include <QSpacerItem>

#include "base/Ui.h"
#include "calc/CalcWindowBase.h"
#include "calc/NoseRadiusForm.h"

namespace lathpad {

class NoseRadiusWindow : public CalcWindowBase {
    Q_OBJECT
  public:
    NoseRadiusWindow(Ui& ui, const FormContext& context, QWidget* parent = nullptr);

    NoseRadiusForm& model() override { return model_; }

    // Where the result and the sketch's captions are drawn (tests: they lie inside
    // the window).
    struct Sketch {
        QRect result;
        QRect diameterCaption;
        QRect zCaption;
        QPoint nose;  // centre of the tool nose
    };
    Sketch sketch() const;

  protected:
    void activate() override;
    void paintEvent(QPaintEvent* event) override;

  private:
    NoseRadiusForm model_;
    // The room below the fields that the result and the sketch take.
    QSpacerItem* sketchArea_;
};

}  // namespace lathpad
