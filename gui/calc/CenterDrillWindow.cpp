#include "calc/CenterDrillWindow.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "app/QtUi.h"
#include "app/Twips.h"

namespace lathpad {

CenterDrillWindow::CenterDrillWindow(Ui& ui, const FormContext& context, QWidget* parent)
    : CalcWindowBase(parent), model_(ui, context) {
    setObjectName("CDrill");
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* grid = new QGridLayout;
    const char* captions[] = {"Hole &Diam. =", "Cham. &Amount=", "&Cham. Diam.="};
    const char* keys[] = {CenterDrillForm::HoleDiameterField, CenterDrillForm::ChamferAmountField,
                          CenterDrillForm::ChamferDiameterField};
    for (int i = 0; i < 3; ++i) {
        QLineEdit* edit = addTypingEdit(model_, keys[i]);
        auto* label = new QLabel(captions[i], this);
        label->setBuddy(edit);
        grid->addWidget(label, 0, 2 * i);
        grid->addWidget(edit, 0, 2 * i + 1);
    }
    grid->addWidget(addCloseButton(CenterDrillForm::CloseCommand), 0, 6);
    grid->addWidget(new QLabel(CenterDrillForm::Note, this), 1, 0, 1, 7);
    grid->setRowStretch(2, 1);
    setLayout(grid);
    // Room for the table below the fields.
    resize(fontMetrics().horizontalAdvance(QString(64, 'x')),
           TwipsToScreenPixels(1400) + 24 * fontMetrics().height());
    setWindowTitle(ToQt(model_.caption()));
}

void CenterDrillWindow::activate() {
    model_.activate();
    setWindowTitle(ToQt(model_.caption()));
}

void CenterDrillWindow::paintEvent(QPaintEvent* event) {
    CalcWindowBase::paintEvent(event);
    QPainter painter(this);
    const QFontMetrics metrics(font());
    int y = TwipsToScreenPixels(1400) + metrics.ascent();
    for (const std::string& line : model_.tableLines()) {
        painter.drawText(metrics.averageCharWidth(), y, ToQt(line));
        y += metrics.height();
    }
}

}  // namespace lathpad
