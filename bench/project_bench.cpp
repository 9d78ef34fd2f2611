// SPDX-License-Identifier: MIT
// A project of 500 positions (the four families in turn, catalogue and free
// sizes, flows from 600 to 60 000 m³/h, every 25th position refused): the
// file's bytes parsed and every position computed, as opening a project
// and recomputing it costs; and each half alone. The file is made once,
// before the measurement.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/sample_project.hpp"
#include "project/positions.hpp"
#include "project/project_file.hpp"

namespace {

void count_faulty(benchmark::State& state, const std::vector<project::ComputedPosition>& computed) {
    std::size_t faulty = 0;
    for (const project::ComputedPosition& c : computed) faulty += !c.ok;
    state.counters["faulty"] = static_cast<double>(faulty);
}

// Opening a project: the bytes parsed, every position computed.
void BM_ProjectOpenAndCompute(benchmark::State& state) {
    const std::string bytes = bench_support::sample_project_bytes(static_cast<std::size_t>(state.range(0)));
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
    const std::string bytes = bench_support::sample_project_bytes(static_cast<std::size_t>(state.range(0)));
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
        project::parse_project(bench_support::sample_project_bytes(static_cast<std::size_t>(state.range(0))), "klinikum.sdproj");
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
