#include "editor/FindAllWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include "app/QtUi.h"
#include "editor/EditorWindow.h"
#include "editor/PaneSearch.h"

namespace lathpad {

FindAllWindow::FindAllWindow(std::function<EditorWindow*()> activeEditor, QWidget* parent)
    : QDialog(parent, Qt::Tool), activeEditor_(std::move(activeEditor)) {
    setWindowTitle("Find in All Paths");
    setModal(false);
    text_ = new QLineEdit(this);
    matchCase_ = new QCheckBox("Match &Case", this);
    results_ = new QListWidget(this);
    auto* listButton = new QPushButton("&List", this);
    listButton->setDefault(true);
    auto* label = new QLabel("Fi&nd What:", this);
    label->setBuddy(text_);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(text_, 1);
    row->addWidget(matchCase_);
    row->addWidget(listButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(results_, 1);
    resize(520, 320);

    connect(listButton, &QPushButton::clicked, this, &FindAllWindow::list);
    connect(text_, &QLineEdit::returnPressed, this, &FindAllWindow::list);
    connect(results_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { goTo(results_->row(item)); });
    connect(results_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { goTo(results_->row(item)); });
}

void FindAllWindow::openForActive() {
    if (EditorWindow* editor = activeEditor_()) {
        const int path = std::max(editor->markedPane(), 0);
        const QString selected = editor->pane(path)->textCursor().selectedText();
        if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
            text_->setText(selected);
    }
    show();
    raise();
    activateWindow();
    text_->setFocus();
    text_->selectAll();
    if (!text_->text().isEmpty()) list();
}

void FindAllWindow::list() {
    results_->clear();
    matches_.clear();
    EditorWindow* editor = activeEditor_();
    if (!editor) return;
    // Panes the machine type does not use stay empty.
    matches_ = FindInPaths(editor->panes(), 3, FromQt(text_->text()), matchCase_->isChecked());
    for (const PathMatch& match : matches_) results_->addItem(ToQt(PathMatchCaption(match)));
    if (matches_.empty() && !text_->text().isEmpty())
        results_->addItem("\"" + text_->text() + "\" is in none of the paths");
    markMatches(*editor);
}

void FindAllWindow::markMatches(EditorWindow& editor) {
    std::array<QList<QTextEdit::ExtraSelection>, 3> marks;
    for (const PathMatch& match : matches_)
        marks[static_cast<std::size_t>(match.path)]
            << FoundMark(*editor.pane(match.path), match.match.start, match.match.length);
    for (int i = 0; i < 3; ++i)
        editor.paneEdit(i)->setMarks(PaneEdit::MarkKind::Found, marks[static_cast<std::size_t>(i)]);
}

void FindAllWindow::hideEvent(QHideEvent* event) {
    matches_.clear();
    results_->clear();
    if (EditorWindow* editor = activeEditor_()) markMatches(*editor);
    QDialog::hideEvent(event);
}

void FindAllWindow::goTo(int row) {
    EditorWindow* editor = activeEditor_();
    if (!editor || row < 0 || row >= static_cast<int>(matches_.size())) return;
    const PathMatch& match = matches_[static_cast<std::size_t>(row)];
    editor->focusPane(match.path);
    SelectProgramRange(*editor->pane(match.path), match.match.start, match.match.length);
}

}  // namespace lathpad
