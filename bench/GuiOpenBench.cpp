// Opening a 1,000,000-byte three-path program into the panes of an editor window
// (offscreen): read, split, fill the panes, lay out.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/FolderSetup.h"
#include "app/MainWindow.h"
#include "app/QtUi.h"
#include "base/ScriptedUi.h"
#include "editor/EditorWindow.h"

namespace {

std::string ThreePathProgram(std::size_t size) {
    std::string text;
    text.reserve(size + 64);
    const char* markers[] = {"", "$2\r\n", "$3\r\n"};
    int line = 0;
    for (int path = 0; path < 3; ++path) {
        text += markers[path];
        while (text.size() < size * static_cast<std::size_t>(path + 1) / 3 - 40) {
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "N%05d G01 X1.2345 Z-2.3456 F.005\r\n",
                          line++ % 100000);
            text += buffer;
        }
    }
    text.append(size - text.size() - 2, ' ');
    text += "\r\n";
    return text;
}

void OpenIntoPanes(benchmark::State& state) {
    QTemporaryDir dir;
    std::string folder = dir.path().toStdString() + "/";
    std::ofstream(folder + "Lathpad.prm", std::ios::binary) << lathpad::StartingPrmText(1);
    std::string program = ThreePathProgram(1000000);
    std::string path = folder + "BIG.CNC";
    std::ofstream(path, std::ios::binary) << program;

    lathpad::ScriptedUi ui;
    lathpad::MainWindow window(ui);
    window.resize(1200, 800);
    window.show();
    for (auto _ : state) {
        lathpad::EditorWindow* editor = window.openProgram(QString::fromStdString(path));
        QApplication::processEvents();
        benchmark::DoNotOptimize(editor);

        state.PauseTiming();
        if (!editor || editor->pane(1)->document()->isEmpty())
            state.SkipWithError("not opened into panes");
        window.mdiArea()->closeAllSubWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(program.size()));
}
BENCHMARK(OpenIntoPanes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
