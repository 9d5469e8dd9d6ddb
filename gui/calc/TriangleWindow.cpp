#include "calc/TriangleWindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "app/QtUi.h"

namespace lathpad {

TriangleWindow::TriangleWindow(Ui& ui, const FormContext& context, QWidget* parent)
    : CalcWindowBase(parent), model_(ui, context) {
    setObjectName("Tri");
    setWindowTitle(TriangleForm::Caption);
    auto* grid = new QGridLayout(this);
    sketch_ = new QWidget(this);
    sketch_->setMinimumSize(260, 160);
    grid->addWidget(sketch_, 0, 0, 1, 4);
    const char* captions[] = {"Angle B", "Angle C", "Side a", "Side b", "Side c"};
    const char* keys[] = {TriangleForm::AngleBField, TriangleForm::AngleCField,
                          TriangleForm::SideAField, TriangleForm::SideBField,
                          TriangleForm::SideCField};
    for (int i = 0; i < 5; ++i) {
        QLineEdit* edit = addFieldEdit(model_, keys[i]);
        // Leaving an angle sets the other one.
        connect(edit, &QLineEdit::editingFinished, this, [this, key = std::string(keys[i])] {
            model_.enterField(key, model_.field(key));
            refreshFields();
        });
        grid->addWidget(new QLabel(captions[i], this), 1 + i / 2, 2 * (i % 2));
        grid->addWidget(edit, 1 + i / 2, 2 * (i % 2) + 1);
    }
    auto* calculate = new QPushButton("Calculate", this);
    calculate->setObjectName(TriangleForm::CalculateCommand);
    connect(calculate, &QPushButton::clicked, this, [this] {
        model_.run(TriangleForm::CalculateCommand);
        refreshFields();
    });
    QPushButton* close = addCloseButton(TriangleForm::CloseCommand);
    grid->addWidget(calculate, 3, 2);
    grid->addWidget(close, 3, 3);
    auto* help = new QLabel(TriangleForm::HelpText, this);
    help->setWordWrap(true);
    grid->addWidget(help, 4, 0, 1, 4);
}

void TriangleWindow::paintEvent(QPaintEvent* event) {
    CalcWindowBase::paintEvent(event);
    QPainter painter(this);
    const QRect area = sketch_->geometry().adjusted(30, 20, -30, -20);
    // Right angle at the bottom left, between b (upright) and c (base).
    const QPoint right = area.bottomLeft(), top = area.topLeft(), far = area.bottomRight();
    painter.drawPolygon(QPolygon({right, top, far}));
    painter.drawRect(right.x(), right.y() - 14, 14, 14);
    painter.drawText(right + QPoint(18, -4), "90");
    painter.drawText(top + QPoint(6, 22), "C");
    painter.drawText(far + QPoint(-40, -6), "B");
    painter.drawText(QPoint(right.x() - 14, (top.y() + right.y()) / 2), "b");
    painter.drawText(QPoint((right.x() + far.x()) / 2, right.y() + 16), "c");
    painter.drawText(QPoint((top.x() + far.x()) / 2 + 6, (top.y() + far.y()) / 2 - 6), "a");
}

}  // namespace lathpad
