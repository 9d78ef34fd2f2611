// SPDX-License-Identifier: MIT
// A project's schedule as a PDF: 500 positions (splitter and cylindrical
// silencers, some faulty, some with long names that wrap) planned, drawn on
// A4 landscape pages and written as one PDF in memory, without datasheets;
// and the same written to a file through files::SafeFile. The fonts are
// loaded once before the measurement.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QGuiApplication>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "calc/numeric.hpp"
#include "calc/silencers.hpp"
#include "print/project_pdf.hpp"

namespace {

namespace fs = std::filesystem;

fs::path bench_dir;

// A project of `n` positions: every seventh name long enough to wrap, every
// eleventh position refused by the calculation.
print::ProjectDocument project(std::size_t n) {
    print::ProjectDocument d;
    d.head = {"Neubau Klinikum Nord", "Bauteil C, Technikzentrale", "Ingenieurbüro Süd", "13.12.2026", ""};
    const calc::SplitterState blx = calc::compute_splitter(5000, {calc::SplitterVariant::s200_g100, 600, 600, 1000});
    const calc::DmqState dmq = calc::compute_cylinder(1200, calc::Packing::standard_100, 315, 1000);
    for (std::size_t i = 0; i < n; ++i) {
        print::ScheduleRow r;
        r.number = std::to_string(1 + i / 100) + "." + std::to_string(1 + i % 100);
        r.name = i % 7 == 3 ? "Zuluft Halle " + std::to_string(i) + " Bauteil Süd Erdgeschoss Achse 12 bis 17"
                            : "Abluft Raum " + std::to_string(i);
        r.quantity = 1 + static_cast<long long>(i % 3);
        if (i % 11 == 5) {
            r.type = "BLX";
            r.message = "Der Volumenstrom darf nicht negativ sein.";
        } else if (i % 2 == 0) {
            r.ok = true;
            r.type = "BLX";
            r.designation = blx.designation + " - 600 x 600 x 1000";
            r.width = blx.b;
            r.height = blx.h;
            r.length = blx.l;
            r.volume_flow = 5000;
            r.c0 = blx.c0;
            r.c_spalt = blx.c_spalt;
            r.dpv = blx.dpv;
            r.lw = blx.lw;
            r.de = blx.de;
            r.m_pvc = blx.m_pvc;
            r.m_pps = blx.m_pps;
        } else {
            r.ok = true;
            r.type = "DMQ";
            r.designation = dmq.prefix + " - 315 x 1000";
            r.round = true;
            r.diameter = dmq.dn;
            r.outer_diameter = dmq.da;
            r.length = dmq.l;
            r.volume_flow = 1200;
            r.c0 = dmq.c0;
            r.dpv = dmq.dpv;
            r.de = dmq.de;
            r.m_pvc = dmq.m_pvc;
            r.m_pps = dmq.m_pps;
        }
        d.rows.push_back(std::move(r));
    }
    return d;
}

void BM_SchedulePdf(benchmark::State& state) {
    const print::ProjectDocument d = project(static_cast<std::size_t>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const QByteArray pdf = print::project_pdf(d, print::Language::german, {});
        if (pdf.isEmpty()) state.SkipWithError("no PDF drawn");
        bytes = static_cast<std::size_t>(pdf.size());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SchedulePdf)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_SchedulePdfFile(benchmark::State& state) {
    const print::ProjectDocument d = project(static_cast<std::size_t>(state.range(0)));
    const std::string path = (bench_dir / "schedule.pdf").string();
    for (auto _ : state) {
        const files::Result r = print::write_project_pdf(path, d, print::Language::german, {});
        if (!r) state.SkipWithError(r.message.c_str());
    }
}
BENCHMARK(BM_SchedulePdfFile)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::string tmpl = (fs::temp_directory_path() / "silencer_schedule_bench_XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    bench_dir = tmpl;
    QGuiApplication application(argc, argv);
    // Fonts and glyph tables are loaded by the first document of a process.
    if (print::project_pdf(project(10), print::Language::german, {}).isEmpty()) {
        std::fprintf(stderr, "no PDF drawn\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(bench_dir);
    return 0;
}
