// Printing a 1,000,000-byte three-path program: its page model, and its PDF as the
// command-line tool writes it and as the program draws it with the print font
// (offscreen).

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <string>

#include "machine/PathPanes.h"
#include "print/ListingPainter.h"
#include "print/ListingPdf.h"
#include "print/PrintLayout.h"

namespace {

// Three paths of program lines; every 25th line is long enough to be wrapped.
lathpad::ProgramPrint ThreePathProgram(std::size_t size) {
    std::string text;
    text.reserve(size + 128);
    const char* markers[] = {"", "$2\r\n", "$3\r\n"};
    int line = 0;
    for (int path = 0; path < 3; ++path) {
        text += markers[path];
        while (text.size() < size * static_cast<std::size_t>(path + 1) / 3 - 120) {
            char buffer[128];
            if (line % 25 == 0)
                std::snprintf(buffer, sizeof buffer,
                              "N%05d (FINISH PROFILE WITH A LONG REMARK FOR THE OPERATOR TO "
                              "READ AT THE MACHINE)\r\n",
                              line % 100000);
            else
                std::snprintf(buffer, sizeof buffer, "N%05d G01 X1.2345 Z-2.3456 F.005\r\n",
                              line % 100000);
            text += buffer;
            ++line;
        }
    }
    text.append(size - text.size() - 2, ' ');
    text += "\r\n";
    lathpad::ProgramPrint program;
    program.panes = lathpad::SplitLoadedText(text, 1);
    program.machineType = 1;
    program.caption = "/cnc/BIG.CNC";
    program.date = "12-31-26";
    return program;
}

const lathpad::ProgramPrint& Program() {
    static const lathpad::ProgramPrint program = ThreePathProgram(1000000);
    return program;
}

void PageModel(benchmark::State& state) {
    const lathpad::PdfListingSetup setup = lathpad::PdfListingFor(
        lathpad::PrintOptions{{"Courier", 8, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 80, 58});
    for (auto _ : state) {
        lathpad::PrintLayout layout = lathpad::LayOutProgram(Program(), setup.geometry);
        benchmark::DoNotOptimize(layout);
        if (layout.pages.empty()) state.SkipWithError("nothing laid out");
    }
}
BENCHMARK(PageModel)->Unit(benchmark::kMillisecond);

void CommandLinePdf(benchmark::State& state) {
    const lathpad::PdfListingSetup setup = lathpad::PdfListingFor(
        lathpad::PrintOptions{{"Courier", 8, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 80, 58});
    for (auto _ : state) {
        lathpad::PrintLayout layout = lathpad::LayOutProgram(Program(), setup.geometry);
        std::string pdf = lathpad::ListingPdf(layout, setup.sheet);
        benchmark::DoNotOptimize(pdf);
    }
}
BENCHMARK(CommandLinePdf)->Unit(benchmark::kMillisecond);

void PrintFontPdf(benchmark::State& state) {
    lathpad::PrintOptions options{{"DejaVu Sans", 8, -1, 0, 0, 0, 0, 0, 0}, 0, 0, 80, 58};
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        const lathpad::ListingSetup setup = lathpad::ListingSetupFor(writer, options);
        const lathpad::PrintLayout layout = lathpad::LayOutProgram(Program(), setup.geometry);
        QPainter painter(&writer);
        lathpad::PaintListing(painter, writer, layout, setup, {});
        painter.end();
        benchmark::DoNotOptimize(buffer.data().size());
    }
}
BENCHMARK(PrintFontPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
