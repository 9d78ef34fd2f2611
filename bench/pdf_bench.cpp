// SPDX-License-Identifier: MIT
// One datasheet page as a PDF file: print::write_datasheet_pdf into a
// temporary directory, and the datasheet command end to end (calculation
// and file). The first page of a process also loads the fonts; it is
// measured once on its own, before the steady state.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QGuiApplication>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "presentation/engine.hpp"
#include "cli/cli.hpp"
#include "print/pdf_export.hpp"

namespace {

namespace fs = std::filesystem;

fs::path bench_dir;

// The records of the usual sizes, as the window's start-up leaves them.
const presentation::Engine& engine() {
    static const presentation::Engine e = [] {
        presentation::Engine en;
        en.calc_blx("5000", presentation::BlxSelection{});
        en.calc_dmqk("5000", presentation::DmqkSelection{});
        return en;
    }();
    return e;
}

struct Sheet {
    print::Kind kind;
    print::PrintOptions options;
};
const std::array<Sheet, 3> sheets{{
    {print::Kind::blx_de, {}},
    {print::Kind::blx_de, {true, true, true, true}},  // with prices and installation
    {print::Kind::dmqk_en, {}},
}};

QString write(const Sheet& s, const QString& path) {
    return QString::fromStdString(print::write_datasheet_pdf(path, s.kind, s.options, engine(),
                                                             QStringLiteral("Klärwerk Süd, Angebot 4711"),
                                                             print::today_text())
                                      .message);
}

void BM_WriteDatasheetPdf(benchmark::State& state) {
    const Sheet& sheet = sheets[static_cast<std::size_t>(state.range(0))];
    const QString path = QString::fromStdString((bench_dir / "sheet.pdf").string());
    for (auto _ : state) {
        const QString failure = write(sheet, path);
        if (!failure.isEmpty()) state.SkipWithError(failure.toStdString().c_str());
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(bench_dir / "sheet.pdf"));
}
BENCHMARK(BM_WriteDatasheetPdf)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_DatasheetCommand(benchmark::State& state) {
    const std::vector<std::string> args{"datasheet", "blx",      "--flow",   "5000", "--variant",
                                        "0",         "--width",  "600",      "--height", "600",
                                        "--length",  "1000",     "--internal", "--prices", "--installation",
                                        "--out",     (bench_dir / "command.pdf").string()};
    for (auto _ : state) {
        std::istringstream in;
        std::ostringstream out, err;
        if (silencer_cli::run_cli(args, in, out, err) != 0) state.SkipWithError(err.str().c_str());
    }
}
BENCHMARK(BM_DatasheetCommand)->Unit(benchmark::kMillisecond);

double ms_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::string tmpl = (fs::temp_directory_path() / "silencer_pdf_bench_XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    bench_dir = tmpl;

    auto t0 = std::chrono::steady_clock::now();
    QGuiApplication application(argc, argv);
    std::printf("QGuiApplication (offscreen): %.1f ms\n", ms_since(t0));
    engine();
    // The first page: font database, font files and glyph tables are loaded now.
    t0 = std::chrono::steady_clock::now();
    const QString failure = write(sheets[0], QString::fromStdString((bench_dir / "first.pdf").string()));
    std::printf("First datasheet of the process (fonts loaded on first use): %.1f ms\n", ms_since(t0));
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "%s\n", failure.toStdString().c_str());
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(bench_dir);
    return 0;
}
