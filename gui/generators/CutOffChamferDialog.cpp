#include "generators/CutOffChamferDialog.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "app/QtUi.h"
#include "datapage/FormBinding.h"
#include "generators/GeneratorCommand.h"

namespace lathpad {

void CutOffChamferSketch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width(), h = height();
    auto pen = [&](const char* key) { return QPen(Qt::black, highlight() == key ? 3 : 1); };
    const double axis = h * 0.85, stockY = h * 0.15, turnedY = h * 0.3, chamferY = h * 0.45;
    const double partEnd = w * 0.55, chamferStart = w * 0.42;

    p.setPen(QPen(Qt::gray, 1, Qt::DashDotLine));
    p.drawLine(QPointF(10, axis), QPointF(w - 10, axis));
    p.setPen(pen(CutOffChamferForm::StockDiameterField));
    p.drawLine(QPointF(10, stockY), QPointF(w - 10, stockY));
    p.setPen(pen(CutOffChamferForm::TurnedDiameterField));
    p.drawLine(QPointF(10, turnedY), QPointF(chamferStart, turnedY));
    p.setPen(pen(CutOffChamferForm::ChamferAngleField));
    p.drawLine(QPointF(chamferStart, turnedY), QPointF(partEnd, chamferY));
    if (highlight() == CutOffChamferForm::ChamferAngleField)
        p.drawText(QPointF(partEnd + 4, turnedY + 12), "Angle--");
    p.setPen(pen(CutOffChamferForm::ChamferLengthField));
    p.drawLine(QPointF(chamferStart, turnedY - 12), QPointF(chamferStart, turnedY - 4));
    p.drawLine(QPointF(partEnd, turnedY - 12), QPointF(partEnd, turnedY - 4));
    p.drawText(QPointF((chamferStart + partEnd) / 2 - 3, turnedY - 14), "L");
    p.setPen(pen(CutOffChamferForm::ChamferDiameterField));
    p.drawLine(QPointF(partEnd, chamferY), QPointF(partEnd, axis));
    p.drawText(QPointF(partEnd + 4, (chamferY + axis) / 2), "D");
    // The cut-off tool with its nose radius, beside the part end.
    const double toolX = partEnd + 6, toolTip = chamferY - 20;
    p.setPen(pen(CutOffChamferForm::NoseRadiusField));
    p.drawEllipse(QPointF(toolX + 5, toolTip + 5), 5, 5);
    p.setPen(QPen(Qt::darkBlue, 1));
    p.drawRect(QRectF(toolX, 4, 10, toolTip - 4));
    p.setPen(pen(CutOffChamferForm::ApproachField));
    p.drawLine(QPointF(toolX + 20, 4), QPointF(toolX + 20, stockY));
    p.drawText(QPointF(toolX + 24, stockY - 2), "P");
}

CutOffChamferDialog::CutOffChamferDialog(CutOffChamferForm& model, QWidget* parent)
    : QDialog(parent),
      model_(model),
      binding_(new FormBinding(model, this)),
      sketch_(new CutOffChamferSketch(this)) {
    setWindowTitle(tr("Cut Off Chamfer-Rad"));
    auto* form = new QFormLayout;
    const std::pair<const char*, QString> rows[] = {
        {CutOffChamferForm::StockDiameterField, tr("&Stock Diameter=")},
        {CutOffChamferForm::TurnedDiameterField, tr("&Turned Diameter=")},
        {CutOffChamferForm::ChamferAngleField, tr("Chamfer &Angle=")},
        {CutOffChamferForm::ChamferLengthField, tr("Chamfer &Length=")},
        {CutOffChamferForm::ChamferDiameterField, tr("&Chamfer Diameter=")},
        {CutOffChamferForm::NoseRadiusField, tr("Tool Nose &Radius=")},
        {CutOffChamferForm::ApproachField, tr("Approach Dist X (rad):")}};
    for (const auto& [key, caption] : rows) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(key);
        binding_->bind(edit, key);
        form->addRow(caption, edit);
    }
    connect(binding_, &FormBinding::focused, sketch_, &CutOffChamferSketch::setHighlight);
    // The sketch itself, not the dialog: a field also loses the focus while the dialog
    // is torn down.
    connect(binding_, &FormBinding::left, sketch_,
            [sketch = sketch_] { sketch->setHighlight({}); });

    auto* fields = new QVBoxLayout;
    fields->addLayout(form);
    fields->addLayout(CommandButtons(this, tr("Make Code"), CutOffChamferForm::MakeCodeCommand,
                                     CutOffChamferForm::CloseCommand,
                                     &CutOffChamferDialog::makeCode));
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(sketch_, 1);
}

void CutOffChamferDialog::makeCode() {
    binding_->store();
    model_.run(CutOffChamferForm::MakeCodeCommand);
    if (model_.output().empty()) return;
    PutOnClipboard(model_.output());
    accept();
}

}  // namespace lathpad
