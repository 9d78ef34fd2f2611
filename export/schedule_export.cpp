#include "export/schedule_export.hpp"

#include <stdlib.h>
#include <xlsxwriter.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

#include "calc/catalog.hpp"
#include "calc/numeric.hpp"
#include "export/schedule_rows.hpp"

namespace exporting {

namespace {

using Row = print::ScheduleRow;
using Number = std::function<std::optional<double>(const Row&)>;
using Text = std::function<std::string(const Row&)>;

// One column of both files. A text column has `text`; a number column has
// `number` and is written with `decimals` places (the datasheet's). A
// column marked `faulty` is filled on a faulty row too.
struct Column {
    std::string header;
    Text text;
    Number number;
    int decimals = 0;
    bool faulty = false;
    double width = 12;  // the workbook's column width, in characters
};

std::optional<double> when(bool has, double v) { return has ? std::optional<double>(v) : std::nullopt; }

const std::vector<Column>& columns() {
    static const std::vector<Column> all = [] {
        std::vector<Column> c;
        c.push_back({"Pos.", [](const Row& r) { return r.number; }, {}, 0, true, 8});
        c.push_back({"Bezeichnung", [](const Row& r) { return r.name; }, {}, 0, true, 30});
        c.push_back({"Stück", {}, [](const Row& r) { return std::optional<double>(static_cast<double>(r.quantity)); }, 0,
                     true, 7});
        c.push_back({"Familie", [](const Row& r) { return r.type; }, {}, 0, true, 8});
        c.push_back({"Typ", [](const Row& r) { return r.designation; }, {}, 0, false, 28});
        c.push_back({"Breite [mm]", {}, [](const Row& r) { return when(!r.round, r.width); }, 0});
        c.push_back({"Höhe [mm]", {}, [](const Row& r) { return when(!r.round, r.height); }, 0});
        c.push_back({"Nenndurchmesser [mm]", {}, [](const Row& r) { return when(r.round, r.diameter); }, 0, false, 14});
        c.push_back({"Außendurchmesser [mm]", {}, [](const Row& r) { return when(r.round, r.outer_diameter); }, 0,
                     false, 14});
        c.push_back({"Länge [mm]", {}, [](const Row& r) { return std::optional<double>(r.length); }, 0});
        c.push_back({"Volumenstrom [m³/h]", {}, [](const Row& r) { return std::optional<double>(r.volume_flow); }, 0,
                     false, 14});
        c.push_back({"Anströmgeschwindigkeit [m/s]", {}, [](const Row& r) { return std::optional<double>(r.c0); }, 1,
                     false, 14});
        c.push_back({"Spaltgeschwindigkeit [m/s]", {}, [](const Row& r) { return r.c_spalt; }, 1, false, 14});
        c.push_back({"Druckverlust [Pa]", {}, [](const Row& r) { return std::optional<double>(r.dpv); }, 0});
        c.push_back({"Eigengeräusch [dB(A)]", {}, [](const Row& r) { return r.lw; }, 0, false, 14});
        for (std::size_t b = 0; b < 8; ++b) {
            const std::string hz = calc::fmt_fixed(calc::band_hz[b], 6, 0);
            c.push_back({hz + " Hz [dB]", {}, [b](const Row& r) { return std::optional<double>(r.de[b]); }, 0, false, 9});
        }
        c.push_back({"Masse PVC [kg]", {}, [](const Row& r) { return std::optional<double>(r.m_pvc); }, 0});
        c.push_back({"Masse PPs [kg]", {}, [](const Row& r) { return std::optional<double>(r.m_pps); }, 0});
        c.push_back({"Meldung", [](const Row& r) { return r.message; }, {}, 0, true, 40});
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
std::string text_of(const Column& c, const Row& r) {
    if (!c.text || (!r.ok && !c.faulty)) return {};
    return c.text(r);
}

// The precision of a written number: enough significant digits for any
// value a silencer has, so that only the decimals round.
constexpr int csv_precision = 15;

files::Result failed(const std::string& path, const std::string& reason) {
    return {files::Outcome::failed, 0, files::cannot_write(path, reason)};
}

// The directory part of a path as given ("." for a bare name).
std::string directory_of(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A directory of this program's own next to the target, removed with
// everything in it when the write is over, whatever happened.
class ScratchDirectory {
public:
    explicit ScratchDirectory(const std::string& beside) {
        std::string pattern = directory_of(beside) + "/.silencer-xlsx-XXXXXX";
        if (::mkdtemp(pattern.data())) path_ = pattern;
        else error_ = errno;
    }
    ~ScratchDirectory() {
        if (path_.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const std::string& path() const { return path_; }
    int error() const { return error_; }

private:
    std::string path_;
    int error_ = 0;
};

// At most `limit` bytes of a UTF-8 text, cut between characters, ending in
// "…" when cut.
std::string cell_text(const std::string& s, std::size_t limit = xlsx_cell_limit) {
    if (s.size() <= limit) return s;
    std::size_t cut = limit - 3;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    return s.substr(0, cut) + "\xE2\x80\xA6";
}

// The library's errors that come from the file system: their errno says
// more than the library's English text.
bool file_error(lxw_error e) {
    switch (e) {
        case LXW_ERROR_CREATING_XLSX_FILE:
        case LXW_ERROR_CREATING_TMPFILE:
        case LXW_ERROR_READING_TMPFILE:
        case LXW_ERROR_ZIP_FILE_OPERATION:
        case LXW_ERROR_ZIP_FILE_ADD:
        case LXW_ERROR_ZIP_CLOSE:
            return true;
        default:
            return false;
    }
}

struct WorkbookOutcome {
    lxw_error error = LXW_NO_ERROR;  // the library's first error
    int close_errno = 0;             // errno right after the file was written
};

// The workbook, written by libxlsxwriter to `file`.
WorkbookOutcome write_workbook(const std::string& file, const std::string& scratch, const project::Project& project,
                         const std::vector<Row>& rows) {
    lxw_workbook_options options{};
    options.tmpdir = const_cast<char*>(scratch.c_str());
    errno = 0;
    lxw_workbook* book = workbook_new_opt(file.c_str(), &options);
    if (!book) return {LXW_ERROR_CREATING_XLSX_FILE, errno};
    lxw_error first = LXW_NO_ERROR;
    auto check = [&first](lxw_error e) {
        if (first == LXW_NO_ERROR) first = e;
    };

    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    format_set_text_wrap(bold);
    lxw_format* whole = workbook_add_format(book);
    format_set_num_format(whole, "0");
    lxw_format* tenths = workbook_add_format(book);
    format_set_num_format(tenths, "0.0");

    // The schedule.
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Positionen");
    lxw_worksheet* head = workbook_add_worksheet(book, "Projekt");
    if (!sheet || !head) {
        workbook_close(book);
        return {LXW_ERROR_MEMORY_MALLOC_FAILED, 0};
    }
    const auto& cols = columns();
    for (std::size_t k = 0; k < cols.size(); ++k) {
        const auto col = static_cast<lxw_col_t>(k);
        check(worksheet_set_column(sheet, col, col, cols[k].width, nullptr));
        check(worksheet_write_string(sheet, 0, col, cols[k].header.c_str(), bold));
    }
    worksheet_freeze_panes(sheet, 1, 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto row = static_cast<lxw_row_t>(i + 1);
        for (std::size_t k = 0; k < cols.size(); ++k) {
            const auto col = static_cast<lxw_col_t>(k);
            const Column& c = cols[k];
            if (c.text) {
                const std::string t = text_of(c, rows[i]);
                if (!t.empty()) check(worksheet_write_string(sheet, row, col, cell_text(t).c_str(), nullptr));
            } else if (const auto v = number_of(c, rows[i])) {
                check(worksheet_write_number(sheet, row, col, *v, c.decimals > 0 ? tenths : whole));
            }
        }
    }

    // The project's head and the energy assumptions.
    const project::Head& h = project.head;
    check(worksheet_set_column(head, 0, 0, 34, nullptr));
    check(worksheet_set_column(head, 1, 1, 50, nullptr));
    lxw_row_t r = 0;
    for (const auto& [label, value] : {std::pair<const char*, const std::string*>{"Projekt", &h.name},
                                       {"Objekt", &h.object},
                                       {"Planer", &h.planner},
                                       {"Datum", &h.date},
                                       {"Bemerkung", &h.note}}) {
        check(worksheet_write_string(head, r, 0, label, bold));
        if (!value->empty()) check(worksheet_write_string(head, r, 1, cell_text(*value).c_str(), nullptr));
        ++r;
    }
    for (const auto& [label, value] : {std::pair<const char*, double>{"Wirkungsgrad des Ventilators [-]",
                                                                       h.energy.efficiency},
                                       {"Betriebsstunden [h/a]", h.energy.hours_per_year},
                                       {"Strompreis [EUR/kWh]", h.energy.price_per_kwh}}) {
        check(worksheet_write_string(head, r, 0, label, bold));
        check(worksheet_write_number(head, r, 1, value, nullptr));
        ++r;
    }
    errno = 0;
    const lxw_error closed = workbook_close(book);
    const int close_errno = errno;
    if (first != LXW_NO_ERROR) return {first, 0};
    return {closed, closed != LXW_NO_ERROR ? close_errno : 0};
}

}  // namespace

const std::vector<std::string>& schedule_headers() {
    static const std::vector<std::string> headers = [] {
        std::vector<std::string> h;
        for (const Column& c : columns()) h.push_back(c.header);
        return h;
    }();
    return headers;
}

std::string csv_field(const std::string& text) {
    if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char ch : text) {
        if (ch == '"') quoted += '"';
        quoted += ch;
    }
    return quoted + '"';
}

std::string schedule_csv(const project::Project& project, std::span<const project::ComputedPosition> computed) {
    const std::vector<Row> rows = schedule_rows(project, computed);
    const auto& cols = columns();
    std::string out = "\xEF\xBB\xBF";  // the byte order mark: spreadsheets then read UTF-8
    for (std::size_t k = 0; k < cols.size(); ++k) {
        if (k > 0) out += ';';
        out += csv_field(cols[k].header);
    }
    out += "\r\n";
    for (const Row& r : rows) {
        for (std::size_t k = 0; k < cols.size(); ++k) {
            if (k > 0) out += ';';
            const Column& c = cols[k];
            if (c.text) out += csv_field(text_of(c, r));
            else if (const auto v = number_of(c, r)) calc::append_fixed(out, *v, csv_precision, c.decimals);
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

files::Result write_schedule_xlsx(const std::string& path, const project::Project& project,
                                  std::span<const project::ComputedPosition> computed, files::Syscalls* syscalls) {
    // The target first: a directory, a device or a foreign link is refused
    // before any work is done.
    files::SafeFile file(path, syscalls);
    if (files::Result r = file.open(); !r) return r;

    const ScratchDirectory scratch(path);
    if (scratch.path().empty()) {
        file.cancel();
        return {files::Outcome::failed, scratch.error(), files::cannot_write(path, files::error_text(scratch.error()))};
    }
    const std::string book = scratch.path() + "/schedule.xlsx";
    const WorkbookOutcome made = write_workbook(book, scratch.path(), project, schedule_rows(project, computed));
    if (made.error != LXW_NO_ERROR) {
        file.cancel();
        if (file_error(made.error) && made.close_errno != 0)
            return {files::Outcome::failed, made.close_errno,
                    files::cannot_write(path, files::error_text(made.close_errno))};
        return failed(path, std::string("Die Arbeitsmappe konnte nicht erstellt werden (libxlsxwriter: ") +
                                lxw_strerror(made.error) + ")");
    }
    std::ifstream in(book, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad() || bytes.empty()) {
        file.cancel();
        return failed(path, "Die erstellte Arbeitsmappe konnte nicht gelesen werden");
    }
    if (files::Result r = file.write(bytes); !r) return r;
    return file.commit();
}

}  // namespace exporting
