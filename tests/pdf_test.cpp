// SPDX-License-Identifier: MIT
// Datasheets from the command line: real PDF files written through run_cli,
// read back with pdftotext, and the failures that must leave files alone.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cases/case.hpp"
#include "cli/cli.hpp"
#include "print/datasheet.hpp"
#include "print/pdf_export.hpp"
#include "print/qpainter_canvas.hpp"
#include "support/cli_run.hpp"
#include "support/files.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::Args;
using test_support::entries;
using test_support::Outcome;
using test_support::read_file;
using test_support::run;
using test_support::Shell;
using test_support::shell;
using test_support::Tmpfs;
using test_support::with;
using test_support::write_plain;

// The sizes of the command-line tests, as datasheets.
const Args blx_default{"datasheet", "blx",    "--flow",   "5000", "--variant", "0",
                       "--width",   "600",    "--height", "600",  "--length",  "1000"};
// Unlike blx_default, the variable-splitter selection gives the splitter thickness and the
// splitter count itself instead of a --variant; both keep flow 5000, 600 x 600 and length 1000, so
// their sheets share the designation "BLX 200 - 600 x 600 x 1000".
const Args blxv_default{"datasheet", "blxv", "--flow",   "5000", "--thickness", "200", "--width", "600",
                        "--height",  "600",  "--length", "1000", "--splitters", "2"};
// The round kinds are chosen by nominal diameter; dmq also takes --packing, while dmqk refuses
// that option (see RefusedRunsLeaveTheTargetAlone), so its defaults leave it out.
const Args dmq_default{"datasheet", "dmq", "--flow", "5000", "--packing", "1", "--dn", "315", "--length", "1000"};
const Args dmqk_default{"datasheet", "dmqk", "--flow", "5000", "--dn", "500", "--length", "1000"};

// The start of a file: enough to tell an old text from a PDF in a message.
std::string head(const fs::path& p) { return read_file(p).substr(0, 24); }

// Walks PATH as the shell does: colon-separated entries in order, the first entry that holds an
// executable `tool` wins, and an empty string means none was found.
std::string find_on_path(const std::string& tool) {
    const char* path = std::getenv("PATH");
    // An unset PATH becomes an empty stream, so the loop runs zero times and the result is empty.
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        // An empty PATH entry (as in "a::b" or a trailing colon) stands for the current directory,
        // as POSIX defines it.
        const fs::path candidate = fs::path(dir.empty() ? "." : dir) / tool;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

// Blanks collapsed, both ends trimmed: pdftotext spaces words by their
// position on the page, not by the blanks of the drawn text.
std::string normalise(std::string_view line) {
    // Example: "\f  Masse PVC  :\t52 kg " becomes "Masse PVC : 52 kg"; the form feed pdftotext
    // puts before a new page counts as a blank, so it is dropped at a line's start.
    std::string s;
    for (char c : line) {
        const bool blank = c == ' ' || c == '\f' || c == '\t';
        // A blank is skipped at the start of the line or right after another blank, so each run of
        // blanks leaves at most one space.
        if (blank && (s.empty() || s.back() == ' ')) continue;
        s.push_back(blank ? ' ' : c);
    }
    // Runs are already collapsed, so at most one trailing space can remain and a single pop_back
    // trims it.
    if (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Each file gets a directory of its own, removed afterwards.
class DatasheetFiles : public ::testing::Test {
protected:
    // tmp_ is declared before dir_ so it is constructed first; dir_ copies its path in its own
    // initialiser, and swapping the two declarations would read an unconstructed member.
    test_support::TempDir tmp_{"silencer_pdf_"};
    fs::path dir_ = tmp_.path;
};

// Sheets read back as text, line by line in page order.
class DatasheetText : public DatasheetFiles {
protected:
    // The base SetUp runs first so the directory exists before anything else; an ASSERT failing
    // here ends the test before its body runs.
    void SetUp() override {
        DatasheetFiles::SetUp();
        // The full path found here is quoted into the shell command in text(), so the check does
        // not rely on the PATH that shell sees.
        pdftotext_ = find_on_path("pdftotext");
        ASSERT_FALSE(pdftotext_.empty())
            << "pdftotext is not on PATH: install poppler-utils (scripts/deps.sh does); the datasheet texts "
               "cannot be checked without it";
    }

    // Writes the sheet of `args` (plus --out) and returns its normalised
    // non-empty text lines; the run must succeed without a message.
    std::vector<std::string> sheet(const Args& args, const std::string& name = "sheet.pdf") {
        // EXPECT rather than ASSERT: a failed run still goes on to read the file, so the pdftotext
        // error shows up next to the exit code and message.
        const fs::path pdf = dir_ / name;
        const Outcome r = run(with(args, {"--out", pdf.string()}));
        EXPECT_EQ(r.code, 0) << r.err;
        // The confirmation names the path exactly as given to --out, followed by a single newline.
        EXPECT_EQ(r.out, "Datenblatt geschrieben: " + pdf.string() + "\n");
        EXPECT_EQ(r.err, "");
        return text(pdf);
    }

    std::vector<std::string> text(const fs::path& pdf) {
        // -layout keeps words in their place on the page so a line of the sheet stays one text
        // line, "-" sends the text to standard output, and 2>&1 puts pdftotext's own errors into
        // s.out for the failure message.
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
    // The needle gets the same treatment as the lines, so the expected texts may keep leading
    // blanks or double blanks, e.g. "BLX 200 - 600 x 600 x 1000  PVC / PPs" matches the line with
    // single blanks.
    const std::string n = normalise(needle);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(n) != std::string::npos) return i;
    return std::nullopt;
}

// A line that is a date alone, 13.12.2026.
bool is_date(const std::string& line) {
    // Exactly ten characters with dots at positions 2 and 5; the remaining eight positions must be
    // digits, so "1.12.2026" or a date inside a longer line does not count.
    if (line.size() != 10 || line[2] != '.' || line[5] != '.') return false;
    for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (line[i] < '0' || line[i] > '9') return false;
    return true;
}

// Each line is indented and prefixed with "| " so a failure message shows where every extracted
// line starts and ends.
std::string dump(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += "  | " + l + "\n";
    return s;
}

// ---------------------------------------------------------------------------
// What the sheets show

TEST_F(DatasheetText, GermanBlxSheetHasItsLinesInPageOrder) {
    // A file already there is replaced.
    write_plain(dir_ / "sheet.pdf", "alter Inhalt");
    // The date is taken before and after the run; if the run crosses midnight the sheet carries
    // one of the two, and the check on lines[1] accepts either.
    const std::string before = print::today_text().toStdString();
    const auto lines = sheet(with(blx_default, {"--lang", "de", "--object", "Klärwerk Süd, Angebot 4711"}));
    const std::string after = print::today_text().toStdString();

    // The whole file is read raw: a PDF starts with "%PDF" and ends with "%%EOF", here sought in
    // the last 32 bytes.
    const std::string pdf = read_file(dir_ / "sheet.pdf");
    ASSERT_TRUE(pdf.starts_with("%PDF")) << pdf.substr(0, 20);
    // The min keeps the search start at zero or above; for a 10-byte file it is 10 - 10 = 0
    // instead of an unsigned wrap below zero.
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
        "Druckverlust : 89 Pa (1,2 kg/m³)",
        "Kulissenzahl : 2",
        "Masse PVC : 52 kg",
        "PPs : 40 kg",
        " Oktavdämpfung",
        "63 125 250 500 1000 2000 4000 8000 Hz",
        "3 9 20 29 37 29 20 16 dB",
        "Eigengeräusch: 48 dB(A)",
        "TERVANIK GmbH Lufttechnik  Neustadt  + www.tervanik.de",
    };
    // find_line returns the first line that contains the text, and each expected line must lie at
    // a higher index than the one before; texts that occur twice would match their first
    // occurrence.
    std::optional<std::size_t> previous;
    for (const std::string& expected : in_order) {
        const auto at = find_line(lines, expected);
        // ASSERT ends the test at the first missing text so later order checks do not compare
        // against a stale index.
        ASSERT_TRUE(at) << "missing: " << expected << "\n" << dump(lines);
        if (previous) {
            EXPECT_GT(*at, *previous) << expected << " is not below the line before it\n" << dump(lines);
        }
        previous = at;
    }
    // Besides the order above, the head and foot are pinned exactly: the company name alone on
    // top, the date second, the title third, and the edition "17.1" opening the bottom line.
    EXPECT_EQ(lines.front(), "TERVANIK");
    EXPECT_TRUE(lines[1] == before || lines[1] == after) << "date line: " << lines[1];
    EXPECT_EQ(lines[2], "Kunststoff-Kulissen-Schalldämpfer");
    EXPECT_EQ(lines.back(), "17.1 TERVANIK GmbH Lufttechnik Neustadt + www.tervanik.de");
    // Without --internal and --prices the sheet shows no price, so no line may contain the
    // currency.
    EXPECT_FALSE(find_line(lines, "EUR")) << dump(lines);
}

// Each of the four kinds in both languages: the title, series and object label keep fixed places
// at indices 2 to 4, the rest is sought anywhere.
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
    // For blxv the noise text is only the label with its trailing blank, so its value is not
    // checked; the blxv bottom line starts "17.1 v" where the others have "17.1".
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
    // SCOPED_TRACE adds kind and language to every failure inside this iteration.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.lang);
        const auto lines = sheet(with(c.args, {"--lang", c.lang}));
        ASSERT_GE(lines.size(), 4u) << dump(lines);
        EXPECT_EQ(lines[2], c.title) << dump(lines);
        EXPECT_EQ(lines[3], c.series) << dump(lines);
        // No --object is passed, so the object line holds only its label and must equal it
        // exactly.
        EXPECT_EQ(lines[4], c.object) << dump(lines);  // no --object: the label alone
        EXPECT_TRUE(find_line(lines, c.designation)) << dump(lines);
        EXPECT_TRUE(find_line(lines, "63 125 250 500 1000 2000 4000 8000 Hz")) << dump(lines);
        // A null noise means the kind prints no self-noise, so no line may mention dB(A) at all.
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
    // An uncommon selection (3 splitters of 240 in 900 x 500 x 1500) so a band row that merely
    // matched the default would fail.
    const Args selection{"--flow",   "7300", "--thickness", "240",  "--width",     "900",
                         "--height", "500",  "--length",    "1500", "--splitters", "3"};
    Args command{"blxv"};
    command.insert(command.end(), selection.begin(), selection.end());
    // The plain blxv command prints a summary whose band values are the reference for the sheet.
    const Outcome summary = run(command);
    ASSERT_EQ(summary.code, 0) << summary.err;
    // The summary's band values: the line after its band header.
    std::istringstream s(summary.out);
    std::string values;
    for (std::string line; std::getline(s, line);)
        if (line.find("63 125 250 500 1k 2k 4k 8k") != std::string::npos) std::getline(s, values);
    ASSERT_FALSE(values.empty()) << summary.out;
    // Normalised so its blanks match the sheet's, then cut before the first digit to drop the
    // row's label.
    values = normalise(values);
    // Without its label.
    values = values.substr(values.find_first_of("0123456789"));

    Args args{"datasheet", "blxv"};
    args.insert(args.end(), selection.begin(), selection.end());
    const auto lines = sheet(args);
    const auto header = find_line(lines, "63 125 250 500 1000 2000 4000 8000 Hz");
    ASSERT_TRUE(header && *header + 1 < lines.size()) << dump(lines);
    // The sheet labels its bands 1000, 2000… where the summary says 1k, 2k…, and ends the value
    // row with " dB"; the values themselves must be the same text.
    EXPECT_EQ(lines[*header + 1], values + " dB") << dump(lines);
    EXPECT_TRUE(find_line(lines, "BLX 240 - 900 x 500 x 1500 PVC / PPs")) << dump(lines);
    EXPECT_TRUE(find_line(lines, "Kulissenzahl : 3")) << dump(lines);
    EXPECT_TRUE(find_line(lines, "Volumenstrom : 7300 m³/h")) << dump(lines);
}

// Each case lists texts that must appear and texts that must not, and whether a date line exists,
// for one combination of the block options.
TEST_F(DatasheetText, OptionsChooseTheBlocks) {
    struct Case {
        Args args;
        std::vector<const char*> present;
        std::vector<const char*> absent;
        bool dated = true;  // the date stands under the company name
    };
    // --no-company removes the company head, series line, edition and date; --internal alone shows
    // no prices; --prices adds the four gross prices; --installation adds the installation price,
    // in English for dmqk.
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
        // The whole argument list, joined by blanks, names the case in failure messages.
        for (const std::string& a : c.args) name += a + " ";
        SCOPED_TRACE(name);
        const auto lines = sheet(c.args);
        for (const char* p : c.present) EXPECT_TRUE(find_line(lines, p)) << p << "\n" << dump(lines);
        for (const char* a : c.absent) EXPECT_FALSE(find_line(lines, a)) << a << "\n" << dump(lines);
        // Any line that is a bare date counts; only the --no-company case expects none.
        EXPECT_EQ(std::any_of(lines.begin(), lines.end(), is_date), c.dated) << dump(lines);
    }
}

// Warnings of the calculation go to the error stream; the sheet is written.
TEST_F(DatasheetFiles, WarningsAreReportedAndTheSheetWritten) {
    // Warnings do not stop the run: exit 0, the confirmation on standard output and a PDF on disk,
    // with the warning as the only text on the error stream.
    struct Case {
        Args args;
        const char* warning;
    };
    // A flow given with a decimal comma just above 90000 warns about a too-large flow; a dmqk
    // length of 1500.5 passes the 1500 mm limit and warns that the result is unreliable.
    const std::vector<Case> cases{
        {{"datasheet", "dmq", "--flow", "90000,01", "--packing", "1", "--dn", "315", "--length", "1000"},
         "Warnung: Volumenstrom zu groß\n"},
        {{"datasheet", "dmqk", "--flow", "5000", "--dn", "500", "--length", "1500.5"},
         "Warnung: Länge > 1500mm nur in Ausnahmefällen verwenden! Berechnung bringt unzuverlässige Ergebnisse!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        // Each kind writes its own file, named after the kind, so the second case does not find
        // the first case's PDF.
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
    // Each refused call must exit with `code`, print nothing on standard output, start its error
    // with "Fehler: " and contain `message`.
    struct Case {
        Args args;  // --out is added unless `no_out`
        int code;
        const char* message;
        bool no_out = false;
    };
    // Code 2 marks a wrong call (kind, language, options, values out of the table); code 1 marks a
    // value that cannot be read or a calculation that fails.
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
    // One target, pre-filled with plain text, serves every case; each case checks that it still
    // holds that text and that no other entry appeared beside it.
    const fs::path target = dir_ / "sheet.pdf";
    write_plain(target, "altes Datenblatt");
    for (const Case& c : cases) {
        std::string cmd;
        for (const std::string& a : c.args) cmd += a + " ";
        SCOPED_TRACE(cmd);
        // Cases with no_out test --out itself (missing, empty, or not reached because the kind is
        // missing), so the target is not appended for them.
        const Outcome r = run(c.no_out ? c.args : with(c.args, {"--out", target.string()}));
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.err.starts_with("Fehler: ")) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // The hint to --help appears exactly when the code is 2; calculation errors with code 1
        // carry none.
        EXPECT_EQ(r.err.find("--help") != std::string::npos, c.code == 2) << r.err;
        EXPECT_EQ(read_file(target), "altes Datenblatt");
        EXPECT_EQ(entries(dir_), std::set<std::string>{"sheet.pdf"});
    }
}

// The reasons are German, after the German lead-in.
TEST_F(DatasheetFiles, UnwritablePathFailsWithoutLeavingAFile) {
    // A regular file where a directory should be, a directory that is not
    // there, a name longer than a file system takes.
    write_plain(dir_ / "offer.pdf", "altes Datenblatt");
    // The empty "sheets" directory is never a target here; it must stay empty, so nothing is
    // written into a neighbouring directory either.
    fs::create_directory(dir_ / "sheets");
    // Each path fails in the kernel with a different errno, and the message gives its reason in
    // German after the fixed lead-in.
    const std::vector<std::pair<fs::path, const char*>> cases{
        {dir_ / "offer.pdf" / "sheet.pdf", "Ein Teil des Pfades ist kein Verzeichnis"},
        {dir_ / "missing" / "sheet.pdf", "Die Datei oder das Verzeichnis gibt es nicht"},
        {dir_ / (std::string(300, 'x') + ".pdf"), "Der Dateiname ist zu lang"},
    };
    // Structured binding: path is the target, reason the German text expected after the colon.
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path.string());
        const Outcome r = run(with(blx_default, {"--out", path.string()}));
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err,
                  "Fehler: Die Datei \"" + path.string() + "\" kann nicht geschrieben werden: " + reason + ".\n");
        // The regular file that stood where a directory was expected keeps its content, and no
        // other entry is left in the directory.
        EXPECT_EQ(read_file(dir_ / "offer.pdf"), "altes Datenblatt");
        EXPECT_TRUE(fs::is_empty(dir_ / "sheets"));
        EXPECT_EQ(entries(dir_), (std::set<std::string>{"offer.pdf", "sheets"}));
    }
}

// Fills the file system of `file` up to `room` bytes.
void fill_up(const fs::path& file, off_t room) {
    // Opening with O_TRUNC starts the filler empty, so repeated calls measure the free space anew.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'x');
    off_t size = 0;
    // Writes 4096-byte blocks until write returns 0 or fails; size counts the bytes that reached
    // the disk, partial writes included.
    for (ssize_t n; (n = ::write(fd, block.data(), block.size())) > 0;) size += n;
    // errno is saved right away because ftruncate and close may overwrite it before the check
    // below.
    const int error = errno;
    // Shrinking the filler by `room` frees that much again; with 57344 bytes written and room
    // 8192, 49152 stay, and a disk that took less than `room` truncates to 0.
    const bool truncated = ::ftruncate(fd, std::max<off_t>(0, size - room)) == 0;
    ::close(fd);
    // The assertions come after close so a failure does not leave the descriptor open; the write
    // loop must have ended on a full disk, not another error.
    ASSERT_EQ(error, ENOSPC);
    ASSERT_TRUE(truncated);
}

TEST_F(DatasheetFiles, FullDiskLeavesTheOldSheet) {
    // A 64k tmpfs of the test's own gives a disk that can be filled quickly without touching the
    // real one.
    const Tmpfs disk(dir_ / "disk", "64k");
    // Mounting needs root; why() carries the reason into the message when it failed.
    ASSERT_TRUE(disk.mounted()) << disk.why();
    const fs::path target = dir_ / "disk" / "sheet.pdf";
    write_plain(target, "altes Datenblatt");
    // Room for a few kilobytes, less than a sheet takes.
    ASSERT_NO_FATAL_FAILURE(fill_up(dir_ / "disk" / "filler", 8192));
    const Outcome r = run(with(blx_default, {"--out", target.string()}));
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Fehler: Die Datei \"" + target.string() +
                         "\" kann nicht geschrieben werden: Kein Speicherplatz mehr auf dem Gerät.\n");
    // head() keeps a failure message short: if a PDF overwrote the old text, only its first 24
    // bytes are shown.
    EXPECT_EQ(head(target), "altes Datenblatt");
    // The filler and the old sheet are the only entries, so no partly written temporary file
    // remains on the full disk.
    EXPECT_EQ(entries(dir_ / "disk"), (std::set<std::string>{"filler", "sheet.pdf"}));
}

// A device, a FIFO or a directory stays what it is: the command refuses it
// as a wrong call, before anything is drawn.
TEST_F(DatasheetFiles, TargetsThatAreNoRegularFileAreRefused) {
    // A FIFO, a character device node and a directory each stand where --out points; the program
    // must refuse all three with code 2.
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0644), 0);
    // Creating a device node needs root; the message explains the failure when the test runs
    // without it.
    ASSERT_EQ(::mknod((dir_ / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0)
        << "a device node of the test's own needs root (CI runs the tests as root)";
    fs::create_directory(dir_ / "sheets");
    // The directory's entries are taken once, after all three targets exist, and must be the same
    // after each case.
    const std::set<std::string> before = entries(dir_);
    struct Case {
        const char* name;
        const char* reason;
        fs::file_type type;
    };
    const std::vector<Case> cases{
        {"fifo", "Das Ziel ist eine benannte Pipe (FIFO); ersetzt werden nur reguläre Dateien.",
         fs::file_type::fifo},
        {"null", "Das Ziel ist ein zeichenorientiertes Gerät; ersetzt werden nur reguläre Dateien.",
         fs::file_type::character},
        {"sheets", "Das Ziel ist ein Verzeichnis.", fs::file_type::directory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path target = dir_ / c.name;
        const Outcome r = run(with(blx_default, {"--out", target.string()}));
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "Fehler: Die Datei \"" + target.string() + "\" kann nicht geschrieben werden: " + c.reason +
                             "\n");
        // symlink_status does not follow links and reports the node's own type, so this checks the
        // node was neither replaced nor turned into a regular file.
        EXPECT_EQ(fs::symlink_status(target).type(), c.type);
        EXPECT_EQ(entries(dir_), before);
        EXPECT_TRUE(fs::is_empty(dir_ / "sheets"));
    }
}

// "-" is the standard output: the PDF itself, no confirmation, no file.
TEST_F(DatasheetFiles, DashWritesThePdfToTheStandardOutput) {
    // With "-" the PDF bytes themselves are the standard output, from the header to the "%%EOF"
    // trailer and its newline, and nothing goes to the error stream.
    const Outcome r = run(with(blx_default, {"--out", "-"}));
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(r.out.starts_with("%PDF-")) << r.out.substr(0, 40);
    EXPECT_TRUE(r.out.ends_with("%%EOF\n"));

    // The real program, run in a directory of its own: nothing named "-".
    const fs::path work = dir_ / "work";
    fs::create_directory(work);
    // SILENCER_CLI_PATH names the built executable; running it from an empty directory shows
    // whether any file called "-" would be created.
    std::string command = "cd '" + work.string() + "' && '" + std::string(SILENCER_CLI_PATH) + "'";
    for (const std::string& a : with(dmq_default, {"--out", "-"})) command += " '" + a + "'";
    // The error stream goes to a file, so s.out holds only the PDF from standard output.
    const Shell s = shell(command + " 2>'" + (dir_ / "stderr.txt").string() + "'");
    EXPECT_EQ(s.code, 0);
    EXPECT_EQ(read_file(dir_ / "stderr.txt"), "");
    EXPECT_TRUE(s.out.starts_with("%PDF-"));
    EXPECT_TRUE(fs::is_empty(work));
    write_plain(dir_ / "stdout.pdf", s.out);
    // The bytes from standard output are written to a file and read back, showing they form a
    // whole, readable PDF.
    const Shell text = shell("pdftotext '" + (dir_ / "stdout.pdf").string() + "' - 2>&1");
    EXPECT_EQ(text.code, 0) << text.out;
    EXPECT_NE(text.out.find("DMQ - 315 x 1000"), std::string::npos) << text.out;
}

// A standard output that takes nothing (a full disk) ends the run with
// status 1 and the message of every command whose output fails.
TEST_F(DatasheetFiles, FailedStandardOutputIsAnError) {
    // A stream buffer that refuses every character: overflow reports end of file and xsputn writes
    // nothing, so every write sets the stream's error state.
    struct Refusing : std::streambuf {
        int overflow(int) override { return traits_type::eof(); }
        std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
    } refusing;
    std::ostream out(&refusing);
    std::istringstream in;
    std::ostringstream err;
    const Args args = with(blx_default, {"--out", "-"});
    // run_cli is called in-process with these streams, so the failure comes from the stream and
    // not from a disk.
    EXPECT_EQ(silencer_cli::run_cli(args, in, out, err), 1);
    EXPECT_EQ(err.str(), "Fehler: Die Standardausgabe kann nicht geschrieben werden.\n");

    std::string command = "cd '" + dir_.string() + "' && '" + std::string(SILENCER_CLI_PATH) + "'";
    for (const std::string& a : args) command += " '" + a + "'";
    // The redirections run left to right: stderr first joins the pipe that fills s.out, then
    // stdout goes to /dev/full, where every write fails with no space left; s.out thus holds only
    // the error message.
    const Shell s = shell(command + " 2>&1 >/dev/full");
    EXPECT_EQ(s.code, 1);
    EXPECT_EQ(s.out, "Fehler: Die Standardausgabe kann nicht geschrieben werden.\n");
    // No file may appear in the working directory, not even a leftover of a failed write.
    EXPECT_TRUE(fs::is_empty(dir_));
}

// A link that another user planted in a shared sticky directory (/tmp)
// does not lead the program to one of the caller's files; the caller's own
// link does.
TEST_F(DatasheetFiles, LinksInSharedStickyDirectories) {
    struct Case {
        uid_t link_owner;
        bool followed;
    };
    // The link is first owned by a user id that is neither the caller's nor the directory owner's,
    // then by the effective user, who may follow his own link.
    for (const Case& c : {Case{4242, false}, Case{::geteuid(), true}}) {
        SCOPED_TRACE(c.link_owner);
        const fs::path shared = dir_ / "shared";
        fs::create_directory(shared);
        // Mode 01777: world-writable with the sticky bit, the kind of directory /tmp is.
        ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
        const fs::path victim = dir_ / "offer.pdf";
        // The file the link points to is written anew in each iteration; the followed case
        // replaces it with a PDF.
        write_plain(victim, "Angebot von root");
        const fs::path link = shared / "sheet.pdf";
        fs::create_symlink(victim, link);
        // lchown changes the owner of the link itself, not of the file it points to; only root may
        // give a file to another user.
        ASSERT_EQ(::lchown(link.c_str(), c.link_owner, c.link_owner), 0) << "the test runs as root (CI does)";

        const Outcome r = run(with(blx_default, {"--out", link.string()}));
        if (c.followed) {
            EXPECT_EQ(r.code, 0) << r.err;
            EXPECT_TRUE(read_file(victim).starts_with("%PDF-"));
        } else {
            // Refusing the link is a wrong call (code 2), and the message names the link by its
            // base name, not the full path.
            EXPECT_EQ(r.code, 2);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "Fehler: Die Datei \"" + link.string() +
                                 "\" kann nicht geschrieben werden: Der symbolische Link \"sheet.pdf\" liegt in "
                                 "einem für alle beschreibbaren Verzeichnis mit Sticky-Bit und gehört weder dem "
                                 "aufrufenden Benutzer noch dem Eigentümer des Verzeichnisses; ihm wird nicht "
                                 "gefolgt.\n");
            EXPECT_EQ(head(victim), "Angebot von root");
        }
        // In both cases the link stays a link: following it writes the file it points to rather
        // than replacing the link with a regular file.
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(entries(shared), std::set<std::string>{"sheet.pdf"});
        // The shared directory is removed so the next iteration creates it, its mode and its link
        // afresh.
        fs::remove_all(shared);
    }
}

// File names are bytes: a Latin-1 name from an old system stays that name.
TEST_F(DatasheetFiles, NamesThatAreNoUtf8AreUsedAsGiven) {
    // The name holds bytes that are no valid UTF-8; the file must be created under exactly these
    // bytes and reported in the confirmation as given.
    const std::string name = "Bl\xe4tter \xff.pdf";
    const fs::path target = dir_ / name;
    const Outcome r = run(with(blx_default, {"--out", target.string()}));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "Datenblatt geschrieben: " + target.string() + "\n");
    // entries returns the directory's names as they are, so a name re-encoded on the way to the
    // file system would not match.
    EXPECT_EQ(entries(dir_), std::set<std::string>{name});
    EXPECT_TRUE(read_file(target).starts_with("%PDF-"));
}

// A replaced sheet keeps its permissions and owner; root writes a read-only
// one as it writes any read-only file, and the file stays read-only.
TEST_F(DatasheetFiles, ReplacedSheetKeepsModeAndOwner) {
    struct Case {
        mode_t mode;
        uid_t uid;
        gid_t gid;
    };
    const fs::path target = dir_ / "sheet.pdf";
    // A read-only file of root's, a file of another user and group, and a plain private file; each
    // is written as the old sheet, given owner and mode, then replaced.
    for (const Case& c : {Case{0444, 0, 0}, Case{0640, 4242, 4343}, Case{0600, 0, 0}}) {
        SCOPED_TRACE(c.mode);
        write_plain(target, "altes Datenblatt");
        ASSERT_EQ(::chown(target.c_str(), c.uid, c.gid), 0) << "the test runs as root (CI does)";
        ASSERT_EQ(::chmod(target.c_str(), c.mode), 0);
        const Outcome r = run(with(blx_default, {"--out", target.string()}));
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(read_file(target).starts_with("%PDF-"));
        struct stat st {};
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        // The mask keeps the permission, set-id and sticky bits and drops the file-type bits that
        // st_mode also carries.
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        EXPECT_EQ(st.st_uid, c.uid);
        EXPECT_EQ(st.st_gid, c.gid);
        EXPECT_EQ(entries(dir_), std::set<std::string>{"sheet.pdf"});
        // The file is removed so the next case starts from a fresh file whose owner and mode it
        // sets itself.
        fs::remove(target);
    }
}

// ---------------------------------------------------------------------------
// The PDF page and document

// The value of one pdfinfo field ("Title", "Author"), or nullopt.
std::optional<std::string> pdf_info(const fs::path& pdf, const std::string& field) {
    // pdfinfo prints "Field: value" lines with the value aligned by blanks; 2>&1 puts its errors
    // into the message of the check.
    const Shell s = shell("pdfinfo -enc UTF-8 '" + pdf.string() + "' 2>&1");
    EXPECT_EQ(s.code, 0) << s.out;
    std::istringstream in(s.out);
    for (std::string line; std::getline(in, line);) {
        // The colon is part of the test, so "Title" does not match a field merely beginning with
        // that word.
        if (!line.starts_with(field + ":")) continue;
        // The value starts at the first non-blank after the colon; a field with an empty value
        // gives an empty string, while a field pdfinfo does not print gives nullopt.
        const std::size_t value = line.find_first_not_of(' ', field.size() + 1);
        return value == std::string::npos ? std::string() : line.substr(value);
    }
    return std::nullopt;
}

TEST_F(DatasheetText, TitleAndAuthorNameTheSheet) {
    struct Case {
        Args args;
        const char* title;
        const char* designation;  // as the sheet shows it
        std::optional<std::string> author;
    };
    // The title is "Datenblatt" or "Data sheet" and the designation without the material, followed
    // by an en dash and the object when one is given; with --no-company there is no Author field
    // at all.
    const std::vector<Case> cases{
        {with(blx_default, {"--object", "Klärwerk Süd, Angebot 4711"}),
         "Datenblatt BLX 200 - 600 x 600 x 1000 – Klärwerk Süd, Angebot 4711", "BLX 200 - 600 x 600 x 1000",
         "TERVANIK GmbH"},
        {with(blxv_default, {"--lang", "en"}), "Data sheet BLX 200 - 600 x 600 x 1000", "BLX 200 - 600 x 600 x 1000",
         "TERVANIK GmbH"},
        {with(dmq_default, {"--object", "Halle 3"}), "Datenblatt DMQ - 315 x 1000 – Halle 3", "DMQ - 315 x 1000",
         "TERVANIK GmbH"},
        // A sheet without the company block names no company anywhere.
        {with(dmqk_default, {"--no-company"}), "Datenblatt DMQ-K - 500 x 1000", "DMQ-K - 500 x 1000", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const auto lines = sheet(c.args);
        EXPECT_TRUE(find_line(lines, c.designation)) << dump(lines);
        // Every case writes the same sheet.pdf, which sheet() has just replaced, so the metadata
        // read belongs to this case.
        EXPECT_EQ(pdf_info(dir_ / "sheet.pdf", "Title"), c.title);
        EXPECT_EQ(pdf_info(dir_ / "sheet.pdf", "Author"), c.author);
    }
}

// A grey-scale raster of the page (pdftoppm), one byte a pixel.
struct Raster {
    // Width and height in pixels, pixels row by row from the top, one byte each.
    int width = 0;
    int height = 0;
    std::string pixels;
};

Raster raster(const fs::path& pdf, int dpi) {
    // The raster is named after the PDF's stem, so two PDFs in one directory get separate files
    // (sheet_raster.pgm, printer_raster.pgm).
    const fs::path stem = pdf.parent_path() / (pdf.stem().string() + "_raster");
    // -singlefile drops the page number from the output name, so pdftoppm writes exactly stem +
    // ".pgm"; -gray gives one channel.
    const Shell s = shell("pdftoppm -gray -singlefile -r " + std::to_string(dpi) + " '" + pdf.string() + "' '" +
                          stem.string() + "' 2>&1");
    EXPECT_EQ(s.code, 0) << s.out;
    std::istringstream in(read_file(stem.string() + ".pgm"));
    std::string magic;
    int maximum = 0;
    Raster r;
    in >> magic >> r.width >> r.height >> maximum;
    // Exactly one whitespace byte ends the header; skipping more would eat pixels whose value
    // equals a whitespace code.
    in.get();
    EXPECT_EQ(magic, "P5");
    r.pixels.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The size check holds one byte per pixel, which is what a maximum below 256 gives.
    EXPECT_EQ(r.pixels.size(), static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height));
    return r;
}

// The PDF is the page a printer with 5 mm margins gets: drawn through a
// QPrinter whose printable area is 200 x 287 mm, with the page size the
// window takes from the printer, it looks the same to the pixel. Printed at
// 100 %, nothing of it falls into a printer's margin that the printer
// itself would not have printed.
TEST_F(DatasheetText, PdfPageIsThePrintersPrintableArea) {
    const fs::path ours = dir_ / "sheet.pdf";
    // The command line writes the sheet with an object, so the printer's page below is drawn with
    // the same object.
    const Outcome r = run(with(blx_default, {"--out", ours.string(), "--object", "Klärwerk Süd"}));
    ASSERT_EQ(r.code, 0) << r.err;  // also the Qt application the printer needs
    const auto size = pdf_info(ours, "Page size");
    ASSERT_TRUE(size);
    // pdfinfo names the standard size in parentheses after the dimensions.
    EXPECT_NE(size->find("(A4)"), std::string::npos) << *size;

    // The same selection as blx_default, filled into a request and run through the calculation, so
    // the engine holds the results the printer draws.
    silencer_cli::Request request;
    request.reset(silencer_cli::Family::blx);
    for (const auto& [field, value] : {std::pair{silencer_cli::Field::flow, "5000"},
                                       {silencer_cli::Field::variant, "0"},
                                       {silencer_cli::Field::width, "600"},
                                       {silencer_cli::Field::height, "600"},
                                       {silencer_cli::Field::length, "1000"}})
        request[field].set(value);
    presentation::Engine engine;
    silencer_cli::Results results;
    silencer_cli::run_case(request, engine, results);

    const fs::path printed = dir_ / "printer.pdf";
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(printed.string()));
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                                          QPageLayout::Millimeter));
        QPainter painter;
        ASSERT_TRUE(painter.begin(&printer));
        // The printable area in millimetres: A4 is 210 x 297, less 5 mm on each side, 200 x 287.
        const QRectF mm = printer.pageLayout().paintRect(QPageLayout::Millimeter);
        // Page sizes are in tenths of a millimetre: 200 mm becomes 2000 and 287 becomes 2870; the
        // integer cast comes before the multiplication, so fractions of a millimetre are dropped.
        const print::PageSize page{static_cast<int>(mm.width()) * 10, static_cast<int>(mm.height()) * 10};
        EXPECT_EQ(page.width, 2000);
        EXPECT_EQ(page.height, 2870);
        print::QPainterCanvas canvas(painter, printer.resolution());
        // The German blx sheet with the same object and today's date; the options are left empty,
        // as for a command run without block options.
        print::draw_datasheet(canvas, print::Kind::blx_de, {}, page, engine, "Klärwerk Süd",
                              print::today_text().toStdString());
        // The closing brace then destroys the printer, so the file is complete before it is
        // rastered.
        ASSERT_TRUE(painter.end());
    }

    // Both pages are rastered at 100 dpi and must match in size and in every grey byte.
    const Raster a = raster(ours, 100);
    const Raster b = raster(printed, 100);
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) differing += a.pixels[i] != b.pixels[i];
    EXPECT_EQ(differing, 0u) << "pixels that differ between the PDF and the printer's page";
}

TEST(DatasheetHelp, GermanHelpForTheCommandAndEachKind) {
    struct Case {
        Args args;
        std::vector<const char*> details;
    };
    // Help for the command, for one kind, for a call that would otherwise be refused, and the
    // general help, which lists the command.
    const std::vector<Case> cases{
        {{"datasheet", "--help"},
         {"Baureihen: blx, blxv, dmq, dmqk", "--installation", "--no-company", "- schreibt auf\n", "(Exit-Status 2)"}},
        {{"datasheet", "dmqk", "-h"}, {"Auswahl (wie beim Befehl dmqk)", "500, 560, 630, 710, 800, 900, 1000"}},
        {with(blx_default, {"--prices", "--help"}), {"--variant K", "--lang SPRACHE"}},  // help wins over errors
        {{"--help"}, {"datasheet       Datenblatt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
        const Outcome r = run(c.args);
        // Help wins over errors: with --prices lacking --internal the run still exits 0 and writes
        // nothing to the error stream.
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_NE(r.out.find("Aufruf:"), std::string::npos);
        for (const char* d : c.details) EXPECT_NE(r.out.find(d), std::string::npos) << d << "\n" << r.out;
    }
}

// The built program always draws offscreen and says nothing but its
// confirmation: no platform set, or one that cannot work without a display
// (the desktop's xcb or wayland, eglfs, a name Qt does not know), or a
// desktop's GTK platform theme, which opens a display of its own
// (qt6-gtk-platformtheme, installed by scripts/deps.sh).
TEST_F(DatasheetFiles, ExecutableDrawsOffscreenWhateverThePlatform) {
    // An empty setting means no platform at all; the others name a desktop platform, a
    // display-bound one, an unknown name, and a GTK theme.
    for (const char* setting : {"", "QT_QPA_PLATFORM=xcb", "QT_QPA_PLATFORM=wayland", "QT_QPA_PLATFORM=eglfs",
                                "QT_QPA_PLATFORM=keine-plattform", "QT_QPA_PLATFORMTHEME=gtk3"}) {
        SCOPED_TRACE(setting);
        const fs::path pdf = dir_ / "sheet.pdf";
        const fs::path err = dir_ / "stderr.txt";
        // env -u clears the inherited platform, theme and both display variables, so only the
        // case's setting reaches the program.
        std::string command = "env -u QT_QPA_PLATFORM -u QT_QPA_PLATFORMTHEME -u DISPLAY -u WAYLAND_DISPLAY ";
        command += std::string(setting) + " ";
        command += "'" + std::string(SILENCER_CLI_PATH) + "'";
        for (const std::string& a : with(dmqk_default, {"--lang", "en", "--out", pdf.string()}))
            command += " '" + a + "'";
        const Shell s = shell(command + " 2>'" + err.string() + "'");
        EXPECT_EQ(s.code, 0);
        EXPECT_EQ(s.out, "Datenblatt geschrieben: " + pdf.string() + "\n");
        // An empty error stream means no Qt warning about the platform or the display got through.
        EXPECT_EQ(read_file(err), "");
        EXPECT_TRUE(read_file(pdf).starts_with("%PDF"));
        // The PDF is removed so the next setting has to write its own file.
        fs::remove(pdf);
    }
}

}  // namespace
