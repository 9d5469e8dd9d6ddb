#include "generators/PeckDrillDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/QtUi.h"
#include "datapage/FormBinding.h"

namespace lathpad {

PeckDrillDialog::PeckDrillDialog(PeckDrillForm& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      model_(model),
      binding_(new FormBinding(model, this)) {
    setWindowTitle(PeckDrillForm::Caption);
    auto* form = new QFormLayout;
    for (int i = 0; i < PeckDrillForm::FieldCount; ++i) {
        auto* edit = new QLineEdit(this);
        const std::string key = PeckDrillForm::FieldKey(i);
        edit->setObjectName(ToQt(key));
        binding_->bind(edit, key);
        form->addRow(ToQt(PeckDrillForm::FieldLabel(i)), edit);
    }
    auto* make = new QPushButton(tr("Make Peck Sub"), this);
    make->setObjectName(PeckDrillForm::MakeCommand);
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(PeckDrillForm::CloseCommand);
    connect(make, &QPushButton::clicked, this, &PeckDrillDialog::makeProgram);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(make);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

void PeckDrillDialog::makeProgram() {
    binding_->store();
    model_.run(PeckDrillForm::MakeCommand);
    binding_->refresh();
    if (model_.closed()) {
        accept();
        return;
    }
    if (QLineEdit* edit = binding_->edit(model_.focusField())) edit->setFocus();
}

}  // namespace lathpad
