#include "comm/ParametersDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/AppState.h"
#include "app/QtSettingsStore.h"
#include "app/QtUi.h"
#include "comm/ExaminePositionsDialog.h"
#include "comm/PortDeviceBox.h"
#include "comm/SndWindow.h"
#include "dialogs/FolderChooser.h"

namespace lathpad {

namespace {

struct ListSpec {
    const char* group;
    const char* label;
};
constexpr ListSpec kLists[] = {{ParametersForm::BaudList, "&Baud Rate"},
                               {ParametersForm::DataBitsList, "&Data Bits"},
                               {ParametersForm::StopBitsList, "&Stop Bits"},
                               {ParametersForm::ParityList, "&Parity"},
                               {ParametersForm::PortList, "&Comm Port"},
                               {ParametersForm::HandshakeList, "&Handshaking"},
                               {ParametersForm::MachineTypeList, "&Machine Type"}};
constexpr ListSpec kTexts[] = {{ParametersForm::StartSequenceField, "Comm Start Seq.(ASCII)"},
                               {ParametersForm::StartCharField, "Comm Start Char. (ASCII)"},
                               {ParametersForm::EndCharField, "Comm End Char. (ASCII)"},
                               {ParametersForm::LineEndSequenceField, "End Of Line Seq. (ASCII)"},
                               {ParametersForm::DwellField, "Dwell after each Char(ms)"}};

ParametersForm::Hooks WindowHooks(QWidget* parent, AppState& state, ParametersForm::Hooks hooks,
                                  ActiveEditor* editor) {
    if (!hooks.chooseFolder)
        hooks.chooseFolder = [parent, &state]() -> std::optional<std::string> {
            auto folder = FolderChooser::chooseMachineFolder(parent, "Choose a Folder...",
                                                             state.WorkingFolder);
            if (!folder) return std::nullopt;
            return FromQt(*folder);
        };
    if (!hooks.examine)
        hooks.examine = [parent, editor, &state](const MachineSettings& settings) {
            return SndWindow::run(parent, {settings, state.LastLoaded}, editor, true);
        };
    if (!hooks.pickPositions)
        hooks.pickPositions = [parent](const std::string& received) {
            return ExaminePositionsDialog::run(parent, received);
        };
    return hooks;
}

}  // namespace

ParametersDialog::ParametersDialog(QWidget* parent, AppState& state, ParametersForm::Hooks hooks,
                                   ActiveEditor* editor)
    : QDialog(parent), state_(state), ui_(std::make_unique<QtUi>(this)) {
    model_ = std::make_unique<ParametersForm>(*ui_, state.formContext(), AppSettingsStore(),
                                              state.WorkingFolder, state.LastLoaded,
                                              WindowHooks(this, state, std::move(hooks), editor));
    build();
    showModel();
}

ParametersDialog::~ParametersDialog() = default;

void ParametersDialog::build() {
    setObjectName("CommPrm");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    QMenu* option = menu->addMenu("&Option");
    QAction* maxPorts = option->addAction("&Set Max # of Comm ports");
    connect(maxPorts, &QAction::triggered, this, [this] { runCommand("Set Max # of Comm ports"); });
    checkCable_ = option->addAction("&Check cable is connected");
    checkCable_->setCheckable(true);
    connect(checkCable_, &QAction::triggered, this,
            [this] { runCommand("Check cable is connected"); });
    layout->setMenuBar(menu);

    auto* form = new QFormLayout;
    for (const ListSpec& spec : kLists) {
        auto* box = new QComboBox(this);
        box->setObjectName(spec.group);
        std::string group = spec.group;
        connect(box, &QComboBox::activated, this, [this, group](int index) {
            if (showing_) return;
            takeWidgets();
            model_->chooseOption(group, index);
            showModel();
        });
        lists_[group] = box;
        form->addRow(spec.label, box);
        if (group == ParametersForm::PortList) {
            deviceBox_ = new PortDeviceBox(this);
            deviceBox_->setObjectName(ParametersForm::PortDeviceField);
            form->addRow("Por&t device", deviceBox_);
        }
    }
    for (const ListSpec& spec : kTexts) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(spec.group);
        texts_[spec.group] = edit;
        form->addRow(spec.label, edit);
    }
    layout->addLayout(form);

    auto* units = new QGroupBox("&Inch/MM", this);
    auto* unitsLayout = new QHBoxLayout(units);
    inch_ = new QRadioButton("Inch", units);
    metric_ = new QRadioButton("Metric", units);
    unitsLayout->addWidget(inch_);
    unitsLayout->addWidget(metric_);
    layout->addWidget(units);
    auto* view = new QGroupBox("&View", this);
    auto* viewLayout = new QHBoxLayout(view);
    view_ = new QCheckBox("View data in/out", view);
    view_->setObjectName(ParametersForm::ViewDataBox);
    viewLayout->addWidget(view_);
    layout->addWidget(view);

    auto* row = new QHBoxLayout;
    struct ButtonSpec {
        const char* command;
        const char* caption;
        const char* name;
    };
    const ButtonSpec buttons[] = {
        {"Save", "Save", "CSCmd2"},
        {"Cancel", "Cancel", "CSCmd1"},
        {"ChDir", "ChDir", "CSCmd3"},
        {"Set Parameters by Examing a File", "Set Parameters by &Examing a File", "Command4"},
        {"Set Mach Name", "Set Mach &Name", "Command5"}};
    for (const ButtonSpec& spec : buttons) {
        auto* button = new QPushButton(spec.caption, this);
        button->setObjectName(spec.name);
        std::string command = spec.command;
        connect(button, &QPushButton::clicked, this, [this, command] { runCommand(command); });
        commands_[command] = button;
        row->addWidget(button);
    }
    layout->addLayout(row);
}

void ParametersDialog::showModel() {
    showing_ = true;
    for (auto& [group, box] : lists_) {
        box->clear();
        for (const std::string& item : model_->listItems(group)) box->addItem(ToQt(item));
        box->setCurrentIndex(model_->option(group));
    }
    for (auto& [key, edit] : texts_) edit->setText(ToQt(model_->field(key)));
    deviceBox_->showChoice(model_->portDevices(), model_->field(ParametersForm::PortDeviceField));
    (model_->option(ParametersForm::UnitsChoice) == 1 ? metric_ : inch_)->setChecked(true);
    view_->setChecked(model_->option(ParametersForm::ViewDataBox) == 1);
    checkCable_->setChecked(model_->checkCableTicked());
    bool other = model_->otherMachineButtonsVisible();
    commands_.at("Set Parameters by Examing a File")->setVisible(other);
    commands_.at("Set Mach Name")->setVisible(other);
    setWindowTitle(ToQt(model_->caption()));
    showing_ = false;
}

void ParametersDialog::takeWidgets() {
    for (auto& [key, edit] : texts_) model_->setField(key, FromQt(edit->text()));
    model_->setField(ParametersForm::PortDeviceField, deviceBox_->device());
    model_->chooseOption(ParametersForm::UnitsChoice, metric_->isChecked() ? 1 : 0);
    model_->chooseOption(ParametersForm::ViewDataBox, view_->isChecked() ? 1 : 0);
}

void ParametersDialog::runCommand(const std::string& command) {
    takeWidgets();
    model_->run(command);
    showModel();
    if (model_->saveFocusRequested()) commands_.at("Save")->setFocus();
    if (model_->closed()) {
        if (!model_->output().empty()) state_.takeMachine(model_->settings());
        accept();
    }
}

void ParametersDialog::run(QWidget* parent, AppState& state, ActiveEditor* editor) {
    ParametersDialog dialog(parent, state, {}, editor);
    dialog.exec();
}

}  // namespace lathpad
