#include "editor/EditorWindow.h"

#include <QCloseEvent>
#include <QFont>
#include <QMouseEvent>
#include <QPalette>

#include "app/Globals.h"
#include "app/QtUi.h"
#include "comm/MachineParams.h"

namespace lathpad {

namespace {

constexpr int kTwipsPerInch = 1440;
constexpr int kLayoutMarginTwips = 100;

// Colour numbers are blue * 65536 + green * 256 + red.
QColor ColorOf(double number) {
    auto value = static_cast<unsigned long>(number);
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

}  // namespace

EditorWindow::EditorWindow(int slot, QWidget* parent) : QWidget(parent), slot_(slot) {
    setAutoFillBackground(true);
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(this);
        label->setAlignment(Qt::AlignCenter);
        label->installEventFilter(this);
        labels_[static_cast<std::size_t>(i)] = label;

        auto* edit = new PaneEdit(this);
        panes_[static_cast<std::size_t>(i)] = edit;
        connect(edit, &PaneEdit::focused, this, [this, i] { onPaneFocused(i); });
        connect(edit, &QPlainTextEdit::textChanged, this, &EditorWindow::onPaneChanged);
    }
    layOut();
}

void EditorWindow::setCaption(const QString& path, bool untitled) {
    caption_ = path;
    untitled_ = untitled;
    setWindowTitle(path);
}

Panes EditorWindow::panes() const {
    Panes out;
    for (std::size_t i = 0; i < 3; ++i) out[i] = panes_[i]->programText();
    return out;
}

void EditorWindow::setPaneText(int index, const std::string& text) {
    bool suppressed = suppressChange_;
    suppressChange_ = true;
    panes_.at(static_cast<std::size_t>(index))->setProgramText(text);
    suppressChange_ = suppressed;
}

void EditorWindow::setPanes(const Panes& panes) {
    for (int i = 0; i < 3; ++i) setPaneText(i, panes[static_cast<std::size_t>(i)]);
}

void EditorWindow::setProgramText(const std::string& text) {
    const Panes current = panes();
    std::optional<Panes> split = SplitPaths(text.empty() ? JoinPaths(current) : text, machineType());
    if (!split) return;
    // Panes that keep their text keep their caret and undo history too.
    for (int i = 0; i < 3; ++i) {
        auto index = static_cast<std::size_t>(i);
        if ((*split)[index] != current[index]) setPaneText(i, (*split)[index]);
    }
}

QPlainTextEdit* EditorWindow::pane(int index) { return panes_.at(static_cast<std::size_t>(index)); }

bool EditorWindow::allPanesEmpty() const {
    for (const PaneEdit* edit : panes_) {
        if (!edit->isEmpty()) return false;
    }
    return true;
}

void EditorWindow::showSavedPanes(const Panes& saved) {
    Panes shown = panes();
    bool suppressed = suppressChange_;
    suppressChange_ = true;
    for (std::size_t i = 0; i < 3; ++i) {
        if (saved[i] != shown[i] && saved[i] == shown[i] + "\r\n") panes_[i]->appendLineEnd();
    }
    suppressChange_ = suppressed;
}

bool EditorWindow::isModified() const { return globals().Slots.state(slot_).modified; }

void EditorWindow::markModified() {
    globals().Slots.state(slot_).modified = true;
    globals().TextChanged = -1;
}

void EditorWindow::clearModified() { globals().Slots.state(slot_).modified = false; }

void EditorWindow::onPaneChanged() {
    if (!suppressChange_) markModified();
}

int EditorWindow::machineType() const { return globals().Slots.settings(slot_).MachType; }

QString EditorWindow::machineText() const {
    const MachineSettings& settings = globals().Slots.settings(slot_);
    return ToQt(settings.MachName) + (settings.Metric == 1 ? " (MM)" : " (Inch)");
}

void EditorWindow::refreshLayout(Ui& ui) {
    Globals& g = globals();
    if (caption_.trimmed().isEmpty()) return;
    LoadFolderParameters(FromQt(caption_), g.Slots.settings(0), ui);
    MachineSettings& settings = g.Slots.settings(slot_);
    bool typeChanged = settings.MachType != g.CurrentMachineSettings.MachType;
    settings = g.CurrentMachineSettings;
    if (typeChanged) setProgramText({});
    g.MachineType = settings.MachType;
    if (g.MachineType == 0) return;
    aloneIndex_ = -1;
    layOut();
}

int EditorWindow::margin() const {
    return std::max(1, kLayoutMarginTwips * logicalDpiX() / kTwipsPerInch);
}

int EditorWindow::labelBottom() const { return labels_[0] ? labels_[0]->sizeHint().height() : 0; }

void EditorWindow::layOut() {
    normalLayout_ = LayoutPanes(machineType(), width(), height(), labelBottom(), margin());
    layout_ = aloneIndex_ >= 0 ? LayoutPaneAlone(normalLayout_, aloneIndex_, width(), margin()) : normalLayout_;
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
    if (isPaneVisible(index)) panes_[static_cast<std::size_t>(index)]->setFocus(Qt::ShortcutFocusReason);
}

void EditorWindow::onPaneFocused(int index) {
    globals().ActivePath = index;
    if (index == 1 && HasAutoSecondPath(machineType())) regenerateSecondPath();
    emit paneFocused(index);
}

void EditorWindow::regenerateSecondPath() {
    std::string first = panes_[0]->programText();
    const std::string original = first;
    std::string second = AutoSecondPath(first, globals().MaxProgramLines);
    // Only a real change of the text counts as an edit of the document.
    if (first != original) panes_[0]->appendLineEnd();
    if (second != panes_[1]->programText()) panes_[1]->setProgramText(second);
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
    emit closed(slot_);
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
