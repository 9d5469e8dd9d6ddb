#include "convert/ConvertFileWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/QtUi.h"
#include "app/Twips.h"

namespace lathpad {

namespace {

// Program text keeps CR LF; the text boxes hold plain line feeds.
QString ToBoxText(const std::string& text) { return ToQt(text).replace("\r\n", "\n"); }
std::string FromBoxText(const QPlainTextEdit* box) {
    return FromQt(box->toPlainText().replace("\n", "\r\n"));
}

QPlainTextEdit* MakeTextBox(QWidget* parent, const char* name) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return box;
}

}  // namespace

ConvertFileWindow::ConvertFileWindow(Ui& ui, const FormContext& context, SettingsStore& settings,
                                     QWidget* parent)
    : QMainWindow(parent), settings_(settings), form_(ui, context) {
    setWindowTitle(ConvertFileForm::Caption);
    setAttribute(Qt::WA_DeleteOnClose, false);
    buildMenus();
    buildControls();
    form_.setStatusHandler([this](const std::string& status) {
        // The status first changes when a chosen file starts converting.
        if (!waitCursor_) QApplication::setOverrideCursor(Qt::WaitCursor);
        waitCursor_ = true;
        statusLabel_->setText(ToQt(status));
        statusLabel_->setVisible(true);
    });
    restorePlace();
    showFields();
}

void ConvertFileWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    file->addAction("Choose an &Inch File", this, [this] { runCommand("Choose an Inch File"); });
    file->addAction("Choose a &Metric File", this, [this] { runCommand("Choose a Metric File"); });
    file->addSeparator();
    file->addAction("E&xit", this, [this] { runCommand("Exit"); });
    menuBar()->addAction("&About", this, [this] { runCommand("About"); });
}

void ConvertFileWindow::buildControls() {
    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);
    inputPathLabel_ = new QLabel(central);
    inputPathLabel_->setObjectName(ConvertFileForm::InputPathLabel);
    outputPathLabel_ = new QLabel(central);
    outputPathLabel_->setObjectName(ConvertFileForm::OutputPathLabel);
    statusLabel_ = new QLabel(central);
    statusLabel_->setObjectName(ConvertFileForm::StatusLabel);
    inputBox_ = MakeTextBox(central, ConvertFileForm::InputTextField);
    inputBox_->setReadOnly(true);
    convertedBox_ = MakeTextBox(central, ConvertFileForm::ConvertedTextField);
    closeButton_ = new QPushButton("Close", central);
    closeButton_->setObjectName(ConvertFileForm::CloseCommand);
    saveButton_ = new QPushButton("Save", central);
    saveButton_->setObjectName(ConvertFileForm::SaveCommand);

    grid->addWidget(inputPathLabel_, 0, 0);
    grid->addWidget(outputPathLabel_, 0, 1);
    grid->addWidget(inputBox_, 1, 0);
    grid->addWidget(convertedBox_, 1, 1);
    grid->addWidget(statusLabel_, 2, 0, 1, 2);
    grid->addWidget(closeButton_, 3, 0, Qt::AlignLeft);
    grid->addWidget(saveButton_, 3, 1, Qt::AlignHCenter);
    grid->setRowStretch(1, 1);
    setCentralWidget(central);

    connect(closeButton_, &QPushButton::clicked, this,
            [this] { runCommand(ConvertFileForm::CloseCommand); });
    connect(saveButton_, &QPushButton::clicked, this,
            [this] { runCommand(ConvertFileForm::SaveCommand); });
}

void ConvertFileWindow::runCommand(const std::string& command) {
    // A conversion lets pending events through; they must not start another command.
    if (busy_) return;
    busy_ = true;
    // Edits made in the converted box are what gets saved.
    form_.setField(ConvertFileForm::ConvertedTextField, FromBoxText(convertedBox_));
    form_.run(command);
    if (waitCursor_) QApplication::restoreOverrideCursor();
    waitCursor_ = false;
    busy_ = false;
    showFields();
    if (form_.closeRequested()) close();
}

void ConvertFileWindow::showFields() {
    const bool visible = form_.boxesVisible();
    for (QWidget* w : std::initializer_list<QWidget*>{inputPathLabel_, outputPathLabel_,
                                                      statusLabel_, inputBox_, convertedBox_}) {
        w->setVisible(visible);
    }
    inputPathLabel_->setText(ToQt(form_.field(ConvertFileForm::InputPathLabel)));
    outputPathLabel_->setText(ToQt(form_.field(ConvertFileForm::OutputPathLabel)));
    statusLabel_->setText(ToQt(form_.field(ConvertFileForm::StatusLabel)));
    QString input = ToBoxText(form_.field(ConvertFileForm::InputTextField));
    if (inputBox_->toPlainText() != input) inputBox_->setPlainText(input);
    QString converted = ToBoxText(form_.field(ConvertFileForm::ConvertedTextField));
    if (convertedBox_->toPlainText() != converted) convertedBox_->setPlainText(converted);
}

void ConvertFileWindow::restorePlace() {
    WindowPlace place = ParseWindowPlace(ReadSetting(settings_, settings::ConvertFilePosition),
                                         {600, 450, 6000, 8000});
    // This window keeps the place of its inside, not of its frame.
    setGeometry(ScreenRectOf(place));
}

void ConvertFileWindow::closeEvent(QCloseEvent* event) {
    if (!isMinimized())
        WriteSetting(settings_, settings::ConvertFilePosition,
                     FormatWindowPlace(WindowPlaceOf(geometry())));
    event->accept();
}

}  // namespace lathpad
