// The proposal window "Vorschlag für Auswahl": three grids of suitable
// sizes for the current volume flow, refreshed by every recalculation of the
// main window, whether the window is shown or not.
#pragma once

#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "calc/proposal.hpp"
#include "presentation/proposal_grids.hpp"

class QLabel;
class QTableWidget;
class QPushButton;

namespace tools {

class ProposalWindow : public QWidget {
    Q_OBJECT
public:
    explicit ProposalWindow(QWidget* parent = nullptr);

    // Copies the cells and the two "nicht sinnvoll" labels; only cells whose
    // text changed are touched.
    void show_proposal(const presentation::ProposalGrids& grids, const calc::Proposal& p);

    QTableWidget* grid_blx() const { return grid_blx_; }
    QTableWidget* grid_dmq() const { return grid_dmq_; }
    QTableWidget* grid_dmqk() const { return grid_dmqk_; }

private:
    QTableWidget* grid_blx_;
    QTableWidget* grid_dmq_;
    QTableWidget* grid_dmqk_;
    QLabel* dmq_info_;
    QLabel* dmqk_info_;
    // What each grid's cells show, as copied last.
    std::array<std::vector<std::string>, 3> shown_;
};

}  // namespace tools
