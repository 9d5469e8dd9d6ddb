#pragma once
// "Set Starting and Ending of Communication": pointing at the first and the last
// character of the program in a received sample.

#include <QDialog>
#include <memory>

#include "comm/Commprm3.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace lathpad {

class Commprm3Dialog : public QDialog {
    Q_OBJECT
  public:
    Commprm3Dialog(QWidget* parent, const std::string& received);

    static ExaminePositions run(QWidget* parent, const std::string& received);

    Commprm3& model() { return model_; }
    QPlainTextEdit* sample() const { return text1_; }
    QPushButton* chooseButton() const { return command1_; }
    QLabel* firstLabel() const { return label1_; }

    // One character per received byte, so cursor positions are byte positions: line
    // feeds break lines, other control characters show as their symbols.
    static QString Displayed(const std::string& received);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showCode();
    void choose();
    void showModel();

    Commprm3 model_;
    QPlainTextEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QPushButton* command1_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* label3_ = nullptr;
};

}  // namespace lathpad
