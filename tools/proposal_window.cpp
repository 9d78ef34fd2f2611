#include "tools/proposal_window.hpp"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QFontMetricsF>
#include <QHash>
#include <QBrush>
#include <QPainter>
#include <QStaticText>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QAbstractTableModel>
#include <QTableView>

#include <algorithm>
#include <string>
#include <vector>

#include "presentation/messages.hpp"
#include "widgets/group_box.hpp"

namespace tools {

namespace {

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
// other; the texts are kept as the presentation wrote them, to find the
// changed ones without converting every cell.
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
                texts_[i] = QString::fromStdString(cell);
                top = std::min(top, r);
                bottom = std::max(bottom, r);
                left = std::min(left, c);
                right = std::max(right, c);
            }
        if (bottom >= 0) emit dataChanged(index(top, left), index(bottom, right), {Qt::DisplayRole});
    }

private:
    std::size_t at(int r, int c) const { return static_cast<std::size_t>(r * cols_ + c); }
    int rows_, cols_;
    std::vector<QString> texts_;
    std::vector<std::string> shown_;
};

// A string grid in the manner of the classic grid control: no header
// views, one fixed (grey) row and column that are ordinary cells, grid
// lines, nothing editable.
QTableView* make_grid(QWidget* parent, const char* name, int cols, int rows, std::initializer_list<int> widths,
                      int thin_row, int thin_height) {
    auto* g = new QTableView(parent);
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
    const auto grid_colour = static_cast<QRgb>(g->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, g));
    g->setItemDelegate(new GridCellDelegate(QColor::fromRgba(grid_colour), g));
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
}

void ProposalWindow::show_proposal(const presentation::ProposalGrids& grids, const calc::Proposal& p) {
    static_cast<GridModel*>(grid_blx_->model())->copy(grids.blx);
    static_cast<GridModel*>(grid_dmq_->model())->copy(grids.dmq);
    static_cast<GridModel*>(grid_dmqk_->model())->copy(grids.dmqk);
    dmq_info_->setVisible(p.dmq_not_sensible);
    dmqk_info_->setVisible(p.dmqk_not_sensible);
}

}  // namespace tools
