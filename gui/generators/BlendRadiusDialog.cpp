#include "generators/BlendRadiusDialog.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/QtUi.h"
#include "datapage/FormBinding.h"
#include "generators/GeneratorCommand.h"
#include "generators/SketchPlane.h"

namespace lathpad {

namespace {
// The sketch is drawn on a 220 x 170 plane scaled to the widget (SketchPlane.h).
constexpr double kPlaneWidth = 220, kPlaneHeight = 170;
}  // namespace

void BlendRadiusSketch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    ScaleToPlane(p, *this, kPlaneWidth, kPlaneHeight);
    QPen pen(Qt::black, 1);
    pen.setCosmetic(true);
    p.setPen(pen);
    // Corners of the angled surface: the lower one at the start for front turning.
    const QPointF low(back_ ? 150 : 70, 120), high(back_ ? 70 : 150, 40);
    const double r = 14;
    if (!back_) {
        p.drawLine(QPointF(low.x(), 150), low);    // the face rising to the start corner
        p.drawLine(low, high);                     // the angle
        p.drawLine(high, QPointF(210, high.y()));  // the diameter toward Z+
    } else {
        p.drawLine(QPointF(10, high.y()), high);  // the diameter from Z-
        p.drawLine(high, low);                    // the angle down
        p.drawLine(low, QPointF(low.x(), 150));   // the face going down
    }
    const QPointF start = back_ ? high : low, end = back_ ? low : high;
    p.drawEllipse(QPointF(start.x() + (back_ ? -r : r), start.y() + (back_ ? r : -r)), r, r);
    p.drawEllipse(QPointF(end.x() + (back_ ? -r : r), end.y() + (back_ ? r : -r)), r, r);
    p.drawText(QPointF(start.x() - 40, start.y() + (back_ ? -6 : 14)), "SX,SZ");
    p.drawText(QPointF(end.x() + 4, end.y() + (back_ ? 14 : -6)), "EX,EZ");
    p.drawText(QPointF(start.x() + 4, start.y() + (back_ ? 28 : -20)), "SA,SR");
    p.drawText(QPointF(end.x() - 44, end.y() + (back_ ? -20 : 28)), "EA,ER");
    p.drawText(QPointF(60, 166), "Z-  ---------  Z+");
}

BlendRadiusDialog::BlendRadiusDialog(BlendRadiusForm& model, QWidget* parent)
    : QDialog(parent),
      model_(model),
      binding_(new FormBinding(model, this)),
      sketch_(new BlendRadiusSketch(this)) {
    setWindowTitle(BlendRadiusForm::Caption);
    auto* form = new QFormLayout;
    for (std::size_t i = 0; i < BlendRadiusForm::FieldKeys().size(); ++i) {
        const std::string& key = BlendRadiusForm::FieldKeys()[i];
        auto* edit = new QLineEdit(this);
        edit->setObjectName(ToQt(key));
        binding_->bind(edit, key);
        form->addRow(ToQt(BlendRadiusForm::FieldLabel(i)), edit);
    }
    auto* frame = new QGroupBox(tr("Machining Direction"), this);
    auto* frameLayout = new QVBoxLayout(frame);
    directions_[0] = new QRadioButton(tr("&Front turning"), frame);
    directions_[1] = new QRadioButton(tr("&Back turning"), frame);
    directions_[model.backTurning() ? 1 : 0]->setChecked(true);
    for (int i = 0; i < 2; ++i) {
        directions_[i]->setObjectName(
            ToQt(std::string(BlendRadiusForm::DirectionChoice) + "(" + std::to_string(i) + ")"));
        frameLayout->addWidget(directions_[i]);
        connect(directions_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) chooseDirection(i);
        });
    }
    sketch_->setBackTurning(model.backTurning());

    auto* calculate = new QPushButton(tr("C&alculate"), this);
    calculate->setObjectName(BlendRadiusForm::CalculateCommand);
    auto* cancel = new QPushButton(tr("&Cancel"), this);
    cancel->setObjectName(BlendRadiusForm::CancelCommand);
    connect(calculate, &QPushButton::clicked, this, &BlendRadiusDialog::calculate);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* fields = new QVBoxLayout;
    fields->addLayout(form);
    fields->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(calculate);
    buttons->addWidget(cancel);
    fields->addLayout(buttons);
    auto* right = new QVBoxLayout;
    right->addWidget(sketch_, 1);
    right->addWidget(new QLabel(BlendRadiusForm::HintText, this));
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(right, 1);
}

void BlendRadiusDialog::chooseDirection(int index) {
    binding_->store();
    model_.chooseOption(BlendRadiusForm::DirectionChoice, index);
    sketch_->setBackTurning(model_.backTurning());
    binding_->refresh();
}

void BlendRadiusDialog::calculate() {
    RunGeneratorCommand(*this, model_, *binding_, BlendRadiusForm::CalculateCommand);
}

}  // namespace lathpad
