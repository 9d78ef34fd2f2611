// SPDX-License-Identifier: MIT
// The two small tools of the program as their windows and the command line
// show them: the level addition and the price of a single splitter, read
// from the texts of their fields (decimal comma) and written as result
// lines.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace presentation {

inline constexpr std::array<const char*, 8> level_start_texts{"50", "50", "0", "0", "0", "0", "0", "0"};

struct LevelSum {
    double total = 0;  // dB
    std::string text;  // the total rounded to whole dB, as the result label shows it
};

// Reads the level texts in order (missing fields count as "0") and adds
// them logarithmically.
LevelSum add_levels(std::span<const std::string> level_texts);

struct SplitterPrice {
    double pvc = 0;   // EUR
    double ppsx = 0;  // EUR
    std::string text_pvc;   // "BP-PVC,PPs = 449.- EUR"
    std::string text_ppsx;  // "BP-PPsX = 866.- EUR"
};

// Thickness, height and length texts in mm; each is read and checked
// before the next.
SplitterPrice single_splitter_price(std::string_view d_text, std::string_view h_text, std::string_view l_text);

}  // namespace presentation
