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

void BM_ProposalFills(benchmark::State& state) {
    calc::Proposal p;
    presentation::ProposalGrids grids;
    for (auto _ : state) {
        p.fill_blx(5000, &grids);
        p.fill_dmq(5000, &grids);
        p.fill_dmqk(5000, &grids);
        benchmark::DoNotOptimize(grids.dmqk.cell(6, 3).data());
    }
}
BENCHMARK(BM_ProposalFills)->Unit(benchmark::kMicrosecond);

template <int Family>
void BM_Family(benchmark::State& state) {
    presentation::Engine engine;
    presentation::Selection sel;
    for (auto _ : state) {
        if constexpr (Family == 0) engine.calc_blx(sel.volume_flow, sel.blx);
        if constexpr (Family == 1) engine.calc_dmq(sel.volume_flow, sel.dmq);
        if constexpr (Family == 2) engine.calc_dmqk(sel.volume_flow, sel.dmqk);
        if constexpr (Family == 3) engine.calc_blxv(sel.volume_flow, sel.blxv);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Family<0>)->Name("BM_CalcBlx")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Family<1>)->Name("BM_CalcDmq")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Family<2>)->Name("BM_CalcDmqk")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Family<3>)->Name("BM_CalcBlxv")->Unit(benchmark::kMicrosecond);

}  // namespace
