// SPDX-License-Identifier: MIT
// silencer-cli project, in process: a project file read, its positions
// computed as compute_positions computes them, the readable schedule and
// the JSON, the schedule's CSV and Excel files, and every file the command
// must refuse with a message that names it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/project_files.hpp"
#include "files/safe_file.hpp"
#include "project/positions.hpp"
#include "project/project_file.hpp"
#include "support/cli_run.hpp"
#include "support/files.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test_support::Outcome;
using test_support::read_file;
using test_support::run;
using test_support::TempDir;
using test_support::write_plain;

// Three positions, the second of them with a size that is not in the
// catalogue; the third's flow is above the warning limit.
const std::string three_positions = R"({"format": "silencer-project", "version": 1,
  "project": {"name": "Neubau Labor", "object": "Haus B", "planner": "Büro Süd", "date": "2026-12-13"},
  "positions": [
    {"number": "1.01", "name": "Zuluft Halle 3", "quantity": 2,
     "silencer": {"family": "blx", "flow": 5000, "variant": 0, "width": 600, "height": 600, "length": 1000}},
    {"number": "1.02", "name": "Abluft Labor", "quantity": 1,
     "silencer": {"family": "dmq", "flow": 1200, "packing": 1, "dn": 300, "length": 1000}},
    {"number": "2.01", "name": "Technik\nzentrale", "quantity": 4,
     "silencer": {"family": "dmqk", "flow": 95000.5, "dn": 1000, "length": 1600}}]})";

// "name" with its quotation marks, as the messages quote a file.
std::string in_quotes(const std::string& name) {
    std::string q = "\"";
    q.append(name).push_back('"');
    return q;
}

bool contains(const std::string& haystack, const std::string& needle) {
    return haystack.find(needle) != std::string::npos;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream s(text);
    for (std::string line; std::getline(s, line);) lines.push_back(line);
    return lines;
}

std::optional<double> optional_number(const json& j, const char* key) {
    if (!j.contains(key) || j[key].is_null()) return std::nullopt;
    return j[key].get<double>();
}

class ProjectCommand : public ::testing::Test {
protected:
    void SetUp() override { test_support::use_built_xlsx_module(SILENCER_BUILT_XLSX_MODULE); }

    TempDir dir;
    std::string file(const std::string& name, const std::string& content) {
        const fs::path p = dir.path / name;
        write_plain(p, content);
        return p.string();
    }
};

}  // namespace

TEST_F(ProjectCommand, JsonEqualsTheComputedPositions) {
    const std::string path = file("labor.sdproj", three_positions);
    const Outcome r = run({"project", path, "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    ASSERT_EQ(lines_of(r.out).size(), 1u) << r.out;
    const json j = json::parse(r.out);

    const project::ReadResult read = project::parse_project(three_positions, path);
    ASSERT_TRUE(read.project) << read.message;
    const std::vector<project::ComputedPosition> expected = project::compute_positions(*read.project);
    EXPECT_EQ(j["project"]["name"], "Neubau Labor");
    EXPECT_EQ(j["project"]["planner"], "Büro Süd");
    EXPECT_EQ(j["faulty"], 1);
    ASSERT_EQ(j["positions"].size(), 3u);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const json& p = j["positions"][i];
        const project::ComputedPosition& c = expected[i];
        const project::Position& pos = read.project->positions[i];
        SCOPED_TRACE(pos.number);
        EXPECT_EQ(p["number"], pos.number);
        EXPECT_EQ(p["name"], pos.name);
        EXPECT_EQ(p["quantity"], pos.quantity);
        EXPECT_EQ(p["ok"], c.ok);
        EXPECT_EQ(p["message"], c.message);
        EXPECT_EQ(p["family"], c.family_key);
        if (!c.ok) {
            // Nothing computed is reported for a refused position.
            EXPECT_FALSE(p.contains("designation")) << p;
            EXPECT_FALSE(p.contains("de")) << p;
            continue;
        }
        EXPECT_EQ(p["designation"], c.designation);
        EXPECT_EQ(p["flow"].get<double>(), c.volume_flow);
        const bool round = c.family == project::PositionFamily::dmq || c.family == project::PositionFamily::dmqk;
        EXPECT_EQ(p[round ? "dn" : "b"].get<double>(), round ? c.diameter : c.width);
        EXPECT_EQ(p[round ? "da" : "h"].get<double>(), round ? c.outer_diameter : c.height);
        EXPECT_EQ(p["l"].get<double>(), c.length);
        EXPECT_EQ(p["c0"].get<double>(), c.c0);
        EXPECT_EQ(optional_number(p, "c_spalt"), c.c_spalt);
        EXPECT_EQ(p.contains("c_spalt"), !round);
        EXPECT_EQ(p["dpv"].get<double>(), c.dpv);
        EXPECT_EQ(optional_number(p, "lw"), c.lw);
        ASSERT_EQ(p["de"].size(), 8u);
        for (std::size_t b = 0; b < 8; ++b) EXPECT_EQ(p["de"][b].get<double>(), c.de[b]);
        EXPECT_EQ(p["m_pvc"].get<double>(), c.m_pvc);
        EXPECT_EQ(p["m_pps"].get<double>(), c.m_pps);
        EXPECT_EQ(p["warnings"].get<std::vector<std::string>>(), c.warnings);
    }
    // The flow with a fraction reads back as the file gave it; its warnings.
    EXPECT_EQ(j["positions"][2]["flow"].get<double>(), 95000.5);
    EXPECT_EQ(j["positions"][2]["warnings"].size(), 2u);
    EXPECT_EQ(j["positions"][1]["message"],
              "Nenndurchmesser 300 gibt es für DMQ nicht; gültig: 75, 90, 110, 125, 140, 160, 180, 200, 225, 250, "
              "280, 315, 355, 400, 450, 500, 560, 630, 710, 800");
}

TEST_F(ProjectCommand, ReadableScheduleHasOneLinePerPosition) {
    const Outcome r = run({"project", file("labor.sdproj", three_positions)});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    const std::vector<std::string> lines = lines_of(r.out);
    // Head, blank line, table header and three rows, blank line, summary, two warnings.
    ASSERT_EQ(lines.size(), 13u) << r.out;
    EXPECT_EQ(lines[0], "Projekt: Neubau Labor");
    EXPECT_EQ(lines[2], "Planer: Büro Süd");
    EXPECT_TRUE(lines[5].starts_with("Pos.  Name")) << lines[5];
    EXPECT_TRUE(contains(lines[5], "Δp/Pa")) << lines[5];
    EXPECT_TRUE(lines[6].starts_with("1.01  Zuluft Halle 3")) << lines[6];
    EXPECT_TRUE(contains(lines[6], "BLX 200 - 600 x 600 x 1000")) << lines[6];
    // The refused position: its message in place of the values.
    EXPECT_TRUE(lines[7].starts_with("1.02  Abluft Labor")) << lines[7];
    EXPECT_TRUE(contains(lines[7], "Fehler: Nenndurchmesser 300 gibt es für DMQ nicht;")) << lines[7];
    // A line break in a name does not break the position's line.
    EXPECT_TRUE(lines[8].starts_with("2.01  Technik zentrale")) << lines[8];
    EXPECT_TRUE(contains(lines[8], "DMQ-K - 1000 x 1600")) << lines[8];
    EXPECT_TRUE(contains(lines[8], "95001")) << lines[8];  // the flow, whole m³/h
    EXPECT_EQ(lines[10], "3 Positionen, davon 1 nicht berechenbar.");
    EXPECT_EQ(lines[11], "Warnung (Pos. 2.01): Volumenstrom zu groß");
    EXPECT_TRUE(lines[12].starts_with("Warnung (Pos. 2.01): Länge > 1500mm")) << lines[12];
    // The values stand in their columns: the designation column starts in
    // the same place on both computed rows.
    EXPECT_EQ(lines[6].find("BLX"), lines[8].find("DMQ-K"));

    const Outcome empty = run({"project", file("leer.sdproj", R"({"format": "silencer-project", "version": 1})")});
    EXPECT_EQ(empty.code, 0) << empty.err;
    EXPECT_EQ(empty.out, "Keine Positionen.\n");
}

// A file that cannot be read, is no project or is broken: a message that
// names the file and says what is wrong, exit status 1, nothing on the
// standard output.
TEST_F(ProjectCommand, UnreadableBrokenAndHostileFilesAreRefused) {
    const std::string head = R"({"format": "silencer-project", "version": 1, )";
    const std::string blx = R"("silencer": {"family": "blx", "flow": 5000, "variant": 0, "width": 600, "height": 600, "length": 1000})";
    struct Case {
        std::string name;
        std::string content;  // empty: the path is made otherwise
        std::string message;
    };
    const std::vector<Case> cases{
        {"truncated.sdproj", three_positions.substr(0, three_positions.size() / 2), "kein gültiges JSON (Fehler bei Byte"},
        {"positions.sdproj", head + R"("positions": {"1.01": {}}})", "\"positions\" ist keine Liste"},
        {"silencer.sdproj", head + R"("positions": [{"number": "1", "silencer": "blx"}]})",
         "Position 1: \"silencer\" ist kein Objekt"},
        {"number.sdproj", head + R"("positions": [{"number": 101, )" + blx + "}]}",
         "Position 1: \"number\" ist kein Text"},
        {"quantity.sdproj", head + R"("positions": [{"quantity": 1e300, )" + blx + "}]}",
         "Position 1: \"quantity\" muss eine ganze Zahl von 1 bis 100000 sein"},
        {"overflow.sdproj", head + R"("positions": [{"quantity": 1e400, )" + blx + "}]}", "kein gültiges JSON"},
        {"hours.sdproj", head + R"("project": {"energy": {"hours": 1e308}}})",
         "Projekt, Energie: \"hours\" liegt außerhalb des zulässigen Bereichs"},
        {"name.sdproj", head + R"("positions": [{"name": ")" + std::string(10 << 20, 'x') + "\", " + blx + "}]}",
         "Position 1: \"name\" ist zu lang (höchstens 2000 Zeichen)"},
        {"newer.sdproj", R"({"format": "silencer-project", "version": 2, "positions": []})",
         "stammt aus einer neueren Programmversion (Format-Version 2); dieses Programm liest Version 1."},
        {"other.json", R"({"family": "blx", "flow": 5000})", "ist keine Projektdatei (\"format\""},
        {"empty.sdproj", " ", "kein gültiges JSON"},
        {"missing.sdproj", "", "kann nicht gelesen werden: Die Datei oder das Verzeichnis gibt es nicht."},
        {"folder.sdproj", "", "kann nicht gelesen werden: sie ist ein Verzeichnis."},
        {"fifo.sdproj", "", "kann nicht gelesen werden: sie ist keine reguläre Datei."},
    };
    fs::create_directory(dir.path / "folder.sdproj");
    ASSERT_EQ(::mkfifo((dir.path / "fifo.sdproj").c_str(), 0600), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path p = dir.path / c.name;
        if (!c.content.empty()) write_plain(p, c.content);
        for (const bool json : {false, true}) {
            const Outcome r = json ? run({"project", p.string(), "--json"}) : run({"project", p.string()});
            EXPECT_EQ(r.code, 1);
            EXPECT_TRUE(r.out.empty()) << r.out.substr(0, 200);
            EXPECT_TRUE(r.err.starts_with("Fehler: Die ")) << r.err;
            EXPECT_TRUE(contains(r.err, in_quotes(p.string()))) << r.err;
            EXPECT_TRUE(contains(r.err, c.message)) << r.err;
            EXPECT_LT(r.err.size(), 600u);  // the message, not the file
        }
    }
}

TEST_F(ProjectCommand, UsageErrors) {
    const std::string path = file("labor.sdproj", three_positions);
    struct Case {
        test_support::Args args;
        const char* message;
    };
    const std::vector<Case> cases{
        {{"project"}, "Keine Projektdatei angegeben."},
        {{"project", "--json"}, "Keine Projektdatei angegeben."},
        {{"project", path, path}, "nur eine Projektdatei"},
        {{"project", path, "--pdf"}, "Die Option --pdf braucht einen Wert."},
        {{"project", path, "--csv", "--json"}, "Die Option --csv braucht einen Wert."},
        {{"project", path, "--fast"}, "Unbekannte Option '--fast' für project."},
        {{"project", path, "-x"}, "Unbekannte Option '-x' für project."},
        {{"project", path, "--pdf", "a.pdf", "--lang", "fr"}, "Sprache 'fr' gibt es nicht; gültig: de, en."},
        {{"project", path, "--lang", "en"}, "Die Option --lang gilt nur für --pdf, --csv und --xlsx."},
        {{"project", path, "--csv", "a.csv", "--csv=b.csv"}, "Die Option --csv ist mehrfach angegeben."},
        {{"project", path, "--xlsx="}, "Die Option --xlsx braucht einen Dateinamen."},
        {{"project", path, "--csv", "-"}, "die Standardausgabe (-) geht hier nicht"},
        {{"project", path, "--csv", "a", "--xlsx", "a"}, "Zwei Ausgaben nennen dieselbe Datei"},
    };
    for (const Case& c : cases) {
        std::string cmd;
        for (const std::string& a : c.args) cmd += a + " ";
        SCOPED_TRACE(cmd);
        const Outcome r = run(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_TRUE(r.err.starts_with("Fehler: ")) << r.err;
        EXPECT_TRUE(contains(r.err, c.message)) << r.err;
        EXPECT_TRUE(contains(r.err, "Hilfe: silencer-cli project --help")) << r.err;
    }
    // Nothing was written by any of them.
    EXPECT_EQ(test_support::entries(dir.path), (std::set<std::string>{"labor.sdproj"}));
    // -h where an option stands is the help; as a file option's value it is a file name.
    const Outcome help = run({"project", path, "-h"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(contains(help.out, "Aufruf:")) << help.out;
    EXPECT_TRUE(contains(help.out, "\"format\": \"silencer-project\"")) << help.out;
}

TEST_F(ProjectCommand, ScheduleFilesAreWrittenAndNamed) {
    const std::string path = file("labor.sdproj", three_positions);
    const fs::path csv = dir.path / "liste.csv";
    const fs::path xlsx = dir.path / "liste.xlsx";
    const Outcome r = run({"project", path, "--csv", csv.string(), "--xlsx=" + xlsx.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    EXPECT_EQ(r.out, "CSV-Datei geschrieben: " + csv.string() + "\nExcel-Arbeitsmappe geschrieben: " + xlsx.string() +
                         "\n");
    // One header row and a row per position, the refused one included.
    const std::string text = read_file(csv);
    EXPECT_TRUE(text.starts_with("\xEF\xBB\xBF")) << text.substr(0, 40);
    std::size_t rows = 0;
    for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) ++rows;
    EXPECT_EQ(rows, 4u) << text;
    EXPECT_TRUE(contains(text, "Nenndurchmesser 300 gibt es für DMQ nicht")) << text;
    EXPECT_TRUE(read_file(xlsx).starts_with("PK")) << "no zip archive";

    // With --json the standard output is the JSON alone.
    const Outcome json_run = run({"project", path, "--json", "--csv", csv.string()});
    ASSERT_EQ(json_run.code, 0) << json_run.err;
    EXPECT_EQ(json::parse(json_run.out)["faulty"], 1);
}

// --lang en makes every file English (the window's export in English runs
// it so): the CSV file's headers and messages, its decimal point and the
// commas between its fields; the workbook's sheets. Without it they are
// German.
TEST_F(ProjectCommand, LangMakesTheScheduleFilesEnglish) {
    const std::string path = file("labor.sdproj", three_positions);
    const fs::path csv = dir.path / "list.csv";
    const fs::path xlsx = dir.path / "list.xlsx";
    struct Case {
        test_support::Args lang;
        const char* header;
        const char* refused;  // the second position's message
        const char* warned;   // the third's warnings begin so
    };
    for (const Case& k : {Case{{}, "\xEF\xBB\xBFPos.;Bezeichnung;Stück;", "Nenndurchmesser 300 gibt es für DMQ nicht",
                               "Volumenstrom zu groß. Länge > 1500mm"},
                          Case{{"--lang", "en"}, "\xEF\xBB\xBFItem,Name,Quantity,",
                               "Nominal diameter 300 does not exist for DMQ; valid: 75, 90,",
                               "Volume flow too high. Use lengths > 1500 mm"}}) {
        SCOPED_TRACE(k.header);
        test_support::Args args{"project", path, "--csv", csv.string(), "--xlsx", xlsx.string()};
        args.insert(args.end(), k.lang.begin(), k.lang.end());
        const Outcome r = run(args);
        ASSERT_EQ(r.code, 0) << r.err;
        const std::string text = read_file(csv);
        EXPECT_TRUE(text.starts_with(k.header)) << text.substr(0, 80);
        EXPECT_TRUE(contains(text, k.refused)) << text;
        EXPECT_TRUE(contains(text, k.warned)) << text;
        const bool english = !k.lang.empty();
        // The third position's inlet velocity in the file's decimal mark.
        EXPECT_TRUE(contains(text, english ? ",33.6," : ";33,6;")) << text;
        EXPECT_TRUE(read_file(xlsx).starts_with("PK"));
    }
}

TEST_F(ProjectCommand, FilesThatCannotBeWrittenEndTheRun) {
    const std::string path = file("labor.sdproj", three_positions);
    fs::create_directory(dir.path / "ordner.csv");
    const fs::path later = dir.path / "liste.xlsx";
    struct Case {
        test_support::Args args;
        int code;
        std::string message;
    };
    const std::vector<Case> cases{
        // A directory is no place for the file: refused, as a usage error.
        {{"project", path, "--csv", (dir.path / "ordner.csv").string(), "--xlsx", later.string()}, 2,
         in_quotes((dir.path / "ordner.csv").string())},
        // A folder that does not exist: the write fails.
        {{"project", path, "--csv", (dir.path / "fehlt" / "liste.csv").string(), "--xlsx", later.string()}, 1,
         in_quotes((dir.path / "fehlt" / "liste.csv").string())},
        {{"project", path, "--xlsx", (dir.path / "fehlt" / "liste.xlsx").string()}, 1, "liste.xlsx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[3]);
        const Outcome r = run(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_TRUE(r.err.starts_with("Fehler: ")) << r.err;
        EXPECT_TRUE(contains(r.err, c.message)) << r.err;
        // The run ends at the first file it cannot write.
        EXPECT_FALSE(fs::exists(later));
    }
}

// The Excel writer is a module loaded only for --xlsx. Without it the
// workbook fails with status 1 and a message naming the file and the
// module, and nothing is written; the CSV does not need it.
TEST_F(ProjectCommand, WorkbookWithoutTheExcelModuleFails) {
    const std::string path = file("labor.sdproj", three_positions);
    const fs::path missing = dir.path / "fehlt" / "silencer-xlsx.so";
    const test_support::ScopedVariable module("SILENCER_XLSX_MODULE", missing.string());
    const fs::path xlsx = dir.path / "liste.xlsx";
    const Outcome r = run({"project", path, "--xlsx", xlsx.string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_EQ(r.err, "Fehler: Die Datei \"" + xlsx.string() +
                         "\" kann nicht geschrieben werden: Das Excel-Modul silencer-xlsx.so ist nicht installiert "
                         "(gesucht: " + missing.string() + ").\n");
    EXPECT_EQ(test_support::entries(dir.path), (std::set<std::string>{"labor.sdproj"}));
    // English outputs asked for: the failure is told in English too.
    const Outcome en = run({"project", path, "--xlsx", xlsx.string(), "--lang", "en"});
    EXPECT_EQ(en.code, 1);
    EXPECT_EQ(en.err, "Error: The file \"" + xlsx.string() +
                          "\" cannot be written: The Excel module silencer-xlsx.so is not installed (looked for: " +
                          missing.string() + ").\n");
    EXPECT_EQ(test_support::entries(dir.path), (std::set<std::string>{"labor.sdproj"}));

    const fs::path csv = dir.path / "liste.csv";
    const Outcome c = run({"project", path, "--csv", csv.string()});
    EXPECT_EQ(c.code, 0) << c.err;
    EXPECT_TRUE(fs::exists(csv));
}

// The built program does not link the Excel library (it would cost every
// start its relocations) and finds the module next to itself.
TEST_F(ProjectCommand, BuiltProgramLoadsTheExcelModuleFromBesideItself) {
    const auto needed = test_support::shell("readelf -d '" + std::string(SILENCER_CLI_PATH) + "'");
    ASSERT_EQ(needed.code, 0) << needed.out;
    EXPECT_TRUE(contains(needed.out, "libQt6Core")) << needed.out;
    EXPECT_FALSE(contains(needed.out, "xlsxwriter")) << needed.out;

    const std::string path = file("labor.sdproj", three_positions);
    const fs::path xlsx = dir.path / "liste.xlsx";
    const auto written = test_support::shell("env -u SILENCER_XLSX_MODULE '" + std::string(SILENCER_CLI_PATH) +
                                             "' project '" + path + "' --xlsx '" + xlsx.string() + "' 2>&1");
    EXPECT_EQ(written.code, 0) << written.out;
    EXPECT_TRUE(read_file(xlsx).starts_with("PK")) << "no zip archive";
}

// An output that is the project file itself, under any name, or the same
// file as another output: refused before anything is written, with a
// message that names both, exit status 2. Files are compared as files: a
// "./", a "..", a link or a hard link is no other file.
TEST_F(ProjectCommand, OutputsThatAreTheInputOrEachOtherAreRefused) {
    const std::string input = file("p.sdproj", three_positions);
    const std::string d = dir.path.string();
    fs::create_directory(dir.path / "sub");
    fs::create_symlink("p.sdproj", dir.path / "link.csv");
    fs::create_hard_link(dir.path / "p.sdproj", dir.path / "hard.xlsx");
    file("c.csv", "alte Liste");
    fs::create_symlink("c.csv", dir.path / "c-link.xlsx");
    const std::set<std::string> before = test_support::entries(dir.path);
    struct Case {
        test_support::Args outputs;
        std::string first, second;  // the two names the message gives
    };
    const std::vector<Case> cases{
        {{"--csv", input}, input, input},
        {{"--xlsx", d + "/./p.sdproj"}, d + "/./p.sdproj", input},
        {{"--pdf", d + "/sub/../p.sdproj"}, d + "/sub/../p.sdproj", input},
        {{"--csv", d + "/link.csv"}, d + "/link.csv", input},
        {{"--xlsx", d + "/hard.xlsx"}, d + "/hard.xlsx", input},
        {{"--csv", d + "/neu.csv", "--xlsx", d + "/./neu.csv"}, d + "/neu.csv", d + "/./neu.csv"},
        {{"--csv", d + "/sub/../b.csv", "--pdf", d + "/b.csv"}, d + "/sub/../b.csv", d + "/b.csv"},
        {{"--csv", d + "/c.csv", "--xlsx", d + "/c-link.xlsx"}, d + "/c.csv", d + "/c-link.xlsx"},
    };
    for (const Case& c : cases) {
        std::string cmd;
        for (const std::string& a : c.outputs) cmd += a + " ";
        SCOPED_TRACE(cmd);
        test_support::Args args{"project", input};
        args.insert(args.end(), c.outputs.begin(), c.outputs.end());
        const Outcome r = run(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_TRUE(r.err.starts_with("Fehler: Die Ausgabe")) << r.err;
        EXPECT_TRUE(contains(r.err, in_quotes(c.first))) << r.err;
        EXPECT_TRUE(contains(r.err, in_quotes(c.second))) << r.err;
        EXPECT_EQ(read_file(input), three_positions);
        EXPECT_EQ(read_file(dir.path / "c.csv"), "alte Liste");
        EXPECT_EQ(test_support::entries(dir.path), before);
        EXPECT_TRUE(fs::is_empty(dir.path / "sub"));
    }
}

// The outputs of one command are one unit: every target is checked and
// every content made before the first file is replaced, so a fault in any
// of them leaves all of them as they were.
TEST_F(ProjectCommand, OutputsOfOneCommandAreOneUnit) {
    const std::string input = file("p.sdproj", three_positions);
    const std::string csv = file("c.csv", "alte Liste");
    const std::string xlsx = file("x.xlsx", "alte Mappe");
    fs::create_directory(dir.path / "ordner.pdf");
    const std::set<std::string> before = test_support::entries(dir.path);
    struct Case {
        test_support::Args outputs;
        const char* module;  // the Excel module to use; nullptr: the built one
        int code;
        std::string says;
    };
    const std::vector<Case> cases{
        {{"--csv", csv, "--xlsx", "/dev/null"}, nullptr, 2, "\"/dev/null\" kann nicht geschrieben werden"},
        {{"--csv", csv, "--pdf", (dir.path / "fehlt" / "x.pdf").string()}, nullptr, 1,
         "Die Datei oder das Verzeichnis gibt es nicht."},
        {{"--csv", csv, "--xlsx", xlsx, "--pdf", (dir.path / "ordner.pdf").string()}, nullptr, 2,
         "Das Ziel ist ein Verzeichnis."},
        {{"--csv", csv, "--xlsx", xlsx}, SILENCER_TEST_XLSX_CRASH, 1, "ist abgestürzt"},
    };
    for (const Case& c : cases) {
        std::string cmd;
        for (const std::string& a : c.outputs) cmd += a + " ";
        SCOPED_TRACE(cmd);
        std::optional<test_support::ScopedVariable> module;
        if (c.module) module.emplace("SILENCER_XLSX_MODULE", c.module);
        test_support::Args args{"project", input};
        args.insert(args.end(), c.outputs.begin(), c.outputs.end());
        const Outcome r = run(args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_TRUE(contains(r.err, c.says)) << r.err;
        EXPECT_TRUE(r.err.ends_with(" Keine der Dateien wurde geschrieben.\n")) << r.err;
        EXPECT_EQ(read_file(csv), "alte Liste");
        EXPECT_EQ(read_file(xlsx), "alte Mappe");
        EXPECT_EQ(test_support::entries(dir.path), before);
        EXPECT_TRUE(fs::is_empty(dir.path / "ordner.pdf"));
    }
}

// Renames that fail after others succeeded cannot be taken back: the
// message says which files were written and which were not.
TEST_F(ProjectCommand, ARenameThatFailsAfterAnotherNamesWhatWasWritten) {
    struct SecondRenameFails : files::Syscalls {
        int renames = 0;
        int renameat(int from_dir, const char* from, int to_dir, const char* to) override {
            if (++renames == 2) {
                errno = EIO;
                return -1;
            }
            return Syscalls::renameat(from_dir, from, to_dir, to);
        }
    };
    const std::string input = file("p.sdproj", three_positions);
    const std::string csv = file("c.csv", "alte Liste");
    const std::string xlsx = file("x.xlsx", "alte Mappe");
    const std::set<std::string> before = test_support::entries(dir.path);
    const project::ReadResult read = project::parse_project(three_positions, input);
    ASSERT_TRUE(read.project) << read.message;
    const auto computed = project::compute_positions(*read.project);
    silencer_cli::ProjectOutputs outputs;
    outputs.csv = csv;
    outputs.xlsx = xlsx;
    SecondRenameFails faults;
    const silencer_cli::OutputsWritten w =
        silencer_cli::write_project_outputs(outputs, {input, files::identify(input)}, *read.project, computed, &faults);
    EXPECT_EQ(w.status, 1);
    EXPECT_EQ(w.message, "Die Datei " + in_quotes(xlsx) + " kann nicht geschrieben werden: Ein-/Ausgabefehler. "
                         "Geschrieben: " + in_quotes(csv) + "; nicht geschrieben: " + in_quotes(xlsx) + ".");
    EXPECT_TRUE(read_file(csv).starts_with("\xEF\xBB\xBF")) << "the CSV is the new one";
    EXPECT_EQ(read_file(xlsx), "alte Mappe");
    EXPECT_EQ(test_support::entries(dir.path), before);
}

// The built program with an Excel module cut short (it used to die of
// SIGBUS, exit status 135) and with one that fails the way the library
// fails on a full disk, printing English lines: a German message alone,
// exit status 1, nothing written.
TEST_F(ProjectCommand, BuiltProgramWithABrokenExcelModule) {
    const std::string input = file("p.sdproj", three_positions);
    const std::string built = read_file(SILENCER_BUILT_XLSX_MODULE);
    const std::string cut = file("halb.so", built.substr(0, built.size() / 2));
    const std::string csv = file("c.csv", "alte Liste");
    const std::string xlsx = file("x.xlsx", "alte Mappe");
    const std::set<std::string> before = test_support::entries(dir.path);
    struct Case {
        std::string module;
        std::string reason;
    };
    const std::vector<Case> cases{
        {cut, "Das Excel-Modul " + cut + " lässt sich nicht laden (die Datei ist unvollständig: " +
                  std::to_string(built.size() / 2) + " Bytes, ihr Inhalt reicht bis Byte " +
                  std::to_string(built.size()) + ")."},
        {SILENCER_TEST_XLSX_NOISY, "Kein Speicherplatz mehr auf dem Gerät."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        const auto r = test_support::shell("SILENCER_XLSX_MODULE='" + c.module + "' '" + SILENCER_CLI_PATH +
                                           "' project '" + input + "' --csv '" + csv + "' --xlsx '" + xlsx +
                                           "' 2>&1");
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, "Fehler: Die Datei " + in_quotes(xlsx) + " kann nicht geschrieben werden: " + c.reason +
                             " Keine der Dateien wurde geschrieben.\n");
        EXPECT_EQ(read_file(csv), "alte Liste");
        EXPECT_EQ(read_file(xlsx), "alte Mappe");
        EXPECT_EQ(test_support::entries(dir.path), before);
    }
}
