// SPDX-License-Identifier: MIT
// The proposal window "Vorschlag für Auswahl": three grids of suitable
// sizes for the current volume flow, refreshed by every recalculation of the
// main window, whether the window is shown or not. A double-click on a row
// of sizes hands that size to the main window, which sets its panel to it.
#pragma once

#include <QStringList>
#include <QWidget>
#include <array>

#include "calc/proposal.hpp"
#include "calc/selection.hpp"
#include "presentation/proposal_grids.hpp"

class QGroupBox;
class QLabel;
class QModelIndex;
class QTableView;
class QPushButton;

namespace tools {

class ProposalWindow : public QWidget {
    Q_OBJECT
public:
    explicit ProposalWindow(QWidget* parent = nullptr);

    // Copies the cells and the two "nicht sinnvoll" labels; only cells whose
    // text changed are touched. The grids' models are read-only string tables.
    void show_proposal(const presentation::ProposalGrids& grids, const calc::Proposal& p);

    QTableView* grid_blx() const { return grid_blx_; }
    QTableView* grid_dmq() const { return grid_dmq_; }
    QTableView* grid_dmqk() const { return grid_dmqk_; }

signals:
    // A row of sizes double-clicked: the family, the variant or packing and
    // the sizes of that row (nothing else of the candidate is filled).
    void size_wanted(const calc::Candidate& size);

private:
    void lay_out_boxes();
    void fit_columns();
    void row_double_clicked(const QTableView* grid, const QModelIndex& index);

    QGroupBox* box_blx_;
    QGroupBox* box_dmq_;
    QGroupBox* box_dmqk_;
    QTableView* grid_blx_;
    QTableView* grid_dmq_;
    QTableView* grid_dmqk_;
    QLabel* dmq_info_;
    QLabel* dmqk_info_;
    // The headers the columns were last fitted to.
    QStringList fitted_headers_;
    // The rows shown, for a double-click.
    std::array<calc::BlxProposalRow, 8> blx_rows_{};
    std::array<calc::DmqProposalRow, 6> dmq_rows_{};
    std::array<calc::DmqkProposalRow, 2> dmqk_rows_{};
    bool dmq_sensible_ = false, dmqk_sensible_ = false, shown_ = false;
};

}  // namespace tools
