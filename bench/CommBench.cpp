// How fast the sender and the receiver move a program through a pseudo-terminal when
// the control never pauses. The sender writes one character at a time and waits for
// the output to drain after each, so its cost per character is what limits it; the
// line, not the program, should set the pace up to 19200 baud (0.52 ms per character).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "base/MemorySettingsStore.h"
#include "base/ScriptedUi.h"
#include "comm/CommSession.h"
#include "comm/PosixSerialPort.h"
#include "comm/SimulatedControl.h"
#include "machine/FolderParameters.h"
#include "machine/MachineSettings.h"

namespace {

using namespace lathpad;
using lathpad::test::SimulatedControl;
namespace fs = std::filesystem;

// Tells the control to start when the operator confirms the instruction box.
class GoUi : public ScriptedUi {
  public:
    explicit GoUi(SimulatedControl& control) : control_(control) {}
    Answer ask(const Message& message) override {
        Answer answer = ScriptedUi::ask(message);
        if (message.buttons == Buttons::Ok) control_.go();
        return answer;
    }

  private:
    SimulatedControl& control_;
};

struct BenchFolder {
    BenchFolder() {
        path = fs::temp_directory_path() / ("lathpad-bench-" + std::to_string(::getpid()));
        fs::create_directories(path);
        MachineSettings s = DefaultMachineSettings();
        s.MachType = 1;
        s.Handshake = HandshakeNone;
        s.BaudIndex = 7;
        std::ofstream(path / ParameterFileName, std::ios::binary) << FormatPrmText(s);
    }
    ~BenchFolder() { fs::remove_all(path); }
    fs::path path;
};

std::string Program(int lines) {
    std::string text = "%\r\nO1234\r\n";
    for (int i = 0; i < lines; ++i)
        text += "G01X" + std::to_string(100 + i % 900) + ".25Z-12.5F.2\r\n";
    return text + "M30\r\n%\r\n";
}

CommHooks FastHooks(const std::string& device) {
    CommHooks hooks;
    hooks.deviceOverride = device;
    hooks.yield = [] {};
    // The closing wait's 3 seconds of quiet pass in a fraction of a millisecond.
    auto start = std::chrono::steady_clock::now();
    hooks.now = [start] { return start + (std::chrono::steady_clock::now() - start) * 100000; };
    return hooks;
}

// Bytes per second and microseconds per character over all iterations.
void ReportCharacters(benchmark::State& state, std::size_t characters) {
    state.SetBytesProcessed(static_cast<std::int64_t>(characters));
    state.counters["us_per_char"] = benchmark::Counter(
        static_cast<double>(characters), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}

// One transfer through a fresh session against a control running `script`: the
// button pressed, with `file` answering the file chooser.
TransferEnd Transfer(const std::function<void(SimulatedControl&)>& script, int button,
                     const std::string& file, SimulatedControl& control) {
    MemorySettingsStore store;
    GoUi ui(control);
    PosixSerialPort port;
    control.start(script);
    CommSession session(ui, store, port, {DefaultMachineSettings(), DefaultMachineSettings()},
                        FastHooks(control.device()));
    ui.addAnswer(file);
    session.click(button);
    control.join();
    return session.outcome();
}

void BM_Send(benchmark::State& state) {
    BenchFolder folder;
    std::string file = (folder.path / "P.CNC").string();
    std::ofstream(file, std::ios::binary) << Program(static_cast<int>(state.range(0)));
    std::size_t sent = 0;
    for (auto _ : state) {
        SimulatedControl control;
        auto listen = [](SimulatedControl& c) {
            c.waitForGo();
            c.readUntil([](const std::string& r) { return r.size() > 10 && r.back() == '%'; });
        };
        if (Transfer(listen, CommSession::SendFile, file, control) != TransferEnd::Completed)
            state.SkipWithError("send did not complete");
        sent += control.receivedCount();
    }
    ReportCharacters(state, sent);
}
BENCHMARK(BM_Send)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Receive(benchmark::State& state) {
    BenchFolder folder;
    std::string file = (folder.path / "IN.CNC").string();
    std::string text = "\x12" + Program(static_cast<int>(state.range(0)));
    text.erase(text.size() - 2);  // the stream ends at the end character
    std::size_t received = 0;
    for (auto _ : state) {
        SimulatedControl control;
        auto talk = [&text](SimulatedControl& c) {
            c.waitForGo();
            c.send(text);
        };
        if (Transfer(talk, CommSession::ReceiveFileButton, file, control) != TransferEnd::Completed)
            state.SkipWithError("receive did not complete");
        received += text.size();
    }
    ReportCharacters(state, received);
}
BENCHMARK(BM_Receive)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
