#include "tools/proposal_window.hpp"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "presentation/messages.hpp"

namespace tools {

namespace {

// Cells as the classic grid draws them: the text two pixels in from the
// left edge, clipped to the cell, on the cell's background.
class GridCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QVariant bg = index.data(Qt::BackgroundRole);
        if (bg.canConvert<QBrush>()) painter->fillRect(option.rect, bg.value<QBrush>());
        painter->save();
        painter->setClipRect(option.rect);
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }
};

// A string grid in the manner of the classic grid control: no header
// views, one fixed (grey) row and column that are ordinary cells, grid
// lines, nothing editable.
QTableWidget* make_grid(QWidget* parent, const char* name, int cols, int rows, std::initializer_list<int> widths,
                        int thin_row, int thin_height) {
    auto* g = new QTableWidget(rows, cols, parent);
    g->setObjectName(name);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->setFocusPolicy(Qt::NoFocus);
    g->setShowGrid(true);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->horizontalHeader()->setMinimumSectionSize(1);
    g->verticalHeader()->setMinimumSectionSize(1);
    int c = 0;
    int total_w = 0;
    for (int w : widths) {
        g->setColumnWidth(c++, w);
        total_w += w;
    }
    int total_h = 0;
    for (int r = 0; r < rows; ++r) {
        const int h = r == thin_row ? thin_height : 18;
        g->setRowHeight(r, h);
        total_h += h;
    }
    // Text starts two pixels into its cell and is clipped, never elided.
    g->setTextElideMode(Qt::ElideNone);
    g->setWordWrap(false);
    g->setItemDelegate(new GridCellDelegate(g));
    for (int r = 0; r < rows; ++r)
        for (int col = 0; col < cols; ++col) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            if (r == 0 || col == 0) item->setBackground(QColor(0xd4, 0xd0, 0xc8));
            g->setItem(r, col, item);
        }
    g->setFixedSize(total_w + 2 * g->frameWidth(), total_h + 2 * g->frameWidth());
    return g;
}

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

void copy_cells(QTableWidget* t, const presentation::Grid& g) {
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) {
            QTableWidgetItem* item = t->item(r, c);
            const std::string& cell = g.cell(c, r);
            // Compare first: most cells stay the same from one keystroke to
            // the next, and setting a text repaints the cell.
            if (item->text().toStdString() != cell) item->setText(QString::fromStdString(cell));
        }
}

}  // namespace

ProposalWindow::ProposalWindow(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName("vorschlag");
    setWindowTitle(QString::fromUtf8("Vorschlag für Auswahl"));
    setFixedSize(967, 218);

    auto* box_blx = new QGroupBox(QString::fromUtf8("Kulissenschalldämpfer"), this);
    box_blx->setObjectName("box_blx");
    grid_blx_ = make_grid(box_blx, "grid_blx", 9, 10, {20, 26, 46, 34, 31, 35, 39, 32, 31}, 5, 5);
    grid_blx_->move(8, 18);
    box_blx->setGeometry(4, 4, grid_blx_->width() + 16, 210);

    auto* box_dmq = new QGroupBox(QString::fromUtf8("Rohrschalldämpfer"), this);
    box_dmq->setObjectName("box_dmq");
    grid_dmq_ = make_grid(box_dmq, "grid_dmq", 9, 8, {20, 31, 35, 35, 36, 34, 39, 32, 33}, 4, 5);
    grid_dmq_->move(8, 18);
    dmq_info_ = make_info(box_dmq, "dmq_info", presentation::dmq_not_sensible_text);
    dmq_info_->move(10, 18 + grid_dmq_->height() + 8);
    box_dmq->setGeometry(box_blx->geometry().right() + 6, 4, grid_dmq_->width() + 16, 210);

    auto* box_dmqk = new QGroupBox(QString::fromUtf8("Rohrschalldämpfer mit Kern"), this);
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
}

void ProposalWindow::show_proposal(const presentation::ProposalGrids& grids, const calc::Proposal& p) {
    copy_cells(grid_blx_, grids.blx);
    copy_cells(grid_dmq_, grids.dmq);
    copy_cells(grid_dmqk_, grids.dmqk);
    dmq_info_->setVisible(p.dmq_not_sensible);
    dmqk_info_->setVisible(p.dmqk_not_sensible);
}

}  // namespace tools
