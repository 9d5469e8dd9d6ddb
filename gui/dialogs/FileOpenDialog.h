#pragma once
// The program's own open and save dialog (used unless the user chose the system's):
// name, files, folders, places, patterns, and for the browsed folder its machine, for
// the selected file its size, date and first line. Arrow keys move between name, files
// and folders; the hint line explains the keys of the control that has the focus.

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "dialogs/FileOpenForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace lathpad {

struct FileChoice;

class FileOpenDialog : public QDialog {
    Q_OBJECT
  public:
    // `openParameters` opens the parameters dialog of a folder ("Param").
    FileOpenDialog(QWidget* parent, Ui& ui, FileOpenSetup setup,
                   std::function<void(const std::string& folder)> openParameters = {});
    ~FileOpenDialog() override;

    FileOpenForm& model() { return *model_; }

    // Shows the dialog modally for a file choice; the path chosen, or nullopt.
    // `pattern` is the default pattern, and after an open it holds the pattern of the
    // file list, which stays the default for the rest of the run.
    static std::optional<std::string> choose(
        QWidget* parent, Ui& ui, const FileChoice& choice, const std::string& folder,
        std::string& pattern, std::function<void(const std::string& folder)> openParameters);

    void accept() override;
    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    FileOpenForm::Control controlOf(QObject* widget) const;
    QWidget* widgetOf(FileOpenForm::Control control) const;
    void showModel();
    void fillFolders();
    void fillFiles();
    void pressOk();
    void pressCancel();

    std::unique_ptr<FileOpenForm> model_;
    std::function<void(const std::string&)> openParameters_;
    std::string shownFolder_;
    std::vector<std::string> shownFiles_;
    QLineEdit* name_ = nullptr;
    QListWidget* files_ = nullptr;
    QListWidget* folders_ = nullptr;
    QComboBox* drives_ = nullptr;
    QComboBox* patterns_ = nullptr;
    QLabel* currentFolder_ = nullptr;
    QLabel* machineFolder_ = nullptr;
    QLabel* machine_ = nullptr;
    QLabel* fileInfo_ = nullptr;
    QLabel* firstLine_ = nullptr;
    QLabel* hint_ = nullptr;
};

}  // namespace lathpad
