#pragma once
// The comparison window (CompFile, "Compare Files"): an old and a new program side by
// side, line-numbered, the differing lines red in the old file and green in the new
// one, " * " at the start of each run of differences.

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>
#include <string>

#include "checks/CompareFiles.h"

namespace lathpad {

class SettingsStore;
class Ui;

class CompareWindow : public QWidget {
    Q_OBJECT
  public:
    CompareWindow(Ui& ui, SettingsStore& settings, QWidget* parent = nullptr);

    // Shows the window at its stored place and asks for the old and the new file.
    void openAndChoose();
    void chooseOldFile();
    void chooseNewFile();
    void setFiles(const std::string& oldPath, const std::string& newPath);
    // "Start Compare": reads, lines up and shows both files.
    void compare();
    // "Next diff" and "First diff".
    void nextDiff();
    void firstDiff();
    bool different() const { return different_; }

    QTextEdit* oldBox() const { return oldBox_; }
    QTextEdit* newBox() const { return newBox_; }
    QLabel* oldLabel() const { return oldLabel_; }
    QLabel* newLabel() const { return newLabel_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void chooseFile(bool old);
    void takeFile(bool old, const std::string& path);
    void showFile(QTextEdit* box, const std::vector<CompareLine>& lines, const char* colour);
    void toTop();

    Ui& ui_;
    SettingsStore& settings_;
    std::string oldPath_;
    std::string newPath_;
    bool different_ = false;
    QTextEdit* oldBox_;
    QTextEdit* newBox_;
    QLabel* oldLabel_;
    QLabel* newLabel_;
};

}  // namespace lathpad
