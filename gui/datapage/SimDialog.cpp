#include "datapage/SimDialog.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "app/QtUi.h"
#include "datapage/FormBinding.h"
#include "datapage/SimBitDialog.h"
#include "machine/MachineTypes.h"

namespace lathpad {

namespace {
const char* ListGroups[] = {SimForm::PositionList, SimForm::HolderList, SimForm::FirstBitList,
                            SimForm::SecondBitList};
}

SimDialog::SimDialog(SimForm& model, QWidget* parent)
    : QDialog(parent), model_(model), binding_(new FormBinding(model, this)) {
    setWindowTitle(tr("Simulation Data"));
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < 4; ++i) {
        combos_[i] = new QComboBox(this);
        combos_[i]->setObjectName(ListGroups[i]);
    }
    for (int p = 0; p < SimListedPositions; ++p) combos_[0]->addItem(QString("T%1").arg(10 + p));
    for (const std::string& holder : model.holders()) combos_[1]->addItem(ToQt(holder));
    fillToolBits();
    combos_[0]->installEventFilter(this);

    auto edit = [this](const char* key) {
        auto* e = new QLineEdit(this);
        e->setObjectName(key);
        binding_->bind(e, key);
        return e;
    };
    int row = 0;
    auto addRow = [&](const QString& caption, QWidget* a, QWidget* b = nullptr,
                      QWidget* c = nullptr, QWidget* d = nullptr) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        int column = 1;
        for (QWidget* w : {a, b, c, d})
            if (w) grid->addWidget(w, row, column++);
        ++row;
    };
    addRow(tr("Turret     Pos."), combos_[0]);
    addRow(tr("Velkano Tool Holder #"), combos_[1]);
    addRow(tr("Holder Ft=0 Bk=1"), edit(SimForm::HolderSideField));
    grid->addWidget(new QLabel(tr("Tool Bit list from Mach."), this), row, 1);
    grid->addWidget(new QLabel(tr("Tool Bit   Rt=0 Lt=1"), this), row, 2);
    grid->addWidget(new QLabel(tr("  X Pos  From X0"), this), row, 3);
    grid->addWidget(new QLabel(tr("  Z Pos   From Z0"), this), row++, 4);
    addRow(tr("Bit 1"), combos_[2], edit(SimForm::FirstBitHandField), edit(SimForm::FirstBitXField),
           edit(SimForm::FirstBitZField));
    addRow(tr("Bit 2"), combos_[3], edit(SimForm::SecondBitHandField),
           edit(SimForm::SecondBitXField), edit(SimForm::SecondBitZField));
    grid->addWidget(
        new QLabel(tr("Press TAB to move around and the ARROW KEYS or the MOUSE to see data."),
                   this),
        row++, 0, 1, 5);
    auto* bits = new QPushButton(tr("Edit Tool Bits "), this);
    bits->setObjectName("Command2");
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(SimForm::OkCommand);
    grid->addWidget(bits, row, 0);
    grid->addWidget(ok, row, 4);
    connect(bits, &QPushButton::clicked, this, &SimDialog::editToolBits);
    connect(ok, &QPushButton::clicked, this, &SimDialog::accept);

    for (int i = 0; i < 4; ++i) {
        connect(combos_[i], &QComboBox::currentIndexChanged, this, [this, i](int index) {
            if (showing_ || index < 0) return;
            model_.chooseOption(ListGroups[i], index);
            if (i == 0) showEntry();
        });
    }
    showEntry();
}

void SimDialog::fillToolBits() {
    for (int i : {2, 3}) {
        combos_[i]->clear();
        for (const std::string& bit : model_.toolBits()) combos_[i]->addItem(ToQt(bit));
    }
}

void SimDialog::showEntry() {
    showing_ = true;
    for (int i = 1; i < 4; ++i) combos_[i]->setCurrentIndex(model_.option(ListGroups[i]));
    binding_->refresh();
    showing_ = false;
}

void SimDialog::editToolBits() {
    QtUi ui(this);
    SimBitForm model(ui, model_.context());
    SimBitDialog(model, this).exec();
    model_.run("Edit Tool Bits");
    showing_ = true;
    fillToolBits();
    showing_ = false;
    showEntry();
}

bool SimDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == combos_[0] && event->type() == QEvent::FocusIn && !model_.checkDataFiles())
        QTimer::singleShot(0, this, &QDialog::reject);
    return QDialog::eventFilter(watched, event);
}

void SimDialog::accept() {
    model_.run(SimForm::OkCommand);
    QDialog::accept();
}

bool EditSimulationData(Panes& panes, const FormContext& context, QWidget* parent) {
    if (!TraitsOf(context.MachineType).simulationData) return false;
    auto table = ReadSimulationTable(panes[2]);
    if (!table) return false;
    QtUi ui(parent);
    SimForm model(ui, context, *table);
    SimDialog dialog(model, parent);
    dialog.exec();
    std::string text = model.output();
    if (text.empty()) return false;
    panes[2] = text;
    return true;
}

}  // namespace lathpad
