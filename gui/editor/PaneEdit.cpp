#include "editor/PaneEdit.h"

#include <QKeyEvent>
#include <QTextCursor>

#include "app/KeyboardStates.h"

namespace lathpad {

namespace {

// Letters typed while Caps is on, where the capital is a Latin-1 character too.
QString CapitalsOf(const QString& typed) {
    QString out = typed;
    for (QChar& c : out) {
        QChar upper = c.toUpper();
        if (upper.unicode() < 256) c = upper;
    }
    return out;
}

bool IsPrintable(const QString& typed) { return !typed.isEmpty() && typed.at(0).unicode() >= 32; }

}  // namespace

PaneEdit::PaneEdit(QWidget* parent) : QPlainTextEdit(parent) {
    // Program lines are short and must be seen as the machine sees them.
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

void PaneEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    const KeyboardStates& states = AppKeyboardStates();
    QString typed = event->text();
    bool plainTyping =
        IsPrintable(typed) && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!plainTyping) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    if (!states.insert()) {
        QTextCursor cursor = textCursor();
        // Overwrite the character after the caret, but never a line end.
        if (!cursor.hasSelection() && !cursor.atBlockEnd()) {
            cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            setTextCursor(cursor);
        }
    }
    if (states.caps()) typed = CapitalsOf(typed);
    QKeyEvent replaced(event->type(), event->key(), event->modifiers(), typed,
                       event->isAutoRepeat(), static_cast<ushort>(event->count()));
    QPlainTextEdit::keyPressEvent(&replaced);
    event->setAccepted(replaced.isAccepted());
}

void PaneEdit::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    emit focused();
}

}  // namespace lathpad
