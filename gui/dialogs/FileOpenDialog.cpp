#include "dialogs/FileOpenDialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/QtUi.h"
#include "base/Paths.h"
#include "dialogs/Places.h"

namespace lathpad {

namespace {

using Control = FileOpenForm::Control;

// Light grey: the file list of the save dialog, whose names are only a reminder.
const QColor kSaveListColor(192, 192, 192);

QLabel* Caption(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    if (buddy) label->setBuddy(buddy);
    return label;
}

QLabel* Named(const char* name) {
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

}  // namespace

FileOpenDialog::FileOpenDialog(QWidget* parent, Ui& ui, FileOpenSetup setup,
                               std::function<void(const std::string&)> openParameters)
    : QDialog(parent), openParameters_(std::move(openParameters)) {
    setObjectName("FileOpen");
    setWindowTitle(ToQt(setup.title));
    const std::string defaultExt = setup.defaultExt;

    name_ = new QLineEdit;
    name_->setObjectName(FileOpenForm::NameField);
    files_ = new QListWidget;
    files_->setObjectName(FileOpenForm::FileList);
    folders_ = new QListWidget;
    folders_->setObjectName(FileOpenForm::FolderList);
    drives_ = new QComboBox;
    drives_->setObjectName(FileOpenForm::DriveList);
    patterns_ = new QComboBox;
    patterns_->setObjectName(FileOpenForm::PatternList);
    patterns_->setEditable(true);
    patterns_->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& pattern :
         {"*" + defaultExt, std::string("*.TXT"), std::string("*.CNC;*.TXT"), std::string("*.CN?"),
          std::string("*.NC"), std::string("*.*")})
        patterns_->addItem(ToQt(pattern));
    currentFolder_ = Named(FileOpenForm::CurrentFolderLabel);
    machineFolder_ = Named(FileOpenForm::MachineFolderLabel);
    machine_ = Named(FileOpenForm::MachineLabel);
    fileInfo_ = Named(FileOpenForm::FileInfoLabel);
    firstLine_ = Named(FileOpenForm::FirstLineLabel);
    hint_ = Named(FileOpenForm::HintLabel);
    hint_->setFrameShape(QFrame::StyledPanel);

    auto* grid = new QGridLayout;
    grid->addWidget(Caption("File &Name:", name_), 0, 0);
    grid->addWidget(name_, 1, 0);
    grid->addWidget(Caption("&Files:", files_), 2, 0);
    grid->addWidget(files_, 3, 0, 3, 1);
    grid->addWidget(Caption("Fol&ders:", folders_), 0, 1);
    grid->addWidget(currentFolder_, 1, 1);
    grid->addWidget(folders_, 2, 1, 2, 1);
    grid->addWidget(Caption("Folder for Mach", nullptr), 4, 1);
    grid->addWidget(machineFolder_, 5, 1);
    grid->addWidget(machine_, 6, 1);
    grid->addWidget(Caption("File &Type:", patterns_), 6, 0);
    grid->addWidget(patterns_, 7, 0);
    grid->addWidget(Caption("Dri&ves:", drives_), 7, 1);
    grid->addWidget(drives_, 8, 1);
    grid->addWidget(Caption("File Size/Information:", nullptr), 9, 0, 1, 2);
    grid->addWidget(fileInfo_, 10, 0, 1, 2);
    grid->addWidget(Caption("First line of file:", nullptr), 11, 0, 1, 2);
    grid->addWidget(firstLine_, 12, 0, 1, 2);

    auto* ok = new QPushButton("OK");
    ok->setObjectName("CSCmd1");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel");
    cancel->setObjectName("CSCmd0");
    auto* param = new QPushButton("Param");
    param->setObjectName("cmdPRM");
    param->setEnabled(static_cast<bool>(openParameters_));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(param);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(hint_);
    layout->addLayout(buttons);

    for (QWidget* control : {static_cast<QWidget*>(name_), static_cast<QWidget*>(files_),
                             static_cast<QWidget*>(folders_), static_cast<QWidget*>(drives_),
                             static_cast<QWidget*>(patterns_)})
        control->installEventFilter(this);

    if (setup.places.empty()) setup.places = SystemPlaces();
    for (const std::string& place : setup.places) drives_->addItem(ToQt(place));
    const bool save = setup.title.find("Save") != std::string::npos;
    model_ = std::make_unique<FileOpenForm>(ui, FormContext{}, std::move(setup));
    if (save) {
        QPalette palette = files_->palette();
        palette.setColor(QPalette::Text, kSaveListColor);
        files_->setPalette(palette);
    }

    connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
        model_->setField(FileOpenForm::NameField, FromQt(text));
    });
    connect(patterns_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (FromQt(text) == model_->pattern()) return;
        model_->setPattern(FromQt(text));
        showModel();
    });
    connect(folders_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (!item) return;
        model_->highlightFolder(FromQt(item->data(Qt::UserRole).toString()));
        showModel();
    });
    connect(folders_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        model_->enterFolder(FromQt(item->data(Qt::UserRole).toString()));
        showModel();
    });
    connect(files_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (!item) return;
        model_->clickFile(FromQt(item->text()));
        showModel();
    });
    connect(files_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        model_->doubleClickFile(FromQt(item->text()));
        showModel();
        if (model_->closed()) QDialog::accept();
    });
    connect(drives_, &QComboBox::activated, this, [this] {
        model_->changePlace(FromQt(drives_->currentText()));
        showModel();
    });
    connect(ok, &QPushButton::clicked, this, &FileOpenDialog::pressOk);
    connect(cancel, &QPushButton::clicked, this, &FileOpenDialog::pressCancel);
    connect(param, &QPushButton::clicked, this, [this] {
        if (openParameters_) openParameters_(model_->machineFolder());
    });
    showModel();
    name_->setFocus();
}

FileOpenDialog::~FileOpenDialog() = default;

Control FileOpenDialog::controlOf(QObject* widget) const {
    if (widget == name_) return Control::NameField;
    if (widget == files_) return Control::FileList;
    if (widget == folders_) return Control::FolderList;
    if (widget == patterns_) return Control::PatternList;
    if (widget == drives_) return Control::DriveList;
    return Control::Other;
}

QWidget* FileOpenDialog::widgetOf(Control control) const {
    switch (control) {
        case Control::NameField:
            return name_;
        case Control::FileList:
            return files_;
        case Control::FolderList:
            return folders_;
        case Control::PatternList:
            return patterns_;
        case Control::DriveList:
            return drives_;
        case Control::Other:
            break;
    }
    return nullptr;
}

bool FileOpenDialog::eventFilter(QObject* watched, QEvent* event) {
    const Control control = controlOf(watched);
    if (control == Control::Other) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        model_->focus(control);
        if (control == Control::NameField) name_->selectAll();
        if (control == Control::PatternList) patterns_->lineEdit()->selectAll();
        showModel();
    } else if (event->type() == QEvent::FocusOut) {
        model_->leaveFocus(control);
        showModel();
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        std::optional<FileOpenForm::Key> arrow;
        if (key->key() == Qt::Key_Up) arrow = FileOpenForm::Key::Up;
        if (key->key() == Qt::Key_Down) arrow = FileOpenForm::Key::Down;
        if (key->key() == Qt::Key_Left) arrow = FileOpenForm::Key::Left;
        if (key->key() == Qt::Key_Right) arrow = FileOpenForm::Key::Right;
        if (arrow) {
            bool onFirst = files_->currentRow() <= 0;
            if (auto target = FileOpenForm::arrowTarget(control, *arrow, onFirst)) {
                widgetOf(*target)->setFocus();
                return true;
            }
        }
        // Enter in the folder list changes folders rather than closing the dialog.
        if (control == Control::FolderList &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            if (QListWidgetItem* item = folders_->currentItem()) {
                model_->enterFolder(FromQt(item->data(Qt::UserRole).toString()));
                showModel();
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FileOpenDialog::fillFolders() {
    QSignalBlocker block(folders_);
    folders_->clear();
    std::string parent = model_->parentFolder();
    if (!parent.empty()) {
        auto* up = new QListWidgetItem("..", folders_);
        up->setData(Qt::UserRole, ToQt(parent));
    }
    for (const std::string& folder : model_->subFolders()) {
        auto* item =
            new QListWidgetItem(ToQt(folder.substr(folder.find_last_of('/') + 1)), folders_);
        item->setData(Qt::UserRole, ToQt(folder));
    }
}

void FileOpenDialog::fillFiles() {
    QSignalBlocker block(files_);
    files_->clear();
    for (const std::string& name : model_->files()) files_->addItem(ToQt(name));
}

// Shows the model's texts; the lists are filled again only when their folder or
// contents changed, so a highlight stays where the user put it.
void FileOpenDialog::showModel() {
    if (shownFolder_ != model_->folder()) {
        shownFolder_ = model_->folder();
        fillFolders();
    }
    if (shownFiles_ != model_->files()) {
        shownFiles_ = model_->files();
        fillFiles();
    }
    const QString name = ToQt(model_->field(FileOpenForm::NameField));
    if (name_->text() != name) name_->setText(name);
    const QString pattern = ToQt(model_->pattern());
    if (patterns_->currentText() != pattern) {
        QSignalBlocker block(patterns_);
        patterns_->setCurrentText(pattern);
    }
    {
        QSignalBlocker block(drives_);
        drives_->setCurrentText(ToQt(model_->field(FileOpenForm::DriveList)));
    }
    currentFolder_->setText(ToQt(model_->field(FileOpenForm::CurrentFolderLabel)));
    machineFolder_->setText(ToQt(model_->field(FileOpenForm::MachineFolderLabel)));
    machine_->setText(ToQt(model_->field(FileOpenForm::MachineLabel)));
    fileInfo_->setText(ToQt(model_->field(FileOpenForm::FileInfoLabel)));
    firstLine_->setText(ToQt(model_->field(FileOpenForm::FirstLineLabel)));
    hint_->setText(ToQt(model_->field(FileOpenForm::HintLabel)));
}

void FileOpenDialog::pressOk() {
    model_->ok();
    showModel();
    if (model_->closed()) QDialog::accept();
}

void FileOpenDialog::pressCancel() {
    model_->cancel();
    showModel();
    if (model_->closed()) QDialog::reject();
}

// The window's close button always cancels, even with a folder highlighted.
void FileOpenDialog::closeEvent(QCloseEvent* event) {
    QDialog::reject();
    event->accept();
}

// Enter and Escape act as the two buttons do.
void FileOpenDialog::accept() { pressOk(); }
void FileOpenDialog::reject() { pressCancel(); }

std::optional<std::string> FileOpenDialog::choose(
    QWidget* parent, Ui& ui, const FileChoice& choice, const std::string& folder,
    std::string& pattern, std::function<void(const std::string&)> openParameters) {
    FileOpenSetup setup;
    setup.title = choice.title;
    setup.folder = folder;
    setup.name = choice.kind == FileChoice::Kind::Save ? choice.initialPath : std::string();
    setup.defaultExt = choice.defaultExtension;
    setup.defaultSpec = pattern;
    FileOpenDialog dialog(parent, ui, std::move(setup), std::move(openParameters));
    if (dialog.exec() != QDialog::Accepted || dialog.model().result() != 1) return std::nullopt;
    if (choice.kind == FileChoice::Kind::Open) pattern = dialog.model().pattern();
    return dialog.model().chosenPath();
}

}  // namespace lathpad
