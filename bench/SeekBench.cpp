// Speed of the file search on a shop's program store: 100,000 files in 1,100 folders
// (100 machine folders of 10 job folders of 100 programs and notes each).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dialogs/FileSeek.h"

using namespace lathpad;

namespace {

namespace fs = std::filesystem;

// The generated tree, made on first use and removed at exit.
class ProgramStore {
  public:
    ProgramStore() {
        std::string pattern = (fs::temp_directory_path() / "lathpad-seek-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
        int number = 0;
        for (int machine = 0; machine < 100; ++machine) {
            for (int job = 0; job < 10; ++job) {
                fs::path folder = fs::path(root_) / ("MACH" + std::to_string(machine)) /
                                  ("JOB" + std::to_string(job));
                fs::create_directories(folder);
                for (int file = 0; file < 100; ++file, ++number) {
                    // Four programs to one note.
                    std::string name = "P" + std::to_string(number) + (file % 5 ? ".CNC" : ".TXT");
                    std::ofstream(folder / name)
                        << "%\r\nO" << number % 10000 << " (PART " << number << ")\r\nG50 S2000\r\n"
                        << "G00 X1.5 Z.1\r\nM30\r\n%\r\n";
                }
            }
        }
    }
    ~ProgramStore() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    const std::string& root() const { return root_; }

  private:
    std::string root_;
};

const ProgramStore& Store() {
    static ProgramStore store;
    return store;
}

// Besides the time of a whole search, the longest stretch between two pauses: how long
// a window showing the search would go without handling its events.
void RunSeek(benchmark::State& state, const std::string& spec, const std::string& containing) {
    using Clock = std::chrono::steady_clock;
    SeekRequest request{Store().root(), *ParseFileSpec(spec), containing};
    std::size_t found = 0;
    Clock::duration longest{};
    for (auto _ : state) {
        Clock::time_point last = Clock::now();
        auto pause = [&] {
            Clock::time_point now = Clock::now();
            longest = std::max(longest, now - last);
            last = now;
            return true;
        };
        SeekResult result = SeekFiles(request, {{}, {}, pause});
        found = result.paths.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["found"] = static_cast<double>(found);
    state.counters["longest_pause_ms"] = std::chrono::duration<double, std::milli>(longest).count();
}

void BM_SeekByPattern(benchmark::State& state) { RunSeek(state, "*.CNC", ""); }
void BM_SeekEveryFile(benchmark::State& state) { RunSeek(state, "*.*", ""); }
void BM_SeekContainingProgramNumber(benchmark::State& state) { RunSeek(state, "*.CNC", "o1234"); }

}  // namespace

BENCHMARK(BM_SeekByPattern)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeekEveryFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeekContainingProgramNumber)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
