#include "app/FolderSetupWindow.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/QtUi.h"

namespace lathpad {

FolderSetupWindow::FolderSetupWindow(Ui& ui, const FormContext& context, QWidget* parent)
    : FolderSetupWindow(ui, context,
                        DefaultShortcutPlaces(
                            LauncherProgram(LATHPAD_INSTALLED_PROGRAM,
                                            FromQt(QCoreApplication::applicationFilePath())),
                            LauncherIcon({LATHPAD_INSTALLED_DATA_DIR, LATHPAD_SOURCE_DATA_DIR})),
                        parent) {}

FolderSetupWindow::FolderSetupWindow(Ui& ui, const FormContext& context, ShortcutPlaces places,
                                     QWidget* parent)
    : QDialog(parent), model_(ui, context, std::move(places)) {
    setObjectName("frmMkShort");
    setWindowTitle("CNC Program Folder Setup");
    build();
}

void FolderSetupWindow::build() {
    auto* layout = new QVBoxLayout(this);
    auto* instructions = new QLabel(ToQt(model_.field(FolderSetupModel::InstructionsLabel)), this);
    instructions->setWordWrap(true);
    layout->addWidget(instructions);

    layout->addWidget(new QLabel("CNC Programs main folder:", this));
    mainFolder_ = new QLineEdit(ToQt(model_.field(FolderSetupModel::MainFolderField)), this);
    layout->addWidget(mainFolder_);

    auto* grid = new QGridLayout;
    constexpr int kColumns = 4;
    for (int i = 0; i < MachineTypeCount; ++i) {
        auto* box = new QCheckBox(ToQt(MachineTypeName(i + 1)), this);
        machines_[static_cast<std::size_t>(i)] = box;
        grid->addWidget(box, i / kColumns, i % kColumns);
    }
    layout->addLayout(grid);

    desktop_ = new QCheckBox("Add Shortcuts of each machine to the 'Desktop'", this);
    menu_ = new QCheckBox("Add Shortcuts of each machine to the 'Start' button 'Programs'", this);
    layout->addWidget(desktop_);
    layout->addWidget(menu_);

    auto* buttons = new QHBoxLayout;
    auto* proceed = new QPushButton("Continue", this);
    auto* exit = new QPushButton("Exit", this);
    buttons->addStretch();
    buttons->addWidget(proceed);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    connect(proceed, &QPushButton::clicked, this, &FolderSetupWindow::continueSetup);
    connect(exit, &QPushButton::clicked, this, [this] {
        model_.run("Exit");
        reject();
    });
}

void FolderSetupWindow::continueSetup() {
    model_.setField(FolderSetupModel::MainFolderField, FromQt(mainFolder_->text()));
    for (int i = 0; i < MachineTypeCount; ++i)
        model_.chooseOption(FolderSetupModel::MachineOption(i), machineBox(i)->isChecked() ? 1 : 0);
    model_.chooseOption(FolderSetupModel::DesktopBox, desktop_->isChecked() ? 1 : 0);
    model_.chooseOption(FolderSetupModel::MenuBox, menu_->isChecked() ? 1 : 0);
    model_.run("Continue");
    mainFolder_->setText(ToQt(model_.field(FolderSetupModel::MainFolderField)));
    if (model_.closed()) accept();
}

}  // namespace lathpad
