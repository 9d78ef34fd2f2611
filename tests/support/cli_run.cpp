// SPDX-License-Identifier: MIT
#include "support/cli_run.hpp"

#include <sstream>

#include "cli/cli.hpp"

namespace test_support {

// Runs run_cli in-process, with input as its standard input. Returns the exit code and everything
// written to both output streams.
Outcome run(const Args& args, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int code = silencer_cli::run_cli(args, in, out, err);
    return {code, out.str(), err.str()};
}

// args is taken by value, so the caller's list is left unchanged.
Args with(Args args, std::initializer_list<std::string> more) {
    args.insert(args.end(), more);
    return args;
}

}  // namespace test_support
