#pragma once
// "Groove Programming": the grooving code over the GrooveForm model, with a sketch of
// the groove and the tool that draws the element of the focused field heavier.

#include <QDialog>
#include <QWidget>

#include "generators/GrooveForm.h"

class QCheckBox;
class QRadioButton;

namespace lathpad {

class FormBinding;

class GrooveSketch : public QWidget {
    Q_OBJECT
  public:
    explicit GrooveSketch(QWidget* parent = nullptr) : QWidget(parent) { setMinimumSize(240, 180); }
    // `highlight`: a key of GrooveForm or empty.
    void show(const QString& highlight, bool chamfer, bool bottomRadius, bool toolRadius);
    const QString& highlight() const { return highlight_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString highlight_;
    bool chamfer_ = true;
    bool bottomRadius_ = false;
    bool toolRadius_ = false;
};

class GrooveDialog : public QDialog {
    Q_OBJECT
  public:
    GrooveDialog(GrooveForm& model, QWidget* parent = nullptr);
    ~GrooveDialog() override;
    FormBinding* binding() const { return binding_; }
    GrooveSketch* sketch() const { return sketch_; }

  private:
    void chooseCorner(int index);
    void showSketch(const QString& highlight);
    void makeCode();

    GrooveForm& model_;
    FormBinding* binding_;
    GrooveSketch* sketch_;
    QRadioButton* corners_[2] = {};
    QCheckBox* finishOnly_;
};

}  // namespace lathpad
