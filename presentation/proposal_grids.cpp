// SPDX-License-Identifier: MIT
#include "presentation/proposal_grids.hpp"

#include <array>
#include <cstring>
#include <initializer_list>

#include "calc/numeric.hpp"

namespace presentation {

namespace {

template <std::size_t N>
void set_headers(Grid& g, const std::array<const char*, N>& headers) {
    for (std::size_t c = 0; c < N; ++c) g.set_text(static_cast<int>(c), 0, headers[c]);
}

constexpr std::array<const char*, 8> blx_headers{"Nr.", "Typ", "Kul/Spalt", "Breite", "Höhe", "Länge", "De-250", "d-pv"};
constexpr std::array<const char*, 8> dmq_headers{"Nr.", "Typ", "PD", "d-N", "d-a", "Länge", "De-250", "d-pv"};
constexpr std::array<const char*, 7> dmqk_headers{"Nr.", "Typ", "d-N", "d-a", "Länge", "De-250", "d-pv"};

constexpr std::array<const char*, 9> row_numbers{"0", "1", "2", "3", "4", "5", "6", "7", "8"};
// The packing column: lining thickness in mm.
constexpr std::array<const char*, 3> packing_texts{" 60", "100", "140"};

// " -" in columns 0..7 of the given rows: no sensible size for this flow.
void dash_rows(Grid& g, std::initializer_list<int> rows) {
    for (int r : rows)
        for (int c = 0; c < 8; ++c) g.set_text(c, r, " -");
}

// Empties a cell that shows something: the cells that a sensible fill does
// not write lose the dashes of an earlier not-sensible one.
void blank(Grid& g, int col, int row) {
    if (!g.cell(col, row).empty()) g.set_text(col, row, "");
}

// A candidate's row: its number, type and design (if the grid has a design
// column), then its sizes and results in the four-digit format.
void write_row(Grid& g, int row, const char* number, const char* type, const char* design,
               std::initializer_list<double> values) {
    int c = 0;
    g.set_text(c++, row, number);
    g.set_text(c++, row, type);
    if (design) g.set_text(c++, row, design);
    for (double v : values) g.set_number(c++, row, v);
}

}  // namespace

// Kept out of line: inlined, GCC 12 warns falsely about the string copy.
__attribute__((noinline)) void Grid::set_text(int col, int row, std::string_view text) {
    const std::size_t i = index(col, row);
    shown_[i].reset();
    if (cells_[i] != text) cells_[i].assign(text);
}

void Grid::set_number(int col, int row, double value) {
    const std::size_t i = index(col, row);
    if (shown_[i] && std::memcmp(&*shown_[i], &value, sizeof value) == 0) return;
    calc::check_formattable(value);  // a fault leaves the cell as it was
    std::string& cell = cells_[i];
    cell.clear();
    calc::append_fixed(cell, value, 4, 0);
    shown_[i] = value;
}

void ProposalGrids::blx_started() { set_headers(blx, blx_headers); }

// Rows 1..4 hold the 1000 mm block, row 5 separates, rows 6..9 hold 1500 mm.
void ProposalGrids::blx_row(std::size_t index, const calc::BlxProposalRow& r) {
    const int row = static_cast<int>(index / 4) * 5 + 1 + static_cast<int>(index % 4);
    write_row(blx, row, row_numbers[index + 1], "BLX", calc::blx_designs[static_cast<std::size_t>(r.variant)].text,
              {r.b, r.h, r.l, r.de250, r.dpv});
}

void ProposalGrids::dmq_started() { set_headers(dmq, dmq_headers); }

void ProposalGrids::dmq_sized(bool sensible) {
    if (!sensible) dash_rows(dmq, {1, 2, 3, 5, 6, 7});
}

// Rows 1..3 hold 1000 mm, row 4 separates, rows 5..7 hold 1500 mm; the
// number is the grid row.
void ProposalGrids::dmq_row(std::size_t index, const calc::DmqProposalRow& r) {
    const int row = static_cast<int>(index / 3) * 4 + 1 + static_cast<int>(index % 3);
    write_row(dmq, row, row_numbers[static_cast<std::size_t>(row)], "DMQ",
              packing_texts[static_cast<std::size_t>(r.packing)], {r.dn, r.da, r.l, r.de250, r.dpv});
}

void ProposalGrids::dmqk_started() { set_headers(dmqk, dmqk_headers); }

void ProposalGrids::dmqk_sized(bool sensible) {
    if (!sensible) {
        dash_rows(dmqk, {1, 2, 3});
        return;
    }
    // The separator row and the last column belong to no size.
    for (int c = 0; c < 8; ++c) blank(dmqk, c, 2);
    blank(dmqk, 7, 1);
    blank(dmqk, 7, 3);
}

// Row 1 holds 1000 mm, row 3 holds 1500 mm; both are number 1.
void ProposalGrids::dmqk_row(std::size_t index, const calc::DmqkProposalRow& r) {
    const int row = index == 0 ? 1 : 3;
    write_row(dmqk, row, "1", "DMQ-K", nullptr, {r.dn, r.da, r.l, r.de250, r.dpv});
}

}  // namespace presentation
