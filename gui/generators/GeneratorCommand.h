#pragma once
// Running a code generator's command from its window.

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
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

}  // namespace lathpad
