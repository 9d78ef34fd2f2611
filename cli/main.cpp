// silencer-cli: the calculation core of the duct silencer tool on the
// command line. Everything but the streams lives in the library.

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.hpp"

int main(int argc, char** argv) {
    // Batch mode writes many lines: no synchronisation with C stdio.
    std::ios::sync_with_stdio(false);
    try {
        const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
        return silencer_cli::run_cli(args, std::cin, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << "Fehler: " << e.what() << '\n';
        return silencer_cli::exit_calc_error;
    }
}
