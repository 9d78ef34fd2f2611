// SPDX-License-Identifier: MIT
#include "levels.hpp"

#include "numeric.hpp"

namespace calc {

double add_levels(const std::array<double, 8>& fields) {
    clear_fp_faults();
    // Nine summands: a fixed 0.1 dB, then the eight fields.
    std::array<double, 9> levels{};
    levels[0] = 0.1;
    for (std::size_t i = 0; i < 8; ++i) levels[i + 1] = fields[i];
    double sum = 0;
    for (double level : levels) sum = checked(sum + static_cast<real>(power(10, static_cast<double>(level / 10.0L))));
    return checked(10.0L * log10(sum));
}

}  // namespace calc
