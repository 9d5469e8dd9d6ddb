#pragma once
// The speed and feed window (Sfm).

#include <QLabel>
#include <map>

#include "base/Ui.h"
#include "calc/CalcWindowBase.h"
#include "calc/SfmForm.h"

namespace lathpad {

class SfmWindow : public CalcWindowBase {
    Q_OBJECT
  public:
    SfmWindow(Ui& ui, const FormContext& context, QWidget* parent = nullptr);

    SfmForm& model() override { return model_; }
    QString timeLabel() const { return time_->text(); }

  protected:
    void activate() override;
    void closing() override { model_.closeWindow(); }
    void keyPressEvent(QKeyEvent* event) override;
    void showResults() override;

  private:
    SfmForm model_;
    std::map<std::string, QLabel*> captions_;
    QLabel* time_;
};

}  // namespace lathpad
