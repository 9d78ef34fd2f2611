// SPDX-License-Identifier: MIT
// One case object given as JSON text (cli/batch_line.hpp): what it
// computes, or the message it is refused with, is what a batch line with
// the same text answers.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cases/batch_line.hpp"
#include "support/cli_run.hpp"

namespace {

using silencer_cli::LineContext;
using silencer_cli::run_case_json;

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream s(text);
    for (std::string line; std::getline(s, line);) lines.push_back(line);
    return lines;
}

// The answer of one case object in the batch's own form.
std::string answer(const std::string& case_json, LineContext& context) {
    std::string out;
    if (run_case_json(case_json, context)) {
        silencer_cli::write_json(context.request, context.runner.engine(), context.results, out);
    } else {
        EXPECT_FALSE(context.message.empty()) << case_json;
        silencer_cli::write_error_json(context.message, out);
    }
    return out;
}

}  // namespace

TEST(CaseJson, AnswersAsTheBatchLineWithTheSameText) {
    // One after another on one context, as a project's positions are: a
    // failed case leaves nothing behind for the next one.
    const std::vector<std::string> cases{
        R"({"family": "blx", "flow": 5000, "variant": 0, "width": 600, "height": 600, "length": 1000})",
        R"({"family": "blx", "flow": 5000.5, "variant": "240/75", "width": 630, "height": "700,5", "length": 1500})",
        R"({"family": "blxv", "flow": 5000, "thickness": 100, "width": 600, "height": 600, "length": 1000, "splitters": 2})",
        // A failed gap check is a result with its warning, not a refusal.
        R"({"family": "blxv", "flow": 5000, "thickness": 300, "width": 600, "height": 600, "length": 1000, "splitters": 2})",
        R"({"family": "dmq", "flow": 5000, "packing": "Standard-100", "dn": 315, "length": 1000})",
        R"({"family": "dmqk", "flow": 95000, "dn": 1000, "length": 1600})",
        R"({"family": "levels", "levels": [50, 50]})",
        // Refused: each with the batch line's message.
        R"({"family": "rohr", "flow": 5000})",
        R"({"family": "dmqk", "dn": 500, "length": 1000})",
        R"({"family": "blx", "flow": 5000, "variant": 0, "width": 650, "height": 600, "length": 1000})",
        R"({"family": "dmq", "flow": -5000, "packing": 1, "dn": 315, "length": 1000})",
        R"({"family": "dmq", "flow": 5000, "packing": 1, "dn": 315, "length": "1.5x"})",
        R"({"family": "dmqk", "flow": 5000, "dn": 500, "length": 1000, "flow": 6000})",
        R"({"family": "dmqk", "flow": 5000, "dn": 500, "length": 1000, "colour": "rot"})",
        R"({"family": "blxv", "flow": 5000, "thickness": 100, "width": 600, "height": 600, "length": 1000, "splitters": 0})",
        R"({"family": "dmq", "flow": 1e999})",
        R"([1, 2])",
        R"({"family": "dmq", "flow": 50)",
        "   ",
        // The same case as the first, after all the faults.
        R"({"family": "blx", "flow": 5000, "variant": 0, "width": 600, "height": 600, "length": 1000})",
    };
    std::string input;
    for (const std::string& c : cases) input.append(c).push_back('\n');
    const test_support::Outcome batch = test_support::run({"batch"}, input);
    ASSERT_EQ(batch.code, 0) << batch.err;
    const std::vector<std::string> expected = lines_of(batch.out);
    ASSERT_EQ(expected.size(), cases.size());

    LineContext context;
    int refused = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i]);
        const std::string a = answer(cases[i], context);
        EXPECT_EQ(a, expected[i]);
        refused += a.starts_with("{\"error\":");
    }
    EXPECT_EQ(refused, 12);
}

TEST(CaseJson, RefusesWhatIsNoSingleCase) {
    LineContext context;
    // A selection by requirement is a batch line, but no single silencer.
    EXPECT_FALSE(run_case_json(R"({"command": "select", "flow": 5000})", context));
    EXPECT_EQ(context.message, "Der Schlüssel \"command\" (select, check) beschreibt keinen einzelnen Schalldämpfer.");
    // Longer than a batch line may be: refused unread, as the batch does.
    const std::string padding(silencer_cli::max_batch_line, ' ');
    const std::string overlong = R"({"family": "levels", "levels": [50]})" + padding;
    EXPECT_FALSE(run_case_json(overlong, context));
    EXPECT_EQ(context.message, "Zeile zu lang (" + std::to_string(overlong.size()) + " Zeichen).");
    // Exactly at the limit it is still read.
    EXPECT_TRUE(run_case_json(overlong.substr(0, silencer_cli::max_batch_line), context)) << context.message;
    EXPECT_EQ(context.results.level_sum.text, "50");
    EXPECT_FALSE(run_case_json("", context));
    EXPECT_EQ(context.message, "Leere Zeile.");
}
