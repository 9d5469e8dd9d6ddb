#pragma once
// "Auto Switching Comport Settings" over the SwitchboxForm model.

#include <QDialog>
#include <map>
#include <memory>

#include "comm/SwitchboxForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lathpad {

class PortDeviceBox;
class QtUi;

class SwitchboxDialog : public QDialog {
    Q_OBJECT
  public:
    SwitchboxDialog(QWidget* parent, const FormContext& context);
    ~SwitchboxDialog() override;

    static void run(QWidget* parent, const FormContext& context);

    SwitchboxForm& model() { return *model_; }
    QComboBox* list(const std::string& group) const { return lists_.at(group); }
    QLineEdit* portCount() const { return portCountEdit_; }
    QComboBox* port() const { return shownPortBox_; }
    QLineEdit* codes() const { return codesEdit_; }
    QPushButton* keyStrokeButton() const { return keyStrokeButton_; }
    QLabel* hint() const { return hintLabel_; }
    PortDeviceBox* deviceBox() const { return deviceBox_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build();
    void showModel();
    void leave(const std::string& key, const QString& text);
    void runCommand(const std::string& command);
    void showPortDevice();

    std::unique_ptr<QtUi> ui_;
    std::unique_ptr<SwitchboxForm> model_;
    std::map<std::string, QComboBox*> lists_;
    QLineEdit* portCountEdit_ = nullptr;
    QComboBox* shownPortBox_ = nullptr;
    QLineEdit* codesEdit_ = nullptr;
    QPushButton* keyStrokeButton_ = nullptr;
    QLabel* hintLabel_ = nullptr;
    PortDeviceBox* deviceBox_ = nullptr;
    bool showing_ = false;
};

}  // namespace lathpad
