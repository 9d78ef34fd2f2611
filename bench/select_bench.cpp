// SPDX-License-Identifier: MIT
// What the selection by requirement costs.
//
// BM_SelectFullSearch: one catalogue search of the core for all families
// (3266 candidates) with required bands and a reserve, a fan spectrum and
// an NR target in a room, so that every candidate that passes the limits
// and bands gets its downstream spectrum, L_WA and NR. The search object
// is kept, as the window keeps it; the flow alternates between 5000 and
// 6000 m³/h, so that each run recomputes every candidate's velocities,
// pressure loss and self-noise.
// BM_SelectSeries: the same search with series asked for: every pair of
// one cross-section within the limits is formed and judged as well.
// BM_SelectEmptyExplained: the fan and room of a planner's NR 30 case at
// 8000 m³/h within the plausibility limits, where nothing qualifies: the
// search, the series it then tries on its own, and the explanation (every
// single silencer and every pair judged to find what is missing).
// BM_SelectCommandJson: `silencer-cli select … --json` in process, the
// same requirement, alternating flows; each command builds its own search
// (the sizes' part included) and writes every qualifying candidate.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "calc/selection.hpp"
#include "cli/cli.hpp"

namespace {

calc::Requirement requirement() {
    calc::Requirement r;
    r.insertion_loss[2] = 15;  // 250 Hz
    r.insertion_loss[3] = 20;  // 500 Hz
    r.insertion_loss[4] = 20;  // 1 kHz
    r.reserve = 2;
    r.source = calc::acoustics::Spectrum{85, 88, 86, 84, 80, 76, 72, 66};
    r.target.kind = calc::TargetKind::nr;
    r.target.nr = 45;
    r.room = calc::acoustics::Room{3, 2, 150};
    return r;
}

void BM_SelectFullSearch(benchmark::State& state) {
    calc::CandidateSearch search;
    const calc::Requirement r = requirement();
    const calc::acoustics::EnergyAssumptions energy;
    // The sizes' part is made by the first search: not measured.
    search.run(4000, r, energy, false);
    std::size_t i = 0;
    std::size_t kept = 0;
    for (auto _ : state) {
        const double flow = (i++ & 1) ? 6000 : 5000;
        const calc::SelectionResult result = search.run(flow, r, energy, false);
        kept += result.candidates.size();
        benchmark::DoNotOptimize(result.candidates.data());
    }
    state.counters["qualifying"] =
        benchmark::Counter(static_cast<double>(kept) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SelectFullSearch)->Unit(benchmark::kMicrosecond);

void run_alternating(benchmark::State& state, const calc::Requirement& r, double low, double high) {
    calc::CandidateSearch search;
    const calc::acoustics::EnergyAssumptions energy;
    search.run(low, r, energy, false);
    std::size_t i = 0;
    std::size_t kept = 0;
    for (auto _ : state) {
        const calc::SelectionResult result = search.run((i++ & 1) ? high : low, r, energy, false);
        kept += result.candidates.size();
        benchmark::DoNotOptimize(result.candidates.data());
    }
    state.counters["qualifying"] =
        benchmark::Counter(static_cast<double>(kept) / static_cast<double>(state.iterations()));
}

void BM_SelectSeries(benchmark::State& state) {
    calc::Requirement r = requirement();
    r.series = true;
    r.limits.apply_defaults();
    run_alternating(state, r, 5000, 6000);
}
BENCHMARK(BM_SelectSeries)->Unit(benchmark::kMicrosecond);

void BM_SelectEmptyExplained(benchmark::State& state) {
    calc::Requirement r;
    r.source = calc::acoustics::Spectrum{85, 88, 90, 88, 85, 82, 78, 72};
    r.target.kind = calc::TargetKind::nr;
    r.target.nr = 30;
    r.room = calc::acoustics::Room{3, 2, 50};
    r.limits.apply_defaults();
    run_alternating(state, r, 8000, 8100);
}
BENCHMARK(BM_SelectEmptyExplained)->Unit(benchmark::kMicrosecond);

void BM_SelectCommandJson(benchmark::State& state) {
    const auto command = [](const char* flow) {
        return std::vector<std::string>{
            "select",   "--flow", flow, "--il", "250=15,500=20,1k=20", "--reserve", "2",
            "--source", "63=85,125=88,250=86,500=84,1k=80,2k=76,4k=72,8k=66",
            "--target-nr", "45", "--room-r", "3", "--room-q", "2", "--room-R", "150", "--json"};
    };
    const std::vector<std::string> args[2] = {command("5000"), command("6000")};
    std::istringstream in;
    std::ostringstream err;
    std::size_t i = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::ostringstream out;
        if (silencer_cli::run_cli(args[i++ & 1], in, out, err) != 0) state.SkipWithError("select failed");
        bytes += out.str().size();
    }
    state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SelectCommandJson)->Unit(benchmark::kMillisecond);

}  // namespace
