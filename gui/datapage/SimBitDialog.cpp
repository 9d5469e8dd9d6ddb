#include "datapage/SimBitDialog.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/QtUi.h"

namespace lathpad {

SimBitDialog::SimBitDialog(SimBitForm& model, QWidget* parent)
    : QDialog(parent), model_(model), text_(new QPlainTextEdit(this)) {
    setWindowTitle(tr("Tool Bits From Machine"));
    auto* layout = new QVBoxLayout(this);
    text_->setPlainText(ToQt(model.field(SimBitForm::ToolBitsField)).replace("\r\n", "\n"));
    layout->addWidget(text_);
    layout->addWidget(new QLabel(ToQt(ToolBitNote), this));
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(SimBitForm::SaveCommand);
    connect(ok, &QPushButton::clicked, this, &SimBitDialog::accept);
    layout->addWidget(ok);
}

void SimBitDialog::accept() {
    model_.setField(SimBitForm::ToolBitsField, FromQt(text_->toPlainText().replace("\n", "\r\n")));
    model_.run(SimBitForm::SaveCommand);
    if (model_.closed()) QDialog::accept();
}

}  // namespace lathpad
