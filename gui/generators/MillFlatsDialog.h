#pragma once
// "Milling Flats": the mill flats code over the MillFlatsForm model. The option frames
// follow the machine type; a sketch of the part, its flats and the endmill draws what
// the focused field sets heavier.

#include <QDialog>
#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "generators/MillFlatsForm.h"
#include "generators/SketchPlane.h"

class QGroupBox;
class QRadioButton;

namespace lathpad {

class FormBinding;

class MillFlatsSketch : public FieldSketch {
    Q_OBJECT
  public:
    explicit MillFlatsSketch(QWidget* parent = nullptr) : FieldSketch(180, 180, parent) {}

  protected:
    void paintEvent(QPaintEvent* event) override;
};

class MillFlatsDialog : public QDialog {
    Q_OBJECT
  public:
    MillFlatsDialog(MillFlatsForm& model, QWidget* parent = nullptr);
    FormBinding* binding() const { return binding_; }
    MillFlatsSketch* sketch() const { return sketch_; }
    // Choice `index` of an option group ("Option1" ... "Option5").
    QRadioButton* choice(const std::string& group, int index) const {
        return choices_.at(group).at(index);
    }
    QGroupBox* frame(const std::string& group) const { return frames_.at(group); }

  private:
    QGroupBox* addGroup(const std::string& group, const QString& caption,
                        const std::vector<QString>& captions);
    void choose(const std::string& group, int index);
    // Shows the model's choices and which frames and choices the machine offers.
    void refreshChoices();
    void makeCode();

    MillFlatsForm& model_;
    FormBinding* binding_;
    MillFlatsSketch* sketch_;
    std::map<std::string, std::vector<QRadioButton*>> choices_;
    std::map<std::string, QGroupBox*> frames_;
    bool refreshing_ = false;
};

}  // namespace lathpad
