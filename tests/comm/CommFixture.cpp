#include "CommFixture.h"

#include <fstream>
#include <sstream>
#include <thread>

#include "base/FileIO.h"
#include "machine/FolderParameters.h"

namespace lathpad::test {

Answer OperatorUi::ask(const Message& message) {
    Answer answer = ScriptedUi::ask(message);
    if (message.title == ProgramTitle && message.buttons == Buttons::Ok) control_.go();
    return answer;
}

CommClock FastClock(int factor) {
    auto start = std::chrono::steady_clock::now();
    return [start, factor] {
        auto real = std::chrono::steady_clock::now() - start;
        return start + real * factor;
    };
}

void CommTest::SetUp() {
    previousWorkingFolder_ = std::filesystem::current_path();
    folder_ = std::filesystem::temp_directory_path() /
              ("lathpad-comm-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    hooks_.deviceOverride = control_.device();
    hooks_.now = FastClock(50);
    hooks_.yield = [this] {
        if (onYield_) onYield_();
        std::this_thread::yield();
    };
}

void CommTest::TearDown() {
    control_.join();
    std::filesystem::current_path(previousWorkingFolder_);
    std::filesystem::remove_all(folder_);
}

MachineSettings CommTest::parameters(int machineType, int handshake) const {
    MachineSettings s = DefaultMachineSettings();
    s.MachType = static_cast<std::int16_t>(machineType);
    s.Handshake = static_cast<std::int16_t>(handshake);
    s.BaudIndex = 7;
    ApplyMachineTypeTables(s);
    return s;
}

void CommTest::writeParameters(const MachineSettings& settings) {
    ASSERT_EQ(
        WriteFileAtomically((folder_ / ParameterFileName).string(), FormatPrmText(settings)).status,
        WriteFileResult::Status::Ok);
}

std::string CommTest::writeProgram(const std::string& name, const std::string& text) {
    std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string CommTest::readFile(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::unique_ptr<CommSession> CommTest::makeSession(ActiveEditor* editor, bool examine) {
    return std::make_unique<CommSession>(ui_, store_, port_, machine_, hooks_, editor, examine);
}

}  // namespace lathpad::test
