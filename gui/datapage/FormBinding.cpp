#include "datapage/FormBinding.h"

#include <QEvent>
#include <QTimer>

#include "app/QtUi.h"

namespace lathpad {

void FormBinding::bind(QLineEdit* edit, const std::string& key) {
    edit->setText(ToQt(model_.field(key)));
    edit->installEventFilter(this);
    edits_.emplace_back(edit, key);
}

void FormBinding::store() {
    for (const auto& [edit, key] : edits_) model_.setField(key, FromQt(edit->text()));
}

void FormBinding::refresh() {
    for (const auto& [edit, key] : edits_) {
        QString text = ToQt(model_.field(key));
        if (edit->text() != text) edit->setText(text);
    }
}

QLineEdit* FormBinding::edit(const std::string& key) const {
    for (const auto& [edit, k] : edits_)
        if (k == key) return edit;
    return nullptr;
}

bool FormBinding::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) return false;
    for (const auto& [edit, key] : edits_) {
        if (edit != watched) continue;
        if (event->type() == QEvent::FocusIn) {
            // Selecting at once would be undone by the mouse click that gave the focus.
            QTimer::singleShot(0, edit, &QLineEdit::selectAll);
            emit focused(QString::fromStdString(key));
        } else {
            store();  // the event may read other fields typed into without focus changes
            model_.enterField(key, FromQt(edit->text()));
            refresh();
            emit left(QString::fromStdString(key));
        }
    }
    return false;
}

}  // namespace lathpad
