#pragma once
// Running a code generator's command from its window.

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "app/QtUi.h"
#include "datapage/FormBinding.h"

namespace lathpad {

inline void PutOnClipboard(const std::string& text) {
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(ToQt(text));
}

// The fields go to the model and the command runs. When the model is done, its code goes
// to the clipboard and the window closes; when it refused, the field it names takes the
// focus so that the user can mend it.
template <class Form>
void RunGeneratorCommand(QDialog& dialog, Form& model, FormBinding& binding,
                         const std::string& command) {
    binding.store();
    model.run(command);
    binding.refresh();
    if (!model.closed()) {
        if (QLineEdit* edit = binding.edit(model.focusField())) edit->setFocus();
        return;
    }
    PutOnClipboard(model.output());
    dialog.accept();
}

// A generator window's command button and its "Close" button side by side, named by
// the model's command keys.
template <class Dialog>
QHBoxLayout* CommandButtons(Dialog* dialog, const QString& caption, const char* command,
                            const char* closeCommand, void (Dialog::*run)()) {
    auto* make = new QPushButton(caption, dialog);
    make->setObjectName(command);
    auto* close = new QPushButton(QObject::tr("Close"), dialog);
    close->setObjectName(closeCommand);
    QObject::connect(make, &QPushButton::clicked, dialog, run);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(make);
    buttons->addWidget(close);
    return buttons;
}

}  // namespace lathpad
