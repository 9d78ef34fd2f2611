// SPDX-License-Identifier: MIT
// What one keystroke in the volume-flow field costs without the widgets:
// reading the flow, the three proposal grids and the four family
// recalculations with every text.
#include <benchmark/benchmark.h>

#include <string>

#include "presentation/engine.hpp"

namespace {

void BM_KeystrokeRecalc(benchmark::State& state) {
    presentation::Engine engine;
    presentation::Selection sel;
    // Alternate between two flows so that every text really changes.
    const std::string flows[2] = {"5000", "6000"};
    std::size_t i = 0;
    for (auto _ : state) {
        sel.volume_flow = flows[i++ & 1];
        engine.read_volume_flow(sel.volume_flow);
        engine.recalc_all(sel);
        benchmark::DoNotOptimize(engine.texts[presentation::TextId::blxv_band_8k].data());
    }
}
BENCHMARK(BM_KeystrokeRecalc)->Unit(benchmark::kMicrosecond);

// The three grids; the flow alternates between two that size different
// candidates, so that cells are formatted anew.
void BM_ProposalFills(benchmark::State& state) {
    calc::Proposal p;
    presentation::ProposalGrids grids;
    std::size_t i = 0;
    for (auto _ : state) {
        const double flow = (i++ & 1) ? 6000 : 5000;
        p.fill_blx(flow, &grids);
        p.fill_dmq(flow, &grids);
        p.fill_dmqk(flow, &grids);
        benchmark::DoNotOptimize(grids.dmqk.cell(6, 3).data());
    }
}
BENCHMARK(BM_ProposalFills)->Unit(benchmark::kMicrosecond);

// One family's calculation with all its texts. The flow alternates, so
// that every flow-dependent text is formatted anew each time (a text whose
// number did not change is not written again).
template <int Family>
void BM_Family(benchmark::State& state) {
    presentation::Engine engine;
    presentation::Selection sel;
    const std::string flows[2] = {"5000", "6000"};
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& flow = flows[i++ & 1];
        if constexpr (Family == 0) engine.calc_blx(flow, sel.blx);
        if constexpr (Family == 1) engine.calc_dmq(flow, sel.dmq);
        if constexpr (Family == 2) engine.calc_dmqk(flow, sel.dmqk);
        if constexpr (Family == 3) engine.calc_blxv(flow, sel.blxv);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Family<0>)->Name("BM_CalcBlx")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Family<1>)->Name("BM_CalcDmq")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Family<2>)->Name("BM_CalcDmqk")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Family<3>)->Name("BM_CalcBlxv")->Unit(benchmark::kMicrosecond);

}  // namespace
