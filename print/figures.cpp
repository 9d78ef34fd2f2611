// SPDX-License-Identifier: MIT
#include "print/figures.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/numeric.hpp"

namespace print {

namespace {

// A page position from a length on the page; the values are a page's
// size at most, far inside the int range.
int to_page(double v) { return static_cast<int>(std::lround(v)); }

constexpr int th = figure_text_height;
constexpr Pen thin{0x000000, 1};
constexpr Pen edge{0x000000, 3};
constexpr Pen axis{0x000000, 2};
constexpr Pen grid{grid_colour, 1};
// Arrow heads of the dimension lines: 2.5 mm long, 1.4 mm wide.
constexpr int arrow_length = 25;
constexpr int arrow_half = 7;
// From a dimension line to its figure, and from an outline to the start
// of its extension line.
constexpr int figure_gap = 8;
constexpr int extension_gap = 8;
// Extension lines reach this far past their dimension line.
constexpr int extension_overshoot = 15;

Font figure_font(const Font& font) {
    Font f = font;
    f.height = th;
    f.bold = false;
    return f;
}

// A filled arrow head with its tip at (x, y) pointing along (dx, dy), one
// of the four axis directions.
void arrow_head(Canvas& c, int x, int y, int dx, int dy) {
    const int bx = x - dx * arrow_length, by = y - dy * arrow_length;
    c.fill_polygon({{x, y}, {bx - dy * arrow_half, by + dx * arrow_half}, {bx + dy * arrow_half, by - dx * arrow_half}},
                   0x000000);
}

// The dimension line between two extension lines: arrows inside pointing
// out where there is room for both, otherwise outside pointing in.
void dimension_line(Canvas& c, int x1, int y1, int x2, int y2) {
    const int dx = x2 > x1 ? 1 : 0, dy = y2 > y1 ? 1 : 0;
    const int length = std::abs(x2 - x1) + std::abs(y2 - y1);
    c.set_pen(thin);
    if (length >= 2 * arrow_length + 10) {
        c.line(x1, y1, x2, y2);
        arrow_head(c, x1, y1, -dx, -dy);
        arrow_head(c, x2, y2, dx, dy);
    } else {
        const int out = arrow_length + 10;
        c.line(x1 - dx * out, y1 - dy * out, x2 + dx * out, y2 + dy * out);
        arrow_head(c, x1, y1, dx, dy);
        arrow_head(c, x2, y2, -dx, -dy);
    }
}

// A horizontal dimension from x1 to x2 on the line y, its figure centred
// below the line.
void dimension_h(Canvas& c, int x1, int x2, int y, const std::string& figure) {
    dimension_line(c, x1, y, x2, y);
    c.label((x1 + x2) / 2, y - figure_gap, figure, Align::centre);
}

// A vertical dimension from y1 (the lower end) to y2 on the line x, its
// figure left of the line, centred on it.
void dimension_v(Canvas& c, int x, int y1, int y2, const std::string& figure) {
    dimension_line(c, x, y1, x, y2);
    c.label(x - figure_gap - 4, (y1 + y2) / 2 + th / 2, figure, Align::right);
}

void outline(Canvas& c, int x1, int y1, int x2, int y2) {
    c.line(x1, y1, x2, y1);
    c.line(x2, y1, x2, y2);
    c.line(x2, y2, x1, y2);
    c.line(x1, y2, x1, y1);
}

// A figure as the sheet's value lines write it; "–" for no number.
std::string figure_text(double v, int precision) {
    return std::isfinite(v) ? calc::fmt_fixed(v, precision, 0) : "\xE2\x80\x93";
}

std::string millimetres(double v) { return figure_text(v, 4); }

// Where the two views and the dimensions go in a box: the caption on top,
// the front view with its vertical dimension on its left, the side view
// to its right, both views drawn to one scale, their horizontal
// dimensions on one line under them.
struct ViewsLayout {
    bool fits = false;
    double scale = 0;  // page units per mm
    int vertical_x = 0;  // line of the vertical dimension
    int front_left = 0, front_right = 0;
    int side_left = 0, side_right = 0;
    int top = 0, bottom = 0;  // of both views
    int dimension_y = 0;      // line of the horizontal dimensions
    int x(double mm_from_front_left) const { return front_left + to_page(mm_from_front_left * scale); }
};

// `width`, `height`, `length`: the views' extents in mm; the label widths
// of the vertical dimension and the two horizontal ones.
ViewsLayout layout_views(Box box, double width, double height, double length, int vertical_label, int front_label,
                         int side_label) {
    ViewsLayout v;
    const int views_top = box.top - th - 35;  // under the caption, clear of the axes' ends
    const int views_bottom_limit = box.bottom + 40 + figure_gap + th;  // dimension line and its figures
    const int left_limit = box.left + vertical_label + figure_gap + 4 + 5;  // the vertical dimension line
    const int front_limit = left_limit + extension_overshoot + extension_gap + 10;
    // The horizontal figures stay apart even under views of no width.
    const int views_gap = std::max(60, (front_label + side_label) / 2 + 30);
    const int right_limit = box.right - 20;  // room for the axis past the side view
    const double room_w = right_limit - front_limit - views_gap;
    const double room_h = views_top - views_bottom_limit;
    if (!(width > 0 && height > 0 && length > 0) || room_w <= 0 || room_h <= 0) return v;
    // A drawing no taller than 45 mm, however much room the page leaves:
    // beside the sheet's text it is a sketch, not a workshop drawing.
    v.scale = std::min({room_w / (width + length), room_h / height, 450.0 / height});
    if (!std::isfinite(v.scale) || v.scale <= 0) return v;
    // The composition centred across the box.
    const int spare = to_page((room_w - (width + length) * v.scale) / 2);
    v.front_left = front_limit + spare;
    v.vertical_x = left_limit + spare;
    v.front_right = v.x(width);
    v.side_left = v.front_right + views_gap;
    v.side_right = v.side_left + to_page(length * v.scale);
    v.top = views_top;
    v.bottom = views_top - to_page(height * v.scale);
    v.dimension_y = v.bottom - 40;
    v.fits = true;
    return v;
}

// The extension lines of a horizontal dimension at x1 and x2, from
// `from_y` down past the dimension line.
void extensions_down(Canvas& c, int x1, int x2, int from_y, int dimension_y) {
    c.set_pen(thin);
    for (int x : {x1, x2}) c.line(x, from_y - extension_gap, x, dimension_y - extension_overshoot);
}

}  // namespace

ChartScale chart_scale(const std::array<double, 8>& de) {
    // No band comes near 1e300 dB; the bound keeps the scale's top finite.
    double high = 0;
    for (double v : de)
        if (std::isfinite(v) && v > high) high = std::min(v, 1e300);
    for (double decade = 10;; decade *= 10)
        for (double m : {1.0, 2.0, 5.0}) {
            const double step = m * decade;
            const double steps = std::max(1.0, std::ceil(high / step));
            if (steps <= 5) return {steps * step, step, static_cast<int>(steps)};
        }
}

void draw_band_chart(Canvas& c, Box box, const std::array<double, 8>& de, bool en, const Font& font) {
    c.set_font(figure_font(font));
    c.label(box.left, box.top, en ? "Octave-band insertion loss" : "Einfügungsdämpfung je Oktave", Align::left);

    const ChartScale scale = chart_scale(de);
    const int steps = scale.steps;
    std::vector<std::string> ticks;
    int tick_width = c.text_width("dB");
    for (int k = 0; k <= steps; ++k) {
        ticks.push_back(figure_text(k * scale.step, 6));
        tick_width = std::max(tick_width, c.text_width(ticks.back()));
    }
    // The plot: under the caption, the unit and the value over the highest
    // bar; over the band labels and the axis name.
    const int axis_x = box.left + tick_width + 15;
    const int plot_top = box.top - 3 * th - 5;
    const int plot_bottom = box.bottom + 2 * th + 15;
    const int plot_height = plot_top - plot_bottom;
    const int plot_right = box.right - axis.width;  // the lines' pens inside the box
    const double slot = (plot_right - axis_x) / 8.0;

    c.set_pen(grid);
    for (int k = 1; k <= steps; ++k) {
        const int y = plot_bottom + to_page(plot_height * static_cast<double>(k) / steps);
        c.line(axis_x, y, plot_right, y);
    }
    for (int k = 0; k <= steps; ++k) {
        const int y = plot_bottom + to_page(plot_height * static_cast<double>(k) / steps);
        c.label(axis_x - 15, y + th / 2, ticks[static_cast<std::size_t>(k)], Align::right);
    }
    c.label(axis_x - 15, plot_top + th / 2 + th + 5, "dB", Align::right);

    for (std::size_t i = 0; i < 8; ++i) {
        const double v = de[i];
        const int centre = axis_x + to_page(slot * (static_cast<double>(i) + 0.5));
        const int half = to_page(slot * 0.3);
        const int height = std::isfinite(v) && v > 0 ? std::min(plot_height, to_page(v / scale.top * plot_height)) : 0;
        if (height > 0) c.fill_rectangle(centre - half, plot_bottom, centre + half, plot_bottom + height, bar_colour);
        c.label(centre, plot_bottom + height + 5 + th, figure_text(v, 6), Align::centre);
        c.label(centre, plot_bottom - 8, band_labels[i], Align::centre);
    }
    c.set_pen(axis);
    c.line(axis_x, plot_bottom, plot_right, plot_bottom);
    c.line(axis_x, plot_bottom, axis_x, plot_top);
    c.label((axis_x + plot_right) / 2, plot_bottom - th - 15,
            en ? "Octave-band centre frequency in Hz" : "Oktavmittenfrequenz in Hz", Align::centre);
}

void draw_splitter_figure(Canvas& c, Box box, const SplitterFigure& s, bool en, const Font& font) {
    c.set_font(figure_font(font));
    c.label(box.left, box.top, en ? "Front and side view, dimensions in mm" : "Vorder- und Seitenansicht, Maße in mm",
            Align::left);
    const std::string b = millimetres(s.b), h = millimetres(s.h), l = millimetres(s.l);
    const ViewsLayout v =
        layout_views(box, s.b, s.h, s.l, c.text_width(h), c.text_width(b), c.text_width(l));
    if (!v.fits) return;

    // Front view: the splitters, evenly spread, half a gap at each wall.
    if (s.splitters > 0) {
        const double pitch = s.b / s.splitters;
        for (int i = 0; i < s.splitters; ++i) {
            const double centre = (i + 0.5) * pitch;
            const int x1 = std::max(v.front_left, v.x(centre - s.thickness / 2));
            const int x2 = std::min(v.front_right, v.x(centre + s.thickness / 2));
            if (x2 <= x1) continue;
            c.fill_rectangle(x1, v.bottom, x2, v.top, absorber_colour);
            c.set_pen(thin);
            c.line(x1, v.bottom, x1, v.top);
            c.line(x2, v.bottom, x2, v.top);
        }
    }
    c.set_pen(edge);
    outline(c, v.front_left, v.top, v.front_right, v.bottom);

    // Side view with the direction of the air.
    outline(c, v.side_left, v.top, v.side_right, v.bottom);
    const int middle = (v.top + v.bottom) / 2;
    const int quarter = (v.side_right - v.side_left) / 4;
    if (quarter > arrow_length) {
        c.set_pen({bar_colour, 4});
        c.line(v.side_left + quarter, middle, v.side_right - quarter - arrow_length, middle);
        const int tip = v.side_right - quarter;
        c.fill_polygon({{tip, middle},
                        {tip - arrow_length - 10, middle + arrow_half + 5},
                        {tip - arrow_length - 10, middle - arrow_half - 5}},
                       bar_colour);
    }

    // H beside the front view, B under it, L under the side view.
    c.set_pen(thin);
    for (int y : {v.top, v.bottom}) c.line(v.front_left - extension_gap, y, v.vertical_x - extension_overshoot, y);
    dimension_v(c, v.vertical_x, v.bottom, v.top, h);
    extensions_down(c, v.front_left, v.front_right, v.bottom, v.dimension_y);
    dimension_h(c, v.front_left, v.front_right, v.dimension_y, b);
    extensions_down(c, v.side_left, v.side_right, v.bottom, v.dimension_y);
    dimension_h(c, v.side_left, v.side_right, v.dimension_y, l);
}

void draw_cylinder_figure(Canvas& c, Box box, const CylinderFigure& s, bool en, const Font& font) {
    c.set_font(figure_font(font));
    c.label(box.left, box.top, en ? "Front and side view, dimensions in mm" : "Vorder- und Seitenansicht, Maße in mm",
            Align::left);
    const std::string da = "Ø " + millimetres(s.da), dn = "DN " + millimetres(s.dn), l = millimetres(s.l);
    const ViewsLayout v =
        layout_views(box, s.da, s.da, s.l, c.text_width(da), c.text_width(dn), c.text_width(l));
    if (!v.fits) return;

    const int cx = v.x(s.da / 2);
    const int cy = (v.top + v.bottom) / 2;
    const int rn = to_page(s.dn / 2 * v.scale);

    // Front view: the pod's disc, the bore and the outer tube, the axes.
    if (s.pod && *s.pod > 0) {
        const double rp = *s.pod / 2 * v.scale;
        std::vector<Point> disc;
        constexpr int corners = 48;
        for (int k = 0; k < corners; ++k) {
            const double a = 2 * M_PI * k / corners;
            disc.push_back({cx + to_page(rp * std::cos(a)), cy + to_page(rp * std::sin(a))});
        }
        c.fill_polygon(disc, absorber_colour);
        c.set_pen(thin);
        c.ellipse(cx - to_page(rp), cy + to_page(rp), cx + to_page(rp), cy - to_page(rp));
    }
    c.set_pen(edge);
    c.ellipse(v.front_left, v.top, v.front_right, v.bottom);
    c.set_pen({0x000000, 2});
    c.ellipse(cx - rn, cy + rn, cx + rn, cy - rn);
    c.set_pen({0x000000, 1, Dash::dash_dot});
    c.line(v.front_left - extension_overshoot, cy, v.front_right + extension_overshoot, cy);
    c.line(cx, v.top + extension_overshoot, cx, v.bottom - extension_overshoot);

    // Side view: the tube, the bore hidden in it, the axis.
    c.set_pen(edge);
    outline(c, v.side_left, v.top, v.side_right, v.bottom);
    c.set_pen({0x000000, 1, Dash::dashed});
    for (int y : {cy + rn, cy - rn}) c.line(v.side_left, y, v.side_right, y);
    c.set_pen({0x000000, 1, Dash::dash_dot});
    c.line(v.side_left - extension_overshoot, cy, v.side_right + extension_overshoot, cy);

    // Da beside the front view, DN under it, L under the side view.
    c.set_pen(thin);
    for (int y : {v.top, v.bottom}) c.line(cx, y, v.vertical_x - extension_overshoot, y);
    dimension_v(c, v.vertical_x, v.bottom, v.top, da);
    extensions_down(c, cx - rn, cx + rn, cy + extension_gap, v.dimension_y);
    dimension_h(c, cx - rn, cx + rn, v.dimension_y, dn);
    extensions_down(c, v.side_left, v.side_right, v.bottom, v.dimension_y);
    dimension_h(c, v.side_left, v.side_right, v.dimension_y, l);
}

}  // namespace print
