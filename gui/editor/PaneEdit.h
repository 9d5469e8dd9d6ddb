#pragma once
// One path pane of an editor window. Program text is Latin-1 bytes with CR LF line
// ends; the pane shows it as lines. Typing follows the program's Insert and Caps
// states: with Insert off a typed character replaces the one after the caret (never
// a line end), with Caps on letters are typed as capitals, and the Insert key itself
// is swallowed.

#include <QPlainTextEdit>
#include <string>
#include <string_view>

namespace lathpad {

class PaneEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit PaneEdit(QWidget* parent = nullptr);

    // The pane's text as program bytes (line ends CR LF), and back.
    std::string programText() const;
    void setProgramText(std::string_view bytes);
    bool isEmpty() const;
    // Ends the last line, keeping the caret and the undo history.
    void appendLineEnd();

    static QString ToPaneText(std::string_view bytes);
    // The program bytes of any text box that shows program lines.
    static std::string ProgramTextOf(const QPlainTextEdit& box);

signals:
    void focused();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

}  // namespace lathpad
