// SPDX-License-Identifier: MIT
#include "project_command.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>
#include <ostream>

#include "cases/case.hpp"
#include "cli.hpp"
#include "files/safe_file.hpp"
#include "cases/json_writer.hpp"
#include "project_files.hpp"
#include "text_table.hpp"

namespace silencer_cli {

namespace {

using text_table::fixed;

constexpr std::string_view program = "silencer-cli";
constexpr std::array<const char*, 8> band_heads{"63", "125", "250", "500", "1k", "2k", "4k", "8k"};

// Decides which keys json_position writes: dmq and dmqk positions give "dn" and "da" and leave out
// "c_spalt", every other family gives "b" and "h" plus "c_spalt".
bool is_round(const project::ComputedPosition& c) {
    return c.family == project::PositionFamily::dmq || c.family == project::PositionFamily::dmqk;
}

// A text from the file on one line of the schedule: a line break or any
// other control character in a name would break the one line per position.
std::string one_line(std::string_view s) {
    // Each byte below 0x20 and the byte 0x7f becomes a space, so the length never changes; bytes
    // from 0x80 upward pass unchanged, which keeps UTF-8 names whole. For example "Halle\n3"
    // becomes "Halle 3".
    std::string t(s);
    for (char& ch : t)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) ch = ' ';
    return t;
}

// What parse_args gathers. file_given and lang_given record whether the file and --lang were set,
// so that a second one can be refused; the output paths live in `outputs` as optionals.
struct ProjectArgs {
    std::string file;
    bool file_given = false;
    bool json = false;
    ProjectOutputs outputs;
    bool lang_given = false;
};

bool is_help(std::string_view a) { return a == "-h" || a == "--help"; }

// The options that take a value; the value is a value whatever it reads.
bool takes_value(std::string_view a) { return a == "--pdf" || a == "--csv" || a == "--xlsx" || a == "--lang"; }

// Runs before parse_args, so help wins even over arguments that would fail to parse. The value
// after --pdf, --csv, --xlsx or --lang is skipped unless it starts with "--": "--pdf -h" names a
// file "-h", while "--pdf --help" shows the help. The "--pdf=x" form never skips the next
// argument.
bool asks_for_help(std::span<const std::string> args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (is_help(args[i])) return true;
        if (takes_value(args[i]) && i + 1 < args.size() && !args[i + 1].starts_with("--")) ++i;
    }
    return false;
}

// `json` is the starting value, which "--json" can only switch on. Any fault throws UsageError,
// and checks run in argument order.
ProjectArgs parse_args(std::span<const std::string> args, bool json) {
    ProjectArgs p;
    p.json = json;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        if (a == "--json") {
            p.json = true;
            continue;
        }
        // A lone "-" has size 1, so it passes the option check and is taken as the project file
        // name.
        if (!a.starts_with("--")) {
            if (a.size() >= 2 && a[0] == '-') throw UsageError("Unbekannte Option '" + std::string(a) + "' für project.");
            if (p.file_given) throw UsageError("Unerwartetes Argument '" + std::string(a) + "'; nur eine Projektdatei.");
            p.file.assign(a);
            p.file_given = true;
            continue;
        }
        std::string_view name = a;
        std::string_view value;
        bool has_value = false;
        // The name ends at the first '='; "--pdf=" leaves an empty value that is refused further
        // down.
        if (const auto eq = a.find('='); eq != std::string_view::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            has_value = true;
        }
        // A null target after this chain means the option is --lang, the only other name that gets
        // past it.
        std::optional<std::string>* target = nullptr;
        if (name == "--pdf") target = &p.outputs.pdf;
        else if (name == "--csv") target = &p.outputs.csv;
        else if (name == "--xlsx") target = &p.outputs.xlsx;
        else if (name != "--lang") throw UsageError("Unbekannte Option '" + std::string(name) + "' für project.");
        // A separate value must exist and must not start with "--", so a file name beginning with
        // "--" can only be given in the "--pdf=--name" form.
        if (!has_value) {
            if (i + 1 >= args.size() || std::string_view(args[i + 1]).starts_with("--"))
                throw UsageError("Die Option " + std::string(name) + " braucht einen Wert.");
            value = args[++i];
        }
        // For an output the optional already holding a path marks a repeat; for --lang the flag
        // does, since `english` has no unset state.
        if (target ? target->has_value() : p.lang_given)
            throw UsageError("Die Option " + std::string(name) + " ist mehrfach angegeben.");
        // Only "de" and "en" are accepted, exactly as written, so "EN" is refused.
        if (!target) {
            if (value != "de" && value != "en")
                throw UsageError("Sprache '" + std::string(value) + "' gibt es nicht; gültig: de, en.");
            p.outputs.english = value == "en";
            p.lang_given = true;
            continue;
        }
        // Checked only for outputs; the language values were handled above.
        if (value.empty()) throw UsageError("Die Option " + std::string(name) + " braucht einen Dateinamen.");
        if (value == "-")
            throw UsageError("Die Option " + std::string(name) +
                             " braucht einen Dateinamen; die Standardausgabe (-) geht hier nicht.");
        target->emplace(value);
    }
    // Checked after the loop, so an unknown option is reported before a missing project file.
    if (!p.file_given) throw UsageError("Keine Projektdatei angegeben.");
    // --lang only chooses the language of output files, so it is refused when none is named.
    if (p.lang_given && !p.outputs.any()) throw UsageError("Die Option --lang gilt nur für --pdf, --csv und --xlsx.");
    // Two outputs into one file: the second would replace the first.
    const auto same = [](const std::optional<std::string>& x, const std::optional<std::string>& y) {
        // Compares the strings only: "a.pdf" and "./a.pdf" get past this check.
        return x && y && *x == *y;
    };
    if (same(p.outputs.pdf, p.outputs.csv) || same(p.outputs.pdf, p.outputs.xlsx) ||
        same(p.outputs.csv, p.outputs.xlsx))
        throw UsageError("Zwei Ausgaben nennen dieselbe Datei; jede braucht ihre eigene.");
    return p;
}

// Each usage error gets two lines on the error stream: the message, then a pointer to the project
// help.
void report_usage(std::ostream& err, const std::string& message) {
    err << "Fehler: " << message << '\n' << "Hilfe: " << program << " project --help\n";
}

// ---------------------------------------------------------------------------
// JSON

void json_bands(JsonWriter& w, const calc::acoustics::Spectrum& bands) {
    // The band values go under the key "de" as an array; a value that is not finite becomes null
    // through JsonWriter::number.
    w.key("de");
    w.begin_array();
    for (double v : bands) w.number(v);
    w.end_array();
}

// The key is always written, so a reader finds it with either a number or null.
void json_optional(JsonWriter& w, std::string_view key, const std::optional<double>& v) {
    w.key(key);
    if (v)
        w.number(*v);
    else
        w.null();
}

// number, name, quantity, ok, message and family come for every position; the computed values
// follow only when ok is true. An empty family_key is written as null.
void json_position(JsonWriter& w, const project::Position& p, const project::ComputedPosition& c) {
    w.begin_object();
    w.string("number", p.number);
    w.string("name", p.name);
    w.integer("quantity", p.quantity);
    w.boolean("ok", c.ok);
    w.string("message", c.message);
    w.key("family");
    if (c.family_key.empty())
        w.null();
    else
        w.string(c.family_key);
    if (c.ok) {
        w.string("designation", c.designation);
        w.number("flow", c.volume_flow);
        if (is_round(c)) {
            w.number("dn", c.diameter);
            w.number("da", c.outer_diameter);
        } else {
            w.number("b", c.width);
            w.number("h", c.height);
        }
        w.number("l", c.length);
        w.number("c0", c.c0);
        if (!is_round(c)) json_optional(w, "c_spalt", c.c_spalt);
        w.number("dpv", c.dpv);
        json_optional(w, "lw", c.lw);
        json_bands(w, c.de);
        w.number("m_pvc", c.m_pvc);
        w.number("m_pps", c.m_pps);
        w.key("warnings");
        w.begin_array();
        for (const std::string& text : c.warnings) w.string(text);
        w.end_array();
    }
    w.end_object();
}

// Each position that could not be computed adds one, the bool counting as 0 or 1.
std::size_t faulty_count(std::span<const project::ComputedPosition> computed) {
    std::size_t n = 0;
    for (const project::ComputedPosition& c : computed) n += !c.ok;
    return n;
}

}  // namespace

// Appends one compact JSON object to `out` without clearing it. Positions run to the shorter of
// the two sequences, while "faulty" counts over all of `computed`.
void write_project_json(const project::Project& project, std::span<const project::ComputedPosition> computed,
                        std::string& out) {
    JsonWriter w(out);
    w.begin_object();
    w.key("project");
    w.begin_object();
    w.string("name", project.head.name);
    w.string("object", project.head.object);
    w.string("planner", project.head.planner);
    w.string("date", project.head.date);
    w.end_object();
    w.integer("faulty", static_cast<long long>(faulty_count(computed)));
    w.key("positions");
    w.begin_array();
    for (std::size_t i = 0; i < project.positions.size() && i < computed.size(); ++i)
        json_position(w, project.positions[i], computed[i]);
    w.end_array();
    w.end_object();
}

void write_project_text(const project::Project& project, std::span<const project::ComputedPosition> computed,
                        std::string& out) {
    // A head line is written only for a non-empty field, and a blank line follows the head only
    // when at least one was written.
    const project::Head& h = project.head;
    const auto head_line = [&out](std::string_view label, const std::string& text) {
        if (!text.empty()) out.append(label).append(one_line(text)).push_back('\n');
    };
    head_line("Projekt: ", h.name);
    head_line("Objekt: ", h.object);
    head_line("Planer: ", h.planner);
    head_line("Datum: ", h.date);
    if (!h.name.empty() || !h.object.empty() || !h.planner.empty() || !h.date.empty()) out.push_back('\n');
    // Both sequences are read by index, so only their common length is used.
    const std::size_t count = std::min(project.positions.size(), computed.size());
    if (count == 0) {
        out.append("Keine Positionen.\n");
        return;
    }

    // The head row has 9 named columns, 8 band columns and 2 mass columns, 19 in all. Only Pos.,
    // Name and Bezeichnung (indices 0, 1 and 3) are left aligned; the `left` flags are sized from
    // this head row.
    text_table::Table t;
    t.first_gap = "  ";
    t.rows.push_back({"Pos.", "Name", "Anz.", "Bezeichnung", "V/(m³/h)", "Δp/Pa", "c0/(m/s)", "cSpalt/(m/s)",
                      "Lw/dB(A)"});
    for (const char* b : band_heads) t.rows.back().emplace_back(b);
    t.rows.back().emplace_back("m PVC/kg");
    t.rows.back().emplace_back("m PPs/kg");
    t.left.assign(t.rows.back().size(), false);
    t.left[0] = t.left[1] = t.left[3] = true;
    for (std::size_t i = 0; i < count; ++i) {
        const project::Position& p = project.positions[i];
        const project::ComputedPosition& c = computed[i];
        std::vector<std::string> row{one_line(p.number), one_line(p.name), std::to_string(p.quantity)};
        // A failed position has only four cells, and its message runs on in the fourth column.
        if (!c.ok) {
            // The message in place of the values: the row runs on past the columns.
            row.push_back("Fehler: " + one_line(c.message));
        } else {
            row.push_back(one_line(c.designation));
            row.push_back(fixed(c.volume_flow, 0));
            row.push_back(fixed(c.dpv, 1));
            row.push_back(fixed(c.c0, 1));
            row.push_back(fixed(c.c_spalt, 1));
            row.push_back(fixed(c.lw, 0));
            // One cell per band, in the same order as band_heads.
            for (double v : c.de) row.push_back(fixed(v, 0));
            row.push_back(fixed(c.m_pvc, 0));
            row.push_back(fixed(c.m_pps, 0));
        }
        t.rows.push_back(std::move(row));
    }
    t.write(out);

    // Counts only the positions shown in the table. For example, 3 positions with 1 failed give "3
    // Positionen, davon 1 nicht berechenbar.", and a single one gives "1 Position.".
    const std::size_t faulty = faulty_count(computed.first(count));
    out.push_back('\n');
    out.append(std::to_string(count)).append(count == 1 ? " Position" : " Positionen");
    if (faulty > 0) out.append(", davon ").append(std::to_string(faulty)).append(" nicht berechenbar");
    out.append(".\n");
    // Warnings come after the summary, each tagged with its position number. Trailing spaces are
    // trimmed, including the one that one_line makes from a final line break: "zu laut\n" ends up
    // as "zu laut".
    for (std::size_t i = 0; i < count; ++i)
        for (const std::string& w : computed[i].warnings) {
            std::string text = one_line(w);
            while (!text.empty() && text.back() == ' ') text.pop_back();
            out.append("Warnung (Pos. ").append(one_line(project.positions[i].number)).append("): ");
            out.append(text).push_back('\n');
        }
}

// Returns read == true with the whole content, or read == false with a German message that
// includes the path and no bytes. O_NOCTTY keeps a terminal path from becoming the controlling
// terminal, and O_CLOEXEC keeps the descriptor out of child processes.
FileBytes read_project_file(const std::string& path) {
    FileBytes f;
    const std::string lead = "Die Projektdatei \"" + path + "\" kann nicht gelesen werden: ";
    // Without O_NONBLOCK, opening a FIFO would wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        f.message = lead + files::error_text(errno) + ".";
        return f;
    }
    struct stat st {};
    // When fstat fails, `st` stays zeroed, so st_mode 0 selects the errno text; errno is saved
    // before close can change it.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = errno;
        f.message = lead + (S_ISDIR(st.st_mode) ? std::string("sie ist ein Verzeichnis")
                            : st.st_mode != 0   ? std::string("sie ist keine reguläre Datei")
                                                : files::error_text(error)) +
                    ".";
        ::close(fd);
        return f;
    }
    // Taken from the open descriptor and handed, together with the path, to write_project_outputs.
    f.identity = files::identify(fd);
    // Reading stops at one byte past max_file_bytes, so an oversized file comes back with exactly
    // `limit` bytes. That tells it apart from a file of exactly max_file_bytes without reading the
    // rest.
    const std::size_t limit = project::max_file_bytes + 1;
    // st_size + 1 leaves room for the read that returns 0, so a file whose size is correct needs
    // no resize. For example, 1000 bytes give a buffer of 1001, and the second read ends the loop.
    // A reported size of 0 starts at 4096.
    f.bytes.resize(std::min<std::size_t>(limit, st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 4096));
    std::size_t used = 0;
    for (;;) {
        // A full buffer doubles, up to `limit`; once full at `limit`, the loop stops without
        // reading further.
        if (used == f.bytes.size()) {
            if (used >= limit) break;
            f.bytes.resize(std::min(limit, 2 * used));
        }
        const ssize_t n = ::read(fd, f.bytes.data() + used, f.bytes.size() - used);
        // A read interrupted by a signal is simply retried.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            f.message = lead + files::error_text(errno) + ".";
            ::close(fd);
            f.bytes.clear();
            return f;
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // Shrinks the buffer from its capacity to the bytes actually read.
    f.bytes.resize(used);
    f.read = true;
    return f;
}

// Every mention of the program goes through `program`, so the help follows that one constant.
std::string project_help() {
    std::string h;
    h.append(program).append(" project – die Positionen einer Projektdatei berechnen\n\nAufruf:\n  ");
    h.append(program).append(
        " project DATEI [--json] [--pdf DATEI.pdf] [--csv DATEI.csv] [--xlsx DATEI.xlsx]\n"
        "       [--lang de|en]\n\n"
        "Liest die Projektdatei (JSON, Endung .sdproj), rechnet jede Position wie eine Zeile von\n");
    h.append(program).append(
        " batch mit ihrem \"silencer\"-Objekt und gibt die Schalldämpferliste aus,\n"
        "je Position eine Zeile. Eine Position, die nicht gerechnet werden kann, steht mit ihrer\n"
        "Meldung in der Liste. Eine Projektdatei, z. B.:\n"
        "  {\"format\": \"silencer-project\", \"version\": 1,\n"
        "   \"project\": {\"name\": \"Neubau Labor\", \"object\": \"Haus B\", \"planner\": \"Büro Süd\",\n"
        "               \"date\": \"2026-12-13\"},\n"
        "   \"positions\": [{\"number\": \"1.01\", \"name\": \"Zuluft Halle 3\", \"quantity\": 2,\n"
        "                  \"silencer\": {\"family\": \"blx\", \"flow\": 5000, \"variant\": 0,\n"
        "                               \"width\": 600, \"height\": 600, \"length\": 1000}}]}\n\n"
        "Optionen:\n"
        "  --json          die Positionen als ein JSON-Objekt in einer Zeile statt als Text\n"
        "  --pdf DATEI     die Schalldämpferliste und je gerechneter Position ein Datenblatt als\n"
        "                  eine PDF-Datei\n"
        "  --csv DATEI     die Schalldämpferliste als CSV-Datei (Semikolon, Dezimalkomma)\n"
        "  --xlsx DATEI    die Schalldämpferliste als Excel-Arbeitsmappe\n"
        "  --lang SPRACHE  Sprache der Dateien: de (Deutsch, Vorgabe) oder en (Englisch: englische\n"
        "                  Wörter und Meldungen, Dezimalpunkt, in der CSV-Datei Kommas zwischen\n"
        "                  den Feldern); auch die Meldung, wenn eine Datei nicht geschrieben\n"
        "                  werden kann\n"
        "  -h, --help      diese Hilfe\n\n"
        "Jede Datei wird ganz oder gar nicht geschrieben; eine vorhandene wird ersetzt, ein\n"
        "Verzeichnis, Gerät oder FIFO nicht (Exit-Status 2), ebenso wenig die Projektdatei selbst\n"
        "oder zweimal dieselbe Datei, auch unter anderem Namen (Exit-Status 2). Alle Ziele werden\n"
        "geprüft und alle Inhalte erzeugt, bevor die erste Datei ersetzt wird: Scheitert eine\n"
        "Ausgabe, bleiben alle Ziele, wie sie waren. Mit --pdf, --csv oder --xlsx meldet die\n"
        "Standardausgabe die geschriebenen Dateien, mit --json steht dort das JSON-Objekt.\n\n");
    h.append(
        "JSON-Ausgabe: {\"project\": {\"name\", \"object\", \"planner\", \"date\"}, \"faulty\": Anzahl der\n"
        "  nicht gerechneten Positionen, \"positions\": [...]}; je Position number, name, quantity,\n"
        "  ok, message (leer, wenn gerechnet), family (wie in der Datei, null ohne), und wenn\n"
        "  gerechnet designation, flow (m³/h), b und h (mm) oder dn und da (mm), l (mm), c0,\n"
        "  c_spalt (nur Kulissen), dpv, lw (null ohne Wert), de (8 Oktavbänder), m_pvc, m_pps,\n"
        "  warnings. Die Zahlen lesen sich genau als die gerechneten Werte zurück.\n\n"
        "Exit-Status: 0 Erfolg (auch mit Positionen, die nicht gerechnet werden können), 1 die\n"
        "Projektdatei ist nicht lesbar oder beschädigt, eine Datei oder die Ausgabe ist nicht\n"
        "schreibbar, 2 Aufruffehler.\n");
    return h;
}

// The steps are: help, parse arguments, read the file, parse the project, compute, write the
// output files, then print. Output files are written before anything reaches `out`, so a failed
// output prints only the error.
int run_project_command(std::span<const std::string> args, bool json, std::ostream& out, std::ostream& err) {
    if (asks_for_help(args)) {
        out << project_help();
        return exit_ok;
    }
    ProjectArgs a;
    try {
        a = parse_args(args, json);
    } catch (const UsageError& e) {
        report_usage(err, e.message());
        return exit_usage_error;
    }
    const FileBytes file = read_project_file(a.file);
    if (!file.read) {
        err << "Fehler: " << file.message << '\n';
        return exit_calc_error;
    }
    // A file that cannot be parsed ends with exit_calc_error, like an unreadable one.
    const project::ReadResult read = project::parse_project(file.bytes, a.file);
    if (!read.project) {
        err << "Fehler: " << read.message << '\n';
        return exit_calc_error;
    }
    const project::Project& p = *read.project;
    const std::vector<project::ComputedPosition> computed = project::compute_positions(p);

    std::string text;
    if (a.outputs.any()) {
        // The project file's path and identity go along with the outputs.
        const OutputsWritten written = write_project_outputs(a.outputs, {a.file, file.identity}, p, computed);
        if (written.status != exit_ok) {
            // The outputs' language is the message's too.
            if (a.outputs.english) err << "Error: " << written.message_en << '\n';
            else err << "Fehler: " << written.message << '\n';
            return written.status;
        }
        // With output files, stdout carries the report of written files unless --json replaces it
        // with the JSON object.
        if (!a.json) text = written.report;
    }
    if (a.json) {
        write_project_json(p, computed, text);
        text.push_back('\n');
    } else if (!a.outputs.any()) {
        write_project_text(p, computed, text);
    }
    out << text;
    out.flush();
    return exit_ok;
}

}  // namespace silencer_cli
