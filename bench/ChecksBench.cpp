// Speed of the find by value, the queuing check, renumbering and the comparison on
// programs of realistic size.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/ScriptedUi.h"
#include "checks/CompareFiles.h"
#include "checks/QueueCheck.h"
#include "checks/Renumber.h"
#include "editor/FindNext.h"

using namespace lathpad;

namespace {

std::string TurningLine(int i) {
    char line[96];
    std::snprintf(line, sizeof line, "N%d G01 X%.4f Z-%.3f F.%03d (PASS %d)\r\n", i % 9000 + 1,
                  1 + (i % 500) * 0.001, (i % 300) * 0.01, i % 20 + 2, i % 7);
    return line;
}

std::string ProgramOfSize(std::size_t bytes) {
    std::string text;
    for (int i = 0; text.size() < bytes; ++i) text += TurningLine(i);
    return text;
}

void BM_ValueSearchOneMegabyteNoMatch(benchmark::State& state) {
    const std::string text = ProgramOfSize(1'000'000);
    for (auto _ : state) {
        StringPane pane(text);
        FindState search;
        search.FindText = "X9.8765";
        search.MatchValue = true;
        search.NewSearch = true;
        ScriptedUi ui({"no"});
        benchmark::DoNotOptimize(FindNext(pane, search, ui));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ValueSearchOneMegabyteNoMatch)->Unit(benchmark::kMillisecond);

// A path of 10,000 lines with a queuing code every 50 lines and a local sub-program.
std::string QueuePath(int path) {
    std::string text = "$" + std::to_string(path) + "\r\n";
    for (int i = 1; i < 10'000; ++i) {
        if (i % 50 == 0)
            text += "M" + std::to_string(200 + (i / 50) % 10) + "\r\n";
        else if (i % 500 == 0)
            text += "T0" + std::to_string(i % 9 + 1) + "01\r\n";
        else
            text += TurningLine(i);
    }
    return text;
}

void BM_QueueCheckThreePaths10000Lines(benchmark::State& state) {
    auto folder = std::filesystem::temp_directory_path() / "lathpad-bench-que";
    std::filesystem::create_directories(folder);
    std::string codes = (folder / "QUECODES.TXT").string();
    {
        std::ofstream out(codes, std::ios::binary);
        out << "[QX-01 Mitsubishi]\r\n";
        for (int m = 200; m < 210; ++m) out << "M" << m << ",123\r\n";
        out << "[END],0\r\n";
    }
    Panes panes{QueuePath(1), QueuePath(2), QueuePath(3)};
    for (auto _ : state) {
        ScriptedUi ui;
        QueueCheck check(ui);
        QueueCheckResult result = check.run(panes, 1, codes, true);
        benchmark::DoNotOptimize(result.rows.size());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_QueueCheckThreePaths10000Lines)->Unit(benchmark::kMillisecond);

void BM_Renumber10000Lines(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < 10'000; ++i)
        text += (i % 100 == 0) ? "M98 H" + std::to_string(i + 1) + "\r\n" : TurningLine(i);
    for (auto _ : state) benchmark::DoNotOptimize(RenumberPane(text, {true, 5, true}));
}
BENCHMARK(BM_Renumber10000Lines)->Unit(benchmark::kMillisecond);

void BM_Compare10000LinesOnePercentChanged(benchmark::State& state) {
    std::string oldText, newText;
    for (int i = 0; i < 10'000; ++i) {
        std::string line = TurningLine(i);
        oldText += line;
        newText += (i % 100 == 37) ? "G04 X" + std::to_string(i) + "\r\n" : line;
    }
    for (auto _ : state) {
        CompareText oldLines = CompareLinesOf(oldText), newLines = CompareLinesOf(newText);
        benchmark::DoNotOptimize(AlignLines(oldLines.lines, newLines.lines).different);
    }
}
BENCHMARK(BM_Compare10000LinesOnePercentChanged)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
