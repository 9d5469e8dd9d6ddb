#include "editor/PaneEdit.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTextBlock>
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

QColor Blend(const QColor& a, const QColor& b, double share) {
    auto mix = [share](int x, int y) { return static_cast<int>(x * share + y * (1 - share)); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

}  // namespace

class LineNumberGutter : public QWidget {
  public:
    explicit LineNumberGutter(PaneEdit* pane) : QWidget(pane), pane_(pane) {}
    QSize sizeHint() const override { return {pane_->gutterWidth(), 0}; }

  protected:
    void paintEvent(QPaintEvent* event) override { pane_->paintGutter(event); }

  private:
    PaneEdit* pane_;
};

QTextEdit::ExtraSelection LineMark(const QPlainTextEdit& pane, int block) {
    QTextEdit::ExtraSelection mark;
    const QPalette& palette = pane.palette();
    mark.format.setBackground(
        Blend(palette.color(QPalette::Highlight), palette.color(QPalette::Base), 0.45));
    mark.format.setProperty(QTextFormat::FullWidthSelection, true);
    mark.cursor = QTextCursor(pane.document()->findBlockByNumber(block));
    return mark;
}

PaneEdit::PaneEdit(QWidget* parent) : QPlainTextEdit(parent), gutter_(new LineNumberGutter(this)) {
    // Program lines are short and must be seen as the machine sees them.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    connect(this, &QPlainTextEdit::blockCountChanged, this, &PaneEdit::fitGutter);
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (dy != 0)
            gutter_->scroll(0, dy);
        else
            gutter_->update(0, rect.y(), gutter_->width(), rect.height());
    });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &PaneEdit::onCaretMoved);
    fitGutter();
    showSelections();
}

void PaneEdit::setLineNumbersShown(bool shown) {
    lineNumbers_ = shown;
    gutter_->setVisible(shown);
    fitGutter();
}

int PaneEdit::gutterWidth() const {
    if (!lineNumbers_) return 0;
    int digits = 1;
    for (int n = std::max(1, blockCount()); n >= 10; n /= 10) ++digits;
    return fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(digits, 3) + 8;
}

int PaneEdit::firstShownLine() const { return firstVisibleBlock().blockNumber(); }

int PaneEdit::shownLineCount() const {
    return viewport()->height() / std::max(1, fontMetrics().height()) + 1;
}

void PaneEdit::fitGutter() {
    setViewportMargins(gutterWidth(), 0, 0, 0);
    const QRect inner = contentsRect();
    gutter_->setGeometry(inner.left(), inner.top(), gutterWidth(), inner.height());
}

void PaneEdit::paintGutter(QPaintEvent* event) {
    QPainter painter(gutter_);
    const QColor base = palette().color(QPalette::Base);
    const QColor text = palette().color(QPalette::Text);
    painter.fillRect(event->rect(), Blend(text, base, 0.08));
    painter.setPen(Blend(text, base, 0.55));
    painter.setFont(font());
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    const int lineHeight = fontMetrics().height();
    while (block.isValid() && top <= event->rect().bottom()) {
        const int bottom = top + qRound(blockBoundingRect(block).height());
        if (block.isVisible() && bottom >= event->rect().top())
            painter.drawText(0, top, gutter_->width() - 4, lineHeight, Qt::AlignRight,
                             QString::number(block.blockNumber() + 1));
        block = block.next();
        top = bottom;
    }
}

void PaneEdit::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    fitGutter();
}

void PaneEdit::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    // The gutter is as wide as the digits of the pane's font.
    if (event->type() == QEvent::FontChange) fitGutter();
    if (event->type() == QEvent::PaletteChange) showSelections();
}

void PaneEdit::setMarks(MarkKind kind, const QList<QTextEdit::ExtraSelection>& marks) {
    (kind == MarkKind::Partner ? partnerMarks_ : foundMarks_) = marks;
    showSelections();
}

int PaneEdit::markCount(MarkKind kind) const {
    return static_cast<int>((kind == MarkKind::Partner ? partnerMarks_ : foundMarks_).size());
}

void PaneEdit::onCaretMoved() {
    showSelections();
    const QTextCursor cursor = textCursor();
    emit caretMoved(cursor.blockNumber() + 1, cursor.positionInBlock() + 1);
}

// The caret's line under the marks, so that a marked line shows as marked.
void PaneEdit::showSelections() {
    QTextEdit::ExtraSelection caretLine;
    caretLine.format.setBackground(
        Blend(palette().color(QPalette::Highlight), palette().color(QPalette::Base), 0.15));
    caretLine.format.setProperty(QTextFormat::FullWidthSelection, true);
    caretLine.cursor = textCursor();
    caretLine.cursor.clearSelection();
    setExtraSelections(QList<QTextEdit::ExtraSelection>{caretLine} + partnerMarks_ + foundMarks_);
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
