#include "generators/CutOffToolDialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/QtUi.h"
#include "datapage/FormBinding.h"

namespace lathpad {

namespace {

// The cut-off blade against the part face; for a left hand tool the blade sits on
// the other side with its A and B dimensions marked.
class CutOffSketch : public QWidget {
  public:
    CutOffSketch(const CutOffToolForm& model, QWidget* parent) : QWidget(parent), model_(model) {
        setMinimumSize(200, 120);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const double w = width(), h = height();
        const double face = w * 0.5;
        p.drawLine(QPointF(10, h * 0.7), QPointF(face, h * 0.7));
        p.drawLine(QPointF(face, h * 0.7), QPointF(face, h - 5));
        const bool left = model_.leftHand();
        const double blade = left ? face - 30 : face + 4;
        p.setPen(QPen(Qt::darkBlue, 2));
        p.drawRect(QRectF(blade, 5, 26, h * 0.7 - 10));
        if (!left) return;
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(QPointF(blade, h * 0.7), QPointF(face, h * 0.7 + 10));
        p.drawText(QPointF(blade + 2, h * 0.7 + 22), "A");
        p.drawLine(QPointF(blade + 26, 14), QPointF(blade + 60, 14));
        p.drawText(QPointF(blade + 64, 18), "B");
    }

  private:
    const CutOffToolForm& model_;
};

}  // namespace

CutOffToolDialog::CutOffToolDialog(CutOffToolForm& model, QWidget* parent)
    : QDialog(parent),
      model_(model),
      binding_(new FormBinding(model, this)),
      dimensions_(new QGroupBox(tr("Tool &Dimentions"), this)),
      sketch_(new CutOffSketch(model, this)) {
    setWindowTitle(tr("Cut-Off Tool Type"));
    auto* layout = new QVBoxLayout(this);

    auto* type = new QGroupBox(tr("Tool &Type"), this);
    auto* typeLayout = new QVBoxLayout(type);
    hands_[0] = new QRadioButton(tr("&Right Hand"), type);
    hands_[1] = new QRadioButton(tr("&Left Hand"), type);
    for (int i = 0; i < 2; ++i) {
        typeLayout->addWidget(hands_[i]);
        connect(hands_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) chooseHand(i);
        });
    }
    layout->addWidget(type);

    auto* dims = new QFormLayout(dimensions_);
    const std::pair<const char*, QString> dimensionRows[] = {
        {CutOffToolForm::DimensionAField, tr("&A Dimention=")},
        {CutOffToolForm::DimensionBField, tr("&B Dimention=")}};
    for (const auto& [key, caption] : dimensionRows) {
        auto* edit = new QLineEdit(dimensions_);
        edit->setObjectName(key);
        binding_->bind(edit, key);
        dims->addRow(caption, edit);
    }
    layout->addWidget(dimensions_);

    auto* facingForm = new QFormLayout;
    auto* facing = new QLineEdit(this);
    facing->setObjectName(CutOffToolForm::FacingField);
    binding_->bind(facing, CutOffToolForm::FacingField);
    facingForm->addRow(tr("&Facing Amount="), facing);
    layout->addLayout(facingForm);
    layout->addWidget(sketch_);

    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(CutOffToolForm::OkCommand);
    connect(ok, &QPushButton::clicked, this, &CutOffToolDialog::accept);
    layout->addWidget(ok);

    hands_[model.option(CutOffToolForm::HandChoice)]->setChecked(true);
    chooseHand(model.option(CutOffToolForm::HandChoice));
}

void CutOffToolDialog::chooseHand(int index) {
    model_.chooseOption(CutOffToolForm::HandChoice, index);
    dimensions_->setVisible(model_.leftHand());
    sketch_->update();
}

void CutOffToolDialog::accept() {
    binding_->store();
    model_.run(CutOffToolForm::OkCommand);
    QDialog::accept();
}

std::optional<std::string> ChooseCutOffTool(QWidget* parent, const FormContext& context) {
    QtUi ui(parent);
    CutOffToolForm model(ui, context);
    CutOffToolDialog(model, parent).exec();
    if (!model.accepted()) return std::nullopt;
    return model.output();
}

}  // namespace lathpad
