#include "help/HelpViewer.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <filesystem>

#include "app/AppState.h"
#include "app/QtUi.h"
#include "print/PrintCommands.h"

namespace lathpad {

HelpViewer::HelpViewer(HelpKind kind, Ui& ui, AppState& state, QWidget* parent)
    : QWidget(parent, Qt::Window), ui_(ui), state_(state) {
    text_ = new QPlainTextEdit(this);
    text_->setObjectName("Text1");
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto* search = new QPushButton("&Search", this);
    auto* mCodes = new QPushButton("&M-Codes", this);
    auto* gCodes = new QPushButton("&G-Other Codes", this);
    auto* shifts = new QPushButton("&Tool Shifts", this);
    auto* close = new QPushButton("Close", this);
    close->setObjectName("CloseButton");
    auto* print = new QPushButton("Print", this);
    print->setObjectName("PrintButton");

    auto* sections = new QHBoxLayout;
    for (QPushButton* b : {search, mCodes, gCodes, shifts}) sections->addWidget(b);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(close);
    bottom->addStretch();
    bottom->addWidget(print);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addLayout(sections);
    layout->addLayout(bottom);

    connect(search, &QPushButton::clicked, this, &HelpViewer::openSearch);
    connect(mCodes, &QPushButton::clicked, this, &HelpViewer::showMCodes);
    connect(gCodes, &QPushButton::clicked, this, &HelpViewer::showGCodes);
    connect(shifts, &QPushButton::clicked, this, &HelpViewer::showToolShifts);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(print, &QPushButton::clicked, this, &HelpViewer::printHelpFile);

    resize(640, 480);
    if (QScreen* screen = QApplication::primaryScreen();
        screen && width() > screen->availableGeometry().width())
        resize(screen->availableGeometry().width(), height());

    QApplication::setOverrideCursor(Qt::WaitCursor);
    LoadedHelp loaded = LoadHelpFile(state_.AppFolder, kind, state_.MachineType,
                                     state_.CurrentMachineSettings.MachName, ui_);
    QApplication::restoreOverrideCursor();
    help_ = std::move(loaded.text);
    helpFilePath_ = ToQt(loaded.path);
    setWindowTitle(ToQt(help_.caption));
    showMCodes();
}

void HelpViewer::showSection(const std::string& section) {
    text_->setPlainText(ToQt(section).replace("\r\n", "\n"));
    text_->setFocus();
}

void HelpViewer::showMCodes() { showSection(help_.mCodes); }
void HelpViewer::showGCodes() { showSection(help_.gCodes); }
void HelpViewer::showToolShifts() { showSection(help_.toolShifts); }

void HelpViewer::openSearch() {
    if (!findWindow_) {
        findWindow_ = new FindWindow(
            ui_, state_.Find, [this]() -> QPlainTextEdit* { return text_; }, this,
            FindWindowKind::HelpViewer);
    }
    findWindow_->openFor(false);
    // The find window stays in front; typing goes on in the help text.
    activateWindow();
    text_->setFocus();
}

// The help file as it is on disk, page by page; a viewer without a file prints nothing.
void HelpViewer::printHelpFile() {
    std::error_code ec;
    const std::string path = FromQt(helpFilePath_);
    if (!path.empty() && std::filesystem::is_regular_file(path, ec)) PrintTextFile(this, ui_, path);
}

}  // namespace lathpad
