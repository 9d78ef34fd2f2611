// SPDX-License-Identifier: MIT
#include "tools/string_grid.hpp"

#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace tools {

// Sets one column width per entry of widths and gives every row 18 pixels except thin_row. The
// view is fixed to the total plus the frame on both sides. Example: widths {60, 80}, 3 rows,
// thin_row 0 of 5 pixels give 140 x 41 plus 2 * frameWidth.
QTableView* make_grid(QWidget* parent, const char* name, int cols, int rows, std::span<const int> widths,
                      int thin_row, int thin_height) {
    auto* g = new GridView(parent);
    g->setObjectName(name);
    g->setModel(new GridModel(rows, cols, g));
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->setFocusPolicy(Qt::NoFocus);
    g->setShowGrid(false);  // the cells draw the grid lines
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A minimum section size of 1 lets a thin row be lower than the style's default minimum.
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
    QStyleOptionViewItem option;
    option.initFrom(g);
    // The grid line colour comes from the style's table hint, so the delegate's one-pixel lines
    // match the platform's tables.
    const auto grid_colour = static_cast<QRgb>(g->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, g));
    g->setItemDelegate(new GridCellDelegate(QColor::fromRgba(grid_colour), g));
    // With no scroll bars, this fixed size must hold every cell, which the summed widths and
    // heights ensure.
    g->setFixedSize(total_w + 2 * g->frameWidth(), total_h + 2 * g->frameWidth());
    return g;
}

}  // namespace tools
