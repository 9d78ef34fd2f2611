// SPDX-License-Identifier: MIT
// Level addition: the logarithmic sum of up to eight sound levels.
#pragma once

#include <array>

namespace calc {

// Adds the eight levels (dB) logarithmically together with a fixed level of
// 0.1 dB: a level of 0 contributes 0 dB, not nothing.
double add_levels(const std::array<double, 8>& levels);

}  // namespace calc
