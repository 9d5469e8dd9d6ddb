#include "editor/ProgramDocument.h"

#include <QPlainTextDocumentLayout>
#include <QTextCursor>

namespace lathpad {

QString ToPaneText(std::string_view bytes) {
    QString text = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

std::string ProgramBytesOf(const QTextDocument& text) {
    // The raw text keeps every character as typed (toPlainText would turn no-break
    // spaces into blanks); blocks are separated by the paragraph separator.
    const QString raw = text.toRawText();
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(raw.size()) +
                  static_cast<std::size_t>(text.blockCount()));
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

ProgramDocument::ProgramDocument(int number, QObject* parent) : QObject(parent), number_(number) {
    for (QTextDocument*& text : texts_) {
        text = new QTextDocument(this);
        text->setDocumentLayout(new QPlainTextDocumentLayout(text));
        connect(text, &QTextDocument::contentsChange, this, &ProgramDocument::onContentsChange);
    }
}

void ProgramDocument::setFilePath(const QString& path, bool untitled) {
    filePath_ = path;
    untitled_ = untitled;
}

Panes ProgramDocument::panes() const {
    Panes out;
    for (std::size_t i = 0; i < 3; ++i) out[i] = ProgramBytesOf(*texts_[i]);
    return out;
}

std::string ProgramDocument::pathBytes(int index) const { return ProgramBytesOf(*pathText(index)); }

bool ProgramDocument::allPathsEmpty() const {
    for (const QTextDocument* text : texts_) {
        if (!text->isEmpty()) return false;
    }
    return true;
}

void ProgramDocument::loadPanes(const Panes& panes) {
    ++quiet_;
    for (int i = 0; i < 3; ++i) {
        const std::string& text = panes[static_cast<std::size_t>(i)];
        if (text != pathBytes(i)) {
            pathText(i)->setPlainText(ToPaneText(text));
            emit pathLoaded(i);
        }
    }
    --quiet_;
}

void ProgramDocument::replaceText(int index, const std::string& bytes) {
    QTextCursor cursor(pathText(index));
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(ToPaneText(bytes));
    cursor.endEditBlock();
}

void ProgramDocument::rewritePanes(const Panes& panes) {
    for (int i = 0; i < 3; ++i) {
        const std::string& text = panes[static_cast<std::size_t>(i)];
        if (text != pathBytes(i)) replaceText(i, text);
    }
}

void ProgramDocument::endLastLine(int index, bool countsAsEdit) {
    if (!countsAsEdit) ++quiet_;
    QTextCursor cursor(pathText(index));
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("\n"));
    if (!countsAsEdit) --quiet_;
}

void ProgramDocument::setModified(bool modified) {
    if (modified_ == modified) return;
    modified_ = modified;
    emit modifiedChanged(modified);
}

void ProgramDocument::onContentsChange(int /*position*/, int removed, int added) {
    // Layout and formatting passes report changes of no characters.
    if (quiet_ > 0 || (removed == 0 && added == 0)) return;
    setModified(true);
    emit edited();
}

}  // namespace lathpad
