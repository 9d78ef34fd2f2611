// SPDX-License-Identifier: MIT
// "Spektren vergleichen": the insertion loss of the main window's panels
// over the eight octave bands in one chart, the splitter silencer, the two
// cylindrical silencers and, while it is open, the variable splitter
// silencer. It follows every recalculation of the main window, but only
// while it is shown: hidden, a keystroke costs it nothing, and showing it
// catches up.
#pragma once

#include <QWidget>
#include <array>

#include "presentation/engine.hpp"

class QAbstractAxis;
class QChart;
class QLabel;
class QChartView;
class QLineSeries;
class QValueAxis;

namespace tools {

class SpectraWindow : public QWidget {
    Q_OBJECT
public:
    // Reads the records of `engine`; `variable_panel` is the main window's
    // variable panel, whose series is drawn while the panel is open. Both
    // must outlive the window.
    SpectraWindow(const presentation::Engine& engine, QWidget* variable_panel, QWidget* parent = nullptr);

    // Shown from the main window's menu.
    void open();
    // Draws the records as the last calculation left them; nothing while
    // the window is hidden.
    void refresh();

    QChartView* chart_view() const { return chart_view_; }
    // The series of a panel, in the order splitter, cylindrical, pod, variable.
    QLineSeries* series(presentation::Family family) const { return series_[static_cast<std::size_t>(family)]; }
    // A panel's entry of the legend under the chart: its name as the series
    // has it, on one line (the chart's own legend cuts long names short).
    QLabel* legend_entry(presentation::Family family) const { return legend_[static_cast<std::size_t>(family)]; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const presentation::Engine& engine_;
    QWidget* variable_panel_;
    QChart* chart_ = nullptr;
    QChartView* chart_view_ = nullptr;
    QValueAxis* level_axis_ = nullptr;
    QAbstractAxis* band_axis_ = nullptr;
    // The chart's title and axes in the interface's language (a chart is no
    // widget: the switch of the language does not reach it).
    void write_titles();
    std::array<QLineSeries*, presentation::family_count> series_{};
    std::array<QLabel*, presentation::family_count> legend_{};
    std::array<QLabel*, presentation::family_count> legend_marks_{};
};

}  // namespace tools
