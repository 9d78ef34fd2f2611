// SPDX-License-Identifier: MIT
// The datasheet's figures and a project sheet's extra lines measured with
// the fonts the PDF gets (through QPainter), on the printable areas of real
// pages and with every option: nothing of the chart or the drawing touches
// a text line of the sheet, their labels stay clear of each other and
// inside the page, and the page number stays clear of the footer's texts.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

#include "calc/silencers.hpp"
#include "print/datasheet.hpp"
#include "print/qpainter_canvas.hpp"

namespace {

using print::Kind;

// A box on the page, y up.
struct Area {
    // Coordinates grow upward, so a box's top is greater than its bottom and the page's printable
    // area lies at negative y.
    int left, top, right, bottom;
    std::string what;
    // The comparisons are strict, so boxes that only share an edge do not meet. For example,
    // {0,10,5,0} and {5,10,9,0} fail on 5 < 5.
    bool meets(const Area& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

// Draws for real and keeps the cell of every text and label and the
// bounding box of every figure part.
class FigureCanvas : public print::QPainterCanvas {
public:
    using QPainterCanvas::QPainterCanvas;
    // The current font is kept so each recorded cell can take its height from it.
    void set_font(const print::Font& f) override {
        font_ = f;
        QPainterCanvas::set_font(f);
    }
    // The current pen is kept so that line boxes can be widened by half its width.
    void set_pen(const print::Pen& p) override {
        pen_ = p;
        QPainterCanvas::set_pen(p);
    }
    void text(int x, int y, const std::string& t) override {
        // The cell runs from (x, y) rightward by the measured width and downward by the font
        // height, so y is taken as the cell's top.
        texts.push_back({x, y, x + text_width(t), y - font_.height, t});
        QPainterCanvas::text(x, y, t);
    }
    void label(int x, int y, const std::string& t, print::Align align) override {
        const int w = text_width(t);
        // For example, a 40-wide label centred at x = 100 spans 80 to 120. Any alignment other
        // than left or centre is placed with its right end at x.
        const int left = align == print::Align::left ? x : align == print::Align::centre ? x - w / 2 : x - w;
        labels.push_back({left, y, left + w, y - font_.height, t});
        QPainterCanvas::label(x, y, t, align);
    }
    void line(int x1, int y1, int x2, int y2) override {
        // The box is widened by at least 1 on each side, so a hairline still has area. For
        // example, a pen of width 5 gives half = 2, and a line from (0,0) to (10,0) becomes the
        // box left -2, top 2, right 12, bottom -2.
        const int half = std::max(1, pen_.width / 2);
        parts.push_back({std::min(x1, x2) - half, std::max(y1, y2) + half, std::max(x1, x2) + half,
                         std::min(y1, y2) - half, "line"});
        QPainterCanvas::line(x1, y1, x2, y2);
    }
    void fill_rectangle(int x1, int y1, int x2, int y2, std::uint32_t colour) override {
        parts.push_back({std::min(x1, x2), std::max(y1, y2), std::max(x1, x2), std::min(y1, y2), "fill"});
        QPainterCanvas::fill_rectangle(x1, y1, x2, y2, colour);
    }
    void fill_polygon(const std::vector<print::Point>& points, std::uint32_t colour) override {
        // The extremes start inverted so the first point sets every side. An empty point list
        // leaves the box inverted, and such a box meets nothing.
        Area a{1 << 30, -(1 << 30), -(1 << 30), 1 << 30, "polygon"};
        for (const auto& p : points) {
            a.left = std::min(a.left, p.x);
            a.right = std::max(a.right, p.x);
            a.top = std::max(a.top, p.y);
            a.bottom = std::min(a.bottom, p.y);
        }
        parts.push_back(a);
        QPainterCanvas::fill_polygon(points, colour);
    }
    void ellipse(int x1, int y1, int x2, int y2) override {
        parts.push_back({std::min(x1, x2), std::max(y1, y2), std::max(x1, x2), std::min(y1, y2), "ellipse"});
        QPainterCanvas::ellipse(x1, y1, x2, y2);
    }

    // Filled while drawing and read by the checks afterwards: texts come from text(), labels from
    // label(), and parts from the line and shape calls.
    std::vector<Area> texts, labels, parts;

private:
    print::Font font_;
    print::Pen pen_;
};

struct Page {
    const char* name;
    print::PageSize size;
};

// Each margin entry is 100 smaller than the whole sheet in each direction, which is 5 mm on both
// sides if the units are tenths of a millimetre.
const Page pages[] = {{"A4 whole sheet", {2100, 2970}},
                      {"A4 with 5 mm margins", {2000, 2870}},
                      {"Letter with 5 mm margins", {2050, 2690}}};
// Each silencer kind is listed in both its German and English form.
const Kind kinds[] = {Kind::blx_de, Kind::blx_en, Kind::blxv_de, Kind::blxv_en,
                      Kind::dmq_de, Kind::dmq_en, Kind::dmqk_de, Kind::dmqk_en};

// Sizes that make the widest value lines, long and short silencers.
struct Records {
    calc::SplitterState blx = calc::compute_splitter(95000, {calc::SplitterVariant::s240_g260, 3000, 2500, 2500});
    calc::SplitterState blxv =
        calc::compute_variable_splitter(5000, {calc::SplitterThickness::t300, 600, 300, 3000, 1}).record;
    calc::DmqState dmq = calc::compute_cylinder(90000, calc::Packing::large_140, 800, 2500);
    calc::DmqkState dmqk = calc::compute_pod(5000, 1000, 500);
};

template <class Check>
void draw(Kind kind, const print::PrintOptions& o, print::PageSize page, const print::SheetFrame& frame, Check check) {
    // Static, so the records are computed once and shared by every drawing in both tests.
    static const Records r;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // The PDF page is A3 with no margins, which is larger than every tested page size. Geometry is
    // recorded before it is drawn, so any overflow still shows up in the boxes.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A3), QPageLayout::Portrait, QMarginsF()));
    writer.setResolution(1200);
    QPainter painter(&writer);
    FigureCanvas c(painter, writer.resolution());
    print::draw_datasheet(c, kind, o, page, print::SheetRecords(r.blx, r.blxv, r.dmq, r.dmqk, 95000), "Halle 3",
                          "13.12.2026", frame);
    // Ending the painter finishes the PDF before the check runs. The check only reads the recorded
    // boxes.
    painter.end();
    check(c);
}

}  // namespace

// This covers 3 pages × 8 kinds × 2 × 2 options, which is 96 drawings.
TEST(FiguresFit, ClearOfTheTextInsideThePage) {
    for (const Page& page : pages)
        for (Kind kind : kinds)
            for (bool company : {true, false})
                for (bool prices : {true, false}) {
                    print::PrintOptions o;
                    o.company = company;
                    // Prices and installation are switched on and off together.
                    o.prices = o.installation = prices;
                    SCOPED_TRACE(std::string(page.name) + ", kind " + std::to_string(static_cast<int>(kind)) +
                                 (company ? ", company block" : "") + (prices ? ", prices" : ""));
                    draw(kind, o, page.size, {}, [&](FigureCanvas& c) {
                        // For A4, right = 2058 and bar_top = -2851, because 2970 * 96 / 100 is
                        // 2851.2 and the division truncates.
                        const int right = page.size.width * 98 / 100;
                        const int bar_top = -page.size.height * 96 / 100;
                        // At least the bands' values and labels and the three dimensions.
                        ASSERT_GE(c.labels.size(), 8u + 8u + 3u);
                        // Labels and figure parts are checked together against the page limits and
                        // the texts. Parts are never checked against each other.
                        std::vector<Area> figure = c.labels;
                        figure.insert(figure.end(), c.parts.begin(), c.parts.end());
                        for (const Area& f : figure) {
                            EXPECT_GE(f.left, 0) << f.what;
                            EXPECT_LE(f.right, right) << f.what << " past the right end";
                            EXPECT_GT(f.bottom, bar_top) << f.what << " on the bottom bar";
                            for (const Area& t : c.texts)
                                EXPECT_FALSE(f.meets(t)) << f.what << " on the text '" << t.what << "'";
                        }
                        // Each pair of labels is compared once.
                        for (std::size_t i = 0; i < c.labels.size(); ++i)
                            for (std::size_t j = i + 1; j < c.labels.size(); ++j)
                                EXPECT_FALSE(c.labels[i].meets(c.labels[j]))
                                    << "'" << c.labels[i].what << "' on '" << c.labels[j].what << "'";
                    });
                }
}

// The page number of a project sheet between the edition and the company
// line; the position line, with a long name and quantity, within the page.
TEST(FiguresFit, ProjectSheetLinesClearOfTheirNeighbours) {
    // The 300-character strings stress the line widths. The 888 appears in the page number text
    // searched for below.
    const print::SheetFrame frame{std::string(300, 'P'), "12.345", 888, 888, std::string(300, 'N'), 12345};
    for (const Page& page : pages)
        for (Kind kind : {Kind::blxv_de, Kind::dmqk_en}) {
            SCOPED_TRACE(std::string(page.name) + ", kind " + std::to_string(static_cast<int>(kind)));
            draw(kind, {}, page.size, frame, [&](FigureCanvas& c) {
                // For A4, footer = -2880, since 2970 * 97 / 100 truncates from 2880.9.
                const int footer = -page.size.height * 97 / 100;
                const int right = page.size.width * 98 / 100;
                const Area* number = nullptr;
                for (const Area& t : c.texts) {
                    EXPECT_LE(t.right, right) << t.what;
                    // Both the German and the English page number forms are matched. If several
                    // texts match, the last one wins.
                    if (t.what.find("von 888") != std::string::npos || t.what.find("of 888") != std::string::npos)
                        number = &t;
                }
                ASSERT_NE(number, nullptr);
                for (const Area& t : c.texts) {
                    // Only texts whose top lies within 10 units of the footer row are compared
                    // with the page number. Without this filter, texts elsewhere on the page would
                    // be checked as well.
                    if (&t == number || std::abs(t.top - footer) > 10) continue;
                    EXPECT_FALSE(number->meets(t)) << "the page number on '" << t.what << "'";
                }
            });
        }
}
