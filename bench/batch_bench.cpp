// SPDX-License-Identifier: MIT
// Throughput of `silencer-cli batch`, in process: JSON lines in, one JSON
// result line per input line out.
//
// BM_BatchMixed: the four silencer families in turn, as a planner's script
// sends them: a few hundred lines with sizes from the catalogs and free
// heights and lengths, volume flows from idle to the 90 000 m³/h warning,
// list items given by number or by text, now and then the internal prices
// and a gap check of the variable splitter that fails.
// BM_BatchPropose: size proposals for a range of volume flows, some of them
// too large for the cylindrical catalogs.
//
// Both report lines per second ("lines/s"). Their "/fixed" variants run a
// fixed 10 batches, for the instructions per line under callgrind, counted
// in the batch alone:
//   valgrind --tool=callgrind --toggle-collect='silencer_cli::run_cli*'
//            bench/cli_bench --benchmark_filter=BM_BatchMixed/fixed
// gives 10 x 400 lines (BM_BatchPropose/fixed: 10 x 200 lines).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "calc/catalog.hpp"
#include "cli/cli.hpp"

namespace {

// A fixed pseudo-random sequence (64-bit LCG), so that every run measures
// the same lines.
class Sequence {
public:
    std::uint32_t next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state_ >> 33);
    }
    std::size_t below(std::size_t n) { return next() % n; }
    template <class Range>
    auto pick(const Range& r) {
        return r[below(std::size(r))];
    }
    bool chance(unsigned percent) { return next() % 100 < percent; }

private:
    std::uint64_t state_ = 20261213;
};

// Whole numbers as JSON integers, the others with up to two decimals.
std::string num(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string flow(Sequence& q) {
    static constexpr std::array<double, 12> flows{500,   1000,  2500,  4000,  5000,  7200.5,
                                                  10000, 15000, 20000, 40000, 60000, 89999};
    if (q.chance(20)) return num(static_cast<double>(q.below(9000000)) / 100.0);
    return num(q.pick(flows));
}

// A catalog value most of the time, else a free value between lo and hi.
std::string size(Sequence& q, std::span<const double> catalog, unsigned lo, unsigned hi) {
    if (q.chance(70)) return num(q.pick(catalog));
    return num(lo + static_cast<double>(q.below((hi - lo) * 10)) / 10.0);
}

std::string internal(Sequence& q) { return q.chance(15) ? R"(, "internal": true)" : ""; }

std::string blx_line(Sequence& q) {
    const std::size_t v = q.below(4);
    std::string variant = q.chance(50) ? std::to_string(v) : '"' + std::string(calc::blx_variant_texts[v]) + '"';
    return R"({"family": "blx", "flow": )" + flow(q) + R"(, "variant": )" + variant +
           R"(, "width": )" + num(q.pick(calc::blx_widths[v])) + R"(, "height": )" +
           size(q, calc::blx_heights, 200, 3000) + R"(, "length": )" + size(q, calc::blx_lengths, 500, 3000) +
           internal(q) + "}";
}

std::string blxv_line(Sequence& q) {
    static constexpr std::array<int, 4> thicknesses{100, 200, 240, 300};
    static constexpr std::array<double, 6> widths{600, 900, 1200, 1500, 2000, 2400};
    static constexpr std::array<double, 5> heights{500, 600, 1000, 1500, 2000};
    static constexpr std::array<double, 3> lengths{1000, 1500, 2000};
    const int t = q.pick(thicknesses);
    const std::string w = size(q, widths, 300, 3000);
    // Mostly splitters with gaps between them; one line in twenty has more
    // splitter than width, and the gap check fails.
    const int n = q.chance(5) ? 12 : 1 + static_cast<int>(q.below(4));
    return R"({"family": "blxv", "flow": )" + flow(q) + R"(, "thickness": )" + std::to_string(t) + R"(, "width": )" +
           w + R"(, "height": )" + size(q, heights, 300, 2500) + R"(, "length": )" + size(q, lengths, 500, 3000) +
           R"(, "splitters": )" + std::to_string(n) + internal(q) + "}";
}

std::string dmq_line(Sequence& q) {
    const std::size_t p = q.below(3);
    std::string packing = q.chance(50) ? std::to_string(p) : '"' + std::string(calc::dmq_packing_texts[p]) + '"';
    return R"({"family": "dmq", "flow": )" + flow(q) + R"(, "packing": )" + packing + R"(, "dn": )" +
           num(q.pick(calc::dmq_diameters)) + R"(, "length": )" + size(q, calc::dmq_lengths, 300, 3000) +
           internal(q) + "}";
}

std::string dmqk_line(Sequence& q) {
    return R"({"family": "dmqk", "flow": )" + flow(q) + R"(, "dn": )" + num(q.pick(calc::dmqk_diameters)) +
           R"(, "length": )" + size(q, calc::dmqk_lengths, 300, 2000) + internal(q) + "}";
}

constexpr int mixed_lines = 400;
constexpr int propose_lines = 200;

const std::string& mixed_input() {
    static const std::string in = [] {
        Sequence q;
        std::string s;
        for (int i = 0; i < mixed_lines; ++i) {
            switch (i % 4) {
                case 0: s += blx_line(q); break;
                case 1: s += dmq_line(q); break;
                case 2: s += blxv_line(q); break;
                default: s += dmqk_line(q); break;
            }
            s += '\n';
        }
        return s;
    }();
    return in;
}

const std::string& propose_input() {
    static const std::string in = [] {
        Sequence q;
        std::string s;
        for (int i = 0; i < propose_lines; ++i) {
            // Up to 120 000 m³/h: the largest flows need a bore beyond the
            // cylindrical catalogs and are answered without those rows.
            s += R"({"family": "propose", "flow": )" + num(static_cast<double>(q.below(12000000)) / 100.0) + "}\n";
        }
        return s;
    }();
    return in;
}

void measure_batch(benchmark::State& state, const std::string& input, int lines) {
    const std::vector<std::string> args{"batch"};
    std::string out_text;
    for (auto _ : state) {
        std::istringstream in(input);
        std::ostringstream out, err;
        if (silencer_cli::run_cli(args, in, out, err) != 0) {
            state.SkipWithError("batch failed");
            break;
        }
        out_text = std::move(out).str();
        benchmark::DoNotOptimize(out_text.data());
    }
    state.SetItemsProcessed(state.iterations() * lines);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(input.size()));
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * lines, benchmark::Counter::kIsRate);
}

void BM_BatchMixed(benchmark::State& state) { measure_batch(state, mixed_input(), mixed_lines); }
BENCHMARK(BM_BatchMixed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchMixed)->Name("BM_BatchMixed/fixed")->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_BatchPropose(benchmark::State& state) { measure_batch(state, propose_input(), propose_lines); }
BENCHMARK(BM_BatchPropose)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchPropose)->Name("BM_BatchPropose/fixed")->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
