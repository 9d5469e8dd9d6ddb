#pragma once
// A path pane (or the help viewer's text) seen as program text: positions in the
// program bytes (CR LF line ends, two characters per line end) and in the widget (one
// per line end) converted both ways, for the find windows and the queuing-code list.

#include <QPlainTextEdit>
#include <cstddef>
#include <string>

#include "editor/FindNext.h"

namespace lathpad {

// Program-text position of a widget position, and back.
std::size_t ProgramPosition(const QPlainTextEdit& pane, int widgetPosition);
int WidgetPosition(const QPlainTextEdit& pane, std::size_t programPosition);

// Selects `length` program characters from `start` and shows them.
void SelectProgramRange(QPlainTextEdit& pane, std::size_t start, std::size_t length);

// A mark over `length` program characters from `start`, in the pane's highlight colour.
QTextEdit::ExtraSelection FoundMark(const QPlainTextEdit& pane, std::size_t start,
                                    std::size_t length);

class PaneSearchTarget : public SearchPane {
  public:
    explicit PaneSearchTarget(QPlainTextEdit& pane);

    const std::string& text() const override;
    std::size_t selectionStart() const override;
    std::size_t selectionLength() const override;
    void select(std::size_t start, std::size_t length) override;
    void replaceSelection(std::string_view replacement) override;

  private:
    QPlainTextEdit& pane_;
    mutable std::string text_;
    mutable bool textValid_ = false;
};

}  // namespace lathpad
