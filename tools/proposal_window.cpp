// SPDX-License-Identifier: MIT
#include "tools/proposal_window.hpp"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <algorithm>
#include <utility>
#include <vector>

#include "presentation/messages.hpp"
#include "tools/string_grid.hpp"
#include "widgets/group_box.hpp"
#include "widgets/tool_window.hpp"
#include "widgets/ui_language.hpp"

namespace tools {

namespace {

QLabel* make_info(QWidget* parent, const char* name, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(name);
    QFont f("Arial");
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(13);
    f.setBold(true);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::red);
    l->setPalette(pal);
    l->hide();
    return l;
}

// The classic column widths, and the window's classic width.
const std::vector<int> blx_widths{20, 26, 46, 34, 31, 35, 39, 32, 31};
const std::vector<int> dmq_widths{20, 31, 35, 35, 36, 34, 39, 32, 33};
const std::vector<int> dmqk_widths{20, 41, 37, 35, 36, 39, 37, 35};
constexpr int classic_width = 967;
// A cell's text starts two pixels in and ends before the grid line.
constexpr int header_inset = 4;

}  // namespace

ProposalWindow::ProposalWindow(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName("vorschlag");
    setWindowTitle(QString::fromUtf8("Vorschlag für Auswahl"));
    widgets::close_with_keys(this);

    box_blx_ = new widgets::GroupBox(QString::fromUtf8("Kulissenschalldämpfer"), this);
    box_blx_->setObjectName("box_blx");
    grid_blx_ = make_grid(box_blx_, "grid_blx", 9, 10, blx_widths, 5, 5);
    grid_blx_->move(8, 18);

    box_dmq_ = new widgets::GroupBox(QString::fromUtf8("Rohrschalldämpfer"), this);
    box_dmq_->setObjectName("box_dmq");
    grid_dmq_ = make_grid(box_dmq_, "grid_dmq", 9, 8, dmq_widths, 4, 5);
    grid_dmq_->move(8, 18);
    dmq_info_ = make_info(box_dmq_, "dmq_info", presentation::dmq_not_sensible_text);
    dmq_info_->move(10, 18 + grid_dmq_->height() + 8);

    box_dmqk_ = new widgets::GroupBox(QString::fromUtf8("Rohrschalldämpfer mit Kern"), this);
    box_dmqk_->setObjectName("box_dmqk");
    grid_dmqk_ = make_grid(box_dmqk_, "grid_dmqk", 8, 4, dmqk_widths, 2, 4);
    grid_dmqk_->move(8, 18);
    dmqk_info_ = make_info(box_dmqk_, "dmqk_info", presentation::dmqk_not_sensible_text);
    dmqk_info_->move(10, 18 + grid_dmqk_->height() + 8);
    auto* close = new QPushButton("&close", box_dmqk_);
    close->setObjectName("Button1");
    close->setGeometry(10, 170, 75, 25);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    lay_out_boxes();
    for (QTableView* g : {grid_blx_, grid_dmq_, grid_dmqk_})
        connect(g, &QTableView::doubleClicked, this,
                [this, g](const QModelIndex& index) { row_double_clicked(g, index); });

    // The cells are the calculation's texts: shown anew in the other
    // language, numbers with its decimal mark; the columns follow their
    // headers' words.
    connect(&ui::events(), &ui::LanguageEvents::changed, this, [this] {
        for (QTableView* g : {grid_blx_, grid_dmq_, grid_dmqk_}) static_cast<GridModel*>(g->model())->retranslate();
        fit_columns();
    });
}

// The boxes side by side, each around its grid; the last one takes what is
// left of the window's classic width, and the window widens where the
// grids need more.
void ProposalWindow::lay_out_boxes() {
    box_blx_->setGeometry(4, 4, grid_blx_->width() + 16, 210);
    box_dmq_->setGeometry(box_blx_->geometry().right() + 6, 4, grid_dmq_->width() + 16, 210);
    const int left = box_dmq_->geometry().right() + 6;
    box_dmqk_->setGeometry(left, 4, std::max(grid_dmqk_->width() + 16, classic_width - left - 5), 210);
    setFixedSize(box_dmqk_->geometry().right() + 6, 218);
}

// Each column as wide as its classic width or its header in the
// interface's language with the cell's inset ("Height" needs more than
// "Höhe"). Only the headers are measured, and only when they change: the
// numbers below fit the classic widths.
void ProposalWindow::fit_columns() {
    QStringList headers;
    for (QTableView* g : {grid_blx_, grid_dmq_, grid_dmqk_})
        for (int c = 0; c < g->model()->columnCount(); ++c) headers << g->model()->index(0, c).data().toString();
    if (headers == fitted_headers_) return;
    fitted_headers_ = headers;
    const std::pair<QTableView*, const std::vector<int>*> grids[] = {
        {grid_blx_, &blx_widths}, {grid_dmq_, &dmq_widths}, {grid_dmqk_, &dmqk_widths}};
    for (auto [g, widths] : grids) {
        const QFontMetrics fm(g->font());
        int total = 0;
        for (int c = 0; c < g->model()->columnCount(); ++c) {
            const int header = fm.horizontalAdvance(g->model()->index(0, c).data().toString()) + header_inset;
            const int w = std::max((*widths)[static_cast<std::size_t>(c)], header);
            if (g->columnWidth(c) != w) g->setColumnWidth(c, w);
            total += w;
        }
        g->setFixedWidth(total + 2 * g->frameWidth());
    }
    lay_out_boxes();
}

void ProposalWindow::show_proposal(const presentation::ProposalGrids& grids, const calc::Proposal& p) {
    static_cast<GridModel*>(grid_blx_->model())->copy(grids.blx);
    static_cast<GridModel*>(grid_dmq_->model())->copy(grids.dmq);
    static_cast<GridModel*>(grid_dmqk_->model())->copy(grids.dmqk);
    fit_columns();
    dmq_info_->setVisible(p.dmq_not_sensible);
    dmqk_info_->setVisible(p.dmqk_not_sensible);
    blx_rows_ = p.blx_rows;
    dmq_rows_ = p.dmq_rows;
    dmqk_rows_ = p.dmqk_rows;
    dmq_sensible_ = !p.dmq_not_sensible;
    dmqk_sensible_ = !p.dmqk_not_sensible;
    shown_ = true;
}

// The grid rows of sizes, as presentation/proposal_grids.cpp writes them:
// the splitter silencer's four variants at 1000 mm in rows 1 to 4 and at
// 1500 mm in rows 6 to 9, the packings in rows 1 to 3 and 5 to 7, the pod
// silencer in rows 1 and 3. Headers, separators and the dashes of a flow
// no catalogue bore suits are no size.
void ProposalWindow::row_double_clicked(const QTableView* grid, const QModelIndex& index) {
    if (!shown_ || !index.isValid()) return;
    const int row = index.row();
    auto in_block = [row](int block, int first) { return row >= first && row < first + block; };
    calc::Candidate c;
    if (grid == grid_blx_) {
        if (!in_block(4, 1) && !in_block(4, 6)) return;
        const calc::BlxProposalRow& r = blx_rows_[static_cast<std::size_t>(row < 5 ? row - 1 : row - 2)];
        c.family = calc::CandidateFamily::blx;
        c.kind = static_cast<std::uint8_t>(r.variant);
        c.b = r.b;
        c.h = r.h;
        c.l = r.l;
    } else if (grid == grid_dmq_) {
        if (!dmq_sensible_ || (!in_block(3, 1) && !in_block(3, 5))) return;
        const calc::DmqProposalRow& r = dmq_rows_[static_cast<std::size_t>(row < 4 ? row - 1 : row - 2)];
        c.family = calc::CandidateFamily::dmq;
        c.kind = static_cast<std::uint8_t>(r.packing);
        c.dn = r.dn;
        c.da = r.da;
        c.l = r.l;
    } else {
        if (!dmqk_sensible_ || (row != 1 && row != 3)) return;
        const calc::DmqkProposalRow& r = dmqk_rows_[row == 1 ? 0 : 1];
        c.family = calc::CandidateFamily::dmqk;
        c.dn = r.dn;
        c.da = r.da;
        c.l = r.l;
    }
    emit size_wanted(c);
}

}  // namespace tools
