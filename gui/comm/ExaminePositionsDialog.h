#pragma once
// "Set Starting and Ending of Communication": pointing at the first and the last
// character of the program in a received sample.

#include <QDialog>
#include <memory>

#include "comm/ExaminePositionsForm.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace lathpad {

class ExaminePositionsDialog : public QDialog {
    Q_OBJECT
  public:
    ExaminePositionsDialog(QWidget* parent, const std::string& received);

    static ExaminePositions run(QWidget* parent, const std::string& received);

    ExaminePositionsForm& model() { return model_; }
    QPlainTextEdit* sample() const { return sampleEdit_; }
    QPushButton* chooseButton() const { return chooseButton_; }
    QLabel* firstLabel() const { return firstCharLabel_; }

    // One character per received byte, so cursor positions are byte positions: line
    // feeds break lines, other control characters show as their symbols.
    static QString Displayed(const std::string& received);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showCode();
    void choose();
    void showModel();

    ExaminePositionsForm model_;
    QPlainTextEdit* sampleEdit_ = nullptr;
    QLineEdit* codeEdit_ = nullptr;
    QPushButton* chooseButton_ = nullptr;
    QLabel* firstCharLabel_ = nullptr;
    QLabel* instructionsLabel_ = nullptr;
    QLabel* lastCharLabel_ = nullptr;
};

}  // namespace lathpad
