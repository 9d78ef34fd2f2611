// SPDX-License-Identifier: MIT
// The window "Spektren vergleichen": opened from the main window's menu, it
// draws the insertion loss of every panel as the panel shows it, and
// follows the main window's keystrokes and picks while it is shown.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QTest>

#include "app/mainwindow.hpp"
#include "calc/numeric.hpp"
#include "support/recording_doubles.hpp"
#include "tools/spectra_window.hpp"

namespace {

using presentation::Family;

struct PanelBands {
    Family family;
    std::array<const char*, 8> fields;  // the panel's band fields
};
const PanelBands panels[] = {
    {Family::blx, {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8"}},
    {Family::dmq, {"Edit9", "Edit10", "Edit11", "Edit12", "Edit13", "Edit14", "Edit15", "Edit16"}},
    {Family::dmqk, {"Edit17", "Edit18", "Edit19", "Edit20", "Edit21", "Edit22", "Edit23", "Edit24"}},
    {Family::blxv, {"Edit25", "Edit26", "Edit27", "Edit28", "Edit29", "Edit30", "Edit31", "Edit32"}},
};

class SpectraWindowTest : public testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<app::MainWindow>(boxes);
        window->start();
        window->show();
        QApplication::processEvents();
    }
    tools::SpectraWindow* open() {
        window->findChild<QAction*>("Spektren1")->trigger();
        QApplication::processEvents();
        return window->spectra_window();
    }
    template <class T = QWidget>
    T* main(const char* name) {
        T* w = window->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    const std::array<double, 8>& record(Family f) {
        const presentation::Engine& e = window->engine();
        switch (f) {
            case Family::blx: return e.BLX.de;
            case Family::dmq: return e.DMQ.de;
            case Family::dmqk: return e.DMQK.de;
            case Family::blxv: return e.BLXV.de;
        }
        return e.BLX.de;
    }
    // What the chart draws of a panel: its points while the series and its
    // entry of the legend under the chart are visible.
    std::vector<double> drawn(Family f) {
        tools::SpectraWindow* w = window->spectra_window();
        QLineSeries* s = w->series(f);
        if (!s->isVisible() || !w->legend_entry(f)->isVisibleTo(w)) return {};
        std::vector<double> y;
        for (const QPointF& p : s->points()) y.push_back(p.y());
        return y;
    }
    // Each panel's series is its record's insertion loss, exactly, and
    // reads as the panel's band fields do.
    void expect_chart_shows_panels(bool variable_open) {
        for (const PanelBands& p : panels) {
            SCOPED_TRACE(static_cast<int>(p.family));
            const std::vector<double> y = drawn(p.family);
            if (p.family == Family::blxv && !variable_open) {
                EXPECT_TRUE(y.empty());
                continue;
            }
            ASSERT_EQ(y.size(), 8u);
            for (std::size_t i = 0; i < 8; ++i) {
                EXPECT_EQ(y[i], record(p.family)[i]) << i;
                EXPECT_EQ(calc::fmt_fixed(y[i], 3, 0), main<QLineEdit>(p.fields[i])->text().toStdString()) << i;
            }
        }
    }
    void type_flow(const char* keys) {
        auto* e = main<QLineEdit>("Edit_vol");
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, keys);
    }
    // A pick with the keyboard: the next entry of a closed list.
    void next_entry(const char* list) {
        auto* c = main<QComboBox>(list);
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Down);
    }

    test_support::RecordingDialogs boxes;
    std::unique_ptr<app::MainWindow> window;
};

}  // namespace

TEST_F(SpectraWindowTest, OpensFromTheMenuWithThePanelsBands) {
    EXPECT_EQ(window->findChild<tools::SpectraWindow*>(), nullptr);  // not made at the start
    QAction* action = main<QAction>("Spektren1");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text().toStdString(), "&Spektren vergleichen");
    tools::SpectraWindow* w = open();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle().toStdString(), "Spektren vergleichen");
    expect_chart_shows_panels(false);
    // The legend names each panel's silencer as the panel does.
    EXPECT_TRUE(w->series(Family::blx)->name().endsWith(main<QLabel>("lab_bezeichnung_blx")->text()));
    EXPECT_TRUE(w->series(Family::dmqk)->name().endsWith(main<QLabel>("lab_bezeichnung_dmqk")->text()));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(SpectraWindowTest, FollowsKeystrokesAndPicksWhileShown) {
    open();
    type_flow("8000");
    expect_chart_shows_panels(false);
    struct Pick {
        const char* list;
        Family family;
    };
    for (const Pick& p : {Pick{"Combo_l_blx", Family::blx}, Pick{"Combo_dn_dmq", Family::dmq},
                          Pick{"Combo_l_dmqk", Family::dmqk}}) {
        SCOPED_TRACE(p.list);
        const std::vector<double> before = drawn(p.family);
        next_entry(p.list);
        EXPECT_NE(drawn(p.family), before) << "another size attenuates otherwise";
        expect_chart_shows_panels(false);
    }
    type_flow("3000");
    expect_chart_shows_panels(false);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(SpectraWindowTest, HiddenItStandsStillAndCatchesUpWhenShown) {
    tools::SpectraWindow* w = open();
    const std::vector<double> shown_before = drawn(Family::blx);
    w->close();
    const std::vector<double> points_before = [&] {
        std::vector<double> y;
        for (const QPointF& p : w->series(Family::blx)->points()) y.push_back(p.y());
        return y;
    }();
    next_entry("Combo_l_blx");
    ASSERT_NE(std::vector<double>(record(Family::blx).begin(), record(Family::blx).end()), shown_before);
    // Hidden, the keystroke left the chart as it was.
    std::vector<double> points_now;
    for (const QPointF& p : w->series(Family::blx)->points()) points_now.push_back(p.y());
    EXPECT_EQ(points_now, points_before);
    open();
    expect_chart_shows_panels(false);
}

TEST_F(SpectraWindowTest, VariablePanelJoinsWhileItIsOpen) {
    open();
    QTest::mouseDClick(main("Image_spalt_links"), Qt::LeftButton);
    QTest::mouseDClick(main("Image_spalt_rechts"), Qt::LeftButton);
    QTest::mouseDClick(main("Image_blxv"), Qt::LeftButton);
    ASSERT_FALSE(main("Box_blxv")->isHidden());
    expect_chart_shows_panels(true);
    // Its sizes typed anew: the chart follows.
    auto* length = main<QLineEdit>("edit_l_blxv");
    const std::vector<double> before = drawn(Family::blxv);
    length->selectAll();
    QTest::keyClicks(length, "2000");
    EXPECT_NE(drawn(Family::blxv), before);
    expect_chart_shows_panels(true);
    // Closed, it leaves the chart.
    QTest::mouseClick(main("Box_blxv")->findChild<QPushButton*>("schliessen"), Qt::LeftButton);
    ASSERT_TRUE(main("Box_blxv")->isHidden());
    expect_chart_shows_panels(false);
    EXPECT_TRUE(boxes.boxes.empty());
}
