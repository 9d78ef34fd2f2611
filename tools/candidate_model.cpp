// SPDX-License-Identifier: MIT
#include "tools/candidate_model.hpp"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QStyle>
#include <cmath>
#include <algorithm>
#include <limits>
#include <numeric>

#include "calc/numeric.hpp"
#include "presentation/selection_texts.hpp"
#include "widgets/ui_language.hpp"

namespace tools {

namespace {

// The view overload passes the length explicitly, so a string_view needs no terminating zero.
QString u8(const char* s) { return QString::fromUtf8(s); }
QString u8(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// A number as the program writes it: decimal comma, fixed decimals. What
// is no finite number (a margin without any requirement is +inf) reads
// as a dash. The view calls this while painting: nothing may be thrown.
QString number(double x, int decimals) noexcept {
    // Infinity and NaN are caught before formatting, so fmt_fixed only ever receives finite
    // values.
    if (!std::isfinite(x)) return u8("–");
    // An exception escaping a noexcept function would end the program. Any formatter failure
    // therefore shows as "?" instead.
    try {
        return QString::fromStdString(calc::fmt_fixed(x, 15, decimals));
    } catch (...) {
        return u8("?");
    }
}
// A missing value shows the same dash as a non-finite one.
QString number(const std::optional<double>& x, int decimals) noexcept { return x ? number(*x, decimals) : u8("–"); }

// Both tables are indexed by Column::band, from 0 to 7. The captions label the column headers and
// the full names are used in the band tooltips.
constexpr const char* band_captions[8] = {"63", "125", "250", "500", "1k", "2k", "4k", "8k"};
constexpr const char* band_names[8] = {"63 Hz", "125 Hz", "250 Hz", "500 Hz", "1 kHz", "2 kHz", "4 kHz", "8 kHz"};

// Where the smallest excess is the NR target's, it is counted in whole NR
// points, not in dB.
bool margin_in_nr_points(const calc::Candidate& c) { return c.nr_margin && *c.nr_margin == c.margin; }

// Bands where the silencer is heard rather than the fan.
const QColor self_noise_colour(255, 209, 140);

}  // namespace

// Building the columns right away gives the headers and the column count before any search has
// run. After a language change the headers and every cell are announced as changed, because their
// texts are translated when read. The guards keep an empty model from emitting invalid ranges.
CandidateModel::CandidateModel(QObject* parent) : QAbstractTableModel(parent) {
    set_candidates({}, {});
    // Headers, cells and tips in the interface's language.
    connect(&ui::events(), &ui::LanguageEvents::changed, this, [this] {
        if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    });
}

// The column list is rebuilt in a fixed order. It has nine leading columns, eight bands and the
// margin, then the optional source and room columns, four energy and mass columns, and the
// optional five prices. That is 22 columns at least and 30 at most.
void CandidateModel::set_candidates(std::vector<calc::Candidate> candidates, CandidateColumns shown) {
    beginResetModel();
    candidates_ = std::move(candidates);
    shown_ = shown;
    using C = CandidateColumn;
    columns_.clear();
    for (C c : {C::pareto, C::family, C::designation, C::size, C::length, C::inlet_velocity, C::gap_velocity,
                C::pressure_loss, C::self_noise})
        columns_.push_back({c});
    for (int b = 0; b < 8; ++b) columns_.push_back({C::band, b});
    columns_.push_back({C::margin});
    if (shown.source) columns_.push_back({C::lwa_out});
    if (shown.room) {
        columns_.push_back({C::nr});
        columns_.push_back({C::lpa});
    }
    for (C c : {C::energy, C::energy_cost, C::mass_pvc, C::mass_pps}) columns_.push_back({c});
    if (shown.prices)
        for (C c : {C::price_plain, C::price_plain_frames, C::price_ppsx, C::price_ppsx_frames, C::installation_price})
            columns_.push_back({c});
    // order_ maps each view row to a candidate, and data() reads through it. It must therefore be
    // rebuilt before endResetModel, using the stored sort column and order.
    order_ = sorted_rows(sort_column_, sort_order_);
    endResetModel();
}

// Both the kind and the band must match. The result is -1 when the column is not shown, for
// example a price column while prices are hidden, so callers must check it.
int CandidateModel::column(CandidateColumn what, int band) const {
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].what == what && columns_[i].band == band) return static_cast<int>(i);
    return -1;
}

// This returns a sample of the longest text a section is expected to hold. An out-of-range section
// gives an empty string.
QString CandidateModel::widest_text(int section) const {
    if (section < 0 || section >= columnCount()) return {};
    using C = CandidateColumn;
    switch (columns_[static_cast<std::size_t>(section)].what) {
        case C::pareto: return u8("●");
        case C::family: return u8(presentation::family_name(calc::CandidateFamily::dmqk));
        case C::designation: return u8("BLX 200 - 3000 x 2000 x 2500");
        case C::size: return u8("3000 x 2000");
        case C::length: return u8("2500");
        case C::inlet_velocity:
        case C::gap_velocity:
        case C::lwa_out:
        case C::lpa: return u8("999,9");
        case C::nr: return u8("99");
        case C::margin:
            // Against an NR target the margin cells carry a unit, so the sample includes it.
            return shown_.nr_target ? u8("999,9 ") + ui::tr("NR-Punkte") : u8("999,9");
        case C::pressure_loss:
        case C::mass_pvc:
        case C::mass_pps: return u8("9999");
        case C::self_noise: return u8("99 (") + ui::tr(presentation::self_noise_estimated_text) + u8(")");
        case C::band: return u8("99");
        case C::energy:
        case C::energy_cost:
        case C::price_plain:
        case C::price_plain_frames:
        case C::price_ppsx:
        case C::price_ppsx_frames:
        case C::installation_price: return u8("999999");
    }
    return {};
}

// The model is a flat table: any valid parent has no rows and no columns.
int CandidateModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(candidates_.size());
}

int CandidateModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

// The cell text uses the decimal comma. This text is also the sort key for the designation column,
// so changing it changes that sort.
QVariant CandidateModel::display(const calc::Candidate& c, const Column& col) const {
    using C = CandidateColumn;
    switch (col.what) {
        case C::pareto: return c.pareto ? u8("●") : QString();
        case C::family: return u8(presentation::family_name(c.family));
        case C::designation: return QString::fromStdString(presentation::candidate_designation(c));
        case C::size:
            // A round silencer (da > 0) shows its outer diameter; any other shape shows width x
            // height.
            if (c.da > 0) return u8("Ø ") + number(c.da, 0);
            return number(c.b, 0) + u8(" x ") + number(c.h, 0);
        case C::length: return number(c.l, 0);
        case C::inlet_velocity: return number(c.c0, 1);
        case C::gap_velocity: return number(c.c_spalt, 1);
        case C::pressure_loss: return number(c.dpv, 0);
        case C::self_noise:
            // The "estimated" note appears only when a self-noise value exists and was estimated.
            if (c.lw && c.lw_estimated) return number(c.lw, 0) + u8(" (") + u8(presentation::self_noise_estimated_text) + u8(")");
            return number(c.lw, 0);
        case C::band: return number(c.de[static_cast<std::size_t>(col.band)], 0);
        case C::margin:
            // Against an NR target every excess says its unit.
            if (!shown_.nr_target || !std::isfinite(c.margin)) return number(c.margin, 1);
            if (margin_in_nr_points(c)) return number(c.margin, 0) + u8(" NR-Punkte");
            return number(c.margin, 1) + u8(" dB");
        case C::lwa_out: return number(c.lwa_out, 1);
        case C::nr: return number(c.nr, 0);
        case C::lpa: return number(c.lpa, 1);
        case C::energy: return number(c.energy.kwh_per_year, 0);
        case C::energy_cost: return number(c.energy.cost_per_year, 0);
        case C::mass_pvc: return number(c.m_pvc, 0);
        case C::mass_pps: return number(c.m_pps, 0);
        case C::price_plain: return number(c.price_plain, 0);
        case C::price_plain_frames: return number(c.price_plain_frames, 0);
        case C::price_ppsx: return number(c.price_ppsx, 0);
        case C::price_ppsx_frames: return number(c.price_ppsx_frames, 0);
        case C::installation_price: return number(c.installation_price, 0);
    }
    return {};
}

// The cell as the interface shows it: the numbers with its decimal mark, the
// family and the designation in its words.
QVariant CandidateModel::shown_display(const calc::Candidate& c, const Column& col) const {
    QVariant v = display(c, col);
    // In German the display text is shown unchanged. In English the pareto mark stays as it is,
    // the text columns go through ui::shown, and the numbers go through ui::field_text.
    if (!ui::english()) return v;
    switch (col.what) {
        case CandidateColumn::pareto: return v;
        case CandidateColumn::family:
        case CandidateColumn::designation:
        case CandidateColumn::self_noise:
        case CandidateColumn::margin: return ui::shown(v.toString());
        default: return ui::field_text(v.toString().toStdString());
    }
}

// The number a column sorts by; none where the candidate has none (it
// sorts last) and for the designation, which sorts as text.
std::optional<double> CandidateModel::number_of(const calc::Candidate& c, const Column& col) {
    using C = CandidateColumn;
    switch (col.what) {
        case C::pareto: return c.pareto ? 1.0 : 0.0;
        case C::family: return static_cast<double>(c.family);
        case C::designation: return std::nullopt;
        case C::size: return c.cross_section();
        case C::length: return c.l;
        case C::inlet_velocity: return c.c0;
        case C::gap_velocity: return c.c_spalt;
        case C::pressure_loss: return c.dpv;
        case C::self_noise: return c.lw;
        case C::band: return c.de[static_cast<std::size_t>(col.band)];
        case C::margin: return c.margin;
        case C::lwa_out: return c.lwa_out;
        case C::nr: return c.nr;
        case C::lpa: return c.lpa;
        case C::energy: return c.energy.kwh_per_year;
        case C::energy_cost: return c.energy.cost_per_year;
        case C::mass_pvc: return c.m_pvc;
        case C::mass_pps: return c.m_pps;
        case C::price_plain: return c.price_plain;
        case C::price_plain_frames: return c.price_plain_frames;
        case C::price_ppsx: return c.price_ppsx;
        case C::price_ppsx_frames: return c.price_ppsx_frames;
        case C::installation_price: return c.installation_price;
    }
    return std::nullopt;
}

// A sort compares every row many times: each row's key is read once, a
// missing number as +inf (after every number in ascending order, before
// them in descending). The sort is stable in either order, so that equal
// values stand in the order the search gave them (the catalogue's).
std::vector<std::size_t> CandidateModel::sorted_rows(int column, Qt::SortOrder order) const {
    std::vector<std::size_t> rows(candidates_.size());
    std::iota(rows.begin(), rows.end(), std::size_t{0});
    // A column out of range, such as -1 for "no sort", keeps the catalogue order.
    if (column < 0 || column >= columnCount()) return rows;
    const Column& col = columns_.at(static_cast<std::size_t>(column));
    const bool ascending = order == Qt::AscendingOrder;
    if (col.what == CandidateColumn::designation) {
        std::vector<QString> keys(candidates_.size());
        for (std::size_t i = 0; i < candidates_.size(); ++i) keys[i] = display(candidates_[i], col).toString();
        std::stable_sort(rows.begin(), rows.end(), [&](std::size_t a, std::size_t b) {
            // QString::compare is case-sensitive here. Descending order swaps the arguments
            // instead of negating the result, so equal keys still compare false and keep their
            // order.
            return ascending ? QString::compare(keys[a], keys[b]) < 0 : QString::compare(keys[b], keys[a]) < 0;
        });
    } else {
        // For example, keys {5, missing, 3} sort to rows 2, 0, 1 in ascending order and to rows 1,
        // 0, 2 in descending order.
        std::vector<double> keys(candidates_.size());
        for (std::size_t i = 0; i < candidates_.size(); ++i)
            keys[i] = number_of(candidates_[i], col).value_or(std::numeric_limits<double>::infinity());
        std::stable_sort(rows.begin(), rows.end(),
                         [&](std::size_t a, std::size_t b) { return ascending ? keys[a] < keys[b] : keys[b] < keys[a]; });
    }
    return rows;
}

// The column and order are stored even when nothing moves, so the next set_candidates sorts by
// them. Fewer than two rows, or a column past the end, skip the layout signals entirely.
void CandidateModel::sort(int column, Qt::SortOrder order) {
    sort_column_ = column;
    sort_order_ = order;
    if (column >= columnCount() || candidates_.size() < 2) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<std::size_t> rows = sorted_rows(column, order);
    // The chosen row (and any other index the view keeps) moves with its
    // candidate.
    std::vector<int> row_of(rows.size());
    // row_of inverts the new order, mapping candidate to new view row. Each old view row maps
    // through the old order_ to its candidate and then to that candidate's new row. For example,
    // with old order_ {2, 0, 1} and new rows {0, 1, 2}, view row 0 held candidate 2 and moves to
    // row 2.
    for (std::size_t to = 0; to < rows.size(); ++to) row_of[rows[to]] = static_cast<int>(to);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& i : before)
        after.push_back(index(row_of[order_[static_cast<std::size_t>(i.row())]], i.column()));
    order_ = std::move(rows);
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// This returns the German text, which data() translates. An invalid QVariant means the cell has no
// tip.
QVariant CandidateModel::tool_tip(const calc::Candidate& c, const Column& col) const {
    using C = CandidateColumn;
    switch (col.what) {
        case C::pareto:
            return c.pareto ? u8("Pareto-optimal: kein anderer Kandidat ist zugleich kürzer, verlustärmer und "
                                 "kleiner im Querschnitt")
                            : QVariant();
        case C::self_noise:
        case C::lwa_out:
        case C::nr:
        case C::lpa:
            // The downstream levels carry the self-noise, its bands
            // estimated from the dB(A) value; that value itself is an
            // estimate for the plain cylindrical silencer's bore.
            if (!c.lw) return u8(presentation::self_noise_missing_text);
            if (c.lw_estimated) return u8(presentation::bore_noise_note);
            if (col.what != C::self_noise && shown_.source)
                return u8("Eigengeräusch im Oktavspektrum ") + u8(presentation::self_noise_estimated_text);
            return {};
        case C::margin:
            // The NR-point note appears only while an NR target is shown and the NR margin is the
            // smallest one.
            if (margin_in_nr_points(c) && shown_.nr_target)
                return u8("Reserve zur zulässigen NR-Kurve in ganzen NR-Punkten");
            return {};
        case C::band:
            if (c.self_noise_dominates[static_cast<std::size_t>(col.band)])
                return u8(presentation::self_noise_dominates_text) + u8(" (Eigengeräusch ") +
                       u8(presentation::self_noise_estimated_text) + u8(")");
            return {};
        default: return {};
    }
}

QVariant CandidateModel::data(const QModelIndex& index, int role) const {
    // The row is looked up through order_, so a sorted view never touches candidates_ by view row
    // directly.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const calc::Candidate& c = candidates_[order_[static_cast<std::size_t>(index.row())]];
    const Column& col = columns_[static_cast<std::size_t>(index.column())];
    switch (role) {
        case Qt::DisplayRole: return shown_display(c, col);
        case Qt::ToolTipRole: {
            const QVariant tip = tool_tip(c, col);
            // An invalid tip is passed on untranslated, so the view shows no tooltip.
            return tip.isValid() ? QVariant(ui::tr(tip.toString())) : tip;
        }
        // Text columns align left, the pareto mark and the size are centred, and every number
        // aligns right.
        case Qt::TextAlignmentRole:
            if (col.what == CandidateColumn::family || col.what == CandidateColumn::designation)
                return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
            if (col.what == CandidateColumn::pareto || col.what == CandidateColumn::size)
                return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        case Qt::BackgroundRole:
            if (col.what == CandidateColumn::band && c.self_noise_dominates[static_cast<std::size_t>(col.band)])
                return QBrush(self_noise_colour);
            return {};
        case Qt::FontRole:
            // Each cell of a Pareto-optimal row is bold, and the delegate's bold cache serves
            // these cells.
            if (c.pareto) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        default: return {};
    }
}

QVariant CandidateModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal headers exist; the rows carry no header text.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    const Column& col = columns_[static_cast<std::size_t>(section)];
    using C = CandidateColumn;
    if (role == Qt::DisplayRole) {
        switch (col.what) {
            case C::pareto: return QStringLiteral("●");
            case C::family: return ui::tr("Bauart");
            case C::designation: return ui::tr("Bezeichnung");
            case C::size: return ui::tr("B x H / Da [mm]");
            case C::length: return ui::tr("L [mm]");
            case C::inlet_velocity: return ui::tr("c0 [m/s]");
            case C::gap_velocity: return ui::tr("cSpalt [m/s]");
            case C::pressure_loss: return ui::tr("Δp [Pa]");
            case C::self_noise: return ui::tr("LwA Eigen [dB(A)]");
            case C::band: return u8("De ") + u8(band_captions[col.band]);
            // The header shows the dB unit only without an NR target, because with a target each
            // cell states its own unit.
            case C::margin: return shown_.nr_target ? ui::tr("Überschuss") : ui::tr("Überschuss [dB]");
            case C::lwa_out: return ui::tr("LWA hinter SD [dB(A)]");
            case C::nr: return ui::tr("NR im Raum");
            case C::lpa: return ui::tr("LpA im Raum [dB(A)]");
            case C::energy: return ui::tr("Energie [kWh/a]");
            case C::energy_cost: return ui::tr("Energie [€/a]");
            case C::mass_pvc: return ui::tr("Masse PVC [kg]");
            case C::mass_pps: return ui::tr("Masse PPs [kg]");
            case C::price_plain: return ui::tr("BP-PVC,PPs [€]");
            case C::price_plain_frames: return ui::tr("mit Rahmen [€]");
            case C::price_ppsx: return ui::tr("BP-PPsX [€]");
            case C::price_ppsx_frames: return ui::tr("PPsX mit Rahmen [€]");
            case C::installation_price: return ui::tr("Montage [€]");
        }
    }
    if (role == Qt::ToolTipRole) {
        switch (col.what) {
            case C::pareto: return ui::tr("Pareto-optimal: kein anderer Kandidat ist zugleich kürzer, verlustärmer und "
                                          "kleiner im Querschnitt");
            case C::size: return ui::tr("Außenmaß; sortiert nach dem Querschnitt");
            case C::band: return ui::tr("Einfügungsdämpfung bei ") + u8(band_names[col.band]) + u8(" [dB]");
            case C::margin:
                if (shown_.nr_target)
                    return ui::tr("Kleinster Überschuss über die Anforderungen (Reserve eingerechnet): in dB, gegen die "
                                  "NR-Kurve in ganzen NR-Punkten");
                return ui::tr("Kleinster Überschuss über die Anforderungen (ungünstigstes Oktavband, Reserve eingerechnet)");
            case C::nr: return ui::tr("Die niedrigste ganze NR-Kurve, die kein Oktavband im Raum überschreitet");
            case C::lpa: return ui::tr("A-bewerteter Schalldruckpegel am Ort des Hörers");
            case C::self_noise:
                return ui::tr("Eigengeräusch des Schalldämpfers (A-bewertet); beim Rohrschalldämpfer geschätzt");
            case C::lwa_out:
                return ui::tr("A-bewerteter Schallleistungspegel hinter dem Schalldämpfer; Eigengeräusch im "
                              "Oktavspektrum ") +
                       ui::tr(presentation::self_noise_estimated_text);
            case C::energy:
            case C::energy_cost: return ui::tr(presentation::energy_assumptions_note);
            default: return {};
        }
    }
    return {};
}

// ---------------------------------------------------------------------------

namespace {

// More texts than a table shows in many keystrokes: beyond it the cache
// starts again rather than grow with every number ever shown.
constexpr qsizetype laid_out_texts = 4096;

}  // namespace

// Bold and plain cells keep separate caches, so Pareto rows do not flush the cache of the other
// rows. A cache is also cleared when its font changes. The returned reference is used before the
// next call, because inserting into or clearing the hash may move or drop it.
const QStaticText& CandidateDelegate::laid_out(const QString& text, const QFont& font) const {
    QHash<QString, QStaticText>& cache = font.bold() ? bold_ : plain_;
    QFont& cached_font = font.bold() ? bold_font_ : plain_font_;
    if (!(cached_font == font) || cache.size() > laid_out_texts) {
        cache.clear();
        cached_font = font;
    }
    auto it = cache.find(text);
    if (it == cache.end()) {
        QStaticText s(text);
        s.setTextFormat(Qt::PlainText);
        // The text is laid out once for this font, so later paints only draw it.
        s.prepare(QTransform(), font);
        it = cache.insert(text, s);
    }
    return *it;
}

// The fast path draws cached text directly. Text wider than the cell, after padding, goes to the
// standard delegate, which handles the overflow.
void CandidateDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QString text = index.data(Qt::DisplayRole).toString();
    QFont font = option.font;
    // resolve fills every property the row font leaves unset from the view's font, so only the
    // bold setting is taken from the model.
    if (const QVariant f = index.data(Qt::FontRole); f.isValid()) font = qvariant_cast<QFont>(f).resolve(font);
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    // Each side gets horizontal padding equal to the style's focus-frame margin plus one pixel.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    const QRect area = option.rect.adjusted(margin, 0, -margin, 0);
    const QStaticText* laid = text.isEmpty() ? nullptr : &laid_out(text, font);
    if (laid && laid->size().width() > area.width()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }

    const bool selected = option.state & QStyle::State_Selected;
    // A disabled view uses the Disabled colours. An enabled view uses Normal when the window is
    // active and Inactive otherwise.
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active) ? QPalette::Normal
                                                                                : QPalette::Inactive;
    if (selected) {
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    } else if (const QVariant b = index.data(Qt::BackgroundRole); b.canConvert<QBrush>()) {
        painter->fillRect(option.rect, qvariant_cast<QBrush>(b));
    }
    if (laid) {
        const QVariant a = index.data(Qt::TextAlignmentRole);
        const Qt::Alignment align =
            a.isValid() ? Qt::Alignment(a.toInt()) : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
        const QSizeF size = laid->size();
        qreal x = area.left();
        // QRect::right() is left + width − 1, hence the + 1. For example, with left 10 and width
        // 100 the right edge is 109, and a text 40 wide starts at x = 70.
        if (align & Qt::AlignRight) x = area.right() + 1 - size.width();
        else if (align & Qt::AlignHCenter) x = area.left() + (area.width() - size.width()) / 2;
        const qreal y = area.top() + (area.height() - size.height()) / 2;
        // Saving and restoring the painter keeps this font and pen from reaching the focus frame
        // or any later cell.
        painter->save();
        painter->setFont(font);
        painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawStaticText(QPointF(x, y), *laid);
        painter->restore();
    }
    // The focus frame is drawn last, above the background and the text.
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.backgroundColor = option.palette.color(group, selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
    }
}

}  // namespace tools
