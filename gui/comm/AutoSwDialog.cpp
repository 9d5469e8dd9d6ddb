#include "comm/AutoSwDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/QtSettingsStore.h"
#include "app/QtUi.h"

namespace lathpad {

AutoSwDialog::AutoSwDialog(QWidget* parent, const FormContext& context)
    : QDialog(parent), ui_(std::make_unique<QtUi>(this)) {
    model_ = std::make_unique<AutoSw>(*ui_, context, AppSettingsStore());
    build();
    showModel();
}

AutoSwDialog::~AutoSwDialog() = default;

void AutoSwDialog::build() {
    setObjectName("AutoSW");
    setWindowTitle("Auto Switching Comport Settings");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const std::pair<const char*, const char*> lists[] = {{"Combo1", "Baudrate:"},
                                                         {"Combo2", "WordLength:"},
                                                         {"Combo3", "Stop Bits:"},
                                                         {"Combo4", "Parity:"},
                                                         {"Combo5", "Comm Port:"}};
    for (const auto& [group, label] : lists) {
        auto* box = new QComboBox(this);
        box->setObjectName(group);
        box->installEventFilter(this);
        std::string key = group;
        connect(box, &QComboBox::activated, this, [this, key](int index) {
            if (!showing_) model_->chooseOption(key, index);
        });
        lists_[key] = box;
        form->addRow(label, box);
    }
    text1_ = new QLineEdit(this);
    text1_->setObjectName("Text1");
    text1_->installEventFilter(this);
    connect(text1_, &QLineEdit::editingFinished, this, [this] { leave("Text1", text1_->text()); });
    form->addRow("# of switchbox ports:", text1_);
    combo6_ = new QComboBox(this);
    combo6_->setObjectName("Combo6");
    combo6_->setEditable(true);
    combo6_->installEventFilter(this);
    // Choosing or typing a port number shows that port's codes at once, so that codes
    // typed next belong to the port shown.
    connect(combo6_, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (showing_) return;
        model_->enterField("Combo6", FromQt(text));
        text2_->setText(ToQt(model_->field("Text2")));
    });
    form->addRow("Switchbox port:", combo6_);
    text2_ = new QLineEdit(this);
    text2_->setObjectName("Text2");
    text2_->installEventFilter(this);
    connect(text2_, &QLineEdit::editingFinished, this, [this] {
        if (!model_->capturingKeys()) leave("Text2", text2_->text());
    });
    form->addRow("Codes:", text2_);
    layout->addLayout(form);

    command1_ = new QPushButton(this);
    command1_->setObjectName("Command1");
    command1_->installEventFilter(this);
    connect(command1_, &QPushButton::clicked, this,
            [this] { runCommand("Set codes using key strokes"); });
    layout->addWidget(command1_);
    label3_ = new QLabel(this);
    label3_->setObjectName("Label3");
    label3_->setWordWrap(true);
    layout->addWidget(label3_);
    auto* row = new QHBoxLayout;
    auto* save = new QPushButton("Save", this);
    save->setObjectName("Command3");
    save->installEventFilter(this);
    connect(save, &QPushButton::clicked, this, [this] { runCommand("Save"); });
    auto* exit = new QPushButton("Exit", this);
    exit->setObjectName("Command2");
    exit->installEventFilter(this);
    connect(exit, &QPushButton::clicked, this, [this] { runCommand("Exit"); });
    row->addWidget(save);
    row->addWidget(exit);
    layout->addLayout(row);
}

bool AutoSwDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        model_->focus(watched->objectName().toStdString());
        label3_->setText(ToQt(model_->hint()));
    } else if (watched == text2_ && event->type() == QEvent::KeyPress && model_->capturingKeys()) {
        QString typed = static_cast<QKeyEvent*>(event)->text();
        if (!typed.isEmpty() && typed.at(0).unicode() < 256) {
            model_->keyStroke(static_cast<unsigned char>(typed.at(0).unicode()));
            showModel();
        }
        return true;  // not inserted
    }
    return QDialog::eventFilter(watched, event);
}

void AutoSwDialog::showModel() {
    showing_ = true;
    for (auto& [group, box] : lists_) {
        box->clear();
        for (const std::string& item : model_->listItems(group)) box->addItem(ToQt(item));
        box->setCurrentIndex(model_->option(group));
    }
    text1_->setText(ToQt(model_->field("Text1")));
    combo6_->clear();
    for (const std::string& item : model_->listItems("Combo6")) combo6_->addItem(ToQt(item));
    combo6_->setEditText(ToQt(model_->field("Combo6")));
    text2_->setText(ToQt(model_->field("Text2")));
    command1_->setText(ToQt(model_->command1Caption()));
    showing_ = false;
}

void AutoSwDialog::leave(const std::string& key, const QString& text) {
    if (showing_) return;
    model_->enterField(key, FromQt(text));
    showModel();
}

void AutoSwDialog::runCommand(const std::string& command) {
    if (!model_->capturingKeys()) model_->enterField("Text2", FromQt(text2_->text()));
    model_->run(command);
    showModel();
    if (model_->capturingKeys()) text2_->setFocus();
    if (model_->closed()) accept();
}

void AutoSwDialog::run(QWidget* parent, const FormContext& context) {
    AutoSwDialog dialog(parent, context);
    dialog.exec();
}

}  // namespace lathpad
