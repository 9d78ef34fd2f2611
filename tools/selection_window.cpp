// SPDX-License-Identifier: MIT
#include "tools/selection_window.hpp"

#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLocale>
#include <QLineSeries>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScatterSeries>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QValidator>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

#include "calc/acoustics.hpp"
#include "calc/numeric.hpp"
#include "presentation/messages.hpp"
#include "presentation/selection_texts.hpp"
#include "tools/candidate_model.hpp"
#include "widgets/dialogs.hpp"
#include "widgets/guard.hpp"
#include "widgets/tool_window.hpp"
#include "widgets/ui_language.hpp"

namespace tools {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
QString u8(const std::string& s) { return QString::fromStdString(s); }

constexpr const char* band_names[8] = {"63", "125", "250", "500", "1k", "2k", "4k", "8k"};
constexpr const char* band_hz_texts[8] = {"63 Hz", "125 Hz", "250 Hz", "500 Hz", "1 kHz", "2 kHz", "4 kHz", "8 kHz"};

// What a field of this window takes, typed or pasted: a leading minus,
// digits and at most one decimal mark; a point or a comma becomes the
// interface's mark (the comma in German, the point in English). The
// minus is let through so that a negative value reaches the check and the
// user reads why it is refused, instead of a key that silently does
// nothing.
class SignedNumberValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& /*pos*/) const override {
        bool comma = false;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input[i];
            if (c.isDigit() && c.unicode() < 128) continue;
            if (c == u'-' && i == 0) continue;
            if ((c == u',' || c == u'.') && !comma) {
                input[i] = ui::decimal_mark();  // same length: the cursor stays where it was
                comma = true;
                continue;
            }
            return Invalid;
        }
        return Acceptable;
    }
};

// A number as the program writes it, with the decimal comma (the texts it
// goes into are shown through ui::shown).
QString number(double x, int decimals) { return u8(calc::fmt_fixed(x, 15, decimals)); }

// The German of a chart's series name or axis title.
constexpr const char* german_text = "german_text";

// A field's text as the calculation reads it.
std::string core_text(const QLineEdit* e) { return ui::core_text(e->text().trimmed()); }

QList<QPointF> points_of(const calc::acoustics::Spectrum& levels) {
    QList<QPointF> points;
    for (int i = 0; i < 8; ++i) points.append(QPointF(i, levels[static_cast<std::size_t>(i)]));
    return points;
}

QList<QPointF> points_of(const std::array<std::optional<double>, 8>& levels, double add = 0) {
    QList<QPointF> points;
    for (int i = 0; i < 8; ++i)
        if (const auto& l = levels[static_cast<std::size_t>(i)]) points.append(QPointF(i, *l + add));
    return points;
}

}  // namespace

SelectionWindow::SelectionWindow(widgets::Dialogs& dialogs, bool internal_mode, QWidget* parent)
    : QWidget(parent, Qt::Window), dialogs_(dialogs), internal_(internal_mode) {
    setObjectName("auslegung");
    setWindowTitle(u8("Auslegung nach Anforderung"));

    auto* scroll = new QScrollArea;
    scroll->setObjectName("auslegung_eingaben");
    scroll->setWidget(build_inputs());
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedWidth(scroll->widget()->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width() + 4);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(scroll);
    layout->addWidget(build_results(), 1);

    // Every change of an input runs the search again.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textChanged, this, [this] { widgets::guarded(dialogs_, this, [this] { update_result(); }); });
    for (QCheckBox* b : {family_blx_, family_dmq_, family_dmqk_, series_})
        connect(b, &QCheckBox::toggled, this, [this] { widgets::guarded(dialogs_, this, [this] { update_result(); }); });
    connect(target_kind_, &QComboBox::currentIndexChanged, this, [this] {
        widgets::guarded(dialogs_, this, [this] {
            target_kind_changed();
            update_result();
        });
    });
    target_kind_changed();
    fit_columns();

    widgets::close_with_keys(this);
    // Made in English: the start values with the decimal point.
    for (QLineEdit* e : findChildren<QLineEdit*>()) ui::convert_decimal_mark(e);
    update_result();

    // After a switch of the language: the fields with its decimal mark, the
    // chart's texts, and the result written anew.
    connect(&ui::events(), &ui::LanguageEvents::changed, this, [this] {
        widgets::guarded(dialogs_, this, [this] {
            for (QLineEdit* e : findChildren<QLineEdit*>()) ui::convert_decimal_mark(e);
            write_chart_texts();
            update_result();
            fit_columns();  // the headers' widths change with their words
        });
    });
}

SelectionWindow::~SelectionWindow() = default;

// ---------------------------------------------------------------------------
// Building

QWidget* SelectionWindow::build_inputs() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);

    auto field = [](const char* name, const QString& tip = {}, const char* text = "") {
        auto* e = new QLineEdit(u8(text));
        e->setObjectName(name);
        e->setValidator(new SignedNumberValidator(e));
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(70);
        if (!tip.isEmpty()) e->setToolTip(tip);
        return e;
    };
    // A caption and eight band fields in a row of a grid whose first row
    // names the bands.
    auto band_header = [](QGridLayout* grid, int row) {
        for (int i = 0; i < 8; ++i) {
            auto* l = new QLabel(u8(band_names[i]));
            l->setAlignment(Qt::AlignCenter);
            grid->addWidget(l, row, i + 1);
        }
    };
    auto band_row = [&](QGridLayout* grid, int row, const char* caption, const char* prefix, const char* tip,
                        std::array<QLineEdit*, 8>& fields) {
        grid->addWidget(new QLabel(u8(caption)), row, 0);
        for (int i = 0; i < 8; ++i) {
            fields[static_cast<std::size_t>(i)] =
                field((std::string(prefix) + band_names[i]).c_str(), u8(tip) + u8(" bei ") + u8(band_hz_texts[i]));
            fields[static_cast<std::size_t>(i)]->setFixedWidth(40);
            grid->addWidget(fields[static_cast<std::size_t>(i)], row, i + 1);
        }
    };

    auto* flow_box = new QGroupBox(u8("Volumenstrom"));
    flow_box->setObjectName("box_flow");
    auto* flow_row = new QHBoxLayout(flow_box);
    flow_ = field("flow", u8("Volumenstrom für die Auslegung; der des Hauptfensters bleibt, wie er ist"));
    flow_->setFixedWidth(90);
    flow_row->addWidget(flow_);
    flow_row->addWidget(new QLabel(u8("m³/h")));
    flow_row->addStretch();
    column->addWidget(flow_box);

    auto* de_box = new QGroupBox(u8("Geforderte Einfügungsdämpfung De [dB] (leer: keine Forderung)"));
    de_box->setObjectName("box_required");
    auto* de_grid = new QGridLayout(de_box);
    band_header(de_grid, 0);
    band_row(de_grid, 1, "De [dB]", "De_", "Geforderte Einfügungsdämpfung", required_);
    de_grid->addWidget(new QLabel(u8("Reserve [dB]")), 2, 0);
    reserve_ = field("reserve", u8("Sicherheitszuschlag auf jede Anforderung: die geforderte Einfügungsdämpfung "
                                   "und den Zielwert hinter dem Schalldämpfer"));
    reserve_->setFixedWidth(40);
    de_grid->addWidget(reserve_, 2, 1);
    de_grid->setColumnStretch(9, 1);
    column->addWidget(de_box);

    auto* source_box = new QGroupBox(u8("Quelle und Ziel hinter dem Schalldämpfer"));
    source_box->setObjectName("box_source");
    auto* grid = new QGridLayout(source_box);
    band_header(grid, 0);
    band_row(grid, 1, "Lw Quelle [dB]", "Lw_", "Schallleistungspegel der Quelle (Ventilator)", source_);
    grid->addWidget(new QLabel(u8("Ziel")), 2, 0);
    target_kind_ = new QComboBox;
    target_kind_->setObjectName("target_kind");
    // In the order of calc::TargetKind.
    target_kind_->addItems({u8("keines"), u8("max. LWA hinter dem Schalldämpfer"), u8("max. Pegel je Oktave"),
                            u8("NR im Raum"), u8("L_pA im Raum")});
    grid->addWidget(target_kind_, 2, 1, 1, 8);
    grid->addWidget(new QLabel(u8("max. LWA [dB(A)]")), 3, 0);
    target_lwa_ = field("target_lwa", u8("Höchster A-Schallleistungspegel hinter dem Schalldämpfer"));
    grid->addWidget(target_lwa_, 3, 1, 1, 2);
    band_row(grid, 4, "max. Lw [dB]", "Lwmax_", "Höchster Schallleistungspegel hinter dem Schalldämpfer", target_bands_);
    grid->addWidget(new QLabel(u8("NR im Raum")), 5, 0);
    target_nr_ = field("target_nr", u8("Höchste NR-Kurve am Ort des Hörers"));
    grid->addWidget(target_nr_, 5, 1, 1, 2);
    grid->addWidget(new QLabel(u8("max. L_pA [dB(A)]")), 6, 0);
    target_lpa_ = field("target_lpa", u8("Höchster A-bewerteter Schalldruckpegel am Ort des Hörers"));
    grid->addWidget(target_lpa_, 6, 1, 1, 2);
    grid->addWidget(new QLabel(u8("Abstand r [m]")), 7, 0);
    room_distance_ = field("room_distance", u8("Abstand des Hörers vom Auslass"));
    grid->addWidget(room_distance_, 7, 1, 1, 2);
    grid->addWidget(new QLabel(u8("Q")), 7, 3, Qt::AlignRight);
    room_directivity_ = field("room_directivity", u8("Richtungsfaktor des Auslasses"));
    grid->addWidget(room_directivity_, 7, 4, 1, 2);
    grid->addWidget(new QLabel(u8("R [m²]")), 7, 6, Qt::AlignRight);
    room_constant_ = field("room_constant", u8("Raumkonstante"));
    grid->addWidget(room_constant_, 7, 7, 1, 2);
    grid->setColumnStretch(9, 1);
    column->addWidget(source_box);

    // The size limits belong to the duct run at hand: empty to start with.
    // The plausibility limits stand beside the table.
    auto* limits_box = new QGroupBox(u8("Abmessungen (leer: keine Grenze)"));
    limits_box->setObjectName("box_limits");
    auto* limits = new QGridLayout(limits_box);
    struct Limit {
        QLineEdit** field;
        const char* name;
        const char* caption;
    };
    int row = 0;
    for (const Limit& l : {Limit{&max_width_, "max_b", "max. Breite [mm]"}, Limit{&max_height_, "max_h", "max. Höhe [mm]"},
                           Limit{&max_diameter_, "max_da", "max. Außendurchmesser [mm]"},
                           Limit{&max_length_, "max_l", "max. Länge [mm]"}}) {
        limits->addWidget(new QLabel(u8(l.caption)), row, 0);
        *l.field = field(l.name);
        limits->addWidget(*l.field, row, 1);
        ++row;
    }
    limits->setColumnStretch(2, 1);
    column->addWidget(limits_box);

    auto* families = new QGroupBox(u8("Bauarten"));
    families->setObjectName("box_families");
    auto* family_column = new QVBoxLayout(families);
    auto family = [&](const char* name, calc::CandidateFamily f) {
        auto* b = new QCheckBox(QString::fromUtf8(presentation::family_name(f).data(),
                                                  static_cast<qsizetype>(presentation::family_name(f).size())));
        b->setObjectName(name);
        b->setChecked(true);
        family_column->addWidget(b);
        return b;
    };
    family_blx_ = family("family_blx", calc::CandidateFamily::blx);
    family_dmq_ = family("family_dmq", calc::CandidateFamily::dmq);
    family_dmqk_ = family("family_dmqk", calc::CandidateFamily::dmqk);
    series_ = new QCheckBox(u8("Schalldämpfer in &Reihe"));
    series_->setObjectName("series");
    series_->setToolTip(u8("Auch zwei Schalldämpfer gleichen Querschnitts hintereinander vorschlagen; ohne dieses "
                           "Häkchen nur dann, wenn kein einzelner die Anforderung erfüllt"));
    family_column->addWidget(series_);
    column->addWidget(families);
    column->addStretch();
    return page;
}

QWidget* SelectionWindow::build_results() {
    auto* side = new QWidget;
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);

    status_ = new QLabel;
    status_->setObjectName("status");
    QFont bold = status_->font();
    bold.setBold(true);
    status_->setFont(bold);
    // The notes beside the result wrap: the window fits a laptop's screen.
    status_->setWordWrap(true);
    column->addWidget(status_);

    // The energy figures rest on assumptions: they stay in sight beside the
    // result, editable.
    auto* energy = new QHBoxLayout;
    auto energy_field = [&](const char* name, const char* caption, const char* text, const char* unit) {
        energy->addWidget(new QLabel(u8(caption)));
        auto* e = new QLineEdit(u8(text));
        e->setObjectName(name);
        e->setValidator(new SignedNumberValidator(e));
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(60);
        energy->addWidget(e);
        if (*unit) energy->addWidget(new QLabel(u8(unit)));
        return e;
    };
    efficiency_ = energy_field("efficiency", "Wirkungsgrad", "0,6", "");
    hours_ = energy_field("hours", "Betriebsstunden", "4000", "h/a");
    energy_price_ = energy_field("energy_price", "Strompreis", "0,25", "€/kWh");
    energy->addStretch();
    column->addLayout(energy);
    for (QLineEdit* e : {efficiency_, hours_, energy_price_})
        connect(e, &QLineEdit::textEdited, this, &SelectionWindow::energy_edited);
    energy_note_ = new QLabel(u8(presentation::energy_assumptions_note));
    energy_note_->setObjectName("energy_note");
    energy_note_->setWordWrap(true);
    column->addWidget(energy_note_);

    // The plausibility limits apply to every search unless lifted: they
    // stand in sight beside the result, as the energy assumptions do.
    // The caption on a line of its own, so that the fields fit beside the
    // inputs on a laptop's screen.
    column->addWidget(new QLabel(u8(presentation::limits_note) + u8(" (leer: keine):")));
    auto* limits = new QHBoxLayout;
    auto limit_field = [&](QLineEdit** field, const char* name, const char* caption, double value, const char* unit,
                           const char* tip) {
        auto* label = new QLabel(u8(caption));
        limits->addWidget(label);
        auto* e = new QLineEdit(number(value, 0));
        e->setObjectName(name);
        e->setValidator(new SignedNumberValidator(e));
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(60);
        e->setToolTip(u8(tip));
        limits->addWidget(e);
        limits->addWidget(new QLabel(u8(unit)));
        *field = e;
    };
    limit_field(&max_pressure_loss_, "max_dp", "max. Druckverlust", calc::default_max_pressure_loss, "Pa",
                "Höchster Druckverlust des Schalldämpfers; leer: keine Grenze");
    limit_field(&max_inlet_velocity_, "max_c0", "max. Eintrittsgeschwindigkeit", calc::default_max_inlet_velocity,
                "m/s", "Höchste Eintrittsgeschwindigkeit; leer: keine Grenze");
    limit_field(&max_gap_velocity_, "max_cspalt", "max. Spaltgeschwindigkeit", calc::default_max_gap_velocity, "m/s",
                "Höchste Spaltgeschwindigkeit der Kulissenschalldämpfer; leer: keine Grenze");
    limits->addStretch();
    column->addLayout(limits);
    // Beyond every limit: air too fast for the calculation.
    model_note_ = new QLabel;
    model_note_->setObjectName("model_note");
    model_note_->setWordWrap(true);
    column->addWidget(model_note_);
    for (QLineEdit* e : {max_pressure_loss_, max_inlet_velocity_, max_gap_velocity_})
        connect(e, &QLineEdit::textEdited, this, &SelectionWindow::limits_edited);

    auto* legend = new QLabel(u8("● / fett: Pareto-optimal (kein anderer Kandidat ist zugleich kürzer, verlustärmer "
                                 "und kleiner) · orange: ") +
                              u8(presentation::self_noise_dominates_text) + u8(" (Eigengeräusch ") +
                              u8(presentation::self_noise_estimated_text) + u8(") · ") +
                              u8(presentation::bore_noise_note) + u8(" · ") + u8(presentation::order_note));
    legend->setObjectName("legend");
    legend->setWordWrap(true);
    column->addWidget(legend);
    // Said only while pairs stand in the table.
    series_note_ = new QLabel;
    series_note_->setObjectName("series_note");
    series_note_->setWordWrap(true);
    series_note_->hide();
    column->addWidget(series_note_);

    model_ = new CandidateModel(this);
    table_ = new QTableView;
    table_->setObjectName("candidates");
    table_->setModel(model_);
    table_->setItemDelegate(new CandidateDelegate(table_));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the buttons; the arrow keys choose a row,
    // Enter takes it over.
    table_->setTabKeyNavigation(false);
    table_->installEventFilter(this);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
    table_->verticalHeader()->hide();
    // The recommended order until a header is clicked. A click shows the
    // rows anew, so that equal values stand in catalogue order, as after
    // every keystroke (the view alone would keep the order they had).
    table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    table_->setSortingEnabled(true);
    connect(table_->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this] { widgets::guarded(dialogs_, this, [this] { update_result(); }); });
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!refilling_) widgets::guarded(dialogs_, this, [this] { show_chart(); });
    });
    connect(table_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        widgets::guarded(dialogs_, this, [&] { take_over_row(index); });
    });

    build_chart();
    auto* chart_side = new QWidget;
    auto* chart_column = new QVBoxLayout(chart_side);
    chart_column->setContentsMargins(0, 0, 0, 0);
    chart_column->addWidget(chart_view_, 1);
    chart_note_ = new QLabel;
    chart_note_->setObjectName("chart_note");
    chart_note_->setWordWrap(true);
    chart_column->addWidget(chart_note_);

    // Where nothing qualifies, the table gives way to why.
    explanation_ = new QLabel;
    explanation_->setObjectName("explanation");
    explanation_->setWordWrap(true);
    explanation_->setTextFormat(Qt::PlainText);
    explanation_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    explanation_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    explanation_->setMargin(6);
    auto* explanation_scroll = new QScrollArea;
    explanation_scroll->setObjectName("explanation_area");
    explanation_scroll->setWidget(explanation_);
    explanation_scroll->setWidgetResizable(true);
    table_or_explanation_ = new QStackedWidget;
    table_or_explanation_->addWidget(table_);
    table_or_explanation_->addWidget(explanation_scroll);

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(table_or_explanation_);
    splitter->addWidget(chart_side);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    column->addWidget(splitter, 1);

    auto* buttons = new QHBoxLayout;
    take_over_ = new QPushButton(u8("Ü&bernehmen"));
    take_over_->setObjectName("uebernehmen");
    take_over_->setToolTip(u8("Die Größen des gewählten Kandidaten in das Hauptfenster übernehmen"));
    take_over_->setEnabled(false);
    connect(take_over_, &QPushButton::clicked, this, [this] { widgets::guarded(dialogs_, this, [this] { take_over(); }); });
    as_position_ = new QPushButton(u8("Als &Position übernehmen"));
    as_position_->setObjectName("als_position");
    as_position_->setToolTip(u8("Den gewählten Kandidaten mit Volumenstrom und Anforderung dem Projekt als Position hinzufügen"));
    as_position_->setEnabled(false);
    connect(as_position_, &QPushButton::clicked, this,
            [this] { widgets::guarded(dialogs_, this, [this] { take_over_as_position(); }); });
    auto* close_button = new QPushButton(u8("Schließen"));
    close_button->setObjectName("schliessen");
    connect(close_button, &QPushButton::clicked, this, &QWidget::close);
    // What a take-over did where it is not plain to see (of a pair, the
    // panel shows the first one).
    take_over_note_ = new QLabel;
    take_over_note_->setObjectName("take_over_note");
    take_over_note_->setWordWrap(true);
    buttons->addWidget(take_over_note_, 1);
    buttons->addWidget(as_position_);
    buttons->addWidget(take_over_);
    buttons->addWidget(close_button);
    column->addLayout(buttons);
    return side;
}

void SelectionWindow::build_chart() {
    chart_ = new QChart;
    chart_->legend()->setAlignment(Qt::AlignRight);
    auto* bands = new QBarCategoryAxis;
    bands->setObjectName("axis_bands");
    for (const char* b : band_names) bands->append(u8(b));
    bands->setProperty(german_text, u8("Oktavband [Hz]"));
    level_axis_ = new QValueAxis;
    level_axis_->setObjectName("axis_levels");
    // Short, as the form names the insertion loss: along the plot of a
    // laptop's screen there is room for about 120 px of title.
    level_axis_->setProperty(german_text, u8("Pegel, De [dB]"));
    level_axis_->setLabelFormat("%.0f");
    // The axis keeps the width it measured for two digits when a loud
    // source brings levels of 100 dB and more, and would cut every number
    // to "…"; the numbers are short, and drawn whole they fit beside the
    // title.
    level_axis_->setTruncateLabels(false);
    chart_->addAxis(bands, Qt::AlignBottom);
    chart_->addAxis(level_axis_, Qt::AlignLeft);

    auto add = [&](QXYSeries* s, const char* name, const char* caption, QColor colour, Qt::PenStyle style) {
        s->setObjectName(name);
        s->setProperty(german_text, u8(caption));
        QPen pen(colour);
        pen.setWidthF(2);
        pen.setStyle(style);
        s->setPen(pen);
        s->setColor(colour);
        chart_->addSeries(s);
        s->attachAxis(bands);
        s->attachAxis(level_axis_);
    };
    source_series_ = new QLineSeries;
    add(source_series_, "series_source", "Lw Quelle", QColor(90, 90, 90), Qt::SolidLine);
    de_series_ = new QLineSeries;
    add(de_series_, "series_de", "De Einfügungsdämpfung", QColor(30, 90, 200), Qt::SolidLine);
    required_series_ = new QScatterSeries;
    required_series_->setMarkerSize(9);
    // Green beside the blue of what the candidate achieves.
    add(required_series_, "series_required", "De gefordert (mit Reserve)", QColor(20, 150, 70), Qt::SolidLine);
    self_noise_series_ = new QLineSeries;
    add(self_noise_series_, "series_self_noise", "", QColor(230, 140, 20), Qt::DashLine);
    self_noise_series_->setProperty(german_text, u8("Eigengeräusch (") + u8(presentation::self_noise_estimated_text) + u8(")"));
    downstream_series_ = new QLineSeries;
    add(downstream_series_, "series_downstream", "Lw hinter dem Schalldämpfer", QColor(200, 30, 30), Qt::SolidLine);
    target_bands_series_ = new QScatterSeries;
    target_bands_series_->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    target_bands_series_->setMarkerSize(9);
    add(target_bands_series_, "series_target_bands", "Lw zulässig je Oktave", QColor(120, 0, 0), Qt::SolidLine);
    target_nr_series_ = new QLineSeries;
    add(target_nr_series_, "series_target_nr", "Lw zulässig für die NR-Kurve im Raum", QColor(120, 0, 0),
        Qt::DashDotLine);

    chart_view_ = new QChartView(chart_);
    // A few dozen items that move with every new range: the scene finds
    // them faster by looking at each than by keeping a spatial index up to
    // date at every keystroke.
    chart_view_->scene()->setItemIndexMethod(QGraphicsScene::NoIndex);
    chart_view_->setObjectName("chart");
    chart_view_->setRenderHint(QPainter::Antialiasing);
    chart_view_->setMinimumHeight(220);
    connect(chart_, &QChart::plotAreaChanged, this, [this](const QRectF& plot) { fit_chart_height(plot); });
    write_chart_texts();
}

// A chart is no widget: the switch of the language does not reach its
// names and titles. Each keeps its German beside it.
void SelectionWindow::write_chart_texts() {
    for (QAbstractSeries* s : chart_->series()) s->setName(ui::shown(s->property(german_text).toString()));
    for (QAbstractAxis* a : chart_->axes()) a->setTitleText(ui::tr(a->property(german_text).toString()));
    fit_chart_height(chart_->plotArea());
}

// The level axis' title stands along the plot and is cut short where the
// plot is lower than the title is long: the chart is kept at least that
// high, with what the chart itself takes above and below the plot (its
// title, the band axis, the margins) as it has laid them out. Called when
// the plot's area changes, which a keystroke seldom does. The title is
// measured in the font the chart's theme gives it once the axis is in the
// chart (bold, larger than the axis' own default), with the margins of the
// text item it is drawn in (4 px on each side) and a little room.
void SelectionWindow::fit_chart_height(const QRectF& plot) {
    if (plot.height() <= 0) return;
    const int title = QFontMetrics(level_axis_->titleFont()).horizontalAdvance(level_axis_->titleText()) + 2 * 4 + 6;
    const int around = chart_view_->height() - static_cast<int>(std::floor(plot.height()));
    const int wanted = std::max(220, title + around);
    if (chart_view_->minimumHeight() < wanted) chart_view_->setMinimumHeight(wanted);
}

// ---------------------------------------------------------------------------
// Showing

void SelectionWindow::open(const QString& volume_flow) {
    flow_->setText(volume_flow);  // a changed text runs the search
    // Wide enough for the table's columns where the screen has room; on a
    // laptop's screen within it, the buttons in sight.
    widgets::place_on_screen(this, QSize(1500, 860));
    show();
    raise();
    activateWindow();
    required_[0]->setFocus(Qt::OtherFocusReason);
}

void SelectionWindow::set_internal_mode(bool internal) {
    if (internal == internal_) return;
    internal_ = internal;
    update_result();
}

// The target's own fields are open only while that target is chosen.
void SelectionWindow::target_kind_changed() {
    const int kind = target_kind_->currentIndex();
    target_lwa_->setEnabled(kind == static_cast<int>(calc::TargetKind::lwa));
    for (QLineEdit* e : target_bands_) e->setEnabled(kind == static_cast<int>(calc::TargetKind::bands));
    const bool in_room = kind == static_cast<int>(calc::TargetKind::nr) || kind == static_cast<int>(calc::TargetKind::lpa);
    target_nr_->setEnabled(kind == static_cast<int>(calc::TargetKind::nr));
    target_lpa_->setEnabled(kind == static_cast<int>(calc::TargetKind::lpa));
    for (QLineEdit* e : {room_distance_, room_directivity_, room_constant_}) e->setEnabled(in_room);
}

// A candidate's identity in the catalogue: family, variant or packing,
// sizes; of a pair, also the first one's packing and length.
SelectionWindow::Choice SelectionWindow::choice_of(const calc::Candidate& c) {
    Choice choice{c.family, c.kind, c.b, c.h, c.dn, c.l};
    if (c.is_series()) {
        choice.series = true;
        choice.first_kind = c.parts.front().kind;
        choice.first_l = c.parts.front().l;
    }
    return choice;
}

const calc::Candidate* SelectionWindow::chosen() const {
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    if (rows.isEmpty()) return nullptr;
    if (!rows.first().isValid()) return nullptr;
    return &model_->candidate(rows.first().row());
}

// ---------------------------------------------------------------------------
// Reading and searching

std::optional<SelectionWindow::Inputs> SelectionWindow::read_inputs(QString& problem) const {
    // Empty is no requirement; any other text must be a number.
    auto value = [](const QLineEdit* e) -> std::optional<double> {
        const std::string text = core_text(e);
        if (text.empty()) return std::nullopt;
        return calc::str_to_float(text);
    };
    using calc::SelectionField;
    using calc::SelectionProblem;
    try {
        Inputs in;
        calc::Requirement& r = in.requirement;
        in.volume_flow = value(flow_).value_or(0);
        for (std::size_t i = 0; i < 8; ++i) r.insertion_loss[i] = value(required_[i]);
        r.reserve = value(reserve_).value_or(0);

        // A source is all eight bands or none.
        std::array<std::optional<double>, 8> source;
        bool any = false;
        for (std::size_t i = 0; i < 8; ++i) {
            source[i] = value(source_[i]);
            any = any || source[i];
        }
        if (any) {
            calc::acoustics::Spectrum levels{};
            for (std::size_t i = 0; i < 8; ++i) {
                if (!source[i]) {
                    problem = ui::shown(presentation::selection_problem_message(
                        SelectionProblem{SelectionField::source, static_cast<int>(i)}));
                    return std::nullopt;
                }
                levels[i] = *source[i];
            }
            r.source = levels;
        }

        // A target whose value is still empty is no target yet.
        switch (static_cast<calc::TargetKind>(target_kind_->currentIndex())) {
            case calc::TargetKind::none: break;
            case calc::TargetKind::lwa:
                if (const auto lwa = value(target_lwa_)) {
                    r.target.kind = calc::TargetKind::lwa;
                    r.target.lwa = *lwa;
                }
                break;
            case calc::TargetKind::bands: {
                bool given = false;
                for (std::size_t i = 0; i < 8; ++i) {
                    r.target.bands[i] = value(target_bands_[i]);
                    given = given || r.target.bands[i];
                }
                if (given) r.target.kind = calc::TargetKind::bands;
                break;
            }
            case calc::TargetKind::nr:
                if (const auto nr = value(target_nr_)) {
                    r.target.kind = calc::TargetKind::nr;
                    r.target.nr = *nr;
                }
                break;
            case calc::TargetKind::lpa:
                if (const auto lpa = value(target_lpa_)) {
                    r.target.kind = calc::TargetKind::lpa;
                    r.target.lpa = *lpa;
                }
                break;
        }
        // The room belongs to the targets in it.
        if (r.target.kind == calc::TargetKind::nr || r.target.kind == calc::TargetKind::lpa) {
            const auto distance = value(room_distance_), q = value(room_directivity_),
                       room_constant = value(room_constant_);
            if (distance && q && room_constant) r.room = calc::acoustics::Room{*distance, *q, *room_constant};
        }

        calc::Limits& l = r.limits;
        l.pressure_loss = value(max_pressure_loss_);
        l.inlet_velocity = value(max_inlet_velocity_);
        l.gap_velocity = value(max_gap_velocity_);
        l.width = value(max_width_);
        l.height = value(max_height_);
        l.diameter = value(max_diameter_);
        l.length = value(max_length_);
        l.blx = family_blx_->isChecked();
        l.dmq = family_dmq_->isChecked();
        l.dmqk = family_dmqk_->isChecked();
        r.series = series_->isChecked();

        in.energy.efficiency = value(efficiency_).value_or(0);
        in.energy.hours_per_year = value(hours_).value_or(0);
        in.energy.price_per_kwh = value(energy_price_).value_or(0);

        if (const auto p = calc::check_selection_inputs(in.volume_flow, r, in.energy)) {
            problem = ui::shown(presentation::selection_problem_message(*p));
            return std::nullopt;
        }
        return in;
    } catch (const calc::CalcError& e) {
        problem = ui::shown(presentation::message(e));
        return std::nullopt;
    }
}

void SelectionWindow::set_energy(const calc::acoustics::EnergyAssumptions& energy) {
    const QLocale german(QLocale::German, QLocale::Germany);
    auto show = [&](QLineEdit* e, double v) {
        const QString text = ui::field_text(german.toString(v, 'g', 12).remove(german.groupSeparator()).toStdString());
        if (e->text() != text) e->setText(text);
    };
    show(efficiency_, energy.efficiency);
    show(hours_, energy.hours_per_year);
    show(energy_price_, energy.price_per_kwh);
}

SelectionWindow::EnergyFields SelectionWindow::energy_fields() const {
    auto value = [](const QLineEdit* e) -> std::optional<double> {
        const std::string text = core_text(e);
        if (text.empty()) return std::nullopt;
        try {
            return calc::str_to_float(text);
        } catch (const calc::CalcError&) {
            return std::nullopt;
        }
    };
    return {value(efficiency_), value(hours_), value(energy_price_)};
}

// A limit as the program writes a number: shortest form, decimal comma.
void SelectionWindow::set_limits(std::optional<double> pressure_loss, std::optional<double> inlet_velocity,
                                 std::optional<double> gap_velocity) {
    const QLocale german(QLocale::German, QLocale::Germany);
    auto show = [&](QLineEdit* e, std::optional<double> v) {
        const QString text =
            v ? ui::field_text(german.toString(*v, 'g', 12).remove(german.groupSeparator()).toStdString()) : QString();
        if (e->text() != text) e->setText(text);
    };
    show(max_pressure_loss_, pressure_loss);
    show(max_inlet_velocity_, inlet_velocity);
    show(max_gap_velocity_, gap_velocity);
}

SelectionWindow::LimitFields SelectionWindow::limit_fields() const {
    auto field = [](const QLineEdit* e) {
        LimitField f;
        const std::string text = core_text(e);
        f.empty = text.empty();
        if (f.empty) return f;
        try {
            f.value = calc::str_to_float(text);
        } catch (const calc::CalcError&) {
        }
        return f;
    };
    return {field(max_pressure_loss_), field(max_inlet_velocity_), field(max_gap_velocity_)};
}

void SelectionWindow::update_result() {
    QString problem;
    std::optional<Inputs> in = read_inputs(problem);
    if (!in) {
        // A plainly wrong input empties the table and the chart: results of
        // other inputs beside the message would read as the answer to what
        // is typed now, and could be taken over by mistake.
        checked_ = 0;
        shown_inputs_.reset();
        show_candidates({}, {false, false, false, internal_});
        show_explanation(std::nullopt);
        series_note_->hide();
        take_over_note_->clear();
        model_note_->clear();
        show_problem(problem);
        take_over_->setEnabled(false);
        as_position_->setEnabled(false);
        clear_chart({});
        return;
    }

    calc::SelectionResult result = search_.run(in->volume_flow, in->requirement, in->energy, internal_);
    checked_ = result.checked;
    shown_inputs_ = std::move(in);
    const calc::Requirement& r = shown_inputs_->requirement;
    const CandidateColumns columns{r.source.has_value(), r.room.has_value(),
                                   r.target.kind == calc::TargetKind::nr && r.room.has_value(), internal_};
    const auto pairs = std::count_if(result.candidates.begin(), result.candidates.end(),
                                     [](const calc::Candidate& c) { return c.is_series(); });
    // The recommended order until a header is clicked; then the column's
    // order, equal values in catalogue order.
    if (table_->horizontalHeader()->sortIndicatorSection() < 0) presentation::sort_recommended(result.candidates);
    const QScopedValueRollback refilling(refilling_, true);
    show_candidates(std::move(result.candidates), columns);
    show_explanation(result.explanation);
    take_over_note_->setText({});  // unlike clear(), no repaint when already empty

    // The count is of single silencers, out of the catalogue; pairs are
    // counted apart.
    QString status = ui::tr("%1 von %2 Kandidaten erfüllen die Anforderung")
                         .arg(model_->rowCount() - static_cast<int>(pairs))
                         .arg(result.checked);
    if (pairs > 0) status += u8(" ") + ui::tr("und %1 Reihen aus zwei").arg(pairs);
    if (result.with_series && !r.series)
        status += u8(" ") + ui::tr("(keiner allein genügt: zwei in Reihe mitgesucht)");
    if (result.faulty > 0) status += u8(" ") + ui::tr("(%1 nicht berechenbar)").arg(result.faulty);
    status_->setText(status);
    model_note_->setText(result.outside_model > 0 ? ui::tr("%1 Kandidaten mit Luft schneller als 100 m/s liegen "
                                                           "außerhalb des Rechenmodells (nicht gezeigt).")
                                                        .arg(result.outside_model)
                                                  : QString());
    status_->setPalette(palette());
    series_note_->setVisible(pairs > 0);
    if (pairs > 0) series_note_->setText(ui::tr(presentation::series_note));

    const calc::acoustics::EnergyAssumptions& e = shown_inputs_->energy;
    energy_note_->setText(ui::tr(presentation::energy_assumptions_note) + u8(": ") +
                          ui::shown(u8("Wirkungsgrad ") + number(e.efficiency, 2)) + u8(", ") +
                          ui::field_text(number(e.hours_per_year, 0).toStdString()) + u8(" h/a, ") +
                          ui::field_text(number(e.price_per_kwh, 2).toStdString()) + u8(" €/kWh"));

    // The user's choice is chosen again where it still qualifies.
    if (choice_) {
        for (int row = 0; row < model_->rowCount(); ++row) {
            if (!(choice_of(model_->candidate(row)) == *choice_)) continue;
            const QModelIndex at = model_->index(row, 0);
            table_->selectionModel()->setCurrentIndex(
                at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            table_->scrollTo(at);
            break;
        }
    }
    show_chart();
}

void SelectionWindow::show_candidates(std::vector<calc::Candidate> candidates, CandidateColumns columns) {
    const bool other_columns = !(model_->columns() == columns);
    model_->set_candidates(std::move(candidates), columns);
    if (other_columns) fit_columns();
}

// Each column as wide as its header or the widest text it can show, in
// the bold of the Pareto rows; set when the columns change, not measured
// over the rows at every keystroke.
void SelectionWindow::fit_columns() {
    QFont bold = table_->font();
    bold.setBold(true);
    const QFontMetrics cell(bold);
    const QFontMetrics header(table_->horizontalHeader()->font());
    const int padding = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table_) + 6;
    const int sort_arrow = style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, table_) + 8;
    for (int c = 0; c < model_->columnCount(); ++c) {
        const int text = cell.horizontalAdvance(model_->widest_text(c));
        const int caption = header.horizontalAdvance(model_->headerData(c, Qt::Horizontal).toString()) + sort_arrow;
        table_->setColumnWidth(c, std::max(text, caption) + padding);
    }
}

// Why nothing qualifies, line by line: each template in the interface's
// language, its numbers and names after it (the numbers are written with
// the comma and take the interface's mark here).
void SelectionWindow::show_explanation(const std::optional<calc::Explanation>& explanation) {
    const bool empty = model_->rowCount() == 0 && shown_inputs_.has_value();
    if (!empty) {
        table_or_explanation_->setCurrentIndex(0);
        explanation_->clear();
        return;
    }
    QStringList lines{ui::tr("Warum keiner passt:")};
    if (explanation) {
        for (const presentation::TextLine& line :
             presentation::explanation_lines(*explanation, shown_inputs_->requirement, ',')) {
            std::vector<std::string> args;
            for (const std::string& a : line.args) args.push_back(ui::shown(a).toStdString());
            lines << QString::fromStdString(presentation::filled(ui::tr(line.text).toStdString(), args));
        }
    } else {
        // Nothing was asked beyond the limits and the families: they leave
        // nothing.
        lines << ui::tr("Kein Schalldämpfer des Katalogs liegt innerhalb der Grenzen und der gewählten Bauarten.");
    }
    explanation_->setText(lines.join(u8("\n")));
    table_or_explanation_->setCurrentIndex(1);
}

void SelectionWindow::show_problem(const QString& message) {
    status_->setText(message);
    QPalette p = status_->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    status_->setPalette(p);
}

// ---------------------------------------------------------------------------
// The chart

// A tick every 10 dB, the count set before the range, so that the range's
// labels are measured with it. An axis whose range is set, even to the
// same, lays the chart out anew.
void SelectionWindow::set_level_range(double low, double high) {
    if (level_axis_->min() == low && level_axis_->max() == high) return;
    level_axis_->setTickCount(static_cast<int>(std::lround((high - low) / 10)) + 1);
    level_axis_->setRange(low, high);
}

// The chart shows exactly `lines`, each with its points, and the level axis
// in whole tens around them (0 dB always in sight). Only what changes is
// touched: the chart repaints every series that is set and lays its axes
// out anew with every range, and this runs at every keystroke.
void SelectionWindow::draw_chart(const ChartLines& lines, const QString& title, const QString& note) {
    double low = 0, high = 50;
    if (!lines.empty()) {
        low = std::numeric_limits<double>::infinity();
        high = -low;
    }
    for (QXYSeries* s : {static_cast<QXYSeries*>(source_series_), static_cast<QXYSeries*>(de_series_),
                         static_cast<QXYSeries*>(required_series_), static_cast<QXYSeries*>(self_noise_series_),
                         static_cast<QXYSeries*>(downstream_series_), static_cast<QXYSeries*>(target_bands_series_),
                         static_cast<QXYSeries*>(target_nr_series_)}) {
        const auto line = std::find_if(lines.begin(), lines.end(), [s](const auto& l) { return l.first == s; });
        const bool visible = line != lines.end();
        if (visible) {
            if (s->points() != line->second) s->replace(line->second);
            for (const QPointF& p : line->second) {
                low = std::min(low, std::floor(p.y() / 10) * 10);
                high = std::max(high, std::ceil(p.y() / 10) * 10);
            }
        } else if (s->count() > 0) {
            s->clear();
        }
        if (s->isVisible() != visible) s->setVisible(visible);
        for (QLegendMarker* m : chart_->legend()->markers(s))
            if (m->isVisible() != visible) m->setVisible(visible);
    }
    set_level_range(std::min(0.0, low), std::max(10.0, high));
    if (chart_->title() != title) chart_->setTitle(title);
    chart_note_->setText(note);
    cache_chart_lines();
}

// The grid, the ticks and the axes' lines stay where they are from one
// keystroke to the next, while the series over them change: each is kept
// as a picture of itself: drawn anew, antialiased, they cost three times
// what their pictures cost. The axes make line items as their ticks need
// them, so new ones are looked for each time.
void SelectionWindow::cache_chart_lines() {
    if (!chart_->scene()) return;
    for (QGraphicsItem* item : chart_->scene()->items())
        if (item->type() == QGraphicsLineItem::Type && item->cacheMode() == QGraphicsItem::NoCache)
            item->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
}

void SelectionWindow::clear_chart(const QString& note) { draw_chart({}, {}, note); }

// Everything the chart draws is a sound power level per band, or the
// insertion loss as the difference of two: the source, what leaves the
// silencer, the silencer's own noise, and the target. An NR target is a
// sound pressure level in the room; it is drawn as the sound power that may
// leave the duct for it (the NR curve less the room correction), so that
// the downstream spectrum meets it exactly where the rating in the room
// meets the NR value. An L_WA or L_pA target is one A-weighted number, no
// band level: it is written beside the chart.
void SelectionWindow::show_chart() {
    const calc::Candidate* c = chosen();
    take_over_->setEnabled(c != nullptr);
    as_position_->setEnabled(c != nullptr && shown_inputs_.has_value());
    if (c) choice_ = choice_of(*c);
    if (!c || !shown_inputs_) {
        clear_chart(shown_inputs_ ? ui::tr("Einen Kandidaten in der Tabelle wählen: sein Spektrum erscheint hier.")
                                  : QString());
        return;
    }
    const calc::Requirement& r = shown_inputs_->requirement;
    QStringList notes;
    ChartLines lines;

    lines.emplace_back(de_series_, points_of(c->de));
    if (std::any_of(r.insertion_loss.begin(), r.insertion_loss.end(), [](const auto& b) { return b.has_value(); }))
        lines.emplace_back(required_series_, points_of(r.insertion_loss, r.reserve));
    if (r.source && c->lw_out) {
        lines.emplace_back(source_series_, points_of(*r.source));
        lines.emplace_back(downstream_series_, points_of(*c->lw_out));
        // The self-noise spectrum is the candidate's own estimate, shaped
        // by the velocity its flow noise follows.
        if (c->self_noise_bands) {
            lines.emplace_back(self_noise_series_, points_of(*c->self_noise_bands));
            notes << u8("Eigengeräusch im Oktavspektrum ") + u8(presentation::self_noise_estimated_text) +
                         u8(" aus ") + number(*c->lw, 0) + u8(" dB(A)");
            if (c->lw_estimated) notes << u8(presentation::bore_noise_note);
        } else {
            notes << u8(presentation::self_noise_missing_text);
        }
        if (c->lwa_out) notes << u8("LWA hinter dem Schalldämpfer ") + number(*c->lwa_out, 1) + u8(" dB(A)");
        // The whole NR curve the target allows, as the search reads it.
        const double allowed_nr = std::floor(r.target.nr);
        switch (r.target.kind) {
            case calc::TargetKind::none: break;
            case calc::TargetKind::lwa: notes << u8("zulässig ") + number(r.target.lwa, 1) + u8(" dB(A)"); break;
            case calc::TargetKind::bands: lines.emplace_back(target_bands_series_, points_of(r.target.bands)); break;
            case calc::TargetKind::nr:
                if (r.room) {
                    lines.emplace_back(target_nr_series_,
                                       points_of(calc::acoustics::nr_power_limit(allowed_nr, *r.room)));
                    const QString name = ui::shown(u8("Lw zulässig für NR ") + number(allowed_nr, 0) + u8(" im Raum"));
                    if (target_nr_series_->name() != name) target_nr_series_->setName(name);
                }
                if (c->nr) {
                    QString note = u8("NR im Raum ") + number(*c->nr, 0) + u8(" (zulässig NR ") + number(allowed_nr, 0);
                    if (c->nr_margin) note += u8(", Reserve ") + number(*c->nr_margin, 0) + u8(" NR-Punkte");
                    notes << note + u8(")");
                }
                break;
            case calc::TargetKind::lpa:
                if (c->lpa)
                    notes << u8("L_pA im Raum ") + number(*c->lpa, 1) + u8(" dB(A) (zulässig ") +
                                 number(r.target.lpa, 1) + u8(" dB(A))");
                break;
        }
    }
    if (c->self_noise_dominates != std::array<bool, 8>{}) {
        QStringList bands;
        for (int i = 0; i < 8; ++i)
            if (c->self_noise_dominates[static_cast<std::size_t>(i)]) bands << u8(band_hz_texts[i]);
        notes << u8(presentation::self_noise_dominates_text) + u8(": ") + bands.join(u8(", "));
    }
    // Each note in the interface's language, numbers with its decimal mark.
    for (QString& note : notes) note = ui::shown(note);
    draw_chart(lines, ui::shown(presentation::candidate_designation(*c)), notes.join(u8(" · ")));
}

// ---------------------------------------------------------------------------
// Taking a candidate over

// A panel holds one silencer: of a pair, it gets the first in flow
// direction, and the note says so and names the second.
void SelectionWindow::take_over() {
    const calc::Candidate* c = chosen();
    if (!c) return;
    if (!c->is_series()) {
        take_over_note_->clear();
        emit take_over_wanted(*c);
        return;
    }
    const calc::Candidate first = c->parts.front();
    const calc::Candidate second = c->parts.back();
    take_over_note_->setText(
        ui::tr("Zwei in Reihe: das Hauptfenster zeigt den ersten, %1; dahinter folgt %2.")
            .arg(ui::shown(presentation::candidate_designation(first)), ui::shown(presentation::candidate_designation(second))));
    emit take_over_wanted(first);
}

void SelectionWindow::take_over_as_position() {
    const calc::Candidate* c = chosen();
    if (c && shown_inputs_) emit position_wanted(*c, shown_inputs_->volume_flow, shown_inputs_->requirement);
}

// Enter or Return on the table takes the chosen row over, as "Übernehmen"
// does; without a chosen row the key goes on.
bool SelectionWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && chosen()) {
            widgets::guarded(dialogs_, this, [this] { take_over(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SelectionWindow::take_over_row(const QModelIndex& index) {
    if (!index.isValid()) return;
    table_->selectionModel()->setCurrentIndex(index,
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    take_over();
}

}  // namespace tools
