// Size proposal: for the volume flow alone, one size per family and variant
// with its 250 Hz attenuation and pressure loss, for the lengths 1000 mm and
// 1500 mm, as the three grids of the proposal window show them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cylindrical.hpp"
#include "pod.hpp"
#include "splitter.hpp"

namespace calc {

// Cells of a proposal grid by column and row; row 0 holds the headers.
class Grid {
public:
    Grid(int cols, int rows)
        : cols_(cols), rows_(rows), cells_(static_cast<std::size_t>(cols * rows)),
          shown_(static_cast<std::size_t>(cols * rows)) {}
    int cols() const { return cols_; }
    int rows() const { return rows_; }
    const std::string& cell(int col, int row) const { return cells_[index(col, row)]; }
    void set_text(int col, int row, std::string_view text);
    // The number in the proposal's four-digit format. A cell that already
    // shows this very value is left alone: most cells stay the same from
    // one keystroke to the next.
    void set_number(int col, int row, double value);

private:
    std::size_t index(int col, int row) const { return static_cast<std::size_t>(row * cols_ + col); }
    int cols_;
    int rows_;
    std::vector<std::string> cells_;
    std::vector<std::optional<double>> shown_;  // the number a cell shows, if it shows one
};

// Design values of the splitter rows per variant.
struct BlxDesign {
    const char* text;   // "Kul/Spalt"
    double thickness;   // mm
    double gap;         // mm
    double v;           // design gap velocity, m/s
};
inline constexpr std::array<BlxDesign, 4> blx_designs{{
    {"200/100", 200, 100, 8.7},
    {"240/75", 240, 75, 6.4},
    {"240/160", 240, 160, 9.9},
    {"240/260", 240, 260, 12.6},
}};

// The proposal searches at most this many splitters: the count is an 8-bit
// value. Only absurd flows (tens of millions of m³/h) reach the bound; the
// row then shows the largest candidate.
inline constexpr int blx_candidate_max_splitters = 255;

struct BlxCandidate {
    double b;  // width, mm
    double h;  // catalog height, mm
    int n;     // splitter count
};
// Smallest splitter count whose width, times 1.4, exceeds the height the
// gaps need for the design gap velocity; the height is the largest catalog
// height below that required height (200 if none is).
BlxCandidate size_blx_candidate(double volume_flow, double thickness, double gap, double v);

struct BlxProposalRow {
    int variant = 0;
    double b = 0, h = 0, l = 0, de250 = 0, dpv = 0;
};
struct DmqProposalRow {
    int packing = 0;
    double dn = 0, da = 0, l = 0, de250 = 0, dpv = 0;
};
struct DmqkProposalRow {
    double dn = 0, da = 0, l = 0, de250 = 0, dpv = 0;
};

inline constexpr const char* dmq_info_text = "DMQ ist nicht sinnvoll !";
inline constexpr const char* dmqk_info_text = "DMQ-K ist nicht sinnvoll !";

struct Proposal {
    Grid grid_blx{9, 10};
    Grid grid_dmq{9, 8};
    Grid grid_dmqk{8, 4};
    bool dmq_info = false;   // "DMQ ist nicht sinnvoll !" shown
    bool dmqk_info = false;  // "DMQ-K ist nicht sinnvoll !" shown
    std::array<BlxProposalRow, 8> blx_rows{};
    std::array<DmqProposalRow, 6> dmq_rows{};
    std::array<DmqkProposalRow, 2> dmqk_rows{};

    // Each fill sizes its candidates for the volume flow and writes its grid
    // in place, so that a fault leaves the cells written before it. The
    // calculations run on the proposal's own records.
    void fill_grid_blx(double volume_flow);
    void fill_grid_dmq(double volume_flow);
    void fill_grid_dmqk(double volume_flow);

private:
    SplitterState scratch_blx_;
    DmqState scratch_dmq_;
    DmqkState scratch_dmqk_;
};

}  // namespace calc
