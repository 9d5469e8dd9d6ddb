#include "dialogs/SeekDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "app/QtUi.h"
#include "app/SelectOnFocus.h"
#include "base/Paths.h"
#include "base/Ui.h"
#include "dialogs/FileOpenForm.h"
#include "dialogs/FileSeek.h"
#include "dialogs/Places.h"

namespace lathpad {

namespace {

constexpr const char* kSearchCaption = "&Search";
constexpr const char* kResetCaption = "&Reset";
constexpr const char* kExitCaption = "E&xit";
constexpr const char* kCancelCaption = "Cancel";

QLabel* AddLabelled(QGridLayout* grid, int row, const QString& caption, QWidget* field) {
    auto* label = new QLabel(caption);
    label->setBuddy(field);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    return label;
}

}  // namespace

SeekDialog::SeekDialog(QWidget* parent, Ui& ui, std::string workingFolder)
    : QDialog(parent), ui_(ui), working_(std::move(workingFolder)) {
    setObjectName("WinSeek");
    setWindowTitle("Seek Files");
    auto* layout = new QVBoxLayout(this);

    criteria_ = new QWidget(this);
    auto* grid = new QGridLayout(criteria_);
    spec_ = new QLineEdit("*.CNC");
    spec_->setObjectName("txtSearchSpec");
    SelectWholeTextOnFocus(*spec_);
    AddLabelled(grid, 0, "Search &Criteria:", spec_);
    containing_ = new QLineEdit;
    containing_->setObjectName("txtContaining");
    containing_->setToolTip("A text the files must hold, such as a program number or a part name");
    AddLabelled(grid, 1, "C&ontaining:", containing_);
    drives_ = new QComboBox;
    drives_->setObjectName("drvList");
    for (const std::string& place : SystemPlaces()) drives_->addItem(ToQt(place));
    AddLabelled(grid, 2, "Dri&ves:", drives_);
    folders_ = new QListWidget;
    folders_->setObjectName("dirList");
    folders_->installEventFilter(this);
    AddLabelled(grid, 3, "Fol&ders:", folders_);
    files_ = new QListWidget;
    files_->setObjectName("filList");
    AddLabelled(grid, 4, "F&iles:", files_);
    layout->addWidget(criteria_);

    results_ = new QWidget(this);
    auto* resultsLayout = new QVBoxLayout(results_);
    auto* countRow = new QHBoxLayout;
    auto* foundLabel = new QLabel("&Files Found:");
    count_ = new QLabel;
    count_->setObjectName("lblCount");
    countRow->addWidget(foundLabel);
    countRow->addWidget(count_, 1);
    resultsLayout->addLayout(countRow);
    searchedFolder_ = new QLabel;
    searchedFolder_->setObjectName("Label2");
    resultsLayout->addWidget(searchedFolder_);
    found_ = new QListWidget;
    found_->setObjectName("lstFoundFiles");
    foundLabel->setBuddy(found_);
    resultsLayout->addWidget(found_);
    results_->hide();
    layout->addWidget(results_);

    layout->addWidget(new QLabel("Dbl Click on a File to Load into the Editor"));
    auto* buttons = new QHBoxLayout;
    searchButton_ = new QPushButton(kSearchCaption);
    searchButton_->setObjectName("cmdSearch");
    searchButton_->setDefault(true);
    exitButton_ = new QPushButton(kExitCaption);
    exitButton_->setObjectName("cmdExit");
    buttons->addStretch();
    buttons->addWidget(searchButton_);
    buttons->addWidget(exitButton_);
    layout->addLayout(buttons);

    connect(spec_, &QLineEdit::textChanged, this, &SeekDialog::refreshFileList);
    connect(drives_, &QComboBox::activated, this, [this] {
        std::string place = FromQt(drives_->currentText());
        std::error_code ec;
        if (std::filesystem::is_directory(place, ec))
            enterFolder(place);
        else
            enterFolder(current_);  // the drive list goes back to the folder's place
    });
    connect(folders_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item) highlighted_ = FromQt(item->data(Qt::UserRole).toString());
    });
    connect(folders_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        enterFolder(FromQt(item->data(Qt::UserRole).toString()));
    });
    connect(files_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        choose(NormalizeFolderPath(current_).folder + FromQt(item->text()));
    });
    connect(found_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { choose(FromQt(item->text())); });
    connect(searchButton_, &QPushButton::clicked, this, &SeekDialog::pressSearch);
    connect(exitButton_, &QPushButton::clicked, this, &SeekDialog::pressExit);

    std::error_code ec;
    if (working_.empty()) working_ = std::filesystem::current_path(ec).string();
    enterFolder(working_);
    spec_->setFocus();
}

std::optional<std::string> SeekDialog::chooseFile(QWidget* parent, Ui& ui,
                                                  const std::string& workingFolder) {
    SeekDialog dialog(parent, ui, workingFolder);
    dialog.exec();
    if (dialog.loadFileName().empty()) return std::nullopt;
    return dialog.loadFileName();
}

bool SeekDialog::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the folder list enters the folder highlighted there.
    if (watched == folders_ && event->type() == QEvent::FocusOut && highlighted_ != current_)
        enterFolder(highlighted_);
    return QDialog::eventFilter(watched, event);
}

void SeekDialog::enterFolder(const std::string& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return;
    current_ = NormalizeFolderPath(std::filesystem::path(folder).lexically_normal().string()).bare;
    highlighted_ = current_;
    QSignalBlocker block(folders_);
    folders_->clear();
    std::string parent = ParentFolderOf(current_);
    if (!parent.empty()) {
        auto* up = new QListWidgetItem("..", folders_);
        up->setData(Qt::UserRole, ToQt(parent));
    }
    for (const std::string& sub : SubFoldersOf(current_)) {
        auto* item = new QListWidgetItem(ToQt(sub.substr(sub.find_last_of('/') + 1)), folders_);
        item->setData(Qt::UserRole, ToQt(sub));
    }
    std::vector<std::string> places;
    for (int i = 0; i < drives_->count(); ++i) places.push_back(FromQt(drives_->itemText(i)));
    QSignalBlocker blockDrives(drives_);
    drives_->setCurrentText(ToQt(PlaceOfFolder(places, current_)));
    refreshFileList();
}

// An invalid pattern leaves the list as it is; the search reports it.
void SeekDialog::refreshFileList() {
    std::optional<std::vector<std::string>> patterns = ParseFileSpec(FromQt(spec_->text()));
    if (!patterns) return;
    files_->clear();
    for (const std::string& name : FilesMatching(current_, *patterns)) files_->addItem(ToQt(name));
}

void SeekDialog::pressSearch() {
    if (searchButton_->text() == kResetCaption)
        reset();
    else
        search();
}

void SeekDialog::pressExit() {
    if (!searching_) {
        reject();
        return;
    }
    searching_ = false;
    searchedFolder_->clear();
}

void SeekDialog::reject() {
    // Closing the window while searching stops the search first.
    searching_ = false;
    QDialog::reject();
}

void SeekDialog::search() {
    if (highlighted_ != current_) {
        enterFolder(highlighted_);
        return;
    }
    std::optional<std::vector<std::string>> patterns = ParseFileSpec(FromQt(spec_->text()));
    if (!patterns) {
        ui_.inform(BadFileSpecMessage, BadFileSpecTitle);
        spec_->setFocus();
        return;
    }
    criteria_->hide();
    results_->show();
    exitButton_->setText(kCancelCaption);
    found_->clear();
    count_->setText("0");
    searching_ = true;
    SeekCallbacks callbacks;
    callbacks.enteringFolder = [this](const std::string& folder) {
        searchedFolder_->setText(ToQt(folder));
    };
    callbacks.found = [this](const std::string& path) {
        found_->addItem(ToQt(path));
        count_->setText(QString::number(found_->count()));
    };
    callbacks.keepGoing = [this] {
        QApplication::processEvents();
        return searching_;
    };
    SeekResult result =
        SeekFiles(SeekRequest{current_, *patterns, FromQt(containing_->text())}, callbacks);
    searching_ = false;
    searchedFolder_->clear();
    if (result.listFull) ui_.inform(ListFullMessage, ProgramTitle);
    if (!result.errors.empty()) {
        std::string text;
        for (const std::string& error : result.errors) text += error + "\n";
        ui_.inform(text, ProgramTitle, Icon::Warning);
    }
    refreshFileList();
    searchButton_->setText(kResetCaption);
    exitButton_->setText(kExitCaption);
    if (!loadFileName_.empty()) accept();
}

void SeekDialog::reset() {
    found_->clear();
    count_->clear();
    searching_ = false;
    results_->hide();
    criteria_->show();
    searchButton_->setText(kSearchCaption);
    exitButton_->setText(kExitCaption);
    enterFolder(working_);
    spec_->setFocus();
}

// A file chosen while the search runs ends the search; the window closes after it.
void SeekDialog::choose(const std::string& path) {
    loadFileName_ = path;
    if (searching_)
        searching_ = false;
    else
        accept();
}

}  // namespace lathpad
