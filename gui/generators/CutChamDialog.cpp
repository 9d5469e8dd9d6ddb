#include "generators/CutChamDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "app/QtUi.h"
#include "datapage/FormBinding.h"

namespace lathpad {

void CutChamSketch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width(), h = height();
    auto pen = [&](const char* key) { return QPen(Qt::black, highlight_ == key ? 3 : 1); };
    const double axis = h * 0.85, stockY = h * 0.15, turnedY = h * 0.3, chamferY = h * 0.45;
    const double partEnd = w * 0.55, chamferStart = w * 0.42;

    p.setPen(QPen(Qt::gray, 1, Qt::DashDotLine));
    p.drawLine(QPointF(10, axis), QPointF(w - 10, axis));
    p.setPen(pen("S"));
    p.drawLine(QPointF(10, stockY), QPointF(w - 10, stockY));
    p.setPen(pen("T"));
    p.drawLine(QPointF(10, turnedY), QPointF(chamferStart, turnedY));
    p.setPen(pen("A"));
    p.drawLine(QPointF(chamferStart, turnedY), QPointF(partEnd, chamferY));
    if (highlight_ == "A") p.drawText(QPointF(partEnd + 4, turnedY + 12), "Angle--");
    p.setPen(pen("L"));
    p.drawLine(QPointF(chamferStart, turnedY - 12), QPointF(chamferStart, turnedY - 4));
    p.drawLine(QPointF(partEnd, turnedY - 12), QPointF(partEnd, turnedY - 4));
    p.drawText(QPointF((chamferStart + partEnd) / 2 - 3, turnedY - 14), "L");
    p.setPen(pen("D"));
    p.drawLine(QPointF(partEnd, chamferY), QPointF(partEnd, axis));
    p.drawText(QPointF(partEnd + 4, (chamferY + axis) / 2), "D");
    // The cut-off tool with its nose radius, beside the part end.
    const double toolX = partEnd + 6, toolTip = chamferY - 20;
    p.setPen(pen("R"));
    p.drawEllipse(QPointF(toolX + 5, toolTip + 5), 5, 5);
    p.setPen(QPen(Qt::darkBlue, 1));
    p.drawRect(QRectF(toolX, 4, 10, toolTip - 4));
    p.setPen(pen("P"));
    p.drawLine(QPointF(toolX + 20, 4), QPointF(toolX + 20, stockY));
    p.drawText(QPointF(toolX + 24, stockY - 2), "P");
}

CutChamDialog::CutChamDialog(CutCham& model, QWidget* parent)
    : QDialog(parent),
      model_(model),
      binding_(new FormBinding(model, this)),
      sketch_(new CutChamSketch(this)) {
    setWindowTitle(tr("Cut Off Chamfer-Rad"));
    auto* form = new QFormLayout;
    const std::pair<const char*, QString> rows[] = {
        {"S", tr("&Stock Diameter=")},      {"T", tr("&Turned Diameter=")},
        {"A", tr("Chamfer &Angle=")},       {"L", tr("Chamfer &Length=")},
        {"D", tr("&Chamfer Diameter=")},    {"R", tr("Tool Nose &Radius=")},
        {"P", tr("Approach Dist X (rad):")}};
    for (const auto& [key, caption] : rows) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(key);
        binding_->bind(edit, key);
        form->addRow(caption, edit);
    }
    connect(binding_, &FormBinding::focused, sketch_, &CutChamSketch::setHighlight);
    connect(binding_, &FormBinding::left, sketch_, [this] { sketch_->setHighlight({}); });

    auto* make = new QPushButton(tr("Make Code"), this);
    make->setObjectName("CSCmd1");
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName("CSCmd2");
    connect(make, &QPushButton::clicked, this, &CutChamDialog::makeCode);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* fields = new QVBoxLayout;
    fields->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(make);
    buttons->addWidget(close);
    fields->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(sketch_, 1);
}

void CutChamDialog::makeCode() {
    binding_->store();
    model_.run("CSCmd1");
    if (model_.output().empty()) return;
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(ToQt(model_.output()));
    accept();
}

}  // namespace lathpad
