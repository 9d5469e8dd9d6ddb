#pragma once
// The communication parameters dialog over the ParametersForm model, with its examine flow
// (the communication window in examine mode, then the examine positions dialog).

#include <QDialog>
#include <map>
#include <memory>

#include "comm/CommSession.h"
#include "comm/ParametersForm.h"

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QCheckBox;

namespace lathpad {

class PortDeviceBox;
struct AppState;
class QtUi;

class ParametersDialog : public QDialog {
    Q_OBJECT
  public:
    // Hooks left empty get the program's windows (folder chooser, examine, examine
    // positions).
    // The examine receive asks about the text of `editor` (may be null) as a receive
    // into it does; it leaves the text alone.
    // The dialog shows the parameters of the working folder of `state`; saving makes
    // them the machine the commands work for.
    ParametersDialog(QWidget* parent, AppState& state, ParametersForm::Hooks hooks = {},
                     ActiveEditor* editor = nullptr);
    ~ParametersDialog() override;

    // Opens the dialog modally.
    static void run(QWidget* parent, AppState& state, ActiveEditor* editor = nullptr);

    ParametersForm& model() { return *model_; }
    QComboBox* list(const std::string& group) const { return lists_.at(group); }
    QLineEdit* text(const std::string& key) const { return texts_.at(key); }
    QPushButton* command(const std::string& name) const { return commands_.at(name); }
    QAction* checkCableAction() const { return checkCable_; }
    PortDeviceBox* deviceBox() const { return deviceBox_; }

  private:
    void build();
    void showModel();
    void takeWidgets();
    void runCommand(const std::string& command);

    AppState& state_;
    std::unique_ptr<QtUi> ui_;
    std::unique_ptr<ParametersForm> model_;
    std::map<std::string, QComboBox*> lists_;
    std::map<std::string, QLineEdit*> texts_;
    std::map<std::string, QPushButton*> commands_;
    QRadioButton* inch_ = nullptr;
    QRadioButton* metric_ = nullptr;
    QCheckBox* view_ = nullptr;
    QAction* checkCable_ = nullptr;
    PortDeviceBox* deviceBox_ = nullptr;
    bool showing_ = false;
};

}  // namespace lathpad
