#include "generators/ThreadingWindows.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/QtUi.h"
#include "datapage/FormBinding.h"
#include "generators/GeneratorCommand.h"

namespace lathpad {

namespace {

QLineEdit* FieldEdit(FormBinding* binding, const char* key, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(key);
    binding->bind(edit, key);
    return edit;
}

}  // namespace

// ---- G76 options ----

ThreadOptionsDialog::ThreadOptionsDialog(ThreadOptionsForm& model, QWidget* parent)
    : QDialog(parent), model_(model), binding_(new FormBinding(model, this)) {
    setObjectName("thdOpt");
    setWindowTitle(ToQt(model.caption()));
    auto* form = new QFormLayout;
    for (std::size_t i = 0; i < ThreadOptionsForm::OptionFields.size(); ++i) {
        auto* label = new QLabel(ToQt(ThreadOptionsForm::Captions[i]), this);
        QLineEdit* edit = FieldEdit(binding_, ThreadOptionsForm::OptionFields[i], this);
        label->setBuddy(edit);
        form->addRow(label, edit);
    }
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(ThreadOptionsForm::OkCommand);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(ok);
}

void ThreadOptionsDialog::done(int result) {
    binding_->store();
    model_.close();
    QDialog::done(result);
}

// ---- Turn-thread ----

TurnThreadDialog::TurnThreadDialog(TurnThreadForm& model, QWidget* parent)
    : QDialog(parent),
      model_(model),
      binding_(new FormBinding(model, this)),
      code_(new QPlainTextEdit(this)),
      length_(new QLabel(this)) {
    setObjectName("TurnThread");
    setWindowTitle(tr("Turn/Thread/Turn/Thread"));
    auto* fields = new QGridLayout;
    for (int i = 0; i < TurnThreadForm::FieldCount; ++i) {
        auto* label = new QLabel(ToQt(TurnThreadForm::Captions[static_cast<std::size_t>(i)]), this);
        QLineEdit* edit =
            FieldEdit(binding_, TurnThreadForm::Fields[static_cast<std::size_t>(i)], this);
        label->setBuddy(edit);
        fields->addWidget(label, i % 10, (i / 10) * 2);
        fields->addWidget(edit, i % 10, (i / 10) * 2 + 1);
    }
    code_->setObjectName(TurnThreadForm::CodeBox);
    code_->setLineWrapMode(QPlainTextEdit::NoWrap);
    length_->setObjectName("Label2");
    auto* note = new QLabel(ToQt(TurnThreadForm::Note), this);
    note->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    for (const char* command : {TurnThreadForm::CreateCommand, TurnThreadForm::MinorCommand,
                                TurnThreadForm::ClipboardCommand}) {
        auto* button = new QPushButton(ToQt(command), this);
        button->setObjectName(command);
        connect(button, &QPushButton::clicked, this, [this, command] { runCommand(command); });
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(note);
    layout->addLayout(buttons);
    layout->addWidget(length_);
    layout->addWidget(code_, 1);
}

void TurnThreadDialog::runCommand(const char* command) {
    binding_->store();
    model_.setField(TurnThreadForm::CodeBox, FromQt(code_->toPlainText().replace('\n', "\r\n")));
    model_.run(command);
    binding_->refresh();
    if (std::string_view(command) == TurnThreadForm::CreateCommand) {
        code_->setPlainText(ToQt(model_.output()).replace("\r\n", "\n"));
        length_->setText(ToQt(model_.lengthLabel()));
    }
    if (model_.copiedToClipboard()) {
        PutOnClipboard(model_.output());
        accept();
    }
}

void TurnThreadDialog::done(int result) {
    binding_->store();
    model_.close();
    QDialog::done(result);
}

// ---- Thread programming ----

ThreadingWindow::ThreadingWindow(Ui& ui, const FormContext& context, QWidget* parent)
    : QDialog(parent),
      ui_(ui),
      model_(ui, context),
      binding_(new FormBinding(model_, this)),
      list_(new QComboBox(this)),
      taper_(new QCheckBox(tr("Tapered or &PipeThread"), this)) {
    setObjectName("Thd");
    auto* menu = new QMenuBar(this);
    optionsAction_ = menu->addMenu(tr("&Options"))->addAction(tr("G&76 Options"));
    connect(optionsAction_, &QAction::triggered, this, &ThreadingWindow::showG76Options);

    auto* fields = new QFormLayout;
    for (int i = 0; i < ThreadingForm::FieldCount; ++i) {
        const std::string key = "thdText(" + std::to_string(i) + ")";
        auto* edit = new QLineEdit(this);
        edit->setObjectName(ToQt(key));
        binding_->bind(edit, key);
        auto* label = new QLabel(this);
        label->setBuddy(edit);
        captions_[static_cast<std::size_t>(i)] = label;
        fields->addRow(label, edit);
    }
    connect(binding_->edit(ThreadingForm::TaperAngleField), &QLineEdit::textEdited, this, [this] {
        binding_->store();
        model_.taperAngleChanged();
        binding_->edit(ThreadingForm::TaperAmountField)
            ->setText(ToQt(model_.field(ThreadingForm::TaperAmountField)));
    });
    connect(binding_, &FormBinding::left, this, [this] { refresh(); });

    list_->setObjectName(ThreadingForm::ThreadList);
    connect(list_, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { chooseOption(ThreadingForm::ThreadList, index); });
    taper_->setObjectName(ThreadingForm::TaperCheck);
    connect(taper_, &QCheckBox::clicked, this,
            [this](bool on) { chooseOption(ThreadingForm::TaperCheck, on ? 1 : 0); });

    auto* options = new QVBoxLayout;
    addGroup(ThreadingForm::ThreadingType, tr("Threading type"),
             {"G76", "G92", "Tap-Die-G32", "Cross Tap", "Face Tap Live"}, typeBox_);
    addGroup(ThreadingForm::ThreadSide, tr("OD/ID &Thread"), {"External", "Internal"}, sideBox_);
    addGroup(ThreadingForm::TapFeed, tr("&Tap Feed IPR/IPM"), {"G99 IPR", "G98 IPM  T-Line PO"},
             tapFeedBox_);
    addGroup(ThreadingForm::TurretChoice, tr("&Turret #"), {"Turret #1", "Turret #2", "QX-05/13"},
             turretBox_);
    for (QGroupBox* box : {typeBox_, sideBox_, tapFeedBox_, turretBox_}) options->addWidget(box);
    options->addWidget(taper_);
    options->addStretch();

    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(ThreadingForm::OkCommand);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &ThreadingWindow::pressOk);
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(ThreadingForm::CloseCommand);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* turnThread = new QPushButton(tr("Turn-Thread-Turn-Thread Auto Code"), this);
    turnThread->setObjectName("Command1");
    connect(turnThread, &QPushButton::clicked, this, &ThreadingWindow::turnThreadRequested);
    auto* help = new QLabel(ToQt(ThreadingForm::HelpText), this);
    help->setWordWrap(true);

    auto* left = new QVBoxLayout;
    left->addWidget(list_);
    left->addLayout(fields);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(options);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(close);
    buttons->addWidget(turnThread);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    layout->addLayout(top);
    layout->addWidget(help);
    layout->addLayout(buttons);
    refresh();
}

QButtonGroup* ThreadingWindow::addGroup(const char* key, const QString& title,
                                        std::initializer_list<QString> choices, QGroupBox*& box) {
    box = new QGroupBox(title, this);
    box->setObjectName(key);
    auto* group = new QButtonGroup(box);
    auto* layout = new QVBoxLayout(box);
    for (int index = 0; const QString& choice : choices) {
        auto* button = new QRadioButton(choice, box);
        group->addButton(button, index++);
        layout->addWidget(button);
    }
    connect(group, &QButtonGroup::idClicked, this,
            [this, key](int index) { chooseOption(key, index); });
    groups_.emplace_back(key, group);
    return group;
}

QAbstractButton* ThreadingWindow::optionButton(const char* group, int index) const {
    for (const auto& [key, buttons] : groups_)
        if (std::string_view(key) == group) return buttons->button(index);
    return nullptr;
}

void ThreadingWindow::prepare(const FormContext& context) {
    model_.show();
    if (!fresh_) model_.setContext(context);
    fresh_ = false;
    refresh();
}

void ThreadingWindow::chooseOption(const char* group, int index) {
    binding_->store();
    model_.chooseOption(group, index);
    refresh();
}

void ThreadingWindow::refresh() {
    setWindowTitle(ToQt(model_.caption()));
    for (int i = 0; i < ThreadingForm::FieldCount; ++i)
        captions_[static_cast<std::size_t>(i)]->setText(ToQt(model_.fieldCaption(i)));
    binding_->refresh();
    for (const auto& [key, buttons] : groups_)
        if (QAbstractButton* chosen = buttons->button(model_.option(key))) chosen->setChecked(true);
    for (int i = 0; i < 3; ++i) {
        const std::vector<int>& shown = model_.turretChoices();
        optionButton(ThreadingForm::TurretChoice, i)
            ->setVisible(std::find(shown.begin(), shown.end(), i) != shown.end());
    }
    sideBox_->setVisible(model_.showsSideGroup());
    tapFeedBox_->setVisible(model_.showsTapFeedGroup());
    turretBox_->setVisible(model_.showsTurretGroup());
    taper_->setVisible(model_.showsTaper());
    taper_->setChecked(model_.option(ThreadingForm::TaperCheck) == 1);
    for (const char* key : {ThreadingForm::TaperAngleField, ThreadingForm::TaperAmountField}) {
        binding_->edit(key)->setVisible(model_.showsTaper());
        captions_[key == ThreadingForm::TaperAngleField ? 4 : 5]->setVisible(model_.showsTaper());
    }
    QStringList names;
    for (const std::string& name : model_.threadNames()) names << ToQt(name);
    QStringList current;
    for (int i = 0; i < list_->count(); ++i) current << list_->itemText(i);
    if (names != current) {
        list_->clear();
        list_->addItems(names);
    }
    list_->setCurrentIndex(model_.option(ThreadingForm::ThreadList));
}

void ThreadingWindow::pressOk() {
    binding_->store();
    model_.run(ThreadingForm::OkCommand);
    if (!model_.output().empty() && model_.hidden()) PutOnClipboard(model_.output());
    refresh();
    if (model_.focusRequest() == ThreadingForm::ThreadList) list_->setFocus();
    if (model_.hidden()) accept();
}

void ThreadingWindow::showG76Options() {
    binding_->store();
    {
        ThreadOptionsForm options(ui_, model_.context(), model_.g76Options());
        ThreadOptionsDialog(options, this).exec();
    }
    // Back in the threading window: it is activated again.
    model_.activate();
    refresh();
}

// Closing the window moves the focus out of its fields while it is torn down; nothing
// of this window may answer that.
ThreadingWindow::~ThreadingWindow() { binding_->disconnect(this); }

}  // namespace lathpad
