// Level addition: the logarithmic sum of up to eight sound levels.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace calc {

inline constexpr std::array<const char*, 8> level_start_texts{"50", "50", "0", "0", "0", "0", "0", "0"};

struct LevelSum {
    double total = 0;  // dB
    std::string text;  // the total rounded to whole dB, as the result label shows it
};

// Reads the level texts (decimal comma) in order and adds them
// logarithmically together with a fixed level of 0.1 dB: a field of 0
// contributes a level of 0 dB, not nothing. Missing fields count as "0".
LevelSum add_levels(std::span<const std::string> level_texts);

}  // namespace calc
