// SPDX-License-Identifier: MIT
// The command-line program silencer-cli as a library: the whole program
// runs in-process on the given argument list and streams, so that tests
// can call it without starting a process.
#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace silencer_cli {

// Exit statuses of the program.
inline constexpr int exit_ok = 0;           // success (also --help)
inline constexpr int exit_calc_error = 1;   // a calculation failed, standard input could not be read,
                                            // the results could not be written to `out`,
                                            // or a datasheet file could not be written
inline constexpr int exit_usage_error = 2;  // unknown command or option, missing value, size not in the catalog

// Runs the program. `args` are the arguments after the program name
// (argv[1] ... argv[argc-1]). Results go to `out`, error messages to `err`;
// `in` is read only by the batch command. Returns the exit status; `out` is
// flushed, and a failed write to it (the stream's state) is a failure.
int run_cli(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace silencer_cli
