// SPDX-License-Identifier: MIT
// "Auslegung nach Anforderung": every catalogue silencer computed for one
// volume flow and kept when it meets what the duct must achieve, the
// required insertion loss per octave band or a source with a target
// downstream, within limits of pressure loss, velocity and size. The
// plausibility limits (pressure loss, inlet and gap velocity) stand beside
// the table with the values a planner applies without thinking; an emptied
// field lifts its limit. The table follows every keystroke, in the
// recommended order until a header is clicked; a search that finds nothing
// says why in its place. The chart shows the spectra of the candidate
// chosen in it; "Übernehmen" (or a double-click, or Enter in the table)
// hands the candidate (of two in series, the first) to the main window,
// which sets its panel to those sizes.
#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/selection.hpp"

class QCheckBox;
class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QLineSeries;
class QPushButton;
class QScatterSeries;
class QXYSeries;
class QStackedWidget;
class QTableView;
class QValueAxis;

namespace widgets {
class Dialogs;
}

namespace tools {

class CandidateModel;
struct CandidateColumns;

class SelectionWindow : public QWidget {
    Q_OBJECT
public:
    // `internal_mode`: the prices of the maker's staff are shown.
    SelectionWindow(widgets::Dialogs& dialogs, bool internal_mode, QWidget* parent = nullptr);
    ~SelectionWindow() override;

    // Shown from the main window's menu: the flow field takes the main
    // window's flow text; the first required band gets the focus.
    void open(const QString& volume_flow);
    void set_internal_mode(bool internal);

    // The energy assumptions in their fields (decimal comma), and read
    // back: each one that the selection can work with.
    void set_energy(const calc::acoustics::EnergyAssumptions& energy);
    struct EnergyFields {
        std::optional<double> efficiency, hours, price;
    };
    EnergyFields energy_fields() const;

    // The plausibility limits in their fields (decimal comma); none: the
    // field empty, the limit lifted.
    void set_limits(std::optional<double> pressure_loss, std::optional<double> inlet_velocity,
                    std::optional<double> gap_velocity);
    // A limit's field read back: empty (lifted), or its number where the
    // text is one; neither for anything else.
    struct LimitField {
        bool empty = false;
        std::optional<double> value;
    };
    struct LimitFields {
        LimitField pressure_loss, inlet_velocity, gap_velocity;
    };
    LimitFields limit_fields() const;

    // The search as the fields now ask for it (run on every change).
    void update_result();

    // How many catalogue candidates the last search computed (the table
    // holds those that qualify), and the one chosen in the table.
    int checked() const { return checked_; }
    const calc::Candidate* chosen() const;
    CandidateModel* model() const { return model_; }
    QTableView* table() const { return table_; }
    QChartView* chart_view() const { return chart_view_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // "Übernehmen", a double-click on a row or Enter in the table.
    void take_over_wanted(const calc::Candidate& candidate);
    // One of the energy assumptions' fields was edited.
    void energy_edited();
    // One of the plausibility limits' fields was edited.
    void limits_edited();
    // "Als Position übernehmen": the chosen candidate with the flow and the
    // requirement it was found for (two in series: the pair, whose parts
    // become a position each).
    void position_wanted(const calc::Candidate& candidate, double volume_flow, const calc::Requirement& requirement);

private:
    // What the fields ask for, or the German message of the first field
    // that cannot be used.
    struct Inputs {
        double volume_flow = 0;
        calc::Requirement requirement;
        calc::acoustics::EnergyAssumptions energy;
    };
    std::optional<Inputs> read_inputs(QString& problem) const;

    QWidget* build_inputs();
    QWidget* build_results();
    void build_chart();
    void write_chart_texts();
    void fit_chart_height(const QRectF& plot);
    void target_kind_changed();
    void show_candidates(std::vector<calc::Candidate> candidates, CandidateColumns columns);
    void fit_columns();
    void show_problem(const QString& message);
    void show_explanation(const std::optional<calc::Explanation>& explanation);
    void show_chart();
    using ChartLines = std::vector<std::pair<QXYSeries*, QList<QPointF>>>;
    void draw_chart(const ChartLines& lines, const QString& title, const QString& note);
    void cache_chart_lines();
    void clear_chart(const QString& note);
    void set_level_range(double low, double high);
    void take_over();
    void take_over_row(const QModelIndex& index);
    void take_over_as_position();

    widgets::Dialogs& dialogs_;
    bool internal_ = false;
    // While the table is filled anew: the chosen row, lost with the old
    // rows and chosen again, draws the chart once at the end, not twice.
    bool refilling_ = false;

    // Inputs.
    QLineEdit* flow_ = nullptr;
    std::array<QLineEdit*, 8> required_{};
    QLineEdit* reserve_ = nullptr;
    std::array<QLineEdit*, 8> source_{};
    QComboBox* target_kind_ = nullptr;
    QLineEdit* target_lwa_ = nullptr;
    std::array<QLineEdit*, 8> target_bands_{};
    QLineEdit* target_nr_ = nullptr;
    QLineEdit* target_lpa_ = nullptr;
    QLineEdit* room_distance_ = nullptr;
    QLineEdit* room_directivity_ = nullptr;
    QLineEdit* room_constant_ = nullptr;
    QLineEdit* max_pressure_loss_ = nullptr;
    QLineEdit* max_inlet_velocity_ = nullptr;
    QLineEdit* max_gap_velocity_ = nullptr;
    QLineEdit* max_width_ = nullptr;
    QLineEdit* max_height_ = nullptr;
    QLineEdit* max_diameter_ = nullptr;
    QLineEdit* max_length_ = nullptr;
    QCheckBox* family_blx_ = nullptr;
    QCheckBox* family_dmq_ = nullptr;
    QCheckBox* family_dmqk_ = nullptr;
    QCheckBox* series_ = nullptr;
    QLineEdit* efficiency_ = nullptr;
    QLineEdit* hours_ = nullptr;
    QLineEdit* energy_price_ = nullptr;

    // Results.
    QLabel* status_ = nullptr;
    QLabel* energy_note_ = nullptr;
    QLabel* series_note_ = nullptr;
    QLabel* model_note_ = nullptr;
    // The table, or in its place why nothing qualifies.
    QStackedWidget* table_or_explanation_ = nullptr;
    QLabel* explanation_ = nullptr;
    QTableView* table_ = nullptr;
    CandidateModel* model_ = nullptr;
    QPushButton* take_over_ = nullptr;
    QPushButton* as_position_ = nullptr;
    QLabel* take_over_note_ = nullptr;

    // The chart of the chosen candidate.
    QChartView* chart_view_ = nullptr;
    QChart* chart_ = nullptr;
    QValueAxis* level_axis_ = nullptr;
    QLineSeries* source_series_ = nullptr;
    QLineSeries* de_series_ = nullptr;
    QScatterSeries* required_series_ = nullptr;
    QLineSeries* self_noise_series_ = nullptr;
    QLineSeries* downstream_series_ = nullptr;
    QScatterSeries* target_bands_series_ = nullptr;
    QLineSeries* target_nr_series_ = nullptr;
    QLabel* chart_note_ = nullptr;

    // The search keeps what the sizes alone decide between keystrokes.
    calc::CandidateSearch search_;
    int checked_ = 0;
    // The inputs of the result shown (for the chart's source and target).
    std::optional<Inputs> shown_inputs_;
    // The catalogue silencer (or pair of them) the user chose last: chosen
    // again whenever a new search keeps it, until another row is chosen.
    // A pair is told from a single silencer of their added length by the
    // first one's packing and length.
    struct Choice {
        calc::CandidateFamily family;
        int kind;
        double b, h, dn, l;
        bool series = false;
        int first_kind = 0;
        double first_l = 0;
        bool operator==(const Choice&) const = default;
    };
    static Choice choice_of(const calc::Candidate& c);
    std::optional<Choice> choice_;
};

}  // namespace tools
