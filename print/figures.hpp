// SPDX-License-Identifier: MIT
// The figures of a datasheet's lower half: the octave-band insertion loss
// as a bar chart, and the silencer's dimensioned drawing (front and side
// view). Each is drawn into a box with the canvas's figure primitives;
// nothing acoustic is computed here, only the scale that fits the box.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "print/canvas.hpp"

namespace print {

// A box on the page, y up: top > bottom.
struct Box {
    int left, top, right, bottom;
};

// The labels of the chart's eight bars, 63 Hz to 8 kHz.
inline constexpr std::array<const char*, 8> band_labels{"63", "125", "250", "500", "1k", "2k", "4k", "8k"};

// The figures' colours: bars, splitters and pods in two greys, the grid
// lighter still.
inline constexpr std::uint32_t bar_colour = 0x8C8C8C;
inline constexpr std::uint32_t absorber_colour = 0xD9D9D9;
inline constexpr std::uint32_t grid_colour = 0xC8C8C8;

// The top of the chart's dB scale: the smallest multiple of a step of
// 10, 20, 50, 100 … dB that holds the largest band in at most five steps.
// Never below 10 dB; negative and zero bands need no room.
struct ChartScale {
    double top;   // dB at the top of the plot
    double step;  // dB between grid lines
    int steps;    // grid lines above the baseline, 1 to 5
};
ChartScale chart_scale(const std::array<double, 8>& de);

// The bar chart: a caption, the dB scale with grid lines, one bar per band
// with its value above it, the band labels below and the frequency axis's
// name. A bar's height is its value over the scale's top times the plot's
// height; a band of 0 dB or less has no bar, its value is still written.
// `font`: the sheet's face; the chart writes in a smaller size of it.
void draw_band_chart(Canvas& c, Box box, const std::array<double, 8>& de, bool english, const Font& font);

// The dimensioned drawing of a splitter silencer: the front view (casing
// B x H with its `splitters` splitters of thickness `thickness`, evenly
// spread with half a gap at each wall), the side view (L x H) with the
// direction of the air, and the dimensions B, H and L in mm.
struct SplitterFigure {
    double b, h, l;        // mm
    double thickness;      // splitter thickness, mm
    int splitters;         // 0 draws the empty casing
};
void draw_splitter_figure(Canvas& c, Box box, const SplitterFigure& s, bool english, const Font& font);

// The dimensioned drawing of a cylindrical silencer: the front view (outer
// tube Da, bore DN and, with a pod, the pod's disc), the side view (L x Da
// with the bore hidden and the axis), and the dimensions Da, DN and L.
struct CylinderFigure {
    double dn, da, l;           // mm
    std::optional<double> pod;  // pod diameter, mm
};
void draw_cylinder_figure(Canvas& c, Box box, const CylinderFigure& s, bool english, const Font& font);

// The figures' text size, 0.1 mm.
inline constexpr int figure_text_height = 30;

}  // namespace print
