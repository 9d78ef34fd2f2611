// SPDX-License-Identifier: MIT
// The string grids of the proposal window in the manner of the classic
// grid control: one fixed grey row and column that are ordinary cells,
// grid lines, nothing editable, no scrolling. A model of texts, a delegate
// that draws a cell, a view that paints the cells of a region directly.
#pragma once

#include <QAbstractTableModel>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "presentation/proposal_grids.hpp"
#include "widgets/ui_language.hpp"

namespace tools {

// Cells as the classic grid draws them: the grid line on the right and at
// the bottom, the text two pixels in from the left edge, centred in the
// height, clipped to the cell, on the cell's background. The grid lines
// are filled here as one-pixel rectangles, which the raster engine fills
// many times faster than the table view strokes its lines. A grid shows a
// few dozen different short texts; each is laid out once and kept, since
// shaping a text costs far more than drawing it.
class GridCellDelegate : public QStyledItemDelegate {
public:
    GridCellDelegate(QColor grid, QObject* parent) : QStyledItemDelegate(parent), grid_(grid) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect& whole = option.rect;
        painter->fillRect(QRect(whole.right(), whole.top(), 1, whole.height()), grid_);
        painter->fillRect(QRect(whole.left(), whole.bottom(), whole.width() - 1, 1), grid_);
        const QRect cell = whole.adjusted(0, 0, -1, -1);
        const QVariant bg = index.data(Qt::BackgroundRole);
        if (bg.canConvert<QBrush>()) painter->fillRect(cell, bg.value<QBrush>());
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.isEmpty()) return;
        const QStaticText& shaped = laid_out(text, painter->font(), painter->device());
        const QRect r = cell.adjusted(2, 0, 0, 0);
        const QPointF at(r.left(), r.top() + (r.height() - line_height_) / 2);
        painter->setPen(option.palette.color(QPalette::Text));
        // Clipped only where the text is wider than its cell.
        if (at.x() + shaped.size().width() <= cell.right() + 1 && shaped.size().height() <= cell.height()) {
            painter->drawStaticText(at, shaped);
            return;
        }
        painter->save();
        painter->setClipRect(cell);
        painter->drawStaticText(at, shaped);
        painter->restore();
    }

private:
    // The texts are laid out anew for another font or resolution.
    const QStaticText& laid_out(const QString& text, const QFont& font, QPaintDevice* device) const {
        const int dpi = device->logicalDpiY();
        if (!line_height_ || font != font_ || dpi != dpi_) {
            cache_.clear();
            font_ = font;
            dpi_ = dpi;
            line_height_ = QFontMetricsF(font, device).height();
        }
        if (cache_.size() > 512) cache_.clear();  // a bound, never reached by the grids' texts
        auto it = cache_.find(text);
        if (it == cache_.end()) {
            QStaticText shaped(text);
            shaped.setTextFormat(Qt::PlainText);
            shaped.prepare(QTransform(), font);
            it = cache_.insert(text, shaped);
        }
        return *it;
    }
    QColor grid_;
    mutable QHash<QString, QStaticText> cache_;
    mutable QFont font_;
    mutable int dpi_ = 0;
    mutable qreal line_height_ = 0;
};

// The cells of one grid as the window last copied them. A cell that
// changes reports itself alone, so that the view repaints that cell and no
// other; the texts are kept as the presentation wrote them (German, decimal
// comma), to find the changed ones without converting every cell, and are
// shown in the interface's language.
class GridModel : public QAbstractTableModel {
public:
    GridModel(int rows, int cols, QObject* parent)
        : QAbstractTableModel(parent), rows_(rows), cols_(cols), texts_(static_cast<std::size_t>(rows * cols)),
          shown_(static_cast<std::size_t>(rows * cols)) {}
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : cols_; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        switch (role) {
            case Qt::DisplayRole: return texts_[at(index.row(), index.column())];
            case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
            // The fixed row and column in the grey of the classic grid.
            case Qt::BackgroundRole:
                if (index.row() == 0 || index.column() == 0) return QBrush(QColor(0xd4, 0xd0, 0xc8));
                return {};
            default: return {};
        }
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
    }
    void copy(const presentation::Grid& g) {
        int top = rows_, left = cols_, bottom = -1, right = -1;
        for (int r = 0; r < std::min(rows_, g.rows()); ++r)
            for (int c = 0; c < std::min(cols_, g.cols()); ++c) {
                const std::size_t i = at(r, c);
                const std::string& cell = g.cell(c, r);
                if (shown_[i] == cell) continue;
                shown_[i] = cell;
                texts_[i] = ui::shown(cell);
                top = std::min(top, r);
                bottom = std::max(bottom, r);
                left = std::min(left, c);
                right = std::max(right, c);
            }
        if (bottom >= 0) emit dataChanged(index(top, left), index(bottom, right), {Qt::DisplayRole});
    }
    // Every cell again, after a switch of the language.
    void retranslate() {
        for (std::size_t i = 0; i < shown_.size(); ++i) texts_[i] = ui::shown(shown_[i]);
        emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1), {Qt::DisplayRole});
    }

private:
    std::size_t at(int r, int c) const { return static_cast<std::size_t>(r * cols_ + c); }
    int rows_, cols_;
    std::vector<QString> texts_;
    std::vector<std::string> shown_;
};

// The grids have no selection, no focus, no headers and no scrolling: a
// cell is its rectangle and its delegate. The view paints the cells that
// meet the region itself with one style option, instead of making up a
// full option per cell as the table view does; the delegate draws exactly
// as it does under the table view.
class GridView : public QTableView {
public:
    using QTableView::QTableView;

protected:
    void paintEvent(QPaintEvent* event) override {
        auto* delegate = itemDelegate();
        const QAbstractItemModel* m = model();
        if (!delegate || !m) return QTableView::paintEvent(event);
        QPainter painter(viewport());
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QRect dirty = event->rect();
        for (int r = rowAt(dirty.top()), rows = m->rowCount(); r >= 0 && r < rows; ++r) {
            const int y = rowViewportPosition(r);
            if (y > dirty.bottom()) break;
            for (int c = columnAt(dirty.left()), cols = m->columnCount(); c >= 0 && c < cols; ++c) {
                const int x = columnViewportPosition(c);
                if (x > dirty.right()) break;
                option.rect = QRect(x, y, columnWidth(c), rowHeight(r));
                delegate->paint(&painter, option, m->index(r, c));
            }
        }
    }
};

// A grid of `rows` x `cols` cells with these column widths; the row
// `thin_row` is `thin_height` pixels high, every other 18.
QTableView* make_grid(QWidget* parent, const char* name, int cols, int rows, std::span<const int> widths,
                      int thin_row, int thin_height);
inline QTableView* make_grid(QWidget* parent, const char* name, int cols, int rows, std::initializer_list<int> widths,
                             int thin_row, int thin_height) {
    return make_grid(parent, name, cols, rows, std::span<const int>(widths.begin(), widths.size()), thin_row,
                     thin_height);
}

}  // namespace tools
