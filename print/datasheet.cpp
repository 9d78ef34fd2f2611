// SPDX-License-Identifier: MIT
#include "print/datasheet.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "calc/catalog.hpp"
#include "calc/numeric.hpp"
#include "print/figures.hpp"
#include "print/text_fit.hpp"

namespace print {

namespace {

using calc::real;

// R(...): nearest integer, ties to even, of a product taken at extended
// precision. A page position is layout, not a calculation: this rounding
// reads no floating-point status flags, so that flags left raised by a
// dialog or a printer driver can never stop a page. The products are page
// sizes times small factors, far inside the int range.
int r(real v) {
    const real below = std::floor(v);
    const real fraction = v - below;
    real n = below;
    if (fraction > 0.5L || (fraction == 0.5L && std::fmod(below, 2.0L) != 0)) n += 1;
    return static_cast<int>(n);
}

// A number as the sheet's language writes it: the decimal comma in German,
// the decimal point in English. Whole numbers are alike, but for a value too
// wide for its digits, written with a mantissa ("1,23457E7").
std::string f(double v, int precision, int decimals, bool english) {
    std::string s = calc::fmt_fixed(v, precision, decimals);
    if (english)
        for (char& c : s)
            if (c == ',') c = '.';
    return s;
}

constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t silver = 0xC0C0C0;
constexpr int body_height = 40;
constexpr int designation_height = 50;
// Room between a label's end and the colon of its value, 0.1 mm.
constexpr int colon_gap = 20;
// The grey bars are drawn with a pen this wide, centred on their outline.
constexpr int bar_pen = 16;
// Room between a bar and the text above it, 0.1 mm.
constexpr int bar_gap = 5;

// The text cursor of the page: a fixed x, lines counted in steps from the
// first line.
class Page {
public:
    Page(Canvas& c, const LayoutGrid& g, Font font, int price_column, bool english)
        : c_(c),
          g_(g),
          font_(std::move(font)),
          english_(english),
          value_column_(g.value_column),
          price_column_(price_column) {}

    // The colons of the value lines stand in one column, clear of the
    // widest of their labels (in the black face a German label such as
    // "Temperatur des Fördermediums" is wider than the grid's column).
    void fit_value_column(std::initializer_list<std::string> labels) {
        for (const std::string& l : labels)
            value_column_ = std::max(value_column_, c_.text_width(l) + colon_gap);
    }
    // The same for the price lines, whose labels start further right.
    void fit_price_column(std::initializer_list<std::string> labels) {
        for (const std::string& l : labels)
            price_column_ = std::max(price_column_, g_.price_label_column + c_.text_width(l) + colon_gap);
    }

    int y(int line) const { return g_.y0 + line * g_.dy; }
    void text(int line, const std::string& t) { c_.text(g_.x0, y(line), t); }
    void value(int line, const std::string& label, const std::string& value) {
        text(line, label);
        value_text(line, ":  " + value);
    }
    void temperature(int line, const std::string& label) {
        text(line, label);
        value_text(line, ":    40 °C");
    }
    void masses(int line, const std::string& label, double m_pvc, double m_pps) {
        text(line, label);
        c_.text(g_.x0 + g_.mass_column, y(line), "PVC");
        value_text(line, ":  " + num(m_pvc, 6, 0) + " kg");
        c_.text(g_.x0 + g_.mass_column, y(line + 1), "PPs");
        value_text(line + 1, ":  " + num(m_pps, 6, 0) + " kg");
    }
    void designation(int line, const std::string& t) {
        Font big = font_;
        big.height = designation_height;
        c_.set_font(big);
        text(line, t);
        c_.set_font(font_);
    }
    // Heading, then the frequencies two lines below and the attenuation
    // under them.
    void band_table(int line, const std::string& heading, const std::array<double, 8>& de) {
        text(line, heading);
        for (int i = 1; i <= 8; ++i)
            c_.text(g_.x0 + i * g_.band_step, y(line + 2), num(calc::band_hz[static_cast<std::size_t>(i - 1)], 6, 0));
        c_.text(g_.x0 + 9 * g_.band_step, y(line + 2), "Hz");
        for (int i = 1; i <= 8; ++i)
            c_.text(g_.x0 + i * g_.band_step, y(line + 3), "  " + num(de[static_cast<std::size_t>(i - 1)], 6, 0));
        c_.text(g_.x0 + 9 * g_.band_step, y(line + 3), "dB");
    }
    void price(int line, const std::string& label, double p) {
        c_.text(g_.x0 + g_.price_label_column, y(line), label);
        const std::string t = colon_padding(p) + num(p, 6, 0) + ".- EUR";
        c_.text(g_.x0 + price_column_, y(line), t);
        price_right_ = std::max(price_right_, g_.x0 + price_column_ + c_.text_width(t));
    }

    Canvas& canvas() { return c_; }
    const LayoutGrid& grid() const { return g_; }
    const Font& font() const { return font_; }
    // Where the value lines and the price lines end on the right: the
    // figures keep clear of them.
    int value_right() const { return value_right_; }
    int price_right() const { return price_right_; }

private:
    std::string num(double v, int precision, int decimals) const { return f(v, precision, decimals, english_); }
    void value_text(int line, const std::string& t) {
        c_.text(g_.x0 + value_column_, y(line), t);
        value_right_ = std::max(value_right_, g_.x0 + value_column_ + c_.text_width(t));
    }

    Canvas& c_;
    const LayoutGrid& g_;
    Font font_;
    bool english_;
    int value_column_;
    int price_column_;
    int value_right_ = 0;
    int price_right_ = 0;
};

std::string sizes(std::initializer_list<double> v, bool en) {
    std::string s;
    for (double d : v) {
        if (!s.empty()) s += " x ";
        s += f(d, 4, 0, en);
    }
    return s;
}

void company_block(Canvas& c, PageSize page, Font& font, std::string_view date_text, bool variable) {
    const int w = page.width, h = page.height;
    const int bar_right = r(0.98L * w);
    const int top_bar = -r(0.06L * h);
    c.set_pen({silver, bar_pen});
    c.rectangle(r(0.015L * w), top_bar, bar_right, -r(0.0625L * h));
    c.rectangle(r(0.015L * w), -r(0.96L * h), bar_right, -r(0.9625L * h));
    c.set_pen({black, 1});
    // From here on the page keeps the black face.
    font = {"arialBlack", 78, true, black};
    c.set_font(font);
    // The maker's name stands on the top bar, its cell clear of the bar's
    // pen, never lower than its place in the grid.
    const int name_y = std::max(-r(0.044L * h), top_bar + bar_pen / 2 + bar_gap + font.height);
    c.text(r(0.78L * w), name_y, maker_name);
    font.height = 33;
    font.bold = false;
    c.set_font(font);
    c.text(r(0.87L * w), -r(0.072L * h), std::string(date_text));
    // The company line ends where the bars end, inside the printable area.
    c.text(std::min(r(0.6L * w), bar_right - c.text_width(company_line)), -r(0.97L * h), company_line);
    font.height = 28;
    c.set_font(font);
    c.text(r(0.04L * w), -r(0.97L * h), std::string(edition_text) + (variable ? " v" : ""));
}

struct HeadLines {
    const char* title_de;
    const char* title_en;
    const char* series;
};

void head_lines(Page& p, const HeadLines& h, bool en, bool company, std::string_view object_text, int right_edge) {
    p.text(0, en ? h.title_en : h.title_de);
    if (company)
        p.text(1, std::string(" Tervanik Lufttechnik - ") + (en ? "Series " : "Baureihe ") + h.series);
    const std::string head = en ? " Object: " : " Objekt: ";
    p.text(2, fit_line(p.canvas(), head, one_line(object_text), right_edge - p.grid().x0));
}

void splitter_body(Page& p, const calc::SplitterState& s, double volume_flow, bool en, const PrintOptions& o) {
    const int e = en ? 1 : 0;  // the English sheet has one more description line
    auto t = [en](const char* de, const char* english) { return std::string(en ? english : de); };
    p.fit_value_column({t(" Volumenstrom ", " volumetric flow "), t(" Spaltgeschwindigkeit", " velocity in gap"),
                        t(" Dämpfung bei 250Hz", " insertion loss 250Hz"), t(" Kulissenzahl", " number of splitters"),
                        t(" Temperatur des Fördermediums", " permissible flow temperature")});
    p.fit_price_column({t("PVC, PPs Anschluß glatt", "PVC, PPs with plain ends"),
                        t("PVC, PPs Anschluß Rahmen", "PVC, PPs with flange"), t("PPsX Anschluß glatt", "PPsX with plain ends"),
                        t("PPsX Anschluß Rahmen", "PPsX with flange"), t("Montagepreis", "Installation price")});
    p.text(5, t(" Korrosionsbeständiger Absorptionsschalldämpfer mit fest eingeschweißten Kulissen",
                " Corrosion-resistant absorber-type attenuator with splitters fix welded"));
    p.text(7, t(" Kulissen aus Schalldämmstoff (nicht brennbar nach DIN 4102) in Folie eingeschweißt",
                " Absorbent material is not inflammable as specified in DIN 4102"));
    p.text(8, t(" und durch Kunststofflochplatten abgedeckt, mit Anströmkappe",
                " welded in foil and covered with perforated plates."));
    if (en) p.text(9, " Splitters with aerodynamically shaped front side.");
    p.text(10 + e, t(" Kulissendicke: ", " Splitter thickness: ") + f(s.splitter_thickness, 4, 0, en) + " mm");
    p.text(12 + e, t(" Gehäuse aus Kunststoff, gegebenenfalls versteift",
                     " Casing made of plastic, if necessary with stiffeners"));
    p.text(13 + e, t(" Anschlüsse standardmäßig beidseitig glatt", " Connectors to option: plain ends / with flange"));
    p.text(15 + e, t(" Werkstoff wahlweise PVC / PPs", " Material PVC or PPs to option"));
    p.designation(18 + e, "    " + s.designation + " - " + sizes({s.b, s.h, s.l}, en) + "  PVC / PPs");
    p.value(21 + e, t(" Volumenstrom ", " volumetric flow "), f(volume_flow, 6, 0, en) + " m³/h");
    p.value(23 + e, t(" Breite", " width"), f(s.b, 4, 0, en) + " mm");
    p.value(25 + e, t(" Höhe", " height"), f(s.h, 4, 0, en) + " mm");
    p.value(27 + e, t(" Länge", " length"), f(s.l, 4, 0, en) + " mm");
    p.value(29 + e, t(" Spaltgeschwindigkeit", " velocity in gap"), f(s.c_spalt, 4, 1, en) + " m/s");
    p.value(31 + e, t(" Druckverlust", " pressure loss"), f(s.dpv, 4, 0, en) + t(" Pa (1,2 kg/m³)", " Pa (1.2 kg/m³)"));
    p.value(33 + e, t(" Dämpfung bei 250Hz", " insertion loss 250Hz"), f(s.de[2], 4, 0, en) + " dB");
    p.value(35 + e, t(" Kulissenzahl", " number of splitters"), f(s.n_kul, 4, 0, en));
    p.temperature(37 + e, t(" Temperatur des Fördermediums", " permissible flow temperature"));
    p.masses(39 + e, t(" Masse", " mass"), s.m_pvc, s.m_pps);
    p.band_table(43 + e, t(" Oktavdämpfung", " octave-band insertion loss"), s.de);
    p.text(48 + e, t("Eigengeräusch: ", "sound level (noise of attenuator): ") + f(s.lw, 3, 0, en) + " dB(A)");
    if (!o.prices) return;
    // The prices follow one step further down on the English sheet, so
    // that its installation price still stands clear above the bottom bar.
    const int q = e;
    p.text(52 + q, t(" Bruttopreise", " gross prices"));
    p.price(54 + q, t("PVC, PPs Anschluß glatt", "PVC, PPs with plain ends"), s.bp_pvc);
    p.price(55 + q, t("PVC, PPs Anschluß Rahmen", "PVC, PPs with flange"), s.bp_pvc_rahmen);
    p.price(57 + q, t("PPsX Anschluß glatt", "PPsX with plain ends"), s.bp_ppsx);
    p.price(58 + q, t("PPsX Anschluß Rahmen", "PPsX with flange"), s.bp_ppsx_rahmen);
    if (o.installation) p.price(60 + q, t("Montagepreis", "Installation price"), s.installation_price);
}

// The value lines, masses and band table shared by both cylindrical
// silencers, from line `n` (the volume flow) on.
struct CylinderValues {
    double dn, da, l, c0, dpv;
    const std::array<double, 8>& de;
    double m_pvc, m_pps;
};

void cylinder_values(Page& p, int n, const CylinderValues& v, double volume_flow, bool en, bool pod) {
    auto t = [en](const char* de, const char* english) { return std::string(en ? english : de); };
    p.fit_value_column({t(" Volumenstrom ", " volumetric flow "), t(" Außendurchmesser", " outer diameter"),
                        t(" Nenndurchmesser", " nominal diameter"), t(" Geschwindigkeit", " inlet velocity"),
                        t(" Dämpfung bei 250Hz", pod ? " insertion loss for 250Hz" : " insertion loss 250Hz"),
                        t(" Temperatur des Fördermediums", " permissible flow temperature")});
    p.value(n, t(" Volumenstrom ", " volumetric flow "), f(volume_flow, 6, 0, en) + " m³/h");
    p.value(n + 2, t(" Nenndurchmesser", " nominal diameter"), f(v.dn, 4, 0, en) + " mm");
    p.value(n + 4, t(" Außendurchmesser", " outer diameter"), f(v.da, 4, 0, en) + " mm");
    p.value(n + 6, t(" Länge", " length"), f(v.l, 4, 0, en) + " mm");
    p.value(n + 8, t(" Geschwindigkeit", pod ? " inlet velocity" : " velocity"), f(v.c0, 4, 1, en) + " m/s");
    p.value(n + 10, t(" Druckverlust", " pressure loss"), f(v.dpv, 4, 0, en) + t(" Pa (1,2 kg/m³)", " Pa (1.2 kg/m³)"));
    p.value(n + 12, t(" Dämpfung bei 250Hz", pod ? " insertion loss for 250Hz" : " insertion loss 250Hz"),
            f(v.de[2], 4, 0, en) + " dB");
    p.temperature(n + 14, t(" Temperatur des Fördermediums", " permissible flow temperature"));
    p.masses(n + 16, t(" Masse", " mass"), v.m_pvc, v.m_pps);
    p.band_table(n + 20, t(" Oktavdämpfung", " octave-band insertion loss"), v.de);
}

void cylinder_prices(Page& p, int n, double bp_pps, double bp_ppsx, double installation_price, bool en, const PrintOptions& o) {
    if (!o.prices) return;
    p.fit_price_column({"PVC, PPs", "PPsX", en ? "Installation price" : "Montagepreis"});
    p.text(n, en ? " gross prices" : " Bruttopreise");
    p.price(n + 2, "PVC, PPs", bp_pps);
    p.price(n + 3, "PPsX", bp_ppsx);
    if (o.installation) p.price(n + 5, en ? "Installation price" : "Montagepreis", installation_price);
}

void dmq_body(Page& p, const calc::DmqState& s, double volume_flow, bool en, const PrintOptions& o) {
    auto t = [en](const char* de, const char* english) { return std::string(en ? english : de); };
    p.text(5, t(" Absorptionsschalldämpfer aus Kunststoff", " Absorber-type attenuators made of plastic"));
    p.text(7, t(" Schalldämmstoff nicht brennbar nach DIN 4102",
                " Absorbent material is not inflammable as specified in DIN 4102"));
    p.text(8, t(" durch Kunststofflochplatten und Glasgewebe abgedeckt",
                " and covered with glass fibre fabric and perforated plastic sheet"));
    p.text(10, t(" Gehäuse aus Kunststoff, gegebenenfalls versteift",
                 " Casing made of plastic, if necessary with stiffeners"));
    p.text(12, t(" Anschlüsse standardmäßig beidseitig mit Muffe",
                 " Connectors in standard version on both sides with sleeves"));
    p.text(14, t(" Material wahlweise PVC / PPs", " Material PVC or PPs to option"));
    p.designation(17, "    " + s.prefix + " - " + sizes({s.dn, s.l}, en) + "  PVC / PPs");
    cylinder_values(p, 20, {s.dn, s.da, s.l, s.c0, s.dpv, s.de, s.m_pvc, s.m_pps}, volume_flow, en, false);
    cylinder_prices(p, 47, s.bp_pps, s.bp_ppsx, s.installation_price, en, o);  // five steps below the frequency row
}

void dmqk_body(Page& p, const calc::DmqkState& s, double volume_flow, bool en, const PrintOptions& o) {
    auto t = [en](const char* de, const char* english) { return std::string(en ? english : de); };
    p.text(5, t(" Absorptionsschalldämpfer aus Kunststoff", " Absorber-type attenuators made of plastic"));
    p.text(7, t(" Schallabsorbierender Kern mit Anströmkappe",
                " Sound-absorbing pod with aerodynamically shaped front side"));
    p.text(9, t(" Schalldämmstoff nicht brennbar nach DIN 4102",
                " Absorbent material is not inflammable as specified in DIN 4102"));
    p.text(10, t(" durch Kunststofflochplatten und Glasgewebe abgedeckt",
                 " and covered with glass fibre fabric and perforated plastic sheet"));
    p.text(12, t(" Gehäuse aus Kunststoff, gegebenenfalls versteift",
                 " Casing made of plastic, if necessary with stiffeners"));
    p.text(14, t(" Anschlüsse standardmäßig beidseitig mit Muffe",
                 " Connectors in standard version on both sides with sleeves"));
    p.text(16, t(" Werkstoff wahlweise PVC / PPs", " Material PVC or PPs to option"));
    p.designation(19, "    DMQ-K - " + sizes({s.dn, s.l}, en) + "  PVC / PPs");
    cylinder_values(p, 22, {s.dn, s.da, s.l, s.c0, s.dpv, s.de, s.m_pvc, s.m_pps}, volume_flow, en, true);
    p.text(47, t("Eigengeräusch: ", "sound level: ") + f(s.lw, 3, 0, en) + " dB(A)");
    cylinder_prices(p, 52, s.bp_pps, s.bp_ppsx, s.installation_price, en, o);  // five steps below the self-noise
}

// Where a kind's figures go, in lines of the grid: the chart beside the
// value lines, from the line above the first of them to the line after the
// second mass line; the drawing from `drawing_line` (two lines under the
// band table or the self-noise) down to just above the bottom bar.
struct FigureLines {
    int first_value, last_mass, drawing_line;
};

void figures(Page& p, PageSize page, const FigureLines& lines, bool en, const std::array<double, 8>& de,
             const std::function<void(Canvas&, Box, const Font&)>& drawing) {
    const int right_edge = r(0.98L * page.width);  // where the bars end
    // Right of the middle of the page, and 5 mm clear of the values and
    // prices, however wide their font makes them.
    const int middle = r(0.6L * page.width);
    const Box chart{std::max(middle, p.value_right() + 50), p.y(lines.first_value - 1), right_edge,
                    p.y(lines.last_mass + 2)};
    draw_band_chart(p.canvas(), chart, de, en, p.font());
    // Beside the prices where there are prices, otherwise across the text
    // column; 2 mm above the bottom bar's pen, whether the bar is drawn or
    // not.
    const int left = p.price_right() > 0 ? std::max(middle, p.price_right() + 50) : p.grid().x0;
    const Box sketch{left, p.y(lines.drawing_line), right_edge, -r(0.96L * page.height) + bar_pen / 2 + 20};
    drawing(p.canvas(), sketch, p.font());
}

void splitter_figures(Page& p, PageSize page, const calc::SplitterState& s, bool en) {
    const int e = en ? 1 : 0;
    const SplitterFigure figure{s.b, s.h, s.l, s.splitter_thickness, s.n_kul};
    figures(p, page, {21 + e, 40 + e, 50 + e}, en, s.de,
            [&](Canvas& c, Box box, const Font& font) { draw_splitter_figure(c, box, figure, en, font); });
}

// The head line of a sheet in a project document: the position with its
// name and quantity, then the project, shortened to the line like the
// object: " Position: 1.01 – Zuluft Labor (3 Stück)   Projekt: Neubau".
// The number and the quantity are never shortened; a long name gives way
// down to what the project leaves it (the project keeps at least half of
// the room, or all it needs), then the project.
void frame_head(Page& p, const SheetFrame& frame, bool en, int right_edge) {
    if (frame.project.empty() && frame.position.empty()) return;
    Canvas& c = p.canvas();
    const int width = right_edge - p.grid().x0;
    const std::string number = std::string(en ? " Item: " : " Position: ") + one_line(frame.position);
    const std::string count = std::to_string(frame.quantity);
    const std::string quantity = frame.quantity <= 0 ? "" : en ? " (qty " + count + ")" : " (" + count + " Stück)";
    const std::string project_head = frame.project.empty() ? "" : en ? "   Project: " : "   Projekt: ";
    const std::string project = one_line(frame.project);
    std::string name;
    if (!one_line(frame.name).empty()) {
        const int room = width - c.text_width(number) - c.text_width(quantity) - c.text_width(project_head);
        const int for_project = project.empty() ? 0 : std::min(c.text_width(project), room / 2);
        name = fit_line(c, " – ", one_line(frame.name), room - for_project);
    }
    const std::string head = number + name + quantity;
    if (frame.project.empty()) {
        p.text(3, fit_line(c, "", head, width));
        return;
    }
    p.text(3, fit_line(c, head + project_head, project, width));
}

}  // namespace

std::string page_number_text(int page, int pages, bool english) {
    return (english ? "Page " : "Seite ") + std::to_string(page) + (english ? " of " : " von ") + std::to_string(pages);
}

int estimated_text_width(const Font& font, std::string_view utf8) {
    std::size_t code_points = 0;
    for (const char ch : utf8)
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++code_points;
    const bool heavy = font.bold || font.face == "arialBlack";
    return static_cast<int>(code_points) * font.height * (heavy ? 48 : 43) / 100;
}

bool is_english(Kind k) {
    return k == Kind::blx_en || k == Kind::blxv_en || k == Kind::dmq_en || k == Kind::dmqk_en;
}

bool is_variable(Kind k) { return k == Kind::blxv_de || k == Kind::blxv_en; }

LayoutGrid layout_grid(PageSize page) {
    const int w = page.width, h = page.height;
    LayoutGrid g{};
    g.x0 = r(0.15L * w);
    g.y0 = -r(0.08L * h);
    g.dx = r(0.13L * w);
    g.dy = -r(0.014L * h);
    g.band_step = r(0.07L * w);
    g.value_column = 2 * g.dx;
    g.mass_column = r(1.5L * g.dx);
    g.price_label_column = r(0.4L * g.dx);
    return g;
}

int price_value_column(const LayoutGrid& g, Kind kind) {
    // The splitter factors are the doubles nearest to 2.3 and 2.1.
    switch (kind) {
        case Kind::blx_de:
        case Kind::blxv_de:
            return r(2.3 * static_cast<real>(g.dx));
        case Kind::blx_en:
        case Kind::blxv_en:
            return r(2.1 * static_cast<real>(g.dx));
        default:
            return r(1.5L * g.dx);
    }
}

std::string colon_padding(double price) {
    std::string s = ":       ";  // below 100, also negative
    if (price >= 100) s = ":     ";
    if (price >= 1000) s = ":   ";
    if (price >= 10000) s = ": ";
    return s;
}

void draw_datasheet(Canvas& c, Kind kind, const PrintOptions& o, PageSize page, const SheetRecords& records,
                    std::string_view object_text, std::string_view date_text) {
    draw_datasheet(c, kind, o, page, records, object_text, date_text, SheetFrame{});
}

void draw_datasheet(Canvas& c, Kind kind, const PrintOptions& o, PageSize page, const SheetRecords& records,
                    std::string_view object_text, std::string_view date_text, const SheetFrame& frame) {
    Font font{"arial", body_height, false, black};
    c.set_font(font);
    c.set_pen({black, 1});
    if (o.company) company_block(c, page, font, date_text, is_variable(kind));

    const LayoutGrid g = layout_grid(page);
    font.height = body_height;
    font.bold = false;
    font.colour = black;
    c.set_font(font);
    const bool en = is_english(kind);
    Page p(c, g, font, price_value_column(g, kind), en);
    const int right_edge = r(0.98L * page.width);  // where the bars end
    switch (kind) {
        case Kind::blx_de:
        case Kind::blx_en:
        case Kind::blxv_de:
        case Kind::blxv_en:
            head_lines(p, {" Kunststoff-Kulissen-Schalldämpfer", " Plastic Attenuator with Splitters", "BLX"}, en,
                       o.company, object_text, right_edge);
            splitter_body(p, is_variable(kind) ? *records.blxv : *records.blx, records.volume_flow, en, o);
            break;
        case Kind::dmq_de:
        case Kind::dmq_en:
            head_lines(p, {" Kunststoff-Rohr-Schalldämpfer", " Cylindrical Plastic Attenuator", "DMQ"}, en,
                       o.company, object_text, right_edge);
            dmq_body(p, *records.dmq, records.volume_flow, en, o);
            break;
        case Kind::dmqk_de:
        case Kind::dmqk_en:
            head_lines(p,
                       {" Kunststoff-Rohr-Schalldämpfer mit Kern", " Cylindrical Plastic Attenuator with pod", "DMQ-K"},
                       en, o.company, object_text, right_edge);
            dmqk_body(p, *records.dmqk, records.volume_flow, en, o);
            break;
    }
    frame_head(p, frame, en, right_edge);

    // The lower half: the band chart and the dimensioned drawing.
    switch (kind) {
        case Kind::blx_de:
        case Kind::blx_en:
        case Kind::blxv_de:
        case Kind::blxv_en:
            splitter_figures(p, page, is_variable(kind) ? *records.blxv : *records.blx, en);
            break;
        case Kind::dmq_de:
        case Kind::dmq_en: {
            const calc::DmqState& s = *records.dmq;
            const CylinderFigure figure{s.dn, s.da, s.l, std::nullopt};
            figures(p, page, {20, 37, 45}, en, s.de,
                    [&](Canvas& cv, Box box, const Font& f) { draw_cylinder_figure(cv, box, figure, en, f); });
            break;
        }
        case Kind::dmqk_de:
        case Kind::dmqk_en: {
            const calc::DmqkState& s = *records.dmqk;
            const CylinderFigure figure{s.dn, s.da, s.l, s.di};
            figures(p, page, {22, 39, 49}, en, s.de,
                    [&](Canvas& cv, Box box, const Font& f) { draw_cylinder_figure(cv, box, figure, en, f); });
            break;
        }
    }

    // The page number of a document, in the footer between the edition and
    // the company line.
    if (frame.pages > 0) {
        Font footer = font;
        footer.height = 33;
        c.set_font(footer);
        c.text(r(0.3L * page.width), -r(0.97L * page.height), page_number_text(frame.page, frame.pages, en));
    }
}

void read_variable_bands(calc::SplitterState& blxv, std::span<const std::string, 8> field_texts) {
    calc::clear_fp_faults();
    for (std::size_t i = 0; i < 8; ++i) blxv.de[i] = calc::str_to_float(field_texts[i]);
}

}  // namespace print
