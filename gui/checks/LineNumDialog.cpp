#include "checks/LineNumDialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/QtUi.h"
#include "app/SelectOnFocus.h"

namespace lathpad {

LineNumDialog::LineNumDialog(Ui& ui, const FormContext& context, QWidget* parent)
    : QDialog(parent), form_(ui, context) {
    setObjectName("LineNum");
    setWindowTitle("CNC Line Numbers");
    auto* onOff = new QGroupBox("Line &Numbers On/Off", this);
    on_ = new QRadioButton("On", onOff);
    off_ = new QRadioButton("Off", onOff);
    auto* onOffLayout = new QHBoxLayout(onOff);
    onOffLayout->addWidget(on_);
    onOffLayout->addWidget(off_);

    auto* stepBox = new QGroupBox("Increment", this);
    increment_ = new QLineEdit(stepBox);
    SelectWholeTextOnFocus(*increment_);
    auto* stepLayout = new QHBoxLayout(stepBox);
    stepLayout->addWidget(increment_);
    auto* stepGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        steps_[i] = new QRadioButton(i == 0 ? "1" : i == 1 ? "5" : "10", stepBox);
        stepGroup->addButton(steps_[i], i);
        stepLayout->addWidget(steps_[i]);
    }
    keepN999_ = new QCheckBox("Don't Change N999", this);
    status_ = new QLabel(this);
    ok_ = new QPushButton("OK", this);
    ok_->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(onOff);
    layout->addWidget(stepBox);
    layout->addWidget(keepN999_);
    layout->addWidget(status_);
    layout->addLayout(buttons);

    connect(on_, &QRadioButton::toggled, this,
            [this](bool on) { form_.chooseOption(LineNumForm::OnOff, on ? 1 : 0); });
    connect(stepGroup, &QButtonGroup::idClicked, this, [this](int id) {
        form_.chooseOption(LineNumForm::IncrementChoice, id);
        increment_->setText(ToQt(form_.field(LineNumForm::IncrementField)));
    });
    connect(increment_, &QLineEdit::textEdited, this, [this](const QString& text) {
        form_.setField(LineNumForm::IncrementField, FromQt(text));
    });
    connect(keepN999_, &QCheckBox::toggled, this,
            [this](bool on) { form_.chooseOption(LineNumForm::KeepN999Box, on ? 1 : 0); });
    connect(ok_, &QPushButton::clicked, this, [this] {
        setCursor(Qt::WaitCursor);
        form_.run(LineNumForm::OkCommand);
        unsetCursor();
        renumbered_ = true;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        form_.run(LineNumForm::CancelCommand);
        reject();
    });
    form_.setStatusShown([this] { status_->setText(ToQt(form_.field(LineNumForm::StatusLabel))); });
    showModel();
}

void LineNumDialog::showModel() {
    (form_.option(LineNumForm::OnOff) == 1 ? on_ : off_)->setChecked(true);
    increment_->setText(ToQt(form_.field(LineNumForm::IncrementField)));
    int step = form_.option(LineNumForm::IncrementChoice);
    if (step >= 0 && step < 3) steps_[static_cast<std::size_t>(step)]->setChecked(true);
    keepN999_->setChecked(form_.option(LineNumForm::KeepN999Box) != 0);
}

bool LineNumDialog::renumber(Panes& panes) {
    form_.setDocument(&panes);
    form_.show();
    renumbered_ = false;
    status_->clear();
    exec();
    form_.setDocument(nullptr);
    return renumbered_;
}

}  // namespace lathpad
