#include "editor/CodeHighlighter.h"

#include <QScrollBar>
#include <QTextBlock>

#include "editor/PaneEdit.h"
#include "editor/ProgramDocument.h"

namespace lathpad {

namespace {

// Lines coloured per turn of the event loop while a text is coloured in the background.
constexpr int kSliceLines = 2000;
// A change that brings this many characters (a program loaded, a path rewritten) is
// coloured in the background; smaller ones at once.
constexpr int kBackgroundCharacters = 20000;
// The state of a line that has no colours yet.
constexpr int kUncoloured = 2;

bool IsDark(const QColor& c) {
    return 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue() < 128;
}

QColor Blend(const QColor& a, const QColor& b, double share) {
    auto mix = [share](int x, int y) { return static_cast<int>(x * share + y * (1 - share)); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

}  // namespace

std::array<QTextCharFormat, SpanKindCount> CodeFormatsFor(const QColor& background,
                                                          const QColor& text) {
    const bool dark = IsDark(background);
    // The same hues on every background, deep on a light one and pale on a dark one.
    auto hue = [dark](int h) { return QColor::fromHsl(h, 230, dark ? 185 : 75); };
    std::array<QTextCharFormat, SpanKindCount> formats;
    auto at = [&formats](SpanKind kind) -> QTextCharFormat& {
        return formats[static_cast<std::size_t>(kind)];
    };
    at(SpanKind::LineNumber).setForeground(Blend(text, background, 0.6));
    at(SpanKind::GCode).setForeground(hue(230));
    at(SpanKind::MCode).setForeground(hue(0));
    at(SpanKind::ToolCall).setForeground(hue(290));
    at(SpanKind::ToolCall).setFontWeight(QFont::Bold);
    at(SpanKind::FeedSpeed).setForeground(hue(120));
    at(SpanKind::Axis).setForeground(hue(25));
    at(SpanKind::Comment).setForeground(QColor::fromHsl(160, 90, dark ? 170 : 85));
    at(SpanKind::Comment).setFontItalic(true);
    at(SpanKind::ProgramHeader).setForeground(hue(260));
    at(SpanKind::ProgramHeader).setFontWeight(QFont::Bold);
    at(SpanKind::TapeMark).setForeground(text);
    at(SpanKind::TapeMark).setFontWeight(QFont::Bold);
    at(SpanKind::PathMarker).setForeground(hue(320));
    at(SpanKind::PathMarker).setFontWeight(QFont::Bold);
    at(SpanKind::DataPage).setForeground(Blend(text, background, 0.45));
    at(SpanKind::QueueCode).setForeground(text);
    at(SpanKind::QueueCode).setBackground(QColor::fromHsl(45, 255, dark ? 80 : 170));
    at(SpanKind::QueueCode).setFontWeight(QFont::Bold);
    return formats;
}

CodeHighlighter::CodeHighlighter(PaneEdit* pane, ProgramDocument* owner, QObject* parent)
    : QSyntaxHighlighter(parent), pane_(pane), owner_(owner) {
    formats_ = CodeFormatsFor(pane->palette().color(QPalette::Base),
                              pane->palette().color(QPalette::Text));
    slices_.setInterval(0);
    connect(&slices_, &QTimer::timeout, this, &CodeHighlighter::colourNextSlice);
    // Lines scrolled into view are coloured before the background pass reaches them.
    connect(pane->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &CodeHighlighter::colourVisibleLines);
    // Connected before the colouring itself, so that it sees the change first.
    connect(pane->document(), &QTextDocument::contentsChange, this,
            &CodeHighlighter::onContentsChange);
    attach();
}

void CodeHighlighter::onContentsChange(int position, int /*removed*/, int added) {
    if (!pane_) return;
    noteShownLines();
    if (!on_ || added < kBackgroundCharacters || !document()) return;
    QTextBlock block = document()->findBlock(position);
    const QTextBlock end = document()->findBlock(position + added).next();
    const int first = block.blockNumber();
    for (; block.isValid() && block != end; block = block.next()) block.setUserState(kUncoloured);
    nextBlock_ = isPending() ? std::min(nextBlock_, first) : first;
    // The base class would go through every line of the change at once; this time
    // the lines on screen are coloured now and the rest in the background. A
    // connection made during the signal is not called by it.
    disconnect(document(), SIGNAL(contentsChange(int, int, int)), this,
               SLOT(_q_reformatBlocks(int, int, int)));
    connect(document(), SIGNAL(contentsChange(int, int, int)), this,
            SLOT(_q_reformatBlocks(int, int, int)));
    QTimer::singleShot(0, this, &CodeHighlighter::colourVisibleLines);
    slices_.start();
}

void CodeHighlighter::setQueueCodes(const QueueCodeSet& codes) {
    codes_ = codes;
    attach();
}

void CodeHighlighter::setPaneColours(const QColor& background, const QColor& text) {
    formats_ = CodeFormatsFor(background, text);
    attach();
}

void CodeHighlighter::setColouring(bool on) {
    on_ = on;
    attach();
}

CodeHighlighter::~CodeHighlighter() {
    // The pane may be going too: the colours are taken off without asking it anything.
    pane_ = nullptr;
    colour([this] { setDocument(nullptr); });
}

template <typename Step>
void CodeHighlighter::colour(Step step) {
    if (owner_) owner_->beginColouring();
    step();
    if (owner_) owner_->endColouring();
}

// Colouring starts afresh: every line is coloured again, or has its colours taken away,
// by the background pass, the lines on screen first. Detaching from the text instead
// would count as an edit of it, and a pass over all lines at once would hold up the
// window as long as a large program takes.
void CodeHighlighter::attach() {
    slices_.stop();
    if (!pane_) return;
    colour([this] {
        if (document() != pane_->document()) setDocument(pane_->document());
    });
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        block.setUserState(kUncoloured);
    nextBlock_ = 0;
    colourVisibleLines();
    slices_.start();
}

void CodeHighlighter::highlightBlock(const QString& text) {
    const int number = currentBlock().blockNumber();
    const LineState before = previousBlockState() == static_cast<int>(LineState::DataPage)
                                 ? LineState::DataPage
                                 : LineState::Program;
    // A line the background pass has not reached keeps no colours for now, and says so.
    const bool waiting = nextBlock_ >= 0 && number >= nextBlock_ && !colouringNow_ &&
                         (number < shownFirst_ || number > shownLast_);
    if (!on_ || waiting) {
        setCurrentBlockState(kUncoloured);
        return;
    }
    bytes_.resize(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        bytes_[static_cast<std::size_t>(i)] = u < 256 ? static_cast<char>(u) : '?';
    }
    const LineState after = ClassifyLine(bytes_, before, codes_, spans_);
    for (const CodeSpan& span : spans_) setFormat(span.start, span.length, format(span.kind));
    setCurrentBlockState(static_cast<int>(after));
    lastColoured_ = std::max(lastColoured_, number);
}

// Asked once per change rather than for each line it brings.
void CodeHighlighter::noteShownLines() {
    if (!pane_) return;
    shownFirst_ = pane_->firstShownLine();
    shownLast_ = shownFirst_ + pane_->shownLineCount();
}

void CodeHighlighter::colourVisibleLines() {
    noteShownLines();
    if (!isPending() || !pane_) return;
    colourRun(shownFirst_, shownLast_ + 1);
}

void CodeHighlighter::colourNextSlice() {
    if (!isPending() || !document()) {
        slices_.stop();
        return;
    }
    const int end = nextBlock_ + kSliceLines;
    colourRun(nextBlock_, end);
    nextBlock_ = end < document()->blockCount() ? end : -1;
    if (nextBlock_ < 0) slices_.stop();
}

// Colours lines `from` up to `end` in as few passes as it can: a pass runs on from line to
// line while their states change, as those of uncoloured lines do, and a line that looks
// coloured stops it, as line `end` is made to for the time of the run.
void CodeHighlighter::colourRun(int from, int end) {
    QTextBlock stop = document()->findBlockByNumber(end);
    const bool stopUncoloured = stop.isValid() && stop.userState() == kUncoloured;
    if (stopUncoloured) stop.setUserState(static_cast<int>(LineState::Program));
    colouringNow_ = true;
    lastColoured_ = -1;
    colour([this, from, end] {
        for (QTextBlock block = document()->findBlockByNumber(from);
             block.isValid() && block.blockNumber() < end; block = block.next()) {
            if (block.blockNumber() > lastColoured_) rehighlightBlock(block);
        }
    });
    colouringNow_ = false;
    if (stopUncoloured && lastColoured_ < end) stop.setUserState(kUncoloured);
}

void CodeHighlighter::finish() {
    while (isPending()) colourNextSlice();
}

}  // namespace lathpad
