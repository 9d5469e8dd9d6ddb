#include "editor/PaneEdit.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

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

QString PaneEdit::ToPaneText(std::string_view bytes) {
    QString text = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

std::string PaneEdit::programText() const { return ProgramTextOf(*this); }

std::string PaneEdit::ProgramTextOf(const QPlainTextEdit& box) {
    // The raw text keeps every character as typed (toPlainText would turn no-break
    // spaces into blanks); blocks are separated by the paragraph separator.
    const QTextDocument* document = box.document();
    const QString raw = document->toRawText();
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(raw.size()) + static_cast<std::size_t>(document->blockCount()));
    for (QChar c : raw) {
        char16_t u = c.unicode();
        if (u == QChar::ParagraphSeparator || u == QChar::LineSeparator || u == u'\n') {
            bytes += "\r\n";
        } else {
            bytes += u < 256 ? static_cast<char>(u) : '?';
        }
    }
    return bytes;
}

void PaneEdit::setProgramText(std::string_view bytes) { setPlainText(ToPaneText(bytes)); }

bool PaneEdit::isEmpty() const { return document()->isEmpty(); }

void PaneEdit::appendLineEnd() {
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("\n"));
}

void PaneEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    const KeyboardStates& states = AppKeyboardStates();
    QString typed = event->text();
    bool plainTyping = IsPrintable(typed) && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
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
    QKeyEvent replaced(event->type(), event->key(), event->modifiers(), typed, event->isAutoRepeat(),
                       static_cast<ushort>(event->count()));
    QPlainTextEdit::keyPressEvent(&replaced);
    event->setAccepted(replaced.isAccepted());
}

void PaneEdit::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    emit focused();
}

}  // namespace lathpad
