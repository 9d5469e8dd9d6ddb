// Colouring a 1,000,000-byte program: the span classifier over every line, and a pane
// showing it offscreen - how long until the first screen is coloured and painted, and
// until the background pass has coloured the whole text.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextDocumentLayout>
#include <QTextDocument>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "checks/QueCodes.h"
#include "editor/CodeHighlighter.h"
#include "editor/CodeSpans.h"
#include "editor/PaneEdit.h"

namespace {

constexpr std::size_t kProgramBytes = 1000000;

// A program of every kind of line the colouring tells apart, about `size` bytes.
std::string Program(std::size_t size) {
    const char* lines[] = {"N%05d G01 X1.2345 Z-2.3456 F.005",
                           "N%05d G00 X50. Z2. (RAPID TO START)",
                           "N%05d M200 ; WAIT FOR PATH 2",
                           "N%05d T0101 S1200 M03",
                           "N%05d !2L1 G04 U.5",
                           "N%05d G02 X20. Z-10. R5. F.1"};
    std::string text = "%\r\nO1234 (BENCH)\r\n";
    char buffer[80];
    for (int n = 0; text.size() < size - 200; ++n) {
        std::snprintf(buffer, sizeof buffer, lines[n % 6], n % 100000);
        text += buffer;
        text += "\r\n";
    }
    text += "M30\r\n$0\r\nA\r\n#814=  12.\r\n%\r\n";
    return text;
}

lathpad::QueueCodeSet Codes() {
    return lathpad::QueueCodeSet(
        lathpad::ReadQueCodes("[M]\r\nM200,123\r\nM201,123\r\nM210,12\r\n[END],0\r\n", "M").codes);
}

void ClassifyWholeProgram(benchmark::State& state) {
    const std::string program = Program(kProgramBytes);
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < program.size();) {
        std::size_t end = program.find("\r\n", at);
        lines.push_back(std::string_view(program).substr(at, end - at));
        at = end + 2;
    }
    const lathpad::QueueCodeSet codes = Codes();
    std::vector<lathpad::CodeSpan> spans;
    for (auto _ : state) {
        lathpad::LineState lineState = lathpad::LineState::Program;
        std::size_t total = 0;
        for (std::string_view line : lines) {
            lineState = lathpad::ClassifyLine(line, lineState, codes, spans);
            total += spans.size();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(program.size()));
}
BENCHMARK(ClassifyWholeProgram)->Unit(benchmark::kMillisecond);

// A pane of its own text document, coloured, on a visible window.
struct ColouredPane {
    ColouredPane() {
        text.setDocumentLayout(new QPlainTextDocumentLayout(&text));
        pane.setDocument(&text);
        pane.resize(800, 600);
        pane.show();
        highlighter = std::make_unique<lathpad::CodeHighlighter>(&pane, nullptr, nullptr);
        highlighter->setQueueCodes(Codes());
    }
    QTextDocument text;
    lathpad::PaneEdit pane;
    std::unique_ptr<lathpad::CodeHighlighter> highlighter;  // made once the pane shows `text`
};

// From loading the text to the first screen painted: in colour (argument 1), or with
// no colouring at all (0), which is what loading the pane itself costs. The event loop
// runs once in between, as it does before the user sees anything.
void FirstScreen(benchmark::State& state) {
    const QString program = QString::fromLatin1(Program(kProgramBytes));
    ColouredPane view;
    if (state.range(0) == 0) view.highlighter.reset();
    for (auto _ : state) {
        // As a document opens: its text, then the queuing codes of its machine.
        view.text.setPlainText(program);
        if (view.highlighter) view.highlighter->setQueueCodes(Codes());
        QApplication::processEvents();
        view.pane.repaint();
        state.PauseTiming();
        view.text.clear();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(FirstScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// From loading the text until the background pass has coloured every line, with the
// event loop running as it does for the user (loading itself included: see the
// first screen without colouring).
void WholeDocument(benchmark::State& state) {
    const QString program = QString::fromLatin1(Program(kProgramBytes));
    ColouredPane view;
    for (auto _ : state) {
        view.text.setPlainText(program);
        while (view.highlighter->isPending()) QApplication::processEvents();
        state.PauseTiming();
        view.text.clear();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(WholeDocument)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
