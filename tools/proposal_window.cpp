#include "tools/proposal_window.hpp"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "presentation/messages.hpp"
#include "tools/string_grid.hpp"
#include "widgets/group_box.hpp"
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

}  // namespace

ProposalWindow::ProposalWindow(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName("vorschlag");
    setWindowTitle(QString::fromUtf8("Vorschlag für Auswahl"));
    setFixedSize(967, 218);

    auto* box_blx = new widgets::GroupBox(QString::fromUtf8("Kulissenschalldämpfer"), this);
    box_blx->setObjectName("box_blx");
    grid_blx_ = make_grid(box_blx, "grid_blx", 9, 10, {20, 26, 46, 34, 31, 35, 39, 32, 31}, 5, 5);
    grid_blx_->move(8, 18);
    box_blx->setGeometry(4, 4, grid_blx_->width() + 16, 210);

    auto* box_dmq = new widgets::GroupBox(QString::fromUtf8("Rohrschalldämpfer"), this);
    box_dmq->setObjectName("box_dmq");
    grid_dmq_ = make_grid(box_dmq, "grid_dmq", 9, 8, {20, 31, 35, 35, 36, 34, 39, 32, 33}, 4, 5);
    grid_dmq_->move(8, 18);
    dmq_info_ = make_info(box_dmq, "dmq_info", presentation::dmq_not_sensible_text);
    dmq_info_->move(10, 18 + grid_dmq_->height() + 8);
    box_dmq->setGeometry(box_blx->geometry().right() + 6, 4, grid_dmq_->width() + 16, 210);

    auto* box_dmqk = new widgets::GroupBox(QString::fromUtf8("Rohrschalldämpfer mit Kern"), this);
    box_dmqk->setObjectName("box_dmqk");
    grid_dmqk_ = make_grid(box_dmqk, "grid_dmqk", 8, 4, {20, 41, 37, 35, 36, 39, 37, 35}, 2, 4);
    grid_dmqk_->move(8, 18);
    dmqk_info_ = make_info(box_dmqk, "dmqk_info", presentation::dmqk_not_sensible_text);
    dmqk_info_->move(10, 18 + grid_dmqk_->height() + 8);
    auto* close = new QPushButton("&close", box_dmqk);
    close->setObjectName("Button1");
    close->setGeometry(10, 170, 75, 25);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    box_dmqk->setGeometry(box_dmq->geometry().right() + 6, 4, 967 - box_dmq->geometry().right() - 10, 210);

    // The cells are the calculation's texts: shown anew in the other
    // language, numbers with its decimal mark.
    connect(&ui::events(), &ui::LanguageEvents::changed, this, [this] {
        for (QTableView* g : {grid_blx_, grid_dmq_, grid_dmqk_}) static_cast<GridModel*>(g->model())->retranslate();
    });
}

void ProposalWindow::show_proposal(const presentation::ProposalGrids& grids, const calc::Proposal& p) {
    static_cast<GridModel*>(grid_blx_->model())->copy(grids.blx);
    static_cast<GridModel*>(grid_dmq_->model())->copy(grids.dmq);
    static_cast<GridModel*>(grid_dmqk_->model())->copy(grids.dmqk);
    dmq_info_->setVisible(p.dmq_not_sensible);
    dmqk_info_->setVisible(p.dmqk_not_sensible);
}

}  // namespace tools
