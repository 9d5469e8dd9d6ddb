#include "editor/PaneSearch.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "editor/PaneEdit.h"
#include "editor/ProgramDocument.h"

namespace lathpad {

std::size_t ProgramPosition(const QPlainTextEdit& pane, int widgetPosition) {
    // Each line end before the position is one character longer in the program text.
    QTextBlock block = pane.document()->findBlock(widgetPosition);
    int lineEnds = block.isValid() ? block.blockNumber() : pane.document()->blockCount() - 1;
    return static_cast<std::size_t>(widgetPosition + lineEnds);
}

int WidgetPosition(const QPlainTextEdit& pane, std::size_t programPosition) {
    // The last block whose program start is at or before the position.
    const QTextDocument* doc = pane.document();
    int low = 0, high = doc->blockCount() - 1;
    auto programStart = [&](int n) {
        return static_cast<std::size_t>(doc->findBlockByNumber(n).position()) +
               static_cast<std::size_t>(n);
    };
    while (low < high) {
        int mid = (low + high + 1) / 2;
        if (programStart(mid) <= programPosition)
            low = mid;
        else
            high = mid - 1;
    }
    QTextBlock block = doc->findBlockByNumber(low);
    std::size_t inBlock = programPosition - programStart(low);
    // A position on the LF of a CR LF pair belongs to the line end.
    int widget = block.position() + static_cast<int>(std::min<std::size_t>(
                                        inBlock, static_cast<std::size_t>(block.length() - 1)));
    return std::min(widget, doc->characterCount() - 1);
}

void SelectProgramRange(QPlainTextEdit& pane, std::size_t start, std::size_t length) {
    QTextCursor cursor(pane.document());
    cursor.setPosition(WidgetPosition(pane, start));
    cursor.setPosition(WidgetPosition(pane, start + length), QTextCursor::KeepAnchor);
    pane.setTextCursor(cursor);
    pane.ensureCursorVisible();
}

QTextEdit::ExtraSelection FoundMark(const QPlainTextEdit& pane, std::size_t start,
                                    std::size_t length) {
    QTextEdit::ExtraSelection mark;
    mark.format.setBackground(pane.palette().color(QPalette::Highlight).lighter(150));
    mark.cursor = QTextCursor(pane.document());
    mark.cursor.setPosition(WidgetPosition(pane, start));
    mark.cursor.setPosition(WidgetPosition(pane, start + length), QTextCursor::KeepAnchor);
    return mark;
}

PaneSearchTarget::PaneSearchTarget(QPlainTextEdit& pane) : pane_(pane) {}

const std::string& PaneSearchTarget::text() const {
    if (!textValid_) {
        text_ = ProgramBytesOf(*pane_.document());
        textValid_ = true;
    }
    return text_;
}

std::size_t PaneSearchTarget::selectionStart() const {
    return ProgramPosition(pane_, pane_.textCursor().selectionStart());
}

std::size_t PaneSearchTarget::selectionLength() const {
    QTextCursor cursor = pane_.textCursor();
    return ProgramPosition(pane_, cursor.selectionEnd()) -
           ProgramPosition(pane_, cursor.selectionStart());
}

void PaneSearchTarget::select(std::size_t start, std::size_t length) {
    SelectProgramRange(pane_, start, length);
}

void PaneSearchTarget::replaceSelection(std::string_view replacement) {
    QTextCursor cursor = pane_.textCursor();
    cursor.insertText(ToPaneText(replacement));
    pane_.setTextCursor(cursor);
    textValid_ = false;
}

}  // namespace lathpad
