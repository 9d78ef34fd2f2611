// SPDX-License-Identifier: MIT
// silencer-cli: the calculation core of the duct silencer tool on the
// command line. Everything but the streams lives in the library.

#include <fcntl.h>
#include <unistd.h>

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "calc/numeric.hpp"
#include "cli/cli.hpp"
#include "presentation/messages.hpp"

namespace {

// A standard stream the caller closed (`>&-`) gets a placeholder that fails
// every read or write, /dev/null opened the other way round: output to a
// closed standard output fails as it should, and a file the program opens
// later cannot take the number 1 and receive the results meant for it.
void hold_closed_standard_streams() {
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(fd, F_GETFD) != -1) continue;
        const int placeholder = open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        if (placeholder != -1 && placeholder != fd) {
            dup2(placeholder, fd);
            close(placeholder);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    hold_closed_standard_streams();
    // Batch mode writes many lines: no synchronisation with C stdio.
    std::ios::sync_with_stdio(false);
    try {
        const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
        return silencer_cli::run_cli(args, std::cin, std::cout, std::cerr);
    } catch (const calc::CalcError& e) {
        std::cout.flush();
        std::cerr << "Fehler: " << presentation::message(e) << '\n';
        return silencer_cli::exit_calc_error;
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << "Fehler: " << e.what() << '\n';
        return silencer_cli::exit_calc_error;
    }
}
