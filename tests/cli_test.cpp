// SPDX-License-Identifier: MIT
// The command-line program, run in-process through run_cli with string
// streams (and once as a real process).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "presentation/engine.hpp"
#include "presentation/tool_texts.hpp"
#include "presentation/version.hpp"
#include "cli/cli.hpp"
#include "support/cli_run.hpp"
#include "support/files.hpp"

namespace {

using nlohmann::json;
using test_support::Args;
using test_support::Outcome;
using test_support::read_file;
using test_support::run;
using test_support::TempDir;
using test_support::with;
using test_support::write_plain;

// Runs a command with --json and parses its single output line.
json run_json(const Args& args) {
    // The flag is appended with `with`, so callers pass the plain command. The three checks are
    // soft, so a failed command still reaches json::parse. That parse throws on empty or
    // multi-object output and ends the test, rather than handing back a half-read object.
    const Outcome r = run(with(args, {"--json"}));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    // Exactly one line break means one object and its own terminator. Any extra line, such as a
    // warning printed beside the JSON, raises the count above 1.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    return json::parse(r.out);
}

// Parses a JSON Lines stream one line at a time. An empty string gives an empty vector. A last
// line without a break is still parsed, because getline returns the fragment. A line that is not
// JSON throws and ends the test, so batch output must stay one object per line.
std::vector<json> parse_lines(const std::string& out) {
    std::vector<json> lines;
    std::istringstream s(out);
    for (std::string line; std::getline(s, line);) lines.push_back(json::parse(line));
    return lines;
}

// Variant index 0 is the 200/100 splitter, as the width error message for this variant shows.
// Width 600 is one of its catalog widths, so this set runs cleanly.
const Args blx_default{"blx", "--flow", "5000", "--variant", "0", "--width", "600", "--height", "600", "--length", "1000"};
// The BLXV set uses the same 600 × 600 × 1000 box with two 200 mm splitters. It therefore yields
// the same 100 mm gap and the same designation as the BLX default.
const Args blxv_default{"blxv",   "--flow",   "5000", "--thickness", "200",         "--width", "600",
                        "--height", "600",    "--length", "1000",    "--splitters", "2"};
// Packing "1" prints as Standard-100 in the text summary. Dn 315 is in the DMQ catalog list, while
// the DMQ-K list starts at 500.
const Args dmq_default{"dmq", "--flow", "5000", "--packing", "1", "--dn", "315", "--length", "1000"};
// The DMQ-K set has no packing option; 500 is the smallest nominal diameter its catalog accepts.
const Args dmqk_default{"dmqk", "--flow", "5000", "--dn", "500", "--length", "1000"};

// A plain substring search used for both stdout and stderr. A needle matches anywhere, even
// mid-line, unless the caller appends "\n" to pin it to a line end.
bool contains(const std::string& haystack, const std::string& needle) {
    return haystack.find(needle) != std::string::npos;
}

// Converts a JSON array of strings. get<std::string> throws on a non-string element, so a warnings
// list holding anything else fails the test instead of being skipped.
std::vector<std::string> strings(const json& array) {
    std::vector<std::string> v;
    for (const json& e : array) v.push_back(e.get<std::string>());
    return v;
}

// ---------------------------------------------------------------------------
// The families' main paths

TEST(CliBlx, JsonHasTheRecordOfTheDefaultSplitter) {
    // The geometry comes back unchanged. The gap follows from two 200 mm splitters in 600 mm: (600
    // − 2·200) / 2 = 100 mm, the formula the BLXV gap test states.
    const json j = run_json(blx_default);
    EXPECT_EQ(j["b"], 600.0);
    EXPECT_EQ(j["h"], 600.0);
    EXPECT_EQ(j["l"], 1000.0);
    EXPECT_EQ(j["d_kul"], 200.0);
    EXPECT_EQ(j["spalt"], 100.0);
    EXPECT_EQ(j["n_kul"], 2);
    // The expected inlet velocity equals 5000 / 3600 = 1.3889 m³/s over 0.6 · 0.6 = 0.36 m²,
    // giving 3.858 m/s. The gap velocity equals the same flow over two 100 × 600 mm gaps (0.12
    // m²), giving 11.5741 m/s. The tolerances match the digits written.
    EXPECT_NEAR(j["c0"].get<double>(), 3.858, 1e-3);
    EXPECT_NEAR(j["c_spalt"].get<double>(), 11.5741, 1e-4);
    EXPECT_NEAR(j["dpv"].get<double>(), 88.6587, 1e-4);
    EXPECT_NEAR(j["lw"].get<double>(), 48.2436, 1e-4);
    // Eight octave-band values, in the order 63 Hz to 8 kHz that the text header shows. The
    // failure message names the band index.
    const std::array<double, 8> de{3.0, 8.7143, 19.5426, 29.4574, 36.8574, 28.9713, 19.6287, 15.7426};
    ASSERT_EQ(j["de"].size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_NEAR(j["de"][i].get<double>(), de[i], 1e-4) << "band " << i;
    // The masses get a 1e-9 tolerance: they are expected as two-decimal figures, and only
    // floating-point noise may differ.
    EXPECT_NEAR(j["m_pvc"].get<double>(), 51.64, 1e-9);
    EXPECT_NEAR(j["m_pps"].get<double>(), 40.04, 1e-9);
    EXPECT_EQ(j["bezeichnung"], "BLX 200");
    // The study levels and zeta factors are checked only for presence here. Their values are
    // compared bit for bit in the round-trip test.
    for (const char* k : {"lw1", "lw2", "lw3", "lw4", "zeta_ein", "zeta_l"}) EXPECT_TRUE(j.contains(k)) << k;
    // The texts object carries the display strings, with comma decimals and rounding applied. For
    // example, dpv 88.6587 appears as "89 Pa" while the dpv number keeps its full precision.
    EXPECT_EQ(j["texts"]["lab_bezeichnung_blx"], "BLX 200 - 600 x 600 x 1000");
    EXPECT_EQ(j["texts"]["lab_dpv_blx"], "Druckverlust = 89 Pa");
    EXPECT_EQ(j["texts"]["Edit3"], "20");
    // No warnings is an empty array, not a missing key, so consumers can always iterate it.
    EXPECT_EQ(j["warnings"], json::array());
}

// --internal adds five price fields and a "dm_" price text. The same prices must appear in the
// plain-text output.
TEST(CliBlx, InternalAddsThePrices) {
    const json j = run_json(with(blx_default, {"--internal"}));
    EXPECT_EQ(j["bp_pvc"], 752.0);
    EXPECT_EQ(j["bp_pvc_rahmen"], 944.0);
    EXPECT_EQ(j["montage"], 108.0);
    EXPECT_EQ(j["bp_ppsx"], 1471.0);
    EXPECT_EQ(j["bp_ppsx_rahmen"], 1697.0);
    EXPECT_EQ(j["texts"]["dm_blx"], "BP-PVC,PPs  = 752.- EUR");

    // Each price line is matched together with its line break, so a price followed by further text
    // on the same line would fail.
    const Outcome text = run(with(blx_default, {"--internal"}));
    EXPECT_EQ(text.code, 0);
    for (const char* line : {"BP-PVC,PPs  = 752.- EUR", "mit Rahmen = 944.- EUR", "BP-PPsX   = 1471.- EUR",
                             "mit Rahmen = 1697.- EUR", "Montagepreis = 108.- EUR"})
        EXPECT_TRUE(contains(text.out, std::string(line) + "\n")) << line;
}

// The designation must be the very first line of the summary. The listed lines show the rounding
// to the display, e.g. c0 3.858 → "3,9 m/s" and masses 51.64 / 40.04 → 52 / 40 kg.
TEST(CliBlx, SummaryShowsThePanelTexts) {
    const Outcome r = run(blx_default);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.err.empty());
    EXPECT_TRUE(r.out.starts_with("BLX 200 - 600 x 600 x 1000\n")) << r.out;
    for (const char* line : {"Volumenstrom = 5000 m³/h", "Eintrittsgeschwindigkeit = 3,9 m/s",
                             "Spaltgeschwindigkeit = 11,6 m/s", "Druckverlust = 89 Pa", "Eigengeräusch = 48 dB(A)",
                             "2 Kulisse(n)", "Masse PVC  = 52 kg", "Masse PPs  = 40 kg"})
        EXPECT_TRUE(contains(r.out, line)) << line << "\n" << r.out;
}

// The band values stand right-aligned under their octave bands.
TEST(CliBlx, BandValuesAlignWithTheBandHeader) {
    // Checks that each band value ends in the same column as its band label above, i.e. right
    // alignment by end column.
    const Outcome r = run(blx_default);
    ASSERT_EQ(r.code, 0);
    std::istringstream s(r.out);
    std::string header;
    std::string values;
    for (std::string line; std::getline(s, line);) {
        // The header is found by its band labels. Only the first line after it is taken as the
        // values line; later lines are ignored.
        if (contains(line, "63 125 250 500 1k 2k 4k 8k")) header = line;
        else if (!header.empty() && values.empty()) values = line;
    }
    ASSERT_FALSE(header.empty()) << r.out;
    // End column and text of each whitespace-separated token.
    const auto tokens = [](const std::string& line) {
        std::vector<std::pair<std::size_t, std::string>> t;
        for (std::size_t i = 0; i < line.size();) {
            if (line[i] == ' ') {
                ++i;
                continue;
            }
            // npos means the token runs to the end of the line, so its end is the line size.
            const std::size_t end = line.find(' ', i) == std::string::npos ? line.size() : line.find(' ', i);
            t.emplace_back(end, line.substr(i, end - i));
            i = end;
        }
        return t;
    };
    const auto h = tokens(header);
    const auto v = tokens(values);
    // Each line has a leading label token before its eight band tokens, so both lines count 9.
    ASSERT_EQ(h.size(), 9u);  // label + 8 bands
    ASSERT_EQ(v.size(), 9u);
    // These are the record's de values rounded for display: 3.0 → 3, 8.7143 → 9, 19.5426 → 20,
    // 29.4574 → 29, 36.8574 → 37, 28.9713 → 29, 19.6287 → 20, 15.7426 → 16.
    const std::array<const char*, 8> expected{"3", "9", "20", "29", "37", "29", "20", "16"};
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(v[i + 1].second, expected[i]);
        // Index i + 1 skips the label. Each value must end exactly where its band label ends.
        EXPECT_EQ(v[i + 1].first, h[i + 1].first) << "band " << h[i + 1].second;
    }
}

// DMQ band values are whole numbers, so the array is compared exactly. da 560 is the outer
// diameter shown in the text as "Außendurchmesser = 560 mm".
TEST(CliDmq, DefaultSizeGivesItsFigures) {
    const json j = run_json(dmq_default);
    EXPECT_EQ(j["dn"], 315.0);
    EXPECT_EQ(j["l"], 1000.0);
    EXPECT_EQ(j["da"], 560.0);
    EXPECT_EQ(j["prefix"], "DMQ");
    EXPECT_EQ(j["de"], json::parse("[2,6,16,18,19,10,5,2]"));
    // 17.82 m/s equals 1.3889 m³/s through the 315 mm bore: π/4 · 0.315² = 0.07793 m², and 1.3889
    // / 0.07793 = 17.82.
    EXPECT_NEAR(j["c0"].get<double>(), 17.82, 0.005);
    EXPECT_NEAR(j["dpv"].get<double>(), 22.54, 0.005);
    EXPECT_TRUE(j.contains("m_pvc") && j.contains("m_pps"));
    EXPECT_EQ(j["texts"]["lab_bezeichnung_dmq"], "DMQ - 315 x 1000");

    const Outcome text = run(dmq_default);
    ASSERT_EQ(text.code, 0);
    for (const char* line : {"DMQ - 315 x 1000", "Packung = Standard-100", "Außendurchmesser = 560 mm",
                             "Eintrittsgeschwindigkeit = 17,8 m/s", "Druckverlust = 23 Pa"})
        EXPECT_TRUE(contains(text.out, line)) << line;
}

// Index 2 and the item text "groß-140" must produce identical objects, field for field. The prefix
// then names the packing ("DMQ/140").
TEST(CliDmq, PackingByIndexOrItemText) {
    const json by_index = run_json({"dmq", "--flow", "5000", "--packing", "2", "--dn", "315", "--length", "1000"});
    const json by_text =
        run_json({"dmq", "--flow", "5000", "--packing", "groß-140", "--dn", "315", "--length", "1000"});
    EXPECT_EQ(by_index, by_text);
    EXPECT_EQ(by_text["prefix"], "DMQ/140");
}

// phi 0.64 equals 1 − (300 / 500)², the core diameter against the nominal one. The tolerance
// leaves room only for rounding error.
TEST(CliDmqk, DefaultSizeGivesItsFigures) {
    const json j = run_json(dmqk_default);
    EXPECT_EQ(j["da"], 720.0);
    EXPECT_EQ(j["di"], 300.0);
    EXPECT_NEAR(j["phi"].get<double>(), 0.64, 1e-12);
    EXPECT_EQ(j["de"], json::parse("[2,5,12,23,34,35,21,12]"));
    EXPECT_NEAR(j["lw"].get<double>(), 40.97, 0.005);
    // The DMQ-K length flag is false at 1000 mm; its 1500 mm threshold is tested in the warnings
    // section.
    EXPECT_EQ(j["length_warning"], false);

    const Outcome text = run(dmqk_default);
    ASSERT_EQ(text.code, 0);
    for (const char* line : {"DMQ-K - 500 x 1000", "Außendurchmesser = 720 mm", "Kerndurchmesser = 300 mm",
                             "Flächenverhältnis phi = 0,64", "Eigengeräusch = 41 dB(A)"})
        EXPECT_TRUE(contains(text.out, line)) << line;
}

// With the BLX default geometry, BLXV reports the same gap, splitter count and designation. gap_ok
// true with no gap_warning leaves the warnings list empty.
TEST(CliBlxv, DefaultSizeGivesResultsAndGapStatus) {
    const json j = run_json(blxv_default);
    EXPECT_EQ(j["spalt"], 100.0);
    EXPECT_EQ(j["n_kul"], 2);
    EXPECT_EQ(j["gap_ok"], true);
    EXPECT_EQ(j["gap_warning"], false);
    EXPECT_GT(j["c0"].get<double>(), 0.0);
    // The BLXV record leaves the study levels out entirely rather than writing them as null.
    EXPECT_FALSE(j.contains("lw1"));  // the study values belong to the fixed splitter
    EXPECT_EQ(j["texts"]["lab_bezeichnung_blxv"], "BLX 200 - 600 x 600 x 1000");
    EXPECT_EQ(j["warnings"], json::array());
}

// Each of the 4 variants is proposed at 1000 mm and then at 1500 mm: rows 0–3 are the shorter and
// 4–7 the longer. Column 0 is the variant index, columns 1–2 width and height, column 3 the
// length; the other two of the six columns are not checked.
TEST(CliPropose, FiveThousandProposesTheKnownSizes) {
    const json j = run_json({"propose", "--flow", "5000"});
    ASSERT_EQ(j["blx"].size(), 8u);
    const std::array<std::array<double, 2>, 4> bh{{{600, 700}, {945, 900}, {800, 400}, {500, 400}}};
    for (std::size_t i = 0; i < 8; ++i) {
        const json& row = j["blx"][i];
        ASSERT_EQ(row.size(), 6u);
        EXPECT_EQ(row[0], static_cast<int>(i % 4));
        EXPECT_EQ(row[1], bh[i % 4][0]) << "row " << i;
        EXPECT_EQ(row[2], bh[i % 4][1]) << "row " << i;
        EXPECT_EQ(row[3], i < 4 ? 1000.0 : 1500.0);
    }
    // DMQ proposes three packings twice at dn 450, each packing with its own outer diameter. DMQ-K
    // proposes dn 500 at 1000 and 1500 mm.
    ASSERT_EQ(j["dmq"].size(), 6u);
    const std::array<double, 3> da{560, 700, 750};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(j["dmq"][i][0], static_cast<int>(i % 3));
        EXPECT_EQ(j["dmq"][i][1], 450.0);
        EXPECT_EQ(j["dmq"][i][2], da[i % 3]);
    }
    ASSERT_EQ(j["dmqk"].size(), 2u);
    EXPECT_EQ(j["dmqk"][0][0], 500.0);
    EXPECT_EQ(j["dmqk"][0][2], 1000.0);
    EXPECT_EQ(j["dmqk"][1][2], 1500.0);

    const Outcome text = run({"propose", "--flow", "5000"});
    ASSERT_EQ(text.code, 0);
    EXPECT_TRUE(contains(text.out, "Kul/Spalt"));
    // The table row is matched with its exact spacing, so a change in column widths fails here.
    EXPECT_TRUE(contains(text.out, "200/100     600   700   1000")) << text.out;
    // At 5000 m³/h the cylindrical families are proposed, so their "not sensible" notice must not
    // appear.
    EXPECT_FALSE(contains(text.out, presentation::dmq_not_sensible_text));
}

// At 60000 m³/h the dmq and dmqk keys are JSON null, not empty arrays, while BLX still gets its
// eight rows.
TEST(CliPropose, LargeFlowLeavesOutTheCylindricalFamilies) {
    const json j = run_json({"propose", "--flow", "60000"});
    EXPECT_EQ(j["blx"].size(), 8u);
    EXPECT_TRUE(j["dmq"].is_null());
    EXPECT_TRUE(j["dmqk"].is_null());

    const Outcome text = run({"propose", "--flow", "60000"});
    ASSERT_EQ(text.code, 0);
    EXPECT_TRUE(contains(text.out, "DMQ ist nicht sinnvoll !"));
    EXPECT_TRUE(contains(text.out, "DMQ-K ist nicht sinnvoll !"));
}

// Levels add by energy, close to L + 10·log10(n). Two 50 dB levels give 53.0103, eight 60 dB
// levels 69.0308. The last case mixes a point and a comma, and 53.5103 rounds up to "54".
TEST(CliLevels, AddsLevelsLogarithmically) {
    struct Case {
        Args levels;
        double total;
        const char* text;
    };
    const std::array<Case, 4> cases{{
        {{"50", "50"}, 53.0103, "53"},
        {{"60", "60", "60", "60", "60", "60", "60", "60"}, 69.0308, "69"},
        // A single level: the fixed 0.1 dB summand and the rounded log constant lift it slightly.
        {{"50"}, 50.0002, "50"},
        {{"50.5", "50,5"}, 53.5103, "54"},
    }};
    for (const Case& c : cases) {
        Args args{"levels"};
        args.insert(args.end(), c.levels.begin(), c.levels.end());
        const json j = run_json(args);
        // args.size() in the message tells the cases apart, since each has a different number of
        // levels.
        EXPECT_NEAR(j["total"].get<double>(), c.total, 1e-4) << args.size();
        EXPECT_EQ(j["text"], c.text);
        const Outcome text = run(args);
        // The text form is a single fixed line, compared whole.
        EXPECT_EQ(text.out, std::string("Summenpegel = ") + c.text + " dB\n");
    }
}

// Unlike the family commands, splitter-price prints both prices without --internal.
TEST(CliSplitterPrice, ShowsBothPricesWithoutInternal) {
    const Args args{"splitter-price", "--thickness", "200", "--height", "500", "--length", "2000"};
    const json j = run_json(args);
    EXPECT_EQ(j["pvc"], 449.0);
    EXPECT_EQ(j["ppsx"], 866.0);
    const Outcome text = run(args);
    ASSERT_EQ(text.code, 0);
    EXPECT_TRUE(contains(text.out, "BP-PVC,PPs = 449.- EUR\n"));
    EXPECT_TRUE(contains(text.out, "BP-PPsX = 866.- EUR\n"));
}

// ---------------------------------------------------------------------------
// Prices are internal values

TEST(CliPrices, OnlyWithInternal) {
    struct Case {
        Args args;
        std::vector<const char*> price_keys;
    };
    const std::vector<Case> cases{
        {blx_default, {"bp_pvc", "bp_pvc_rahmen", "montage", "bp_ppsx", "bp_ppsx_rahmen"}},
        {blxv_default, {"bp_pvc", "bp_pvc_rahmen", "montage", "bp_ppsx", "bp_ppsx_rahmen"}},
        {dmq_default, {"bp_pps", "bp_ppsx", "montage"}},
        {dmqk_default, {"bp_pps", "bp_ppsx", "montage", "pod_pps", "pod_ppsx"}},
    };
    const auto price_texts = [](const json& texts) {
        int n = 0;
        // starts_with yields a bool that adds as 0 or 1, so n counts the keys with the prefix.
        for (const auto& [name, text] : texts.items()) n += name.starts_with("dm_");
        return n;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        const json plain = run_json(c.args);
        const json internal = run_json(with(c.args, {"--internal"}));
        for (const char* k : c.price_keys) {
            EXPECT_FALSE(plain.contains(k)) << k;
            ASSERT_TRUE(internal.contains(k)) << k;
            EXPECT_GT(internal[k].get<double>(), 0.0) << k;
        }
        EXPECT_EQ(price_texts(plain["texts"]), 0);
        EXPECT_GE(price_texts(internal["texts"]), 3);

        const Outcome text = run(c.args);
        const Outcome text_internal = run(with(c.args, {"--internal"}));
        // A plain text run must not show "EUR" anywhere, so no price line slips through in another
        // form.
        EXPECT_FALSE(contains(text.out, "EUR")) << text.out;
        EXPECT_TRUE(contains(text_internal.out, "Montagepreis = ")) << text_internal.out;
    }
}

// ---------------------------------------------------------------------------
// Numbers: decimal point or comma, and exact JSON doubles

TEST(CliNumbers, DecimalPointAndCommaGiveTheSameResult) {
    struct Case {
        Args point, comma;
        const char* key;
        double value;
    };
    const std::vector<Case> cases{
        {{"blx", "--flow", "5000.5", "--variant", "0", "--width", "600", "--height", "600.5", "--length", "1000"},
         {"blx", "--flow", "5000,5", "--variant", "0", "--width", "600", "--height", "600,5", "--length", "1000"},
         "h",
         600.5},
        {{"dmq", "--flow", "5000", "--packing", "1", "--dn", "315.0", "--length", "1000.5"},
         {"dmq", "--flow", "5000", "--packing", "1", "--dn", "315,0", "--length", "1000,5"},
         "l",
         1000.5},
        {{"dmqk", "--flow", "4999.25", "--dn", "500", "--length", "1200.75"},
         {"dmqk", "--flow", "4999,25", "--dn", "500", "--length", "1200,75"},
         "l",
         1200.75},
        {{"blxv", "--flow", "5000", "--thickness", "200.0", "--width", "650.5", "--height", "600", "--length",
          "1000", "--splitters", "2"},
         {"blxv", "--flow", "5000", "--thickness", "200,0", "--width", "650,5", "--height", "600", "--length",
          "1000", "--splitters", "2"},
         "b",
         650.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point[0]);
        const json p = run_json(c.point);
        EXPECT_EQ(p, run_json(c.comma));
        EXPECT_EQ(p[c.key], c.value);
    }
    // splitter-price parses its numbers the same way, so "200,5" and "200.5" give the same prices.
    const json price_point = run_json({"splitter-price", "--thickness", "200.5", "--height", "500", "--length", "2000"});
    const json price_comma = run_json({"splitter-price", "--thickness", "200,5", "--height", "500", "--length", "2000"});
    EXPECT_EQ(price_point, price_comma);
}

// The JSON doubles read back to exactly the values of the core's records.
TEST(CliNumbers, JsonDoublesRoundTripExactly) {
    // The engine is fed the comma-decimal texts the presentation layer takes, while the CLI gets
    // point decimals. EXPECT_EQ on doubles then needs the JSON to print enough digits to read back
    // each value bit for bit.
    presentation::Engine e;
    presentation::BlxSelection blx;
    blx.variant = 2;
    blx.width_index = 2;  // 1200
    blx.free_height = "733,3";
    blx.free_length = "1234,567";
    // calc_blx fills e.BLX, which the field table reads below.
    e.calc_blx("7123,456789", blx);
    // On the command line the variant is named by its text "240/160" and the width by value. In
    // the selection they are index 2.
    const json j = run_json({"blx", "--flow", "7123.456789", "--variant", "240/160", "--width", "1200", "--height",
                             "733.3", "--length", "1234.567"});
    const calc::SplitterState& s = e.BLX;
    const std::array<std::pair<const char*, double>, 14> fields{{{"h", s.h},
                                                                {"l", s.l},
                                                                {"c0", s.c0},
                                                                {"c_spalt", s.c_spalt},
                                                                {"dpv", s.dpv},
                                                                {"zeta_ein", s.zeta_ein},
                                                                {"zeta_l", s.zeta_l},
                                                                {"lw", s.lw},
                                                                {"lw1", s.lw1},
                                                                {"lw2", s.lw2},
                                                                {"lw3", s.lw3},
                                                                {"lw4", s.lw4},
                                                                {"m_pvc", s.m_pvc},
                                                                {"m_pps", s.m_pps}}};
    // Exact equality per field; a single lost digit in the JSON printing fails the named key.
    for (const auto& [key, value] : fields) EXPECT_EQ(j[key].get<double>(), value) << key;
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(j["de"][i].get<double>(), s.de[i]) << "band " << i;

    presentation::DmqkSelection dmqk;
    dmqk.dn_index = 3;  // 710
    dmqk.free_length = "987,654";
    // The same engine is reused: calc_dmqk fills e.DMQK, and BLX is no longer read after this
    // point.
    e.calc_dmqk("12345,678", dmqk);
    const json k = run_json({"dmqk", "--flow", "12345.678", "--dn", "710", "--length", "987.654"});
    EXPECT_EQ(k["phi"].get<double>(), e.DMQK.phi);
    EXPECT_EQ(k["c0"].get<double>(), e.DMQK.c0);
    EXPECT_EQ(k["dpv"].get<double>(), e.DMQK.dpv);
    EXPECT_EQ(k["lw"].get<double>(), e.DMQK.lw);

    // add_levels takes comma texts; the CLI gets the same levels with points, and the totals must
    // match exactly.
    const std::array<std::string, 3> levels{"47,3", "51,9", "33,33"};
    const json l = run_json({"levels", "47.3", "51.9", "33.33"});
    EXPECT_EQ(l["total"].get<double>(), presentation::add_levels(levels).total);
}

// ---------------------------------------------------------------------------
// Exit statuses and messages

TEST(CliErrors, ExitStatusAndMessage) {
    struct Case {
        Args args;
        int code;
        const char* message;
    };
    const std::vector<Case> cases{
        {{"blx", "--flow", "abc", "--variant", "0", "--width", "600", "--height", "600", "--length", "1000"},
         1,
         "'abc' ist kein gültiger Gleitkommawert"},
        // The message quotes the number as the user wrote it.
        {{"blx", "--flow", "5000", "--variant", "0", "--width", "600", "--height", "1.5x", "--length", "1000"},
         1,
         "'1.5x' ist kein gültiger Gleitkommawert"},
        {{"blxv", "--flow", "5000", "--thickness", "100", "--width", "600", "--height", "600", "--length", "1000",
          "--splitters", "2.5"},
         1,
         "'2.5' ist kein gültiger Integerwert"},
        {{"blxv", "--flow", "5000", "--thickness", "100", "--width", "600", "--height", "600", "--length", "1000",
          "--splitters", "0"},
         1,
         "Gleitkommadivision durch Null"},
        {{"levels", "50", "x"}, 1, "'x' ist kein gültiger Gleitkommawert"},
        // Values no silencer can have: a failed calculation, not a usage error.
        {{"blx", "--flow", "-5000", "--variant", "0", "--width", "600", "--height", "600", "--length", "1000"},
         1,
         "Der Volumenstrom darf nicht negativ sein."},
        {{"blxv", "--flow", "-1", "--thickness", "100", "--width", "600", "--height", "600", "--length", "1000",
          "--splitters", "2"},
         1,
         "Der Volumenstrom darf nicht negativ sein."},
        {{"dmqk", "--flow", "-5000", "--dn", "500", "--length", "1000"}, 1, "Der Volumenstrom darf nicht negativ sein."},
        {{"propose", "--flow", "-5000"}, 1, "Der Volumenstrom darf nicht negativ sein."},
        {{"dmq", "--flow", "5000", "--packing", "1", "--dn", "315", "--length", "0"},
         1,
         "Die Länge muss größer als 0 mm sein."},
        {{"blxv", "--flow", "5000", "--thickness", "100", "--width", "0", "--height", "600", "--length", "1000",
          "--splitters", "2"},
         1,
         "Die Breite muss größer als 0 mm sein."},
        {{"blxv", "--flow", "5000", "--thickness", "100", "--width", "600", "--height", "-600", "--length", "1000",
          "--splitters", "2"},
         1,
         "Die Höhe muss größer als 0 mm sein."},
        {{"splitter-price", "--thickness", "200", "--height", "-500", "--length", "2000"},
         1,
         "Die Kulissenhöhe muss größer als 0 mm sein."},
        {{"splitter-price", "--thickness", "200", "--height", "500", "--length", "-1"},
         1,
         "Die Kulissenlänge muss größer als 0 mm sein."},
        {{"splitter-price", "--thickness", "0", "--height", "500", "--length", "2000"},
         1,
         "Die Kulissendicke muss größer als 0 mm sein."},
        {{"blx", "--flow", "5000", "--variant", "0", "--width", "650", "--height", "600", "--length", "1000"},
         2,
         "Breite 650 gibt es für 200/100 nicht; gültig: 300, 600, 900, 1200, 1500, 1800, 2100, 2400, 2700, 3000"},
        {{"blx", "--flow", "5000", "--variant", "240/75", "--width", "600", "--height", "600", "--length", "1000"},
         2,
         "Breite 600 gibt es für 240/75 nicht; gültig: 315, 630, 945,"},
        {{"blx", "--flow", "5000", "--variant", "4", "--width", "600", "--height", "600", "--length", "1000"},
         2,
         "Variante 4 gibt es nicht"},
        {{"dmq", "--flow", "5000", "--packing", "1", "--dn", "300", "--length", "1000"},
         2,
         "Nenndurchmesser 300 gibt es für DMQ nicht; gültig: 75, 90, 110,"},
        {{"dmqk", "--flow", "5000", "--dn", "315", "--length", "1000"},
         2,
         "Nenndurchmesser 315 gibt es für DMQ-K nicht; gültig: 500, 560, 630, 710, 800, 900, 1000"},
        {{"blxv", "--flow", "5000", "--thickness", "150", "--width", "600", "--height", "600", "--length", "1000",
          "--splitters", "2"},
         2,
         "Kulissendicke 150 gibt es nicht; gültig: 100, 200, 240, 300"},
        {with(blx_default, {"--foo", "1"}), 2, "Unbekannte Option '--foo' für blx."},
        {{"blx", "--variant", "0", "--flow"}, 2, "Die Option --flow braucht einen Wert."},
        {{"blx", "--flow", "--variant", "0"}, 2, "Die Option --flow braucht einen Wert."},
        {{"dmqk", "--flow", "5000", "--dn", "500"}, 2, "Die Option --length fehlt."},
        {with(dmqk_default, {"--flow", "6000"}), 2, "Die Option --flow ist mehrfach angegeben."},
        {with(dmqk_default, {"extra"}), 2, "Unerwartetes Argument 'extra'."},
        {{"levels"}, 2, "Mindestens ein Pegel"},
        {{"levels", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, 2, "Höchstens 8 Pegel"},
        {{"frobnicate"}, 2, "Unbekannter Befehl 'frobnicate'"},
        {{}, 2, "Kein Befehl angegeben."},
        {{"--verbose", "blx"}, 2, "Unbekannte Option '--verbose'."},
        {{"batch", "--fast"}, 2, "Unbekannte Option '--fast' für batch."},
    };
    for (const Case& c : cases) {
        std::string cmd;
        // The trailing space after the last argument is harmless; it only builds a readable trace
        // label.
        for (const std::string& a : c.args) cmd += a + " ";
        SCOPED_TRACE(cmd);
        const Outcome r = run(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_TRUE(r.err.starts_with("Fehler: ")) << r.err;
        EXPECT_TRUE(contains(r.err, c.message)) << r.err;
        // A usage error points at the help.
        EXPECT_EQ(contains(r.err, "--help"), c.code == 2) << r.err;
    }
}

// A level of −5 dB adds 10^−0.5 to 10^5 in energy terms, so the total still prints as 50. The
// leading minus makes it a value, not an option.
TEST(CliErrors, NegativeNumbersAreValuesNotOptions) {
    const Outcome r = run({"levels", "50", "-5"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "Summenpegel = 50 dB\n");
    const Outcome flow = run({"blx", "--flow", "-5000", "--variant", "0", "--width", "600", "--height", "600", "--length",
                          "1000"});
    // A flow of 0 is accepted, while a negative flow is refused with status 1 after being read as
    // a number.
    EXPECT_EQ(flow.code, 1) << flow.err;  // read as a value, and refused by the calculation
    // A flow of 0 m³/h is an idle duct: calculated.
    EXPECT_EQ(run({"blx", "--flow", "0", "--variant", "0", "--width", "600", "--height", "600", "--length", "1000"}).code,
              0);
    // In a batch the refused line is an error line and the run goes on.
    const Outcome batch = run({"batch"}, "{\"family\": \"dmqk\", \"flow\": -5000, \"dn\": 500, \"length\": 1000}\n"
                                         "{\"family\": \"dmqk\", \"flow\": 5000, \"dn\": 500, \"length\": 1000}\n");
    // The refused line yields an error object and the next line a full result, so one bad case
    // does not stop the batch.
    const std::vector<json> lines = parse_lines(batch.out);
    ASSERT_EQ(lines.size(), 2u) << batch.out;
    EXPECT_EQ(lines[0]["error"], "Der Volumenstrom darf nicht negativ sein.");
    EXPECT_FALSE(lines[1].contains("error"));
}

// Both --help and -h work for the program and for each command: status 0, empty stderr, and the
// "Aufruf:" usage line. The detail string proves the help belongs to that command.
TEST(CliHelp, EveryCommandHasGermanHelp) {
    struct Case {
        Args command;
        const char* detail;  // something only this help explains
    };
    const std::vector<Case> cases{
        {{}, "splitter-price"},
        {{"blx"}, "240/75: 315, 630, 945"},
        {{"blxv"}, "--splitters N"},
        {{"dmq"}, "groß-140"},
        {{"dmqk"}, "500, 560, 630, 710, 800, 900, 1000"},
        {{"propose"}, "\"dmqk\""},
        {{"levels"}, "L1"},
        {{"splitter-price"}, "--thickness D"},
        {{"batch"}, "Eine leere Zeile ergibt ebenfalls eine Fehlerzeile"},
    };
    for (const Case& c : cases) {
        for (const char* flag : {"--help", "-h"}) {
            const Outcome r = run(with(c.command, {flag}));
            // An empty command stands for the program's own help, which the trace labels
            // "(Programm)".
            SCOPED_TRACE((c.command.empty() ? std::string("(Programm)") : c.command[0]) + " " + flag);
            EXPECT_EQ(r.code, 0);
            EXPECT_TRUE(r.err.empty());
            EXPECT_TRUE(contains(r.out, "Aufruf:")) << r.out;
            EXPECT_TRUE(contains(r.out, c.detail)) << r.out;
        }
    }
    // Help wins over missing options.
    EXPECT_EQ(run({"blx", "--flow", "5000", "--help"}).code, 0);
}

// Every command is named where a user looks for it: in the program's help
// and in the message for a command that does not exist; the batch help
// shows the select and check lines.
TEST(CliHelp, ProgramHelpAndCommandListNameEveryCommand) {
    // The help lists each command at the start of an indented line. The unknown-command message
    // lists it followed by a comma, or a period for the last.
    const Outcome help = run({"--help"});
    const Outcome unknown = run({"frobnicate"});
    ASSERT_EQ(help.code, 0);
    ASSERT_EQ(unknown.code, 2);
    for (const char* command : {"blx", "blxv", "dmq", "dmqk", "propose", "levels", "splitter-price", "select", "check",
                                "datasheet", "project", "batch"}) {
        SCOPED_TRACE(command);
        // The help lists it at the start of a line, the message in its list.
        EXPECT_TRUE(contains(help.out, std::string("\n  ") + command + " ")) << help.out;
        EXPECT_TRUE(contains(unknown.err, std::string(" ") + command + ",") ||
                    contains(unknown.err, std::string(" ") + command + "."))
            << unknown.err;
        // Each command the list names is one the program knows.
        const Outcome own = run({command, "--help"});
        // Every name in both lists must have its own help that exits 0, so neither list names a
        // command the program lacks.
        EXPECT_EQ(own.code, 0) << own.err;
    }
    EXPECT_TRUE(contains(help.out, "--version")) << help.out;
    const Outcome batch = run({"batch", "--help"});
    // Raw strings keep the quotes of the example batch lines the help shows.
    EXPECT_TRUE(contains(batch.out, R"({"command": "select", "flow": 5000)")) << batch.out;
    EXPECT_TRUE(contains(batch.out, R"({"command": "check", "family": "dmq")")) << batch.out;
}

// --version answers with the program name and the build's version, in
// front of any command; nothing is computed.
TEST(CliHelp, VersionNamesTheProgramAndItsVersion) {
    // The output is the same whether --json stands before --version or a command stands after it,
    // and nothing else is printed.
    const std::string expected = "silencer-cli " + std::string(presentation::program_version) + "\n";
    for (const Args& args : {Args{"--version"}, Args{"--json", "--version"}, Args{"--version", "blx"}}) {
        const Outcome r = run(args);
        EXPECT_EQ(r.code, 0) << args[0];
        EXPECT_EQ(r.out, expected);
        EXPECT_TRUE(r.err.empty()) << r.err;
    }
    // The version is the project's "major.minor", never an empty placeholder.
    EXPECT_NE(std::string_view(presentation::program_version).find('.'), std::string_view::npos);
    // After a command it is an option that command does not know.
    const Outcome after = run({"blx", "--version"});
    // After a command name, --version is parsed as that command's option and rejected with status
    // 2.
    EXPECT_EQ(after.code, 2);
    EXPECT_TRUE(contains(after.err, "Unbekannte Option '--version' für blx.")) << after.err;
}

// "-h" as the value of an option is a value like any other: it reaches the
// calculation (or the catalog check) instead of showing the help.
TEST(CliHelp, HelpFlagAsOptionValueIsAValue) {
    struct Case {
        Args args;
        int code;
        const char* message;
    };
    // A "-h" that takes an option's place as its value goes on to the number parse (status 1) or
    // the catalog check (status 2). The datasheet cases stop at the missing --out or at the
    // unknown language, before anything is drawn.
    const std::vector<Case> cases{
        {{"blx", "--flow", "-h", "--variant", "0", "--width", "600", "--height", "600", "--length", "1000"},
         1,
         "Fehler: '-h' ist kein gültiger Gleitkommawert\n"},
        {{"propose", "--json", "--flow", "-h"}, 1, "Fehler: '-h' ist kein gültiger Gleitkommawert\n"},
        {{"dmqk", "--flow", "5000", "--dn", "-h", "--length", "1000"},
         2,
         "Nenndurchmesser -h gibt es für DMQ-K nicht"},
        // The datasheet's own text options; both stop before anything is drawn.
        {{"datasheet", "blx", "--object", "-h", "--flow", "5000"}, 2, "Die Option --out fehlt."},
        {{"datasheet", "dmqk", "--flow", "5000", "--dn", "500", "--length", "1000", "--out", "x.pdf", "--lang", "-h"},
         2,
         "Sprache '-h' gibt es nicht; gültig: de, en."},
    };
    for (const Case& c : cases) {
        // Every case has at least two arguments, so c.args[1] is in range.
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        const Outcome r = run(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_TRUE(contains(r.err, c.message)) << r.err;
    }
    // Where an option stands, -h is still the help, also after a value.
    for (const Args& args : {Args{"blx", "--flow", "5000", "-h"}, Args{"datasheet", "blx", "--object", "x", "-h"},
                             Args{"dmq", "--flow", "--help"}}) {
        const Outcome r = run(args);
        EXPECT_EQ(r.code, 0) << args[0];
        EXPECT_TRUE(contains(r.out, "Aufruf:")) << r.out;
    }
}

// Qt comes into the process with the first datasheet written, and only
// then: no other command, and no datasheet call that ends before drawing,
// creates an application object.
TEST(CliQt, OnlyAWrittenDatasheetStartsQt) {
    // Every command here runs in this process, including datasheet calls that fail before drawing.
    // QCoreApplication::instance() covers the whole process, so this check relies on the
    // datasheets in this file being written only in child processes (run_child).
    const std::vector<Args> commands{
        blx_default,
        with(blxv_default, {"--json", "--internal"}),
        dmq_default,
        dmqk_default,
        {"propose", "--flow", "5000"},
        {"levels", "50", "50"},
        {"splitter-price", "--thickness", "200", "--height", "500", "--length", "2000"},
        {"datasheet", "--help"},
        {"datasheet", "blx", "--flow", "5000"},
        {"datasheet", "dmqk", "--flow", "abc", "--dn", "500", "--length", "1000", "--out", "unused.pdf"},
    };
    // The outcomes are ignored; only the side effect on the process is checked.
    for (const Args& args : commands) run(args);
    // The batch path is included because it computes inside the same process.
    run({"batch"}, R"({"family":"dmqk","flow":5000,"dn":500,"length":1000})" "\n");
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

// ---------------------------------------------------------------------------
// Warnings

TEST(CliWarnings, VolumeFlowAboveTheLimit) {
    // Each command without its --flow.
    const std::vector<Args> commands{
        {"blx", "--variant", "0", "--width", "600", "--height", "600", "--length", "1000"},
        {"blxv", "--thickness", "200", "--width", "600", "--height", "600", "--length", "1000", "--splitters", "2"},
        {"dmq", "--packing", "1", "--dn", "315", "--length", "1000"},
        {"dmqk", "--dn", "500", "--length", "1000"},
        {"propose"},
    };
    for (const Args& command : commands) {
        // Structured bindings over a braced list of pairs run the same checks on both sides of the
        // threshold.
        for (const auto& [flow, warned] : {std::pair{"90000", false}, std::pair{"90000,01", true}}) {
            SCOPED_TRACE(command[0] + " " + flow);
            const Args args = with(command, {"--flow", flow});
            const json j = run_json(args);
            const auto w = strings(j["warnings"]);
            EXPECT_EQ(std::count(w.begin(), w.end(), "Volumenstrom zu groß"), warned ? 1 : 0);
            EXPECT_EQ(contains(run(args).out, "Volumenstrom zu groß\n"), warned);
        }
    }
}

// 1500 mm is still allowed; 1500.5 sets length_warning and adds one warning. In JSON the warning
// is the presentation's constant, and in text output the fixed sentence about exceptional lengths.
TEST(CliWarnings, DmqkLengthAbove1500) {
    for (const auto& [length, warned] : {std::pair{"1500", false}, std::pair{"1500.5", true}}) {
        SCOPED_TRACE(length);
        const Args args{"dmqk", "--flow", "5000", "--dn", "500", "--length", length};
        const json j = run_json(args);
        EXPECT_EQ(j["length_warning"], warned);
        EXPECT_EQ(j["warnings"].size(), warned ? 1u : 0u);
        if (warned) {
            EXPECT_EQ(j["warnings"][0], presentation::pod_length_warning_text);
        }
        EXPECT_EQ(contains(run(args).out, "Länge > 1500mm nur in Ausnahmefällen verwenden!"), warned);
    }
}

// Thickness 300 in 600 mm with two splitters leaves (600 − 2·300) / 2 = 0 mm of gap. So gap_ok is
// false and spalt is 0.
TEST(CliWarnings, BlxvFailedGapCheckReplacesTheResults) {
    const Args args{"blxv",   "--flow", "5000",     "--thickness", "300",         "--width", "600",
                    "--height", "600",  "--length", "1000",        "--splitters", "2"};
    const json j = run_json(args);
    EXPECT_EQ(j["gap_ok"], false);
    EXPECT_EQ(j["spalt"], 0.0);
    // The two gap-check texts join with one space into a single JSON warning. The text output
    // prints them on two lines instead.
    EXPECT_EQ(strings(j["warnings"]),
              std::vector<std::string>{std::string(presentation::blxv_gap_check_texts[0]) + " " +
                                       presentation::blxv_gap_check_texts[1]});
    // Prices and masses are still calculated; what needs a gap is not, and
    // is null rather than a 0 that reads as "no attenuation".
    EXPECT_GT(j["m_pvc"].get<double>(), 0.0);
    for (const char* key : {"c0", "c_spalt", "dpv", "zeta_ein", "zeta_l", "lw", "de"}) {
        ASSERT_TRUE(j.contains(key)) << key;
        EXPECT_TRUE(j[key].is_null()) << key << " = " << j[key];
    }
    // With a gap they are numbers again.
    const json good = run_json({"blxv", "--flow", "5000", "--thickness", "200", "--width", "600", "--height", "600",
                                "--length", "1000", "--splitters", "2"});
    // With thickness 200 the same keys turn back into numbers, which shows the nulls come from the
    // closed gap.
    for (const char* key : {"c0", "c_spalt", "dpv", "zeta_ein", "zeta_l", "lw"})
        EXPECT_TRUE(good[key].is_number()) << key;
    EXPECT_EQ(good["de"].size(), 8u);

    const Outcome text = run(args);
    ASSERT_EQ(text.code, 0);
    EXPECT_TRUE(contains(text.out, std::string(presentation::blxv_gap_check_texts[0]) + "\n" +
                                       presentation::blxv_gap_check_texts[1] + "\n"))
        << text.out;
    // Neither the pressure-loss line nor the band header is printed when the gap check fails.
    EXPECT_FALSE(contains(text.out, "Druckverlust")) << text.out;
    EXPECT_FALSE(contains(text.out, "63 125 250")) << text.out;
}

TEST(CliWarnings, BlxvWideGapWarns) {
    struct Case {
        const char* thickness;
        double gap;
        bool warned;
    };
    // 600 mm with two splitters: the gap is (600 - 2 s) / 2.
    for (const Case& c : {Case{"100", 200, true}, Case{"200", 100, false}}) {
        SCOPED_TRACE(c.thickness);
        const Args args{"blxv",   "--flow", "5000",     "--thickness", c.thickness,   "--width", "600",
                        "--height", "600",  "--length", "1000",        "--splitters", "2"};
        const json j = run_json(args);
        EXPECT_EQ(j["spalt"], c.gap);
        EXPECT_EQ(j["gap_ok"], true);
        EXPECT_EQ(j["gap_warning"], c.warned);
        if (c.warned) {
            ASSERT_EQ(j["warnings"].size(), 1u);
            // In JSON the multi-line warning is one string with its line breaks turned into single
            // spaces.
            EXPECT_EQ(j["warnings"][0],
                      "maximale Spaltweite: BLX 100 --> 100 mm BLX 200 --> 260 mm BLX 240 --> 260 mm "
                      "BLX 300 --> 260 mm Bei größeren Spaltweiten können durch die Interpolationen irreale "
                      "Dämpfungswerte auftreten!");
        } else {
            EXPECT_TRUE(j["warnings"].empty());
        }
        const Outcome text = run(args);
        // In text output the same warning keeps its breaks and the two-space indents of the table
        // lines.
        EXPECT_EQ(contains(text.out,
                           "maximale Spaltweite:\n  BLX 100 --> 100 mm\n  BLX 200 --> 260 mm\n"
                           "  BLX 240 --> 260 mm\n  BLX 300 --> 260 mm\n"
                           "Bei größeren Spaltweiten können durch die\n"
                           "Interpolationen irreale Dämpfungswerte auftreten!\n"),
                  c.warned)
            << text.out;
        // A wide gap only warns: the results are still printed, unlike a failed gap check.
        EXPECT_TRUE(contains(text.out, "Druckverlust = "));  // results still shown
    }
}

// ---------------------------------------------------------------------------
// Batch

TEST(CliBatch, MixedLinesKeepOrderAndGoOn) {
    // Fifteen input lines must give fifteen output lines in the same order. Successful lines mix
    // numbers and strings (flow "5000", packing by text, levels [50, "50"]). The last line has no
    // line break and is still answered.
    const std::string input =
        "{\"family\": \"blx\", \"flow\": 5000, \"variant\": 0, \"width\": 600, \"height\": 600, \"length\": 1000}\n"
        "kein json\n"
        "\n"
        "{\"family\": \"dmq\", \"flow\": \"5000\", \"packing\": \"Standard-100\", \"dn\": 315, \"length\": 1000}\n"
        "{\"family\": \"rohr\"}\n"
        "{\"family\": \"dmqk\", \"flow\": 5000, \"dn\": 500}\n"
        "{\"family\": \"blx\", \"flow\": 5000, \"variant\": 0, \"width\": 650, \"height\": 600, \"length\": 1000}\n"
        "{\"family\": \"propose\", \"flow\": \"abc\"}\n"
        "{\"family\": \"levels\", \"levels\": [50, \"50\"]}\n"
        "{\"family\": \"dmqk\", \"flow\": 5000, \"dn\": 500, \"length\": 1000, \"colour\": \"red\"}\n"
        "[1, 2]\n"
        "{\"family\": \"splitter-price\", \"thickness\": 200, \"height\": 500, \"length\": 2000}\n"
        "{\"family\": \"levels\", \"levels\": []}\n"
        "{\"family\": \"dmqk\", \"flow\": null, \"dn\": 500, \"length\": 1000}\n"
        "{\"family\": \"propose\", \"flow\": 5000}";  // last line without a line break
    const Outcome r = run({"batch"}, input);
    // Bad lines do not change the exit status and write nothing to stderr; every problem is
    // reported on stdout.
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    const std::vector<json> out = parse_lines(r.out);
    ASSERT_EQ(out.size(), 15u) << r.out;

    // Spot checks of the successful lines, by input position: 0 blx, 3 dmq, 8 levels, 11
    // splitter-price, 14 propose.
    EXPECT_NEAR(out[0]["dpv"].get<double>(), 88.6587, 1e-4);
    EXPECT_EQ(out[3]["da"], 560.0);
    EXPECT_EQ(out[8]["text"], "53");
    EXPECT_EQ(out[11]["pvc"], 449.0);
    EXPECT_EQ(out[14]["dmqk"][0][0], 500.0);

    // The error lines cover broken and empty lines, unknown families and keys, a missing key, a
    // catalog miss, a bad number, a non-object line, an empty levels array and a null value.
    const std::vector<std::pair<std::size_t, const char*>> errors{
        {1, "kein gültiges JSON"},
        {2, "Leere Zeile"},
        {4, "Unbekannte Familie \"rohr\""},
        {5, "Der Schlüssel \"length\" fehlt."},
        {6, "Breite 650 gibt es für 200/100 nicht; gültig: 300, 600"},
        {7, "'abc' ist kein gültiger Gleitkommawert"},
        {9, "Unbekannter Schlüssel \"colour\" für dmqk."},
        {10, "kein JSON-Objekt"},
        {12, "\"levels\""},
        {13, "Der Wert von \"flow\" muss eine Zahl oder ein Text sein."},
    };
    for (const auto& [line, message] : errors) {
        SCOPED_TRACE(line);
        // An error line holds only the "error" key, with no partial results beside it.
        ASSERT_EQ(out[line].size(), 1u) << out[line];
        EXPECT_TRUE(contains(out[line]["error"].get<std::string>(), message)) << out[line];
    }
}

// A batch line must give the same object as the equivalent command with --json. The variant given
// as "200/100" matches index 0. JSON numbers like 1e3 and 630.0 match "1000" and "630". String
// values accept either decimal mark.
TEST(CliBatch, LineGivesTheSameObjectAsTheCommand) {
    struct Case {
        const char* line;
        Args args;
    };
    const std::vector<Case> cases{
        {R"({"family":"blx","flow":5000,"variant":"200/100","width":600,"height":600,"length":1000})", blx_default},
        {R"({"family":"blxv","flow":5000,"thickness":200,"width":600,"height":600,"length":1000,"splitters":2})",
         blxv_default},
        {R"({"family":"dmq","flow":5000,"packing":1,"dn":315,"length":1000})", dmq_default},
        {R"({"family":"dmqk","flow":5000,"dn":500,"length":1000})", dmqk_default},
        {R"({"family":"propose","flow":60000})", {"propose", "--flow", "60000"}},
        {R"({"family":"levels","levels":[50,50]})", {"levels", "50", "50"}},
        {R"({"family":"splitter-price","thickness":200,"height":500,"length":2000})",
         {"splitter-price", "--thickness", "200", "--height", "500", "--length", "2000"}},
        // JSON numbers reach the core exactly, strings take either decimal mark.
        {R"({"family":"dmqk","flow":5000.123456789012,"dn":"500","length":"1000,25"})",
         {"dmqk", "--flow", "5000.123456789012", "--dn", "500", "--length", "1000.25"}},
        {R"({"family":"blx","flow":1e3,"variant":1,"width":630.0,"height":"600.5","length":1000})",
         {"blx", "--flow", "1000", "--variant", "1", "--width", "630", "--height", "600,5", "--length", "1000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Each case runs in a fresh batch of one line, compared whole against the command's
        // object.
        const Outcome r = run({"batch"}, std::string(c.line) + "\n");
        ASSERT_EQ(r.code, 0);
        const std::vector<json> out = parse_lines(r.out);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0], run_json(c.args));
    }
}

// "internal": true on one line adds prices to that line only. batch --internal adds them to every
// line.
TEST(CliBatch, InternalPerLineOrForAll) {
    const std::string plain = R"({"family":"blx","flow":5000,"variant":0,"width":600,"height":600,"length":1000})";
    const std::string internal =
        R"({"family":"blx","flow":5000,"variant":0,"width":600,"height":600,"length":1000,"internal":true})";
    const std::vector<json> mixed = parse_lines(run({"batch"}, plain + "\n" + internal + "\n").out);
    ASSERT_EQ(mixed.size(), 2u);
    EXPECT_FALSE(mixed[0].contains("bp_pvc"));
    EXPECT_EQ(mixed[1]["bp_pvc"], 752.0);

    const std::vector<json> all = parse_lines(run({"batch", "--internal"}, plain + "\n").out);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]["montage"], 108.0);
}

// A failed gap check leaves the variable splitter's earlier results in its
// record; a batch line must not show the results of the line before.
TEST(CliBatch, LinesDoNotDependOnEarlierLines) {
    // The thickness-100 line leaves a valid gap, and the thickness-300 line closes it. Run after
    // the good one, the closed line must equal its run alone, with the pressure-loss text empty
    // rather than carried over.
    const std::string good =
        R"({"family":"blxv","flow":5000,"thickness":100,"width":600,"height":600,"length":1000,"splitters":2})";
    const std::string closed =
        R"({"family":"blxv","flow":5000,"thickness":300,"width":600,"height":600,"length":1000,"splitters":2})";
    const std::vector<json> alone = parse_lines(run({"batch"}, closed + "\n").out);
    const std::vector<json> after = parse_lines(run({"batch"}, good + "\n" + closed + "\n").out);
    ASSERT_EQ(alone.size(), 1u);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_GT(after[0]["c0"].get<double>(), 0.0);
    EXPECT_EQ(after[1], alone[0]);
    EXPECT_EQ(after[1]["texts"]["lab_dpv_blxv"], "");
}

// A stream whose data ends in a read error.
class FailingInput : public std::streambuf {
public:
    explicit FailingInput(std::string data) : data_(std::move(data)) {}

protected:
    int_type underflow() override {
        if (served_) throw std::runtime_error("Lesefehler");
        served_ = true;
        setg(data_.data(), data_.data(), data_.data() + data_.size());
        // The first character is returned without being consumed, as underflow requires; gptr
        // stays at the start.
        return traits_type::to_int_type(*gptr());
    }

private:
    std::string data_;
    bool served_ = false;
};

// The complete line is answered before the read error. The run then ends with status 1 and a
// message naming standard input.
TEST(CliBatch, UnreadableInputEndsWithStatusOne) {
    FailingInput buf("{\"family\": \"levels\", \"levels\": [50, 50]}\n");
    std::istream in(&buf);
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string> args{"batch"};
    EXPECT_EQ(silencer_cli::run_cli(args, in, out, err), 1);
    // The total is printed with 17 significant digits, enough to read back the same double.
    EXPECT_EQ(out.str(), "{\"total\":53.010339493260055,\"text\":\"53\"}\n");
    EXPECT_TRUE(contains(err.str(), "Standardeingabe")) << err.str();
}

// No input lines means no output and status 0, not an error line.
TEST(CliBatch, EmptyInputGivesNoOutput) {
    const Outcome r = run({"batch"}, "");
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.empty());
}

// The error of a single batch line.
std::string batch_error(const std::string& line) {
    const Outcome r = run({"batch"}, line + "\n");
    EXPECT_EQ(r.code, 0) << r.err;
    const std::vector<json> out = parse_lines(r.out);
    if (out.size() != 1 || !out[0].contains("error")) {
        ADD_FAILURE() << "no error line for " << line << ": " << r.out;
        return {};
    }
    return out[0]["error"].get<std::string>();
}

// Messages carry the line's texts whole (a NUL character included) and its
// numbers as written; a key given twice and a number beyond the range of a
// double are errors of their own.
TEST(CliBatch, MessagesQuoteTheLineAsWritten) {
    using namespace std::string_literals;
    struct Case {
        std::string line;
        std::string message;
    };
    // Keys beyond any case's twelve are not kept, and the line is refused.
    std::string many_keys = R"({"family":"levels","levels":[50])";
    // Keys k0 to k14 with the numbers 0 to 14, each appended after a comma.
    for (int i = 0; i < 15; ++i) many_keys += ",\"k" + std::to_string(i) + "\":" + std::to_string(i);
    const std::vector<Case> cases{
        {R"({"family":"levels","levels":[50,"4\u00005"]})", "'4\0" "5' ist kein gültiger Gleitkommawert"s},
        {R"({"family":"dmqk","flow":"5\u0000","dn":500,"length":1000})", "'5\0' ist kein gültiger Gleitkommawert"s},
        {R"({"family":"dm\u0000qk"})",
         "Unbekannte Familie \"dm\0qk\"; gültig: blx, blxv, dmq, dmqk, propose, levels, splitter-price."s},
        {R"({"family":"dmqk","flow":5000,"dn":500,"length":1000,"d\u0000n":1})",
         "Unbekannter Schlüssel \"d\0n\" für dmqk."s},
        // Numbers as the line writes them, not as the core reads them.
        {R"({"family":"blx","flow":5000,"variant":0,"width":1e20,"height":600,"length":1000})",
         "Breite 1e20 gibt es für 200/100 nicht; gültig: 300, 600, 900, 1200, 1500, 1800, 2100, 2400, 2700, 3000"},
        {R"({"family":"dmq","flow":5000,"packing":1,"dn":3.0E2,"length":1000})",
         "Nenndurchmesser 3.0E2 gibt es für DMQ nicht; gültig: 75, 90, 110, 125, 140, 160, 180, 200, 225, 250, "
         "280, 315, 355, 400, 450, 500, 560, 630, 710, 800"},
        {R"({"family":"blxv","flow":5000,"thickness":100,"width":600,"height":600,"length":1000,"splitters":2.50})",
         "'2.50' ist kein gültiger Integerwert"},
        // A key given twice, where the line means one value.
        {R"({"family":"levels","levels":[50],"levels":[60]})", "Der Schlüssel \"levels\" ist mehrfach angegeben."},
        {R"({"family":"dmqk","flow":5000,"dn":500,"length":1000,"family":"blx"})",
         "Der Schlüssel \"family\" ist mehrfach angegeben."},
        // Broken JSON after the second key is still broken JSON.
        {R"({"family":"levels","family":"levels")", "Die Zeile ist kein gültiges JSON (Fehler bei Zeichen 37)."},
        // Numbers too large for a double.
        {R"({"family":"dmqk","flow":1e400,"dn":500,"length":1000})",
         "Zahlenüberlauf bei \"flow\": 1e400 liegt außerhalb des Zahlenbereichs."},
        {R"({"family":"levels","levels":[50,-2.5e999]})",
         "Zahlenüberlauf bei \"levels\": -2.5e999 liegt außerhalb des Zahlenbereichs."},
        {R"(1E+400)", "Zahlenüberlauf: 1E+400 liegt außerhalb des Zahlenbereichs."},
        {many_keys + "}", "Die Zeile hat 17 Schlüssel; ein Fall hat höchstens 12."},
        {many_keys + R"(,"last":1e999})", "Zahlenüberlauf bei \"last\": 1e999 liegt außerhalb des Zahlenbereichs."},
        {many_keys + R"(,"k3":0})", "Die Zeile hat 18 Schlüssel; ein Fall hat höchstens 12."},
        {R"({"family":"levels","k":1,"k":2,)" + many_keys.substr(1) + "}",
         "Der Schlüssel \"k\" ist mehrfach angegeben."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(batch_error(c.line), c.message);
    }
    // The NUL stands escaped in the output line.
    const Outcome r = run({"batch"}, R"({"family":"levels","levels":["4\u00005"]})" "\n");
    EXPECT_EQ(r.out, "{\"error\":\"'4\\u00005' ist kein gültiger Gleitkommawert\"}\n");
}

// A line is measured without its line break. Exactly 1048576 characters are read; 1048577 is
// refused with its length in the message. The unterminated last line is counted the same way.
TEST(CliBatch, LinesUpToOneMebibyteAreRead) {
    const std::string good = R"({"family":"levels","levels":[50,50]})";
    // Pads the good line with trailing spaces up to the requested length, which must be at least
    // the line's own length.
    const auto padded = [&good](std::size_t size) { return good + std::string(size - good.size(), ' '); };
    const std::size_t limit = std::size_t{1} << 20;
    const Outcome r = run({"batch"}, padded(limit) + "\n" + padded(limit + 1) + "\n" + good + "\n" +
                                        padded(limit + 5));  // the last line without a line break
    EXPECT_EQ(r.code, 0) << r.err;
    const std::vector<json> out = parse_lines(r.out);
    ASSERT_EQ(out.size(), 4u) << r.out.substr(0, 500);
    EXPECT_EQ(out[0]["text"], "53");
    // An overlong line yields only an error line, and the next line is answered normally.
    EXPECT_EQ(out[1], json({{"error", "Zeile zu lang (1048577 Zeichen)."}}));
    EXPECT_EQ(out[2]["text"], "53");
    EXPECT_EQ(out[3], json({{"error", "Zeile zu lang (1048581 Zeichen)."}}));
}

// ---------------------------------------------------------------------------
// Output that cannot be written

// An output stream that cannot write: at once (a full disk), or only when
// the buffered output is flushed.
class FailingOutput : public std::streambuf {
public:
    explicit FailingOutput(bool buffered) {
        if (buffered) setp(buffer_.data(), buffer_.data() + buffer_.size());
    }

protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    int sync() override { return -1; }

private:
    std::array<char, 1 << 16> buffer_{};
};

// Every command, help texts and batch included, must end with status 1 and exactly this one
// message in both failure modes, with no other stderr text.
TEST(CliOutput, FailedWriteIsAFailure) {
    const std::string batch_input = R"({"family":"levels","levels":[50,50]})" "\n";
    const std::vector<Args> commands{
        blx_default,
        with(dmq_default, {"--json"}),
        {"propose", "--flow", "5000"},
        {"levels", "50", "50"},
        {"splitter-price", "--thickness", "200", "--height", "500", "--length", "2000"},
        {"--help"},
        {"blxv", "--help"},
        {"datasheet", "--help"},
        {"batch"},
    };
    for (const bool buffered : {false, true}) {
        for (const Args& args : commands) {
            SCOPED_TRACE(args[0] + (buffered ? " (fails when flushed)" : " (fails at once)"));
            FailingOutput buf(buffered);
            std::ostream out(&buf);
            std::istringstream in(batch_input);
            std::ostringstream err;
            // The same batch input is given to every command; the non-batch commands do not read
            // it.
            EXPECT_EQ(silencer_cli::run_cli(args, in, out, err), 1);
            EXPECT_EQ(err.str(), "Fehler: Die Standardausgabe kann nicht geschrieben werden.\n");
        }
    }
}

// Batch mode ends at the first line it cannot write: it reads no further.
TEST(CliOutput, BatchStopsAtTheFirstUnwrittenLine) {
    // Three identical lines: the first answer's write fails, and the stream position must still
    // sit just after the first line.
    const std::string first = R"({"family":"levels","levels":[50,50]})" "\n";
    std::istringstream in(first + first + first);
    FailingOutput buf(false);
    std::ostream out(&buf);
    std::ostringstream err;
    const std::vector<std::string> args{"batch"};
    EXPECT_EQ(silencer_cli::run_cli(args, in, out, err), 1);
    // tellg reports how far run_cli read; anything past the first line means it went on after the
    // failed write.
    EXPECT_EQ(in.tellg(), static_cast<std::streamoff>(first.size()));
    EXPECT_EQ(err.str(), "Fehler: Die Standardausgabe kann nicht geschrieben werden.\n");
}

// ---------------------------------------------------------------------------
// The built program

test_support::Shell run_process(const std::string& arguments) {
    return test_support::shell(std::string(SILENCER_CLI_PATH) + " " + arguments + " 2>&1");
}

// Runs the built program once: exit statuses reach the shell unchanged, 0 for a result and 2 for a
// catalog error.
TEST(CliProcess, ExecutableReportsResultsAndExitStatus) {
    const test_support::Shell ok = run_process("levels 50 50");
    EXPECT_EQ(ok.code, 0);
    EXPECT_EQ(ok.out, "Summenpegel = 53 dB\n");

    const test_support::Shell bad = run_process("dmqk --flow 5000 --dn 300 --length 1000");
    EXPECT_EQ(bad.code, 2);
    EXPECT_TRUE(contains(bad.out, "Nenndurchmesser 300 gibt es für DMQ-K nicht")) << bad.out;
}

// ---------------------------------------------------------------------------
// The built program with its standard streams redirected

enum class Stdout {
    file,        // captured in a file
    full,        // /dev/full: every write fails (ENOSPC)
    closed,      // no standard output at all
    first_line,  // a pipe whose reader takes one line and goes
};

struct Child {
    int code = -1;  // exit status; -1 when a signal ended the program
    std::string out;
    std::string err;
    // ru_maxrss is the child's peak resident set size, in kibibytes on Linux.
    long max_rss_kib = 0;
    off_t input_read = 0;  // how far the program read its standard input
};

// Runs the program in `dir` with the file `input` as standard input and
// SIGPIPE ignored, as a script with `trap '' PIPE` would run it.
Child run_child(const Args& args, const std::filesystem::path& input, Stdout mode, const std::filesystem::path& dir) {
    // argv points into `strings`, which must outlive execv. The array ends with the nullptr execv
    // needs.
    std::vector<std::string> strings{SILENCER_CLI_PATH};
    strings.insert(strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : strings) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string dir_text = dir.string();
    const std::string out_path = (dir / "stdout").string();
    const std::string err_path = (dir / "stderr").string();

    const int in_fd = open(input.c_str(), O_RDONLY | O_CLOEXEC);
    const int err_fd = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    int out_fd = -1;
    int pipe_fds[2] = {-1, -1};
    switch (mode) {
        case Stdout::file: out_fd = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600); break;
        case Stdout::full: out_fd = open("/dev/full", O_WRONLY | O_CLOEXEC); break;
        case Stdout::closed: break;
        case Stdout::first_line:
            if (pipe2(pipe_fds, O_CLOEXEC) == 0) out_fd = pipe_fds[1];
            break;
    }
    Child c;
    // Closed mode has no stdout descriptor by design, so a missing out_fd is a setup failure only
    // in the other modes.
    if (in_fd < 0 || err_fd < 0 || (mode != Stdout::closed && out_fd < 0)) {
        ADD_FAILURE() << "cannot set up the standard streams: " << std::strerror(errno);
        return c;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // With SIGPIPE ignored, writing to a pipe without a reader fails with EPIPE instead of
        // killing the process. The program must then report the failed write and exit 1 itself.
        signal(SIGPIPE, SIG_IGN);
        // The working directory is the temp dir, so relative output names such as "-h" or
        // "object.pdf" are created there. 126 marks a failed chdir.
        if (chdir(dir_text.c_str()) != 0) _exit(126);
        dup2(in_fd, STDIN_FILENO);
        dup2(err_fd, STDERR_FILENO);
        if (out_fd >= 0) dup2(out_fd, STDOUT_FILENO);
        else close(STDOUT_FILENO);
        execv(argv[0], argv.data());
        // 127 marks a failed execv.
        _exit(127);
    }
    // The parent closes its write end, so the child is the pipe's only writer and EOF comes when
    // it exits.
    if (out_fd >= 0) close(out_fd);
    if (mode == Stdout::first_line) {
        std::array<char, 256> buf{};
        // Reads until a line break arrives or the pipe ends.
        while (c.out.find('\n') == std::string::npos) {
            const ssize_t n = read(pipe_fds[0], buf.data(), buf.size());
            if (n <= 0) break;
            c.out.append(buf.data(), static_cast<std::size_t>(n));
        }
        // Keeps the first line including its break. Without a break, find returns npos, npos + 1
        // wraps to 0, and the whole read is dropped.
        c.out.erase(std::min(c.out.size(), c.out.find('\n') + 1));
        // Closing the read end is the reader leaving. From then on the child's writes fail with
        // EPIPE.
        close(pipe_fds[0]);
    }
    int status = 0;
    rusage usage{};
    if (pid > 0 && wait4(pid, &status, 0, &usage) == pid) {
        // wait4 returns the exit status and the resource usage of this child alone. A death by
        // signal is recorded as −1.
        c.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        c.max_rss_kib = usage.ru_maxrss;
    } else {
        ADD_FAILURE() << "the program did not run";
    }
    // After fork and dup2 the child's stdin shares this open file description, offset included. So
    // lseek here shows how far the program read.
    c.input_read = lseek(in_fd, 0, SEEK_CUR);
    close(in_fd);
    close(err_fd);
    // File mode reads the captured output back; first-line mode already holds its one line in
    // c.out.
    if (mode == Stdout::file) c.out = read_file(out_path);
    c.err = read_file(err_path);
    return c;
}

// Reserves the exact final size: each line plus its break, times count.
std::string repeated_lines(const std::string& line, int count) {
    std::string s;
    s.reserve((line.size() + 1) * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) s.append(line).push_back('\n');
    return s;
}

constexpr const char* output_failed = "Fehler: Die Standardausgabe kann nicht geschrieben werden.\n";

// A standard output that takes nothing fails the run; batch mode stops
// reading at once instead of computing its whole input for nobody.
TEST(CliProcess, UnwritableStandardOutputFails) {
    TempDir dir;
    const std::filesystem::path input = dir.path / "cases.jsonl";
    write_plain(input, repeated_lines(R"({"family":"levels","levels":[50,50]})", 100000));
    const off_t input_size = static_cast<off_t>(std::filesystem::file_size(input));
    const std::string project = (dir.path / "bau.sdproj").string();
    // A project file with one DMQ-K position, written in the format and version the project
    // command reads.
    write_plain(project, R"({"format": "silencer-project", "version": 1, "positions": [{"number": "1", )"
                         R"("silencer": {"family": "dmqk", "flow": 5000, "dn": 500, "length": 1000}}]})");
    struct Case {
        Args args;
        Stdout mode;
    };
    // full makes every write fail with ENOSPC, and closed makes it fail with EBADF. Both must
    // produce the same status and message.
    const std::vector<Case> cases{
        {{"project", project}, Stdout::full},
        {{"project", project, "--json"}, Stdout::closed},
        {{"propose", "--flow", "5000"}, Stdout::full},
        {{"propose", "--flow", "5000"}, Stdout::closed},
        {with(blx_default, {"--json"}), Stdout::closed},
        {{"--help"}, Stdout::full},
        {{"--version"}, Stdout::full},
        {{"--version"}, Stdout::closed},
        {{"levels", "--help"}, Stdout::closed},
        {{"batch"}, Stdout::full},
        {{"batch"}, Stdout::closed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + (c.mode == Stdout::full ? " >/dev/full" : " >&-"));
        const Child r = run_child(c.args, input, c.mode, dir.path);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, output_failed);
        if (c.args[0] == "batch") {
            // Only batch reads its input, so the bound applies to batch alone.
            EXPECT_LT(r.input_read, input_size / 10);
        }
    }
}

// Equivalent to `batch < cases.jsonl | head -1`. The reader takes exactly the first answer, the
// remaining writes hit a closed pipe, and the run ends with status 1.
TEST(CliProcess, BatchEndsWhenItsReaderGoes) {
    TempDir dir;
    const std::filesystem::path input = dir.path / "cases.jsonl";
    write_plain(input, repeated_lines(R"({"family":"levels","levels":[50,50]})", 100000));
    const off_t input_size = static_cast<off_t>(std::filesystem::file_size(input));
    // batch < cases.jsonl | head -1
    const Child r = run_child({"batch"}, input, Stdout::first_line, dir.path);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, output_failed);
    EXPECT_EQ(r.out, "{\"total\":53.010339493260055,\"text\":\"53\"}\n");
    // What the pipe holds is all it computed beyond the line read.
    EXPECT_LT(r.input_read, input_size / 10);
}

// A line over the limit is skipped in passing: its answer is the error, and
// the program needs no more memory than for the lines around it.
TEST(CliProcess, OverlongBatchLineKeepsMemoryFlat) {
    TempDir dir;
    const std::string good = R"({"family":"levels","levels":[50,50]})";
    // 3 MiB of valid JSON: a number list that a document tree would spread
    // over many times its size.
    const std::size_t long_size = std::size_t{3} << 20;
    std::string numbers = "[";
    while (numbers.size() + 4 < long_size) numbers.append("0,");
    numbers.append("0");
    numbers.append(long_size - 1 - numbers.size(), ' ');
    numbers.push_back(']');
    ASSERT_EQ(numbers.size(), long_size);
    write_plain(dir.path / "baseline.jsonl", good + "\n" + good + "\n");
    write_plain(dir.path / "long.jsonl", good + "\n" + numbers + "\n" + good + "\n");
    // Releases the test's own 3 MiB copy once the files are written.
    numbers = std::string();

    // The baseline reads the same good lines without the long one. Its peak memory is the
    // reference for the comparison below.
    const Child baseline = run_child({"batch"}, dir.path / "baseline.jsonl", Stdout::file, dir.path);
    const Child with_long = run_child({"batch"}, dir.path / "long.jsonl", Stdout::file, dir.path);
    ASSERT_EQ(baseline.code, 0) << baseline.err;
    ASSERT_EQ(with_long.code, 0) << with_long.err;
    const std::vector<json> lines = parse_lines(with_long.out);
    ASSERT_EQ(lines.size(), 3u);
    const std::vector<json> expected = parse_lines(baseline.out);
    ASSERT_EQ(expected.size(), 2u);
    EXPECT_EQ(lines[0], expected[0]);
    // The message gives the full length, 3 · 2^20 = 3145728, which must be counted without being
    // stored.
    EXPECT_EQ(lines[1], json({{"error", "Zeile zu lang (3145728 Zeichen)."}}));
    EXPECT_EQ(lines[2], expected[1]);
    // 4 MiB of headroom allows for the 3 MiB line once, but not for a parsed tree spread over many
    // times its size.
    const long limit_kib = 1024;  // the 1 MiB line limit
    EXPECT_LT(with_long.max_rss_kib, baseline.max_rss_kib + 4 * limit_kib)
        << "baseline " << baseline.max_rss_kib << " KiB";
}

// "-h" after --out or --object is the file name or the object text.
TEST(CliProcess, DatasheetTakesHelpFlagsAsTexts) {
    // Standard input is an empty file, since datasheet reads no lines.
    TempDir dir;
    const std::filesystem::path input = dir.path / "empty";
    write_plain(input, "");
    const Args sheet{"datasheet", "blx", "--flow", "5000", "--variant", "0", "--width", "600", "--height", "600",
                     "--length", "1000"};
    // In the first case the PDF is written to a file literally named "-h". In the second, "-h" is
    // the object text and the file is object.pdf. Both runs are child processes, so Qt starts
    // there and not in this process.
    for (const auto& [args, file] : {std::pair{with(sheet, {"--out", "-h"}), "-h"},
                                     std::pair{with(sheet, {"--object", "-h", "--out", "object.pdf"}), "object.pdf"}}) {
        SCOPED_TRACE(file);
        const Child r = run_child(args, input, Stdout::file, dir.path);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_FALSE(contains(r.out, "Aufruf:")) << r.out;
        // The file must exist and begin with the PDF signature; the help text must not appear on
        // stdout.
        EXPECT_TRUE(read_file(dir.path / file).starts_with("%PDF-"));
    }
}

}  // namespace
