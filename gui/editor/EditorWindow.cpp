#include "editor/EditorWindow.h"

#include <QCloseEvent>
#include <QFont>
#include <QMouseEvent>
#include <QPalette>

#include "app/AppState.h"
#include "app/QtSettingsStore.h"
#include "app/QtUi.h"
#include "app/Twips.h"
#include "base/FileIO.h"
#include "checks/QueCodes.h"
#include "editor/ProgramDocument.h"
#include "machine/FolderParameters.h"
#include "machine/MachineSettings.h"
#include "machine/MachineTypes.h"

namespace lathpad {

namespace {

// Pane 2 of machine types 2 and 3 is made of at most this many lines of pane 1.
constexpr int kMaxProgramLines = 10000;
constexpr int kLayoutMarginTwips = 100;

// Colour numbers are blue * 65536 + green * 256 + red.
QColor ColorOf(double number) {
    auto value = static_cast<unsigned long>(number);
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

}  // namespace

EditorWindow::EditorWindow(ProgramDocument* document, AppState& state, QWidget* parent)
    : QWidget(parent), document_(document), state_(state) {
    setAutoFillBackground(true);
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(this);
        label->setAlignment(Qt::AlignCenter);
        label->installEventFilter(this);
        labels_[static_cast<std::size_t>(i)] = label;

        auto* edit = new PaneEdit(this);
        edit->setDocument(document_->pathText(i));
        edit->clearMarks(PaneEdit::MarkKind::Partner);
        panes_[static_cast<std::size_t>(i)] = edit;
        highlighters_[static_cast<std::size_t>(i)] = new CodeHighlighter(edit, document_, this);
        connect(edit, &PaneEdit::focused, this, [this, i] { onPaneFocused(i); });
        connect(edit, &PaneEdit::caretMoved, this, [this, i] {
            if (i == markedPane_) emit caretMoved(caretText());
        });
    }
    // Adopted after the panes, so it is destroyed after the panes that show it.
    document_->setParent(this);
    connect(document_, &ProgramDocument::modifiedChanged, this, &EditorWindow::showTitle);
    // A text read anew is read from its first line.
    connect(document_, &ProgramDocument::pathLoaded, this, [this](int i) {
        panes_.at(static_cast<std::size_t>(i))->moveCursor(QTextCursor::Start);
    });
    navigator_ = new PathNavigator(
        *document_, panes_,
        {[this] { return machineType(); }, [this] { return std::max(markedPane_, 0); },
         [this] { return state_.AppFolder + QueCodesFileName; }},
        this);
    setViewOptions(ReadEditorViewOptions(AppSettingsStore()));
    setWindowTitle(document_->filePath());
    // Room for the three path labels side by side and a few lines of each pane.
    const QFontMetrics metrics = labels_[0]->fontMetrics();
    setMinimumSize(3 * (metrics.horizontalAdvance("Line $3") + 4 * margin()) + margin(),
                   labelBottom() + 4 * metrics.height());
    layOut();
}

// The document's path, with "*" after it while it has changes not saved.
void EditorWindow::showTitle() {
    setWindowTitle(document_->filePath() + (document_->isModified() ? " *" : ""));
}

void EditorWindow::setViewOptions(const EditorViewOptions& options) {
    viewOptions_ = options;
    for (std::size_t i = 0; i < 3; ++i) {
        panes_[i]->setLineNumbersShown(options.lineNumbers);
        highlighters_[i]->setColouring(options.colouring);
    }
}

QString EditorWindow::caretText() const {
    if (markedPane_ < 0) return {};
    const QTextCursor cursor = panes_[static_cast<std::size_t>(markedPane_)]->textCursor();
    return QString("Ln %1, Col %2").arg(cursor.blockNumber() + 1).arg(cursor.positionInBlock() + 1);
}

// The label of the pane with the keyboard is shown bold and underlined.
void EditorWindow::markActiveLabel(int index) {
    markedPane_ = index;
    for (int i = 0; i < 3; ++i) {
        QLabel* label = labels_[static_cast<std::size_t>(i)];
        QFont font = label->font();
        font.setBold(i == index);
        font.setUnderline(i == index);
        label->setFont(font);
    }
}

// The queuing codes of the document's machine type, from the program folder's data
// file. Without the file or the machine's section only "!" codes are coloured: the
// queuing check itself tells the user what is missing.
void EditorWindow::loadQueueCodes() {
    const int type = machineType();
    if (type == queueCodesType_) return;
    queueCodesType_ = type;
    QueueCodeSet codes;
    ReadFileResult file = ReadWholeFile(state_.AppFolder + QueCodesFileName, std::size_t{1} << 20);
    if (file.status == ReadFileResult::Status::Ok) {
        QueCodesRead read = ReadQueCodes(file.bytes, MachineTypeName(type));
        if (read.status == QueCodesRead::Status::Ok) codes = QueueCodeSet(read.codes);
    }
    for (CodeHighlighter* highlighter : highlighters_) highlighter->setQueueCodes(codes);
}

int EditorWindow::slot() const { return document_->number(); }

QString EditorWindow::caption() const { return document_->filePath(); }

bool EditorWindow::isUntitled() const { return document_->isUntitled(); }

void EditorWindow::setCaption(const QString& path, bool untitled) {
    document_->setFilePath(path, untitled);
    showTitle();
}

Panes EditorWindow::panes() const { return document_->panes(); }

void EditorWindow::setProgramText(const std::string& text) {
    const Panes current = panes();
    std::optional<Panes> split =
        SplitPaths(text.empty() ? JoinPaths(current) : text, machineType());
    if (!split) return;
    // Dividing the text anew is part of reading it, not an edit.
    document_->loadPanes(*split);
}

QPlainTextEdit* EditorWindow::pane(int index) { return panes_.at(static_cast<std::size_t>(index)); }

void EditorWindow::showSavedPanes(const Panes& saved) {
    Panes shown = panes();
    for (std::size_t i = 0; i < 3; ++i) {
        if (saved[i] != shown[i] && saved[i] == shown[i] + "\r\n")
            document_->endLastLine(static_cast<int>(i), false);
    }
}

int EditorWindow::machineType() const { return document_->machine().MachType; }

QString EditorWindow::machineText() const {
    const MachineSettings& settings = document_->machine();
    return ToQt(settings.MachName) + (settings.Metric == 1 ? " (MM)" : " (Inch)");
}

void EditorWindow::refreshLayout(Ui& ui) {
    const QString path = caption();
    if (path.trimmed().isEmpty()) return;
    FolderParameters loaded =
        LoadFolderParameters(FromQt(path), state_.LastLoaded, state_.CurrentMachineSettings, ui);
    state_.WorkingFolder = loaded.folder;
    state_.takeMachine(loaded.settings);
    bool typeChanged = document_->machine().MachType != loaded.settings.MachType;
    document_->setMachine(loaded.settings);
    if (typeChanged) setProgramText({});
    loadQueueCodes();
    if (loaded.settings.MachType == 0) return;
    aloneIndex_ = -1;
    layOut();
}

int EditorWindow::margin() const { return std::max(1, TwipsToScreenPixels(kLayoutMarginTwips)); }

int EditorWindow::labelBottom() const { return labels_[0] ? labels_[0]->sizeHint().height() : 0; }

void EditorWindow::layOut() {
    normalLayout_ = LayoutPanes(machineType(), width(), height(), labelBottom(), margin());
    layout_ = aloneIndex_ >= 0 ? LayoutPaneAlone(normalLayout_, aloneIndex_, width(), margin())
                               : normalLayout_;
    applyLayout();
}

void EditorWindow::applyLayout() {
    const int top = labelBottom();
    for (std::size_t i = 0; i < 3; ++i) {
        const PaneGeometry& shown = layout_.panes[i];
        // A pane shown alone keeps its label where the normal layout has it.
        const PaneGeometry& labelPlace = normalLayout_.panes[i];
        labels_[i]->setText(ToQt(labelPlace.label));
        labels_[i]->setGeometry(labelPlace.left, 0, labelPlace.width, top);
        panes_[i]->setGeometry(shown.left, top, shown.width, layout_.paneHeight);
        labels_[i]->setVisible(shown.visible);
        panes_[i]->setVisible(shown.visible);
    }
}

void EditorWindow::showPaneAlone(int index) {
    if (index < 0 || index > 2) return;
    aloneIndex_ = index;
    layOut();
}

bool EditorWindow::isPaneVisible(int index) const {
    return index >= 0 && index <= 2 && layout_.panes[static_cast<std::size_t>(index)].visible;
}

void EditorWindow::focusPane(int index) {
    if (isPaneVisible(index))
        panes_[static_cast<std::size_t>(index)]->setFocus(Qt::ShortcutFocusReason);
}

void EditorWindow::onPaneFocused(int index) {
    state_.ActivePath = index;
    markActiveLabel(index);
    emit caretMoved(caretText());
    if (index == 1 && TraitsOf(machineType()).autoSecondPath) regenerateSecondPath();
    emit paneFocused(index);
}

void EditorWindow::regenerateSecondPath() {
    std::string first = document_->pathBytes(0);
    const std::string original = first;
    std::string second = AutoSecondPath(first, kMaxProgramLines);
    // Only a real change of the text counts as an edit of the document.
    if (first != original) document_->endLastLine(0, true);
    document_->rewritePanes({document_->pathBytes(0), second, document_->pathBytes(2)});
}

void EditorWindow::applyAppearance(const FontSettings& font) {
    QFont qfont(ToQt(font.name));
    qfont.setPointSizeF(font.size > 0 ? font.size : 12);
    qfont.setBold(font.bold != 0);
    qfont.setItalic(font.italic != 0);
    qfont.setStrikeOut(font.strikethru != 0);
    qfont.setUnderline(font.underline != 0);
    for (PaneEdit* edit : panes_) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, ColorOf(font.backColor));
        palette.setColor(QPalette::Text, ColorOf(font.foreColor));
        edit->setPalette(palette);
        edit->setFont(qfont);
    }
    for (CodeHighlighter* highlighter : highlighters_)
        highlighter->setPaneColours(ColorOf(font.backColor), ColorOf(font.foreColor));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ColorOf(font.mainBackColor));
    setPalette(palette);
}

void EditorWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    if (closeGuard_ && !closeGuard_(*this)) {
        event->ignore();
        return;
    }
    event->accept();
    emit closed(this);
}

bool EditorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < 3; ++i) {
            if (watched == labels_[static_cast<std::size_t>(i)]) {
                emit labelClicked(i);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace lathpad
