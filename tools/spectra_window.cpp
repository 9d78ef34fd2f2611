// SPDX-License-Identifier: MIT
#include "tools/spectra_window.hpp"

#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

#include "presentation/selection_texts.hpp"
#include "widgets/tool_window.hpp"
#include "widgets/ui_language.hpp"

namespace tools {

namespace {

// Two ways into a QString from UTF-8: the C-string form reads up to the terminating null, and the
// string_view form uses the view's own length, so the view need not end in a null.
QString u8(const char* s) { return QString::fromUtf8(s); }
QString u8(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The labels of the eight category positions on the horizontal axis. Value i of a record's de
// array is drawn at category i, so these labels must stay in the same order as that array.
constexpr const char* band_names[8] = {"63", "125", "250", "500", "1k", "2k", "4k", "8k"};

// Everything needed to draw one family: the engine's family, the name that family_name turns into
// text, the text id of its designation, the object name of its series (which also makes up the
// legend label's name) and its pen colour.
struct Shown {
    presentation::Family family;
    calc::CandidateFamily name;  // the family's name as the selection writes it
    presentation::TextId designation;
    const char* object_name;
    QColor colour;
};
// The order in which legend rows are built and in which refresh walks the families. The arrays
// series_, legend_ and legend_marks_ are indexed by the enum value, not by the position in this
// list.
constexpr presentation::Family families[] = {presentation::Family::blx, presentation::Family::dmq,
                                             presentation::Family::dmqk, presentation::Family::blxv};

// A Family value outside the four cases leaves the switch and gets a value-initialised Shown,
// whose object_name is null.
Shown shown(presentation::Family f) {
    using presentation::Family;
    using presentation::TextId;
    switch (f) {
        case Family::blx:
            return {f, calc::CandidateFamily::blx, TextId::blx_designation, "series_blx", QColor(30, 90, 200)};
        case Family::dmq:
            return {f, calc::CandidateFamily::dmq, TextId::dmq_designation, "series_dmq", QColor(200, 30, 30)};
        case Family::dmqk:
            return {f, calc::CandidateFamily::dmqk, TextId::dmqk_designation, "series_dmqk", QColor(30, 150, 60)};
        case Family::blxv:
            return {f, calc::CandidateFamily::blxv, TextId::blxv_designation, "series_blxv", QColor(150, 60, 170)};
    }
    return {};
}

}  // namespace

// Both axes are added to the chart before any series attaches to them, because a Qt Charts series
// attaches only to an axis that is already in its chart.
SpectraWindow::SpectraWindow(const presentation::Engine& engine, QWidget* variable_panel, QWidget* parent)
    : QWidget(parent, Qt::Window), engine_(engine), variable_panel_(variable_panel) {
    setObjectName("spektren");
    setWindowTitle(u8("Spektren vergleichen"));

    chart_ = new QChart;
    // The names are long ("Rohrschalldämpfer mit Kern: DMQ-K - 500 x
    // 1000"): the legend is a list of its own under the chart.
    chart_->legend()->hide();
    auto* legend = new QWidget;
    legend->setObjectName("legend");
    auto* legend_rows = new QGridLayout(legend);
    legend_rows->setContentsMargins(12, 0, 12, 0);
    // Column 1 holds the names and takes all spare width. Column 0 keeps each swatch at the width
    // of its pixmap.
    legend_rows->setColumnStretch(1, 1);
    int legend_row = 0;
    auto* bands = new QBarCategoryAxis;
    for (const char* b : band_names) bands->append(u8(b));
    // Kept as a QAbstractAxis only so that write_titles can set its title again after a language
    // switch.
    band_axis_ = bands;
    level_axis_ = new QValueAxis;
    level_axis_->setLabelFormat("%.0f");
    write_titles();
    chart_->addAxis(bands, Qt::AlignBottom);
    chart_->addAxis(level_axis_, Qt::AlignLeft);
    for (presentation::Family f : families) {
        const Shown s = shown(f);
        auto* series = new QLineSeries;
        series->setObjectName(s.object_name);
        // A provisional name. Refresh replaces it with the family name plus the designation, or
        // plus the "nicht berechnet" note.
        series->setName(ui::tr(u8(presentation::family_name(s.name))));
        QPen pen(s.colour);
        pen.setWidthF(2);
        series->setPen(pen);
        series->setPointsVisible(true);
        chart_->addSeries(series);
        series->attachAxis(bands);
        series->attachAxis(level_axis_);
        // The index is the enum value, so presentation::family_count must be greater than each of
        // the four Family values used here.
        series_[static_cast<std::size_t>(f)] = series;

        // The line with a point on it, as the chart draws the series.
        const int h = fontMetrics().height();
        QPixmap swatch(2 * h, h);
        swatch.fill(Qt::transparent);
        QPainter p(&swatch);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(pen);
        p.drawLine(QPointF(1, h / 2.0), QPointF(2 * h - 1, h / 2.0));
        p.setBrush(s.colour);
        p.drawEllipse(QPointF(h, h / 2.0), 3, 3);
        // The painter is ended before the pixmap is handed to the label, so the label gets a
        // finished picture.
        p.end();
        auto* mark = new QLabel;
        mark->setPixmap(swatch);
        auto* name = new QLabel;
        // For the blx family this gives the label the object name "legend_series_blx".
        name->setObjectName(QStringLiteral("legend_") + QString::fromLatin1(s.object_name));
        // Plain text, so that a designation containing '<' or '&' is shown as written and not read
        // as markup.
        name->setTextFormat(Qt::PlainText);
        legend_rows->addWidget(mark, legend_row, 0);  // in the order of the panels
        legend_rows->addWidget(name, legend_row++, 1);
        // Both labels of a row are stored under the family's index, so that refresh can show or
        // hide the swatch and the name together.
        legend_[static_cast<std::size_t>(f)] = name;
        legend_marks_[static_cast<std::size_t>(f)] = mark;
    }

    chart_view_ = new QChartView(chart_);
    chart_view_->setObjectName("chart");
    chart_view_->setRenderHint(QPainter::Antialiasing);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chart_view_, 1);
    layout->addWidget(legend);
    widgets::close_with_keys(this);

    // The variable panel's series comes and goes with the panel.
    if (variable_panel_) variable_panel_->installEventFilter(this);
    // The chart titles and the series names are built with ui::tr, so both are rebuilt here. While
    // the window is hidden, refresh returns at once, and the next show redraws it.
    connect(&ui::events(), &ui::LanguageEvents::changed, this, [this] {
        write_titles();
        refresh();
    });
}

void SpectraWindow::write_titles() {
    chart_->setTitle(ui::tr("Einfügungsdämpfung De der Schalldämpfer im Hauptfenster"));
    band_axis_->setTitleText(ui::tr("Oktavband [Hz]"));
    level_axis_->setTitleText(ui::tr("De [dB]"));
}

void SpectraWindow::open() {
    widgets::place_on_screen(this, QSize(760, 480));
    show();  // draws what the main window shows now
    raise();
    activateWindow();
}

// Recalculations made while the window was hidden were skipped by refresh, so each show brings the
// chart up to date.
void SpectraWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

// Only the panel's show and hide relative to its parent trigger a redraw. Every event is passed on
// to QWidget::eventFilter, so none is swallowed.
bool SpectraWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == variable_panel_ && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        refresh();
    return QWidget::eventFilter(watched, event);
}

// A panel's series shows its record while the record belongs to the inputs
// the panel shows: a family whose last calculation failed keeps its name in
// the legend, marked, and draws nothing. The variable panel counts only
// while it is open and its gap check passes (otherwise the panel hides its
// bands too).
void SpectraWindow::refresh() {
    // While hidden, a recalculation of the main window costs this window nothing.
    if (!isVisible()) return;
    // low starts at +inf and high at -inf, so the first value drawn sets both. If no series is
    // drawn, low stays above high.
    double low = std::numeric_limits<double>::infinity(), high = -low;
    for (presentation::Family f : families) {
        QLineSeries* series = series_[static_cast<std::size_t>(f)];
        const Shown s = shown(f);
        // Every family except blxv is always open. blxv needs the panel to exist, not to be
        // explicitly hidden (isHidden, not isVisible) and the engine's gap check to have passed.
        const bool open = f != presentation::Family::blxv ||
                          (variable_panel_ && !variable_panel_->isHidden() && engine_.blxv_view.gap_ok);
        const bool current = engine_.status(f).current();
        // The chart's own legend is hidden, but its markers are kept in step with the labels below
        // the chart.
        for (QLegendMarker* m : chart_->legend()->markers(series)) m->setVisible(open);
        legend_marks_[static_cast<std::size_t>(f)]->setVisible(open);
        legend_[static_cast<std::size_t>(f)]->setVisible(open);
        series->setVisible(open && current);
        // A closed row is hidden, so its name gets no suffix. An open family whose record is not
        // current gets the bare name plus the translated "(nicht berechnet)" and draws no points.
        if (!open || !current) {
            series->clear();
            series->setName(ui::tr(u8(presentation::family_name(s.name))) +
                            (open ? u8(" (") + ui::tr("nicht berechnet") + u8(")") : QString()));
            legend_[static_cast<std::size_t>(f)]->setText(series->name());
            continue;
        }
        // The record is picked by family. Any family other than blx, dmq and dmqk falls through to
        // BLXV.
        const std::array<double, 8>& de = f == presentation::Family::blx    ? engine_.BLX.de
                                          : f == presentation::Family::dmq  ? engine_.DMQ.de
                                          : f == presentation::Family::dmqk ? engine_.DMQK.de
                                                                            : engine_.BLXV.de;
        QList<QPointF> points;
        // x is the band index 0 to 7, the same position as the category label in band_names.
        for (int i = 0; i < 8; ++i) {
            const double v = de[static_cast<std::size_t>(i)];
            points.append(QPointF(i, v));
            low = std::min(low, v);
            high = std::max(high, v);
        }
        series->replace(points);
        // A drawn series is named "family name: designation", and the legend label copies that
        // name.
        series->setName(ui::tr(u8(presentation::family_name(s.name))) + u8(": ") +
                        ui::shown(engine_.texts[s.designation]));
        legend_[static_cast<std::size_t>(f)]->setText(series->name());
    }
    // Whole tens around the curves, 0 dB always in sight.
    if (low > high) low = high = 0;
    // Example: low -3.2 and high 27.5 give bottom min(0, floor(-0.32)*10) = -10 and top max(10,
    // ceil(2.75)*10) = 30.
    const double bottom = std::min(0.0, std::floor(low / 10) * 10), top = std::max(10.0, std::ceil(high / 10) * 10);
    level_axis_->setRange(bottom, top);
    // For the range -10 to 30, (30 - (-10)) / 10 = 4 gives 5 ticks at -10, 0, 10, 20 and 30.
    // lround absorbs any floating-point remainder in the division.
    level_axis_->setTickCount(static_cast<int>(std::lround((top - bottom) / 10)) + 1);  // every 10 dB
}

}  // namespace tools
