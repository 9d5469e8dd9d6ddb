#include "calc/NoseRadiusWindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "app/QtUi.h"
#include "app/Twips.h"

namespace lathpad {

NoseRadiusWindow::NoseRadiusWindow(Ui& ui, const FormContext& context, QWidget* parent)
    : CalcWindowBase(parent), model_(ui, context) {
    setObjectName("Rad");
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Tool Nose Radius=", this), 0, 0);
    grid->addWidget(addTypingEdit(model_, NoseRadiusForm::NoseRadiusField), 0, 1);
    grid->addWidget(new QLabel("Angle from X= ", this), 1, 0);
    grid->addWidget(addTypingEdit(model_, NoseRadiusForm::AngleField), 1, 1);
    grid->addWidget(addCloseButton(NoseRadiusForm::CloseCommand), 0, 2);
    grid->setRowStretch(2, 1);
    resize(TwipsToScreenPixels(5200), TwipsToScreenPixels(3600));
    setWindowTitle(ToQt(model_.caption()));
}

void NoseRadiusWindow::activate() {
    model_.activate();
    setWindowTitle(ToQt(model_.caption()));
}

void NoseRadiusWindow::paintEvent(QPaintEvent* event) {
    CalcWindowBase::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int top = TwipsToScreenPixels(1300);
    painter.drawText(TwipsToScreenPixels(250), top + painter.fontMetrics().ascent(),
                     ToQt(model_.result()));

    // The tool nose on a taper: the circle touches the taper line, the shifts
    // measured from the sharp corner it would have.
    const QPointF nose(TwipsToScreenPixels(1500), top + 90);
    const double r = 30;
    painter.drawEllipse(nose, r, r);
    painter.drawLine(QPointF(nose.x() - r, nose.y() - 70), QPointF(nose.x() - r, nose.y() + r));
    painter.drawLine(QPointF(nose.x() - r, nose.y() + r), QPointF(nose.x() + 110, nose.y() + r));
    painter.drawLine(QPointF(nose.x() - r, nose.y() + r), QPointF(nose.x() + 60, nose.y() - 60));
    painter.drawText(QPointF(nose.x() + 60, nose.y() + r + 18), "W");
    painter.drawText(QPointF(nose.x() - r - 100, nose.y()), "U- (in diam)");
}

}  // namespace lathpad
