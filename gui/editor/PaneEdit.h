#pragma once
// One path pane of an editor window, a view of one path of a program document. Typing follows the
// program's Insert and Caps states: with Insert off a typed character replaces the one after the
// caret (never a line end), with Caps on letters are typed as capitals, and the Insert key itself
// is swallowed.
//
// Beside the text it shows, when wanted, the line numbers in a gutter on its left, and it
// highlights the caret's line and the lines or matches other commands mark (partner codes,
// the matches of a search).

#include <QList>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace lathpad {

class PaneEdit : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit PaneEdit(QWidget* parent = nullptr);

    void setLineNumbersShown(bool shown);
    bool lineNumbersShown() const { return lineNumbers_; }
    QWidget* gutter() const { return gutter_; }
    // The gutter's width: room for the digits of the last line number, 0 when hidden.
    int gutterWidth() const;
    // The first line on screen (0-based) and how many lines the pane has room for.
    int firstShownLine() const;
    int shownLineCount() const;

    // Marks the commands set; each kind replaces its own earlier marks.
    enum class MarkKind { Partner, Found };
    void setMarks(MarkKind kind, const QList<QTextEdit::ExtraSelection>& marks);
    void clearMarks(MarkKind kind) { setMarks(kind, {}); }
    int markCount(MarkKind kind) const;

  signals:
    void focused();
    // The caret moved: its 1-based line and column.
    void caretMoved(int line, int column);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    friend class LineNumberGutter;
    void paintGutter(QPaintEvent* event);
    void fitGutter();
    void onCaretMoved();
    void showSelections();

    QWidget* gutter_;
    bool lineNumbers_ = true;
    QList<QTextEdit::ExtraSelection> partnerMarks_;
    QList<QTextEdit::ExtraSelection> foundMarks_;
};

// A mark over the whole of a pane's line `block` (0-based), in the pane's highlight colour.
QTextEdit::ExtraSelection LineMark(const QPlainTextEdit& pane, int block);

}  // namespace lathpad
