// SPDX-License-Identifier: MIT
// The candidates of a selection by requirement as a table: one row per
// qualifying catalogue silencer or pair of them in series, its columns
// chosen by what the requirement gives (a source adds the downstream level,
// a room the NR rating and L_pA) and by the mode (prices only for the
// maker's staff). Every number is written with the interface's decimal
// mark. The model keeps its rows in the order of the column last sorted by
// (numbers as numbers, equal values in the order they came in), also when
// new candidates replace them: no proxy model maps the rows at every
// keystroke.
#pragma once

#include <QAbstractTableModel>
#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <optional>
#include <vector>

#include "calc/selection.hpp"

namespace tools {

// What a column shows.
enum class CandidateColumn {
    pareto,             // "●" for the candidates no other one beats
    family,             // "Kulissenschalldämpfer", …
    designation,        // "BLX 200 - 600 x 600 x 1000", "2 × …" or "… + …" for a pair
    size,               // B x H, or the outer diameter; sorts by cross-section
    length,             // mm
    inlet_velocity,     // c0, m/s
    gap_velocity,       // m/s, splitter silencers
    pressure_loss,      // Pa
    self_noise,         // dB(A), "geschätzt" where it is an estimate of the bore
    band,               // De in one octave band, dB
    margin,             // smallest excess over the requirement, dB (against an NR target: NR points)
    lwa_out,            // with a source: L_WA leaving the silencer, dB(A)
    nr,                 // with a room: NR in the room, a whole curve
    lpa,                // with a room: L_pA at the listener, dB(A)
    energy,             // kWh per year
    energy_cost,        // EUR per year
    mass_pvc,           // kg
    mass_pps,           // kg
    price_plain,        // EUR, internal mode only
    price_plain_frames,
    price_ppsx,
    price_ppsx_frames,
    installation_price,
};

// Which optional columns the table has.
struct CandidateColumns {
    bool source = false;  // downstream L_WA
    bool room = false;    // NR and L_pA in the room
    bool nr_target = false;  // the margin may be in NR points
    bool prices = false;  // the staff's prices
    bool operator==(const CandidateColumns&) const = default;
};

class CandidateModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CandidateModel(QObject* parent = nullptr);

    // Replaces the rows (and the columns, where they change).
    void set_candidates(std::vector<calc::Candidate> candidates, CandidateColumns columns);
    CandidateColumns columns() const { return shown_; }
    const calc::Candidate& candidate(int row) const { return candidates_.at(order_.at(static_cast<std::size_t>(row))); }

    // The column that shows `what` (for a band, the band 0 … 7), or -1.
    int column(CandidateColumn what, int band = -1) const;
    // A text as wide as the widest a cell of the column can show: the view
    // sizes its columns by it once, instead of measuring thousands of rows.
    QString widest_text(int column) const;

    // Sorts the rows by a column and keeps that order for the candidates
    // set later; a column < 0 keeps the order they come in.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    int sort_column() const { return sort_column_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Column {
        CandidateColumn what;
        int band = -1;
    };
    QVariant display(const calc::Candidate& c, const Column& col) const;
    QVariant shown_display(const calc::Candidate& c, const Column& col) const;
    static std::optional<double> number_of(const calc::Candidate& c, const Column& col);
    // The candidates' indices in the order of `column`, equal values in
    // the order the candidates came in; that order itself without a column.
    std::vector<std::size_t> sorted_rows(int column, Qt::SortOrder order) const;
    QVariant tool_tip(const calc::Candidate& c, const Column& col) const;

    std::vector<calc::Candidate> candidates_;  // as they came in
    std::vector<std::size_t> order_;           // row → index into candidates_
    CandidateColumns shown_;
    std::vector<Column> columns_;
    int sort_column_ = -1;
    Qt::SortOrder sort_order_ = Qt::AscendingOrder;
};

// Paints the table's cells as the style paints plain text, but keeps each
// text once laid out: the same numbers and names come back in row after
// row and keystroke after keystroke, and shaping them anew is most of what
// a repaint of the table costs. A text wider than its cell is left to the
// style, which elides it.
class CandidateDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const QStaticText& laid_out(const QString& text, const QFont& font) const;
    mutable QHash<QString, QStaticText> plain_, bold_;
    mutable QFont plain_font_, bold_font_;
};

}  // namespace tools
