#include "datapage/DataPageDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/AppState.h"
#include "app/QtUi.h"
#include "datapage/FormBinding.h"

namespace lathpad {

DataPageDialog::DataPageDialog(DataPageForm& model, QWidget* parent)
    : QDialog(parent), model_(model), binding_(new FormBinding(model, this)) {
    setWindowTitle(ToQt(model.caption()));
    auto* layout = new QVBoxLayout(this);

    if (model.hasRomVersionMenu()) {
        auto* menuBar = new QMenuBar(this);
        QMenu* menu = menuBar->addMenu(tr("&Rom Version"));
        for (const auto& [item, version] : DataPageForm::RomVersionItems()) {
            const std::string command = item;
            menu->addAction(ToQt(item), this, [this, command] {
                model_.run(command);
                setWindowTitle(ToQt(model_.caption()));
            });
        }
        layout->setMenuBar(menuBar);
        auto* note = new QLabel(ToQt(RomVersionNote), this);
        note->setWordWrap(true);
        layout->addWidget(note);
    }

    auto* grid = new QGridLayout;
    for (int i = 0; i < MaxDataPageFields; ++i) {
        auto* label = new QLabel(ToQt(model.label(i)), this);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromStdString(DataPageForm::FieldKey(i)));
        binding_->bind(edit, DataPageForm::FieldKey(i));
        fields_[static_cast<std::size_t>(i)] = edit;
        grid->addWidget(label, i, 0);
        grid->addWidget(edit, i, 1);
        const bool shown = i < model.fieldCount();
        label->setVisible(shown);
        edit->setVisible(shown);
    }
    layout->addLayout(grid);
    layout->addWidget(new QLabel(ToQt(DataPageHelpLine), this));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(DataPageForm::OkCommand);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(DataPageForm::CancelCommand);
    connect(buttons, &QDialogButtonBox::accepted, this, &DataPageDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DataPageDialog::reject);
    layout->addWidget(buttons);
}

void DataPageDialog::accept() {
    binding_->store();
    model_.run(DataPageForm::OkCommand);
    QDialog::accept();
}

void DataPageDialog::reject() {
    // However the dialog closes, its fields become the shared values.
    binding_->store();
    if (!model_.closed()) model_.run(DataPageForm::CancelCommand);
    QDialog::reject();
}

bool EditDataPage(Panes& panes, AppState& state, QWidget* parent) {
    QtUi ui(parent);
    DataPageForm model(ui, state.formContext(), state.DataPage, panes);
    if (!model.hasDataPage()) return false;
    DataPageDialog dialog(model, parent);
    dialog.exec();
    if (!model.accepted()) return false;
    panes = model.panes();
    return true;
}

}  // namespace lathpad
