// Throughput of `silencer-cli batch`: one JSON case per line in, one JSON
// result per line out, every family mixed as a planner's script would send
// them.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.hpp"

namespace {

std::string batch_input(int lines) {
    static const char* cases[] = {
        R"({"family": "blx", "flow": 5000, "variant": 0, "width": 600, "height": 600, "length": 1000})",
        R"({"family": "blx", "flow": 7200.5, "variant": "240/75", "width": 945, "height": 900, "length": 1500})",
        R"({"family": "dmq", "flow": 5000, "packing": 1, "dn": 315, "length": 1000})",
        R"({"family": "dmqk", "flow": 5000, "dn": 500, "length": 1000})",
        R"({"family": "blxv", "flow": 5000, "thickness": 200, "width": 600, "height": 600, "length": 1000, "splitters": 2})",
    };
    std::string in;
    for (int i = 0; i < lines; ++i) {
        in += cases[i % 5];
        in += '\n';
    }
    return in;
}

void BM_Batch(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const std::string input = batch_input(lines);
    const std::vector<std::string> args{"batch"};
    for (auto _ : state) {
        std::istringstream in(input);
        std::ostringstream out, err;
        const int rc = silencer_cli::run_cli(args, in, out, err);
        if (rc != 0) state.SkipWithError("batch failed");
        benchmark::DoNotOptimize(out.str().size());
    }
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_Batch)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
