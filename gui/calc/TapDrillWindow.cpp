#include "calc/TapDrillWindow.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

#include "app/QtUi.h"
#include "calc/DrillChartWindow.h"

namespace lathpad {

TapDrillWindow::TapDrillWindow(Ui& ui, const FormContext& context, QWidget* parent)
    : CalcWindowBase(parent), ui_(ui), model_(ui, context) {
    setObjectName("Tap");
    setWindowTitle(ToQt(model_.caption()));
    auto* grid = new QGridLayout(this);
    const char* captions[] = {"&DIAM.", "TPI or &Pitch", "% &OF THD"};
    const char* keys[] = {TapDrillForm::DiameterField, TapDrillForm::PitchField,
                          TapDrillForm::ThreadPercentField};
    for (int i = 0; i < 3; ++i) {
        QLineEdit* edit = addTypingEdit(model_, keys[i]);
        auto* label = new QLabel(captions[i], this);
        label->setBuddy(edit);
        grid->addWidget(label, 0, i);
        grid->addWidget(edit, 1, i);
    }

    cutTap_ = new QRadioButton("Cut Tap", this);
    rollTap_ = new QRadioButton("Roll Tap", this);
    cutTap_->setChecked(true);
    auto* type = new QButtonGroup(this);
    type->addButton(cutTap_, 0);
    type->addButton(rollTap_, 1);
    connect(type, &QButtonGroup::idClicked, this, [this](int id) {
        model_.chooseOption(TapDrillForm::TapTypeChoice, id);
        showResults();
    });
    grid->addWidget(cutTap_, 2, 0);
    grid->addWidget(rollTap_, 2, 1);

    result_ = new QLabel(this);
    result_->setObjectName("Label4");
    grid->addWidget(result_, 3, 0, 1, 3);

    auto* listCaption = new QLabel("&Common Tap Sizes", this);
    inchList_ = new QListWidget(this);
    inchList_->setObjectName(TapDrillForm::InchTapList);
    metricList_ = new QListWidget(this);
    metricList_->setObjectName(TapDrillForm::MetricTapList);
    listCaption->setBuddy(inchList_);
    grid->addWidget(listCaption, 4, 0, 1, 3);
    grid->addWidget(inchList_, 5, 0);
    grid->addWidget(metricList_, 5, 1);
    for (auto [list, group] : {std::pair{inchList_, TapDrillForm::InchTapList},
                               std::pair{metricList_, TapDrillForm::MetricTapList}}) {
        connect(list, &QListWidget::itemActivated, this,
                [this, group](QListWidgetItem* item) { chooseCommonSize(group, item); });
    }

    auto* buttons = new QVBoxLayout;
    auto* chart = new QPushButton("D&rill Chart", this);
    connect(chart, &QPushButton::clicked, this, &TapDrillWindow::showDrillChart);
    QPushButton* close = addCloseButton(TapDrillForm::CloseCommand);
    buttons->addWidget(chart);
    buttons->addStretch();
    buttons->addWidget(close);
    grid->addLayout(buttons, 5, 2);

    auto* help = new QLabel(TapDrillForm::HelpText, this);
    help->setWordWrap(true);
    grid->addWidget(help, 6, 0, 1, 3);
    fillLists();
    showResults();
}

void TapDrillWindow::activate() {
    model_.activate();
    setWindowTitle(ToQt(model_.caption()));
    fillLists();
}

void TapDrillWindow::fillLists() {
    for (auto [list, taps, group] :
         {std::tuple{inchList_, &model_.taps().inch, TapDrillForm::InchTapList},
          std::tuple{metricList_, &model_.taps().metric, TapDrillForm::MetricTapList}}) {
        list->clear();
        for (const CommonTap& tap : *taps) list->addItem(ToQt(tap.name));
        list->setCurrentRow(model_.option(group));
    }
}

void TapDrillWindow::chooseCommonSize(const char* group, QListWidgetItem* item) {
    QListWidget* list = item->listWidget();
    model_.chooseOption(group, list->row(item));
    refreshFields();
}

void TapDrillWindow::showResults() { result_->setText(ToQt(model_.resultLabel())); }

void TapDrillWindow::showDrillChart() {
    DrillChartWindow chart(ui_, model_.context(), this);
    chart.exec();
}

}  // namespace lathpad
