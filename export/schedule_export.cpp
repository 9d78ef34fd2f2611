// SPDX-License-Identifier: MIT
#include "export/schedule_export.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/catalog.hpp"
#include "calc/numeric.hpp"
#include "export/schedule_rows.hpp"
#include "export/xlsx_loader.hpp"
#include "export/xlsx_module.h"

namespace exporting {

namespace {

using Row = print::ScheduleRow;
using print::Language;
using Number = std::function<std::optional<double>(const Row&)>;
using Text = std::function<std::string(const Row&, Language)>;

// One column of both files. A text column has `text`; a number column has
// `number` and is written with `decimals` places (the datasheet's). A
// column marked `faulty` is filled on a faulty row too.
struct Column {
    std::string header_de, header_en;
    Text text;
    Number number;
    int decimals = 0;
    bool faulty = false;
    double width = 12;  // the workbook's column width, in characters, at least

    const std::string& header(Language l) const { return l == Language::german ? header_de : header_en; }
};

std::optional<double> when(bool has, double v) { return has ? std::optional<double>(v) : std::nullopt; }

const std::vector<Column>& columns() {
    static const std::vector<Column> all = [] {
        std::vector<Column> c;
        c.push_back({"Pos.", "Item", [](const Row& r, Language) { return r.number; }, {}, 0, true, 8});
        c.push_back({"Bezeichnung", "Name", [](const Row& r, Language) { return r.name; }, {}, 0, true, 30});
        c.push_back({"Stück", "Quantity", {},
                     [](const Row& r) { return std::optional<double>(static_cast<double>(r.quantity)); }, 0, true, 7});
        c.push_back({"Familie", "Family", [](const Row& r, Language) { return r.type; }, {}, 0, true, 8});
        c.push_back({"Typ", "Type", [](const Row& r, Language) { return r.designation; }, {}, 0, false, 28});
        c.push_back({"Breite [mm]", "Width [mm]", {}, [](const Row& r) { return when(!r.round, r.width); }, 0});
        c.push_back({"Höhe [mm]", "Height [mm]", {}, [](const Row& r) { return when(!r.round, r.height); }, 0});
        c.push_back({"Nenndurchmesser [mm]", "Nominal diameter [mm]", {},
                     [](const Row& r) { return when(r.round, r.diameter); }, 0, false, 14});
        c.push_back({"Außendurchmesser [mm]", "Outer diameter [mm]", {},
                     [](const Row& r) { return when(r.round, r.outer_diameter); }, 0, false, 14});
        c.push_back({"Länge [mm]", "Length [mm]", {}, [](const Row& r) { return std::optional<double>(r.length); }, 0});
        c.push_back({"Volumenstrom [m³/h]", "Volume flow [m³/h]", {},
                     [](const Row& r) { return std::optional<double>(r.volume_flow); }, 0, false, 14});
        c.push_back({"Anströmgeschwindigkeit [m/s]", "Inlet velocity [m/s]", {},
                     [](const Row& r) { return std::optional<double>(r.c0); }, 1, false, 14});
        c.push_back({"Spaltgeschwindigkeit [m/s]", "Gap velocity [m/s]", {}, [](const Row& r) { return r.c_spalt; }, 1,
                     false, 14});
        c.push_back({"Druckverlust [Pa]", "Pressure loss [Pa]", {},
                     [](const Row& r) { return std::optional<double>(r.dpv); }, 0});
        c.push_back({"Eigengeräusch [dB(A)]", "Self-noise [dB(A)]", {}, [](const Row& r) { return r.lw; }, 0, false, 14});
        for (std::size_t b = 0; b < 8; ++b) {
            const std::string band = calc::fmt_fixed(calc::band_hz[b], 6, 0) + " Hz [dB]";
            c.push_back({band, band, {}, [b](const Row& r) { return std::optional<double>(r.de[b]); }, 0, false, 9});
        }
        c.push_back({"Masse PVC [kg]", "Mass PVC [kg]", {}, [](const Row& r) { return std::optional<double>(r.m_pvc); }, 0});
        c.push_back({"Masse PPs [kg]", "Mass PPs [kg]", {}, [](const Row& r) { return std::optional<double>(r.m_pps); }, 0});
        // Why a faulty row has no values, or what a computed row warns of.
        c.push_back({"Meldung", "Message",
                     [](const Row& r, Language l) {
                         const bool de = l == Language::german;
                         if (!r.ok) return de ? r.message : r.message_en;
                         return de ? r.note : r.note_en;
                     },
                     {}, 0, true, 40});
        return c;
    }();
    return all;
}

// What a cell of a row holds: nothing on a faulty row's value columns or
// for a value the row does not have (or that is no finite number).
std::optional<double> number_of(const Column& c, const Row& r) {
    if (!c.number || (!r.ok && !c.faulty)) return std::nullopt;
    const std::optional<double> v = c.number(r);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}
std::string text_of(const Column& c, const Row& r, Language l) {
    if (!c.text || (!r.ok && !c.faulty)) return {};
    return c.text(r, l);
}

// The precision of a written number: enough significant digits for any
// value a silencer has, so that only the decimals round. A larger value is
// written whole all the same (calc::append_plain), never as 1,2E15.
constexpr int csv_precision = 15;

// A number as the file writes it: the language's decimal mark.
void append_number(std::string& out, double v, int decimals, Language l) {
    const std::size_t start = out.size();
    calc::append_plain(out, v, csv_precision, decimals);
    if (l == Language::english) std::replace(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), ',', '.');
}

// The characters a spreadsheet shows of a number in a whole ("0") or
// tenths ("0.0") format: its integer digits, a minus sign, the decimals.
double shown_characters(double v, int decimals) {
    std::string text;
    calc::append_plain(text, v, csv_precision, decimals);
    return static_cast<double>(text.size());
}


// One character of a UTF-8 text: its length in bytes and its code point,
// or a length of 0 for a byte that starts no valid character (a stray
// continuation byte, an overlong form, a surrogate, beyond U+10FFFF, cut).
struct Utf8Char {
    std::size_t length = 0;
    char32_t code = 0;
};
Utf8Char utf8_char(std::string_view s, std::size_t at) {
    const auto byte = [&s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return {1, lead};
    std::size_t length = 0;
    char32_t code = 0, least = 0;
    if ((lead & 0xE0) == 0xC0) length = 2, code = lead & 0x1F, least = 0x80;
    else if ((lead & 0xF0) == 0xE0) length = 3, code = lead & 0x0F, least = 0x800;
    else if ((lead & 0xF8) == 0xF0) length = 4, code = lead & 0x07, least = 0x10000;
    else return {};
    if (at + length > s.size()) return {};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return {};
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
    return {length, code};
}

constexpr std::string_view replacement = "\xEF\xBF\xBD";  // U+FFFD, the visible mark of a lost character

// A text as a workbook cell keeps it. The cell's XML holds every character
// but these, which become U+FFFD: NUL (the library takes C strings, so it
// would end the text there), U+FFFE and U+FFFF (no XML character) and bytes
// that are no UTF-8. Other control characters the library writes as
// _xHHHH_; a reader decodes such escapes in a cell (LibreOffice even with
// fewer than four digits, _x00_), so every underscore before an x that
// belongs to the text is written as _x005F_, which both read as "_". At most
// `limit` bytes, cut between characters, ending in "…" when cut.
std::string cell_text(const std::string& s, std::size_t limit = xlsx_cell_limit) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t at = 0; at < s.size();) {
        const Utf8Char c = utf8_char(s, at);
        std::string_view piece = c.length ? std::string_view(s).substr(at, c.length) : replacement;
        if (c.length && (c.code == 0 || c.code == 0xFFFE || c.code == 0xFFFF)) piece = replacement;
        if (c.code == '_' && at + 1 < s.size() && (s[at + 1] == 'x' || s[at + 1] == 'X')) piece = "_x005F_";
        out.append(piece);
        at += std::max<std::size_t>(c.length, 1);
    }
    if (out.size() <= limit) return out;
    // The text is valid UTF-8 now: a cut before a lead byte is between characters.
    std::size_t cut = limit - 3;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    out.resize(cut);
    return out + "\xE2\x80\xA6";
}

// The workbook's cells: the schedule on "Positionen" under a frozen header
// row, the project's head and energy assumptions on "Projekt" ("Positions"
// and "Project" in English). The texts are kept here until the module has
// written them. A number column is as wide as its widest number needs, so
// that no cell shows "###" in place of its value.
struct Workbook {
    std::vector<std::string> texts;
    std::vector<silencer_xlsx_cell> schedule, head;
    std::vector<double> schedule_widths, head_widths{34, 50};
    bool german;

    Workbook(const project::Project& project, const std::vector<Row>& rows, Language language)
        : german(language == Language::german) {
        // Every text first, so that their addresses stay put.
        const auto& cols = columns();
        for (const Column& c : cols) texts.push_back(c.header(language));
        for (const Row& r : rows)
            for (const Column& c : cols)
                if (c.text) texts.push_back(cell_text(text_of(c, r, language)));
        const project::Head& h = project.head;
        const std::pair<const char*, const std::string*> labelled[] = {
            {german ? "Projekt" : "Project", &h.name},
            {german ? "Objekt" : "Object", &h.object},
            {german ? "Planer" : "Planner", &h.planner},
            {german ? "Datum" : "Date", &h.date},
            {german ? "Bemerkung" : "Note", &h.note}};
        for (const auto& [label, value] : labelled) texts.push_back(cell_text(*value));

        std::size_t t = 0;
        auto text_cell = [](unsigned row, unsigned col, const std::string& s, int format) {
            return silencer_xlsx_cell{row, col, s.c_str(), 0, format};
        };
        for (std::size_t k = 0; k < cols.size(); ++k) {
            schedule_widths.push_back(cols[k].width);
            schedule.push_back(text_cell(0, static_cast<unsigned>(k), texts[t++], silencer_xlsx_bold));
        }
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto row = static_cast<unsigned>(i + 1);
            for (std::size_t k = 0; k < cols.size(); ++k) {
                const auto col = static_cast<unsigned>(k);
                const Column& c = cols[k];
                if (c.text) {
                    const std::string& s = texts[t++];
                    if (!s.empty()) schedule.push_back(text_cell(row, col, s, silencer_xlsx_plain));
                } else if (const auto v = number_of(c, rows[i])) {
                    const int format = c.decimals > 0 ? silencer_xlsx_tenths : silencer_xlsx_whole;
                    schedule.push_back({row, col, nullptr, *v, format});
                    // A character's room and a little margin.
                    schedule_widths[k] = std::max(schedule_widths[k], shown_characters(*v, c.decimals) + 2);
                }
            }
        }
        unsigned r = 0;
        for (const auto& [label, value] : labelled) {
            head.push_back({r, 0, label, 0, silencer_xlsx_bold});
            const std::string& s = texts[t++];
            if (!s.empty()) head.push_back(text_cell(r, 1, s, silencer_xlsx_plain));
            ++r;
        }
        const std::pair<const char*, double> energy[] = {
            {german ? "Wirkungsgrad des Ventilators [-]" : "Fan efficiency [-]", h.energy.efficiency},
            {german ? "Betriebsstunden [h/a]" : "Operating hours [h/a]", h.energy.hours_per_year},
            {german ? "Strompreis [EUR/kWh]" : "Electricity price [EUR/kWh]", h.energy.price_per_kwh}};
        for (const auto& [label, value] : energy) {
            head.push_back({r, 0, label, 0, silencer_xlsx_bold});
            head.push_back({r, 1, nullptr, value, silencer_xlsx_plain});
            ++r;
        }
    }

    std::vector<silencer_xlsx_sheet> sheets() const {
        return {{german ? "Positionen" : "Positions", schedule_widths.data(), schedule_widths.size(), schedule.data(),
                 schedule.size(), 1},
                {german ? "Projekt" : "Project", head_widths.data(), head_widths.size(), head.data(), head.size(), 0}};
    }
};

}  // namespace

const std::vector<std::string>& schedule_headers(Language language) {
    static const auto headers = [] {
        std::array<std::vector<std::string>, 2> h;
        for (const Column& c : columns()) {
            h[0].push_back(c.header(Language::german));
            h[1].push_back(c.header(Language::english));
        }
        return h;
    }();
    return headers[language == Language::german ? 0 : 1];
}

namespace {

// A text a spreadsheet would take for a value rather than text: one made
// only of digits and what numbers, dates, times, percentages and amounts
// are written with (0012, 1e5, 1,5, 1.01, 2026-12-13, 12 %, 1:30, 3/4,
// 5 €), and the truth values. German Excel reads 1.01 as the first of
// January and 0012 as 12; LibreOffice reads 0012, 1e5 and 1,5 as numbers.
bool reads_as_value(std::string_view text) {
    for (std::string_view word : {"wahr", "falsch", "true", "false"}) {
        bool same = text.size() == word.size();
        for (std::size_t i = 0; same && i < word.size(); ++i)
            same = (text[i] | 0x20) == word[i];
        if (same) return true;
    }
    bool digit = false;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digit = true;
            ++i;
            continue;
        }
        if (std::string_view(" .,:/%+-eE()$").find(c) != std::string_view::npos) {
            ++i;
            continue;
        }
        bool sign = false;
        for (std::string_view s : {"\u20AC", "\u00A3", "\u00A5", "\u00A0", "\u202F"}) {  // € £ ¥ and fixed spaces
            if (text.substr(i).starts_with(s)) {
                i += s.size();
                sign = true;
                break;
            }
        }
        if (!sign) return false;
    }
    return digit;
}

}  // namespace

std::string csv_field(const std::string& text, char separator) {
    // A text a spreadsheet would read as a formula (=, +, -, @, or a tab or
    // carriage return before one) is kept as text: a position's name from a
    // project file must not run as a formula on the reader's machine. A
    // text it would read as a number or a date (a position number 0012 or
    // 1.01) is kept as text the same way, so that it arrives as written.
    // The mark is a leading apostrophe, which both Excel and LibreOffice
    // show and keep within a text cell, whatever the import settings;
    // ="0012" would be a formula, shown as written by LibreOffice's import
    // unless it is told to evaluate formulas. The workbook needs neither:
    // its text cells are text.
    const bool formula_like =
        !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
    const std::string safe = formula_like || reads_as_value(text) ? "'" + text : text;
    const char specials[] = {separator, '"', '\r', '\n', '\0'};
    if (safe.find_first_of(specials) == std::string::npos) return safe;
    std::string quoted = "\"";
    for (char ch : safe) {
        if (ch == '"') quoted += '"';
        quoted += ch;
    }
    return quoted + '"';
}

std::string schedule_csv(const project::Project& project, std::span<const project::ComputedPosition> computed,
                         Language language) {
    const std::vector<Row> rows = schedule_rows(project, computed);
    const auto& cols = columns();
    const char separator = csv_separator(language);
    std::string out = "\xEF\xBB\xBF";  // the byte order mark: spreadsheets then read UTF-8
    for (std::size_t k = 0; k < cols.size(); ++k) {
        if (k > 0) out += separator;
        out += csv_field(cols[k].header(language), separator);
    }
    out += "\r\n";
    for (const Row& r : rows) {
        for (std::size_t k = 0; k < cols.size(); ++k) {
            if (k > 0) out += separator;
            const Column& c = cols[k];
            if (c.text) out += csv_field(text_of(c, r, language), separator);
            else if (const auto v = number_of(c, r)) append_number(out, *v, c.decimals, language);
        }
        out += "\r\n";
    }
    return out;
}

files::Result write_schedule_csv(const std::string& path, const project::Project& project,
                                 std::span<const project::ComputedPosition> computed, files::Syscalls* syscalls) {
    files::SafeFile file(path, syscalls);
    if (files::Result r = file.open(); !r) return r;
    const std::string csv = schedule_csv(project, computed);
    if (files::Result r = file.write(csv); !r) return r;
    return file.commit();
}

files::Result schedule_xlsx(const std::string& path, const project::Project& project,
                            std::span<const project::ComputedPosition> computed, std::string& bytes,
                            Language language) {
    bytes.clear();
    const xlsx::Found found = xlsx::find_module();
    if (found.path.empty()) return files::failure(path, found.why);
    if (const files::Reason why = xlsx::check_module(found.path); !why.empty()) return files::failure(path, why);
    const Workbook book(project, schedule_rows(project, computed), language);
    const std::vector<silencer_xlsx_sheet> sheets = book.sheets();
    xlsx::Made made = xlsx::write_workbook(found.path, sheets, path, xlsx::timeout());
    if (!made.ok) return files::failure(path, made.why, made.error);
    bytes = std::move(made.bytes);
    return {};
}

files::Result write_schedule_xlsx(const std::string& path, const project::Project& project,
                                  std::span<const project::ComputedPosition> computed, files::Syscalls* syscalls) {
    // The target first: a directory, a device or a foreign link is refused
    // before the module is even looked for.
    if (files::Result r = files::check_target(path); !r) return r;
    std::string bytes;
    if (files::Result r = schedule_xlsx(path, project, computed, bytes); !r) return r;
    files::SafeFile file(path, syscalls);
    if (files::Result r = file.open(); !r) return r;
    if (files::Result r = file.write(bytes); !r) return r;
    return file.commit();
}

}  // namespace exporting
