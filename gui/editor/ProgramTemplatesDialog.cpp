#include "editor/ProgramTemplatesDialog.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/QtUi.h"
#include "datapage/FormBinding.h"

namespace lathpad {

ProgramTemplatesDialog::ProgramTemplatesDialog(ProgramTemplatesForm& model, QWidget* parent)
    : QDialog(parent),
      model_(model),
      binding_(new FormBinding(model, this)),
      list_(new QListWidget(this)),
      hint_(new QLabel(tr("DblClick or Click on a New CNC file templet and press OK."), this)),
      machines_(new QComboBox(this)),
      editPanel_(new QWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(machines_);
    layout->addWidget(list_);
    layout->addWidget(hint_);

    auto* grid = new QGridLayout(editPanel_);
    grid->addWidget(new QLabel(tr("Description of CNC File"), editPanel_), 0, 0);
    grid->addWidget(new QLabel(tr("File Name/location"), editPanel_), 0, 1);
    for (int i = 0; i < TemplatesPerMachine; ++i) {
        for (int column = 0; column < 2; ++column) {
            const std::string key =
                column == 0 ? ProgramTemplatesForm::DescKey(i) : ProgramTemplatesForm::FileKey(i);
            auto* edit = new QLineEdit(editPanel_);
            edit->setObjectName(QString::fromStdString(key));
            binding_->bind(edit, key);
            grid->addWidget(edit, i + 1, column);
        }
    }
    // Clicking into a row's fields makes it the chosen row.
    connect(binding_, &FormBinding::focused, this, [this](const QString& key) {
        model_.chooseOption(ProgramTemplatesForm::TemplateList,
                            key.section('(', 1).section(')', 0, 0).toInt());
    });
    layout->addWidget(editPanel_);
    editPanel_->hide();

    auto* buttons = new QHBoxLayout;
    for (const char* command : {"OK", "Edit", "Save", "Exit", "?", "Browse/ Choose File"}) {
        auto* b = new QPushButton(
            QString(command) == "Browse/ Choose File" ? tr("Browse/ Choose File ") : tr(command),
            this);
        b->setObjectName(command);
        connect(b, &QPushButton::clicked, this, [this, command] { run(command); });
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    for (const std::string& name : model.machineNames()) machines_->addItem(ToQt(name));
    connect(machines_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (refreshing_ || index < 0) return;
        model_.chooseOption(ProgramTemplatesForm::MachineList, index);
        refresh();
    });
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!refreshing_ && row >= 0) model_.chooseOption(ProgramTemplatesForm::TemplateList, row);
    });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { run("OK"); });
    refresh();
}

QPushButton* ProgramTemplatesDialog::button(const QString& command) const {
    return findChild<QPushButton*>(command);
}

void ProgramTemplatesDialog::refresh() {
    refreshing_ = true;
    setWindowTitle(ToQt(model_.caption()));
    machines_->setCurrentIndex(model_.option(ProgramTemplatesForm::MachineList));
    list_->clear();
    for (const std::string& row : model_.listRows()) list_->addItem(ToQt(row));
    list_->setCurrentRow(model_.option(ProgramTemplatesForm::TemplateList));
    binding_->refresh();
    const bool editing = model_.editing();
    list_->setVisible(!editing);
    hint_->setVisible(!editing);
    button("OK")->setVisible(!editing);
    editPanel_->setVisible(editing);
    button("Save")->setVisible(editing);
    button("Browse/ Choose File")->setVisible(editing);
    refreshing_ = false;
}

void ProgramTemplatesDialog::run(const std::string& command) {
    binding_->store();
    model_.run(command);
    if (model_.closed()) {
        if (model_.templatePath().empty())
            reject();
        else
            accept();
        return;
    }
    refresh();
}

// Closing the window moves the focus out of its fields while it is torn down; nothing
// of this window may answer that.
ProgramTemplatesDialog::~ProgramTemplatesDialog() { binding_->disconnect(this); }

}  // namespace lathpad
