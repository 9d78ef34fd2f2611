// SPDX-License-Identifier: MIT
// The window's own cost on the offscreen platform: a keystroke in the
// volume flow (key event, recalculation, every label, band field and
// proposal cell updated, pending paints flushed), the same with the
// spectra comparison made (hidden, then shown), a keystroke in the
// selection window, the keystroke with a project open (a position loaded or
// not), a project of 500 positions opened until its list is painted, its
// document saved as a PDF and printed beside the window, and the start-up.
#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressDialog>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/mainwindow.hpp"
#include "app/printing.hpp"
#include "app/project_output.hpp"
#include "bench/sample_project.hpp"
#include "project/project_file.hpp"
#include "tools/candidate_model.hpp"
#include "tools/proposal_window.hpp"
#include "tools/selection_window.hpp"
#include "tools/spectra_window.hpp"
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

// The flow keystroke once the spectra comparison exists: hidden (argument
// 0) it should cost nothing beside BM_KeystrokeInVolumeFlow; shown (1) it
// redraws its four curves.
void BM_KeystrokeWithSpectraWindow(benchmark::State& state) {
    widgets::Dialogs dialogs;
    app::MainWindow window(dialogs);
    window.start();
    window.show();
    window.proposal_window()->show();
    window.spectra_window()->open();
    if (state.range(0) == 0) window.spectra_window()->hide();
    QApplication::processEvents();
    window.activateWindow();
    auto* edit = window.findChild<QLineEdit*>("Edit_vol");
    edit->setFocus();
    edit->setCursorPosition(1);
    bool longer = false;
    for (auto _ : state) {
        if (longer) QTest::keyClick(edit, Qt::Key_Backspace);
        else QTest::keyClick(edit, Qt::Key_0);
        longer = !longer;
        QApplication::processEvents();
    }
}
BENCHMARK(BM_KeystrokeWithSpectraWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A key in the selection window's 250 Hz requirement: the catalogue search,
// the table's rows anew (sorted by the pressure loss, as after a header
// click) and the chosen candidate's chart, painted. The requirement
// alternates 2 <-> 25 dB, so that the table changes by hundreds of rows.
// The plausibility limits are lifted, so that every candidate the model
// holds is listed: the worst case. Argument 1 asks for two in series as
// well, whose pairs join the table.
void BM_SelectionWindowKeystroke(benchmark::State& state) {
    widgets::Dialogs dialogs;
    app::MainWindow window(dialogs);
    window.start();
    window.show();
    tools::SelectionWindow* selection = window.selection_window();
    selection->open("5000");
    for (const char* limit : {"max_dp", "max_c0", "max_cspalt"}) selection->findChild<QLineEdit*>(limit)->clear();
    if (state.range(0) == 1) selection->findChild<QCheckBox*>("series")->setChecked(true);
    selection->table()->sortByColumn(selection->model()->column(tools::CandidateColumn::pressure_loss),
                                     Qt::AscendingOrder);
    selection->table()->selectRow(0);
    QApplication::processEvents();
    auto* field = selection->findChild<QLineEdit*>("De_250");
    QTest::keyClick(field, Qt::Key_2);
    bool longer = false;
    for (auto _ : state) {
        if (longer) QTest::keyClick(field, Qt::Key_Backspace);
        else QTest::keyClick(field, Qt::Key_5);
        longer = !longer;
        QApplication::processEvents();
    }
    state.counters["rows"] = selection->table()->model()->rowCount();
}
BENCHMARK(BM_SelectionWindowKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The flow keystroke with a project of 500 positions open in the list
// below the panels: none loaded (argument 0), or the first one loaded (1),
// so that every keystroke also writes the panel's inputs into that position,
// recomputes it and repaints its row.
void BM_KeystrokeWithProject(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath("bench.sdproj");
    {
        project::Project p;
        for (int i = 0; i < 500; ++i) {
            project::Position pos;
            pos.number = std::to_string(1 + i / 99) + "." + (i % 99 + 1 < 10 ? "0" : "") + std::to_string(i % 99 + 1);
            pos.silencer = {{"family", "blx"}, {"flow", 5000 + 10 * i}, {"variant", 0},
                            {"width", 600}, {"height", 600}, {"length", 1000}};
            p.positions.push_back(std::move(pos));
        }
        QFile f(file);
        const std::string text = project::serialize_project(p);
        if (!f.open(QIODevice::WriteOnly) || f.write(text.data(), static_cast<qint64>(text.size())) < 0) {
            state.SkipWithError("cannot write the project file");
            return;
        }
    }
    widgets::Dialogs dialogs;
    app::MainWindow window(dialogs);
    window.start();
    window.show();
    window.proposal_window()->show();
    if (!window.project().open_file(file)) {
        state.SkipWithError("cannot open the project file");
        return;
    }
    if (state.range(0) == 1) window.project().load_row(0);
    QApplication::processEvents();
    window.activateWindow();
    auto* edit = window.findChild<QLineEdit*>("Edit_vol");
    edit->setFocus();
    edit->setCursorPosition(1);
    bool longer = false;
    for (auto _ : state) {
        if (longer) QTest::keyClick(edit, Qt::Key_Backspace);
        else QTest::keyClick(edit, Qt::Key_0);
        longer = !longer;
        QApplication::processEvents();
    }
    // Merged into one step of the undo stack, however many keys.
    state.counters["undo_steps"] = window.project().model().undo_stack().count();
}
BENCHMARK(BM_KeystrokeWithProject)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// A project of n positions, the one BM_ProjectOpenAndCompute parses and
// computes, opened in a window just started without a project, as a recent
// file is opened (ProjectController::open_file, the path the open dialog
// hands on): the file read, every position computed, the list made and
// docked below the panels, until its table has its rows and has painted
// them. A new window for every run (made and closed outside the time), so
// that the list is made as at a first opening.
void BM_OpenProjectWithList(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    QTemporaryDir dir;
    const QString file = dir.filePath("klinikum.sdproj");
    {
        QFile f(file);
        const std::string bytes = bench_support::sample_project_bytes(n);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes.data(), static_cast<qint64>(bytes.size())) < 0 ||
            !f.flush()) {
            state.SkipWithError("cannot write the project file");
            return;
        }
    }
    widgets::Dialogs dialogs;
    std::unique_ptr<app::MainWindow> window;
    int paints = 0;
    for (auto _ : state) {
        state.PauseTiming();
        window.reset();
        window = std::make_unique<app::MainWindow>(dialogs);
        window->start();
        window->show();
        QApplication::processEvents();
        PaintCounter painted;
        state.ResumeTiming();

        if (!window->project().open_file(file)) {
            state.SkipWithError("cannot open the project file");
            return;
        }
        QTableView* table = window->project().dock()->table();
        table->viewport()->installEventFilter(&painted);
        for (int round = 0; round < 100 && painted.paints == 0; ++round) QApplication::processEvents();

        state.PauseTiming();
        if (painted.paints == 0 || !table->isVisible() || table->model()->rowCount() != static_cast<int>(n)) {
            state.SkipWithError("the list was not shown with its rows");
            return;
        }
        paints = painted.paints;
        table->viewport()->removeEventFilter(&painted);
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(n);
    state.counters["paints"] = paints;
}
BENCHMARK(BM_OpenProjectWithList)->Arg(500)->Unit(benchmark::kMillisecond);

// Answers the PDF question of the window with one file, without a dialog.
class FixedPdfFile : public app::Printing {
public:
    explicit FixedPdfFile(QString file) : file_(std::move(file)) {}
    QString pdf_file_name(QWidget*, const QString&) override { return file_; }

private:
    QString file_;
};

// What the window's events went through while an output ran: the longest
// pause between two turns of a 1 ms timer, and when a progress dialog was
// first painted (0: never), both in milliseconds from the start.
class EventWatch : public QObject {
public:
    EventWatch() {
        since_.start();
        qApp->installEventFilter(this);
        tick_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick_, &QTimer::timeout, [this] {
            const qint64 now = since_.nsecsElapsed();
            longest_ = std::max(longest_, now - last_);
            last_ = now;
        });
        tick_.start(1);
    }
    double longest_gap_ms() const { return static_cast<double>(longest_) / 1e6; }
    double dialog_painted_ms = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (dialog_painted_ms == 0 && event->type() == QEvent::Paint && qobject_cast<QProgressDialog*>(watched))
            dialog_painted_ms = static_cast<double>(since_.nsecsElapsed()) / 1e6;
        return false;
    }

private:
    QElapsedTimer since_;
    QTimer tick_;
    qint64 last_ = 0, longest_ = 0;
};

// A window with the project of n positions that BM_ProjectOpenAndCompute
// opens, its printing answered by `printing`.
std::unique_ptr<app::MainWindow> window_with_project(benchmark::State& state, const QTemporaryDir& dir,
                                                     widgets::Dialogs& dialogs, app::Printing& printing) {
    const QString file = dir.filePath("klinikum.sdproj");
    QFile f(file);
    const std::string bytes = bench_support::sample_project_bytes(static_cast<std::size_t>(state.range(0)));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes.data(), static_cast<qint64>(bytes.size())) < 0 || !f.flush()) {
        state.SkipWithError("cannot write the project file");
        return nullptr;
    }
    f.close();
    auto window = std::make_unique<app::MainWindow>(dialogs, &printing);
    window->start();
    window->show();
    if (!window->project().open_file(file)) {
        state.SkipWithError("cannot open the project file");
        return nullptr;
    }
    QApplication::processEvents();
    return window;
}

// "Als PDF speichern" of a project of n positions in the window, from the
// menu's call until the file is in place; the pages are drawn on a thread
// of their own. `max_event_gap_ms`: the longest the window's events waited
// meanwhile (the copies of the project taken at the start included);
// `dialog_painted_ms`: when the progress dialog was first painted (0: the
// file was done before the dialog's moment).
void BM_ProjectPdfInWindow(benchmark::State& state) {
    QTemporaryDir dir;
    widgets::Dialogs dialogs;
    FixedPdfFile printing(dir.filePath("klinikum.pdf"));
    const auto window = window_with_project(state, dir, dialogs, printing);
    if (!window) return;
    double gap = 0, painted = 0;
    for (auto _ : state) {
        EventWatch watch;
        window->project().save_pdf();
        while (window->project().output_running()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        gap = std::max(gap, watch.longest_gap_ms());
        painted = watch.dialog_painted_ms;
    }
    if (QFileInfo(dir.filePath("klinikum.pdf")).size() == 0) state.SkipWithError("no PDF was written");
    state.counters["max_event_gap_ms"] = gap;
    state.counters["dialog_painted_ms"] = painted;
}
BENCHMARK(BM_ProjectPdfInWindow)->Arg(500)->Unit(benchmark::kMillisecond);

// The same document on a printer, which the window feeds a slice of pages
// per turn of its event loop after its schedule has been planned beside it
// (app::ProjectOutput::print; a PDF printer stands in for a real one).
void BM_ProjectPrintInWindow(benchmark::State& state) {
    QTemporaryDir dir;
    widgets::Dialogs dialogs;
    FixedPdfFile printing(dir.filePath("klinikum.pdf"));
    const auto window = window_with_project(state, dir, dialogs, printing);
    if (!window) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("gedruckt.pdf"));
    app::ProjectOutput output(*window, dialogs);
    const app::ProjectModel& model = window->project().model();
    double gap = 0, painted = 0;
    for (auto _ : state) {
        EventWatch watch;
        output.print(printer, {model.project(), model.computed(), "13.12.2026"}, print::Language::german, {});
        while (output.running()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        gap = std::max(gap, watch.longest_gap_ms());
        painted = watch.dialog_painted_ms;
    }
    if (QFileInfo(dir.filePath("gedruckt.pdf")).size() == 0) state.SkipWithError("nothing was printed");
    state.counters["max_event_gap_ms"] = gap;
    state.counters["dialog_painted_ms"] = painted;
}
BENCHMARK(BM_ProjectPrintInWindow)->Arg(500)->Unit(benchmark::kMillisecond);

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
    // Settings and recovery files in a folder of the run's own: the
    // benchmarks open projects (recent files) and change them, and neither
    // read nor touch the user's.
    const QTemporaryDir own_settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, own_settings.filePath("settings"));
    setenv("SILENCER_RECOVERY_DIR", QFile::encodeName(own_settings.filePath("recovery")).constData(), 1);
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
