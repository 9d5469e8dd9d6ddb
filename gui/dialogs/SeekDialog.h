#pragma once
// "Seek Files": finds every file matching a pattern (and, when asked, holding a text)
// in a folder and all folders below it. The search runs while the window stays live;
// Cancel stops it and keeps what was found. A double click on a found file or on a
// file of the folder's list chooses it for loading.

#include <QDialog>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QWidget;

namespace lathpad {

class Ui;

class SeekDialog : public QDialog {
    Q_OBJECT
  public:
    SeekDialog(QWidget* parent, Ui& ui, std::string workingFolder);

    // Shows the window modally; the file chosen to load, or nullopt.
    static std::optional<std::string> chooseFile(QWidget* parent, Ui& ui,
                                                 const std::string& workingFolder);

    // LoadFileName: the file double-clicked, empty when none.
    const std::string& loadFileName() const { return loadFileName_; }
    bool searching() const { return searching_; }
    const std::string& currentFolder() const { return current_; }

    // "&Search" or "&Reset", as its caption says; "E&xit" or "Cancel".
    void pressSearch();
    void pressExit();

    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void enterFolder(const std::string& folder);
    void refreshFileList();
    void search();
    void reset();
    void choose(const std::string& path);

    Ui& ui_;
    std::string working_;
    std::string current_;
    std::string highlighted_;
    std::string loadFileName_;
    bool searching_ = false;
    QWidget* criteria_ = nullptr;
    QWidget* results_ = nullptr;
    QLineEdit* spec_ = nullptr;
    QLineEdit* containing_ = nullptr;
    QComboBox* drives_ = nullptr;
    QListWidget* folders_ = nullptr;
    QListWidget* files_ = nullptr;
    QListWidget* found_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* searchedFolder_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
};

}  // namespace lathpad
