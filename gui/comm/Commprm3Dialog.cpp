#include "comm/Commprm3Dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/QtUi.h"

namespace lathpad {

QString Commprm3Dialog::Displayed(const std::string& received) {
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

Commprm3Dialog::Commprm3Dialog(QWidget* parent, const std::string& received)
    : QDialog(parent), model_(received) {
    setObjectName("Commprm3");
    setWindowTitle("Set Starting and Ending of Communication");
    auto* layout = new QVBoxLayout(this);
    label2_ = new QLabel(this);
    label2_->setWordWrap(true);
    layout->addWidget(label2_);
    text1_ = new QPlainTextEdit(this);
    text1_->setObjectName("Text1");
    text1_->setPlainText(Displayed(received));
    text1_->setReadOnly(true);
    text1_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    text1_->installEventFilter(this);
    layout->addWidget(text1_);
    text2_ = new QLineEdit(this);
    text2_->setObjectName("Text2");
    text2_->setReadOnly(true);
    layout->addWidget(text2_);
    auto* command2 =
        new QPushButton("Press -ENTER- for the ASCII value of the current Char.", this);
    connect(command2, &QPushButton::clicked, this, &Commprm3Dialog::showCode);
    layout->addWidget(command2);
    command1_ = new QPushButton(this);
    command1_->setObjectName("Command1");
    connect(command1_, &QPushButton::clicked, this, &Commprm3Dialog::choose);
    layout->addWidget(command1_);
    label1_ = new QLabel(this);
    label3_ = new QLabel(this);
    layout->addWidget(label1_);
    layout->addWidget(label3_);
    auto* close = new QPushButton("Close", this);
    close->setObjectName("CSCmd1");
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close);
    showModel();
}

bool Commprm3Dialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text1_) {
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

void Commprm3Dialog::showCode() {
    model_.showCode(static_cast<std::size_t>(text1_->textCursor().position()));
    showModel();
}

void Commprm3Dialog::choose() {
    model_.choose(static_cast<std::size_t>(text1_->textCursor().position()));
    showModel();
    if (model_.cursorRequest() >= 0) {
        QTextCursor cursor = text1_->textCursor();
        cursor.setPosition(static_cast<int>(model_.cursorRequest()));
        text1_->setTextCursor(cursor);
        text1_->setFocus();
    }
}

void Commprm3Dialog::showModel() {
    text2_->setText(ToQt(model_.text2()));
    label1_->setText(ToQt(model_.label1()));
    label2_->setText(ToQt(model_.label2()));
    label3_->setText(ToQt(model_.label3()));
    command1_->setText(ToQt(model_.command1Caption()));
    if (model_.closed()) accept();
}

ExaminePositions Commprm3Dialog::run(QWidget* parent, const std::string& received) {
    Commprm3Dialog dialog(parent, received);
    if (!dialog.model().closed()) dialog.exec();
    return dialog.model().positions();
}

}  // namespace lathpad
