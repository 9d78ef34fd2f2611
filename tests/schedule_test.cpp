// SPDX-License-Identifier: MIT
// The schedule on the recording canvas: rows onto pages by their heights,
// names and designations wrapped inside their columns, numbers in German
// and English, a faulty position's message instead of its values, and the
// project's head and page number on every page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "calc/numeric.hpp"
#include "calc/silencers.hpp"
#include "print/schedule.hpp"

using namespace print;

namespace {

const ProjectHead head{"Neubau Labor", "Haus B", "Büro Süd", "13.12.2026", ""};

ScheduleRow splitter_row(std::string number, std::string name) {
    const calc::SplitterState s = calc::compute_splitter(5000, {calc::SplitterVariant::s200_g100, 600, 600, 1000});
    ScheduleRow r;
    r.number = std::move(number);
    r.name = std::move(name);
    r.quantity = 2;
    r.ok = true;
    r.type = "BLX";
    r.designation = s.designation + " - 600 x 600 x 1000";
    r.width = s.b;
    r.height = s.h;
    r.length = s.l;
    r.volume_flow = 5000;
    r.c0 = s.c0;
    r.c_spalt = s.c_spalt;
    r.dpv = s.dpv;
    r.lw = s.lw;
    r.de = s.de;
    r.m_pvc = s.m_pvc;
    r.m_pps = s.m_pps;
    return r;
}

ScheduleRow cylinder_row(std::string number) {
    const calc::DmqState s = calc::compute_cylinder(1200, calc::Packing::standard_100, 315, 1000);
    ScheduleRow r;
    r.number = std::move(number);
    r.name = "Abluft Labor";
    r.ok = true;
    r.type = "DMQ";
    r.designation = s.prefix + " - 315 x 1000";
    r.round = true;
    r.diameter = s.dn;
    r.outer_diameter = s.da;
    r.length = s.l;
    r.volume_flow = 1200;
    r.c0 = s.c0;
    r.dpv = s.dpv;
    r.de = s.de;
    r.m_pvc = s.m_pvc;
    r.m_pps = s.m_pps;
    return r;
}

ScheduleRow faulty_row(std::string number) {
    ScheduleRow r;
    r.number = std::move(number);
    r.name = "Fortluft";
    r.type = "BLX";
    r.message = "Der Volumenstrom darf nicht negativ sein.";
    r.message_en = "The volume flow must not be negative.";
    return r;
}

// A canvas whose text widths are those of the plain estimate, recorded.
struct Page {
    RecordingCanvas canvas;
    SchedulePlan plan;
};

Page drawn(const std::vector<ScheduleRow>& rows, Language l = Language::german, std::size_t index = 0) {
    Page p;
    p.plan = plan_schedule(p.canvas, head, rows, l);
    RecordingCanvas fresh;
    draw_schedule_page(fresh, p.plan, index, static_cast<int>(index) + 1, static_cast<int>(p.plan.pages.size()));
    p.canvas = std::move(fresh);
    return p;
}

bool has_label(const RecordingCanvas& c, const std::string& text) {
    return std::any_of(c.labels.begin(), c.labels.end(), [&](const auto& l) { return l.text == text; });
}

int width_of(const RecordingCanvas::Label& l) { return estimated_text_width(l.font, l.text); }

}  // namespace

TEST(Paginate, RowsGoOntoPagesWhileTheyFit) {
    struct Case {
        const char* what;
        std::vector<int> heights;
        int available;
        std::vector<PageRows> pages;
    };
    const Case cases[] = {
        {"no rows: one empty page", {}, 150, {{0, 0}}},
        {"one row", {52}, 150, {{0, 1}}},
        {"exactly a page full", {50, 50, 50}, 150, {{0, 3}}},
        {"one more than a page full", {50, 50, 50, 50}, 150, {{0, 3}, {3, 1}}},
        {"rows of different heights", {100, 60, 40, 90}, 150, {{0, 1}, {1, 2}, {3, 1}}},
        {"a row taller than a page gets its own", {50, 200, 50}, 150, {{0, 1}, {1, 1}, {2, 1}}},
    };
    for (const Case& k : cases) EXPECT_EQ(paginate(k.heights, k.available), k.pages) << k.what;
}

// The plan's pages for 0, 1, a page full and one more row: the row height
// of a one-line row, the table's height between the head and the footer.
TEST(SchedulePlan, PagesOfOneLineRows) {
    RecordingCanvas c;
    const SchedulePlan one = plan_schedule(c, head, std::vector{splitter_row("1", "Zuluft")}, Language::german);
    ASSERT_EQ(one.rows.size(), 1u);
    EXPECT_EQ(one.rows[0].height, schedule_line_step + schedule_row_padding);
    const int per_page = (one.table_top - one.table_bottom) / one.rows[0].height;
    ASSERT_GT(per_page, 20) << "an A4 landscape page holds a useful number of rows";
    struct Case {
        int rows;
        std::vector<PageRows> pages;
    };
    for (const Case& k : {Case{0, {{0, 0}}}, Case{1, {{0, 1}}},
                          Case{per_page, {{0, static_cast<std::size_t>(per_page)}}},
                          Case{per_page + 1, {{0, static_cast<std::size_t>(per_page)},
                                              {static_cast<std::size_t>(per_page), 1}}}}) {
        const std::vector<ScheduleRow> rows(static_cast<std::size_t>(k.rows), splitter_row("1", "Zuluft"));
        const SchedulePlan plan = plan_schedule(c, head, rows, Language::german);
        EXPECT_EQ(plan.pages, k.pages) << k.rows << " rows";
        // Every page's rows end above the footer.
        for (std::size_t i = 0; i < plan.pages.size(); ++i) {
            RecordingCanvas page;
            draw_schedule_page(page, plan, i, static_cast<int>(i) + 1, static_cast<int>(plan.pages.size()));
            for (const auto& l : page.labels)
                if (l.text == "Zuluft") {
                    EXPECT_GT(l.y - schedule_text_height, plan.table_bottom);
                }
        }
    }
}

// A long name wraps onto at most three lines, a word longer than the
// column is broken; what does not fit ends in "…". The row is as tall as
// its lines, and no line reaches into the next column.
TEST(SchedulePlan, LongNamesWrapInsideTheirColumn) {
    const std::string words = "Zuluft Halle 3 Bauteil Süd Erdgeschoss Achse 12 bis 17 über der Zwischendecke";
    const std::string one_word(120, 'W');
    struct Case {
        std::string name;
        std::size_t lines;
        bool shortened;
    };
    for (const Case& k : {Case{"Zuluft", 1, false}, Case{"Zuluft Halle 3 Bauteil Süd Erdgeschoss Achse 12", 2, false},
                          Case{words + " " + words, 3, true}, Case{one_word, 3, true}, Case{"", 0, false}}) {
        SCOPED_TRACE(k.name.substr(0, 30));
        const Page p = drawn({splitter_row("1.01", k.name)});
        const auto& cell = p.plan.rows[0].cells[1];
        EXPECT_EQ(cell.size(), k.lines);
        EXPECT_EQ(p.plan.rows[0].height, static_cast<int>(std::max<std::size_t>(1, k.lines)) * schedule_line_step +
                                             schedule_row_padding);
        if (!cell.empty()) {
            EXPECT_EQ(cell.back().ends_with("…"), k.shortened) << cell.back();
        }
        // The words that are printed are the name's, in order.
        std::string printed;
        for (const std::string& line : cell) printed += line;
        std::string letters = k.name;
        std::erase(letters, ' ');
        std::erase(printed, ' ');
        if (k.shortened) printed.resize(printed.size() - std::string("…").size());
        EXPECT_EQ(letters.rfind(printed, 0), 0u) << printed;

        const ScheduleColumn& name = p.plan.columns[1];
        for (const auto& l : p.canvas.labels)
            if (std::find(cell.begin(), cell.end(), l.text) != cell.end()) {
                EXPECT_GE(l.x, name.left);
                EXPECT_LE(l.x + width_of(l), name.right) << l.text;
            }
    }
}

// Every cell stays between its column's edges: left-aligned words from
// the left edge, right-aligned numbers to the right edge; a faulty row's
// message runs from its first value column to the last.
TEST(SchedulePlan, EveryCellStaysInItsColumn) {
    for (Language l : {Language::german, Language::english}) {
        const Page p = drawn({splitter_row("1.01", "Zuluft Halle 3"), faulty_row("1.02"), cylinder_row("1.03")}, l);
        const auto& cols = p.plan.columns;
        ASSERT_EQ(cols.size(), 18u);
        for (std::size_t k = 1; k < cols.size(); ++k) EXPECT_EQ(cols[k].left, cols[k - 1].right);
        EXPECT_LE(cols.back().right, p.plan.page.width);
        int checked = 0;
        for (const auto& label : p.canvas.labels) {
            if (label.y > p.plan.table_top || label.y < p.plan.table_bottom) continue;  // head and footer
            const int left = label.align == Align::right ? label.x - width_of(label) : label.x;
            const int right = left + width_of(label);
            const auto col = std::find_if(cols.begin(), cols.end(),
                                          [&](const auto& c) { return c.left < label.x && label.x <= c.right; });
            ASSERT_NE(col, cols.end()) << label.text;
            const bool message = label.text.find("Volumenstrom") != std::string::npos ||
                                 label.text.find("volume flow") != std::string::npos;
            EXPECT_GE(left, col->left) << label.text;
            EXPECT_LE(right, message ? cols.back().right : col->right) << label.text;
            ++checked;
        }
        EXPECT_EQ(checked, 18 + 4 + 18) << "every cell of the three rows";
    }
}

TEST(SchedulePlan, NumbersInTheLanguageAndTheFaultyRowsMessage) {
    const ScheduleRow blx = splitter_row("1.01", "Zuluft Halle 3");
    const ScheduleRow dmq = cylinder_row("1.03");
    const ScheduleRow bad = faulty_row("1.02");
    struct Case {
        Language language;
        char point;
        const char* page;
        std::vector<std::string> head;
        std::string message;  // the faulty row's, in the language
    };
    for (const Case& k : {Case{Language::german, ',', "Seite 1 von 1",
                               {"Projekt: Neubau Labor", "Objekt: Haus B", "Planer: Büro Süd", "Datum: 13.12.2026"},
                               bad.message},
                          Case{Language::english, '.', "Page 1 of 1",
                               {"Project: Neubau Labor", "Object: Haus B", "Planner: Büro Süd", "Date: 13.12.2026"},
                               bad.message_en}}) {
        const Page p = drawn({blx, bad, dmq}, k.language);
        auto with_point = [&](double v, int precision, int decimals) {
            std::string s = calc::fmt_fixed(v, precision, decimals);
            std::replace(s.begin(), s.end(), ',', k.point);
            return s;
        };
        // The splitter shows its gap velocity, the cylinder its inlet velocity.
        EXPECT_TRUE(has_label(p.canvas, with_point(*blx.c_spalt, 4, 1))) << *blx.c_spalt;
        EXPECT_TRUE(has_label(p.canvas, with_point(dmq.c0, 4, 1))) << dmq.c0;
        EXPECT_NE(with_point(*blx.c_spalt, 4, 1).find(k.point), std::string::npos);
        EXPECT_TRUE(has_label(p.canvas, "600 x 600 x 1000"));
        EXPECT_TRUE(has_label(p.canvas, "DN 315 x 1000"));
        EXPECT_TRUE(has_label(p.canvas, calc::fmt_fixed(blx.m_pvc, 6, 0) + " / " + calc::fmt_fixed(blx.m_pps, 6, 0)));
        EXPECT_TRUE(has_label(p.canvas, "\xE2\x80\x93")) << "the cylinder has no self-noise";
        for (const std::string& h : k.head) EXPECT_TRUE(has_label(p.canvas, h)) << h;
        EXPECT_TRUE(has_label(p.canvas, k.page));

        // The faulty row: its number, name, quantity and message, in the
        // message's colour, and nothing else.
        const auto& row = p.plan.rows[1];
        EXPECT_FALSE(row.ok);
        ASSERT_EQ(row.cells.size(), 4u);
        EXPECT_EQ(row.cells[3], std::vector<std::string>{k.message});
        int top = 0;
        for (const auto& l : p.canvas.labels)
            if (l.text == k.message) {
                EXPECT_NE(l.font.colour, 0x000000u);
                top = l.y;
            }
        ASSERT_NE(top, 0);
        std::vector<std::string> on_row;
        for (const auto& l : p.canvas.labels)
            if (l.y == top) on_row.push_back(l.text);
        EXPECT_EQ(on_row, (std::vector<std::string>{"1.02", "Fortluft", "1", k.message}));
    }
}

// A computed row's warnings (the pod silencer beyond 1500 mm) stand under
// its values, across the value columns, in the page's language and in a
// colour of their own; the row is taller by their lines, and the column
// rules leave them free. A row without warnings has no such line.
TEST(SchedulePlan, WarningsStandUnderTheValuesOfTheirRow) {
    ScheduleRow pod = cylinder_row("1.03");
    pod.note = "Länge > 1500mm nur in Ausnahmefällen verwenden! Berechnung bringt unzuverlässige Ergebnisse!";
    pod.note_en = "Use lengths > 1500 mm only in exceptional cases! The calculation gives unreliable results!";
    for (Language l : {Language::german, Language::english}) {
        SCOPED_TRACE(l == Language::german ? "German" : "English");
        const std::string& note = l == Language::german ? pod.note : pod.note_en;
        const std::string& other = l == Language::german ? pod.note_en : pod.note;
        const Page p = drawn({splitter_row("1.01", "Zuluft"), pod}, l);
        ASSERT_EQ(p.plan.rows.size(), 2u);
        EXPECT_TRUE(p.plan.rows[0].note.empty());
        ASSERT_EQ(p.plan.rows[1].note, std::vector<std::string>{note});
        EXPECT_EQ(p.plan.rows[1].height, p.plan.rows[0].height + schedule_line_step);
        const auto label = std::find_if(p.canvas.labels.begin(), p.canvas.labels.end(),
                                        [&](const auto& x) { return x.text == note; });
        ASSERT_NE(label, p.canvas.labels.end());
        EXPECT_FALSE(has_label(p.canvas, other));
        EXPECT_NE(label->font.colour, 0x000000u);
        // Below the row's values, from the first value column on.
        const auto value = std::find_if(p.canvas.labels.begin(), p.canvas.labels.end(),
                                        [&](const auto& x) { return x.text == "DN 315 x 1000"; });
        ASSERT_NE(value, p.canvas.labels.end());
        EXPECT_EQ(label->y, value->y - schedule_line_step);
        EXPECT_EQ(label->align, Align::left);
        EXPECT_GT(label->x, p.plan.columns[3].left);
        EXPECT_LT(label->x, p.plan.columns[4].left);
        EXPECT_LE(label->x + width_of(*label), p.plan.columns.back().right);
        // No column rule crosses the warning's line.
        for (const auto& line : p.canvas.lines) {
            if (line.x1 != line.x2 || line.x1 <= label->x || line.x1 >= label->x + width_of(*label)) continue;
            const int high = std::max(line.y1, line.y2), low = std::min(line.y1, line.y2);
            EXPECT_FALSE(low < label->y && high > label->y - schedule_text_height) << "rule at x " << line.x1;
        }
    }
}

TEST(PageNumbers, InTheLanguage) {
    struct Case {
        double v;
        int precision, decimals;
        Language l;
        const char* text;
    };
    for (const Case& k : {Case{7.25, 4, 1, Language::german, "7,3"}, Case{7.25, 4, 1, Language::english, "7.3"},
                          Case{5000, 6, 0, Language::german, "5000"}, Case{NAN, 4, 1, Language::german, "–"},
                          Case{INFINITY, 6, 0, Language::english, "–"}})
        EXPECT_EQ(page_number(k.v, k.precision, k.decimals, k.l), k.text) << k.v;
}

// The schedule writes plain numbers, whole, in columns made wide enough:
// a pressure loss of 30 283 Pa reads "30283" (not "3,028E4", nor a cut
// "3,02…" read as 3 Pa), and every heading is whole ("Stück", not "Stü…").
TEST(SchedulePlan, LargeNumbersAndHeadingsAreWhole) {
    struct Case {
        const char* what;
        double flow, dpv, mass;
        const char* flow_text;
        const char* dpv_text;
    };
    const Case cases[] = {
        {"ordinary", 5000, 121, 144, "5000", "121"},
        {"large pressure loss", 90000, 30283, 1234, "90000", "30283"},
        {"very large", 1234567, 1234567, 98765, "1234567", "1234567"},
    };
    for (Language l : {Language::german, Language::english})
        for (const Case& k : cases) {
            ScheduleRow r = splitter_row("1.01", "Zuluft Halle 3 mit einem langen Namen, der umbricht");
            r.volume_flow = k.flow;
            r.dpv = k.dpv;
            r.m_pvc = k.mass;
            const Page p = drawn({r, cylinder_row("1.02")}, l);
            SCOPED_TRACE(k.what);
            EXPECT_TRUE(has_label(p.canvas, k.dpv_text)) << k.dpv_text;
            EXPECT_TRUE(has_label(p.canvas, k.flow_text)) << k.flow_text;
            const auto scientific = [](const std::string& t) {
                for (std::size_t i = 1; i + 1 < t.size(); ++i)
                    if (t[i] == 'E' && std::isdigit(static_cast<unsigned char>(t[i - 1])) &&
                        (std::isdigit(static_cast<unsigned char>(t[i + 1])) || t[i + 1] == '-'))
                        return true;
                return false;
            };
            for (const auto& label : p.canvas.labels) {
                EXPECT_EQ(label.text.find("\xE2\x80\xA6"), std::string::npos) << "cut: " << label.text;
                EXPECT_FALSE(scientific(label.text)) << label.text;
            }
            for (const auto& col : p.plan.columns) EXPECT_EQ(col.heading.find("\xE2\x80\xA6"), std::string::npos);
            EXPECT_LE(p.plan.columns.back().right, p.plan.page.width);
        }
    EXPECT_TRUE(has_label(drawn({splitter_row("1.01", "Zuluft")}).canvas, "Stück"));
}

// The project's note stands under the head on every page, across the
// table's width, on one line or two (then cut with "…"), its line breaks
// blanks; the headings and the rows move down below it. A blank note takes
// no room.
TEST(SchedulePlan, TheProjectsNoteStandsUnderTheHead) {
    const std::vector<ScheduleRow> rows(60, splitter_row("1.01", "Zuluft"));
    RecordingCanvas measure;
    const SchedulePlan plain = plan_schedule(measure, head, rows, Language::german);
    struct Case {
        const char* what;
        std::string note;
        Language language;
        std::vector<std::string> lines;  // empty: two lines, the second cut
    };
    const Case cases[] = {
        {"none", "", Language::german, {}},
        {"blank", " \n ", Language::german, {}},
        {"short", "Revision B\nohne Dach", Language::german, {"Notiz: Revision B ohne Dach"}},
        {"short, English", "Revision B", Language::english, {"Note: Revision B"}},
        {"long", std::string(3000, 'x') + " y", Language::german, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ProjectHead h = head;
        h.note = k.note;
        const SchedulePlan plan = plan_schedule(measure, h, rows, k.language);
        const bool has_note = k.what != std::string("none") && k.what != std::string("blank");
        if (!has_note) {
            EXPECT_TRUE(plan.head_note.empty());
            EXPECT_EQ(plan.table_top, plain.table_top);
            continue;
        }
        if (!k.lines.empty()) {
            EXPECT_EQ(plan.head_note, k.lines);
        } else {
            ASSERT_EQ(plan.head_note.size(), 2u);
            EXPECT_TRUE(plan.head_note[1].ends_with("…")) << plan.head_note[1];
        }
        EXPECT_LT(plan.table_top, plain.table_top);
        EXPECT_GE(plan.pages.size(), plain.pages.size());
        for (std::size_t i = 0; i < plan.pages.size(); ++i) {
            RecordingCanvas page;
            draw_schedule_page(page, plan, i, static_cast<int>(i) + 1, static_cast<int>(plan.pages.size()));
            int lowest_note = 0;
            for (const std::string& line : plan.head_note) {
                const auto at = std::find_if(page.labels.begin(), page.labels.end(),
                                             [&](const auto& l) { return l.text == line; });
                ASSERT_NE(at, page.labels.end()) << "page " << i + 1 << ": " << line;
                EXPECT_LE(at->x + width_of(*at), schedule_page.width - 40) << line;
                lowest_note = at->y - at->font.height;
            }
            // Every heading and every row below the note.
            for (const auto& l : page.labels)
                if (l.text == "Pos." || l.text == "Item" || l.text == "1.01") {
                    EXPECT_LT(l.y, lowest_note) << l.text;
                }
            for (const auto& line : page.lines) EXPECT_LT(std::max(line.y1, line.y2), lowest_note);
        }
    }
}
