// SPDX-License-Identifier: MIT
// The batch reads its lines quickly and reuses one engine for all of them.
// What that must never change: a line's answer is the answer it has on its
// own, whatever came before it, and every number is written as the
// standard library writes its shortest form.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "cases/json_writer.hpp"
#include "support/cli_run.hpp"

namespace {

// The answer lines of `silencer-cli batch` (and its options) for `input`.
std::vector<std::string> answers(const std::string& input, const test_support::Args& options = {}) {
    test_support::Args args{"batch"};
    args.insert(args.end(), options.begin(), options.end());
    const test_support::Outcome o = test_support::run(args, input);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t nl; (nl = o.out.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(o.out.substr(start, nl - start));
    return lines;
}

std::string shortest(double v) {
    char buf[64];
    char* end = silencer_cli::write_shortest(buf, v);
    return std::string(buf, end);
}

std::string library(double v) {
    char buf[64];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

}  // namespace

// Lines of every family, with the states a record can be left in: the
// splitter's variant 0 (which leaves the loss coefficients of the other
// variants unwritten), free sizes, a variable splitter whose gap check
// fails, internal prices, a proposal, faults and usage errors.
TEST(BatchReuse, EveryLineAnswersAsIfAlone) {
    const std::vector<std::string> lines = {
        R"({"family":"blx","flow":5000,"variant":0,"width":600,"height":600,"length":1000})",
        R"({"family":"blx","flow":7200.5,"variant":"240/75","width":945,"height":"900","length":1500})",
        R"({"family":"blx","flow":5000,"variant":3,"width":500,"height":555,"length":1234,"internal":true})",
        R"({"family":"blxv","flow":5000,"thickness":300,"width":600,"height":600,"length":1000,"splitters":2})",
        R"({"family":"blxv","flow":3000,"thickness":100,"width":900,"height":500,"length":1500,"splitters":3})",
        R"({"family":"dmq","flow":5000,"packing":1,"dn":450,"length":1000,"internal":true})",
        R"({"family":"dmq","flow":"1,5E3","packing":0,"dn":160,"length":2000})",
        R"({"family":"dmqk","flow":5000,"dn":500,"length":1500})",
        R"({"family":"dmqk","flow":5000,"dn":500,"length":1600,"internal":true})",
        R"({"family":"propose","flow":60000})",
        R"({"family":"levels","levels":[50,50]})",
        R"({"family":"splitter-price","thickness":240,"height":2000,"length":500,"internal":true})",
        R"({"family":"blx","flow":"1E300","variant":0,"width":600,"height":600,"length":1000})",
        R"({"family":"dmq","flow":-5,"packing":1,"dn":450,"length":1000})",
        R"({"family":"blx","flow":5000,"variant":0,"width":601,"height":600,"length":1000})",
    };
    {
        const test_support::Args options;
        std::vector<std::string> alone;
        for (const std::string& l : lines) {
            const auto a = answers(l + "\n", options);
            ASSERT_EQ(a.size(), 1u) << l;
            alone.push_back(a[0]);
            // A line that is understood answers with results or a fault,
            // not with a usage error about its keys.
            if (l.find("601") == std::string::npos) {
                EXPECT_EQ(a[0].find("Schlüssel"), std::string::npos) << a[0];
            }
        }
        for (std::size_t i = 0; i < lines.size(); ++i)
            for (std::size_t j = 0; j < lines.size(); ++j) {
                const auto both = answers(lines[i] + "\n" + lines[j] + "\n", options);
                ASSERT_EQ(both.size(), 2u);
                EXPECT_EQ(both[1], alone[j]) << "after " << lines[i] << "\n" << lines[j];
            }
    }
}

TEST(BatchReuse, NumbersAreWrittenAsTheLibraryWritesTheirShortestForm) {
    const double edges[] = {0.0,     -0.0,   1e-3,     0.00099999999999999, 1e15,   999999999999999.9,
                            1e15 + 2, 1e16,  1e17,     123456789012345678.0, 1e+05, 0.1,
                            0.3,     2.5,    1.0 / 3,  9007199254740993.0,   5e-324, 1.7976931348623157e308,
                            65.0,    20.003, 7.15,     -12.5,                4096,   0.5e-3};
    for (double v : edges) EXPECT_EQ(shortest(v), library(v)) << library(v);
    // Results of the calculation: magnitudes from a thousandth to 10^16,
    // whole numbers, one to three decimals, and arbitrary bits between.
    std::mt19937_64 rng(20261213);
    std::uniform_real_distribution<double> exponent(-3.5, 16.5);
    for (int i = 0; i < 200000; ++i) {
        double v = std::pow(10.0, exponent(rng));
        switch (i % 4) {
            case 0: v = std::round(v); break;
            case 1: v = std::round(v * 10) / 10; break;
            case 2: v = std::round(v * 1000) / 1000; break;
            default: break;
        }
        if (i % 7 == 0) v = -v;
        ASSERT_EQ(shortest(v), library(v)) << library(v);
    }
}
