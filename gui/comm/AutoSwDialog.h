#pragma once
// "Auto Switching Comport Settings" over the AutoSw model.

#include <QDialog>
#include <map>
#include <memory>

#include "comm/AutoSw.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lathpad {

class QtUi;

class AutoSwDialog : public QDialog {
    Q_OBJECT
  public:
    AutoSwDialog(QWidget* parent, const FormContext& context);
    ~AutoSwDialog() override;

    static void run(QWidget* parent, const FormContext& context);

    AutoSw& model() { return *model_; }
    QComboBox* list(const std::string& group) const { return lists_.at(group); }
    QLineEdit* portCount() const { return text1_; }
    QComboBox* port() const { return combo6_; }
    QLineEdit* codes() const { return text2_; }
    QPushButton* keyStrokeButton() const { return command1_; }
    QLabel* hint() const { return label3_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build();
    void showModel();
    void leave(const std::string& key, const QString& text);
    void runCommand(const std::string& command);

    std::unique_ptr<QtUi> ui_;
    std::unique_ptr<AutoSw> model_;
    std::map<std::string, QComboBox*> lists_;
    QLineEdit* text1_ = nullptr;
    QComboBox* combo6_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QPushButton* command1_ = nullptr;
    QLabel* label3_ = nullptr;
    bool showing_ = false;
};

}  // namespace lathpad
