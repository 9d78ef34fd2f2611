// SPDX-License-Identifier: MIT
// A project's schedule exported and its whole document printed, read back
// as a user's tools read them: the CSV parsed as a spreadsheet does, the
// workbook's XML through unzip, the PDF through pdfinfo and pdftotext.
// Targets that cannot take the file give a German message and keep what
// was there.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QGuiApplication>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "calc/numeric.hpp"
#include "calc/silencers.hpp"
#include "export/project_pdf_export.hpp"
#include "export/schedule_export.hpp"
#include "presentation/messages.hpp"
#include "support/files.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::entries;
using test_support::read_file;
using test_support::shell;
using test_support::Tmpfs;
using test_support::write_plain;

std::string mm(double v) { return calc::fmt_fixed(v, 4, 0); }

// Positions computed by the calculation core, as the project's computation
// leaves them.
project::ComputedPosition splitter_position(double flow, const calc::SplitterSize& size) {
    const calc::SplitterState s = calc::compute_splitter(flow, size);
    project::ComputedPosition p;
    p.ok = true;
    p.family = project::PositionFamily::blx;
    p.family_key = "blx";
    p.designation = s.designation + " - " + mm(s.b) + " x " + mm(s.h) + " x " + mm(s.l);
    p.volume_flow = flow;
    p.width = s.b;
    p.height = s.h;
    p.length = s.l;
    p.c0 = s.c0;
    p.c_spalt = s.c_spalt;
    p.dpv = s.dpv;
    p.lw = s.lw;
    p.de = s.de;
    p.m_pvc = s.m_pvc;
    p.m_pps = s.m_pps;
    p.splitter = s;
    return p;
}

project::ComputedPosition cylinder_position(double flow, double dn, double length) {
    const calc::DmqState s = calc::compute_cylinder(flow, calc::Packing::standard_100, dn, length);
    project::ComputedPosition p;
    p.ok = true;
    p.family = project::PositionFamily::dmq;
    p.family_key = "dmq";
    p.designation = s.prefix + " - " + mm(s.dn) + " x " + mm(s.l);
    p.volume_flow = flow;
    p.diameter = s.dn;
    p.outer_diameter = s.da;
    p.length = s.l;
    p.c0 = s.c0;
    p.dpv = s.dpv;
    p.de = s.de;
    p.m_pvc = s.m_pvc;
    p.m_pps = s.m_pps;
    p.dmq = s;
    return p;
}

// A position the calculation refuses, with the calculation's own message.
project::ComputedPosition refused_position() {
    project::ComputedPosition p;
    p.family = project::PositionFamily::blx;
    p.family_key = "blx";
    try {
        calc::compute_splitter(-5000, {});
        ADD_FAILURE() << "a negative flow was computed";
    } catch (const calc::CalcError& e) {
        const presentation::Message m = presentation::fault_message(e, e.text());
        p.message = m.german;
        p.message_en = m.english;
    }
    return p;
}

project::Position position(std::string number, std::string name, long long quantity) {
    project::Position p;
    p.number = std::move(number);
    p.name = std::move(name);
    p.quantity = quantity;
    return p;
}

// Three positions, the second one faulty; the first one's name holds what
// CSV must quote.
struct ThreePositions {
    project::Project project = [] {
        project::Project p = project::new_project();
        p.head.name = "Neubau Labor";
        p.head.object = "Haus B";
        p.head.planner = "Büro Süd";
        p.head.date = "13.12.2026";
        p.head.energy.efficiency = 0.55;
        p.positions = {position("1.01", "Zuluft \"Nord\"; Halle 3\nEG", 2), position("1.02", "Fortluft", 1),
                       position("1.03", "Abluft Labor", 3)};
        return p;
    }();
    std::vector<project::ComputedPosition> computed{
        splitter_position(5000, {calc::SplitterVariant::s200_g100, 600, 600, 1000}), refused_position(),
        cylinder_position(1200, 315, 1000)};
};

// A German file's records: semicolons between the fields.
std::vector<std::vector<std::string>> parse_csv(const std::string& text) {
    return test_support::csv_records(text, ';');
}

std::size_t column(const std::string& header) {
    const auto& h = exporting::schedule_headers();
    const auto it = std::find(h.begin(), h.end(), header);
    EXPECT_NE(it, h.end()) << header;
    return static_cast<std::size_t>(it - h.begin());
}

double decimal_comma(std::string s) {
    std::replace(s.begin(), s.end(), ',', '.');
    return std::stod(s);
}

// The spreadsheet's letters of a 0-based column.
std::string letters(std::size_t col) {
    std::string s;
    for (std::size_t n = col + 1; n > 0; n = (n - 1) / 26) s.insert(s.begin(), static_cast<char>('A' + (n - 1) % 26));
    return s;
}

std::string unzip(const fs::path& book, const std::string& member) {
    const auto s = shell("unzip -p '" + book.string() + "' '" + member + "' 2>&1");
    EXPECT_EQ(s.code, 0) << s.out;
    return s.out;
}

std::string xml_text(std::string s) {
    for (const auto& [entity, c] : std::vector<std::pair<std::string, std::string>>{
             {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}})
        for (std::size_t at; (at = s.find(entity)) != std::string::npos;) s.replace(at, entity.size(), c);
    return s;
}

// A cell's text as a spreadsheet reads it: every _xHHHH_ is the character
// U+HHHH (Excel's reading; the workbook must be written so that both it
// and LibreOffice get the text back).
std::string decoded(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        if (s.compare(i, 2, "_x") == 0 && i + 6 < s.size() && s[i + 6] == '_' &&
            std::all_of(s.begin() + static_cast<long>(i) + 2, s.begin() + static_cast<long>(i) + 6,
                        [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; })) {
            const auto code = static_cast<char32_t>(std::stoul(s.substr(i + 2, 4), nullptr, 16));
            if (code < 0x80) {
                out += static_cast<char>(code);
            } else if (code < 0x800) {
                out += static_cast<char>(0xC0 | (code >> 6));
                out += static_cast<char>(0x80 | (code & 0x3F));
            } else {
                out += static_cast<char>(0xE0 | (code >> 12));
                out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (code & 0x3F));
            }
            i += 7;
        } else {
            out += s[i++];
        }
    }
    return out;
}

// A worksheet's cells by reference ("B2"): a number's value, or a shared
// string's text.
std::map<std::string, std::string> cells(const std::string& sheet_xml, const std::string& shared_xml) {
    std::vector<std::string> strings;
    for (std::size_t at = 0; (at = shared_xml.find("<si>", at)) != std::string::npos;) {
        const std::size_t end = shared_xml.find("</si>", at);
        const std::string si = shared_xml.substr(at, end - at);
        const std::size_t open = si.find('>', si.find("<t"));
        strings.push_back(decoded(xml_text(si.substr(open + 1, si.find("</t>") - open - 1))));
        at = end;
    }
    std::map<std::string, std::string> out;
    for (std::size_t at = 0; (at = sheet_xml.find("<c r=\"", at)) != std::string::npos;) {
        const std::size_t end = sheet_xml.find("</c>", at);
        const std::string c = sheet_xml.substr(at, end - at);
        const std::string ref = c.substr(6, c.find('"', 6) - 6);
        const std::size_t v = c.find("<v>");
        if (v != std::string::npos) {
            const std::string value = c.substr(v + 3, c.find("</v>") - v - 3);
            out[ref] = c.find("t=\"s\"") != std::string::npos ? strings.at(std::stoul(value)) : value;
        }
        at = end;
    }
    return out;
}

class ExportFiles : public testing::Test {
protected:
    test_support::TempDir tmp_{"silencer_export_"};
    fs::path dir_ = tmp_.path;
    ThreePositions three_;
};

// Fills a file system up to `room` bytes.
void fill_up(const fs::path& file, off_t room) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'x');
    off_t size = 0;
    for (ssize_t n; (n = ::write(fd, block.data(), block.size())) > 0;) size += n;
    const int error = errno;
    const bool truncated = ::ftruncate(fd, std::max<off_t>(0, size - room)) == 0;
    ::close(fd);
    ASSERT_EQ(error, ENOSPC);
    ASSERT_TRUE(truncated);
}

// pdfinfo's fields for the first three pages, blanks collapsed:
// "Pages" → "3", "Page 1 size" → "842 x 595 pts (A4)".
std::map<std::string, std::string> pdf_info(const fs::path& pdf) {
    const auto s = shell("pdfinfo -enc UTF-8 -f 1 -l 3 '" + pdf.string() + "' 2>&1");
    EXPECT_EQ(s.code, 0) << s.out;
    std::map<std::string, std::string> fields;
    std::istringstream in(s.out);
    for (std::string line; std::getline(in, line);) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        auto collapse = [](const std::string& text) {
            std::istringstream words(text);
            std::string out;
            for (std::string w; words >> w;) out += (out.empty() ? "" : " ") + w;
            return out;
        };
        fields[collapse(line.substr(0, colon))] = collapse(line.substr(colon + 1));
    }
    return fields;
}

using Writer = files::Result (*)(const std::string&, const project::Project&,
                                 std::span<const project::ComputedPosition>, files::Syscalls*);
const std::pair<const char*, Writer> writers[] = {{"schedule.csv", exporting::write_schedule_csv},
                                                  {"schedule.xlsx", exporting::write_schedule_xlsx}};

std::string lead_in(const fs::path& p) { return "Die Datei \"" + p.string() + "\" kann nicht geschrieben werden: "; }

}  // namespace

TEST(CsvField, QuotedWhereASpreadsheetWouldSplitItAndTextWhereItWouldCalculate) {
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case& k : {Case{"Halle 3", "Halle 3"}, Case{"", ""}, Case{"a;b", "\"a;b\""}, Case{"1;5", "\"1;5\""},
                          Case{"Zoll 12\"", "\"Zoll 12\"\"\""}, Case{"Zeile\nzwei", "\"Zeile\nzwei\""},
                          Case{"Zeile\r\nzwei", "\"Zeile\r\nzwei\""},
                          // what a spreadsheet would run as a formula stays text
                          Case{"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
                          Case{"+49 30", "'+49 30"}, Case{"-Abluft", "'-Abluft"}, Case{"@SUM(A1)", "'@SUM(A1)"},
                          Case{"\t=1", "'\t=1"}, Case{"\r=1", "\"'\r=1\""}, Case{"Halle=3", "Halle=3"},
                          // what a spreadsheet would read as a number, a date or a truth value stays text
                          Case{"0012", "'0012"}, Case{"1e5", "'1e5"}, Case{"1,5", "'1,5"}, Case{"1.01", "'1.01"},
                          Case{"1.000", "'1.000"}, Case{"2026-12-13", "'2026-12-13"}, Case{"12 %", "'12 %"},
                          Case{"1:30", "'1:30"}, Case{"3/4", "'3/4"}, Case{"1 1/2", "'1 1/2"}, Case{"(5)", "'(5)"},
                          Case{"5 €", "'5 €"}, Case{"£5", "'£5"}, Case{"1\u00A0000", "'1\u00A0000"},
                          Case{"WAHR", "'WAHR"}, Case{"falsch", "'falsch"}, Case{"True", "'True"},
                          // texts with words are texts to every reader
                          Case{"1.01 Zuluft", "1.01 Zuluft"}, Case{"63 Hz [dB]", "63 Hz [dB]"},
                          Case{"BLX 200 - 600 x 600 x 1000", "BLX 200 - 600 x 600 x 1000"}, Case{"e", "e"},
                          Case{"Wahrheit", "Wahrheit"}, Case{"Ebene 1", "Ebene 1"}, Case{"...", "..."}})
        EXPECT_EQ(exporting::csv_field(k.in), k.out) << k.in;
}

TEST_F(ExportFiles, CsvReadsBackAsTheSchedule) {
    const fs::path target = dir_ / "liste.csv";
    const files::Result r = exporting::write_schedule_csv(target.string(), three_.project, three_.computed);
    ASSERT_TRUE(r) << r.message;
    const std::string bytes = read_file(target);
    ASSERT_TRUE(bytes.starts_with("\xEF\xBB\xBF")) << "UTF-8 byte order mark";
    EXPECT_EQ(bytes, exporting::schedule_csv(three_.project, three_.computed));

    const auto records = parse_csv(bytes.substr(3));
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0], exporting::schedule_headers());
    for (const auto& rec : records) EXPECT_EQ(rec.size(), records[0].size());

    // The splitter: quoted name back as it was, the values as the sheet writes them.
    const auto& blx = records[1];
    const auto& b = three_.computed[0];
    EXPECT_EQ(blx[column("Pos.")], "'1.01") << "a position number a spreadsheet would take for a date";
    EXPECT_EQ(blx[column("Bezeichnung")], three_.project.positions[0].name);
    EXPECT_EQ(blx[column("Stück")], "2");
    EXPECT_EQ(blx[column("Familie")], "BLX");
    EXPECT_EQ(blx[column("Typ")], b.designation);
    const std::string gap = blx[column("Spaltgeschwindigkeit [m/s]")];
    EXPECT_NE(gap.find(','), std::string::npos) << gap;
    EXPECT_NEAR(decimal_comma(gap), *b.c_spalt, 0.05);
    EXPECT_EQ(gap, calc::fmt_fixed(*b.c_spalt, 15, 1));
    EXPECT_EQ(decimal_comma(blx[column("Volumenstrom [m³/h]")]), b.volume_flow);
    EXPECT_EQ(decimal_comma(blx[column("Breite [mm]")]), b.width);
    EXPECT_EQ(blx[column("Nenndurchmesser [mm]")], "");
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(blx[column(calc::fmt_fixed(calc::band_hz[i], 6, 0) + " Hz [dB]")], calc::fmt_fixed(b.de[i], 15, 0));
    EXPECT_EQ(blx[column("Meldung")], "");

    // The faulty position: what it has, and its message.
    const auto& bad = records[2];
    EXPECT_EQ(bad[column("Pos.")], "'1.02");
    EXPECT_EQ(bad[column("Stück")], "1");
    EXPECT_EQ(bad[column("Meldung")], three_.computed[1].message);
    EXPECT_FALSE(three_.computed[1].message.empty());
    for (const char* value : {"Typ", "Breite [mm]", "Volumenstrom [m³/h]", "Druckverlust [Pa]", "63 Hz [dB]"})
        EXPECT_EQ(bad[column(value)], "") << value;

    // The cylinder: diameters instead of width and height, no gap velocity or self-noise.
    const auto& dmq = records[3];
    const auto& d = three_.computed[2];
    EXPECT_EQ(dmq[column("Breite [mm]")], "");
    EXPECT_EQ(decimal_comma(dmq[column("Nenndurchmesser [mm]")]), d.diameter);
    EXPECT_EQ(decimal_comma(dmq[column("Außendurchmesser [mm]")]), d.outer_diameter);
    EXPECT_NEAR(decimal_comma(dmq[column("Anströmgeschwindigkeit [m/s]")]), d.c0, 0.05);
    EXPECT_EQ(dmq[column("Spaltgeschwindigkeit [m/s]")], "");
    EXPECT_EQ(dmq[column("Eigengeräusch [dB(A)]")], "");
}

TEST_F(ExportFiles, WorkbookHoldsNumbersAsNumbersAndTheProjectsHead) {
    const fs::path target = dir_ / "liste.xlsx";
    const files::Result r = exporting::write_schedule_xlsx(target.string(), three_.project, three_.computed);
    ASSERT_TRUE(r) << r.message;
    EXPECT_EQ(entries(dir_), (std::set<std::string>{"liste.xlsx"})) << "no scratch files left";

    const std::string workbook = unzip(target, "xl/workbook.xml");
    const auto positions_at = workbook.find("name=\"Positionen\"");
    const auto project_at = workbook.find("name=\"Projekt\"");
    ASSERT_NE(positions_at, std::string::npos) << workbook;
    ASSERT_NE(project_at, std::string::npos) << workbook;
    EXPECT_LT(positions_at, project_at);

    const std::string shared = unzip(target, "xl/sharedStrings.xml");
    const auto sheet = cells(unzip(target, "xl/worksheets/sheet1.xml"), shared);
    auto at = [&](const std::string& header, int row) {
        const auto it = sheet.find(letters(column(header)) + std::to_string(row));
        return it == sheet.end() ? std::string("(leer)") : it->second;
    };
    // Headers with their units, texts as texts, numbers unrounded.
    EXPECT_EQ(at("Volumenstrom [m³/h]", 1), "Volumenstrom [m³/h]");
    EXPECT_EQ(at("Pos.", 2), "1.01");
    EXPECT_EQ(at("Bezeichnung", 2), three_.project.positions[0].name);
    EXPECT_EQ(at("Typ", 2), three_.computed[0].designation);
    EXPECT_DOUBLE_EQ(std::stod(at("Spaltgeschwindigkeit [m/s]", 2)), *three_.computed[0].c_spalt);
    EXPECT_DOUBLE_EQ(std::stod(at("Druckverlust [Pa]", 2)), three_.computed[0].dpv);
    EXPECT_EQ(std::stod(at("Stück", 4)), 3);
    EXPECT_DOUBLE_EQ(std::stod(at("Masse PPs [kg]", 4)), three_.computed[2].m_pps);
    // The faulty row: its message, no values.
    EXPECT_EQ(at("Meldung", 3), three_.computed[1].message);
    EXPECT_EQ(at("Volumenstrom [m³/h]", 3), "(leer)");
    EXPECT_EQ(at("Typ", 3), "(leer)");

    const auto head = cells(unzip(target, "xl/worksheets/sheet2.xml"), shared);
    EXPECT_EQ(head.at("A1"), "Projekt");
    EXPECT_EQ(head.at("B1"), "Neubau Labor");
    EXPECT_EQ(head.at("B3"), "Büro Süd");
    EXPECT_EQ(head.at("A6"), "Wirkungsgrad des Ventilators [-]");
    EXPECT_DOUBLE_EQ(std::stod(head.at("B6")), 0.55);
}

// A note longer than a cell holds is shortened between characters.
TEST_F(ExportFiles, WorkbookShortensANoteLongerThanACell) {
    std::string note;
    while (note.size() < 40000) note += "Lüftung ";
    three_.project.head.note = note;
    const fs::path target = dir_ / "liste.xlsx";
    const files::Result r = exporting::write_schedule_xlsx(target.string(), three_.project, three_.computed);
    ASSERT_TRUE(r) << r.message;
    const auto head = cells(unzip(target, "xl/worksheets/sheet2.xml"), unzip(target, "xl/sharedStrings.xml"));
    const std::string kept = head.at("B5");
    EXPECT_LE(kept.size(), exporting::xlsx_cell_limit);
    ASSERT_TRUE(kept.ends_with("…"));
    EXPECT_EQ(note.rfind(kept.substr(0, kept.size() - 3), 0), 0u);
}

// Every character a cell can hold comes back as it was, a control
// character and a text that looks like the format's own escape included;
// what it cannot hold (NUL, U+FFFF, a byte that is no UTF-8) comes back as
// U+FFFD instead of ending the text or breaking the workbook.
TEST_F(ExportFiles, WorkbookKeepsEveryCharacterACellCanHold) {
    using namespace std::string_literals;
    const std::string lost = "\uFFFD";
    struct Case {
        std::string* in;
        std::string text;
        std::string back;
    };
    project::Head& h = three_.project.head;
    const Case cases[] = {
        {&h.name, "Halle\0Nord"s, "Halle" + lost + "Nord"},
        {&h.object, "x\uFFFFy\uFFFEz", "x" + lost + "y" + lost + "z"},
        {&h.planner, "B\xC3ro \xFF", "B" + lost + "ro " + lost},
        {&h.date, "Zeile\x01zwei\x1F", "Zeile\x01zwei\x1F"},
        {&h.note, "_x0041_ und _X0041_ und _x00_ und __x_", "_x0041_ und _X0041_ und _x00_ und __x_"},
        {&three_.project.positions[0].name, "Tab\tund\nZeile\r", "Tab\tund\nZeile\r"},
        {&three_.project.positions[2].name, "Lüftung € 😀", "Lüftung € 😀"},
    };
    for (const Case& k : cases) *k.in = k.text;
    const fs::path target = dir_ / "liste.xlsx";
    const files::Result r = exporting::write_schedule_xlsx(target.string(), three_.project, three_.computed);
    ASSERT_TRUE(r) << r.message;
    const std::string shared = unzip(target, "xl/sharedStrings.xml");
    const auto head = cells(unzip(target, "xl/worksheets/sheet2.xml"), shared);
    const auto sheet = cells(unzip(target, "xl/worksheets/sheet1.xml"), shared);
    const std::string name = letters(column("Bezeichnung"));
    const std::string got[] = {head.at("B1"), head.at("B2"), head.at("B3"), head.at("B4"),
                               head.at("B5"), sheet.at(name + "2"), sheet.at(name + "4")};
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(got[i], cases[i].back) << i;
    // No character outside XML's own: readers refuse such a workbook.
    for (const char* bad : {"\xEF\xBF\xBF", "\xEF\xBF\xBE", "\x01", "\x1F"})
        EXPECT_EQ(shared.find(bad), std::string::npos) << static_cast<int>(bad[0]);
}

// The Excel module is a file of its own that may be damaged or misbehave:
// cut short, crashing, hanging, or failing with the library's English
// lines on its output. The caller goes on with a German message, the old
// file stays, nothing is left beside it and nothing reaches its output.
TEST_F(ExportFiles, ABrokenModuleLeavesTheCallerTheTargetAndTheFolderAsTheyWere) {
    const std::string built = read_file(SILENCER_BUILT_XLSX_MODULE);
    ASSERT_GT(built.size(), 4096u);
    write_plain(dir_ / "halb.so", built.substr(0, built.size() / 2));
    write_plain(dir_ / "kopf.so", built.substr(0, 64));
    fs::create_directory(dir_ / "ziel");
    const fs::path target = dir_ / "ziel" / "liste.xlsx";
    write_plain(target, "alte Liste");
    const test_support::ScopedVariable timeout("SILENCER_XLSX_TIMEOUT", "1");
    struct Case {
        std::string module;
        std::string says;
        std::string says_en;  // the same in English
    };
    const Case cases[] = {
        {(dir_ / "halb.so").string(), "lässt sich nicht laden (die Datei ist unvollständig: ",
         "cannot be loaded (the file is incomplete: "},
        {(dir_ / "kopf.so").string(), "lässt sich nicht laden (die Datei ist unvollständig: 64 Bytes",
         "cannot be loaded (the file is incomplete: 64 bytes"},
        {SILENCER_TEST_XLSX_CRASH, "ist abgestürzt (Signal SIGSEGV: Speicherzugriffsfehler)",
         "crashed (signal SIGSEGV: segmentation fault)"},
        {SILENCER_TEST_XLSX_HANG, "hat nach 1 Sekunde keine Arbeitsmappe geliefert und wurde beendet.",
         "delivered no workbook within 1 second and was stopped."},
        {SILENCER_TEST_XLSX_NOISY, "Kein Speicherplatz mehr auf dem Gerät.", "No space left on the device."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.module);
        const test_support::ScopedVariable module("SILENCER_XLSX_MODULE", k.module);
        // What the module prints would land on this process's output.
        const fs::path noise = dir_ / "ausgabe.txt";
        const int out = ::dup(STDOUT_FILENO), err = ::dup(STDERR_FILENO);
        const int sink = ::open(noise.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(sink, 0);
        ::dup2(sink, STDOUT_FILENO);
        ::dup2(sink, STDERR_FILENO);
        const auto start = std::chrono::steady_clock::now();
        const files::Result r = exporting::write_schedule_xlsx(target.string(), three_.project, three_.computed);
        const auto took = std::chrono::steady_clock::now() - start;
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        ::close(sink);
        ::close(out);
        ::close(err);
        EXPECT_EQ(r.outcome, files::Outcome::failed);
        EXPECT_TRUE(r.message.starts_with(lead_in(target))) << r.message;
        EXPECT_NE(r.message.find(k.says), std::string::npos) << r.message;
        EXPECT_TRUE(r.message_en.starts_with("The file \"" + target.string() + "\" cannot be written: "))
            << r.message_en;
        EXPECT_NE(r.message_en.find(k.says_en), std::string::npos) << r.message_en;
        if (!k.says.starts_with("Kein")) {
            EXPECT_NE(r.message.find(k.module), std::string::npos) << r.message;
            EXPECT_NE(r.message_en.find(k.module), std::string::npos) << r.message_en;
        }
        EXPECT_EQ(read_file(target), "alte Liste");
        EXPECT_EQ(entries(dir_ / "ziel"), (std::set<std::string>{"liste.xlsx"}));
        EXPECT_EQ(read_file(noise), "");
        EXPECT_LT(took, std::chrono::seconds(10));
    }
    fs::remove(dir_ / "ausgabe.txt");
    // The built module again: the same call writes the workbook.
    ASSERT_TRUE(exporting::write_schedule_xlsx(target.string(), three_.project, three_.computed));
    EXPECT_TRUE(read_file(target).starts_with("PK"));
    EXPECT_EQ(entries(dir_ / "ziel"), (std::set<std::string>{"liste.xlsx"}));
}

// A target that is no place for a file is refused, a directory that cannot
// take it fails; either way a German message names the file and nothing
// is left behind.
TEST_F(ExportFiles, FailingTargetsKeepTheirDirectoryAsItWas) {
    fs::create_directory(dir_ / "ordner");
    for (const auto& [name, write] : writers) {
        SCOPED_TRACE(name);
        const auto before = entries(dir_);
        struct Case {
            fs::path target;
            files::Outcome outcome;
        };
        for (const Case& k : {Case{dir_ / "ordner", files::Outcome::refused},
                              Case{dir_ / "fehlt" / name, files::Outcome::failed}}) {
            const files::Result r = write(k.target.string(), three_.project, three_.computed, nullptr);
            EXPECT_EQ(r.outcome, k.outcome) << r.message;
            EXPECT_TRUE(r.message.starts_with(lead_in(k.target))) << r.message;
        }
        EXPECT_EQ(entries(dir_), before);
        EXPECT_TRUE(entries(dir_ / "ordner").empty());
    }
}

// The Excel writer is a module loaded for the write. One that is missing,
// no library, or a library without the writer's entry point: the write
// fails with a message that names the file and the module, the old file
// stays as it was and nothing is left beside it.
TEST_F(ExportFiles, WorkbookWithoutItsModuleFailsAndKeepsTheOldFile) {
    fs::create_directory(dir_ / "modulordner");
    write_plain(dir_ / "kein-modul.so", "keine Bibliothek");
    Dl_info some_library{};
    ASSERT_NE(::dladdr(reinterpret_cast<void*>(&std::terminate), &some_library), 0);
    const fs::path target = dir_ / "liste.xlsx";
    write_plain(target, "alte Liste");
    const auto before = entries(dir_);
    struct Case {
        fs::path module;
        const char* why;
    };
    for (const Case& k : {Case{dir_ / "fehlt.so", "Das Excel-Modul silencer-xlsx.so ist nicht installiert (gesucht: "},
                          Case{dir_ / "modulordner", "ist nicht installiert"},
                          Case{dir_ / "kein-modul.so", "lässt sich nicht laden ("},
                          Case{some_library.dli_fname, "lässt sich nicht laden ("}}) {
        SCOPED_TRACE(k.module);
        const test_support::ScopedVariable module("SILENCER_XLSX_MODULE", k.module.string());
        const files::Result r = exporting::write_schedule_xlsx(target.string(), three_.project, three_.computed);
        EXPECT_EQ(r.outcome, files::Outcome::failed);
        EXPECT_TRUE(r.message.starts_with(lead_in(target))) << r.message;
        EXPECT_NE(r.message.find(k.module.string()), std::string::npos) << r.message;
        EXPECT_NE(r.message.find(k.why), std::string::npos) << r.message;
        EXPECT_EQ(entries(dir_), before);
        EXPECT_EQ(read_file(target), "alte Liste");
    }
    // The module found again, the same call writes the workbook.
    ASSERT_TRUE(exporting::write_schedule_xlsx(target.string(), three_.project, three_.computed));
    EXPECT_TRUE(read_file(target).starts_with("PK"));
}

TEST_F(ExportFiles, ReadOnlyAndFullDisksKeepTheOldFile) {
    for (const auto& [name, write] : writers) {
        SCOPED_TRACE(name);
        for (bool full : {false, true}) {
            const fs::path mount = dir_ / (std::string(full ? "voll_" : "ro_") + name);
            Tmpfs disk(mount, "64k");
            ASSERT_TRUE(disk.mounted()) << disk.why();
            const fs::path target = mount / name;
            write_plain(target, "alte Liste");
            if (full) {
                ASSERT_NO_FATAL_FAILURE(fill_up(mount / "filler", 512));
            } else {
                ASSERT_TRUE(disk.remount_read_only());
            }
            const auto before = entries(mount);
            const files::Result r = write(target.string(), three_.project, three_.computed, nullptr);
            EXPECT_EQ(r.outcome, files::Outcome::failed) << r.message;
            EXPECT_TRUE(r.message.starts_with(lead_in(target))) << r.message;
            if (full) {
                EXPECT_EQ(r.message, lead_in(target) + "Kein Speicherplatz mehr auf dem Gerät.");
            }
            EXPECT_EQ(read_file(target), "alte Liste");
            EXPECT_EQ(entries(mount), before);
        }
    }
}

// The project's document: the schedule page, then the sheets of the two
// computed positions, each page numbered of the whole.
TEST_F(ExportFiles, ProjectPdfHasTheScheduleAndASheetPerComputedPosition) {
    struct Case {
        print::Language language;
        const char* title;
        const char* position;
        const char* page;  // "Seite %d von 3"
        const char* of;
    };
    // The project's note under the schedule's head.
    project::Project noted = three_.project;
    noted.head.note = "Revision B: Technikzentrale ohne Dachgeräte";
    for (const Case& k : {Case{print::Language::german, "Schalldämpferliste", "Position: ", "Seite ", " von 3"},
                          Case{print::Language::english, "Silencer schedule", "Item: ", "Page ", " of 3"}}) {
        SCOPED_TRACE(k.title);
        const fs::path target = dir_ / "projekt.pdf";
        write_plain(target, "altes Projekt");
        const files::Result r =
            exporting::write_project_pdf(target.string(), noted, three_.computed, k.language, {});
        ASSERT_TRUE(r) << r.message;

        const auto info = pdf_info(target);
        EXPECT_EQ(info.at("Pages"), "3");
        EXPECT_EQ(info.at("Title"), std::string(k.title) + " – Neubau Labor");
        // The schedule across an A4 page, the sheets upright.
        EXPECT_EQ(info.at("Page 1 size"), "842 x 595 pts (A4)");
        EXPECT_EQ(info.at("Page 2 size"), "595 x 842 pts (A4)");
        EXPECT_EQ(info.at("Page 3 size"), "595 x 842 pts (A4)");

        auto page = [&](int n) {
            const auto s = shell("pdftotext -enc UTF-8 -f " + std::to_string(n) + " -l " + std::to_string(n) + " '" +
                                 target.string() + "' -");
            EXPECT_EQ(s.code, 0);
            return s.out;
        };
        const std::string schedule = page(1);
        const bool german = k.language == print::Language::german;
        for (const std::string& s : {std::string(k.title), std::string("Neubau Labor"), std::string("1.01"),
                                     std::string("1.02"), std::string("1.03"), std::string("Fortluft"),
                                     german ? three_.computed[1].message : three_.computed[1].message_en,
                                     three_.computed[0].designation, std::string(k.page) + "1" + k.of,
                                     std::string(german ? "Notiz: " : "Note: ") + noted.head.note})
            EXPECT_NE(schedule.find(s), std::string::npos) << s << "\n" << schedule;
        for (int n : {2, 3}) {
            const std::string sheet = page(n);
            const std::string number = n == 2 ? "1.01" : "1.03";
            EXPECT_NE(sheet.find(k.position + number), std::string::npos) << sheet;
            // The position's name (its line break a blank) and quantity beside its number.
            const std::string named = n == 2 ? std::string("Zuluft \"Nord\"; Halle 3 EG (") + (german ? "2 Stück)" : "qty 2)")
                                             : std::string("Abluft Labor (") + (german ? "3 Stück)" : "qty 3)");
            EXPECT_NE(sheet.find(k.position + number + " – " + named), std::string::npos) << sheet;
            EXPECT_NE(sheet.find(std::string(k.page) + std::to_string(n) + k.of), std::string::npos) << sheet;
            EXPECT_EQ(sheet.find("1.02"), std::string::npos) << "no sheet of the faulty position";
            // The band chart's labels.
            for (const char* band : {"63", "125", "250", "500", "1k", "2k", "4k", "8k"})
                EXPECT_NE(sheet.find(std::string("\n") + band), std::string::npos) << band << "\n" << sheet;
        }
    }
    const files::Result refused = exporting::write_project_pdf(dir_.string(), three_.project, three_.computed,
                                                               print::Language::german, {});
    EXPECT_EQ(refused.outcome, files::Outcome::refused);
    EXPECT_TRUE(refused.message.starts_with(lead_in(dir_))) << refused.message;
}

// A project file read and computed as the program does it, then exported
// and printed: every family's row carries its computed values, the refused
// position its message, and only the computed positions get a sheet.
TEST_F(ExportFiles, ComputedProjectFromItsFile) {
    const char* file = R"({"format": "silencer-project", "version": 1,
      "project": {"name": "Klärwerk Süd", "object": "Gebläsehaus", "planner": "", "date": ""},
      "positions": [
        {"number": "A1", "name": "Zuluft", "quantity": 1,
         "silencer": {"family": "blx", "flow": 5000, "variant": 0, "width": 600, "height": 600, "length": 1000}},
        {"number": "A2", "name": "Abluft", "quantity": 2,
         "silencer": {"family": "blxv", "flow": 5000, "thickness": 200, "width": 600, "height": 600, "length": 1000, "splitters": 2}},
        {"number": "A3", "name": "Fortluft", "quantity": 1,
         "silencer": {"family": "dmq", "flow": -5, "packing": "Standard-100", "dn": 315, "length": 1000}},
        {"number": "A4", "name": "Umluft", "quantity": 4,
         "silencer": {"family": "dmqk", "flow": 5000, "dn": 500, "length": 1000}}]})";
    const project::ReadResult read = project::parse_project(file, "klaerwerk.sdproj");
    ASSERT_TRUE(read.project) << read.message;
    const std::vector<project::ComputedPosition> computed = project::compute_positions(*read.project);
    ASSERT_EQ(computed.size(), 4u);
    ASSERT_FALSE(computed[2].ok);
    ASSERT_FALSE(computed[2].message.empty());

    const auto records = parse_csv(exporting::schedule_csv(*read.project, computed).substr(3));
    ASSERT_EQ(records.size(), 5u);
    const char* families[] = {"BLX", "BLXV", "", "DMQ-K"};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(read.project->positions[i].number);
        const auto& row = records[i + 1];
        EXPECT_EQ(row[column("Pos.")], read.project->positions[i].number);
        if (!computed[i].ok) {
            EXPECT_EQ(row[column("Meldung")], computed[i].message);
            EXPECT_EQ(row[column("Volumenstrom [m³/h]")], "");
            continue;
        }
        EXPECT_EQ(row[column("Familie")], families[i]);
        EXPECT_EQ(row[column("Typ")], computed[i].designation);
        EXPECT_EQ(row[column("Druckverlust [Pa]")], calc::fmt_fixed(computed[i].dpv, 15, 0));
        EXPECT_EQ(row[column("1000 Hz [dB]")], calc::fmt_fixed(computed[i].de[4], 15, 0));
    }

    const fs::path pdf = dir_ / "klaerwerk.pdf";
    const files::Result r =
        exporting::write_project_pdf(pdf.string(), *read.project, computed, print::Language::german, {});
    ASSERT_TRUE(r) << r.message;
    EXPECT_EQ(pdf_info(pdf).at("Pages"), "4") << "one schedule page and three sheets";
    const auto text = shell("pdftotext -enc UTF-8 '" + pdf.string() + "' -");
    for (const char* s : {"Position: A1", "Position: A2", "Position: A4", "Seite 4 von 4", "Gebläsehaus"})
        EXPECT_NE(text.out.find(s), std::string::npos) << s;
    EXPECT_EQ(text.out.find("Position: A3"), std::string::npos);
}

// The schedule in English: English headers, sheet names, labels and
// messages, numbers with the decimal point and, in the CSV file, commas
// between the fields, as an English spreadsheet reads them. The values are
// the German file's, field for field. The German file keeps its form.
TEST_F(ExportFiles, EnglishFilesSayTheSameInEnglish) {
    const std::string german = exporting::schedule_csv(three_.project, three_.computed);
    EXPECT_TRUE(german.starts_with(
        "\xEF\xBB\xBFPos.;Bezeichnung;Stück;Familie;Typ;Breite [mm];Höhe [mm];Nenndurchmesser [mm];"
        "Außendurchmesser [mm];Länge [mm];Volumenstrom [m³/h];Anströmgeschwindigkeit [m/s];"
        "Spaltgeschwindigkeit [m/s];Druckverlust [Pa];Eigengeräusch [dB(A)];63 Hz [dB];125 Hz [dB];250 Hz [dB];"
        "500 Hz [dB];1000 Hz [dB];2000 Hz [dB];4000 Hz [dB];8000 Hz [dB];Masse PVC [kg];Masse PPs [kg];Meldung\r\n"))
        << german.substr(0, 400);
    const std::string english = exporting::schedule_csv(three_.project, three_.computed, print::Language::english);
    ASSERT_TRUE(english.starts_with("\xEF\xBB\xBFItem,Name,Quantity,Family,Type,Width [mm],Height [mm],")) << english;

    const auto de = parse_csv(german.substr(3));
    // The English file, read with its own separator.
    const auto en = test_support::csv_records(english.substr(3), ',');
    ASSERT_EQ(en.size(), de.size());
    EXPECT_EQ(en[0], exporting::schedule_headers(print::Language::english));
    const std::size_t message = column("Meldung");
    for (std::size_t r = 0; r < en.size(); ++r) {
        ASSERT_EQ(en[r].size(), de[r].size()) << r;
        for (std::size_t k = 0; k < en[r].size(); ++k) {
            const std::string& e = en[r][k];
            // No German word and no decimal comma in any field.
            for (const char* word : {"ä", "ö", "ü", "ß", "gibt", "nicht", "darf", "Meldung", "Stück", "Länge"})
                EXPECT_EQ(e.find(word), std::string::npos) << e;
            for (std::size_t i = 1; i + 1 < e.size(); ++i)
                EXPECT_FALSE(e[i] == ',' && std::isdigit(static_cast<unsigned char>(e[i - 1])) &&
                             std::isdigit(static_cast<unsigned char>(e[i + 1])))
                    << e;
            if (r == 0 || k == message) continue;
            // The same value, with the other decimal mark.
            std::string as_german = e;
            std::replace(as_german.begin(), as_german.end(), '.', ',');
            if (k == 0) continue;  // the position number, a text
            EXPECT_EQ(as_german, de[r][k]) << r << "/" << k;
        }
    }
    EXPECT_EQ(en[2][message], three_.computed[1].message_en);
    EXPECT_EQ(en[2][message], "The volume flow must not be negative.");
    EXPECT_EQ(en[1][column("Spaltgeschwindigkeit [m/s]")].find(','), std::string::npos);
    EXPECT_NE(en[1][column("Spaltgeschwindigkeit [m/s]")].find('.'), std::string::npos);

    // The workbook: English sheets, headers, labels and message; numbers
    // stay numbers.
    std::string bytes;
    const fs::path target = dir_ / "schedule.xlsx";
    ASSERT_TRUE(exporting::schedule_xlsx(target.string(), three_.project, three_.computed, bytes,
                                         print::Language::english));
    write_plain(target, bytes);
    const std::string workbook = unzip(target, "xl/workbook.xml");
    EXPECT_NE(workbook.find("name=\"Positions\""), std::string::npos) << workbook;
    EXPECT_NE(workbook.find("name=\"Project\""), std::string::npos) << workbook;
    const std::string shared = unzip(target, "xl/sharedStrings.xml");
    // (The project's head is the planner's own: "Büro Süd" stays.)
    for (const char* word : {"gibt", "nicht", "darf", "Meldung", "Stück", "Positionen", "Wirkungsgrad", "Länge",
                             "Höhe", "Breite", "Projekt"})
        EXPECT_EQ(shared.find(word), std::string::npos) << word;
    const auto sheet = cells(unzip(target, "xl/worksheets/sheet1.xml"), shared);
    const auto& headers = exporting::schedule_headers(print::Language::english);
    for (std::size_t k = 0; k < headers.size(); ++k) EXPECT_EQ(sheet.at(letters(k) + "1"), headers[k]);
    EXPECT_EQ(sheet.at(letters(message) + "3"), three_.computed[1].message_en);
    EXPECT_DOUBLE_EQ(std::stod(sheet.at(letters(column("Druckverlust [Pa]")) + "2")), three_.computed[0].dpv);
    const auto head = cells(unzip(target, "xl/worksheets/sheet2.xml"), shared);
    EXPECT_EQ(head.at("A1"), "Project");
    EXPECT_EQ(head.at("A6"), "Fan efficiency [-]");
}

// A computed position's warnings reach the files: the pod silencer beyond
// 1500 mm (and a flow above the window's limit) in the message column of
// both files and under its row in the project's PDF, in the file's
// language. A position without warnings has an empty message.
TEST_F(ExportFiles, WarningsReachTheMessageColumnAndThePdf) {
    const project::ReadResult read = project::parse_project(R"({"format": "silencer-project", "version": 1,
      "project": {"name": "Klärwerk Süd"},
      "positions": [
        {"number": "1", "silencer": {"family": "dmqk", "flow": 5000, "dn": 500, "length": 1000}},
        {"number": "2", "silencer": {"family": "dmqk", "flow": 5000, "dn": 500, "length": 2500}},
        {"number": "3", "silencer": {"family": "dmqk", "flow": 95000, "dn": 1000, "length": 1600}}]})",
                                                            "pods.sdproj");
    ASSERT_TRUE(read.project) << read.message;
    const std::vector<project::ComputedPosition> computed = project::compute_positions(*read.project);
    ASSERT_EQ(computed.size(), 3u);
    ASSERT_TRUE(computed[1].length_warning);
    struct Case {
        print::Language language;
        std::string pod, both;  // the message of the long pod silencer, and of the one with both warnings
        const char* excerpt;    // as pdftotext reads the warning's first words
    };
    const std::string german_pod = "Länge > 1500mm nur in Ausnahmefällen verwenden! Berechnung bringt unzuverlässige "
                                   "Ergebnisse!";
    const std::string english_pod = "Use lengths > 1500 mm only in exceptional cases! The calculation gives unreliable "
                                    "results!";
    for (const Case& k :
         {Case{print::Language::german, german_pod, "Volumenstrom zu groß. " + german_pod, "Länge > 1500mm"},
          Case{print::Language::english, english_pod, "Volume flow too high. " + english_pod, "Use lengths > 1500 mm"}}) {
        SCOPED_TRACE(k.excerpt);
        const char separator = exporting::csv_separator(k.language);
        std::string csv = exporting::schedule_csv(*read.project, computed, k.language).substr(3);
        if (separator == ',') {
            // Read as the German file is read: no field here holds either mark.
            ASSERT_EQ(csv.find(';'), std::string::npos);
            std::replace(csv.begin(), csv.end(), ',', ';');
        }
        const auto records = parse_csv(csv);
        ASSERT_EQ(records.size(), 4u);
        const std::size_t message = column("Meldung");
        EXPECT_EQ(records[1][message], "");
        EXPECT_EQ(records[2][message], k.pod);
        EXPECT_EQ(records[3][message], k.both);

        std::string bytes;
        const fs::path book = dir_ / "pods.xlsx";
        ASSERT_TRUE(exporting::schedule_xlsx(book.string(), *read.project, computed, bytes, k.language));
        write_plain(book, bytes);
        const auto sheet = cells(unzip(book, "xl/worksheets/sheet1.xml"), unzip(book, "xl/sharedStrings.xml"));
        EXPECT_EQ(sheet.count(letters(message) + "2"), 0u);
        EXPECT_EQ(sheet.at(letters(message) + "3"), k.pod);

        const fs::path pdf = dir_ / "pods.pdf";
        ASSERT_TRUE(exporting::write_project_pdf(pdf.string(), *read.project, computed, k.language, {}));
        const auto text = shell("pdftotext -enc UTF-8 -f 1 -l 1 '" + pdf.string() + "' -");
        std::size_t found = 0;
        for (std::size_t at = 0; (at = text.out.find(k.excerpt, at)) != std::string::npos; ++at) ++found;
        EXPECT_EQ(found, 2u) << text.out;
    }
}

// Numbers of any size are written whole: a pressure loss of 30 283 Pa is
// "30283", not 3,028E4, in the CSV file, and the workbook's column is wide
// enough to show it and a far larger one instead of "###".
TEST_F(ExportFiles, LargeNumbersAreWholeInColumnsWideEnough) {
    three_.computed[0].dpv = 30283;
    three_.computed[0].volume_flow = 1e20;
    const auto records = parse_csv(exporting::schedule_csv(three_.project, three_.computed).substr(3));
    EXPECT_EQ(records[1][column("Druckverlust [Pa]")], "30283");
    EXPECT_EQ(records[1][column("Volumenstrom [m³/h]")], "100000000000000000000");

    const fs::path target = dir_ / "gross.xlsx";
    ASSERT_TRUE(exporting::write_schedule_xlsx(target.string(), three_.project, three_.computed));
    const std::string xml = unzip(target, "xl/worksheets/sheet1.xml");
    const auto sheet = cells(xml, unzip(target, "xl/sharedStrings.xml"));
    const std::size_t flow = column("Volumenstrom [m³/h]");
    EXPECT_DOUBLE_EQ(std::stod(sheet.at(letters(flow) + "2")), 1e20) << "a number cell";
    // <col min="11" max="11" width="…"/>: 1-based columns.
    const std::string col = "<col min=\"" + std::to_string(flow + 1) + "\" max=\"" + std::to_string(flow + 1) + "\"";
    const std::size_t at = xml.find(col);
    ASSERT_NE(at, std::string::npos) << xml.substr(0, 2000);
    const std::size_t width_at = xml.find("width=\"", at) + 7;
    EXPECT_GE(std::stod(xml.substr(width_at)), 21.0) << "21 digits";
}

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    test_support::use_built_xlsx_module(SILENCER_BUILT_XLSX_MODULE);
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
