#include "app/QtUi.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>

namespace lathpad {

namespace {

QMessageBox::StandardButton QtButton(Answer answer) {
    switch (answer) {
        case Answer::Ok:
            return QMessageBox::Ok;
        case Answer::Cancel:
            return QMessageBox::Cancel;
        case Answer::Yes:
            return QMessageBox::Yes;
        case Answer::No:
            return QMessageBox::No;
        case Answer::Retry:
            return QMessageBox::Retry;
        case Answer::Abort:
            return QMessageBox::Abort;
        case Answer::Ignore:
            return QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon QtIcon(Icon icon) {
    switch (icon) {
        case Icon::None:
            return QMessageBox::NoIcon;
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::Warning:
            return QMessageBox::Warning;
        case Icon::Critical:
            return QMessageBox::Critical;
        case Icon::Question:
            return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

struct OwnFileDialog {
    std::function<bool()> use;
    QtUi::FileDialog dialog;
};

OwnFileDialog& TheOwnFileDialog() {
    static OwnFileDialog own;
    return own;
}

}  // namespace

void QtUi::setOwnFileDialog(std::function<bool()> useOwn, FileDialog dialog) {
    TheOwnFileDialog() = {std::move(useOwn), std::move(dialog)};
}

QWidget* QtUi::parentWidget() const { return parent_ ? parent_ : QApplication::activeWindow(); }

Answer QtUi::ask(const Message& message) {
    QMessageBox box(QtIcon(message.icon), lathpad::ToQt(message.title), lathpad::ToQt(message.text),
                    QMessageBox::NoButton, parentWidget());
    for (Answer answer : AnswersOf(message.buttons)) box.addButton(QtButton(answer));
    box.setDefaultButton(QtButton(DefaultAnswer(message)));
    int pressed = box.exec();
    for (Answer answer : AnswersOf(message.buttons)) {
        if (pressed == QtButton(answer)) return answer;
    }
    // Closing the box by its close button or Escape.
    auto answers = AnswersOf(message.buttons);
    for (Answer answer : answers) {
        if (answer == Answer::Cancel || answer == Answer::No) return answer;
    }
    return answers.front();
}

std::optional<std::string> QtUi::input(const std::string& prompt, const std::string& title,
                                       const std::string& defaultText) {
    bool ok = false;
    QString text =
        QInputDialog::getText(parentWidget(), lathpad::ToQt(title), lathpad::ToQt(prompt),
                              QLineEdit::Normal, lathpad::ToQt(defaultText), &ok);
    if (!ok) return std::nullopt;
    return FromQt(text);
}

std::optional<std::string> QtUi::chooseFile(const FileChoice& choice) {
    if (const OwnFileDialog& own = TheOwnFileDialog(); own.dialog && own.use && own.use())
        return own.dialog(parentWidget(), choice);
    QStringList filters;
    for (const auto& [description, pattern] : choice.filters) {
        // Qt matches the patterns in brackets; the description stays as written.
        QString patterns = lathpad::ToQt(pattern).replace(';', ' ');
        QString text = lathpad::ToQt(description);
        filters << (text.contains("(" + patterns + ")") ? text : text + " (" + patterns + ")");
    }
    // Paths are the system's bytes, not Latin-1 texts.
    QFileDialog dialog(parentWidget(), lathpad::ToQt(choice.title),
                       QFile::decodeName(choice.initialPath.c_str()));
    dialog.setNameFilters(filters);
    if (choice.firstFilter >= 0 && choice.firstFilter < filters.size())
        dialog.selectNameFilter(filters[choice.firstFilter]);
    dialog.setDefaultSuffix(lathpad::ToQt(choice.defaultExtension).remove(0, 1));
    if (choice.kind == FileChoice::Kind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Replacing is asked by the caller with the program's own question.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!choice.initialPath.empty())
            dialog.selectFile(QFile::decodeName(choice.initialPath.c_str()));
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

}  // namespace lathpad
