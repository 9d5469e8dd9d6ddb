#include "comm/SwitchboxDialog.h"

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
#include "comm/PortDeviceBox.h"

namespace lathpad {

SwitchboxDialog::SwitchboxDialog(QWidget* parent, const FormContext& context)
    : QDialog(parent), ui_(std::make_unique<QtUi>(this)) {
    model_ = std::make_unique<SwitchboxForm>(*ui_, context, AppSettingsStore());
    build();
    showModel();
}

SwitchboxDialog::~SwitchboxDialog() = default;

void SwitchboxDialog::build() {
    setObjectName("AutoSW");
    setWindowTitle("Auto Switching Comport Settings");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const std::pair<const char*, const char*> lists[] = {
        {SwitchboxForm::BaudList, "Baudrate:"},
        {SwitchboxForm::DataBitsList, "WordLength:"},
        {SwitchboxForm::StopBitsList, "Stop Bits:"},
        {SwitchboxForm::ParityList, "Parity:"},
        {SwitchboxForm::PortList, "Comm Port:"}};
    for (const auto& [group, label] : lists) {
        auto* box = new QComboBox(this);
        box->setObjectName(group);
        box->installEventFilter(this);
        std::string key = group;
        connect(box, &QComboBox::activated, this, [this, key](int index) {
            if (showing_) return;
            model_->chooseOption(key, index);
            if (key == SwitchboxForm::PortList) showPortDevice();
        });
        lists_[key] = box;
        form->addRow(label, box);
    }
    deviceBox_ = new PortDeviceBox(this);
    deviceBox_->setObjectName(SwitchboxForm::PortDeviceField);
    form->addRow("Port device:", deviceBox_);
    portCountEdit_ = new QLineEdit(this);
    portCountEdit_->setObjectName(SwitchboxForm::PortCountField);
    portCountEdit_->installEventFilter(this);
    connect(portCountEdit_, &QLineEdit::editingFinished, this,
            [this] { leave(SwitchboxForm::PortCountField, portCountEdit_->text()); });
    form->addRow("# of switchbox ports:", portCountEdit_);
    shownPortBox_ = new QComboBox(this);
    shownPortBox_->setObjectName(SwitchboxForm::ShownPortField);
    shownPortBox_->setEditable(true);
    shownPortBox_->installEventFilter(this);
    // Choosing or typing a port number shows that port's codes at once, so that codes
    // typed next belong to the port shown.
    connect(shownPortBox_, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (showing_) return;
        model_->enterField(SwitchboxForm::ShownPortField, FromQt(text));
        codesEdit_->setText(ToQt(model_->field(SwitchboxForm::CodesField)));
    });
    form->addRow("Switchbox port:", shownPortBox_);
    codesEdit_ = new QLineEdit(this);
    codesEdit_->setObjectName(SwitchboxForm::CodesField);
    codesEdit_->installEventFilter(this);
    connect(codesEdit_, &QLineEdit::editingFinished, this, [this] {
        if (!model_->capturingKeys()) leave(SwitchboxForm::CodesField, codesEdit_->text());
    });
    form->addRow("Codes:", codesEdit_);
    layout->addLayout(form);

    keyStrokeButton_ = new QPushButton(this);
    keyStrokeButton_->setObjectName(SwitchboxForm::KeyStrokeButton);
    keyStrokeButton_->installEventFilter(this);
    connect(keyStrokeButton_, &QPushButton::clicked, this,
            [this] { runCommand("Set codes using key strokes"); });
    layout->addWidget(keyStrokeButton_);
    hintLabel_ = new QLabel(this);
    hintLabel_->setObjectName("Label3");
    hintLabel_->setWordWrap(true);
    layout->addWidget(hintLabel_);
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

bool SwitchboxDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        model_->focus(watched->objectName().toStdString());
        hintLabel_->setText(ToQt(model_->hint()));
    } else if (watched == codesEdit_ && event->type() == QEvent::KeyPress &&
               model_->capturingKeys()) {
        QString typed = static_cast<QKeyEvent*>(event)->text();
        if (!typed.isEmpty() && typed.at(0).unicode() < 256) {
            model_->keyStroke(static_cast<unsigned char>(typed.at(0).unicode()));
            showModel();
        }
        return true;  // not inserted
    }
    return QDialog::eventFilter(watched, event);
}

void SwitchboxDialog::showModel() {
    showing_ = true;
    for (auto& [group, box] : lists_) {
        box->clear();
        for (const std::string& item : model_->listItems(group)) box->addItem(ToQt(item));
        box->setCurrentIndex(model_->option(group));
    }
    portCountEdit_->setText(ToQt(model_->field(SwitchboxForm::PortCountField)));
    shownPortBox_->clear();
    for (const std::string& item : model_->listItems(SwitchboxForm::ShownPortField))
        shownPortBox_->addItem(ToQt(item));
    shownPortBox_->setEditText(ToQt(model_->field(SwitchboxForm::ShownPortField)));
    codesEdit_->setText(ToQt(model_->field(SwitchboxForm::CodesField)));
    keyStrokeButton_->setText(ToQt(model_->keyStrokeCaption()));
    showPortDevice();
    showing_ = false;
}

void SwitchboxDialog::showPortDevice() {
    deviceBox_->showChoice(model_->portDevices(), model_->field(SwitchboxForm::PortDeviceField));
}

void SwitchboxDialog::leave(const std::string& key, const QString& text) {
    if (showing_) return;
    model_->enterField(key, FromQt(text));
    showModel();
}

void SwitchboxDialog::runCommand(const std::string& command) {
    if (!model_->capturingKeys())
        model_->enterField(SwitchboxForm::CodesField, FromQt(codesEdit_->text()));
    model_->setField(SwitchboxForm::PortDeviceField, deviceBox_->device());
    model_->run(command);
    showModel();
    if (model_->capturingKeys()) codesEdit_->setFocus();
    if (model_->closed()) accept();
}

void SwitchboxDialog::run(QWidget* parent, const FormContext& context) {
    SwitchboxDialog dialog(parent, context);
    dialog.exec();
}

}  // namespace lathpad
