// The proposal window "Vorschlag für Auswahl": three grids of suitable
// sizes for the current volume flow, refreshed by every recalculation of the
// main window, whether the window is shown or not.
#pragma once

#include <QWidget>

#include "calc/proposal.hpp"
#include "presentation/proposal_grids.hpp"

class QLabel;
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

private:
    QTableView* grid_blx_;
    QTableView* grid_dmq_;
    QTableView* grid_dmqk_;
    QLabel* dmq_info_;
    QLabel* dmqk_info_;
};

}  // namespace tools
