// Converting a 10,000-line program from inch to millimetres (target: 20 ms).

#include <benchmark/benchmark.h>

#include <string>

#include "convert/UnitConversion.h"

namespace {

std::string TenThousandLineProgram() {
    const char* lines[] = {
        "N100 G0 X1.25 Z.1 T0101 M3",
        "G96 S400 M8",
        "G1 Z-1.5 F.008",
        "X1.5 ,C.03",
        "G1 X2. Z-2. ,R.0625",
        "G76 P020060 Q50 R10",
        "G76 X.85 Z-1. P613 Q150 F.0625",
        "G4 U.5",
        "G730 U.05 W.02 I.3 K.2 D3",
        "G0 X3.5 Z.2 (RETRACT CLEAR)",
    };
    std::string text;
    for (int k = 0; k < 10000; ++k) {
        text += lines[k % 10];
        text += "\r\n";
    }
    return text;
}

void BM_ConvertProgramToMm(benchmark::State& state) {
    const std::string program = TenThousandLineProgram();
    for (auto _ : state) {
        lathpad::ConvertedProgram converted =
            lathpad::ConvertProgram(program, lathpad::ConvertDirection::InchToMm);
        benchmark::DoNotOptimize(converted.convertedText.data());
    }
}
BENCHMARK(BM_ConvertProgramToMm)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
