// lathpad-cli send / receive against a simulated control, ports, and the parameters
// form.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "CliRunner.h"
#include "comm/SimulatedControl.h"

namespace lathpad::test {
namespace {

namespace fs = std::filesystem;

class CommCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("lathpad-cli-comm-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Starts lathpad-cli in the test folder with its standard error in a file, or on
    // the terminal `errorTerminal` when one is given.
    pid_t start(std::vector<std::string> args, int errorTerminal = -1) {
        pid_t pid = ::fork();
        if (pid == 0) {
            ::chdir(folder_.c_str());
            if (errorTerminal >= 0) {
                ::dup2(errorTerminal, 2);
            } else {
                std::FILE* err = std::fopen((folder_ / "stderr.txt").c_str(), "w");
                ::dup2(::fileno(err), 2);
            }
            std::vector<char*> argv{const_cast<char*>(LATHPAD_CLI_PATH)};
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(LATHPAD_CLI_PATH, argv.data());
            ::_exit(127);
        }
        return pid;
    }
    // The exit code; a program still running after a minute is killed (-1).
    int finish(pid_t pid) {
        int status = 0;
        for (int i = 0; i < 6000 && ::waitpid(pid, &status, WNOHANG) == 0; ++i) ::usleep(10000);
        if (::kill(pid, 0) == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string read(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    void write(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // Waits until the receive's temporary file beside `name` holds `lines`.
    bool waitForLinesOnDisk(const std::string& name, const std::string& lines) {
        auto onDisk = [&] {
            for (auto& entry : fs::directory_iterator(folder_))
                if (entry.path().filename().string().rfind("." + name + ".", 0) == 0 &&
                    read(entry.path()) == lines)
                    return true;
            return false;
        };
        for (int i = 0; i < 1000 && !onDisk(); ++i) ::usleep(10000);
        return onDisk();
    }

    fs::path folder_;
    SimulatedControl control_;
};

// The port is given as a link named like a USB adapter, as a udev rule or socat makes.
TEST_F(CommCliTest, SendPutsTheExampleStreamOnTheLine) {
    fs::create_symlink(control_.device(), folder_ / "ttyUSB0");
    write(folder_ / "LATHPAD.PRM", "1,7,1,2,2,0,1,0,0\r\n");
    write(folder_ / "P1.CNC", "%\r\nO1234\r\nG0X0\r\nM30\r\n%\r\n");
    std::string stream = "\x12% \r\nO1234\r\nG0X0\r\nM30\r\n%";
    control_.start([&](SimulatedControl& c) {
        c.readCount(stream.size());
        c.readFor(std::chrono::milliseconds(50));
    });
    int code = finish(start({"send", "P1.CNC", "--port", (folder_ / "ttyUSB0").string()}));
    control_.join();
    EXPECT_EQ(code, 0) << read(folder_ / "stderr.txt");
    EXPECT_EQ(control_.received(), stream);
    std::string err = read(folder_ / "stderr.txt");
    EXPECT_NE(err.find("Closing Comm port..."), std::string::npos);
    // Standard error is a file: the end, but no progress line.
    EXPECT_NE(err.find("lathpad-cli: Sent O1234: 3 lines, 18 bytes in 0:0"), std::string::npos)
        << err;
    EXPECT_EQ(err.find("bytes sent"), std::string::npos) << err;
}

TEST_F(CommCliTest, SendShowsItsProgressOnATerminalAsOneUpdatingLine) {
    int terminal = -1, errorTerminal = -1;
    ASSERT_EQ(::openpty(&terminal, &errorTerminal, nullptr, nullptr, nullptr), 0);
    ::fcntl(terminal, F_SETFL, O_NONBLOCK);
    write(folder_ / "LATHPAD.PRM", "1,7,1,2,2,0,1,0,0\r\n");
    write(folder_ / "P1.CNC", "%\r\nO1234\r\nG0X0\r\nM30\r\n%\r\n");
    control_.start([&](SimulatedControl& c) {
        c.readCount(19);
        c.readFor(std::chrono::milliseconds(50));
    });
    pid_t pid = start({"send", "P1.CNC", "--port", control_.device()}, errorTerminal);
    ::close(errorTerminal);
    std::string shown;
    auto drain = [&] {
        char buffer[4096];
        for (ssize_t n; (n = ::read(terminal, buffer, sizeof buffer)) > 0;)
            shown.append(buffer, static_cast<std::size_t>(n));
    };
    int code = -1;
    for (int i = 0; i < 6000; ++i, ::usleep(10000)) {
        drain();
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
    }
    drain();
    ::close(terminal);
    control_.join();
    EXPECT_EQ(code, 0) << shown;
    // The progress line is rewritten in place and left showing the end.
    EXPECT_NE(shown.find("\r\x1b[K0 of 3 lines, 0 of 18 bytes sent, 0:00 elapsed"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("\r\x1b[K3 of 3 lines, 18 of 18 bytes sent, 0:00 elapsed, 0:00 left"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("lathpad-cli: Sent O1234: 3 lines, 18 bytes in 0:0"), std::string::npos)
        << shown;
}

TEST_F(CommCliTest, ReceiveWritesTheProgramAndCtrlCCancelsWithDc3) {
    write(folder_ / "LATHPAD.PRM", "1,7,1,2,2,1,1,0,0\r\n");
    control_.start([](SimulatedControl& c) {
        c.readCount(1);  // the receiver's DC1
        c.send("%\r\nO1\r\nX1\r\nX2");
        c.readUntil([](const std::string& r) { return r.find('\x13') != std::string::npos; });
    });
    pid_t pid = start({"receive", "IN.CNC", "--port", control_.device()});
    // Cancel once both complete lines are on disk (in the receive's temporary file).
    EXPECT_TRUE(waitForLinesOnDisk("IN.CNC", "O1\r\nX1\r\n"));
    ::kill(pid, SIGINT);
    int code = finish(pid);
    control_.join();
    EXPECT_EQ(code, 130);
    EXPECT_EQ(read(folder_ / "IN.CNC"), "O1\r\nX1\r\n");
    EXPECT_EQ(control_.received(), "\x11\x11\x13");
}

TEST_F(CommCliTest, ALineClosedDuringAReceiveFailsAndKeepsTheCompleteLines) {
    write(folder_ / "LATHPAD.PRM", "1,7,1,2,2,1,1,0,0\r\n");
    std::atomic<bool> linesOnDisk{false};
    control_.start([&](SimulatedControl& c) {
        c.readCount(1);  // the receiver's DC1
        c.send("%\r\nO1\r\nX1\r\nX2");
        c.readUntil([&](const std::string&) { return linesOnDisk.load(); });
        c.hangUp();
    });
    pid_t pid = start({"receive", "IN.CNC", "--port", control_.device()});
    linesOnDisk = waitForLinesOnDisk("IN.CNC", "O1\r\nX1\r\n");
    int code = finish(pid);
    control_.join();
    EXPECT_EQ(code, 1);
    EXPECT_EQ(read(folder_ / "IN.CNC"), "O1\r\nX1\r\n");
    EXPECT_NE(read(folder_ / "stderr.txt")
                  .find("The port " + control_.device() + " was closed: the device hung up"),
              std::string::npos)
        << read(folder_ / "stderr.txt");
}

TEST_F(CommCliTest, ReceiveAsksBeforeReplacingAFileAndKeepsItWithoutAYes) {
    write(folder_ / "LATHPAD.PRM", "1,7,1,2,2,1,1,0,0\r\n");
    write(folder_ / "IN.CNC", "O9\r\nOLD\r\n");
    int code = finish(start({"receive", "IN.CNC", "--port", control_.device()}));
    EXPECT_EQ(code, 1);
    std::string err = read(folder_ / "stderr.txt");
    EXPECT_NE(
        err.find((folder_ / "IN.CNC").string() + " already exists. Do you want to replace it?"),
        std::string::npos)
        << err;
    EXPECT_EQ(read(folder_ / "IN.CNC"), "O9\r\nOLD\r\n");
    EXPECT_EQ(control_.received(), "");  // the port was never opened
}

TEST_F(CommCliTest, ReceiveWithForceReplacesAFileWithoutTheQuestion) {
    write(folder_ / "LATHPAD.PRM", "1,7,1,2,2,1,1,0,0\r\n");
    write(folder_ / "IN.CNC", "O9\r\nOLD\r\n");
    control_.start([](SimulatedControl& c) {
        c.readCount(1);
        c.send("%\r\nO1\r\nX1\r\n%");
        c.readFor(std::chrono::milliseconds(50));
    });
    int code = finish(start({"receive", "IN.CNC", "--force", "--port", control_.device()}));
    control_.join();
    std::string err = read(folder_ / "stderr.txt");
    EXPECT_EQ(code, 0) << err;
    EXPECT_EQ(err.find("already exists"), std::string::npos) << err;
    EXPECT_EQ(read(folder_ / "IN.CNC"), "O1\r\nX1\r\n");
}

TEST_F(CommCliTest, APortThatCannotBeOpenedFails) {
    write(folder_ / "P1.CNC", "O1\r\n");
    int code = finish(start({"send", "P1.CNC", "--port", (folder_ / "none").string()}));
    EXPECT_EQ(code, 1);
    EXPECT_NE(read(folder_ / "stderr.txt")
                  .find("COM 1 is not responding or there are setting errors.\n\ncannot open " +
                        (folder_ / "none").string() + ": No such file or directory"),
              std::string::npos)
        << read(folder_ / "stderr.txt");
}

TEST_F(CommCliTest, PortsListsTheDevicesOfADeviceTree) {
    // A USB adapter with its stable name, in a copied tree.
    fs::path root = folder_ / "root";
    fs::path hardware = root / "sys/devices/usb1/1-1/1-1:1.0/ttyUSB0";
    fs::create_directories(hardware);
    fs::create_directories(root / "sys/class/tty/ttyUSB0");
    fs::create_directory_symlink(hardware, root / "sys/class/tty/ttyUSB0/device");
    write(root / "sys/devices/usb1/1-1/product", "USB-Serial Controller\n");
    write(root / "sys/devices/usb1/1-1/manufacturer", "Prolific\n");
    fs::create_directories(root / "dev/serial/by-id");
    write(root / "dev/ttyUSB0", "");
    fs::create_symlink("../../ttyUSB0", root / "dev/serial/by-id/usb-Prolific-if00-port0");

    CliResult text = RunCli({"ports", "--root", root.string()});
    EXPECT_EQ(text.exitCode, 0) << text.err;
    const std::string node = (root / "dev/ttyUSB0").string();
    EXPECT_EQ(text.out, node + "  USB-Serial Controller (Prolific)\n" +
                            (root / "dev/serial/by-id/usb-Prolific-if00-port0").string() + " -> " +
                            node + "  USB-Serial Controller (Prolific)\n");

    CliResult list = RunCli({"ports", "--json", "--root", root.string()});
    ASSERT_EQ(list.exitCode, 0) << list.err;
    nlohmann::json devices = nlohmann::json::parse(list.out);
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[1]["device"], (root / "dev/serial/by-id/usb-Prolific-if00-port0").string());
    EXPECT_EQ(devices[1]["node"], node);
    EXPECT_EQ(devices[1]["description"], "USB-Serial Controller");
    EXPECT_EQ(devices[1]["manufacturer"], "Prolific");
    EXPECT_EQ(devices[1]["pseudoTerminal"], false);
}

TEST_F(CommCliTest, PortsDescribesAGivenLinkByTheDeviceItLeadsTo) {
    fs::create_symlink(control_.device(), folder_ / "cnc-link");
    CliResult result =
        RunCli({"ports", "--json", (folder_ / "cnc-link").string(), (folder_ / "gone").string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    nlohmann::json devices = nlohmann::json::parse(result.out);
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0]["node"], control_.device());
    EXPECT_EQ(devices[0]["pseudoTerminal"], true);
    EXPECT_EQ(devices[0]["description"], "pseudo-terminal");
    EXPECT_EQ(devices[1]["present"], false);
    EXPECT_EQ(devices[1]["description"], "not present");
}

TEST_F(CommCliTest, FormCommprmSavesTheParameterFileInTheWorkingFolder) {
    int code = finish(start({"form", "commprm", "--option", "cMachName=9", "--do", "Save"}));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(read(folder_ / "LATHPAD.PRM"), "1,5,1,2,2,1,10,0,0\r\n");
}

TEST_F(CommCliTest, FormCommprmRefusesAnOptionBeyondItsList) {
    const std::pair<const char*, const char*> cases[] = {
        {"cMachName=2147483647", "cMachName has no option 2147483647 (choose 0 to 33)"},
        {"cBaud=99", "cBaud has no option 99"},
        {"cMachName=99999999999", "expected GROUP=INDEX: cMachName=99999999999"},
    };
    for (const auto& [option, message] : cases) {
        SCOPED_TRACE(option);
        int code = finish(start({"form", "commprm", "--option", option, "--do", "Save"}));
        EXPECT_EQ(code, 1);
        EXPECT_NE(read(folder_ / "stderr.txt").find(message), std::string::npos)
            << read(folder_ / "stderr.txt");
        EXPECT_FALSE(std::filesystem::exists(folder_ / "LATHPAD.PRM"));
    }
}

}  // namespace
}  // namespace lathpad::test
