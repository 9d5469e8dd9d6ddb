#include "checks/CompareWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "app/QtUi.h"
#include "app/Twips.h"
#include "base/Settings.h"

namespace lathpad {

namespace {

QPushButton* AddButton(QHBoxLayout* row, QWidget* parent, const char* caption) {
    auto* button = new QPushButton(caption, parent);
    row->addWidget(button);
    return button;
}

}  // namespace

CompareWindow::CompareWindow(Ui& ui, SettingsStore& settings, QWidget* parent)
    // A dialog window stays above the main window that opened it. (A tool window would
    // too, but the keys of its own menu would reach the main window's menus instead.)
    : QWidget(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint), ui_(ui), settings_(settings) {
    setObjectName("CompFile");
    setWindowTitle("Compare Files");
    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu("&File");
    connect(file->addAction("Choose &Old File Name"), &QAction::triggered, this,
            &CompareWindow::chooseOldFile);
    connect(file->addAction("Choose &New File Name"), &QAction::triggered, this,
            &CompareWindow::chooseNewFile);
    connect(file->addAction("&Compare Files"), &QAction::triggered, this, &CompareWindow::compare);
    connect(file->addAction("E&xit"), &QAction::triggered, this, &QWidget::close);

    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    oldBox_ = new QTextEdit(this);
    newBox_ = new QTextEdit(this);
    oldBox_->setObjectName("RichText1");
    newBox_->setObjectName("RichText2");
    for (QTextEdit* box : {oldBox_, newBox_}) {
        box->setReadOnly(true);
        box->setLineWrapMode(QTextEdit::NoWrap);
        box->setFont(fixed);
    }
    oldLabel_ = new QLabel(this);
    newLabel_ = new QLabel(this);
    // The boxes share the width: a long path wraps in its label (and shows whole in
    // its tip) rather than widening its half.
    for (QLabel* label : {oldLabel_, newLabel_}) {
        label->setWordWrap(true);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    auto* grid = new QGridLayout;
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->addWidget(oldLabel_, 0, 0);
    grid->addWidget(newLabel_, 0, 1);
    grid->addWidget(oldBox_, 1, 0);
    grid->addWidget(newBox_, 1, 1);
    auto* buttons = new QHBoxLayout;
    connect(AddButton(buttons, this, "Done"), &QPushButton::clicked, this, &QWidget::close);
    connect(AddButton(buttons, this, "First diff"), &QPushButton::clicked, this,
            &CompareWindow::firstDiff);
    connect(AddButton(buttons, this, "Next diff"), &QPushButton::clicked, this,
            &CompareWindow::nextDiff);
    connect(AddButton(buttons, this, "Start Compare"), &QPushButton::clicked, this,
            &CompareWindow::compare);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);

    ApplyWindowPlace(*this, ParseWindowPlace(ReadSetting(settings_, settings::CompareFilePosition),
                                             {600, 450, 6000, 8000}));
}

void CompareWindow::openAndChoose() {
    show();
    raise();
    chooseOldFile();
    chooseNewFile();
}

void CompareWindow::chooseOldFile() { chooseFile(true); }
void CompareWindow::chooseNewFile() { chooseFile(false); }

void CompareWindow::chooseFile(bool old) {
    FileChoice choice;
    choice.title = old ? "Choose the Old File to Compare..." : "Choose the New File to Compare...";
    choice.initialPath = old ? oldPath_ : newPath_;
    choice.filters = {{"CNC programs", "*.CNC"}, {"All files", "*.*"}};
    if (std::optional<std::string> path = ui_.chooseFile(choice)) takeFile(old, *path);
}

void CompareWindow::setFiles(const std::string& oldPath, const std::string& newPath) {
    takeFile(true, oldPath);
    takeFile(false, newPath);
}

// A chosen file empties its box; its label shows the path, the file's date and time,
// and its size.
void CompareWindow::takeFile(bool old, const std::string& path) {
    (old ? oldPath_ : newPath_) = path;
    (old ? oldBox_ : newBox_)->clear();
    QFileInfo info(ToQt(path));
    QLabel* label = old ? oldLabel_ : newLabel_;
    label->setText(ToQt(path) + " " + info.lastModified().toString("M/d/yyyy h:mm:ss AP") + " " +
                   QString::number(info.size()));
    label->setToolTip(label->text());
}

void CompareWindow::compare() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CompareFilesResult result = CompareFiles(oldPath_, newPath_);
    if (result.oldRead) different_ = result.comparison.different;
    if (result.oldRead && result.newRead) {
        showFile(oldBox_, result.comparison.oldLines, "red");
        showFile(newBox_, result.comparison.newLines, "green");
    }
    QApplication::restoreOverrideCursor();
}

void CompareWindow::showFile(QTextEdit* box, const std::vector<CompareLine>& lines,
                             const char* colour) {
    QString html = "<pre style=\"margin:0\">";
    for (const ListingLine& line : CompareListing(lines)) {
        html += ToQt(line.number);
        QString text = ToQt(line.text).toHtmlEscaped();
        if (line.differs)
            html +=
                QString("<span style=\"color:%1\">%2%3</span>").arg(colour, ToQt(line.mark), text);
        else
            html += text;
        html += "\n";
    }
    html += "</pre>";
    box->setHtml(html);
    box->moveCursor(QTextCursor::Start);
}

void CompareWindow::toTop() {
    for (QTextEdit* box : {oldBox_, newBox_}) box->moveCursor(QTextCursor::Start);
}

void CompareWindow::nextDiff() {
    bool any = false;
    for (QTextEdit* box : {oldBox_, newBox_}) {
        QTextCursor from = box->textCursor();
        from.setPosition(std::min(from.position() + 1, box->document()->characterCount() - 1));
        QTextCursor found = box->document()->find(ToQt(DiffMark), from);
        if (found.isNull()) {
            QTextCursor none = box->textCursor();
            none.clearSelection();
            box->setTextCursor(none);
        } else {
            box->setTextCursor(found);
            box->ensureCursorVisible();
            any = true;
        }
    }
    if (!any) {
        ui_.inform(NoMoreDifferencesMessage, ProgramTitle);
        toTop();
    }
}

void CompareWindow::firstDiff() {
    toTop();
    nextDiff();
}

void CompareWindow::closeEvent(QCloseEvent* event) {
    if (!isMinimized())
        WriteSetting(settings_, settings::CompareFilePosition,
                     FormatWindowPlace(WindowPlaceOf(*this)));
    QWidget::closeEvent(event);
}

}  // namespace lathpad
