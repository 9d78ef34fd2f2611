#include "tools/candidate_model.hpp"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <cmath>

#include "calc/numeric.hpp"
#include "presentation/selection_texts.hpp"
#include "widgets/ui_language.hpp"

namespace tools {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
QString u8(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// A number as the program writes it: decimal comma, fixed decimals. What
// is no finite number (a margin without any requirement is +inf) reads
// as a dash. The view calls this while painting: nothing may be thrown.
QString number(double x, int decimals) noexcept {
    if (!std::isfinite(x)) return u8("–");
    try {
        return QString::fromStdString(calc::fmt_fixed(x, 15, decimals));
    } catch (...) {
        return u8("?");
    }
}
QString number(const std::optional<double>& x, int decimals) noexcept { return x ? number(*x, decimals) : u8("–"); }
QVariant raw_number(const std::optional<double>& x) { return x ? QVariant(*x) : QVariant(); }

constexpr const char* band_captions[8] = {"63", "125", "250", "500", "1k", "2k", "4k", "8k"};
constexpr const char* band_names[8] = {"63 Hz", "125 Hz", "250 Hz", "500 Hz", "1 kHz", "2 kHz", "4 kHz", "8 kHz"};

bool has_self_noise_value(const calc::Candidate& c) { return c.family != calc::CandidateFamily::dmq; }

// Bands where the silencer is heard rather than the fan.
const QColor self_noise_colour(255, 209, 140);

}  // namespace

CandidateModel::CandidateModel(QObject* parent) : QAbstractTableModel(parent) {
    set_candidates({}, {});
    // Headers, cells and tips in the interface's language.
    connect(&ui::events(), &ui::LanguageEvents::changed, this, [this] {
        if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    });
}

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
    if (shown.room) columns_.push_back({C::nr});
    for (C c : {C::energy, C::energy_cost, C::mass_pvc, C::mass_pps}) columns_.push_back({c});
    if (shown.prices)
        for (C c : {C::price_plain, C::price_plain_frames, C::price_ppsx, C::price_ppsx_frames, C::installation_price})
            columns_.push_back({c});
    endResetModel();
}

int CandidateModel::column(CandidateColumn what, int band) const {
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].what == what && columns_[i].band == band) return static_cast<int>(i);
    return -1;
}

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
        case C::margin:
        case C::lwa_out:
        case C::nr: return u8("999,9");
        case C::pressure_loss:
        case C::mass_pvc:
        case C::mass_pps: return u8("9999");
        case C::self_noise:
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

int CandidateModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(candidates_.size());
}

int CandidateModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant CandidateModel::display(const calc::Candidate& c, const Column& col) const {
    using C = CandidateColumn;
    switch (col.what) {
        case C::pareto: return c.pareto ? u8("●") : QString();
        case C::family: return u8(presentation::family_name(c.family));
        case C::designation: return QString::fromStdString(presentation::candidate_designation(c));
        case C::size:
            if (c.da > 0) return u8("Ø ") + number(c.da, 0);
            return number(c.b, 0) + u8(" x ") + number(c.h, 0);
        case C::length: return number(c.l, 0);
        case C::inlet_velocity: return number(c.c0, 1);
        case C::gap_velocity: return number(c.c_spalt, 1);
        case C::pressure_loss: return number(c.dpv, 0);
        case C::self_noise: return number(c.lw, 0);
        case C::band: return number(c.de[static_cast<std::size_t>(col.band)], 0);
        case C::margin: return number(c.margin, 1);
        case C::lwa_out: return number(c.lwa_out, 1);
        case C::nr: return number(c.nr, 1);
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
    if (!ui::english()) return v;
    switch (col.what) {
        case CandidateColumn::pareto: return v;
        case CandidateColumn::family:
        case CandidateColumn::designation: return ui::shown(v.toString());
        default: return ui::field_text(v.toString().toStdString());
    }
}

QVariant CandidateModel::raw(const calc::Candidate& c, const Column& col) const {
    using C = CandidateColumn;
    switch (col.what) {
        case C::pareto: return c.pareto ? 1.0 : 0.0;
        case C::family: return static_cast<int>(c.family);
        case C::designation: return display(c, col);
        case C::size: return c.cross_section();
        case C::length: return c.l;
        case C::inlet_velocity: return c.c0;
        case C::gap_velocity: return raw_number(c.c_spalt);
        case C::pressure_loss: return c.dpv;
        case C::self_noise: return raw_number(c.lw);
        case C::band: return c.de[static_cast<std::size_t>(col.band)];
        case C::margin: return c.margin;
        case C::lwa_out: return raw_number(c.lwa_out);
        case C::nr: return raw_number(c.nr);
        case C::energy: return c.energy.kwh_per_year;
        case C::energy_cost: return c.energy.cost_per_year;
        case C::mass_pvc: return c.m_pvc;
        case C::mass_pps: return c.m_pps;
        case C::price_plain: return c.price_plain;
        case C::price_plain_frames: return raw_number(c.price_plain_frames);
        case C::price_ppsx: return c.price_ppsx;
        case C::price_ppsx_frames: return raw_number(c.price_ppsx_frames);
        case C::installation_price: return c.installation_price;
    }
    return {};
}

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
            // The downstream levels carry the self-noise where the family
            // has a value for it: its bands are then estimated from the
            // dB(A) value; the plain cylindrical silencer has none.
            if (!has_self_noise_value(c)) return u8(presentation::self_noise_missing_text);
            if (col.what != C::self_noise && shown_.source)
                return u8("Eigengeräusch im Oktavspektrum ") + u8(presentation::self_noise_estimated_text);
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
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const calc::Candidate& c = candidates_[static_cast<std::size_t>(index.row())];
    const Column& col = columns_[static_cast<std::size_t>(index.column())];
    switch (role) {
        case Qt::DisplayRole: return shown_display(c, col);
        case sort_role: return raw(c, col);
        case Qt::ToolTipRole: {
            const QVariant tip = tool_tip(c, col);
            return tip.isValid() ? QVariant(ui::tr(tip.toString())) : tip;
        }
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
            case C::margin: return ui::tr("Überschuss [dB]");
            case C::lwa_out: return ui::tr("LWA hinter SD [dB(A)]");
            case C::nr: return ui::tr("NR im Raum");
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
                return ui::tr("Kleinster Überschuss über die Anforderungen (ungünstigstes Oktavband, Reserve eingerechnet)");
            case C::self_noise: return ui::tr("Eigengeräusch des Schalldämpfers (A-bewertet)");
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

}  // namespace tools
