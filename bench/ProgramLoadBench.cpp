// Loading and splitting a program near the size limit: a three-path program of about
// 1,000,000 bytes read from disk and distributed over its panes.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/ScriptedUi.h"
#include "editor/ProgramFile.h"
#include "machine/PathPanes.h"

namespace {

std::string ThreePathProgram(std::size_t bytes) {
    std::string text;
    int n = 10;
    auto addPath = [&](const char* marker, std::size_t until) {
        if (*marker) text += std::string(marker) + "\r\n";
        while (text.size() < until) {
            text += "N" + std::to_string(n) + " G01 X1.2345 Z-0.5678 F.004\r\n";
            n += 10;
        }
    };
    addPath("", bytes / 3);
    addPath("$2", 2 * bytes / 3);
    addPath("$3", bytes - 64);
    return text;
}

struct Fixture {
    std::filesystem::path folder;
    std::filesystem::path file;
    Fixture() {
        folder = std::filesystem::temp_directory_path() / "lathpad-bench-load";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "LATHPAD.PRM", std::ios::binary) << "1,5,1,2,2,1,1,0,0\r\n";
        file = folder / "BIG.CNC";
        std::ofstream(file, std::ios::binary) << ThreePathProgram(1000000);
    }
    ~Fixture() { std::filesystem::remove_all(folder); }
};

void LoadThreePathProgram(benchmark::State& state) {
    Fixture fixture;
    lathpad::ScriptedUi ui;
    lathpad::MachineSettings lastLoaded = lathpad::DefaultMachineSettings();
    for (auto _ : state) {
        lathpad::LoadedProgram loaded =
            lathpad::ReadProgramForEditor(fixture.file.string(), lastLoaded, ui);
        benchmark::DoNotOptimize(loaded.panes);
        if (!loaded.opened) state.SkipWithError("program did not load");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 1000000);
}
BENCHMARK(LoadThreePathProgram)->Unit(benchmark::kMillisecond);

void ResplitThreePathProgram(benchmark::State& state) {
    std::string text = ThreePathProgram(1000000);
    for (auto _ : state) {
        auto panes = lathpad::SplitPaths(text, 1);
        benchmark::DoNotOptimize(panes);
    }
}
BENCHMARK(ResplitThreePathProgram)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
