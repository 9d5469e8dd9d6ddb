#pragma once
// The colouring of one path pane: each line's spans (core/editor/CodeSpans.h) in the
// colours of the pane's background, light or dark.
//
// A large program is coloured in slices: the lines on screen first, the rest a slice
// at a time from the event loop, so that opening it shows the text at once.

#include <QColor>
#include <QPointer>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <QTimer>
#include <array>
#include <string>
#include <vector>

#include "editor/CodeSpans.h"

namespace lathpad {

class PaneEdit;
class ProgramDocument;

// The character formats of the span kinds for a pane of `background` with text `text`.
std::array<QTextCharFormat, SpanKindCount> CodeFormatsFor(const QColor& background,
                                                          const QColor& text);

class CodeHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
  public:
    // Colours the text `pane` shows, starting with the lines it shows; `owner`, when
    // given, is the document the text belongs to, told that colouring is no edit.
    CodeHighlighter(PaneEdit* pane, ProgramDocument* owner, QObject* parent);
    ~CodeHighlighter() override;

    void setQueueCodes(const QueueCodeSet& codes);
    // Colours follow the pane's background and text colours.
    void setPaneColours(const QColor& background, const QColor& text);
    void setColouring(bool on);
    bool isColouring() const { return on_; }
    // True until every line of the text has been coloured once (or, with colouring
    // off, has had its colours taken away).
    bool isPending() const { return nextBlock_ >= 0; }
    // Colours everything still waiting, at once.
    void finish();

    const QTextCharFormat& format(SpanKind kind) const {
        return formats_[static_cast<std::size_t>(kind)];
    }

  protected:
    void highlightBlock(const QString& text) override;

  private:
    void attach();
    // Runs a colouring step with the owner told.
    template <typename Step>
    void colour(Step step);
    void onContentsChange(int position, int removed, int added);
    void noteShownLines();
    void colourVisibleLines();
    void colourNextSlice();
    void colourRun(int from, int end);

    QPointer<PaneEdit> pane_;
    QPointer<ProgramDocument> owner_;
    QueueCodeSet codes_;
    std::array<QTextCharFormat, SpanKindCount> formats_;
    bool on_ = true;
    // Lines are left plain until reached by the slices or shown; -1 when all are done.
    int nextBlock_ = -1;
    bool colouringNow_ = false;
    int shownFirst_ = 0;  // the lines on screen, coloured before all others
    int shownLast_ = 0;
    int lastColoured_ = -1;  // the last line a run has coloured
    QTimer slices_;
    std::string bytes_;
    std::vector<CodeSpan> spans_;
};

}  // namespace lathpad
