// The window's own cost on the offscreen platform: a keystroke in the
// volume flow (key event, recalculation, every label, band field and
// proposal cell updated, pending paints flushed), and the start-up.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/mainwindow.hpp"
#include "tools/proposal_window.hpp"
#include "widgets/dialogs.hpp"

namespace {

void BM_KeystrokeInVolumeFlow(benchmark::State& state) {
    widgets::Dialogs dialogs;
    app::MainWindow window(dialogs);
    window.start();
    window.show();
    window.proposal_window()->show();  // the grids are refreshed while shown, too
    QApplication::processEvents();
    auto* edit = window.findChild<QLineEdit*>("Edit_vol");
    edit->setFocus();
    edit->setCursorPosition(1);
    // Alternate 5000 <-> 50000: every result and most proposal cells change.
    bool longer = false;
    for (auto _ : state) {
        if (longer) QTest::keyClick(edit, Qt::Key_Backspace);
        else QTest::keyClick(edit, Qt::Key_0);
        longer = !longer;
        QApplication::processEvents();
    }
}
BENCHMARK(BM_KeystrokeInVolumeFlow)->Unit(benchmark::kMillisecond);

void BM_StartUntilShown(benchmark::State& state) {
    widgets::Dialogs dialogs;
    for (auto _ : state) {
        app::MainWindow window(dialogs);
        window.start();
        window.show();
        QApplication::processEvents();
        state.PauseTiming();
        window.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUntilShown)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", SILENCER_DESK_SCREEN, 1);
    // The cold start as the program does it: application, fonts, windows,
    // start-up calculation, shown. Measured once, before anything is warm.
    const auto t0 = std::chrono::steady_clock::now();
    QApplication application(argc, argv);
    widgets::use_program_font();
    widgets::use_german_translations();
    {
        widgets::Dialogs dialogs;
        app::MainWindow window(dialogs);
        window.start();
        window.show();
        QApplication::processEvents();
        const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        std::printf("Cold start until the main window is shown: %.1f ms\n", ms);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
