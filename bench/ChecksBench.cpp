// Speed of the find by value, the queuing check, renumbering and the comparison on
// programs of realistic size.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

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

// A lathe program as written: tool blocks of roughing passes whose moves, retracts and
// M codes repeat throughout the program.
std::vector<std::string> LatheProgram(int count, unsigned seed) {
    std::mt19937 random(seed);
    auto pick = [&](std::initializer_list<const char*> choices) {
        return std::string(choices.begin()[random() % choices.size()]);
    };
    std::vector<std::string> lines = {"%", "O1234 (SHAFT 5678)"};
    while (static_cast<int>(lines.size()) < count - 2) {
        lines.push_back(pick({"T0101 (OD ROUGH)", "T0202 (OD FINISH)", "T0303 (GROOVE .125)"}));
        lines.push_back("G96 S" + pick({"350", "400", "500"}) + " M03");
        lines.push_back("G0 X2.1 Z.05 M08");
        for (int pass = 8 + static_cast<int>(random() % 20); pass > 0; --pass) {
            lines.push_back("G0 X" + std::to_string(5 + random() % 15) + "." +
                            std::to_string(random() % 10));
            lines.push_back("G1 Z-" + pick({".5", ".75", "1.", "1.25"}) + " F.01" +
                            std::to_string(random() % 3));
            lines.push_back("G0 U.02");
            lines.push_back("Z.05");
            if (random() % 5 == 0) lines.insert(lines.end(), {"M23", "G4 U.5", "M24"});
        }
        lines.insert(lines.end(), {"M09", "G28 U0 W0", "M01"});
    }
    lines.resize(static_cast<std::size_t>(count - 2));
    lines.insert(lines.end(), {"M30", "%"});
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

void BM_Renumber10000Lines(benchmark::State& state) {
    std::vector<std::string> lines = LatheProgram(10'000, 1);
    for (std::size_t i = 100; i < lines.size(); i += 100) lines[i] = "M98 H" + std::to_string(i);
    const std::string text = Joined(lines);
    for (auto _ : state) benchmark::DoNotOptimize(RenumberPane(text, {true, 5, true}));
}
BENCHMARK(BM_Renumber10000Lines)->Unit(benchmark::kMillisecond);

// 1 % of the lines edited: codes changed to ones used elsewhere, lines added, taken out.
void BM_Compare10000LinesOnePercentEdited(benchmark::State& state) {
    const std::vector<std::string> oldLines = LatheProgram(10'000, 1);
    std::vector<std::string> newLines = oldLines;
    std::mt19937 random(2);
    for (int edit = 0; edit < 100; ++edit) {
        auto at = newLines.begin() + 2 + static_cast<long>(random() % (newLines.size() - 4));
        switch (edit % 3) {
            case 0:
                *at = "M01";
                break;
            case 1:
                newLines.insert(at, "G0 Z.1");
                break;
            default:
                newLines.erase(at);
        }
    }
    const std::string oldText = Joined(oldLines), newText = Joined(newLines);
    for (auto _ : state) benchmark::DoNotOptimize(CompareTexts(oldText, newText).different);
}
BENCHMARK(BM_Compare10000LinesOnePercentEdited)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
