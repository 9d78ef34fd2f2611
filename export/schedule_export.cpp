#include "export/schedule_export.hpp"

#include <dlfcn.h>
#include <stdlib.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/catalog.hpp"
#include "calc/numeric.hpp"
#include "export/schedule_rows.hpp"
#include "export/xlsx_module.h"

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

// The Excel writer, loaded for the one write and left mapped afterwards
// (RTLD_NODELETE: libxlsxwriter's crypto library is not made to be
// unloaded). It is looked for anew on every write, so that a module removed
// or replaced in between is noticed.
class XlsxModule {
public:
    // Finds and loads the module; on failure, why() says why in German.
    XlsxModule() {
        const std::vector<std::string> places = module_places();
        std::string tried;
        for (const std::string& place : places) {
            std::error_code ec;
            if (std::filesystem::is_regular_file(place, ec)) {
                load(place);
                return;
            }
            tried += (tried.empty() ? "" : ", ") + place;
        }
        why_ = tried.empty() ? "Das Excel-Modul silencer-xlsx.so ist nicht zu finden: Der Ort dieses Programms ist "
                               "unbekannt (/proc/self/exe)"
                             : "Das Excel-Modul silencer-xlsx.so ist nicht installiert (gesucht: " + tried + ")";
    }
    ~XlsxModule() {
        if (handle_) ::dlclose(handle_);
    }
    XlsxModule(const XlsxModule&) = delete;
    XlsxModule& operator=(const XlsxModule&) = delete;

    silencer_xlsx_write_fn write() const { return write_; }
    const std::string& why() const { return why_; }

private:
    // $SILENCER_XLSX_MODULE alone when it is set; else next to the running
    // program (so in the build tree, where silencer-cli and the module share
    // a folder) and then the installed place, relative to the program.
    static std::vector<std::string> module_places() {
        if (const char* forced = std::getenv("SILENCER_XLSX_MODULE"); forced && *forced) return {forced};
        std::error_code ec;
        const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec) return {};  // no place to look relative to
        const std::filesystem::path here = program.parent_path();
        return {(here / "silencer-xlsx.so").string(),
                (here / SILENCER_XLSX_MODULE_FROM_PROGRAM).lexically_normal().string()};
    }

    void load(const std::string& place) {
        ::dlerror();
        handle_ = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (handle_) write_ = reinterpret_cast<silencer_xlsx_write_fn>(::dlsym(handle_, SILENCER_XLSX_WRITE_SYMBOL));
        if (write_) return;
        const char* error = ::dlerror();
        why_ = "Das Excel-Modul " + place + " lässt sich nicht laden (" +
               (error ? std::string(error) : std::string("unbekannter Fehler")) + ")";
    }

    void* handle_ = nullptr;
    silencer_xlsx_write_fn write_ = nullptr;
    std::string why_;
};

// The workbook's cells: the schedule on "Positionen" under a frozen header
// row, the project's head and energy assumptions on "Projekt". The texts
// are kept here until the module has written them.
struct Workbook {
    std::vector<std::string> texts;
    std::vector<silencer_xlsx_cell> schedule, head;
    std::vector<double> schedule_widths, head_widths{34, 50};

    Workbook(const project::Project& project, const std::vector<Row>& rows) {
        // Every text first, so that their addresses stay put.
        const auto& cols = columns();
        for (const Column& c : cols) texts.push_back(c.header);
        for (const Row& r : rows)
            for (const Column& c : cols)
                if (c.text) texts.push_back(cell_text(text_of(c, r)));
        const project::Head& h = project.head;
        const std::pair<const char*, const std::string*> labelled[] = {
            {"Projekt", &h.name}, {"Objekt", &h.object}, {"Planer", &h.planner}, {"Datum", &h.date},
            {"Bemerkung", &h.note}};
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
        for (const auto& [label, value] : {std::pair<const char*, double>{"Wirkungsgrad des Ventilators [-]",
                                                                           h.energy.efficiency},
                                           {"Betriebsstunden [h/a]", h.energy.hours_per_year},
                                           {"Strompreis [EUR/kWh]", h.energy.price_per_kwh}}) {
            head.push_back({r, 0, label, 0, silencer_xlsx_bold});
            head.push_back({r, 1, nullptr, value, silencer_xlsx_plain});
            ++r;
        }
    }

    silencer_xlsx_outcome write(silencer_xlsx_write_fn writer, const std::string& file,
                                const std::string& scratch) const {
        const silencer_xlsx_sheet sheets[] = {
            {"Positionen", schedule_widths.data(), schedule_widths.size(), schedule.data(), schedule.size(), 1},
            {"Projekt", head_widths.data(), head_widths.size(), head.data(), head.size(), 0}};
        const silencer_xlsx_book book{file.c_str(), scratch.c_str(), sheets, std::size(sheets)};
        silencer_xlsx_outcome outcome{};
        writer(&book, &outcome);
        return outcome;
    }
};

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
    // A text a spreadsheet would read as a formula (=, +, -, @, or a tab or
    // carriage return before one) is kept as text: a position's name from a
    // project file must not run as a formula on the reader's machine.
    const bool formula_like = !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
    const std::string safe = formula_like ? "'" + text : text;
    if (safe.find_first_of(";\"\r\n") == std::string::npos) return safe;
    std::string quoted = "\"";
    for (char ch : safe) {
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

    const XlsxModule module;
    if (!module.write()) {
        file.cancel();
        return failed(path, module.why());
    }

    const ScratchDirectory scratch(path);
    if (scratch.path().empty()) {
        file.cancel();
        return {files::Outcome::failed, scratch.error(), files::cannot_write(path, files::error_text(scratch.error()))};
    }
    const std::string book = scratch.path() + "/schedule.xlsx";
    const silencer_xlsx_outcome made =
        Workbook(project, schedule_rows(project, computed)).write(module.write(), book, scratch.path());
    if (made.failed) {
        file.cancel();
        if (made.file_errno != 0)
            return {files::Outcome::failed, made.file_errno,
                    files::cannot_write(path, files::error_text(made.file_errno))};
        return failed(path, std::string("Die Arbeitsmappe konnte nicht erstellt werden (libxlsxwriter: ") +
                                made.library_text + ")");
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
