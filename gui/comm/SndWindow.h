#pragma once
// "LATHPAD Communications": the four transfers between the PC and the control, over
// a CommSession. Modal; one transfer per opening.

#include <QDialog>
#include <array>
#include <memory>
#include <string>

#include "comm/CommSession.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace lathpad {

class PosixSerialPort;
class QtUi;

class SndWindow : public QDialog {
    Q_OBJECT
  public:
    // `editor` may be null; `examine` is the parameters dialog's sample receive. The
    // messages go to `ui` when given (tests), else to message boxes over the window.
    SndWindow(QWidget* parent, const CommMachine& machine, ActiveEditor* editor,
              bool examine = false, CommHooks hooks = {}, Ui* ui = nullptr);
    ~SndWindow() override;

    // Opens the window modally; returns what examine mode received. `summary`, when
    // given, gets how the transfer ended for the status bar.
    static std::string run(QWidget* parent, const CommMachine& machine, ActiveEditor* editor,
                           bool examine = false, std::string* summary = nullptr);

    CommSession& session() { return *session_; }
    QPushButton* button(int k) const { return buttons_.at(static_cast<std::size_t>(k)); }
    QPushButton* cancelButton() const { return cancel_; }
    QLabel* statusLabel() const { return statusLabel_; }
    // How far the transfer is: lines and bytes, the bar (sending), the times.
    QLabel* progressLabel() const { return progressLabel_; }
    QProgressBar* progressBar() const { return progressBar_; }
    QLabel* timeLabel() const { return timeLabel_; }

  protected:
    void reject() override;

  private:
    void build();
    void transfer(int k);
    void cancelTransfer();
    void refresh();
    void refreshProgress();

    std::unique_ptr<QtUi> qtUi_;
    std::unique_ptr<PosixSerialPort> port_;
    std::unique_ptr<CommSession> session_;
    std::array<QPushButton*, CommButtonCount> buttons_{};
    QPushButton* cancel_ = nullptr;
    QCheckBox* programStartBox_ = nullptr;
    QLabel* transferLabel_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    QLabel* progressLabel_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QLabel* timeLabel_ = nullptr;
    bool inTransfer_ = false;
};

}  // namespace lathpad
