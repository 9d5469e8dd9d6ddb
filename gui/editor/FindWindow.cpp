#include "editor/FindWindow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScreen>
#include <QTextCursor>
#include <QVBoxLayout>

#include "app/QtUi.h"
#include "app/SelectOnFocus.h"
#include "app/Twips.h"
#include "editor/FindInPaths.h"
#include "editor/PaneEdit.h"
#include "editor/PaneSearch.h"

namespace lathpad {

FindWindow::FindWindow(Ui& ui, FindState& state, std::function<QPlainTextEdit*()> activePane,
                       QWidget* parent, FindWindowKind kind)
    // Not a tool window: the main window's menus would take Alt+V and Alt+C from Match
    // Value and Match Case.
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint),
      form_(ui, FormContext{}, state, kind),
      activePane_(std::move(activePane)) {
    setWindowTitle("Find");
    setModal(false);
    findText_ = new QLineEdit(this);
    replaceText_ = new QLineEdit(this);
    auto* findLabel = new QLabel("Fi&nd What:", this);
    findLabel->setBuddy(findText_);
    replaceLabel_ = new QLabel("&Replace With:", this);
    replaceLabel_->setBuddy(replaceText_);
    matchCase_ = new QCheckBox("Match &Case", this);
    matchValue_ = new QCheckBox("Match &Value", this);
    auto* direction = new QGroupBox("Direction", this);
    up_ = new QRadioButton("&Up", direction);
    down_ = new QRadioButton("&Down", direction);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(up_);
    directionLayout->addWidget(down_);

    auto* grid = new QGridLayout;
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(findText_, 0, 1);
    grid->addWidget(replaceLabel_, 1, 0);
    grid->addWidget(replaceText_, 1, 1);
    auto* options = new QHBoxLayout;
    options->addWidget(matchCase_);
    options->addWidget(matchValue_);
    options->addWidget(direction);
    auto* buttonColumn = new QVBoxLayout;
    for (const std::string& command : form_.commands()) {
        QString caption = ToQt(command);
        auto* button = new QPushButton(caption == "Find" ? "&Find" : caption, this);
        button->setAutoDefault(false);
        buttonColumn->addWidget(button);
        buttons_ << button;
        connect(button, &QPushButton::clicked, this, [this, caption] { run(caption); });
    }
    if (kind == FindWindowKind::Editor) {
        auto* highlight = new QPushButton("&Highlight All", this);
        highlight->setAutoDefault(false);
        buttonColumn->addWidget(highlight);
        buttons_ << highlight;
        connect(highlight, &QPushButton::clicked, this, &FindWindow::highlightAll);
    }
    buttons_[0]->setDefault(true);
    buttonColumn->addStretch();
    auto* left = new QVBoxLayout;
    left->addLayout(grid);
    left->addLayout(options);
    auto* main = new QHBoxLayout(this);
    main->addLayout(left, 1);
    main->addLayout(buttonColumn);

    SelectWholeTextOnFocus(*findText_);
    SelectWholeTextOnFocus(*replaceText_);
    connect(findText_, &QLineEdit::textChanged, this, [this](const QString& text) {
        form_.setField(FindForm::FindField, FromQt(text));
        button("Find")->setEnabled(form_.findEnabled());
    });
    connect(replaceText_, &QLineEdit::textChanged, this,
            [this](const QString& text) { form_.setField(FindForm::ReplaceField, FromQt(text)); });
    connect(matchCase_, &QCheckBox::toggled, this,
            [this](bool on) { form_.chooseOption(FindForm::MatchCaseBox, on ? 1 : 0); });
    connect(matchValue_, &QCheckBox::toggled, this,
            [this](bool on) { form_.chooseOption(FindForm::MatchValueBox, on ? 1 : 0); });
    connect(up_, &QRadioButton::toggled, this,
            [this](bool on) { form_.chooseOption(FindForm::Direction, on ? 0 : 1); });
}

QPushButton* FindWindow::button(const QString& command) const {
    for (QPushButton* b : buttons_) {
        if (b->text().remove('&') == command) return b;
    }
    return nullptr;
}

// Escape is the "Cancel" button: the fields go into the search state.
void FindWindow::reject() { run("Cancel"); }

void FindWindow::openFor(bool replaceMode) {
    std::string selected;
    if (QPlainTextEdit* pane = activePane_()) selected = FromQt(pane->textCursor().selectedText());
    form_.open(replaceMode, selected);
    showModel();
    show();
    raise();
    activateWindow();
    findText_->setFocus();
    findText_->selectAll();
}

void FindWindow::showModel() {
    findText_->setText(ToQt(form_.field(FindForm::FindField)));
    replaceText_->setText(ToQt(form_.field(FindForm::ReplaceField)));
    matchCase_->setChecked(form_.option(FindForm::MatchCaseBox) != 0);
    matchValue_->setChecked(form_.option(FindForm::MatchValueBox) != 0);
    (form_.option(FindForm::Direction) == 0 ? up_ : down_)->setChecked(true);
    replaceLabel_->setVisible(form_.replaceVisible());
    replaceText_->setVisible(form_.replaceVisible());
    button("Find")->setEnabled(form_.findEnabled());
    resize(width(), TwipsToScreenPixels(form_.height()));
}

void FindWindow::run(const QString& command) {
    QPlainTextEdit* pane = activePane_();
    std::unique_ptr<PaneSearchTarget> target;
    if (pane) target = std::make_unique<PaneSearchTarget>(*pane);
    form_.setPane(target.get());
    // Every replacement of one Replace All is undone at once.
    QTextCursor editBlock = pane ? QTextCursor(pane->document()) : QTextCursor();
    if (pane) editBlock.beginEditBlock();
    form_.run(FromQt(command));
    if (pane) editBlock.endEditBlock();
    form_.setPane(nullptr);
    if (form_.closed()) {
        // The matches marked by "Highlight All" go with the window.
        if (auto* marked = qobject_cast<PaneEdit*>(pane))
            marked->clearMarks(PaneEdit::MarkKind::Found);
        hide();
        return;
    }
    replaceLabel_->setVisible(form_.replaceVisible());
    replaceText_->setVisible(form_.replaceVisible());
    resize(width(), TwipsToScreenPixels(form_.height()));
    if (pane) moveAsideFrom(*pane);
}

void FindWindow::highlightAll() {
    auto* pane = qobject_cast<PaneEdit*>(activePane_());
    if (!pane) return;
    PaneSearchTarget target(*pane);
    QList<QTextEdit::ExtraSelection> marks;
    for (const TextMatch& match :
         FindAllInPane(target.text(), FromQt(findText_->text()), matchCase_->isChecked()))
        marks << FoundMark(*pane, match.start, match.length);
    pane->setMarks(PaneEdit::MarkKind::Found, marks);
}

// The window stays beside the match it found, not over it.
void FindWindow::moveAsideFrom(QPlainTextEdit& pane) {
    if (!isVisible() || !pane.isVisible()) return;
    const QRect caret = pane.cursorRect();
    const QRect match(pane.viewport()->mapToGlobal(caret.topLeft()), caret.size());
    const QRect screenArea = screen() ? screen()->availableGeometry() : QRect();
    move(PlaceAside(frameGeometry(), match, screenArea));
}

QPoint PlaceAside(const QRect& window, const QRect& match, const QRect& screen) {
    constexpr int gap = 8;
    if (!window.intersects(match)) return window.topLeft();
    const int below = match.bottom() + gap;
    if (below + window.height() <= screen.bottom()) return {window.left(), below};
    const int above = match.top() - gap - window.height();
    if (above >= screen.top()) return {window.left(), above};
    const int right = match.right() + gap;
    if (right + window.width() <= screen.right()) return {right, window.top()};
    return {std::max(screen.left(), match.left() - gap - window.width()), window.top()};
}

void FindAgain(PaneEdit& pane, FindState& state, Ui& ui) {
    PaneSearchTarget target(pane);
    FindNext(target, state, ui);
}

}  // namespace lathpad
