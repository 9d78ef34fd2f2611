// SPDX-License-Identifier: MIT
// The schedule of a project: one row per position with its silencer, sizes,
// flow results, the eight bands and the mass, on as many landscape pages as
// it needs. Each page carries the project's head and its page number. The
// rows are plain values (export/ makes them from a project's positions);
// nothing is computed here.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "print/canvas.hpp"
#include "print/datasheet.hpp"

namespace print {

enum class Language { german, english };

// The head of a project as its pages show it.
struct ProjectHead {
    std::string name, object, planner, date;
    std::string note;  // under the head on every page of the schedule, as far as two lines hold it
};

struct ScheduleRow {
    std::string number;  // "1.01"
    std::string name;    // room or system
    long long quantity = 1;
    bool ok = false;
    std::string message;      // why there are no values (German); empty when ok
    std::string message_en;   // the same in English
    std::string note;         // a computed row's warnings (German), under its values; empty when none
    std::string note_en;      // the same in English
    std::string type;         // "BLX", "BLXV", "DMQ", "DMQ-K"; empty while unknown
    std::string designation;  // "BLX 200 - 600 x 600 x 1000"
    bool round = false;       // cylindrical: nominal and outer diameter instead of width and height
    double width = 0, height = 0, diameter = 0, outer_diameter = 0, length = 0;  // mm
    double volume_flow = 0;         // m³/h
    double c0 = 0;                  // inlet velocity, m/s
    std::optional<double> c_spalt;  // gap velocity, m/s (splitter silencers)
    double dpv = 0;                 // pressure loss, Pa
    std::optional<double> lw;       // self-noise, dB(A)
    std::array<double, 8> de{};     // insertion loss per octave band, dB
    double m_pvc = 0, m_pps = 0;    // kg
};

// A number as the page writes it: German with the decimal comma, English
// with the point (calc::fmt_fixed's rounding); "–" for a value that is no
// finite number.
std::string page_number(double v, int precision, int decimals, Language language);

// The velocity a row shows: the gap velocity of a splitter silencer, the
// inlet velocity of a cylindrical one.
double shown_velocity(const ScheduleRow& row);

// The sizes as the schedule writes them: "600 x 600 x 1000", "DN 315 x 1000".
std::string sizes_text(const ScheduleRow& row, Language language);

// The rows on each page: rows go onto a page in order while their heights
// fit in `available`; a row taller than a whole page gets a page of its
// own. No rows still make one page (its head and the empty table).
struct PageRows {
    std::size_t first = 0;
    std::size_t count = 0;
    bool operator==(const PageRows&) const = default;
};
std::vector<PageRows> paginate(std::span<const int> row_heights, int available);

// The schedule's page: A4 landscape inside 5 mm margins (287 x 200 mm).
inline constexpr PageSize schedule_page{2870, 2000};

// The text sizes and steps of the table, 0.1 mm.
inline constexpr int schedule_text_height = 28;
inline constexpr int schedule_line_step = 36;  // between the lines of one cell
inline constexpr int schedule_row_padding = 16;  // above and below a row's lines, together
// A cell's lines: a name wraps onto three, a designation onto two, a
// faulty row's message onto two, as does a computed row's note under its
// values; every other cell is one line.
inline constexpr int name_lines = 3;
inline constexpr int designation_lines = 2;
inline constexpr int message_lines = 2;

// One column of the table: its heading (two lines: the quantity and its
// unit) and its place on the page.
struct ScheduleColumn {
    std::string heading, unit;
    int left, right;  // the cell's edges, 0.1 mm from the page's left edge
    Align align;      // left for words, right for numbers
};

// Everything a page draws, fitted with the canvas's fonts: the columns, the
// rows' cell lines and heights, and the rows of each page.
struct SchedulePlan {
    Language language = Language::german;
    PageSize page = schedule_page;
    std::vector<std::string> head_lines;  // the project's head, fitted to its place
    std::vector<std::string> head_note;   // the project's note under it: no line, one or two
    std::vector<ScheduleColumn> columns;
    struct Row {
        std::vector<std::vector<std::string>> cells;  // a faulty row: number, name, quantity, message
        bool ok = true;
        int height = 0;
        // A computed row's warnings, across the value columns below its
        // values: the lines, and how many lines of values stand above them.
        std::vector<std::string> note;
        int note_line = 0;
    };
    std::vector<Row> rows;
    int table_top = 0;     // y of the first row's top
    int table_bottom = 0;  // lowest y a row may reach
    std::vector<PageRows> pages;
};

// Plans the schedule; `canvas` measures the texts (its font is changed).
SchedulePlan plan_schedule(Canvas& canvas, const ProjectHead& head, std::span<const ScheduleRow> rows,
                           Language language, PageSize page = schedule_page);

// Draws page `index` of the plan (0-based) as page `number` of a document
// of `count` pages.
void draw_schedule_page(Canvas& canvas, const SchedulePlan& plan, std::size_t index, int number, int count);

}  // namespace print
