// SPDX-License-Identifier: MIT
// Tables for people: fixed decimals with the decimal comma, and columns
// aligned by the characters a terminal shows.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/numeric.hpp"

namespace silencer_cli::text_table {

// A number with `decimals` decimals and the decimal comma; "–" for a value
// that is no finite number.
inline std::string fixed(double v, int decimals) {
    if (!std::isfinite(v)) return "–";
    // No "-0,0" for a value that rounds to zero.
    const double step = std::pow(10.0, -decimals) / 2;
    if (std::fabs(v) < step) v = 0;
    std::string s;
    calc::append_fixed(s, v, 17, decimals);
    return s;
}

inline std::string fixed(const std::optional<double>& v, int decimals) { return v ? fixed(*v, decimals) : "–"; }

// Characters on screen: UTF-8 continuation bytes take no column.
inline std::size_t display_width(std::string_view s) {
    std::size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

inline void pad(std::string& out, std::string_view s, std::size_t width, bool left) {
    const std::size_t w = display_width(s);
    if (!left && w < width) out.append(width - w, ' ');
    out.append(s);
    if (left && w < width) out.append(width - w, ' ');
}

// A table of text cells: the first row is the header; columns are
// right-aligned but for those marked left. A row with fewer cells than the
// header ends in a cell that runs on past the columns (a message in place
// of the values): it is neither measured nor padded.
struct Table {
    std::vector<std::vector<std::string>> rows;
    std::vector<bool> left;
    std::string first_gap = " ";  // between the first column and the second (a mark such as "*")

    void write(std::string& out) const {
        std::vector<std::size_t> width(left.size(), 0);
        for (const auto& row : rows) {
            const bool short_row = row.size() < left.size();
            for (std::size_t c = 0; c < row.size(); ++c)
                if (!(short_row && c + 1 == row.size())) width[c] = std::max(width[c], display_width(row[c]));
        }
        for (const auto& row : rows) {
            const bool short_row = row.size() < left.size();
            std::string line;
            for (std::size_t c = 0; c < row.size(); ++c) {
                if (c) line.append(c == 1 ? std::string_view(first_gap) : std::string_view("  "));
                if (short_row && c + 1 == row.size())
                    line.append(row[c]);
                else
                    pad(line, row[c], width[c], left[c]);
            }
            while (!line.empty() && line.back() == ' ') line.pop_back();
            out.append(line).push_back('\n');
        }
    }
};

}  // namespace silencer_cli::text_table
