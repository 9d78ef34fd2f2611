// SPDX-License-Identifier: MIT
// The small drawing surface a datasheet page is drawn on, in 0.1 mm units
// with the y axis pointing up: the origin is the top left corner of the
// printable area, so every y on the page is zero or negative. Text is
// placed by the top left corner of its cell.
//
// The page's text lines and its grey bars are drawn with text() and
// rectangle(); the figures (the band chart, the dimensioned drawing, the
// schedule's rules) with the figure primitives below them: lines, filled
// areas without an outline, ellipses, and labels anchored at their left
// end, centre or right end.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace print {

struct Font {
    std::string face = "arial";  // "arial" or "arialBlack"
    int height = 40;             // cell height, 0.1 mm
    bool bold = false;
    std::uint32_t colour = 0x000000;  // 0xRRGGBB
    bool operator==(const Font&) const = default;
};

// Solid for edges, dashed for hidden edges, dash-dot for axes.
enum class Dash { solid, dashed, dash_dot };

struct Pen {
    std::uint32_t colour = 0x000000;
    int width = 1;  // 0.1 mm
    Dash dash = Dash::solid;
    bool operator==(const Pen&) const = default;
};

// Where a label's x is: its left end, its centre or its right end. Its y
// is the top of its cell, as with text().
enum class Align { left, centre, right };

struct Point {
    int x, y;
    bool operator==(const Point&) const = default;
};

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void set_font(const Font& font) = 0;
    virtual void set_pen(const Pen& pen) = 0;
    // Outline with the pen, filled white.
    virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void text(int x, int y, const std::string& text) = 0;
    // The advance of `text` (UTF-8) in the current font, in 0.1 mm: what
    // the page needs to keep a text clear of its neighbours and edges.
    virtual int text_width(const std::string& text) = 0;

    // Figure primitives.
    // A straight line with the pen.
    virtual void line(int x1, int y1, int x2, int y2) = 0;
    // A rectangle filled with `colour`, without an outline.
    virtual void fill_rectangle(int x1, int y1, int x2, int y2, std::uint32_t colour) = 0;
    // A closed polygon filled with `colour`, without an outline.
    virtual void fill_polygon(const std::vector<Point>& points, std::uint32_t colour) = 0;
    // The outline of the ellipse inside the box, with the pen; not filled.
    virtual void ellipse(int x1, int y1, int x2, int y2) = 0;
    // One line of text in the current font, anchored by `align` at x.
    virtual void label(int x, int y, const std::string& text, Align align) = 0;
};

// A plain estimate of a text's width for canvases without fonts: Arial's
// average advance is about half an em, and the cell is about 1.15 em high.
// Counts code points, not bytes.
int estimated_text_width(const Font& font, std::string_view utf8);

// Keeps everything drawn, in order: what tests look at. The page's text
// lines and bars are in `texts` and `rects`, the figures' parts in lists of
// their own.
class RecordingCanvas : public Canvas {
public:
    struct Text {
        int x, y;
        std::string text;
        Font font;
    };
    struct Rect {
        int x1, y1, x2, y2;
        Pen pen;
    };
    struct Line {
        int x1, y1, x2, y2;
        Pen pen;
    };
    struct Fill {
        int x1, y1, x2, y2;
        std::uint32_t colour;
    };
    struct Polygon {
        std::vector<Point> points;
        std::uint32_t colour;
    };
    struct Ellipse {
        int x1, y1, x2, y2;
        Pen pen;
    };
    struct Label {
        int x, y;
        std::string text;
        Align align;
        Font font;
    };

    void set_font(const Font& font) override { font_ = font; }
    void set_pen(const Pen& pen) override { pen_ = pen; }
    void rectangle(int x1, int y1, int x2, int y2) override { rects.push_back({x1, y1, x2, y2, pen_}); }
    void text(int x, int y, const std::string& t) override { texts.push_back({x, y, t, font_}); }
    int text_width(const std::string& t) override { return measure ? measure(font_, t) : estimated_text_width(font_, t); }
    void line(int x1, int y1, int x2, int y2) override { lines.push_back({x1, y1, x2, y2, pen_}); }
    void fill_rectangle(int x1, int y1, int x2, int y2, std::uint32_t colour) override {
        fills.push_back({x1, y1, x2, y2, colour});
    }
    void fill_polygon(const std::vector<Point>& points, std::uint32_t colour) override {
        polygons.push_back({points, colour});
    }
    void ellipse(int x1, int y1, int x2, int y2) override { ellipses.push_back({x1, y1, x2, y2, pen_}); }
    void label(int x, int y, const std::string& t, Align align) override { labels.push_back({x, y, t, align, font_}); }

    std::vector<Text> texts;
    std::vector<Rect> rects;
    std::vector<Line> lines;
    std::vector<Fill> fills;
    std::vector<Polygon> polygons;
    std::vector<Ellipse> ellipses;
    std::vector<Label> labels;
    // Replaces the estimate, for tests that need a real font's widths.
    std::function<int(const Font&, const std::string&)> measure;

private:
    Font font_;
    Pen pen_;
};

}  // namespace print
