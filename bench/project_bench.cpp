// A project of 500 positions (the four families in turn, catalogue and free
// sizes, flows from 600 to 60 000 m³/h, every 25th position refused): the
// file's bytes parsed and every position computed, as opening a project
// and recomputing it costs; and each half alone. The file is made once,
// before the measurement.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "calc/catalog.hpp"
#include "project/positions.hpp"
#include "project/project_file.hpp"

namespace {

constexpr std::array<double, 4> thicknesses{100, 200, 240, 300};  // mm

project::Json silencer(std::size_t i) {
    // A size the catalogue does not have.
    if (i % 25 == 24) return {{"family", "dmq"}, {"flow", 1200}, {"packing", 1}, {"dn", 300}, {"length", 1000}};
    const double flow = 600 + static_cast<double>((i * 7919) % 59400);
    const double length = calc::blx_lengths[i % calc::blx_lengths.size()];
    project::Json s = project::Json::object();
    switch (i % 4) {
        case 0: {
            const std::size_t variant = (i / 4) % 4;
            const auto widths = calc::blx_widths[variant];
            s = {{"family", "blx"},
                 {"flow", flow},
                 {"variant", variant},
                 {"width", widths[(i / 16) % widths.size()]},
                 {"height", 300 + static_cast<double>((i * 37) % 2200)},
                 {"length", length}};
            break;
        }
        case 1:
            s = {{"family", "blxv"},
                 {"flow", flow},
                 {"thickness", thicknesses[(i / 4) % thicknesses.size()]},
                 {"width", 1500},
                 {"height", 400 + static_cast<double>((i * 53) % 1600)},
                 {"length", length},
                 {"splitters", 1 + (i / 4) % 4}};
            break;
        case 2:
            s = {{"family", "dmq"},
                 {"flow", flow / 10},
                 {"packing", (i / 4) % 3},
                 {"dn", calc::dmq_diameters[(i / 4) % calc::dmq_diameters.size()]},
                 {"length", length}};
            break;
        default:
            s = {{"family", "dmqk"},
                 {"flow", flow},
                 {"dn", calc::dmqk_diameters[(i / 4) % calc::dmqk_diameters.size()]},
                 {"length", std::to_string(static_cast<int>(length)) + ",5"}};
            break;
    }
    return s;
}

std::string project_bytes(std::size_t n) {
    project::Project p = project::new_project();
    p.head.name = "Neubau Klinikum Nord";
    p.head.object = "Bauteil C";
    for (std::size_t i = 0; i < n; ++i) {
        project::Position pos;
        pos.number = std::to_string(1 + i / 100) + "." + std::to_string(1 + i % 100);
        pos.name = "Zuluft Raum " + std::to_string(i);
        pos.quantity = 1 + static_cast<long long>(i % 3);
        pos.silencer = silencer(i);
        p.positions.push_back(std::move(pos));
    }
    return project::serialize_project(p);
}

void count_faulty(benchmark::State& state, const std::vector<project::ComputedPosition>& computed) {
    std::size_t faulty = 0;
    for (const project::ComputedPosition& c : computed) faulty += !c.ok;
    state.counters["faulty"] = static_cast<double>(faulty);
}

// Opening a project: the bytes parsed, every position computed.
void BM_ProjectOpenAndCompute(benchmark::State& state) {
    const std::string bytes = project_bytes(static_cast<std::size_t>(state.range(0)));
    std::vector<project::ComputedPosition> computed;
    for (auto _ : state) {
        const project::ReadResult r = project::parse_project(bytes, "klinikum.sdproj");
        if (!r.project) {
            state.SkipWithError(r.message.c_str());
            return;
        }
        computed = project::compute_positions(*r.project);
        benchmark::DoNotOptimize(computed.data());
    }
    count_faulty(state, computed);
    state.counters["positions/s"] =
        benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ProjectOpenAndCompute)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_ProjectParse(benchmark::State& state) {
    const std::string bytes = project_bytes(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const project::ReadResult r = project::parse_project(bytes, "klinikum.sdproj");
        benchmark::DoNotOptimize(r.project->positions.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ProjectParse)->Arg(500)->Unit(benchmark::kMillisecond);

// Recomputing an open project, as after a change of the positions.
void BM_ProjectCompute(benchmark::State& state) {
    const project::ReadResult r =
        project::parse_project(project_bytes(static_cast<std::size_t>(state.range(0))), "klinikum.sdproj");
    std::vector<project::ComputedPosition> computed;
    for (auto _ : state) {
        computed = project::compute_positions(*r.project);
        benchmark::DoNotOptimize(computed.data());
    }
    count_faulty(state, computed);
    state.counters["positions/s"] =
        benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ProjectCompute)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
