#include "calc/PartsWindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace lathpad {

PartsWindow::PartsWindow(Ui& ui, const FormContext& context, QWidget* parent)
    : CalcWindowBase(parent), model_(ui, context) {
    setObjectName("frmParts");
    setWindowTitle(PartsForm::Caption);
    auto* grid = new QGridLayout(this);
    const char* captions[] = {"Cycle Time (sec):",
                              "Bar Length (IN):",
                              "Minimum Remnant:",
                              "Part Length:",
                              "CutOff Width+faceing amount:",
                              "Efficiency Factor (%):",
                              "Barload Time (sec):",
                              "Hours per day / Days per week:",
                              nullptr,
                              "No. of Parts Required:"};
    const char* keys[] = {PartsForm::CycleTimeField,      PartsForm::BarLengthField,
                          PartsForm::MinimumRemnantField, PartsForm::PartLengthField,
                          PartsForm::CutOffWidthField,    PartsForm::EfficiencyField,
                          PartsForm::BarLoadTimeField,    PartsForm::HoursPerDayField,
                          PartsForm::DaysPerWeekField,    PartsForm::PartsRequiredField};
    int row = 0;
    for (int i = 0; i < 10; ++i) {
        QLineEdit* edit = addFieldEdit(model_, keys[i]);
        if (captions[i]) {
            grid->addWidget(new QLabel(captions[i], this), row, 0);
            grid->addWidget(edit, row, 1);
            ++row;
        } else {
            // Days per week share the row of hours per day.
            grid->addWidget(edit, row - 1, 2);
        }
    }
    auto* calcButton = new QPushButton("Calc", this);
    connect(calcButton, &QPushButton::clicked, this, &PartsWindow::calc);
    QPushButton* close = addCloseButton();
    grid->addWidget(calcButton, row, 1);
    grid->addWidget(close, row, 2);
}

void PartsWindow::calc() {
    model_.run("Calc");
    if (QLineEdit* edit = fieldEdit(model_.focusField())) {
        edit->setFocus();
        edit->selectAll();
    }
}

}  // namespace lathpad
