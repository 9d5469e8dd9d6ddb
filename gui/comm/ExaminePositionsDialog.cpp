#include "comm/ExaminePositionsDialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/QtUi.h"

namespace lathpad {

QString ExaminePositionsDialog::Displayed(const std::string& received) {
    QString shown;
    shown.reserve(static_cast<qsizetype>(received.size()));
    for (unsigned char c : received) {
        if (c == '\n')
            shown += QChar('\n');
        else if (c < 32)
            shown += QChar(0x2400 + c);  // the control picture of the code
        else if (c == 127)
            shown += QChar(0x2421);
        else
            shown += QChar(c);
    }
    return shown;
}

ExaminePositionsDialog::ExaminePositionsDialog(QWidget* parent, const std::string& received)
    : QDialog(parent), model_(received) {
    setObjectName("Commprm3");
    setWindowTitle("Set Starting and Ending of Communication");
    auto* layout = new QVBoxLayout(this);
    instructionsLabel_ = new QLabel(this);
    instructionsLabel_->setWordWrap(true);
    layout->addWidget(instructionsLabel_);
    sampleEdit_ = new QPlainTextEdit(this);
    sampleEdit_->setObjectName("Text1");
    sampleEdit_->setPlainText(Displayed(received));
    sampleEdit_->setReadOnly(true);
    sampleEdit_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    sampleEdit_->installEventFilter(this);
    layout->addWidget(sampleEdit_);
    codeEdit_ = new QLineEdit(this);
    codeEdit_->setObjectName("Text2");
    codeEdit_->setReadOnly(true);
    layout->addWidget(codeEdit_);
    auto* showCodeButton =
        new QPushButton("Press -ENTER- for the ASCII value of the current Char.", this);
    connect(showCodeButton, &QPushButton::clicked, this, &ExaminePositionsDialog::showCode);
    layout->addWidget(showCodeButton);
    chooseButton_ = new QPushButton(this);
    chooseButton_->setObjectName("Command1");
    connect(chooseButton_, &QPushButton::clicked, this, &ExaminePositionsDialog::choose);
    layout->addWidget(chooseButton_);
    firstCharLabel_ = new QLabel(this);
    lastCharLabel_ = new QLabel(this);
    layout->addWidget(firstCharLabel_);
    layout->addWidget(lastCharLabel_);
    auto* close = new QPushButton("Close", this);
    close->setObjectName("CSCmd1");
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close);
    showModel();
}

bool ExaminePositionsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sampleEdit_) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                showCode();
                return true;  // swallowed
            }
        } else if (event->type() == QEvent::FocusOut) {
            showCode();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ExaminePositionsDialog::showCode() {
    model_.showCode(static_cast<std::size_t>(sampleEdit_->textCursor().position()));
    showModel();
}

void ExaminePositionsDialog::choose() {
    model_.choose(static_cast<std::size_t>(sampleEdit_->textCursor().position()));
    showModel();
    if (model_.cursorRequest() >= 0) {
        QTextCursor cursor = sampleEdit_->textCursor();
        cursor.setPosition(static_cast<int>(model_.cursorRequest()));
        sampleEdit_->setTextCursor(cursor);
        sampleEdit_->setFocus();
    }
}

void ExaminePositionsDialog::showModel() {
    codeEdit_->setText(ToQt(model_.code()));
    firstCharLabel_->setText(ToQt(model_.firstCharLabel()));
    instructionsLabel_->setText(ToQt(model_.instructions()));
    lastCharLabel_->setText(ToQt(model_.lastCharLabel()));
    chooseButton_->setText(ToQt(model_.chooseCaption()));
    if (model_.closed()) accept();
}

ExaminePositions ExaminePositionsDialog::run(QWidget* parent, const std::string& received) {
    ExaminePositionsDialog dialog(parent, received);
    if (!dialog.model().closed()) dialog.exec();
    return dialog.model().positions();
}

}  // namespace lathpad
