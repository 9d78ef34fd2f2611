// SPDX-License-Identifier: MIT
// The window "Auslegung nach Anforderung", driven through its real fields,
// table, header, chart and buttons from the main window's menu. What the
// window shows is checked against the core's search run here with the
// same inputs, not against figures copied from the window.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QAbstractButton>
#include <QScreen>
#include <QValueAxis>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QPersistentModelIndex>
#include <QTableView>
#include <QTest>
#include <QXYSeries>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "app/mainwindow.hpp"
#include "app/project_controller.hpp"
#include "app/settings.hpp"
#include "calc/acoustics.hpp"
#include "calc/catalog.hpp"
#include "calc/numeric.hpp"
#include "calc/selection.hpp"
#include "presentation/messages.hpp"
#include "presentation/selection_texts.hpp"
#include "support/keyboard.hpp"
#include "support/recording_doubles.hpp"
#include "tools/candidate_model.hpp"
#include "tools/selection_window.hpp"
#include "widgets/ui_language.hpp"

namespace {

using calc::Candidate;
using calc::CandidateFamily;
using tools::CandidateColumn;

// One user input: keys typed into a field (replacing its text when
// `replace`), the space bar on a check box, or steps down a list.
struct Input {
    const char* widget;
    const char* keys = "";
    bool replace = false;
    int steps_down = 0;
};

std::string designation_list(const std::vector<Candidate>& cs) {
    std::string out;
    for (const Candidate& c : cs) out += presentation::candidate_designation(c) + "|";
    return out;
}

// The candidates of a search in the order the table shows them before a
// header is clicked.
std::vector<Candidate> recommended(std::vector<Candidate> cs) {
    presentation::sort_recommended(cs);
    return cs;
}

// A requirement as the window starts it: nothing required, the
// plausibility limits in force.
calc::Requirement plausible() {
    calc::Requirement r;
    r.limits.apply_defaults();
    return r;
}

bool is_pair(const Candidate& c) { return c.is_series(); }

class SelectionWindowTest : public testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<app::MainWindow>(boxes);
        window->start();
        window->show();
        QApplication::processEvents();
    }

    tools::SelectionWindow* open() {
        window->findChild<QAction*>("Auslegung1")->trigger();
        QApplication::processEvents();
        return window->selection_window();
    }
    template <class T = QWidget>
    T* in(const char* name) {
        T* w = window->selection_window()->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void enter(const Input& input) {
        QWidget* w = in(input.widget);
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (input.replace) e->selectAll();
            if (input.replace && !*input.keys) QTest::keyClick(e, Qt::Key_Backspace);
            QTest::keyClicks(e, input.keys);
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < input.steps_down; ++i) QTest::keyClick(c, Qt::Key_Down);
        } else if (auto* b = qobject_cast<QCheckBox*>(w)) {
            QTest::keyClick(b, Qt::Key_Space);
        }
    }
    std::string status() { return in<QLabel>("status")->text().toStdString(); }
    bool status_is_red() {
        return in<QLabel>("status")->palette().color(QPalette::WindowText) == QColor(Qt::red);
    }
    tools::CandidateModel* model() { return window->selection_window()->model(); }
    QTableView* table() { return window->selection_window()->table(); }
    // The candidates in the order the table shows them.
    std::vector<Candidate> shown() {
        std::vector<Candidate> cs;
        for (int r = 0; r < model()->rowCount(); ++r) cs.push_back(model()->candidate(r));
        return cs;
    }
    // The table row (as shown) of the first candidate that `wanted` accepts.
    int row_of(const std::function<bool(const Candidate&)>& wanted) {
        const std::vector<Candidate> cs = shown();
        for (std::size_t r = 0; r < cs.size(); ++r)
            if (wanted(cs[r])) return static_cast<int>(r);
        ADD_FAILURE() << "no such candidate in the table";
        return -1;
    }
    QPoint row_centre(int row) {
        const QModelIndex at = model()->index(row, 2);
        table()->scrollTo(at);
        return table()->visualRect(at).center();
    }
    void click_row(int row) { QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, row_centre(row)); }
    // A double-click as the platform delivers it: press, release, then the
    // second press as a double-click event, and its release.
    void double_click_row(int row) {
        const QPoint at = row_centre(row);
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(table()->viewport(), Qt::LeftButton, {}, at);
    }
    void click_header(CandidateColumn column) {
        const int c = model()->column(column);
        ASSERT_GE(c, 0);
        table()->scrollTo(model()->index(0, c));
        QHeaderView* h = table()->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2));
    }
    QXYSeries* series(const char* name) {
        for (QAbstractSeries* s : window->selection_window()->chart_view()->chart()->series())
            if (s->objectName() == name) return qobject_cast<QXYSeries*>(s);
        ADD_FAILURE() << "no series " << name;
        return nullptr;
    }
    // A series as drawn: its points while it is visible with its legend
    // entry, nothing otherwise.
    std::vector<QPointF> drawn(const char* name) {
        QXYSeries* s = series(name);
        if (!s || !s->isVisible()) return {};
        for (QLegendMarker* m : window->selection_window()->chart_view()->chart()->legend()->markers(s))
            if (!m->isVisible()) return {};
        const QList<QPointF> p = s->points();
        return {p.begin(), p.end()};
    }
    static std::vector<QPointF> points(const calc::acoustics::Spectrum& levels) {
        std::vector<QPointF> p;
        for (int i = 0; i < 8; ++i) p.emplace_back(i, levels[static_cast<std::size_t>(i)]);
        return p;
    }

    calc::SelectionResult search(double flow, const calc::Requirement& r, bool prices = false) {
        return core.run(flow, r, calc::acoustics::EnergyAssumptions{}, prices);
    }
    static std::string count_line(int m, int n) {
        return std::to_string(m) + " von " + std::to_string(n) + " Kandidaten erfüllen die Anforderung";
    }

    test_support::RecordingDialogs boxes;
    std::unique_ptr<app::MainWindow> window;
    calc::CandidateSearch core;
};

// The main window's flow field, as the user replaces its text.
void type_main_flow(app::MainWindow& w, const char* keys) {
    auto* e = w.findChild<QLineEdit*>("Edit_vol");
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, keys);
}

}  // namespace

TEST_F(SelectionWindowTest, OpensFromTheMenuWithTheMainWindowsFlow) {
    // Not made at the start: only the menu makes it.
    EXPECT_EQ(window->findChild<tools::SelectionWindow*>(), nullptr);
    QAction* action = window->findChild<QAction*>("Auslegung1");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text().toStdString(), "&Auslegung nach Anforderung…");
    tools::SelectionWindow* w = open();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle().toStdString(), "Auslegung nach Anforderung");
    EXPECT_EQ(in<QLineEdit>("flow")->text().toStdString(), "5000");
    // The keyboard starts at the 63 Hz requirement; the bands follow in the
    // tab order.
    EXPECT_EQ(w->focusWidget(), in("De_63"));
    for (const char* next : {"De_125", "De_250"}) {
        QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(w->focusWidget(), in(next));
    }
    // No requirement: every computed candidate within the plausibility
    // limits qualifies, and those are in force from the start.
    EXPECT_EQ(in<QLineEdit>("max_dp")->text().toStdString(), "200");
    EXPECT_EQ(in<QLineEdit>("max_c0")->text().toStdString(), "15");
    EXPECT_EQ(in<QLineEdit>("max_cspalt")->text().toStdString(), "20");
    const calc::SelectionResult all = search(5000, plausible());
    EXPECT_EQ(all.checked, calc::CandidateSearch::catalogue_size());
    EXPECT_LT(all.candidates.size(), search(5000, {}).candidates.size()) << "the limits stop nothing here";
    EXPECT_EQ(status().rfind(count_line(static_cast<int>(all.candidates.size()), all.checked), 0), 0u) << status();
    EXPECT_EQ(model()->rowCount(), static_cast<int>(all.candidates.size()));
    for (const Candidate& c : shown()) {
        ASSERT_LE(c.dpv, calc::default_max_pressure_loss) << presentation::candidate_designation(c);
        ASSERT_LE(c.c0, calc::default_max_inlet_velocity) << presentation::candidate_designation(c);
        ASSERT_LE(c.c_spalt.value_or(0), calc::default_max_gap_velocity) << presentation::candidate_designation(c);
    }
    // Air beyond what the model holds is never listed, and the window says
    // how many that leaves out.
    ASSERT_GT(all.outside_model, 0);
    EXPECT_TRUE(in<QLabel>("model_note")->text().startsWith(QString::number(all.outside_model) + " Kandidaten"))
        << in<QLabel>("model_note")->text().toStdString();
    // The energy assumptions stand beside the result with their defaults.
    EXPECT_EQ(in<QLineEdit>("efficiency")->text().toStdString(), "0,6");
    EXPECT_EQ(in<QLineEdit>("hours")->text().toStdString(), "4000");
    EXPECT_EQ(in<QLineEdit>("energy_price")->text().toStdString(), "0,25");
    EXPECT_TRUE(in<QLabel>("energy_note")->text().startsWith(QString::fromUtf8(presentation::energy_assumptions_note)));
    EXPECT_TRUE(in("energy_note")->isVisible());

    // The flow here is the window's own: the main window keeps its flow.
    enter({"flow", "7000", true});
    EXPECT_EQ(window->findChild<QLineEdit*>("Edit_vol")->text().toStdString(), "5000");
    EXPECT_EQ(window->engine().volume_flow, 5000);
    // Shown again, it takes the main window's flow anew.
    w->close();
    type_main_flow(*window, "8000");
    EXPECT_EQ(in<QLineEdit>("flow")->text().toStdString(), "7000");
    open();
    EXPECT_EQ(in<QLineEdit>("flow")->text().toStdString(), "8000");
    const calc::SelectionResult at_8000 = search(8000, plausible());
    EXPECT_EQ(designation_list(shown()), designation_list(recommended(at_8000.candidates)));
    EXPECT_TRUE(boxes.boxes.empty());
}

// ---------------------------------------------------------------------------
// Typing a requirement narrows the table to what the core finds for it.

struct NarrowCase {
    const char* name;
    std::vector<Input> inputs;
    double flow;
    std::function<void(calc::Requirement&)> requirement;  // the same, written directly
};

void PrintTo(const NarrowCase& c, std::ostream* os) { *os << c.name; }

class SelectionNarrowing : public SelectionWindowTest, public testing::WithParamInterface<NarrowCase> {};

TEST_P(SelectionNarrowing, TableAndCountFollowTheTyping) {
    const NarrowCase& c = GetParam();
    open();
    for (const Input& i : c.inputs) enter(i);
    calc::Requirement r = plausible();
    c.requirement(r);
    const calc::SelectionResult expected = search(c.flow, r);
    const int m = static_cast<int>(expected.candidates.size());
    ASSERT_GT(m, 0) << "a case that leaves nothing shows nothing";
    ASSERT_EQ(std::count_if(expected.candidates.begin(), expected.candidates.end(), is_pair), 0)
        << "a case for single silencers";
    EXPECT_LT(m, static_cast<int>(search(c.flow, plausible()).candidates.size())) << "the case does not narrow";
    EXPECT_EQ(status().rfind(count_line(m, expected.checked), 0), 0u) << status();
    EXPECT_FALSE(status_is_red());
    EXPECT_EQ(model()->rowCount(), m);
    EXPECT_EQ(window->selection_window()->checked(), expected.checked);
    EXPECT_EQ(designation_list(shown()), designation_list(recommended(expected.candidates)));
    // The columns of a source and a room come with them.
    EXPECT_EQ(model()->column(CandidateColumn::lwa_out) >= 0, r.source.has_value());
    EXPECT_EQ(model()->column(CandidateColumn::nr) >= 0, r.room.has_value());
    EXPECT_EQ(model()->column(CandidateColumn::lpa) >= 0, r.room.has_value());
    EXPECT_TRUE(boxes.boxes.empty());
}

const std::vector<Input> fan_source{{"Lw_63", "85"}, {"Lw_125", "84"}, {"Lw_250", "80"}, {"Lw_500", "78"},
                                    {"Lw_1k", "75"}, {"Lw_2k", "72"},  {"Lw_4k", "68"},  {"Lw_8k", "63"}};
constexpr calc::acoustics::Spectrum fan_levels{85, 84, 80, 78, 75, 72, 68, 63};

std::vector<Input> with_source(std::vector<Input> more) {
    std::vector<Input> all = fan_source;
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionNarrowing,
    testing::Values(
        NarrowCase{"one_band", {{"De_250", "20"}}, 5000, [](calc::Requirement& r) { r.insertion_loss[2] = 20; }},
        NarrowCase{"decimal_point_and_reserve",
                   {{"De_250", "15.5"}, {"reserve", "4"}},
                   5000,
                   [](calc::Requirement& r) {
                       r.insertion_loss[2] = 15.5;
                       r.reserve = 4;
                   }},
        NarrowCase{"outer_bands", {{"De_63", "5"}, {"De_8k", "12"}}, 5000,
                   [](calc::Requirement& r) {
                       r.insertion_loss[0] = 5;
                       r.insertion_loss[7] = 12;
                   }},
        NarrowCase{"loss_and_length_limits", {{"max_dp", "40", true}, {"max_l", "1500"}}, 5000,
                   [](calc::Requirement& r) {
                       r.limits.pressure_loss = 40;
                       r.limits.length = 1500;
                   }},
        NarrowCase{"velocities_at_another_flow",
                   {{"flow", "12000", true}, {"max_c0", "6", true}, {"max_cspalt", "12,5", true}},
                   12000,
                   [](calc::Requirement& r) {
                       r.limits.inlet_velocity = 6;
                       r.limits.gap_velocity = 12.5;
                   }},
        NarrowCase{"sizes", {{"max_b", "1000"}, {"max_h", "800"}, {"max_da", "700"}}, 5000,
                   [](calc::Requirement& r) {
                       r.limits.width = 1000;
                       r.limits.height = 800;
                       r.limits.diameter = 700;
                   }},
        NarrowCase{"families", {{"De_1k", "25"}, {"family_blx"}}, 5000,
                   [](calc::Requirement& r) {
                       r.insertion_loss[4] = 25;
                       r.limits.blx = false;
                   }},
        NarrowCase{"source_without_target", with_source({{"De_500", "10"}}), 5000,
                   [](calc::Requirement& r) {
                       r.source = fan_levels;
                       r.insertion_loss[3] = 10;
                   }},
        NarrowCase{"source_and_lwa", with_source({{"target_kind", "", false, 1}, {"target_lwa", "55"}}), 5000,
                   [](calc::Requirement& r) {
                       r.source = fan_levels;
                       r.target.kind = calc::TargetKind::lwa;
                       r.target.lwa = 55;
                   }},
        NarrowCase{"source_and_bands", with_source({{"target_kind", "", false, 2}, {"Lwmax_250", "60"}}), 5000,
                   [](calc::Requirement& r) {
                       r.source = fan_levels;
                       r.target.kind = calc::TargetKind::bands;
                       r.target.bands[2] = 60;
                   }},
        NarrowCase{"source_and_nr_in_a_room",
                   with_source({{"target_kind", "", false, 3},
                                {"target_nr", "45"},
                                {"room_distance", "3"},
                                {"room_directivity", "2"},
                                {"room_constant", "50"}}),
                   5000,
                   [](calc::Requirement& r) {
                       r.source = fan_levels;
                       r.target.kind = calc::TargetKind::nr;
                       r.target.nr = 45;
                       r.room = calc::acoustics::Room{3, 2, 50};
                   }},
        NarrowCase{"source_and_lpa_in_a_room",
                   with_source({{"target_kind", "", false, 4},
                                {"target_lpa", "45"},
                                {"room_distance", "3"},
                                {"room_directivity", "2"},
                                {"room_constant", "50"}}),
                   5000,
                   [](calc::Requirement& r) {
                       r.source = fan_levels;
                       r.target.kind = calc::TargetKind::lpa;
                       r.target.lpa = 45;
                       r.room = calc::acoustics::Room{3, 2, 50};
                   }},
        NarrowCase{"reserve_on_the_lpa_target",
                   with_source({{"target_kind", "", false, 4},
                                {"target_lpa", "50"},
                                {"reserve", "3"},
                                {"room_distance", "3"},
                                {"room_directivity", "2"},
                                {"room_constant", "50"}}),
                   5000,
                   [](calc::Requirement& r) {
                       r.source = fan_levels;
                       r.target.kind = calc::TargetKind::lpa;
                       r.target.lpa = 50;
                       r.reserve = 3;
                       r.room = calc::acoustics::Room{3, 2, 50};
                   }}),
    [](const testing::TestParamInfo<NarrowCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// A plainly wrong input: the message in the status line, no box, no crash,
// an empty table; corrected, the table is back.

struct WrongCase {
    const char* name;
    std::vector<Input> inputs;
    std::function<std::string()> message;
    Input correction;
};

void PrintTo(const WrongCase& c, std::ostream* os) { *os << c.name; }

class SelectionWrongInput : public SelectionWindowTest, public testing::WithParamInterface<WrongCase> {};

TEST_P(SelectionWrongInput, GermanMessageInTheStatusLineAndAnEmptyTable) {
    const WrongCase& c = GetParam();
    open();
    click_row(0);  // a chosen row must not survive a wrong input
    ASSERT_NE(window->selection_window()->chosen(), nullptr);
    for (const Input& i : c.inputs) enter(i);
    EXPECT_EQ(status(), c.message());
    EXPECT_TRUE(status_is_red());
    EXPECT_EQ(model()->rowCount(), 0);
    EXPECT_EQ(window->selection_window()->chosen(), nullptr);
    EXPECT_TRUE(drawn("series_de").empty());
    EXPECT_FALSE(in("uebernehmen")->isEnabled());
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(window->selection_window()->isVisible());

    enter(c.correction);
    EXPECT_FALSE(status_is_red()) << status();
    EXPECT_GT(model()->rowCount(), 0);
    EXPECT_TRUE(boxes.boxes.empty());
}

std::string problem(calc::SelectionField field, int band = -1) {
    return presentation::selection_problem_message(calc::SelectionProblem{field, band});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionWrongInput,
    testing::Values(
        WrongCase{"negative_band",
                  {{"De_250", "-5"}},
                  [] { return problem(calc::SelectionField::insertion_loss, 2); },
                  {"De_250", "5", true}},
        WrongCase{"negative_reserve", {{"reserve", "-1"}}, [] { return problem(calc::SelectionField::reserve); },
                  {"reserve", "", true}},
        WrongCase{"zero_flow", {{"flow", "0", true}}, [] { return problem(calc::SelectionField::volume_flow); },
                  {"flow", "5000", true}},
        WrongCase{"empty_flow", {{"flow", "", true}}, [] { return problem(calc::SelectionField::volume_flow); },
                  {"flow", "5000", true}},
        WrongCase{"zero_limit", {{"max_dp", "0", true}}, [] { return problem(calc::SelectionField::limit); },
                  {"max_dp", "80", true}},
        WrongCase{"negative_velocity_limit", {{"max_c0", "-5", true}}, [] { return problem(calc::SelectionField::limit); },
                  {"max_c0", "", true}},
        WrongCase{"efficiency_above_one", {{"efficiency", "1,5", true}},
                  [] { return problem(calc::SelectionField::efficiency); }, {"efficiency", "0,7", true}},
        WrongCase{"hours_above_a_year", {{"hours", "9000", true}}, [] { return problem(calc::SelectionField::hours); },
                  {"hours", "8760", true}},
        WrongCase{"source_incomplete", {{"Lw_63", "80"}}, [] { return problem(calc::SelectionField::source, 1); },
                  {"Lw_63", "", true}},
        WrongCase{"lone_minus",
                  {{"De_63", "-"}},
                  [] { return presentation::message(calc::CalcError(calc::Fault::Conversion, "-")); },
                  {"De_63", "", true}},
        WrongCase{"target_without_source",
                  {{"target_kind", "", false, 1}, {"target_lwa", "50"}},
                  [] { return problem(calc::SelectionField::target_without_source); },
                  {"target_lwa", "", true}},
        WrongCase{"nr_without_room",
                  with_source({{"target_kind", "", false, 3}, {"target_nr", "30"}, {"room_distance", "4"}}),
                  [] { return problem(calc::SelectionField::nr_without_room); },
                  {"target_nr", "", true}},
        WrongCase{"lpa_without_room",
                  with_source({{"target_kind", "", false, 4}, {"target_lpa", "40"}, {"room_constant", "50"}}),
                  [] { return problem(calc::SelectionField::nr_without_room); },
                  {"target_lpa", "", true}}),
    [](const testing::TestParamInfo<WrongCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------

TEST_F(SelectionWindowTest, HeaderClicksSortByNumberBothWays) {
    open();
    enter({"De_250", "12"});
    const int col = model()->column(CandidateColumn::pressure_loss);
    auto losses = [&] {
        std::vector<double> dp;
        for (const Candidate& c : shown()) dp.push_back(c.dpv);
        return dp;
    };
    // Unsorted, the table is in the recommended order, which is no order
    // of Δp.
    calc::Requirement r = plausible();
    r.insertion_loss[2] = 12;
    EXPECT_EQ(designation_list(shown()), designation_list(recommended(search(5000, r).candidates)));
    const std::vector<double> unsorted = losses();
    ASSERT_FALSE(std::is_sorted(unsorted.begin(), unsorted.end()));
    click_header(CandidateColumn::pressure_loss);
    QHeaderView* h = table()->horizontalHeader();
    EXPECT_EQ(h->sortIndicatorSection(), col);
    const Qt::SortOrder first = h->sortIndicatorOrder();
    std::vector<double> dp = losses();
    if (first == Qt::DescendingOrder) std::reverse(dp.begin(), dp.end());
    EXPECT_TRUE(std::is_sorted(dp.begin(), dp.end()));
    // Numerically: a loss of 100 Pa and more comes after 9 Pa, not before.
    ASSERT_LT(dp.front(), 10);
    ASSERT_GE(dp.back(), 100);
    // The cells read in the same order as the numbers behind them.
    for (int r = 1; r < model()->rowCount(); ++r) {
        const double above = calc::str_to_float(model()->index(r - 1, col).data().toString().toStdString());
        const double here = calc::str_to_float(model()->index(r, col).data().toString().toStdString());
        ASSERT_TRUE(first == Qt::AscendingOrder ? above <= here : above >= here) << r;
    }

    click_header(CandidateColumn::pressure_loss);
    EXPECT_NE(h->sortIndicatorOrder(), first);
    dp = losses();
    if (h->sortIndicatorOrder() == Qt::DescendingOrder) std::reverse(dp.begin(), dp.end());
    EXPECT_TRUE(std::is_sorted(dp.begin(), dp.end()));

    // The order stays while the user types on.
    enter({"De_500", "8"});
    dp = losses();
    if (h->sortIndicatorOrder() == Qt::DescendingOrder) std::reverse(dp.begin(), dp.end());
    EXPECT_TRUE(std::is_sorted(dp.begin(), dp.end()));

    // Sorted by a column with many equal values, the equal ones stand in
    // catalogue order, from the click on and at every keystroke after it.
    click_header(CandidateColumn::length);
    r.insertion_loss[3] = 8;
    auto by_length = [&] {
        std::vector<Candidate> expected = search(5000, r).candidates;
        const bool ascending = h->sortIndicatorOrder() == Qt::AscendingOrder;
        std::stable_sort(expected.begin(), expected.end(), [ascending](const Candidate& a, const Candidate& b) {
            return ascending ? a.l < b.l : a.l > b.l;
        });
        return designation_list(expected);
    };
    EXPECT_EQ(designation_list(shown()), by_length());
    enter({"De_500", "", true});
    r.insertion_loss[3].reset();
    EXPECT_EQ(designation_list(shown()), by_length());
}

TEST_F(SelectionWindowTest, ChosenRowDrawsItsSpectra) {
    open();
    // Without a source: the insertion loss and the required bands alone.
    enter({"De_250", "18"});
    enter({"reserve", "2"});
    // A large, long splitter silencer: quiet and strong enough for the
    // NR target below as well.
    const int blx_row = row_of([](const Candidate& c) {
        return c.family == CandidateFamily::blx && c.kind == 0 && c.b == 1200 && c.h == 1000 && c.l == 2500;
    });
    click_row(blx_row);
    const Candidate* c = window->selection_window()->chosen();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(presentation::candidate_designation(*c), presentation::candidate_designation(shown()[blx_row]));
    EXPECT_EQ(drawn("series_de"), points(c->de));
    EXPECT_EQ(drawn("series_required"), (std::vector<QPointF>{{2, 20}}));
    for (const char* none : {"series_source", "series_downstream", "series_self_noise", "series_target_bands",
                             "series_target_nr"})
        EXPECT_TRUE(drawn(none).empty()) << none;
    EXPECT_TRUE(in("uebernehmen")->isEnabled());

    // With a source and an NR target: the source, what leaves the silencer,
    // its estimated self-noise and the power that may leave it for the NR.
    for (const Input& i : with_source({{"target_kind", "", false, 3},
                                       {"target_nr", "50,5"},
                                       {"room_distance", "3"},
                                       {"room_directivity", "2"},
                                       {"room_constant", "50"}}))
        enter(i);
    const Candidate* now = window->selection_window()->chosen();
    ASSERT_NE(now, nullptr) << "the chosen row stays chosen while it qualifies";
    ASSERT_EQ(now->family, CandidateFamily::blx);
    ASSERT_TRUE(now->lw_out && now->self_noise_bands);
    EXPECT_EQ(drawn("series_source"), points(fan_levels));
    EXPECT_EQ(drawn("series_de"), points(now->de));
    EXPECT_EQ(drawn("series_downstream"), points(*now->lw_out));
    EXPECT_EQ(drawn("series_self_noise"), points(*now->self_noise_bands));
    EXPECT_TRUE(series("series_self_noise")->name().contains(QString::fromUtf8(presentation::self_noise_estimated_text)));
    const std::vector<QPointF> limit = drawn("series_target_nr");
    ASSERT_EQ(limit.size(), 8u);
    // In the room, the drawn limit is the whole NR 50 curve itself: a curve is whole.
    calc::acoustics::Spectrum limit_levels{};
    for (std::size_t i = 0; i < 8; ++i) limit_levels[i] = limit[i].y();
    const calc::acoustics::Spectrum in_room = calc::acoustics::in_room(limit_levels, {3, 2, 50});
    const calc::acoustics::Spectrum nr50 = calc::acoustics::nr_curve(50);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_NEAR(in_room[i], nr50[i], 1e-9) << i;

    // NR is a whole curve, and the excess over an NR target is counted in
    // whole NR points: in the table, its header and the chart's note.
    ASSERT_TRUE(now->nr && now->nr_margin);
    const int chosen_row = table()->selectionModel()->selectedRows().first().row();
    const std::string nr_text = calc::fmt_fixed(*now->nr, 15, 0);
    EXPECT_EQ(model()->index(chosen_row, model()->column(CandidateColumn::nr)).data().toString().toStdString(), nr_text);
    EXPECT_EQ(model()->headerData(model()->column(CandidateColumn::margin), Qt::Horizontal).toString().toStdString(),
              "Überschuss");
    int in_points = 0;
    const std::vector<Candidate> cs = shown();
    for (int row = 0; row < model()->rowCount(); ++row) {
        const Candidate& c = cs[static_cast<std::size_t>(row)];
        const std::string cell = model()->index(row, model()->column(CandidateColumn::margin)).data().toString().toStdString();
        ASSERT_TRUE(c.nr && std::floor(*c.nr) == *c.nr) << row;
        if (c.nr_margin && *c.nr_margin == c.margin) {
            EXPECT_EQ(cell, calc::fmt_fixed(c.margin, 15, 0) + " NR-Punkte") << row;
            ++in_points;
        } else {
            EXPECT_EQ(cell, calc::fmt_fixed(c.margin, 15, 1) + " dB") << row;
        }
    }
    EXPECT_GT(in_points, 0);
    EXPECT_LT(in_points, model()->rowCount()) << "no row whose smallest excess is a band's";
    EXPECT_TRUE(in<QLabel>("chart_note")->text().contains(
        QString::fromStdString("NR im Raum " + nr_text + " (zulässig NR 50, Reserve " +
                               calc::fmt_fixed(*now->nr_margin, 15, 0) + " NR-Punkte)")))
        << in<QLabel>("chart_note")->text().toStdString();
    EXPECT_EQ(series("series_target_nr")->name().toStdString(), "Lw zulässig für NR 50 im Raum");
    EXPECT_TRUE(boxes.boxes.empty());
}

// An L_pA target is one number in the room: its column and the chart's
// note give the candidate's L_pA against it.
TEST_F(SelectionWindowTest, LpaTargetShowsTheLevelInTheRoom) {
    open();
    for (const Input& i : with_source({{"target_kind", "", false, 4},
                                       {"target_lpa", "47,5"},
                                       {"room_distance", "3"},
                                       {"room_directivity", "2"},
                                       {"room_constant", "50"}}))
        enter(i);
    // The target's own field and the room are open, the NR field is not.
    EXPECT_TRUE(in("target_lpa")->isEnabled());
    EXPECT_TRUE(in("room_constant")->isEnabled());
    EXPECT_FALSE(in("target_nr")->isEnabled());
    const std::vector<Candidate> cs = shown();
    ASSERT_FALSE(cs.empty());
    const int col = model()->column(CandidateColumn::lpa);
    ASSERT_GE(col, 0);
    for (int row = 0; row < model()->rowCount(); ++row) {
        const Candidate& c = cs[static_cast<std::size_t>(row)];
        ASSERT_TRUE(c.lpa.has_value());
        ASSERT_LE(*c.lpa, 47.5) << row;
        ASSERT_EQ(model()->index(row, col).data().toString().toStdString(), calc::fmt_fixed(*c.lpa, 15, 1)) << row;
    }
    click_row(0);
    const Candidate* c = window->selection_window()->chosen();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(in<QLabel>("chart_note")->text().contains(
        QString::fromStdString("L_pA im Raum " + calc::fmt_fixed(*c->lpa, 15, 1) + " dB(A) (zulässig 47,5 dB(A))")))
        << in<QLabel>("chart_note")->text().toStdString();
    // Another target closes the L_pA field again.
    QTest::keyClick(in("target_kind"), Qt::Key_Up);
    EXPECT_FALSE(in("target_lpa")->isEnabled());
    EXPECT_TRUE(in("target_nr")->isEnabled());
    EXPECT_TRUE(boxes.boxes.empty());
}

// ---------------------------------------------------------------------------
// Every family's self-noise is drawn from its own estimated spectrum, which
// follows the velocity of its flow noise; the plain cylindrical silencer's
// is an estimate of its bore as a straight duct and says so wherever it is
// shown.

class SelectionSelfNoise : public SelectionWindowTest, public testing::WithParamInterface<CandidateFamily> {};

TEST_P(SelectionSelfNoise, DrawnFromTheCandidatesOwnSpectrumAndMarkedWhereEstimated) {
    const CandidateFamily family = GetParam();
    open();
    for (const Input& i : fan_source) enter(i);
    const int lw_col = model()->column(CandidateColumn::self_noise);
    for (const char* flow : {"3000", "9000"}) {
        SCOPED_TRACE(flow);
        enter({"flow", flow, true});
        const int row = row_of([family](const Candidate& c) { return c.family == family && !c.is_series(); });
        ASSERT_GE(row, 0);
        click_row(row);
        const Candidate* c = window->selection_window()->chosen();
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->lw && c->self_noise_bands);
        EXPECT_EQ(c->lw_estimated, family == CandidateFamily::dmq);
        // The spectrum is the candidate's own estimate at its velocity,
        // shifted onto its dB(A) value.
        const calc::acoustics::Spectrum expected = calc::acoustics::self_noise_spectrum(*c->lw, c->noise_velocity);
        EXPECT_EQ(drawn("series_self_noise"), points(expected));
        EXPECT_EQ(drawn("series_self_noise"), points(*c->self_noise_bands));
        EXPECT_NEAR(calc::acoustics::a_weighted(*c->self_noise_bands), *c->lw, 1e-9);
        EXPECT_TRUE(series("series_self_noise")->name().contains(QString::fromUtf8(presentation::self_noise_estimated_text)));

        const QModelIndex cell = model()->index(row, lw_col);
        const QString note = in<QLabel>("chart_note")->text();
        const bool marked = cell.data().toString().contains(QString::fromUtf8(presentation::self_noise_estimated_text));
        EXPECT_EQ(marked, c->lw_estimated) << cell.data().toString().toStdString();
        EXPECT_EQ(cell.data().toString().toStdString(),
                  calc::fmt_fixed(*c->lw, 15, 0) + (c->lw_estimated ? " (geschätzt)" : ""));
        EXPECT_EQ(note.contains(QString::fromUtf8(presentation::bore_noise_note)), c->lw_estimated) << note.toStdString();
        EXPECT_EQ(cell.data(Qt::ToolTipRole).toString().toStdString() == presentation::bore_noise_note, c->lw_estimated);
    }
    EXPECT_TRUE(boxes.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Families, SelectionSelfNoise,
                         testing::Values(CandidateFamily::blx, CandidateFamily::dmq, CandidateFamily::dmqk),
                         [](const testing::TestParamInfo<CandidateFamily>& info) {
                             return std::string(presentation::family_key(info.param));
                         });

TEST_F(SelectionWindowTest, BandsWhereTheSelfNoiseDominatesAreMarked) {
    open();
    // A quiet fan at a high flow: the silencer's own noise is heard.
    enter({"flow", "20000", true});
    for (const char* band : {"Lw_63", "Lw_125", "Lw_250", "Lw_500", "Lw_1k", "Lw_2k", "Lw_4k", "Lw_8k"})
        enter({band, "60"});
    const std::vector<Candidate> cs = shown();
    const int row = row_of([](const Candidate& c) {
        return std::count(c.self_noise_dominates.begin(), c.self_noise_dominates.end(), true) > 0 &&
               std::count(c.self_noise_dominates.begin(), c.self_noise_dominates.end(), false) > 0;
    });
    ASSERT_GE(row, 0);
    for (int b = 0; b < 8; ++b) {
        const QModelIndex cell = model()->index(row, model()->column(CandidateColumn::band, b));
        const bool dominates = cs[static_cast<std::size_t>(row)].self_noise_dominates[static_cast<std::size_t>(b)];
        EXPECT_EQ(cell.data(Qt::BackgroundRole).isValid(), dominates) << b;
        EXPECT_EQ(cell.data(Qt::ToolTipRole).toString().contains(QString::fromUtf8(presentation::self_noise_dominates_text)),
                  dominates)
            << b;
    }
    click_row(row);
    EXPECT_TRUE(in<QLabel>("chart_note")->text().contains(QString::fromUtf8(presentation::self_noise_dominates_text)));
}

// What the table paints: each cell's text, the orange of a band where the
// self-noise is heard, the highlight of the chosen row; a text too wide for
// its cell is still drawn (elided).
TEST_F(SelectionWindowTest, CellsArePaintedWithTheirTextAndColours) {
    open();
    enter({"flow", "20000", true});
    for (const char* band : {"Lw_63", "Lw_125", "Lw_250", "Lw_500", "Lw_1k", "Lw_2k", "Lw_4k", "Lw_8k"})
        enter({band, "60"});
    const std::vector<Candidate> cs = shown();
    const int row = row_of([](const Candidate& c) {
        return std::count(c.self_noise_dominates.begin(), c.self_noise_dominates.end(), true) > 0 &&
               std::count(c.self_noise_dominates.begin(), c.self_noise_dominates.end(), false) > 0;
    });
    ASSERT_GE(row, 0);
    auto cell_rect = [&](int r, int column) {
        const QModelIndex at = model()->index(r, column);
        table()->scrollTo(at);
        QApplication::processEvents();
        return table()->visualRect(at);
    };
    // Pixels of the cell unlike its top left corner: the glyphs of its text.
    auto ink = [](const QImage& image, const QRect& r) {
        const QRgb ground = image.pixel(r.left() + 1, r.top() + 1);
        int n = 0;
        for (int y = r.top() + 1; y < r.bottom(); ++y)
            for (int x = r.left() + 1; x < r.right(); ++x) n += image.pixel(x, y) != ground;
        return n;
    };
    // The band's background as the model gives it.
    const int dominated_band = [&] {
        for (int b = 0; b < 8; ++b)
            if (cs[static_cast<std::size_t>(row)].self_noise_dominates[static_cast<std::size_t>(b)]) return b;
        return 0;
    }();
    const QColor orange =
        model()->index(row, model()->column(CandidateColumn::band, dominated_band)).data(Qt::BackgroundRole).value<QBrush>().color();
    ASSERT_TRUE(orange.isValid());
    for (int b = 0; b < 8; ++b) {
        SCOPED_TRACE(b);
        const QRect r = cell_rect(row, model()->column(CandidateColumn::band, b));
        const QImage image = table()->viewport()->grab().toImage();
        const bool dominates = cs[static_cast<std::size_t>(row)].self_noise_dominates[static_cast<std::size_t>(b)];
        EXPECT_EQ(QColor(image.pixel(r.left() + 1, r.top() + 1)) == orange, dominates);
        EXPECT_GT(ink(image, r), 0);
    }

    // The chosen row in the highlight, its text in the highlight's text colour.
    click_row(row);
    const QRect chosen = cell_rect(row, model()->column(CandidateColumn::designation));
    QImage image = table()->viewport()->grab().toImage();
    const QColor ground(image.pixel(chosen.left() + 1, chosen.top() + 1));
    EXPECT_TRUE(ground == table()->palette().color(QPalette::Active, QPalette::Highlight) ||
                ground == table()->palette().color(QPalette::Inactive, QPalette::Highlight))
        << ground.name().toStdString();
    EXPECT_GT(ink(image, chosen), 0);

    // A column narrowed below its text: the style elides it, still drawn.
    table()->setColumnWidth(model()->column(CandidateColumn::designation), 40);
    const int other = row == 0 ? 1 : 0;
    const QRect narrow = cell_rect(other, model()->column(CandidateColumn::designation));
    image = table()->viewport()->grab().toImage();
    ASSERT_LT(narrow.width(), table()->fontMetrics().horizontalAdvance(QString::fromStdString(
                                  presentation::candidate_designation(cs[static_cast<std::size_t>(other)]))));
    EXPECT_GT(ink(image, narrow), 0);
}

TEST_F(SelectionWindowTest, ParetoRowsAreMarkedAndPricesOnlyInInternalMode) {
    open();
    enter({"De_125", "10"});
    const std::vector<Candidate> cs = shown();
    const int mark = model()->column(CandidateColumn::pareto);
    int marked = 0;
    for (int r = 0; r < model()->rowCount(); ++r) {
        const bool pareto = cs[static_cast<std::size_t>(r)].pareto;
        EXPECT_EQ(model()->index(r, mark).data().toString() == QString::fromUtf8("●"), pareto) << r;
        EXPECT_EQ(model()->index(r, 2).data(Qt::FontRole).value<QFont>().bold(), pareto) << r;
        marked += pareto;
    }
    EXPECT_GT(marked, 0);
    EXPECT_LT(marked, model()->rowCount());
    EXPECT_TRUE(in<QLabel>("legend")->text().contains(QString::fromUtf8("Pareto")));

    // The staff's prices appear with the internal mode and go with it.
    EXPECT_EQ(model()->column(CandidateColumn::price_plain), -1);
    QTest::mouseDClick(window->findChild<QWidget*>("balkenbild"), Qt::LeftButton);
    ASSERT_TRUE(window->internal_mode());
    const int price = model()->column(CandidateColumn::price_plain);
    ASSERT_GE(price, 0);
    calc::Requirement r = plausible();
    r.insertion_loss[1] = 10;
    const std::vector<Candidate> priced = recommended(search(5000, r, true).candidates);
    ASSERT_EQ(model()->rowCount(), static_cast<int>(priced.size()));
    for (int row : {0, model()->rowCount() / 2, model()->rowCount() - 1})
        EXPECT_EQ(model()->index(row, price).data().toString().toStdString(),
                  calc::fmt_fixed(priced[static_cast<std::size_t>(row)].price_plain, 15, 0));
    QTest::mouseDClick(window->findChild<QWidget*>("balkenbild"), Qt::LeftButton);
    EXPECT_EQ(model()->column(CandidateColumn::price_plain), -1);
}

// ---------------------------------------------------------------------------
// "Übernehmen" and a double-click set the main window's panel.

struct TakeOverCase {
    const char* name;
    CandidateFamily family;
    int kind;
    double size, height, length;  // width or nominal diameter; height for the splitter only
    bool double_click;
};

void PrintTo(const TakeOverCase& c, std::ostream* os) { *os << c.name; }

class SelectionTakeOver : public SelectionWindowTest, public testing::WithParamInterface<TakeOverCase> {};

TEST_P(SelectionTakeOver, PanelListsAndDesignationFollowTheCandidate) {
    const TakeOverCase& t = GetParam();
    // A free length shown in the splitter panel gives way to the list, as
    // a pick from the list does.
    QTest::mouseDClick(window->findChild<QWidget*>("z_l_blx"), Qt::LeftButton);
    QTest::mouseDClick(window->findChild<QWidget*>("Label3"), Qt::LeftButton);
    auto* free_length = window->findChild<QLineEdit*>("edit_l_blx");
    ASSERT_FALSE(free_length->isHidden());
    free_length->selectAll();
    QTest::keyClicks(free_length, "1234");

    open();
    const int row = row_of([&](const Candidate& c) {
        const bool round = t.family != CandidateFamily::blx;
        return c.family == t.family && c.kind == t.kind && (round ? c.dn == t.size : c.b == t.size) &&
               (round || c.h == t.height) && c.l == t.length;
    });
    ASSERT_GE(row, 0);
    const Candidate c = shown()[static_cast<std::size_t>(row)];
    if (t.double_click) {
        double_click_row(row);
    } else {
        click_row(row);
        QTest::mouseClick(in("uebernehmen"), Qt::LeftButton);
    }
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.texts().front();

    auto list = [&](const char* name) { return window->findChild<QComboBox*>(name); };
    auto radio = [&](const char* name) { return window->findChild<QRadioButton*>(name); };
    auto label = [&](const char* name) { return window->findChild<QLabel*>(name)->text().toStdString(); };
    const std::string designation = presentation::candidate_designation(c);
    std::vector<const char*> bands;
    switch (t.family) {
        case CandidateFamily::blx:
            EXPECT_TRUE(radio(("blx_typ_" + std::to_string(t.kind)).c_str())->isChecked());
            EXPECT_EQ(list("Combo_b_blx")->currentIndex(),
                      calc::catalog_index(calc::blx_widths[static_cast<std::size_t>(t.kind)], t.size));
            EXPECT_EQ(list("Combo_h_blx")->currentIndex(), calc::catalog_index(calc::blx_heights, t.height));
            EXPECT_EQ(list("Combo_l_blx")->currentIndex(), calc::catalog_index(calc::blx_lengths, t.length));
            EXPECT_EQ(window->selection().blx.width_index, list("Combo_b_blx")->currentIndex());
            EXPECT_EQ(window->selection().blx.variant, t.kind);
            EXPECT_TRUE(free_length->isHidden());
            EXPECT_EQ(label("lab_bezeichnung_blx"), designation);
            bands = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8"};
            EXPECT_EQ(window->engine().BLX.dpv, c.dpv);
            break;
        case CandidateFamily::dmq:
            EXPECT_TRUE(radio(("dmq_typ_" + std::to_string(t.kind)).c_str())->isChecked());
            EXPECT_EQ(list("Combo_dn_dmq")->currentIndex(), calc::catalog_index(calc::dmq_diameters, t.size));
            EXPECT_EQ(list("Combo_l_dmq")->currentIndex(), calc::catalog_index(calc::dmq_lengths, t.length));
            EXPECT_EQ(window->selection().dmq.packing, t.kind);
            EXPECT_EQ(label("lab_bezeichnung_dmq"), designation);
            bands = {"Edit9", "Edit10", "Edit11", "Edit12", "Edit13", "Edit14", "Edit15", "Edit16"};
            EXPECT_EQ(window->engine().DMQ.dpv, c.dpv);
            break;
        case CandidateFamily::dmqk:
            EXPECT_EQ(list("Combo_dn_dmqk")->currentIndex(), calc::catalog_index(calc::dmqk_diameters, t.size));
            EXPECT_EQ(list("Combo_l_dmqk")->currentIndex(), calc::catalog_index(calc::dmqk_lengths, t.length));
            EXPECT_EQ(window->selection().dmqk.dn_index, list("Combo_dn_dmqk")->currentIndex());
            EXPECT_EQ(label("lab_bezeichnung_dmqk"), designation);
            bands = {"Edit17", "Edit18", "Edit19", "Edit20", "Edit21", "Edit22", "Edit23", "Edit24"};
            EXPECT_EQ(window->engine().DMQK.dpv, c.dpv);
            break;
        case CandidateFamily::blxv: FAIL();
    }
    // The panel's bands are the candidate's, as the panel writes them.
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(window->findChild<QLineEdit*>(bands[i])->text().toStdString(), calc::fmt_fixed(c.de[i], 3, 0)) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionTakeOver,
    testing::Values(TakeOverCase{"splitter_other_variant", CandidateFamily::blx, 2, 800, 1000, 1500, false},
                    TakeOverCase{"splitter_same_variant", CandidateFamily::blx, 0, 1200, 400, 2500, true},
                    TakeOverCase{"cylindrical_small_packing", CandidateFamily::dmq, 0, 450, 0, 500, false},
                    TakeOverCase{"cylindrical_large_packing", CandidateFamily::dmq, 2, 630, 0, 2000, true},
                    TakeOverCase{"pod", CandidateFamily::dmqk, 0, 800, 0, 1500, false}),
    [](const testing::TestParamInfo<TakeOverCase>& info) { return std::string(info.param.name); });

TEST_F(SelectionWindowTest, EscapeClosesAndTakeOverWithoutAChoiceDoesNothing) {
    tools::SelectionWindow* w = open();
    EXPECT_FALSE(in("uebernehmen")->isEnabled());
    const presentation::BlxSelection before = window->selection().blx;
    QTest::mouseClick(in("uebernehmen"), Qt::LeftButton);  // disabled: nothing happens
    EXPECT_EQ(window->selection().blx, before);
    QTest::keyClick(in("De_63"), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(boxes.boxes.empty());
}

// ---------------------------------------------------------------------------
// The plausibility limits beside the table: in force from the start, an
// emptied field lifts its limit, another value replaces it; each change is
// kept for the next start.

struct LimitCase {
    const char* field;
    std::optional<double> calc::Limits::*limit;
    double (*measure)(const Candidate&);
    double plausible;  // the limit the window starts with
    const char* typed;
    double value;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.field; }

class SelectionLimits : public SelectionWindowTest, public testing::WithParamInterface<LimitCase> {
protected:
    double worst(const LimitCase& c) {
        double w = 0;
        for (const Candidate& candidate : shown()) w = std::max(w, c.measure(candidate));
        return w;
    }
    std::optional<double> kept(const LimitCase& c) {
        const app::PlausibilityLimits l = app::settings::read().limits;
        if (c.limit == &calc::Limits::pressure_loss) return l.pressure_loss;
        if (c.limit == &calc::Limits::inlet_velocity) return l.inlet_velocity;
        return l.gap_velocity;
    }
};

TEST_P(SelectionLimits, EmptiedLiftsTypedReplacesAndBothAreKept) {
    const LimitCase& c = GetParam();
    open();
    enter({"De_250", "10"});
    calc::Requirement r = plausible();
    r.insertion_loss[2] = 10;
    ASSERT_EQ((r.limits.*c.limit).value(), c.plausible);
    EXPECT_EQ(designation_list(shown()), designation_list(recommended(search(5000, r).candidates)));
    EXPECT_LE(worst(c), c.plausible);

    // Emptied: the limit is lifted, and candidates beyond it appear.
    enter({c.field, "", true});
    (r.limits.*c.limit).reset();
    EXPECT_EQ(designation_list(shown()), designation_list(recommended(search(5000, r).candidates)));
    EXPECT_GT(worst(c), c.plausible);
    EXPECT_FALSE(kept(c).has_value());
    EXPECT_FALSE(status_is_red()) << status();

    // Another value: none beyond it.
    enter({c.field, c.typed, true});
    r.limits.*c.limit = c.value;
    const calc::SelectionResult narrowed = search(5000, r);
    ASSERT_FALSE(narrowed.candidates.empty());
    EXPECT_EQ(designation_list(shown()), designation_list(recommended(narrowed.candidates)));
    EXPECT_LE(worst(c), c.value);
    EXPECT_EQ(kept(c), c.value);
    // A text that is no usable limit is refused and not kept.
    enter({c.field, "0", true});
    EXPECT_TRUE(status_is_red());
    EXPECT_EQ(kept(c), c.value);
    EXPECT_TRUE(boxes.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Limits, SelectionLimits,
    testing::Values(LimitCase{"max_dp", &calc::Limits::pressure_loss, [](const Candidate& c) { return c.dpv; },
                              calc::default_max_pressure_loss, "50", 50},
                    LimitCase{"max_c0", &calc::Limits::inlet_velocity, [](const Candidate& c) { return c.c0; },
                              calc::default_max_inlet_velocity, "7,5", 7.5},
                    LimitCase{"max_cspalt", &calc::Limits::gap_velocity,
                              [](const Candidate& c) { return c.c_spalt.value_or(0); }, calc::default_max_gap_velocity,
                              "12", 12}),
    [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.field); });

// ---------------------------------------------------------------------------
// Two in series: asked for with the check box (Alt+R), listed with their
// designation; the panel takes the first of a pair, a position is made of
// each.

TEST_F(SelectionWindowTest, SeriesRowsAreListedAndTakenOverPartByPart) {
    tools::SelectionWindow* w = open();
    enter({"De_250", "30"});
    calc::Requirement r = plausible();
    r.insertion_loss[2] = 30;
    const int singles = model()->rowCount();
    ASSERT_GT(singles, 0);
    const std::vector<Candidate> before = shown();
    EXPECT_EQ(std::count_if(before.begin(), before.end(), is_pair), 0);
    EXPECT_FALSE(in("series_note")->isVisible());

    // The box by its mnemonic.
    auto* series_box = in<QCheckBox>("series");
    EXPECT_EQ(series_box->text().toStdString(), "Schalldämpfer in &Reihe");
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_R, Qt::AltModifier);
    // The mnemonic clicks as a mouse would, the release a moment later.
    ASSERT_TRUE(QTest::qWaitFor([&] { return series_box->isChecked(); }, 2000));
    r.series = true;
    const std::vector<Candidate> expected = recommended(search(5000, r).candidates);
    const auto pairs = std::count_if(expected.begin(), expected.end(), is_pair);
    ASSERT_GT(pairs, 0);
    EXPECT_EQ(designation_list(shown()), designation_list(expected));
    // The count stays that of single silencers; the pairs are counted apart.
    EXPECT_EQ(status(), count_line(singles, calc::CandidateSearch::catalogue_size()) + " und " +
                            std::to_string(pairs) + " Reihen aus zwei");
    EXPECT_TRUE(in("series_note")->isVisible());
    EXPECT_EQ(in<QLabel>("series_note")->text().toStdString(), presentation::series_note);

    // A pair of two different lengths: "X + Y" in the table.
    const int row = row_of([](const Candidate& c) {
        return c.is_series() && c.family == CandidateFamily::blx && c.parts[0].l != c.parts[1].l;
    });
    ASSERT_GE(row, 0);
    const Candidate pair = shown()[static_cast<std::size_t>(row)];
    const std::string first = presentation::candidate_designation(pair.parts[0]);
    const std::string second = presentation::candidate_designation(pair.parts[1]);
    EXPECT_EQ(model()->index(row, model()->column(CandidateColumn::designation))
                  .data()
                  .toString()
                  .toStdString(),
              first + " + " + second);
    click_row(row);
    QTest::mouseClick(in("uebernehmen"), Qt::LeftButton);
    EXPECT_EQ(window->findChild<QLabel*>("lab_bezeichnung_blx")->text().toStdString(), first);
    EXPECT_EQ(window->engine().BLX.dpv, pair.parts[0].dpv);
    const std::string note = in<QLabel>("take_over_note")->text().toStdString();
    EXPECT_NE(note.find(first), std::string::npos) << note;
    EXPECT_NE(note.find(second), std::string::npos) << note;
    // A single silencer taken over by a double-click: no such note.
    const int single = row_of([](const Candidate& c) { return !c.is_series() && c.family == CandidateFamily::blx; });
    double_click_row(single);
    EXPECT_TRUE(in<QLabel>("take_over_note")->text().isEmpty());
    // A pair by a double-click, the same as by the button.
    const int another = row_of([](const Candidate& c) { return c.is_series() && c.family == CandidateFamily::dmq; });
    ASSERT_GE(another, 0);
    const Candidate round_pair = shown()[static_cast<std::size_t>(another)];
    double_click_row(another);
    EXPECT_EQ(window->findChild<QLabel*>("lab_bezeichnung_dmq")->text().toStdString(),
              presentation::candidate_designation(round_pair.parts[0]));
    EXPECT_FALSE(in<QLabel>("take_over_note")->text().isEmpty());

    // "Als Position übernehmen": a position per silencer, at the window's
    // flow with the requirement; one step of the undo.
    click_row(row_of([&](const Candidate& c) {
        return presentation::candidate_designation(c) == presentation::candidate_designation(pair);
    }));
    QTest::mouseClick(in("als_position"), Qt::LeftButton);
    app::ProjectModel& positions = window->project().model();
    ASSERT_EQ(positions.count(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const project::Position& p = positions.position(i);
        const Candidate& part = pair.parts[static_cast<std::size_t>(i)];
        EXPECT_EQ(p.silencer["family"], "blx");
        EXPECT_EQ(p.silencer["flow"], 5000);
        EXPECT_EQ(p.silencer["variant"], static_cast<int>(part.kind));
        EXPECT_EQ(p.silencer["width"], part.b);
        EXPECT_EQ(p.silencer["height"], part.h);
        EXPECT_EQ(p.silencer["length"], part.l);
        ASSERT_TRUE(p.requirement.has_value());
        EXPECT_EQ((*p.requirement)["il"][2], 30);
        EXPECT_TRUE(positions.result(i).ok) << positions.result(i).message;
    }
    EXPECT_EQ(positions.position(0).number, "1.01");
    EXPECT_EQ(positions.position(1).number, "1.02");
    EXPECT_EQ(window->findChild<QLabel*>("positionen_status")->text().toStdString(),
              "Positionen 1.01 bis 1.02 hinzugefügt.");
    window->project().undo_action()->trigger();
    EXPECT_EQ(positions.count(), 0);
    EXPECT_TRUE(boxes.boxes.empty());
}

// ---------------------------------------------------------------------------
// A search that finds nothing says why in the table's place: what each
// requirement lacks at best, the candidates that miss it by least, what
// the limits stop; in English as well. Corrected, the table is back.

struct EmptyCase {
    const char* name;
    std::vector<Input> inputs;
    std::function<void(calc::Requirement&)> requirement;  // the same, written directly
    Input correction;
};

void PrintTo(const EmptyCase& c, std::ostream* os) { *os << c.name; }

class SelectionEmpty : public SelectionWindowTest, public testing::WithParamInterface<EmptyCase> {};

TEST_P(SelectionEmpty, TheExplanationTakesTheTablesPlace) {
    const EmptyCase& c = GetParam();
    open();
    QWidget* explanation = in("explanation");
    EXPECT_FALSE(explanation->isVisible());
    for (const Input& i : c.inputs) enter(i);
    calc::Requirement r = plausible();
    c.requirement(r);
    const calc::SelectionResult result = search(5000, r);
    ASSERT_TRUE(result.candidates.empty());
    EXPECT_EQ(status().rfind(count_line(0, result.checked), 0), 0u) << status();
    EXPECT_FALSE(status_is_red());
    EXPECT_TRUE(explanation->isVisible());
    EXPECT_FALSE(table()->isVisible());
    const QString text = in<QLabel>("explanation")->text();
    const QStringList lines = text.split('\n');
    EXPECT_EQ(lines.front().toStdString(), "Warum keiner passt:");
    // Every line of the explanation, filled as the window fills it.
    std::vector<std::string> expected;
    if (result.explanation) {
        for (const presentation::TextLine& l : presentation::explanation_lines(*result.explanation, r, ','))
            expected.push_back(presentation::filled(l.text, l.args));
    } else {
        expected.push_back("Kein Schalldämpfer des Katalogs liegt innerhalb der Grenzen und der gewählten Bauarten.");
    }
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(expected.size() + 1)) << text.toStdString();
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[static_cast<qsizetype>(i + 1)].toStdString(), expected[i]);

    if (result.explanation) {
        // In English: the templates translated, the numbers with the point,
        // the band and its shortfall in their places.
        const calc::Shortfall& s = result.explanation->shortfalls.front();
        const std::string missing = calc::fmt_fixed(s.missing, 15, 1);
        EXPECT_TRUE(text.contains(QString::fromStdString(missing))) << text.toStdString();
        ASSERT_FALSE(result.explanation->closest.empty());
        EXPECT_TRUE(text.contains(QString::fromUtf8("knapp verfehlt: ") +
                                  QString::fromStdString(presentation::candidate_designation(
                                      result.explanation->closest.front()))))
            << text.toStdString();
        ui::set_language(ui::Language::english);
        const QString english = in<QLabel>("explanation")->text();
        const QString heading = ui::tr("Warum keiner passt:");
        ui::set_language(ui::Language::german);
        EXPECT_NE(heading.toStdString(), "Warum keiner passt:");
        EXPECT_EQ(english.split('\n').front(), heading);
        std::string english_missing = missing;
        std::replace(english_missing.begin(), english_missing.end(), ',', '.');
        EXPECT_TRUE(english.contains(QString::fromStdString(english_missing))) << english.toStdString();
        EXPECT_TRUE(english.contains("63 Hz")) << english.toStdString();
        EXPECT_FALSE(english.contains(QString::fromUtf8("Einfügungsdämpfung"))) << english.toStdString();
        EXPECT_FALSE(english.contains(QString::fromUtf8("knapp verfehlt"))) << english.toStdString();
        EXPECT_EQ(in<QLabel>("explanation")->text(), text) << "back in German";
    }

    enter(c.correction);
    EXPECT_GT(model()->rowCount(), 0);
    EXPECT_TRUE(table()->isVisible());
    EXPECT_FALSE(explanation->isVisible());
    EXPECT_TRUE(boxes.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionEmpty,
    testing::Values(EmptyCase{"more_than_two_reach_at_63_hz",
                              {{"De_63", "60"}},
                              [](calc::Requirement& r) { r.insertion_loss[0] = 60; },
                              {"De_63", "", true}},
                    EmptyCase{"no_silencer_that_short", {{"max_l", "100"}}, [](calc::Requirement& r) {
                                  r.limits.length = 100;
                              },
                              {"max_l", "", true}}),
    [](const testing::TestParamInfo<EmptyCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The keyboard: Tab leaves the table, the arrows choose a row, Enter takes it
// over as "Übernehmen" does; the two take-over buttons have mnemonics of
// their own, unique in the window in either language.

namespace {

// The designation the main window's panel of `family` shows.
std::string panel_designation(app::MainWindow& w, CandidateFamily family) {
    const char* name = family == CandidateFamily::blx   ? "lab_bezeichnung_blx"
                       : family == CandidateFamily::dmq ? "lab_bezeichnung_dmq"
                                                        : "lab_bezeichnung_dmqk";
    return w.findChild<QLabel*>(name)->text().toStdString();
}

// The letters that Alt reaches in a window: each button's and check box's
// mnemonic, in the order met.
std::vector<QChar> mnemonics(const QWidget* window) {
    std::vector<QChar> keys;
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (const std::optional<QChar> key = test_support::mnemonic_of(b->text())) keys.push_back(*key);
    return keys;
}

}  // namespace

// The table's model keeps its rows in the order of the column sorted by:
// numbers as numbers, a missing value after every number (before them
// when descending), text as text, equal values in the order they came in,
// in either direction; a row the view holds moves with its candidate, and
// new candidates come in that order too.
TEST(CandidateModelOrder, SortsStablyAndKeepsTheOrderForNewCandidates) {
    const auto make = [](const char* name, double dpv, std::optional<double> c_spalt) {
        Candidate c;
        c.designation = name;
        c.b = c.h = 600;
        c.l = 1000;
        c.dpv = dpv;
        c.c_spalt = c_spalt;
        return c;
    };
    const std::vector<Candidate> catalogue{make("BLX 200", 90, 8), make("BLX 100", 12, std::nullopt),
                                           make("BLX 160", 90, 12.5), make("BLX 120", 100, 7)};
    tools::CandidateModel model;
    model.set_candidates(catalogue, {});
    const auto names = [&] {
        std::vector<std::string> n;
        for (int r = 0; r < model.rowCount(); ++r) n.push_back(model.candidate(r).designation);
        return n;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"BLX 200", "BLX 100", "BLX 160", "BLX 120"})) << "unsorted";

    struct Case {
        CandidateColumn column;
        Qt::SortOrder order;
        std::vector<std::string> expected;
    };
    using V = std::vector<std::string>;
    for (const Case& k : {
             Case{CandidateColumn::pressure_loss, Qt::AscendingOrder, V{"BLX 100", "BLX 200", "BLX 160", "BLX 120"}},
             Case{CandidateColumn::pressure_loss, Qt::DescendingOrder, V{"BLX 120", "BLX 200", "BLX 160", "BLX 100"}},
             Case{CandidateColumn::gap_velocity, Qt::AscendingOrder, V{"BLX 120", "BLX 200", "BLX 160", "BLX 100"}},
             Case{CandidateColumn::gap_velocity, Qt::DescendingOrder, V{"BLX 100", "BLX 160", "BLX 200", "BLX 120"}},
             Case{CandidateColumn::designation, Qt::AscendingOrder, V{"BLX 100", "BLX 120", "BLX 160", "BLX 200"}},
             Case{CandidateColumn::designation, Qt::DescendingOrder, V{"BLX 200", "BLX 160", "BLX 120", "BLX 100"}},
         }) {
        SCOPED_TRACE(static_cast<int>(k.column) * 10 + k.order);
        // No column: the order they came in.
        model.sort(-1);
        ASSERT_EQ(model.candidate(2).designation, "BLX 160");
        // The row a view has chosen follows its candidate.
        const QPersistentModelIndex chosen(model.index(2, 0));
        model.sort(model.column(k.column), k.order);
        EXPECT_EQ(names(), k.expected);
        ASSERT_TRUE(chosen.isValid());
        EXPECT_EQ(model.candidate(chosen.row()).designation, "BLX 160");
        // The next keystroke's candidates, in catalogue order, are shown
        // in the same order.
        model.set_candidates(catalogue, {});
        EXPECT_EQ(names(), k.expected);
    }
}

TEST_F(SelectionWindowTest, TheKeyboardChoosesAndTakesOverACandidate) {
    tools::SelectionWindow* w = open();
    enter({"De_250", "25"});
    ASSERT_GT(model()->rowCount(), 3);

    // The arrows choose a row; Enter and Return take it over.
    table()->setFocus(Qt::TabFocusReason);
    std::optional<Candidate> before;
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Return" : "Enter");
        QTest::keyClick(table(), Qt::Key_Down);
        QTest::keyClick(table(), Qt::Key_Down);
        ASSERT_NE(w->chosen(), nullptr);
        const Candidate c = *w->chosen();
        if (before) {
            ASSERT_FALSE(c.family == before->family && c.kind == before->kind && c.b == before->b &&
                         c.h == before->h && c.dn == before->dn && c.l == before->l)
                << "two rows of one size";
        }
        QTest::keyClick(table(), key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(panel_designation(*window, c.family), presentation::candidate_designation(c));
        switch (c.family) {
            case CandidateFamily::blx:
                EXPECT_EQ(window->selection().blx.variant, c.kind);
                EXPECT_EQ(window->findChild<QComboBox*>("Combo_l_blx")->currentText().toDouble(), c.l);
                break;
            case CandidateFamily::dmq:
                EXPECT_EQ(window->selection().dmq.packing, c.kind);
                EXPECT_EQ(window->findChild<QComboBox*>("Combo_l_dmq")->currentText().toDouble(), c.l);
                break;
            default:
                EXPECT_EQ(window->findChild<QComboBox*>("Combo_l_dmqk")->currentText().toDouble(), c.l);
                break;
        }
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(table()->hasFocus());
        before = c;
    }

    // Tab leaves the table at once, no cell by cell, and the buttons
    // follow in the tab order.
    table()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(table(), Qt::Key_Tab);
    EXPECT_FALSE(table()->hasFocus()) << "Tab stayed in the table";
    table()->setFocus(Qt::TabFocusReason);
    bool reached = false;
    for (int i = 0; i < 10 && !reached; ++i) {
        QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
        reached = w->focusWidget() == in("uebernehmen");
    }
    EXPECT_TRUE(reached) << "Tab from the table does not reach Übernehmen";
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(SelectionWindowTest, TakeOverButtonsHaveUniqueMnemonics) {
    for (ui::Language language : {ui::Language::german, ui::Language::english}) {
        SCOPED_TRACE(language == ui::Language::german ? "German" : "English");
        ui::set_language(language);
        tools::SelectionWindow* w = open();
        std::vector<QChar> keys = mnemonics(w);
        for (const char* button : {"uebernehmen", "als_position"})
            EXPECT_TRUE(in<QPushButton>(button)->text().contains(u'&')) << button;
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end()) << "two buttons share a mnemonic";
        w->close();
    }
    ui::set_language(ui::Language::german);
    EXPECT_EQ(in<QPushButton>("uebernehmen")->text().toStdString(), "Ü&bernehmen");
    EXPECT_EQ(in<QPushButton>("als_position")->text().toStdString(), "Als &Position übernehmen");

    // Alt+B takes the chosen candidate over, Alt+P adds it as a position.
    tools::SelectionWindow* w = open();
    enter({"De_250", "25"});
    click_row(1);
    const Candidate c = *w->chosen();
    // A mnemonic clicks its button as a click animated on the screen: a
    // moment later.
    QTest::keyClick(in("De_63"), Qt::Key_B, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return panel_designation(*window, c.family) == presentation::candidate_designation(c); }, 2000));
    ASSERT_EQ(window->project().model().count(), 0);
    QTest::keyClick(in("De_63"), Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->project().model().count() == 1; }, 2000));
    EXPECT_TRUE(boxes.boxes.empty());
}

// ---------------------------------------------------------------------------
// On the screen at hand (the laptop's 1366 x 768 as well, see
// tests/CMakeLists.txt): the window with its frame inside the free area,
// every button in sight, in either language.
TEST_F(SelectionWindowTest, FitsTheScreenWithItsButtonsInSight) {
    for (ui::Language language : {ui::Language::german, ui::Language::english}) {
        SCOPED_TRACE(language == ui::Language::german ? "German" : "English");
        ui::set_language(language);
        tools::SelectionWindow* w = open();
        QApplication::processEvents();
        const QRect free = w->screen()->availableGeometry();
        EXPECT_TRUE(free.contains(w->frameGeometry()))
            << w->frameGeometry().x() << "," << w->frameGeometry().y() << " " << w->frameGeometry().width() << "x"
            << w->frameGeometry().height() << " on " << free.width() << "x" << free.height();
        for (const char* name : {"uebernehmen", "als_position", "schliessen"}) {
            QWidget* b = in(name);
            const QRect at(b->mapTo(w, QPoint(0, 0)), b->size());
            EXPECT_TRUE(w->rect().contains(at)) << name;
            EXPECT_FALSE(b->visibleRegion().isEmpty()) << name;
        }
        // Closed and opened again, it keeps its size and place.
        const QRect before = w->frameGeometry();
        w->close();
        open();
        EXPECT_EQ(w->frameGeometry(), before);
        w->close();
    }
    ui::set_language(ui::Language::german);
}

// ---------------------------------------------------------------------------
// The chart's texts are whole: the level axis' numbers (three digits with a
// loud source, in either language) and its title, never "…".
TEST_F(SelectionWindowTest, ChartAxisLabelsAndTitleAreWhole) {
    // The texts the chart shows; each checked whole (no "…").
    const auto chart_texts = [](tools::SelectionWindow* w) {
        QStringList shown;
        for (QGraphicsItem* item : w->chart_view()->scene()->items()) {
            auto* t = dynamic_cast<QGraphicsTextItem*>(item);
            if (!t || !t->isVisible() || t->toPlainText().isEmpty()) continue;
            const QString text = t->toPlainText();
            shown << text;
            EXPECT_FALSE(text.contains(QStringLiteral("…")) || text.contains(QStringLiteral("...")))
                << text.toStdString();
        }
        return shown;
    };
    for (ui::Language language : {ui::Language::german, ui::Language::english}) {
        SCOPED_TRACE(language == ui::Language::german ? "German" : "English");
        ui::set_language(language);
        tools::SelectionWindow* w = open();
        for (Input i : with_source({})) {
            i.replace = true;  // the second time round the fields hold the first one's levels
            enter(i);
        }
        click_row(0);
        for (const char* band : {"Lw_63", "Lw_125"}) enter({band, "105", true});
        QApplication::processEvents();
        QApplication::processEvents();
        const QValueAxis* axis = nullptr;
        for (QAbstractAxis* a : w->chart_view()->chart()->axes(Qt::Vertical)) axis = qobject_cast<QValueAxis*>(a);
        ASSERT_NE(axis, nullptr);
        ASSERT_GE(axis->max(), 100) << "three-digit levels wanted";
        const QStringList shown = chart_texts(w);
        QStringList numbers;
        for (const QString& text : shown) {
            bool number = false;
            text.toInt(&number);
            if (number) numbers << text;
        }
        // Where the labels would touch, the chart shows every other one.
        EXPECT_TRUE(std::any_of(numbers.begin(), numbers.end(), [](const QString& n) { return n.toInt() >= 100; }))
            << numbers.join(' ').toStdString();
        EXPECT_TRUE(shown.contains(axis->titleText())) << axis->titleText().toStdString();

        // None fits: the explanation takes the table's place, and the
        // empty chart beside it keeps its titles whole.
        for (Input i : with_source({})) {
            i.replace = true;
            i.keys = "";
            enter(i);
        }
        enter({"De_63", "40", true});
        QApplication::processEvents();
        QApplication::processEvents();
        ASSERT_TRUE(in("explanation")->isVisible());
        EXPECT_TRUE(chart_texts(w).contains(axis->titleText())) << axis->titleText().toStdString();
        enter({"De_63", "", true});
        w->close();
    }
    ui::set_language(ui::Language::german);
}

// Every series the chart draws at once has a colour of its own, and its
// legend entry shows that colour: what the candidate achieves is not read
// as what is required.
TEST_F(SelectionWindowTest, EverySeriesDrawnHasItsOwnColour) {
    tools::SelectionWindow* w = open();
    for (const Input& i : with_source({{"De_250", "10"},
                                       {"reserve", "2"},
                                       {"target_kind", "", false, 2},
                                       {"Lwmax_250", "75"},
                                       {"Lwmax_1k", "70"}}))
        enter(i);
    ASSERT_GT(model()->rowCount(), 0) << status();
    click_row(0);
    std::vector<QXYSeries*> drawn_series;
    for (QAbstractSeries* s : w->chart_view()->chart()->series())
        if (s->isVisible()) drawn_series.push_back(qobject_cast<QXYSeries*>(s));
    std::vector<std::string> names;
    for (QXYSeries* s : drawn_series) names.push_back(s->objectName().toStdString());
    for (const char* wanted : {"series_de", "series_required", "series_source", "series_downstream",
                               "series_self_noise", "series_target_bands"})
        EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
    for (std::size_t i = 0; i < drawn_series.size(); ++i) {
        for (std::size_t j = i + 1; j < drawn_series.size(); ++j)
            EXPECT_NE(drawn_series[i]->color(), drawn_series[j]->color())
                << names[i] << " and " << names[j] << " in one colour";
        const QList<QLegendMarker*> markers = w->chart_view()->chart()->legend()->markers(drawn_series[i]);
        ASSERT_EQ(markers.size(), 1) << names[i];
        EXPECT_EQ(markers[0]->brush().color(), drawn_series[i]->color()) << names[i];
    }
}
