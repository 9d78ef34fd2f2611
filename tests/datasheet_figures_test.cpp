// SPDX-License-Identifier: MIT
// The figures of the datasheet's lower half on the recording canvas: the
// band chart's bars follow the record's bands and carry their values, the
// dimensioned drawings are drawn to scale with their sizes, and a sheet of
// a project document shows its position, project and page number. That the
// sheet's text lines keep their places is datasheet_test's part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "calc/numeric.hpp"
#include "calc/silencers.hpp"
#include "print/datasheet.hpp"
#include "print/figures.hpp"

using namespace print;

namespace {

constexpr PageSize a4{2100, 2970};

// Records of every family computed for 5000 m³/h, the sheet's sources.
struct Records {
    calc::SplitterState blx = calc::compute_splitter(5000, {calc::SplitterVariant::s200_g100, 1200, 1000, 1500});
    calc::SplitterState blxv =
        calc::compute_variable_splitter(5000, {calc::SplitterThickness::t100, 900, 400, 2000, 3}).record;
    calc::DmqState dmq = calc::compute_cylinder(5000, calc::Packing::standard_100, 315, 1000);
    calc::DmqkState dmqk = calc::compute_pod(5000, 500, 1000);
    SheetRecords sheet() const { return SheetRecords(blx, blxv, dmq, dmqk, 5000); }
    const std::array<double, 8>& de(Kind k) const {
        switch (k) {
            case Kind::blx_de:
            case Kind::blx_en:
                return blx.de;
            case Kind::blxv_de:
            case Kind::blxv_en:
                return blxv.de;
            case Kind::dmq_de:
            case Kind::dmq_en:
                return dmq.de;
            default:
                return dmqk.de;
        }
    }
};

constexpr Kind all_kinds[] = {Kind::blx_de, Kind::blx_en, Kind::blxv_de, Kind::blxv_en,
                              Kind::dmq_de, Kind::dmq_en, Kind::dmqk_de, Kind::dmqk_en};

RecordingCanvas draw(const Records& r, Kind kind, PrintOptions o = {}, const SheetFrame& frame = {}) {
    RecordingCanvas c;
    draw_datasheet(c, kind, o, a4, r.sheet(), "Halle 3", "13.12.2026", frame);
    return c;
}

std::vector<RecordingCanvas::Fill> fills_of(const RecordingCanvas& c, std::uint32_t colour) {
    std::vector<RecordingCanvas::Fill> out;
    for (const auto& f : c.fills)
        if (f.colour == colour) out.push_back(f);
    return out;
}

const RecordingCanvas::Label* label(const RecordingCanvas& c, const std::string& text) {
    for (const auto& l : c.labels)
        if (l.text == text) return &l;
    return nullptr;
}

const RecordingCanvas::Text* text_at(const RecordingCanvas& c, int y) {
    for (const auto& t : c.texts)
        if (t.y == y) return &t;
    return nullptr;
}

// The bars' heights against the bands: every bar of a positive band is
// its value times one common factor (within the rounding to 0.1 mm), bands
// of 0 dB or less have none, and each bar has its value centred over it.
void expect_bars_follow(const RecordingCanvas& c, const std::array<double, 8>& de) {
    const auto bars = fills_of(c, bar_colour);
    std::vector<std::size_t> with_bar;
    for (std::size_t i = 0; i < 8; ++i)
        if (de[i] > 0) with_bar.push_back(i);
    ASSERT_EQ(bars.size(), with_bar.size());
    ASSERT_FALSE(bars.empty());
    const double top = chart_scale(de).top;
    // The plot's height from the highest band's bar.
    std::size_t highest = 0;
    for (std::size_t k = 0; k < bars.size(); ++k)
        if (de[with_bar[k]] > de[with_bar[highest]]) highest = k;
    const double per_db = (bars[highest].y2 - bars[highest].y1) / de[with_bar[highest]];
    EXPECT_GT(per_db * top, 0);
    int previous_x = -1;
    for (std::size_t k = 0; k < bars.size(); ++k) {
        const auto& b = bars[k];
        const double v = de[with_bar[k]];
        SCOPED_TRACE("band " + std::to_string(with_bar[k]));
        EXPECT_EQ(b.y1, bars[0].y1) << "bars on one baseline";
        EXPECT_NEAR(b.y2 - b.y1, v * per_db, 1.0);
        EXPECT_GT(b.x1, previous_x) << "bars from 63 Hz to 8 kHz, left to right";
        previous_x = b.x2;
        // The value over the bar, as the band table writes it.
        const std::string value = calc::fmt_fixed(v, 6, 0);
        bool found = false;
        for (const auto& l : c.labels)
            found |= l.text == value && l.align == Align::centre && l.x == (b.x1 + b.x2) / 2 && l.y > b.y2;
        EXPECT_TRUE(found) << value;
    }
    // The band labels under the bars, in order.
    int x = -1;
    for (const char* band : band_labels) {
        const auto* l = label(c, band);
        ASSERT_NE(l, nullptr) << band;
        EXPECT_GT(l->x, x) << band;
        EXPECT_LT(l->y, bars[0].y1) << band << " under the baseline";
        x = l->x;
    }
}

}  // namespace

TEST(ChartScale, SmallestRoundTopThatHoldsTheHighestBand) {
    struct Case {
        std::array<double, 8> de;
        double top, step;
    };
    const Case cases[] = {
        {{3, 9, 20, 29, 37, 29, 20, 16}, 40, 10},
        {{50, 0, 0, 0, 0, 0, 0, 0}, 50, 10},        // on a grid line
        {{51, 0, 0, 0, 0, 0, 0, 0}, 60, 20},        // six steps of 10 are too many
        {{0, 0, 0, 0, 0, 0, 0, 0}, 10, 10},         // an empty chart still has a scale
        {{-5, -1, 0, 0, 0, 0, 0, 2}, 10, 10},       // negative bands need no room
        {{1000, 0, 0, 0, 0, 0, 0, 0}, 1000, 200},   // typed values of any size
        {{NAN, INFINITY, 12, 0, 0, 0, 0, 0}, 20, 10},  // no number: no room either
    };
    for (const Case& k : cases) {
        const ChartScale s = chart_scale(k.de);
        EXPECT_EQ(s.top, k.top) << k.de[0];
        EXPECT_EQ(s.step, k.step) << k.de[0];
        EXPECT_EQ(s.steps * s.step, s.top) << k.de[0];
    }
    // A band beyond any silencer still gives a finite scale of a few steps.
    const ChartScale huge = chart_scale({1.7e308, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(std::isfinite(huge.top));
    EXPECT_LE(huge.steps, 5);
}

// The chart alone, with bands that are no numbers (the sheet's band table
// refuses them before): no bar, a dash for the value.
TEST(BandChart, BandsThatAreNoNumbersGetNoBar) {
    RecordingCanvas c;
    draw_band_chart(c, {1000, -1000, 1800, -1800}, {NAN, 10, INFINITY, 20, 0, 0, 0, 0}, false, Font{});
    EXPECT_EQ(fills_of(c, bar_colour).size(), 2u);
    EXPECT_EQ(std::count_if(c.labels.begin(), c.labels.end(), [](const auto& l) { return l.text == "–"; }), 2);
}

TEST(BandChart, BarsFollowTheBandsOfEveryKind) {
    const Records r;
    for (Kind kind : all_kinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        const RecordingCanvas c = draw(r, kind);
        expect_bars_follow(c, r.de(kind));
        const bool en = is_english(kind);
        EXPECT_EQ(label(c, "Octave-band insertion loss") != nullptr, en);
        EXPECT_EQ(label(c, "Einfügungsdämpfung je Oktave") != nullptr, !en);
        EXPECT_TRUE(label(c, "dB"));
        EXPECT_TRUE(label(c, en ? "Octave-band centre frequency in Hz" : "Oktavmittenfrequenz in Hz"));
    }
}

// The variable sheet prints the bands the user typed: zero and negative
// bands have no bar but keep their value; the scale follows the highest.
TEST(BandChart, TypedBandsOfTheVariableSheet) {
    Records r;
    const std::array<std::string, 8> typed{"0", "10", "-3", "20", "40", "5", "0", "1"};
    read_variable_bands(r.blxv, typed);
    const RecordingCanvas c = draw(r, Kind::blxv_de);
    expect_bars_follow(c, r.blxv.de);
    EXPECT_EQ(fills_of(c, bar_colour).size(), 5u);
    EXPECT_TRUE(label(c, "-3"));
    EXPECT_TRUE(label(c, "40"));  // the scale's top and the highest bar's value
}

TEST(Drawing, SplitterViewsToScaleWithTheirDimensions) {
    const Records r;
    for (Kind kind : {Kind::blx_de, Kind::blxv_en}) {
        const calc::SplitterState& s = is_variable(kind) ? r.blxv : r.blx;
        SCOPED_TRACE(s.designation);
        const RecordingCanvas c = draw(r, kind);
        // The outlines: front view then side view, each top, right, bottom, left.
        std::vector<RecordingCanvas::Line> edges;
        for (const auto& l : c.lines)
            if (l.pen.width == 3) edges.push_back(l);
        ASSERT_EQ(edges.size(), 8u);
        const double front_w = std::abs(edges[0].x2 - edges[0].x1);
        const double front_h = std::abs(edges[1].y2 - edges[1].y1);
        const double side_w = std::abs(edges[4].x2 - edges[4].x1);
        EXPECT_NEAR(front_w / side_w, s.b / s.l, 0.01);
        EXPECT_NEAR(front_h / front_w, s.h / s.b, 0.01);
        // One grey splitter per splitter, as thick as the record's, evenly spread.
        const auto splitters = fills_of(c, absorber_colour);
        ASSERT_EQ(splitters.size(), s.n_kul);
        for (std::size_t i = 0; i < splitters.size(); ++i) {
            EXPECT_NEAR((splitters[i].x2 - splitters[i].x1) / front_w, s.splitter_thickness / s.b, 0.01);
            const double centre = (splitters[i].x1 + splitters[i].x2) / 2.0 - edges[0].x1;
            EXPECT_NEAR(centre / front_w, (i + 0.5) / s.n_kul, 0.01);
        }
        for (double size : {s.b, s.h, s.l}) EXPECT_TRUE(label(c, calc::fmt_fixed(size, 4, 0))) << size;
        EXPECT_TRUE(label(c, is_english(kind) ? "Front and side view, dimensions in mm"
                                              : "Vorder- und Seitenansicht, Maße in mm"));
    }
}

TEST(Drawing, CylinderViewsWithBoreOuterTubeAndPod) {
    const Records r;
    struct Case {
        Kind kind;
        double dn, da, l;
        std::optional<double> pod;
    };
    for (const Case& k : {Case{Kind::dmq_de, r.dmq.dn, r.dmq.da, r.dmq.l, std::nullopt},
                          Case{Kind::dmqk_en, r.dmqk.dn, r.dmqk.da, r.dmqk.l, r.dmqk.di}}) {
        SCOPED_TRACE(static_cast<int>(k.kind));
        const RecordingCanvas c = draw(r, k.kind);
        // The outer tube (the heavy pen) and the bore, both round.
        ASSERT_GE(c.ellipses.size(), 2u);
        const auto& outer = c.ellipses[c.ellipses.size() - 2];
        const auto& bore = c.ellipses.back();
        EXPECT_EQ(outer.pen.width, 3);
        EXPECT_EQ(outer.x2 - outer.x1, outer.y1 - outer.y2) << "a circle";
        EXPECT_NEAR(static_cast<double>(bore.x2 - bore.x1) / (outer.x2 - outer.x1), k.dn / k.da, 0.01);
        // The pod's grey disc, only with a pod.
        std::vector<const RecordingCanvas::Polygon*> discs;
        for (const auto& p : c.polygons)
            if (p.colour == absorber_colour) discs.push_back(&p);
        ASSERT_EQ(discs.size(), k.pod ? 1u : 0u);
        if (k.pod) {
            const auto [lo, hi] = std::minmax_element(discs[0]->points.begin(), discs[0]->points.end(),
                                                      [](Point a, Point b) { return a.x < b.x; });
            EXPECT_NEAR(static_cast<double>(hi->x - lo->x) / (outer.x2 - outer.x1), *k.pod / k.da, 0.01);
        }
        EXPECT_TRUE(label(c, "Ø " + calc::fmt_fixed(k.da, 4, 0)));
        EXPECT_TRUE(label(c, "DN " + calc::fmt_fixed(k.dn, 4, 0)));
        EXPECT_TRUE(label(c, calc::fmt_fixed(k.l, 4, 0)));
    }
}

// A sheet in a project document: position (with its name and quantity)
// and project on the line under the object, the page number in the footer;
// a long project name or position name is shortened, never the number or
// the quantity.
TEST(ProjectSheet, PositionProjectAndPageNumber) {
    const Records r;
    const int line3 = -238 - 42 * 3;
    const int footer = -2881;  // 97 % of the page down
    struct Case {
        Kind kind;
        SheetFrame frame;
        std::string head;  // empty: shortened, checked below
        std::string page;
    };
    const std::string long_name(400, 'N');
    const Case cases[] = {
        {Kind::blx_de, {"Neubau Labor", "1.02", 3, 7, "", 0}, " Position: 1.02   Projekt: Neubau Labor", "Seite 3 von 7"},
        {Kind::dmq_en, {"New lab", "2.10", 12, 12, "", 0}, " Item: 2.10   Project: New lab", "Page 12 of 12"},
        {Kind::dmqk_de, {"", "7", 1, 2, "", 0}, " Position: 7", "Seite 1 von 2"},
        {Kind::blxv_de, {long_name, "3.01", 2, 2, "", 0}, "", "Seite 2 von 2"},
        {Kind::blx_de, {"Neubau Labor", "1.04", 4, 7, "Zuluft\nHalle 3", 12},
         " Position: 1.04 – Zuluft Halle 3 (12 Stück)   Projekt: Neubau Labor", "Seite 4 von 7"},
        {Kind::dmqk_en, {"New lab", "2.11", 5, 12, "Exhaust", 1}, " Item: 2.11 – Exhaust (qty 1)   Project: New lab",
         "Page 5 of 12"},
        {Kind::dmq_de, {"", "8", 2, 2, "Fortluft", 3}, " Position: 8 – Fortluft (3 Stück)", "Seite 2 von 2"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.page);
        for (bool company : {true, false}) {
            PrintOptions o;
            o.company = company;
            const RecordingCanvas c = draw(r, k.kind, o, k.frame);
            const auto* head = text_at(c, line3);
            ASSERT_NE(head, nullptr);
            if (!k.head.empty()) {
                EXPECT_EQ(head->text, k.head);
            } else {
                EXPECT_EQ(head->text.rfind(" Position: 3.01   Projekt: NNN", 0), 0u) << head->text;
                EXPECT_EQ(head->text.substr(head->text.size() - 3), "…");
                EXPECT_LE(head->x + estimated_text_width(head->font, head->text), 2058);
            }
            const auto* page = text_at(c, footer);
            bool numbered = false;
            for (const auto& t : c.texts) numbered |= t.y == footer && t.text == k.page;
            EXPECT_TRUE(numbered) << (page ? page->text : "nothing in the footer");
        }
    }
    // A long name gives way; the number, the quantity and a short project
    // stay whole, and the line fits.
    const SheetFrame long_position{"Neubau Labor", "3.02", 1, 2, std::string(400, 'Z'), 5};
    const RecordingCanvas long_sheet = draw(r, Kind::blx_de, {}, long_position);
    const auto* head = text_at(long_sheet, line3);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->text.rfind(" Position: 3.02 – ZZZ", 0), 0u) << head->text;
    EXPECT_NE(head->text.find("Z… (5 Stück)   Projekt: Neubau Labor"), std::string::npos) << head->text;
    EXPECT_LE(head->x + estimated_text_width(head->font, head->text), 2058);

    // Without a frame the line stays empty and the footer has no number.
    const RecordingCanvas plain = draw(r, Kind::blx_de);
    EXPECT_EQ(text_at(plain, line3), nullptr);
    for (const auto& t : plain.texts) EXPECT_EQ(t.text.find("Seite"), std::string::npos) << t.text;
}
