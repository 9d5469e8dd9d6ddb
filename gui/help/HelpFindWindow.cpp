#include "help/HelpFindWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QVBoxLayout>
#include <exception>

#include "app/QtUi.h"
#include "help/HelpSearch.h"

namespace lathpad {

HelpFindWindow::HelpFindWindow(QPlainTextEdit* target, Ui& ui, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), target_(target), ui_(ui) {
    setWindowTitle("Find");
    setModal(false);

    auto* label = new QLabel("Fi&nd What:", this);
    findField_ = new QLineEdit(this);
    findField_->setObjectName("Text1");
    label->setBuddy(findField_);
    matchCase_ = new QCheckBox("Match &Case", this);
    // The help text is searched as text; searching by value is the editor's.
    matchValue_ = new QCheckBox("Match &Value", this);
    matchValue_->setEnabled(false);
    auto* direction = new QGroupBox("Direction", this);
    up_ = new QRadioButton("&Up", direction);
    down_ = new QRadioButton("&Down", direction);
    auto* directionLayout = new QVBoxLayout(direction);
    directionLayout->addWidget(up_);
    directionLayout->addWidget(down_);
    find_ = new QPushButton("&Find", this);
    find_->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(findField_, 0, 1, 1, 2);
    grid->addWidget(find_, 0, 3);
    grid->addWidget(matchCase_, 1, 0);
    grid->addWidget(matchValue_, 2, 0);
    grid->addWidget(direction, 1, 1, 2, 2);
    grid->addWidget(cancel, 1, 3);

    connect(findField_, &QLineEdit::textChanged, this,
            [this](const QString& text) { find_->setEnabled(!text.isEmpty()); });
    connect(matchCase_, &QCheckBox::toggled, this,
            [](bool on) { HelpSearchState().MatchCase = on; });
    connect(up_, &QRadioButton::toggled, this, [](bool on) { HelpSearchState().SearchDown = !on; });
    connect(find_, &QPushButton::clicked, this, &HelpFindWindow::findNext);
    connect(cancel, &QPushButton::clicked, this, [this] {
        takeFields();
        close();
    });
}

void HelpFindWindow::open() {
    SearchState& state = HelpSearchState();
    QString selected = target_->textCursor().selectedText();
    findField_->setText(selected.isEmpty() ? ToQt(state.FindText) : selected);
    find_->setEnabled(!findField_->text().isEmpty());
    matchCase_->setChecked(state.MatchCase);
    down_->setChecked(true);
    state.SearchDown = true;
    state.NewSearch = true;
    show();
    raise();
}

void HelpFindWindow::takeFields() {
    SearchState& state = HelpSearchState();
    state.FindText = FromQt(findField_->text());
    state.MatchCase = matchCase_->isChecked();
}

void HelpFindWindow::findNext() {
    takeFields();
    try {
        QTextCursor cursor = target_->textCursor();
        std::size_t start = static_cast<std::size_t>(cursor.selectionStart());
        std::size_t length =
            static_cast<std::size_t>(cursor.selectionEnd() - cursor.selectionStart());
        // The box holds its lines with single line feeds, so positions in the text
        // are positions in the box.
        std::string text = FromQt(target_->toPlainText());
        TextSelection found = FindNextText(text, {start, length}, HelpSearchState(), ui_);
        cursor.setPosition(static_cast<int>(found.start));
        cursor.setPosition(static_cast<int>(found.start + found.length), QTextCursor::KeepAnchor);
        target_->setTextCursor(cursor);
    } catch (const std::exception& e) {
        ui_.inform(std::string(HelpSearchFailedMessage) + e.what(), ProgramTitle);
    }
}

}  // namespace lathpad
