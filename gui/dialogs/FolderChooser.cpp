#include "dialogs/FolderChooser.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/QtUi.h"

namespace lathpad {

namespace {

QString FolderOf(QListWidgetItem* item) {
    return item ? item->data(Qt::UserRole).toString() : QString();
}

}  // namespace

FolderChooser::FolderChooser(QWidget* parent, const QString& title,
                             const std::string& workingFolder)
    : QDialog(parent), ui_(std::make_unique<QtUi>(this)) {
    model_ = std::make_unique<FolderChooserModel>(*ui_, workingFolder);
    setObjectName("CommPrm2");
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* instructions = new QLabel(
        "Press ENTER on a Folder then press OK. Press TAB to move around. ESC to cancel.", this);
    instructions->setWordWrap(true);
    layout->addWidget(instructions);
    currentFolderLabel_ = new QLabel(this);
    currentFolderLabel_->setObjectName("Label5");
    layout->addWidget(currentFolderLabel_);
    auto* folders = new QLabel("Fol&ders:", this);
    layout->addWidget(folders);
    dir1_ = new QListWidget(this);
    dir1_->setObjectName("Dir1");
    folders->setBuddy(dir1_);
    layout->addWidget(dir1_);
    highlightedFolderLabel_ = new QLabel(this);
    highlightedFolderLabel_->setObjectName("Label6");
    layout->addWidget(highlightedFolderLabel_);
    machineLabel_ = new QLabel(this);
    machineLabel_->setObjectName("Label4");
    layout->addWidget(machineLabel_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("CSCmd1");
    buttons->button(QDialogButtonBox::Ok)->setAutoDefault(false);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("CSCmd2");
    connect(buttons, &QDialogButtonBox::accepted, this, &FolderChooser::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FolderChooser::reject);
    layout->addWidget(buttons);

    connect(dir1_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (!item) return;
        model_->highlight(FromQt(FolderOf(item)));
        showLabels();
    });
    connect(dir1_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        model_->enter(FromQt(FolderOf(item)));
        fillList();
    });
    fillList();
}

FolderChooser::~FolderChooser() = default;

void FolderChooser::fillList() {
    QSignalBlocker block(dir1_);
    dir1_->clear();
    std::string parent = model_->parentFolder();
    if (!parent.empty()) {
        auto* up = new QListWidgetItem("..", dir1_);
        up->setData(Qt::UserRole, ToQt(parent));
    }
    for (const std::string& folder : model_->subFolders()) {
        auto* item = new QListWidgetItem(ToQt(folder.substr(folder.find_last_of('/') + 1)), dir1_);
        item->setData(Qt::UserRole, ToQt(folder));
    }
    showLabels();
}

void FolderChooser::showLabels() {
    currentFolderLabel_->setText(ToQt(model_->currentFolder()));
    highlightedFolderLabel_->setText(ToQt(model_->highlightedFolder()));
    machineLabel_->setText(ToQt(model_->machineText()));
}

void FolderChooser::accept() {
    model_->ok();
    QDialog::accept();
}

void FolderChooser::reject() {
    model_->cancel();
    QDialog::reject();
}

std::optional<QString> FolderChooser::chooseMachineFolder(QWidget* parent, const QString& title,
                                                          std::string& workingFolder) {
    FolderChooser chooser(parent, title, workingFolder);
    if (chooser.exec() != QDialog::Accepted) return std::nullopt;
    workingFolder = chooser.model().currentFolder();
    return ToQt(workingFolder);
}

}  // namespace lathpad
