// Datasheets from the command line: real PDF files written through run_cli,
// read back with pdftotext, and the failures that must leave files alone.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.hpp"
#include "print/pdf_export.hpp"

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

Outcome run(const Args& args) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const int code = silencer_cli::run_cli(args, in, out, err);
    return {code, out.str(), err.str()};
}

Args with(Args args, std::initializer_list<std::string> more) {
    args.insert(args.end(), more);
    return args;
}

// The sizes of the command-line tests, as datasheets.
const Args blx_default{"datasheet", "blx",    "--flow",   "5000", "--variant", "0",
                       "--width",   "600",    "--height", "600",  "--length",  "1000"};
const Args blxv_default{"datasheet", "blxv", "--flow",   "5000", "--thickness", "200", "--width", "600",
                        "--height",  "600",  "--length", "1000", "--splitters", "2"};
const Args dmq_default{"datasheet", "dmq", "--flow", "5000", "--packing", "1", "--dn", "315", "--length", "1000"};
const Args dmqk_default{"datasheet", "dmqk", "--flow", "5000", "--dn", "500", "--length", "1000"};

std::string read_file(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& p, const std::string& content) {
    std::ofstream f(p, std::ios::binary);
    f << content;
}

std::set<std::string> entries(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

// The standard output and exit status of a shell command.
struct Shell {
    int code;
    std::string out;
};

Shell shell(const std::string& command) {
    FILE* p = popen(command.c_str(), "r");
    if (!p) return {-1, ""};
    std::string out;
    std::array<char, 4096> buf{};
    for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;) out.append(buf.data(), n);
    const int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

std::string find_on_path(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const fs::path candidate = fs::path(dir.empty() ? "." : dir) / tool;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

// Blanks collapsed, both ends trimmed: pdftotext spaces words by their
// position on the page, not by the blanks of the drawn text.
std::string normalise(std::string_view line) {
    std::string s;
    for (char c : line) {
        const bool blank = c == ' ' || c == '\f' || c == '\t';
        if (blank && (s.empty() || s.back() == ' ')) continue;
        s.push_back(blank ? ' ' : c);
    }
    if (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Each file gets a directory of its own, removed afterwards.
class DatasheetFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "silencer_pdf_XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

// Sheets read back as text, line by line in page order.
class DatasheetText : public DatasheetFiles {
protected:
    void SetUp() override {
        DatasheetFiles::SetUp();
        pdftotext_ = find_on_path("pdftotext");
        ASSERT_FALSE(pdftotext_.empty())
            << "pdftotext is not on PATH: install poppler-utils (scripts/deps.sh does); the datasheet texts "
               "cannot be checked without it";
    }

    // Writes the sheet of `args` (plus --out) and returns its normalised
    // non-empty text lines; the run must succeed without a message.
    std::vector<std::string> sheet(const Args& args, const std::string& name = "sheet.pdf") {
        const fs::path pdf = dir_ / name;
        const Outcome r = run(with(args, {"--out", pdf.string()}));
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, "Datenblatt geschrieben: " + pdf.string() + "\n");
        EXPECT_EQ(r.err, "");
        return text(pdf);
    }

    std::vector<std::string> text(const fs::path& pdf) {
        const Shell s = shell("'" + pdftotext_ + "' -layout -enc UTF-8 '" + pdf.string() + "' - 2>&1");
        EXPECT_EQ(s.code, 0) << s.out;
        std::vector<std::string> lines;
        std::istringstream in(s.out);
        for (std::string line; std::getline(in, line);)
            if (std::string n = normalise(line); !n.empty()) lines.push_back(std::move(n));
        return lines;
    }

    std::string pdftotext_;
};

// The index of the first line containing `needle` (normalised too).
std::optional<std::size_t> find_line(const std::vector<std::string>& lines, std::string_view needle) {
    const std::string n = normalise(needle);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(n) != std::string::npos) return i;
    return std::nullopt;
}

// A line that is a date alone, 13.12.2026.
bool is_date(const std::string& line) {
    if (line.size() != 10 || line[2] != '.' || line[5] != '.') return false;
    for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (line[i] < '0' || line[i] > '9') return false;
    return true;
}

std::string dump(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += "  | " + l + "\n";
    return s;
}

// ---------------------------------------------------------------------------
// What the sheets show

TEST_F(DatasheetText, GermanBlxSheetHasItsLinesInPageOrder) {
    // A file already there is replaced.
    write_file(dir_ / "sheet.pdf", "alter Inhalt");
    const std::string before = print::today_text().toStdString();
    const auto lines = sheet(with(blx_default, {"--lang", "de", "--object", "Klärwerk Süd, Angebot 4711"}));
    const std::string after = print::today_text().toStdString();

    const std::string pdf = read_file(dir_ / "sheet.pdf");
    ASSERT_TRUE(pdf.starts_with("%PDF")) << pdf.substr(0, 20);
    EXPECT_NE(pdf.find("%%EOF", pdf.size() - std::min<std::size_t>(pdf.size(), 32)), std::string::npos);

    // From the top of the page to the bottom.
    const std::vector<std::string> in_order{
        "TERVANIK",
        " Kunststoff-Kulissen-Schalldämpfer",
        " Tervanik Lufttechnik - Baureihe BLX",
        " Objekt: Klärwerk Süd, Angebot 4711",
        " Kulissendicke: 200 mm",
        "BLX 200 - 600 x 600 x 1000  PVC / PPs",
        "Volumenstrom : 5000 m³/h",
        "Spaltgeschwindigkeit : 11,6 m/s",
        "Druckverlust : 89 Pa (1.2kg/m³)",
        "Kulissenzahl : 2",
        "Masse PVC : 52 kg",
        "PPs : 40 kg",
        " Oktavdämpfung",
        "63 125 250 500 1000 2000 4000 8000 Hz",
        "3 9 20 29 37 29 20 16 dB",
        "Eigengeräusch: 48 dB(A)",
        "TERVANIK GmbH Lufttechnik  Neustadt  + www.tervanik.de",
    };
    std::optional<std::size_t> previous;
    for (const std::string& expected : in_order) {
        const auto at = find_line(lines, expected);
        ASSERT_TRUE(at) << "missing: " << expected << "\n" << dump(lines);
        if (previous) {
            EXPECT_GT(*at, *previous) << expected << " is not below the line before it\n" << dump(lines);
        }
        previous = at;
    }
    EXPECT_EQ(lines.front(), "TERVANIK");
    EXPECT_TRUE(lines[1] == before || lines[1] == after) << "date line: " << lines[1];
    EXPECT_EQ(lines[2], "Kunststoff-Kulissen-Schalldämpfer");
    EXPECT_EQ(lines.back(), "17.1 TERVANIK GmbH Lufttechnik Neustadt + www.tervanik.de");
    EXPECT_FALSE(find_line(lines, "EUR")) << dump(lines);
}

TEST_F(DatasheetText, EachKindAndLanguageHasItsHeadLines) {
    struct Case {
        Args args;
        const char* lang;
        const char* title;        // the whole line
        const char* series;
        const char* object;
        const char* designation;
        const char* noise;        // nullptr: the kind has no self-noise line
        const char* edition;      // the whole bottom line starts with it
    };
    const std::vector<Case> cases{
        {blx_default, "de", "Kunststoff-Kulissen-Schalldämpfer", "Tervanik Lufttechnik - Baureihe BLX", "Objekt:",
         "BLX 200 - 600 x 600 x 1000 PVC / PPs", "Eigengeräusch: 48 dB(A)", "17.1 TERVANIK"},
        {blx_default, "en", "Plastic Attenuator with Splitters", "Tervanik Lufttechnik - Series BLX", "Object:",
         "BLX 200 - 600 x 600 x 1000 PVC / PPs", "sound level (noise of attenuator): 48 dB(A)", "17.1 TERVANIK"},
        {blxv_default, "de", "Kunststoff-Kulissen-Schalldämpfer", "Tervanik Lufttechnik - Baureihe BLX", "Objekt:",
         "BLX 200 - 600 x 600 x 1000 PVC / PPs", "Eigengeräusch: ", "17.1 v TERVANIK"},
        {blxv_default, "en", "Plastic Attenuator with Splitters", "Tervanik Lufttechnik - Series BLX", "Object:",
         "BLX 200 - 600 x 600 x 1000 PVC / PPs", "sound level (noise of attenuator): ", "17.1 v TERVANIK"},
        {dmq_default, "de", "Kunststoff-Rohr-Schalldämpfer", "Tervanik Lufttechnik - Baureihe DMQ", "Objekt:",
         "DMQ - 315 x 1000 PVC / PPs", nullptr, "17.1 TERVANIK"},
        {dmq_default, "en", "Cylindrical Plastic Attenuator", "Tervanik Lufttechnik - Series DMQ", "Object:",
         "DMQ - 315 x 1000 PVC / PPs", nullptr, "17.1 TERVANIK"},
        {dmqk_default, "de", "Kunststoff-Rohr-Schalldämpfer mit Kern", "Tervanik Lufttechnik - Baureihe DMQ-K",
         "Objekt:", "DMQ-K - 500 x 1000 PVC / PPs", "Eigengeräusch: 41 dB(A)", "17.1 TERVANIK"},
        {dmqk_default, "en", "Cylindrical Plastic Attenuator with pod", "Tervanik Lufttechnik - Series DMQ-K",
         "Object:", "DMQ-K - 500 x 1000 PVC / PPs", "sound level: 41 dB(A)", "17.1 TERVANIK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.lang);
        const auto lines = sheet(with(c.args, {"--lang", c.lang}));
        ASSERT_GE(lines.size(), 4u) << dump(lines);
        EXPECT_EQ(lines[2], c.title) << dump(lines);
        EXPECT_EQ(lines[3], c.series) << dump(lines);
        EXPECT_EQ(lines[4], c.object) << dump(lines);  // no --object: the label alone
        EXPECT_TRUE(find_line(lines, c.designation)) << dump(lines);
        EXPECT_TRUE(find_line(lines, "63 125 250 500 1000 2000 4000 8000 Hz")) << dump(lines);
        if (c.noise) {
            EXPECT_TRUE(find_line(lines, c.noise)) << dump(lines);
        } else {
            EXPECT_FALSE(find_line(lines, "dB(A)")) << dump(lines);
        }
        EXPECT_TRUE(lines.back().starts_with(c.edition)) << lines.back();
        // Nothing of the other language's head.
        EXPECT_FALSE(find_line(lines, std::string(c.lang) == "de" ? "Object:" : "Objekt:")) << dump(lines);
    }
}

// The variable splitter's sheet shows the attenuation the calculation gave,
// the same values the blxv command reports.
TEST_F(DatasheetText, BlxvBandsAreTheCalculatedOnes) {
    const Args selection{"--flow",   "7300", "--thickness", "240",  "--width",     "900",
                         "--height", "500",  "--length",    "1500", "--splitters", "3"};
    Args command{"blxv"};
    command.insert(command.end(), selection.begin(), selection.end());
    const Outcome summary = run(command);
    ASSERT_EQ(summary.code, 0) << summary.err;
    // The summary's band values: the line after its band header.
    std::istringstream s(summary.out);
    std::string values;
    for (std::string line; std::getline(s, line);)
        if (line.find("63 125 250 500 1k 2k 4k 8k") != std::string::npos) std::getline(s, values);
    ASSERT_FALSE(values.empty()) << summary.out;
    values = normalise(values);
    // Without its label.
    values = values.substr(values.find_first_of("0123456789"));

    Args args{"datasheet", "blxv"};
    args.insert(args.end(), selection.begin(), selection.end());
    const auto lines = sheet(args);
    const auto header = find_line(lines, "63 125 250 500 1000 2000 4000 8000 Hz");
    ASSERT_TRUE(header && *header + 1 < lines.size()) << dump(lines);
    EXPECT_EQ(lines[*header + 1], values + " dB") << dump(lines);
    EXPECT_TRUE(find_line(lines, "BLX 240 - 900 x 500 x 1500 PVC / PPs")) << dump(lines);
    EXPECT_TRUE(find_line(lines, "Kulissenzahl : 3")) << dump(lines);
    EXPECT_TRUE(find_line(lines, "Volumenstrom : 7300 m³/h")) << dump(lines);
}

TEST_F(DatasheetText, OptionsChooseTheBlocks) {
    struct Case {
        Args args;
        std::vector<const char*> present;
        std::vector<const char*> absent;
        bool dated = true;  // the date stands under the company name
    };
    const std::vector<Case> cases{
        {with(blx_default, {"--no-company"}),
         {"Kunststoff-Kulissen-Schalldämpfer", "Objekt:", "Eigengeräusch: 48 dB(A)"},
         {"TERVANIK", "Tervanik", "Baureihe", "17.1"},
         false},
        {with(blx_default, {"--internal"}), {"Eigengeräusch: 48 dB(A)"}, {"Bruttopreise", "EUR"}},
        {with(blx_default, {"--internal", "--prices"}),
         {"Bruttopreise", "PVC, PPs Anschluß glatt : 752.- EUR", "PVC, PPs Anschluß Rahmen : 944.- EUR",
          "PPsX Anschluß glatt : 1471.- EUR", "PPsX Anschluß Rahmen : 1697.- EUR"},
         {"Montagepreis"}},
        {with(blx_default, {"--internal", "--prices", "--installation"}),
         {"Bruttopreise", "752.- EUR", "Montagepreis : 108.- EUR"},
         {}},
        {with(dmqk_default, {"--lang", "en", "--internal", "--prices", "--installation"}),
         {"gross prices", "PVC, PPs :", "PPsX :", "Installation price :", "sound level: 41 dB(A)"},
         {"Bruttopreise", "Montagepreis"}},
    };
    for (const Case& c : cases) {
        std::string name;
        for (const std::string& a : c.args) name += a + " ";
        SCOPED_TRACE(name);
        const auto lines = sheet(c.args);
        for (const char* p : c.present) EXPECT_TRUE(find_line(lines, p)) << p << "\n" << dump(lines);
        for (const char* a : c.absent) EXPECT_FALSE(find_line(lines, a)) << a << "\n" << dump(lines);
        EXPECT_EQ(std::any_of(lines.begin(), lines.end(), is_date), c.dated) << dump(lines);
    }
}

// Warnings of the calculation go to the error stream; the sheet is written.
TEST_F(DatasheetFiles, WarningsAreReportedAndTheSheetWritten) {
    struct Case {
        Args args;
        const char* warning;
    };
    const std::vector<Case> cases{
        {{"datasheet", "dmq", "--flow", "90000,01", "--packing", "1", "--dn", "315", "--length", "1000"},
         "Warnung: Volumenstrom zu groß\n"},
        {{"datasheet", "dmqk", "--flow", "5000", "--dn", "500", "--length", "1500.5"},
         "Warnung: Länge > 1500mm nur in Ausnahmefällen verwenden! Berechnung bringt unzuverlässige Ergebnisse!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        const fs::path pdf = dir_ / (c.args[1] + ".pdf");
        const Outcome r = run(with(c.args, {"--out", pdf.string()}));
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.err, c.warning);
        EXPECT_EQ(r.out, "Datenblatt geschrieben: " + pdf.string() + "\n");
        EXPECT_TRUE(read_file(pdf).starts_with("%PDF"));
    }
}

// ---------------------------------------------------------------------------
// Failures: exit status, message, and files left as they were

TEST_F(DatasheetFiles, RefusedRunsLeaveTheTargetAlone) {
    struct Case {
        Args args;  // --out is added unless `no_out`
        int code;
        const char* message;
        bool no_out = false;
    };
    const std::vector<Case> cases{
        {{"datasheet"}, 2, "Keine Baureihe angegeben; gültig: blx, blxv, dmq, dmqk.", true},
        {{"datasheet", "--lang", "de"}, 2, "Keine Baureihe angegeben", true},
        {{"datasheet", "rohr", "--flow", "5000"}, 2, "Ein Datenblatt der Art 'rohr' gibt es nicht; gültig: blx, blxv"},
        {{"datasheet", "propose", "--flow", "5000"}, 2, "Ein Datenblatt der Art 'propose' gibt es nicht"},
        {with(blx_default, {"--lang", "fr"}), 2, "Sprache 'fr' gibt es nicht; gültig: de, en."},
        {with(blx_default, {"--lang"}), 2, "Die Option --lang braucht einen Wert."},
        {blx_default, 2, "Die Option --out fehlt.", true},
        {with(blx_default, {"--out="}), 2, "Die Option --out braucht einen Wert.", true},
        {with(blx_default, {"--out", "other.pdf"}), 2, "Die Option --out ist mehrfach angegeben."},
        {with(blx_default, {"--prices"}), 2, "Preise sind interne Werte: --prices nur zusammen mit --internal."},
        {with(blx_default, {"--installation"}), 2,
         "Preise sind interne Werte: --installation nur zusammen mit --internal."},
        {with(blx_default, {"--internal", "--installation"}), 2, "--installation nur zusammen mit --prices."},
        {with(blx_default, {"--json"}), 2, "Unbekannte Option '--json' für datasheet blx."},
        {with(dmqk_default, {"--packing", "1"}), 2, "Unbekannte Option '--packing' für datasheet dmqk."},
        {{"datasheet", "dmqk", "--flow", "5000", "--dn", "500"}, 2, "Die Option --length fehlt."},
        {{"datasheet", "dmqk", "--flow", "5000", "--dn", "315", "--length", "1000"}, 2,
         "Nenndurchmesser 315 gibt es für DMQ-K nicht"},
        {{"datasheet", "blx", "--flow", "5000", "--variant", "0", "--width", "650", "--height", "600", "--length",
          "1000"},
         2, "Breite 650 gibt es für 200/100 nicht"},
        {{"datasheet", "blx", "--flow", "5000", "--variant", "0", "--width", "600", "--height", "1.5x", "--length",
          "1000"},
         1, "'1.5x' ist kein gültiger Gleitkommawert"},
        // The splitters fill the whole width: no sheet, as the window offers no print then.
        {{"datasheet", "blxv", "--flow", "5000", "--thickness", "300", "--width", "600", "--height", "600",
          "--length", "1000", "--splitters", "2"},
         1, "Gesamtkulissenbreite ist größer oder gleich Schalldämpferbreite."},
    };
    const fs::path target = dir_ / "sheet.pdf";
    write_file(target, "altes Datenblatt");
    for (const Case& c : cases) {
        std::string cmd;
        for (const std::string& a : c.args) cmd += a + " ";
        SCOPED_TRACE(cmd);
        const Outcome r = run(c.no_out ? c.args : with(c.args, {"--out", target.string()}));
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.err.starts_with("Fehler: ")) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("--help") != std::string::npos, c.code == 2) << r.err;
        EXPECT_EQ(read_file(target), "altes Datenblatt");
        EXPECT_EQ(entries(dir_), std::set<std::string>{"sheet.pdf"});
    }
}

TEST_F(DatasheetFiles, UnwritablePathFailsWithoutLeavingAFile) {
    // A regular file where a directory should be, a directory that is not
    // there, and a directory where the file should be.
    write_file(dir_ / "offer.pdf", "altes Datenblatt");
    fs::create_directory(dir_ / "sheets");
    const std::vector<std::pair<fs::path, const char*>> cases{
        {dir_ / "offer.pdf" / "sheet.pdf", "offer.pdf"},
        {dir_ / "missing" / "sheet.pdf", "missing"},
        {dir_ / "sheets", "sheets"},
    };
    for (const auto& [path, name] : cases) {
        SCOPED_TRACE(path.string());
        const Outcome r = run(with(blx_default, {"--out", path.string()}));
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.err.starts_with("Fehler: Die Datei \"" + path.string() + "\" kann nicht geschrieben werden"))
            << r.err;
        EXPECT_EQ(r.err.find("--help"), std::string::npos) << r.err;
        EXPECT_EQ(read_file(dir_ / "offer.pdf"), "altes Datenblatt");
        EXPECT_TRUE(fs::is_empty(dir_ / "sheets"));
        EXPECT_EQ(entries(dir_), (std::set<std::string>{"offer.pdf", "sheets"}));
    }
}

TEST(DatasheetHelp, GermanHelpForTheCommandAndEachKind) {
    struct Case {
        Args args;
        std::vector<const char*> details;
    };
    const std::vector<Case> cases{
        {{"datasheet", "--help"}, {"Baureihen: blx, blxv, dmq, dmqk", "--installation", "--no-company"}},
        {{"datasheet", "dmqk", "-h"}, {"Auswahl (wie beim Befehl dmqk)", "500, 560, 630, 710, 800, 900, 1000"}},
        {with(blx_default, {"--prices", "--help"}), {"--variant K", "--lang SPRACHE"}},  // help wins over errors
        {{"--help"}, {"datasheet       Datenblatt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
        const Outcome r = run(c.args);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_NE(r.out.find("Aufruf:"), std::string::npos);
        for (const char* d : c.details) EXPECT_NE(r.out.find(d), std::string::npos) << d << "\n" << r.out;
    }
}

// The built program starts Qt itself, headless, when nothing chose a
// platform, and says nothing but its confirmation.
TEST_F(DatasheetFiles, ExecutableWritesASheetWithoutAPlatformSet) {
    const fs::path pdf = dir_ / "sheet.pdf";
    const fs::path err = dir_ / "stderr.txt";
    std::string command = "env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY '";
    command += std::string(SILENCER_CLI_PATH) + "'";
    for (const std::string& a : with(dmqk_default, {"--lang", "en", "--out", pdf.string()})) command += " '" + a + "'";
    const Shell s = shell(command + " 2>'" + err.string() + "'");
    EXPECT_EQ(s.code, 0);
    EXPECT_EQ(s.out, "Datenblatt geschrieben: " + pdf.string() + "\n");
    EXPECT_EQ(read_file(err), "");
    EXPECT_TRUE(read_file(pdf).starts_with("%PDF"));
}

}  // namespace
