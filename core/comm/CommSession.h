#pragma once
// One opening of the "LATHPAD Communications" window: up to one transfer between the
// PC and the control (send the editor's program, send a file, receive into the
// editor, receive into a file), or in examine mode a sample receive for the
// parameters dialog.
//
// Every character is written on its own and the output is drained before the next,
// so the control's flow control can stop the stream at any character. Every wait
// yields through the hooks' yield callback and then tests the cancel flag and the
// port; no wait has a time limit of its own, Cancel or a failed port ends any of them
// (a failed port with the message "The port <device> was closed: <reason>").

#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "base/Ui.h"
#include "comm/ReceiveFile.h"
#include "comm/TransferProgress.h"
#include "machine/MachineSettings.h"
#include "machine/MachineTypes.h"
#include "machine/PathPanes.h"

namespace lathpad {

class SerialPort;
class SettingsStore;

using CommClock = std::function<std::chrono::steady_clock::time_point()>;

struct CommHooks {
    std::function<void()> yield;  // empty: YieldToMessages
    CommClock now;                // empty: the steady clock
    std::string deviceOverride;   // not empty: the device of every port number
    Disk* disk = nullptr;         // null: the system's disk
};

// The device of serial port number n: setting "Communication/PortDevice<n>".
std::string PortDevice(const SettingsStore& store, int port);

// The machine a transfer starts from: the parameters in force (in examine mode the
// ones being examined) and the record a folder without a parameter file gets.
struct CommMachine {
    MachineSettings current;
    MachineSettings lastLoaded;
};

// The active editor as the window sees it; a receive into the editor replaces panes.
struct ActiveEditor {
    std::string caption;  // the document's path
    Panes panes;
    bool modified = false;
};

enum class ProgramStart { Valid, NoLetter, BadNumber };
// The program check before sending: the first line (the second when the first begins
// with "%") must begin with "O" or ":" and carry a number 1..99999999.
ProgramStart CheckProgramStart(std::string_view fileText);

// Asked before a receive to disk replaces an existing file (No by default).
Message ReplaceReceivedFileQuestion(const std::string& path);

enum class TransferEnd { None, Abandoned, Completed, Cancelled, Failed };

inline constexpr int CommButtonCount = 4;
inline constexpr const char* ForceSendingCaption = "Force Sending Now";
inline constexpr const char* TempTransferFile = "LATHPAD.TMP";

class CommSession {
  public:
    enum Button { SendEditor = 0, ReceiveEditor = 1, SendFile = 2, ReceiveFileButton = 3 };

    // `editor` may be null (no document open); `examine` is the parameters dialog's
    // sample receive, which offers only button 1. Outside examine mode a transfer
    // works with the parameters of its file's folder.
    CommSession(Ui& ui, SettingsStore& store, SerialPort& port, CommMachine machine,
                CommHooks hooks = {}, ActiveEditor* editor = nullptr, bool examine = false);
    ~CommSession();
    CommSession(const CommSession&) = delete;
    CommSession& operator=(const CommSession&) = delete;

    const std::string& caption() const { return caption_; }
    const std::string& label1() const { return label1_; }
    const std::string& label2() const { return label2_; }
    const std::string& buttonCaption(int k) const {
        return buttons_.at(static_cast<std::size_t>(k));
    }
    bool buttonVisible(int k) const { return !examine_ || k == ReceiveEditor; }
    // While a transfer runs no button may start another; a send keeps its own button
    // for "Force Sending Now".
    bool buttonEnabled(int k) const { return !transferring_ || (k == activeButton_ && sending_); }
    bool checkProgramStart() const { return checkProgramStart_; }
    void setCheckProgramStart(bool on) { checkProgramStart_ = on; }
    int clicks() const { return clicks_; }
    bool transferring() const { return transferring_; }
    // The window has closed (after a transfer or Cancel).
    bool closed() const { return closed_; }
    TransferEnd outcome() const { return outcome_; }
    // The parameters of the last transfer's folder (before one: those in force).
    const MachineSettings& settings() const { return settings_; }
    // How far the running (or last) transfer is, and its time texts at this moment.
    const TransferProgress& progress() const { return progress_; }
    std::string progressTimeText() const { return ProgressTimeText(progress_, now()); }
    // How the last transfer ended, for the status bar: "Sent O1234: 412 lines, 9,876
    // bytes in 0:57"; empty when none ran to an end or it failed with a message.
    const std::string& summary() const { return summary_; }
    // Everything received in examine mode.
    const std::string& receivedText() const { return receivedText_; }

    // A click on cmdComm k; during a transfer it only counts.
    void click(int k);
    // "&Cancel": stops a transfer (DC3, port closed) and closes the window.
    void cancel();
    // The window unloads: Check1 goes back to the settings.
    void unload();

  private:
    bool runSwitchbox();
    bool choosePath(int k);
    bool writeTempFromEditor();
    bool openPort();
    void runTransfer(int k);
    void finish(int k);
    // Puts the program received into LATHPAD.TMP into the editor; false (after a
    // message) when the file cannot be read.
    bool takeReceivedProgram();
    void removeTemporaryFile();

    bool send();
    void startProgress(bool sending);
    bool sendProgram(const std::vector<std::string_view>& lines, std::size_t& next,
                     const std::string& waitText, bool stopAtSecondHeader);
    bool handshakeWait(const std::string& waitText);
    bool sendChars(std::string_view chars);
    bool waitOutputDrained();
    void dropWaitingInput();

    bool receive();
    bool receiveProgram(const std::string& waitText);
    bool createReceiveFile(const std::string& path);
    bool completeLine(std::string& line);
    // Collects the sample until Cancel; false when the port failed.
    bool examineReceive();
    void closingWait();

    // Yields until `ready` holds; false when Cancel was pressed or the port failed.
    bool waitUntil(const std::function<bool()>& ready);
    // Cancel was pressed or the port failed; a failed port is reported once and closed.
    bool interrupted();
    bool pause(std::chrono::milliseconds span);
    bool readChar(char& c);
    void yieldOnce();
    // A message about a port that did not open, with the port's device and reason.
    std::string withPortReason(const std::string& text) const;
    std::chrono::steady_clock::time_point now() const;
    std::string deviceOf(int port) const;
    Disk& disk() const { return hooks_.disk ? *hooks_.disk : SystemDisk(); }
    bool isTwoProgramMachine() const { return TraitsOf(settings_.MachType).pathsByProgramHeader; }

    Ui& ui_;
    SettingsStore& store_;
    SerialPort& port_;
    CommHooks hooks_;
    ActiveEditor* editor_;
    bool examine_;

    std::string caption_ = "LATHPAD Communications";
    std::string label1_;
    std::string label2_ = "Choose how to send/receive from above.";
    std::array<std::string, CommButtonCount> buttons_;
    bool checkProgramStart_ = true;
    bool viewCommData_ = true;
    bool switchboxConfigured_ = false;

    int clicks_ = 0;
    bool cancelled_ = false;
    bool portLost_ = false;
    bool transferring_ = false;
    int activeButton_ = -1;
    bool sending_ = false;
    bool closed_ = false;
    bool unloaded_ = false;
    TransferEnd outcome_ = TransferEnd::None;

    std::string transferPath_;
    std::string device_;  // of the port opened last
    MachineSettings lastLoaded_;
    MachineSettings settings_;
    std::string startSeq_, startChar_, endChar_, eolSeq_;
    ReceiveFile receiveFile_;
    std::string receivedText_;
    TransferProgress progress_;
    std::string summary_;
};

}  // namespace lathpad
