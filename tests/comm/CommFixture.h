#pragma once
// What the transfer tests share: a machine folder with its LATHPAD.PRM, the settings,
// a real serial port on a pseudo-terminal with a simulated control at the far end,
// and an operator who answers the program's boxes and readies the control on "OK".

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "SimulatedControl.h"
#include "base/MemorySettingsStore.h"
#include "base/ScriptedUi.h"
#include "comm/CommSession.h"
#include "comm/PosixSerialPort.h"
#include "machine/MachineSettings.h"

namespace lathpad::test {

// Answers like ScriptedUi; the instruction box (title "LATHPAD", OK only) also tells
// the control to start, as the operator walks over to the machine.
class OperatorUi : public ScriptedUi {
  public:
    explicit OperatorUi(SimulatedControl& control) : control_(control) {}
    Answer ask(const Message& message) override;

  private:
    SimulatedControl& control_;
};

// A clock that runs `factor` times faster than the real one: the 3 seconds of quiet at
// the end of a transfer pass in a few dozen milliseconds.
CommClock FastClock(int factor);

class CommTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes LATHPAD.PRM for these settings into the machine folder.
    void writeParameters(const MachineSettings& settings);
    MachineSettings parameters(int machineType, int handshake) const;
    std::string writeProgram(const std::string& name, const std::string& text);
    std::string readFile(const std::string& path) const;

    // A session whose every port number is the pseudo-terminal.
    std::unique_ptr<CommSession> makeSession(ActiveEditor* editor = nullptr, bool examine = false);

    std::filesystem::path folder_;
    std::filesystem::path previousWorkingFolder_;  // put back after the test
    // The parameters in force when a session opens, and those of a folder without a
    // parameter file.
    CommMachine machine_{DefaultMachineSettings(), DefaultMachineSettings()};
    MemorySettingsStore store_;
    SimulatedControl control_;
    OperatorUi ui_{control_};
    PosixSerialPort port_;
    CommHooks hooks_;
    std::function<void()> onYield_;  // extra step on every yield (Cancel, clicks)
};

}  // namespace lathpad::test
