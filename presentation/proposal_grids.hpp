// SPDX-License-Identifier: MIT
// The proposal as the three grids of the proposal window show it: headers,
// row numbers, the design of each row and its sizes and results in the
// four-digit number format. The grids follow the proposal row by row as it
// is computed, so that a fault leaves the cells written before it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/proposal.hpp"

namespace presentation {

// Cells by column and row; row 0 holds the headers.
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

class ProposalGrids : public calc::ProposalSink {
public:
    Grid blx{9, 10};
    Grid dmq{9, 8};
    Grid dmqk{8, 4};

    void blx_started() override;
    void blx_row(std::size_t index, const calc::BlxProposalRow& row) override;
    void dmq_started() override;
    void dmq_sized(bool sensible) override;
    void dmq_row(std::size_t index, const calc::DmqProposalRow& row) override;
    void dmqk_started() override;
    void dmqk_sized(bool sensible) override;
    void dmqk_row(std::size_t index, const calc::DmqkProposalRow& row) override;
};

}  // namespace presentation
