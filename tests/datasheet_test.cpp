// SPDX-License-Identifier: MIT
// Datasheet pages on the recording canvas, on a 210 x 297 mm page: the
// grid, the company block, every line of a German splitter and an English
// pod datasheet, and the lines that depend on the options.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <optional>

#include "presentation/engine.hpp"
#include "calc/numeric.hpp"
#include "print/datasheet.hpp"

using namespace print;

namespace {

// The page is in tenths of a millimetre with y negative downwards: the body's first line stands at
// y = -238 and the bottom bar near y = -2851.
constexpr PageSize a4{2100, 2970};
// A text's y is the top of its cell, so the cell of a body line ends this far below it; the price
// test checks that this bottom edge stays above the bottom bar's ink.
constexpr int body_height_for_test = 40;  // the body's cell height

// One drawn text, reduced to what the line-by-line tests compare: place, string and font height.
// Face and boldness are checked by the company-block tests.
struct Line {
    int x, y;
    std::string text;
    int height;
};

// Each test gets a fresh engine, computed in SetUp for 5000 m³/h. A test may recalculate with its
// own Selection or overwrite record fields before drawing, and the sheet prints the records as
// they stand.
class DatasheetTest : public testing::Test {
protected:
    void SetUp() override {
        // The flow is read before the recalculation, so every record is computed for 5000 m³/h
        // with the default selection.
        engine.read_volume_flow("5000");
        engine.recalc_all(presentation::Selection{});
    }

    // With a narrow font every label fits the grid's columns: the page
    // keeps the places of its grid.
    RecordingCanvas draw(Kind kind, PrintOptions options = {}, std::string_view object = "Halle 3") {
        RecordingCanvas c;
        // Width estimate of a quarter of the font height per byte, e.g. " Objekt: Halle 3" (16
        // bytes) in a 40-high font is 160 wide. A two-byte UTF-8 character counts twice.
        c.measure = [](const Font& f, const std::string& t) { return static_cast<int>(t.size()) * f.height / 4; };
        // The fixed date keeps the date text comparable across tests, and the engine itself is the
        // sheet's source of records.
        draw_datasheet(c, kind, options, a4, engine, object, "13.12.2026");
        return c;
    }
    // Returns a copy of the first text equal to `text`, or nullopt. A later duplicate is never
    // seen.
    static std::optional<RecordingCanvas::Text> find(const RecordingCanvas& c, const std::string& text) {
        for (const auto& t : c.texts)
            if (t.text == text) return t;
        return std::nullopt;
    }
    static bool has_prefix(const RecordingCanvas& c, const std::string& prefix) {
        // rfind(prefix, 0) == 0 holds only when the text begins with the prefix.
        return std::any_of(c.texts.begin(), c.texts.end(),
                           [&](const auto& t) { return t.text.rfind(prefix, 0) == 0; });
    }
    static int line_y(int n) { return -238 - 42 * n; }

    presentation::Engine engine;
};

}  // namespace

TEST(LayoutGrid, OnAnA4Page) {
    // Columns are offsets from x0. For example the value column lies at 315 + 546 = 861, which the
    // line-by-line tests use as their value x.
    const LayoutGrid g = layout_grid(a4);
    EXPECT_EQ(g.x0, 315);
    EXPECT_EQ(g.y0, -238);
    EXPECT_EQ(g.dx, 273);
    EXPECT_EQ(g.dy, -42);
    EXPECT_EQ(g.band_step, 147);
    EXPECT_EQ(g.value_column, 546);
    EXPECT_EQ(g.mass_column, 410);  // 409.5 goes to the even 410
    EXPECT_EQ(g.price_label_column, 109);
    struct Case {
        Kind kind;
        int offset;
    };
    // German splitter sheets put the price value further right than English ones. The cylindrical
    // sheets use 410, the same offset as the mass column.
    for (const Case& c : {Case{Kind::blx_de, 628}, {Kind::blxv_de, 628}, {Kind::blx_en, 573}, {Kind::blxv_en, 573},
                          {Kind::dmq_de, 410}, {Kind::dmq_en, 410}, {Kind::dmqk_de, 410}, {Kind::dmqk_en, 410}})
        EXPECT_EQ(price_value_column(g, c.kind), c.offset) << static_cast<int>(c.kind);
}

TEST(ColonPadding, Thresholds) {
    struct Case {
        double v;
        std::size_t length;
    };
    // The padding loses two blanks at each power of ten from 100 up and stops at two characters.
    // For example, 891 gets ":" plus five blanks and 2460 gets ":" plus three. Zero and negative
    // values get the full eight.
    for (const Case& c : {Case{-5, 8}, {0, 8}, {99.9, 8}, {100, 6}, {999, 6}, {1000, 4}, {9999, 4}, {10000, 2},
                          {1e6, 2}}) {
        // Each padding must be a colon followed only by blanks.
        const std::string p = colon_padding(c.v);
        EXPECT_EQ(p.size(), c.length) << c.v;
        EXPECT_EQ(p[0], ':');
        EXPECT_EQ(p.find_first_not_of(' ', 1), std::string::npos);
    }
}

TEST_F(DatasheetTest, CompanyBlock) {
    const RecordingCanvas c = draw(Kind::blx_de);
    // The two rectangles are the grey bars of the company block, top and bottom.
    ASSERT_EQ(c.rects.size(), 2u);
    // Grey pen, 16 wide.
    const Pen bar{0xC0C0C0, 16};
    // The top bar spans 32 to 2058 across and is 8 units high. The bottom bar has the same width
    // near the page's foot.
    EXPECT_EQ((std::array{c.rects[0].x1, c.rects[0].y1, c.rects[0].x2, c.rects[0].y2}), (std::array{32, -178, 2058, -186}));
    EXPECT_EQ((std::array{c.rects[1].x1, c.rects[1].y1, c.rects[1].x2, c.rects[1].y2}),
              (std::array{32, -2851, 2058, -2859}));
    EXPECT_EQ(c.rects[0].pen, bar);
    struct Expect {
        const char* text;
        int x, y, height;
        bool bold;
    };
    // The maker's name stands above the top bar: its 78-high cell ends 0.5 mm
    // above the bar's 1.6 mm pen at y = -178 (-178 + 8 + 5 + 78 = -87).
    for (const Expect& e : {Expect{maker_name, 1638, -87, 78, true}, {"13.12.2026", 1827, -214, 33, false},
                            {company_line, 1260, -2881, 33, false}, {"17.1", 84, -2881, 28, false}}) {
        // Every company text is drawn in arialBlack, and only the maker's name is bold.
        const auto t = find(c, e.text);
        ASSERT_TRUE(t) << e.text;
        EXPECT_EQ(t->x, e.x) << e.text;
        EXPECT_EQ(t->y, e.y) << e.text;
        EXPECT_EQ(t->font.height, e.height) << e.text;
        EXPECT_EQ(t->font.bold, e.bold) << e.text;
        EXPECT_EQ(t->font.face, "arialBlack") << e.text;
    }
    // The variable datasheets mark their edition.
    EXPECT_TRUE(find(draw(Kind::blxv_en), "17.1 v"));
    EXPECT_FALSE(find(draw(Kind::blxv_en), "17.1"));
}

TEST_F(DatasheetTest, WithoutCompanyDataTheBodyKeepsItsPlacesInArial) {
    PrintOptions o;
    o.company = false;
    // The same dmq sheet is drawn once without the company block and once with it.
    const RecordingCanvas without = draw(Kind::dmq_de, o);
    const RecordingCanvas with = draw(Kind::dmq_de);
    // No company data means no grey bars at all.
    EXPECT_TRUE(without.rects.empty());
    // The series line belongs to the company data and goes with it.
    for (const char* gone : {maker_name, "13.12.2026", company_line, "17.1", " Tervanik Lufttechnik - Baureihe DMQ"}) {
        EXPECT_FALSE(find(without, gone)) << gone;
        EXPECT_TRUE(find(with, gone)) << gone;
    }
    // Without company data every text falls back to plain arial.
    for (const auto& t : without.texts) EXPECT_EQ(t.font.face, "arial") << t.text;
    const auto object = find(without, " Objekt: Halle 3");
    ASSERT_TRUE(object);
    EXPECT_EQ(object->y, line_y(2));
    // Every body line stands where it stands with company data.
    std::vector<RecordingCanvas::Text> body_with;
    // The body lies below the top of the first line (y ≤ -238) and above the footer at -2881. The
    // series line is left out because the other sheet lacks it.
    for (const auto& t : with.texts)
        if (t.y > -2800 && t.y <= -238 && t.text != " Tervanik Lufttechnik - Baureihe DMQ") body_with.push_back(t);
    // The whole of `without` is compared, so without company data every text it draws is a body
    // line.
    ASSERT_EQ(body_with.size(), without.texts.size());
    for (std::size_t i = 0; i < body_with.size(); ++i) {
        EXPECT_EQ(body_with[i].text, without.texts[i].text);
        EXPECT_EQ(body_with[i].x, without.texts[i].x) << without.texts[i].text;
        EXPECT_EQ(body_with[i].y, without.texts[i].y) << without.texts[i].text;
        // Only the face differs between the two sheets, never the text or its place.
        EXPECT_EQ(body_with[i].font.face, "arialBlack") << without.texts[i].text;
    }
}

TEST_F(DatasheetTest, GermanSplitterDatasheetLineByLine) {
    // A record of the edge case: BLX 200, 1200 x 1000 x 1500.
    presentation::Selection s;
    s.blx.width_index = 3;
    s.blx.height_index = 13;
    s.blx.length_index = 2;
    // The recalculation with the chosen indices makes engine.BLX the record named above. The
    // reference `b` is taken afterwards, so the computed values in the table are those the sheet
    // prints.
    engine.recalc_all(s);
    const calc::SplitterState& b = engine.BLX;
    PrintOptions o;
    // Prices on, installation left off: the price block appears, but the installation line,
    // checked at the end, does not.
    o.prices = true;
    const RecordingCanvas c = draw(Kind::blx_de, o);
    // Value, mass, price-label and price-value x, each x0 plus its grid column. The price value
    // uses the German splitter's 628.
    const int v = 315 + 546, m = 315 + 410, pl = 315 + 109, pv = 315 + 628;
    // Computed values are formatted through calc::fmt_fixed as the sheet formats them, so the
    // expectations follow the record and not fixed numbers.
    auto F = [](double x, int p, int d) { return calc::fmt_fixed(x, p, d); };
    const std::vector<Line> expected = {
        {315, line_y(0), " Kunststoff-Kulissen-Schalldämpfer", 40},
        {315, line_y(1), " Tervanik Lufttechnik - Baureihe BLX", 40},
        {315, line_y(2), " Objekt: Halle 3", 40},
        {315, line_y(5), " Korrosionsbeständiger Absorptionsschalldämpfer mit fest eingeschweißten Kulissen", 40},
        {315, line_y(7), " Kulissen aus Schalldämmstoff (nicht brennbar nach DIN 4102) in Folie eingeschweißt", 40},
        {315, line_y(8), " und durch Kunststofflochplatten abgedeckt, mit Anströmkappe", 40},
        {315, line_y(10), " Kulissendicke: 200 mm", 40},
        {315, line_y(12), " Gehäuse aus Kunststoff, gegebenenfalls versteift", 40},
        {315, line_y(13), " Anschlüsse standardmäßig beidseitig glatt", 40},
        {315, line_y(15), " Werkstoff wahlweise PVC / PPs", 40},
        {315, -994, "    BLX 200 - 1200 x 1000 x 1500  PVC / PPs", 50},
        {315, line_y(21), " Volumenstrom ", 40},
        {v, line_y(21), ":  5000 m³/h", 40},
        {315, line_y(23), " Breite", 40},
        {v, line_y(23), ":  1200 mm", 40},
        {315, line_y(25), " Höhe", 40},
        {v, line_y(25), ":  1000 mm", 40},
        {315, line_y(27), " Länge", 40},
        {v, line_y(27), ":  1500 mm", 40},
        {315, line_y(29), " Spaltgeschwindigkeit", 40},
        {v, line_y(29), ":  " + F(b.c_spalt, 4, 1) + " m/s", 40},
        {315, line_y(31), " Druckverlust", 40},
        {v, line_y(31), ":  " + F(b.dpv, 4, 0) + " Pa (1,2 kg/m³)", 40},
        {315, line_y(33), " Dämpfung bei 250Hz", 40},
        {v, line_y(33), ":  " + F(b.de[2], 4, 0) + " dB", 40},
        {315, line_y(35), " Kulissenzahl", 40},
        {v, line_y(35), ":  4", 40},
        {315, line_y(37), " Temperatur des Fördermediums", 40},
        {v, line_y(37), ":    40 °C", 40},
        {315, line_y(39), " Masse", 40},
        {m, line_y(39), "PVC", 40},
        {v, line_y(39), ":  " + F(b.m_pvc, 6, 0) + " kg", 40},
        {m, line_y(40), "PPs", 40},
        {v, line_y(40), ":  " + F(b.m_pps, 6, 0) + " kg", 40},
        {315, line_y(43), " Oktavdämpfung", 40},
    };
    // The band table is added after the fixed lines, in the sheet's drawing order.
    std::vector<Line> all = expected;
    const char* hz[] = {"63", "125", "250", "500", "1000", "2000", "4000", "8000"};
    // Frequencies stand in columns x0 + i·147 for i = 1..8, and the unit stands in the ninth
    // column.
    for (int i = 1; i <= 8; ++i) all.push_back({315 + i * 147, line_y(45), hz[i - 1], 40});
    all.push_back({315 + 9 * 147, line_y(45), "Hz", 40});
    // Each band value carries two leading blanks on the line under its frequency.
    for (int i = 1; i <= 8; ++i) all.push_back({315 + i * 147, line_y(46), "  " + F(b.de[static_cast<std::size_t>(i - 1)], 6, 0), 40});
    all.push_back({315 + 9 * 147, line_y(46), "dB", 40});
    // The self-noise line starts at x0 with no leading blank, unlike the labels above it.
    all.push_back({315, line_y(48), "Eigengeräusch: " + F(b.lw, 3, 0) + " dB(A)", 40});
    all.push_back({315, line_y(52), " Bruttopreise", 40});
    // Price lines skip one line between the plain pair and the PPsX pair.
    for (auto [n, label, p] : {std::tuple{54, "PVC, PPs Anschluß glatt", b.bp_pvc},
                               std::tuple{55, "PVC, PPs Anschluß Rahmen", b.bp_pvc_rahmen},
                               std::tuple{57, "PPsX Anschluß glatt", b.bp_ppsx},
                               std::tuple{58, "PPsX Anschluß Rahmen", b.bp_ppsx_rahmen}}) {
        all.push_back({pl, line_y(n), label, 40});
        // The value text is the padding, then the number, then ".- EUR". The padding depends on
        // the price's size.
        all.push_back({pv, line_y(n), colon_padding(p) + F(p, 6, 0) + ".- EUR", 40});
    }

    // The body after the company block, in drawing order.
    std::vector<Line> body;
    // The body is kept in drawing order, so a line drawn out of order fails even if its place is
    // right.
    for (const auto& t : c.texts)
        if (t.y > -2800 && t.y <= -238) body.push_back({t.x, t.y, t.text, t.font.height});
    // The counts must agree before the loop, which indexes both vectors.
    ASSERT_EQ(body.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(body[i].text, all[i].text) << i;
        EXPECT_EQ(body[i].x, all[i].x) << all[i].text;
        EXPECT_EQ(body[i].y, all[i].y) << all[i].text;
        EXPECT_EQ(body[i].height, all[i].height) << all[i].text;
    }
    // Without the installation option there is no installation line.
    EXPECT_FALSE(find(c, "Montagepreis"));
}

TEST_F(DatasheetTest, EnglishPodDatasheetLineByLine) {
    PrintOptions o;
    o.prices = true;
    o.installation = true;
    // An empty object still prints its label with the trailing blank.
    const RecordingCanvas c = draw(Kind::dmqk_en, o, "");
    const calc::DmqkState& k = engine.DMQK;
    // On cylindrical sheets the price value shares the mass column, 410.
    const int v = 315 + 546, m = 315 + 410, pl = 315 + 109, pv = 315 + 410;
    std::vector<Line> all = {
        {315, line_y(0), " Cylindrical Plastic Attenuator with pod", 40},
        {315, line_y(1), " Tervanik Lufttechnik - Series DMQ-K", 40},
        {315, line_y(2), " Object: ", 40},
        {315, line_y(5), " Absorber-type attenuators made of plastic", 40},
        {315, line_y(7), " Sound-absorbing pod with aerodynamically shaped front side", 40},
        {315, line_y(9), " Absorbent material is not inflammable as specified in DIN 4102", 40},
        {315, line_y(10), " and covered with glass fibre fabric and perforated plastic sheet", 40},
        {315, line_y(12), " Casing made of plastic, if necessary with stiffeners", 40},
        {315, line_y(14), " Connectors in standard version on both sides with sleeves", 40},
        {315, line_y(16), " Material PVC or PPs to option", 40},
        {315, line_y(19), "    DMQ-K - 500 x 1000  PVC / PPs", 50},
        {315, line_y(22), " volumetric flow ", 40},
        {v, line_y(22), ":  5000 m³/h", 40},
        {315, line_y(24), " nominal diameter", 40},
        {v, line_y(24), ":  500 mm", 40},
        {315, line_y(26), " outer diameter", 40},
        {v, line_y(26), ":  720 mm", 40},
        {315, line_y(28), " length", 40},
        {v, line_y(28), ":  1000 mm", 40},
        {315, line_y(30), " inlet velocity", 40},
        {v, line_y(30), ":  7.1 m/s", 40},
        {315, line_y(32), " pressure loss", 40},
        {v, line_y(32), ":  52 Pa (1.2 kg/m³)", 40},
        {315, line_y(34), " insertion loss for 250Hz", 40},
        {v, line_y(34), ":  12 dB", 40},
        {315, line_y(36), " permissible flow temperature", 40},
        {v, line_y(36), ":    40 °C", 40},
        {315, line_y(38), " mass", 40},
        {m, line_y(38), "PVC", 40},
        {v, line_y(38), ":  49 kg", 40},
        {m, line_y(39), "PPs", 40},
        {v, line_y(39), ":  42 kg", 40},
        {315, line_y(42), " octave-band insertion loss", 40},
    };
    const char* hz[] = {"63", "125", "250", "500", "1000", "2000", "4000", "8000"};
    // The pod record's band values at 5000 m³/h, printed as fixed strings.
    const char* de[] = {"2", "5", "12", "23", "34", "35", "21", "12"};
    for (int i = 1; i <= 8; ++i) all.push_back({315 + i * 147, line_y(44), hz[i - 1], 40});
    all.push_back({315 + 9 * 147, line_y(44), "Hz", 40});
    for (int i = 1; i <= 8; ++i) all.push_back({315 + i * 147, line_y(45), std::string("  ") + de[i - 1], 40});
    all.push_back({315 + 9 * 147, line_y(45), "dB", 40});
    all.push_back({315, line_y(47), "sound level: 41 dB(A)", 40});
    all.push_back({315, line_y(52), " gross prices", 40});
    all.push_back({pl, line_y(54), "PVC, PPs", 40});
    // 891 lies between 100 and 999, so the padding is ":" and five blanks.
    all.push_back({pv, line_y(54), ":     891.- EUR", 40});
    all.push_back({pl, line_y(55), "PPsX", 40});
    all.push_back({pv, line_y(55), ":   " + calc::fmt_fixed(k.bp_ppsx, 6, 0) + ".- EUR", 40});
    all.push_back({pl, line_y(57), "Installation price", 40});
    all.push_back({pv, line_y(57), ":     105.- EUR", 40});

    std::vector<Line> body;
    for (const auto& t : c.texts)
        if (t.y > -2800 && t.y <= -238) body.push_back({t.x, t.y, t.text, t.font.height});
    ASSERT_EQ(body.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(body[i].text, all[i].text) << i;
        EXPECT_EQ(body[i].x, all[i].x) << all[i].text;
        EXPECT_EQ(body[i].y, all[i].y) << all[i].text;
        EXPECT_EQ(body[i].height, all[i].height) << all[i].text;
    }
    EXPECT_EQ(k.bp_ppsx, 2460);  // so the padding above is three blanks
}

TEST_F(DatasheetTest, PricesAndInstallationOnlyWithTheirOptions) {
    struct Case {
        Kind kind;
        bool prices, installation;
        const char* heading;
        const char* installation_label;
        int heading_line, installation_line;
    };
    // Line numbers differ by kind. The English splitter runs one line lower than the German, and
    // the cylinder sheet has its price block earliest.
    const Case cases[] = {
        {Kind::blx_de, true, true, " Bruttopreise", "Montagepreis", 52, 60},
        {Kind::blx_en, true, true, " gross prices", "Installation price", 53, 61},
        {Kind::dmq_de, true, true, " Bruttopreise", "Montagepreis", 47, 52},
        {Kind::dmqk_de, true, false, " Bruttopreise", "Montagepreis", 52, 57},
        {Kind::blx_de, false, true, " Bruttopreise", "Montagepreis", 52, 60},  // installation needs the prices
    };
    for (const Case& k : cases) {
        PrintOptions o;
        o.prices = k.prices;
        o.installation = k.installation;
        const RecordingCanvas c = draw(k.kind, o);
        const auto heading = find(c, k.heading);
        EXPECT_EQ(heading.has_value(), k.prices) << static_cast<int>(k.kind);
        if (heading) {
            EXPECT_EQ(heading->y, line_y(k.heading_line));
        }
        const auto inst = find(c, k.installation_label);
        EXPECT_EQ(inst.has_value(), k.prices && k.installation) << static_cast<int>(k.kind);
        if (inst) {
            EXPECT_EQ(inst->y, line_y(k.installation_line));
        }
    }
    // The English splitter sheet's last price line stands clear above the
    // bottom bar: its cell ends above the bar's pen.
    PrintOptions o{true, true, true, true};
    const RecordingCanvas c = draw(Kind::blx_en, o);
    const int bar_top = c.rects.at(1).y1 + c.rects.at(1).pen.width / 2;
    EXPECT_GT(find(c, "Installation price")->y - body_height_for_test, bar_top);
}

TEST_F(DatasheetTest, EnglishSplitterSheetHasTheExtraDescriptionLine) {
    // With the fixture's default selection the English splitter is BLX 200, 600 x 600 x 1000.
    const RecordingCanvas c = draw(Kind::blx_en);
    struct Case {
        const RecordingCanvas& canvas;
        const char* text;
        int line;
    };
    const RecordingCanvas de = draw(Kind::blx_de);
    for (const Case& k : {Case{c, " Splitters with aerodynamically shaped front side.", 9},
                          Case{c, " Splitter thickness: 200 mm", 11},
                          Case{c, "    BLX 200 - 600 x 600 x 1000  PVC / PPs", 19},
                          Case{de, " Kulissendicke: 200 mm", 10}}) {
        const auto t = find(k.canvas, k.text);
        ASSERT_TRUE(t) << k.text;
        EXPECT_EQ(t->y, line_y(k.line)) << k.text;
    }
    // The English self-noise label differs from the German "Eigengeräusch: ", so only its start is
    // checked.
    EXPECT_TRUE(has_prefix(c, "sound level (noise of attenuator): "));
}

// No number on an English sheet has a decimal comma; every German one
// with decimals has it (the velocities). So also at a flow where pressure
// losses and masses outgrow their digits and are written with a mantissa
// ("1,2E4" in German).
TEST_F(DatasheetTest, EachSheetWritesTheDecimalMarkOfItsLanguage) {
    PrintOptions o;
    // Prices and installation are on, so the price lines are checked as well.
    o.prices = true;
    o.installation = true;
    // Whether `mark` stands between two digits ("7,3", "2,8725E6").
    const auto between_digits = [](const std::string& t, char mark) {
        // Only inner positions are scanned, so a mark at either end never counts. "EUR" after ".-"
        // does not count either.
        for (std::size_t i = 1; i + 1 < t.size(); ++i)
            if (t[i] == mark && std::isdigit(static_cast<unsigned char>(t[i - 1])) &&
                std::isdigit(static_cast<unsigned char>(t[i + 1])))
                return true;
        return false;
    };
    // At 900000 m³/h pressure losses and masses outgrow their width, which forces the mantissa
    // form.
    for (const char* flow : {"5000", "900000"}) {
        SCOPED_TRACE(flow);
        presentation::Selection selection;
        selection.volume_flow = flow;
        engine.recalc_all(selection);
        const bool wide = std::string(flow) != "5000";
        for (const Kind k : {Kind::blx_de, Kind::blx_en, Kind::blxv_de, Kind::blxv_en, Kind::dmq_de, Kind::dmq_en,
                             Kind::dmqk_de, Kind::dmqk_en}) {
            // The engine was recalculated for this flow just above, so all eight sheets share the
            // flow's records.
            const RecordingCanvas c = draw(k, o, "Halle 3");
            int with_comma = 0, with_mantissa = 0;
            for (const auto& t : c.texts) {
                with_comma += between_digits(t.text, ',');
                with_mantissa += between_digits(t.text, 'E');
            }
            // English sheets must have no comma between digits. German ones must have at least
            // one.
            if (is_english(k))
                EXPECT_EQ(with_comma, 0) << static_cast<int>(k);
            else
                EXPECT_GT(with_comma, 0) << static_cast<int>(k);
            // Only the wide flow demands a mantissa. At 5000 none is checked.
            if (wide) EXPECT_GT(with_mantissa, 0) << static_cast<int>(k);
        }
    }
}

TEST_F(DatasheetTest, CylindricalSheetsWithoutSelfNoiseAndWithTheirPrefix) {
    presentation::Selection s;
    // The packing choice is reflected in the model line as "DMQ/60".
    s.dmq.packing = 0;
    engine.recalc_all(s);
    const RecordingCanvas c = draw(Kind::dmq_de);
    EXPECT_TRUE(find(c, "    DMQ/60 - 315 x 1000  PVC / PPs"));
    EXPECT_FALSE(has_prefix(c, "Eigengeräusch"));
    EXPECT_EQ(find(c, " Oktavdämpfung")->y, line_y(40));
}

TEST_F(DatasheetTest, EmptyObjectAndThePointOfTheDecimalComma) {
    // An empty object gives the label with its trailing blank, as on the English pod sheet.
    EXPECT_TRUE(find(draw(Kind::dmq_de, {}, ""), " Objekt: "));
    // A gap velocity of 7.25 m/s prints 7,3 (a decimal 5 rounds up); the
    // English sheet writes the decimal point.
    engine.BLX.c_spalt = 7.25;
    EXPECT_TRUE(find(draw(Kind::blx_de), ":  7,3 m/s"));
    EXPECT_TRUE(find(draw(Kind::blx_en), ":  7.3 m/s"));
    engine.BLX.lw = 0;
    // A self-noise of zero is still printed as "0", not left out.
    EXPECT_TRUE(find(draw(Kind::blx_de), "Eigengeräusch: 0 dB(A)"));
}

TEST_F(DatasheetTest, VariableSheetPrintsTheTypedBandValues) {
    std::array<std::string, 8> fields{"3", "9", "12", "29", "37", "29", "20", "16"};
    // read_variable_bands stores the typed fields in the record's bands in order, so "12" becomes
    // the 250 Hz band.
    read_variable_bands(engine.BLXV, fields);
    const RecordingCanvas c = draw(Kind::blxv_de);
    const auto line = std::find_if(c.texts.begin(), c.texts.end(),
                                   [](const auto& t) { return t.text == " Dämpfung bei 250Hz"; });
    ASSERT_NE(line, c.texts.end());
    // The value is the text drawn right after its label.
    EXPECT_EQ(std::next(line)->text, ":  12 dB");
    // 250 Hz is the third band, so its value stands in column x0 + 3·147 = 756.
    EXPECT_EQ(find(c, "  12")->x, 315 + 3 * 147);
}

TEST_F(DatasheetTest, ABandFieldThatIsNoNumberStopsThePrint) {
    std::array<std::string, 8> fields{"1", "2", "x", "4", "5", "6", "7", "8"};
    const auto before = engine.BLXV.de;
    try {
        read_variable_bands(engine.BLXV, fields);
        // Reached only when the bad field fails to throw.
        FAIL();
    } catch (const calc::CalcError& e) {
        // The message comes out in German and quotes the offending field.
        EXPECT_EQ(presentation::message(e), "'x' ist kein gültiger Gleitkommawert");
    }
    // Reading stops at the first bad field. The fields read before it keep their new values, and
    // the fields after it keep their old ones.
    EXPECT_EQ(engine.BLXV.de[0], 1);  // the fields before it were read
    EXPECT_EQ(engine.BLXV.de[1], 2);
    EXPECT_EQ(engine.BLXV.de[3], before[3]);
}

// Page layout is no calculation: flags raised by whatever ran before the
// print (a dialog, a printer driver) change nothing on any sheet.
TEST_F(DatasheetTest, RaisedFlagsBeforeAPrintChangeNoSheet) {
    for (Kind kind : {Kind::blx_de, Kind::blx_en, Kind::blxv_de, Kind::blxv_en, Kind::dmq_de, Kind::dmq_en,
                      Kind::dmqk_de, Kind::dmqk_en}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // The clean sheet is drawn before any flag is raised, as the reference.
        const RecordingCanvas clean = draw(kind);
        // The flags stay raised for the second drawing. It must neither throw nor move or change
        // any text.
        std::feraiseexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
        RecordingCanvas dirtied;
        ASSERT_NO_THROW(dirtied = draw(kind));
        ASSERT_EQ(dirtied.texts.size(), clean.texts.size());
        for (std::size_t i = 0; i < clean.texts.size(); ++i) {
            EXPECT_EQ(dirtied.texts[i].text, clean.texts[i].text);
            EXPECT_EQ(dirtied.texts[i].x, clean.texts[i].x) << clean.texts[i].text;
            EXPECT_EQ(dirtied.texts[i].y, clean.texts[i].y) << clean.texts[i].text;
        }
    }
}

// The object text is one line: breaks and control characters become
// blanks, and a text too long for the line ends in "…" instead of running
// off the paper; characters are never cut in half.
TEST_F(DatasheetTest, ObjectTextIsOneLineThatFits) {
    struct Case {
        std::string object;
        std::string printed;  // empty: shortened, checked below
    };
    const std::string letters(400, 'x');
    std::string long_umlauts;
    // 200 two-byte UTF-8 characters, 400 bytes in all.
    for (int i = 0; i < 200; ++i) long_umlauts += "Ä";
    const Case cases[] = {
        {"Halle 3", " Objekt: Halle 3"},
        {"Halle 3\nBauteil Süd", " Objekt: Halle 3 Bauteil Süd"},
        {"A\tB\rC\x7f" "D\x01", " Objekt: A B C D "},
        {"Zeile\u2028Absatz\u2029Ende\u0085.", " Objekt: Zeile Absatz Ende ."},
        {letters, ""},
        {long_umlauts, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.object.substr(0, 30));
        RecordingCanvas c;  // the plain width estimate
        draw_datasheet(c, Kind::blx_de, {}, a4, engine, k.object, "13.12.2026");
        const auto line = std::find_if(c.texts.begin(), c.texts.end(),
                                       [](const auto& t) { return t.text.rfind(" Objekt: ", 0) == 0; });
        ASSERT_NE(line, c.texts.end());
        if (!k.printed.empty()) {
            EXPECT_EQ(line->text, k.printed);
            continue;
        }
        const std::string ellipsis = "…";
        ASSERT_GT(line->text.size(), ellipsis.size());
        EXPECT_EQ(line->text.substr(line->text.size() - ellipsis.size()), ellipsis);
        // " Objekt: " is 9 bytes, so `kept` is what stands between the label and the ellipsis.
        const std::string kept = line->text.substr(9, line->text.size() - 9 - ellipsis.size());
        // The shortened text must be the start of the object text, not some other part of it.
        EXPECT_EQ(k.object.rfind(kept, 0), 0u) << "not the start of the object text";
        // Shortening keeps a usable part of the text rather than cutting it to almost nothing.
        EXPECT_GT(kept.size(), 20u);
        // With two-byte umlauts an odd byte count would mean a split character. With 'x' any count
        // is whole.
        EXPECT_EQ(kept.size() % (k.object[0] == 'x' ? 1 : 2), 0u) << "a character cut in half";
        const int right_edge = 2058;  // where the bars end on this page
        // The check uses estimated_text_width, the same estimate as the plain canvas.
        EXPECT_LE(line->x + estimated_text_width(line->font, line->text), right_edge);
    }
}
