// SPDX-License-Identifier: MIT
// The command-line program run in-process through run_cli, with string
// streams for its input and output.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace test_support {

using Args = std::vector<std::string>;

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

// Runs the program with `args` (the command first) and `input` as its
// standard input.
Outcome run(const Args& args, const std::string& input = {});

// `args` with `more` appended.
Args with(Args args, std::initializer_list<std::string> more);

}  // namespace test_support
