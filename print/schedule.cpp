// SPDX-License-Identifier: MIT
#include "print/schedule.hpp"

#include <algorithm>
#include <cmath>

#include "calc/numeric.hpp"
#include "print/figures.hpp"
#include "print/text_fit.hpp"

namespace print {

namespace {

constexpr int margin = 40;        // left and right of the table, 0.1 mm
constexpr int cell_padding = 12;  // between a cell's text and its edges
constexpr int title_height = 50;
constexpr int head_height = 30;
constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t fault_colour = 0xA00000;
constexpr std::uint32_t note_colour = 0x9A5200;  // a warning: dark orange, apart from the faults' red

// Vertical places on the page (y, 0.1 mm from the top, negative).
constexpr int title_y = -20;
constexpr int head_y = -90;       // the first of the two head lines
constexpr int head_step = -40;
constexpr int heading_rule_y = -185;
constexpr int heading_y = -195;   // the headings' first line; their units one line step below
constexpr int table_rule_y = -275;
constexpr int table_top_y = -280;
constexpr int footer_gap = 65;    // from the page's bottom edge to the footer rule
constexpr int head_note_lines = 2;  // the project's note under the head, at most

// How far the project's note moves the table down: a head line's step for
// each of its lines.
int note_shift(const SchedulePlan& plan) { return static_cast<int>(plan.head_note.size()) * -head_step; }

Font body_font() { return {"arial", schedule_text_height, false, black}; }
Font heading_font() { return {"arial", schedule_text_height, true, black}; }

bool german(Language l) { return l == Language::german; }

struct ColumnSpec {
    const char* heading_de;
    const char* heading_en;
    const char* unit;
    int width;  // share of the table's width
    Align align;
};

// The table's columns; the widths are shares of the page's width between
// the margins (on A4 landscape they are 0.1 mm).
const std::vector<ColumnSpec>& column_specs() {
    static const std::vector<ColumnSpec> specs = [] {
        std::vector<ColumnSpec> s{
            {"Pos.", "Item", "", 130, Align::left},
            {"Bezeichnung", "Name", "", 430, Align::left},
            {"Stück", "Qty", "", 90, Align::right},
            {"Typ", "Type", "", 390, Align::left},
            {"Abmessungen", "Size", "mm", 290, Align::left},
            {"Volumenstrom", "Air flow", "m³/h", 240, Align::right},
            {"v", "v", "m/s", 100, Align::right},
            {"Δp", "Δp", "Pa", 100, Align::right},
            {"LWA", "LWA", "dB(A)", 110, Align::right},
        };
        for (const char* band : band_labels) s.push_back({band, band, "dB", 84, Align::right});
        s.push_back({"Masse PVC/PPs", "Mass PVC/PPs", "kg", 230, Align::right});
        return s;
    }();
    return specs;
}

constexpr std::size_t first_value_column = 3;  // a faulty row's message starts here

std::string legend(Language l) {
    return german(l) ? "v: Spaltgeschwindigkeit bei Kulissenschalldämpfern, sonst Anströmgeschwindigkeit;  "
                       "Δp bei 1,2 kg/m³;  Einfügungsdämpfung je Oktave in dB;  Masse je Stück"
                     : "v: velocity in the gaps of splitter silencers, otherwise inlet velocity;  "
                       "Δp at 1.2 kg/m³;  insertion loss per octave band in dB;  mass per piece";
}

int row_height(int lines) { return std::max(1, lines) * schedule_line_step + schedule_row_padding; }

int table_bottom(PageSize page) { return -page.height + footer_gap + 10; }

}  // namespace

std::string page_number(double v, int precision, int decimals, Language language) {
    if (!std::isfinite(v)) return "\xE2\x80\x93";  // –
    std::string s = calc::fmt_fixed(v, precision, decimals);
    if (!german(language)) std::replace(s.begin(), s.end(), ',', '.');
    return s;
}

double shown_velocity(const ScheduleRow& row) { return row.c_spalt ? *row.c_spalt : row.c0; }

std::string sizes_text(const ScheduleRow& row, Language language) {
    auto mm = [language](double v) { return page_number(v, 6, 0, language); };
    if (row.round) return "DN " + mm(row.diameter) + " x " + mm(row.length);
    return mm(row.width) + " x " + mm(row.height) + " x " + mm(row.length);
}

std::vector<PageRows> paginate(std::span<const int> row_heights, int available) {
    std::vector<PageRows> pages{PageRows{0, 0}};
    int used = 0;
    for (std::size_t i = 0; i < row_heights.size(); ++i) {
        PageRows& page = pages.back();
        if (page.count > 0 && used + row_heights[i] > available) {
            pages.push_back({i, 1});
            used = row_heights[i];
            continue;
        }
        ++page.count;
        used += row_heights[i];
    }
    return pages;
}

namespace {

// The texts of a computed row's value columns (3 … 17), in full: the
// schedule writes plain numbers, never the scientific notation of a
// narrow field, and its columns grow to hold them.
constexpr int plain = 17;  // significant digits: every value a silencer can have, written out

std::vector<std::string> value_texts(const ScheduleRow& r, Language l) {
    std::vector<std::string> t;
    t.push_back(r.designation.empty() ? r.type : r.designation);
    t.push_back(sizes_text(r, l));
    t.push_back(page_number(r.volume_flow, plain, 0, l));
    t.push_back(page_number(shown_velocity(r), plain, 1, l));
    t.push_back(page_number(r.dpv, plain, 0, l));
    t.push_back(r.lw ? page_number(*r.lw, plain, 0, l) : "\xE2\x80\x93");
    for (std::size_t b = 0; b < 8; ++b) t.push_back(page_number(r.de[b], plain, 0, l));
    t.push_back(page_number(r.m_pvc, plain, 0, l) + " / " + page_number(r.m_pps, plain, 0, l));
    return t;
}

constexpr std::size_t name_column = 1;
constexpr int narrowest_name = 200;  // the name column gives way down to this share, 0.1 mm on A4

}  // namespace

SchedulePlan plan_schedule(Canvas& c, const ProjectHead& head, std::span<const ScheduleRow> rows, Language l,
                           PageSize page) {
    SchedulePlan plan;
    plan.language = l;
    plan.page = page;
    const bool de = german(l);

    // The texts first, so that the columns can be made wide enough for them.
    std::vector<std::vector<std::string>> values(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].ok) values[i] = value_texts(rows[i], l);

    // Columns: shares of the width between the margins; a column of
    // numbers (or sizes) too narrow for its widest text or its heading
    // takes the room it needs from the name column, which wraps.
    const auto& specs = column_specs();
    int total = 0;
    for (const ColumnSpec& s : specs) total += s.width;
    const double unit = static_cast<double>(page.width - 2 * margin) / total;
    std::vector<int> widths;
    for (const ColumnSpec& s : specs) widths.push_back(static_cast<int>(std::lround(s.width * unit)));
    std::vector<int> needed(specs.size(), 0);
    c.set_font(heading_font());
    for (std::size_t k = 0; k < specs.size(); ++k)
        needed[k] = std::max(c.text_width(de ? specs[k].heading_de : specs[k].heading_en), c.text_width(specs[k].unit));
    c.set_font(body_font());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        needed[2] = std::max(needed[2], c.text_width(std::to_string(rows[i].quantity)));
        for (std::size_t k = 1; k < values[i].size(); ++k)  // the type wraps; the rest stays on one line
            needed[first_value_column + k] = std::max(needed[first_value_column + k], c.text_width(values[i][k]));
    }
    const int name_floor = static_cast<int>(std::lround(narrowest_name * unit));
    for (std::size_t k = 2; k < specs.size(); ++k) {
        if (k == first_value_column) continue;
        const int want = needed[k] + 2 * cell_padding;
        const int more = std::min(want - widths[k], widths[name_column] - name_floor);
        if (more > 0) {
            widths[k] += more;
            widths[name_column] -= more;
        }
    }
    int left = margin;
    for (std::size_t k = 0; k < specs.size(); ++k) {
        const int right = k + 1 == specs.size() ? page.width - margin : left + widths[k];
        plan.columns.push_back({de ? specs[k].heading_de : specs[k].heading_en, specs[k].unit, left, right,
                                specs[k].align});
        left = right;
    }
    auto inner = [&](std::size_t column) {
        return plan.columns[column].right - plan.columns[column].left - 2 * cell_padding;
    };

    // The head: project and object on the left half, planner and date on
    // the right half.
    Font head_font = body_font();
    head_font.height = head_height;
    c.set_font(head_font);
    const int half = (page.width - 2 * margin) / 2 - 40;
    plan.head_lines = {fit_line(c, de ? "Projekt: " : "Project: ", one_line(head.name), half),
                       fit_line(c, de ? "Objekt: " : "Object: ", one_line(head.object), half),
                       fit_line(c, de ? "Planer: " : "Planner: ", one_line(head.planner), half),
                       fit_line(c, de ? "Datum: " : "Date: ", one_line(head.date), half)};
    // The note across the page under them.
    if (one_line(head.note).find_first_not_of(' ') != std::string::npos)
        plan.head_note = wrap_lines(c, (de ? "Notiz: " : "Note: ") + head.note, page.width - 2 * margin, head_note_lines);
    c.set_font(heading_font());
    for (std::size_t k = 0; k < plan.columns.size(); ++k) {
        ScheduleColumn& col = plan.columns[k];
        col.heading = fit_line(c, "", col.heading, inner(k));
        col.unit = fit_line(c, "", col.unit, inner(k));
    }

    c.set_font(body_font());
    auto one = [&](std::size_t column, const std::string& text) {
        return std::vector<std::string>{fit_line(c, "", text, inner(column))};
    };
    const int message_width = plan.columns.back().right - plan.columns[first_value_column].left - 2 * cell_padding;
    std::vector<int> heights;
    heights.reserve(rows.size());
    plan.rows.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ScheduleRow& r = rows[i];
        SchedulePlan::Row row;
        row.ok = r.ok;
        row.cells.push_back(one(0, one_line(r.number)));
        row.cells.push_back(wrap_lines(c, r.name, inner(1), name_lines));
        row.cells.push_back(one(2, std::to_string(r.quantity)));
        std::size_t lines = std::max<std::size_t>(1, row.cells[1].size());
        if (!r.ok) {
            row.cells.push_back(wrap_lines(c, de ? r.message : r.message_en, message_width, message_lines));
            lines = std::max(lines, row.cells.back().size());
        } else {
            const std::vector<std::string>& v = values[i];
            row.cells.push_back(wrap_lines(c, v[0], inner(first_value_column), designation_lines));
            lines = std::max(lines, row.cells.back().size());
            for (std::size_t k = 1; k < v.size(); ++k) row.cells.push_back(one(first_value_column + k, v[k]));
            // The warnings go below the values, across their columns.
            row.note = wrap_lines(c, de ? r.note : r.note_en, message_width, message_lines);
            row.note_line = static_cast<int>(lines);
            lines += row.note.size();
        }
        row.height = row_height(static_cast<int>(lines));
        heights.push_back(row.height);
        plan.rows.push_back(std::move(row));
    }
    plan.table_top = table_top_y - note_shift(plan);
    plan.table_bottom = table_bottom(page);
    plan.pages = paginate(heights, plan.table_top - plan.table_bottom);
    return plan;
}

void draw_schedule_page(Canvas& c, const SchedulePlan& plan, std::size_t index, int number, int count) {
    const bool de = german(plan.language);
    const PageSize page = plan.page;
    const int right = page.width - margin;

    Font title = body_font();
    title.height = title_height;
    title.bold = true;
    c.set_font(title);
    c.label(margin, title_y, de ? "Schalldämpferliste" : "Silencer schedule", Align::left);
    Font head_font = body_font();
    head_font.height = head_height;
    c.set_font(head_font);
    for (std::size_t k = 0; k < plan.head_lines.size(); ++k) {
        const int x = k < 2 ? margin : margin + (page.width - 2 * margin) / 2;
        c.label(x, head_y + static_cast<int>(k % 2) * head_step, plan.head_lines[k], Align::left);
    }
    for (std::size_t k = 0; k < plan.head_note.size(); ++k)
        c.label(margin, head_y + static_cast<int>(k + 2) * head_step, plan.head_note[k], Align::left);
    const int shift = note_shift(plan);

    // The headings between two rules.
    c.set_font(heading_font());
    for (const ScheduleColumn& col : plan.columns) {
        const int x = col.align == Align::left ? col.left + cell_padding : col.right - cell_padding;
        c.label(x, heading_y - shift, col.heading, col.align);
        if (!col.unit.empty()) c.label(x, heading_y - shift - schedule_line_step, col.unit, col.align);
    }
    c.set_pen({black, 2});
    c.line(margin, heading_rule_y - shift, right, heading_rule_y - shift);
    c.line(margin, table_rule_y - shift, right, table_rule_y - shift);

    // The rows of this page, each closed by a light rule. The column rules
    // inside a faulty row's message and a computed row's note are left
    // out: (top, bottom) of those places.
    int y = plan.table_top;
    std::vector<std::pair<int, int>> messages;
    if (index < plan.pages.size()) {
        const PageRows& rows = plan.pages[index];
        const Font body = body_font();
        Font fault = body;
        fault.colour = fault_colour;
        Font note = body;
        note.colour = note_colour;
        for (std::size_t i = rows.first; i < rows.first + rows.count && i < plan.rows.size(); ++i) {
            const SchedulePlan::Row& row = plan.rows[i];
            const int top = y - schedule_row_padding / 2;
            c.set_font(body);
            for (std::size_t k = 0; k < row.cells.size(); ++k) {
                // A faulty row's fourth cell is its message, across the value columns.
                const bool message = !row.ok && k == first_value_column;
                const ScheduleColumn& col = plan.columns[k];
                if (message) c.set_font(fault);
                const int x = col.align == Align::left || message ? col.left + cell_padding : col.right - cell_padding;
                const Align align = message ? Align::left : col.align;
                for (std::size_t n = 0; n < row.cells[k].size(); ++n)
                    c.label(x, top - static_cast<int>(n) * schedule_line_step, row.cells[k][n], align);
            }
            if (!row.ok) messages.emplace_back(y, y - row.height);
            if (!row.note.empty()) {
                c.set_font(note);
                const int note_top = top - row.note_line * schedule_line_step;
                const int x = plan.columns[first_value_column].left + cell_padding;
                for (std::size_t n = 0; n < row.note.size(); ++n)
                    c.label(x, note_top - static_cast<int>(n) * schedule_line_step, row.note[n], Align::left);
                messages.emplace_back(note_top + schedule_row_padding / 4, y - row.height);
            }
            y -= row.height;
            c.set_pen({grid_colour, 1});
            c.line(margin, y, right, y);
        }
    }
    // Column rules from the headings to the last row.
    c.set_pen({grid_colour, 1});
    for (std::size_t k = 1; k < plan.columns.size(); ++k) {
        const int x = plan.columns[k].left;
        int from = heading_rule_y - shift;
        if (k > first_value_column)
            for (const auto& [top, bottom] : messages) {
                if (top < from) c.line(x, from, x, top);
                from = bottom;
            }
        if (y < from) c.line(x, from, x, y);
    }

    // The footer: the legend on the left, the page number on the right.
    const int footer_rule = -page.height + footer_gap;
    c.set_pen({black, 1});
    c.line(margin, footer_rule, right, footer_rule);
    c.set_font(body_font());
    const std::string page_text = page_number_text(number, count, !de);
    c.label(right, footer_rule - 15, page_text, Align::right);
    c.label(margin, footer_rule - 15,
            fit_line(c, "", legend(plan.language), right - margin - c.text_width(page_text) - 60), Align::left);
}

}  // namespace print
