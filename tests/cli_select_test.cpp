// SPDX-License-Identifier: MIT
// select and check on the command line and as batch lines, run in-process
// through run_cli. The expected values come from the core's family
// functions walked over the catalogue plainly, and from the acoustics
// written out here as the handbooks give them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "calc/catalog.hpp"
#include "calc/numeric.hpp"
#include "calc/silencers.hpp"
#include "cli/cli.hpp"
#include "cli/selection.hpp"
#include "support/cli_run.hpp"

namespace {

using nlohmann::json;
using test_support::Args;
using test_support::Outcome;
using test_support::run;
using test_support::with;
using Spectrum = std::array<double, 8>;

// Compares the two doubles byte for byte instead of with ==, so a check passes only on the very
// double the core computed: 0.0 and -0.0 differ, and a NaN matches only a NaN with the same bits.
// JSON values passed in convert to double first.
bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Takes the first list by value, appends the second after it and returns the copy. Neither
// caller's list changes, and both orders are kept.
Args concat(Args a, const Args& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

bool contains(const std::string& haystack, const std::string& needle) {
    return haystack.find(needle) != std::string::npos;
}

// Runs the arguments with --json added and demands a clean run: status 0, an empty error stream
// and exactly one newline, so the answer is one JSON document on one line. The checks do not stop
// the test, so the text is still parsed; a parse error throws and fails the calling test.
json run_json(const Args& args) {
    const Outcome r = run(with(args, {"--json"}));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);
    return json::parse(r.out);
}

// Splits with getline on '\n'. A final newline adds no empty last line, and an empty text gives no
// lines at all.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream s(text);
    for (std::string line; std::getline(s, line);) lines.push_back(line);
    return lines;
}

// A number as the command line takes it, exactly: its shortest form.
std::string text_of(double v) {
    // to_chars without a format writes the shortest text that reads back to the same double, e.g.
    // 0.1 as "0.1" rather than a 17-digit expansion. 64 bytes hold any double, and the returned
    // pointer marks the end of the string.
    char buf[64];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// A fan spectrum at the silencer's inlet and its option text.
constexpr Spectrum fan{85, 88, 86, 84, 80, 76, 72, 66};
// The same eight levels as fan, from 63 Hz to 8 kHz. Some bands are spelled with the k suffix, so
// the option parser's band names are exercised as well.
const std::string fan_text = "63=85,125=88,250=86,500=84,1k=80,2k=76,4k=72,8k=66";

constexpr Spectrum a_weighting{-26.2, -16.1, -8.6, -3.2, 0, 1.2, 1.0, -1.1};  // IEC 61672, octave centres
constexpr Spectrum centres{63, 125, 250, 500, 1000, 2000, 4000, 8000};

// Flow noise as VDI 2081-1 gives it: the relative octave spectrum at the
// velocity v, ΔL = −6.24 − 21.75 lg(0.228 + 0.094 f/v), its bands adding up
// to the overall level.
Spectrum relative_flow_noise(double v) {
    // Each band gets the VDI level for its centre frequency, summed as energy on the way. v must
    // be positive, which keeps the log argument above 0.228.
    Spectrum rel{};
    double sum = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        rel[i] = -6.24 - 21.75 * std::log10(0.228 + 0.094 * centres[i] / v);
        sum += std::pow(10.0, rel[i] / 10);
    }
    // 10 lg(sum) is the level of the raw bands together. Subtracting it from each band makes the
    // bands sum to exactly 0 dB, so adding an overall level to every band afterwards makes them
    // sum to that level.
    for (double& l : rel) l -= 10 * std::log10(sum);
    return rel;
}

// Each band plus its A correction, the energies summed and turned back into dB. 85 dB at 63 Hz
// alone, for instance, counts as 58.8 dB(A).
double a_weighted(const Spectrum& bands) {
    double sum = 0;
    for (std::size_t i = 0; i < 8; ++i) sum += std::pow(10.0, (bands[i] + a_weighting[i]) / 10);
    return 10 * std::log10(sum);
}

// The plain cylinder's bore as a straight duct: L_W = 7 + 50 lg v + 10 lg S.
double bore_noise_dba(double c0, double dn_mm) {
    // The nominal diameter in mm becomes the bore's area in m², as the formula's 10 lg S needs it.
    // DN 315 gives π/4 · 315² / 10⁶ ≈ 0.0779 m², so 10 lg S ≈ −11.1 dB.
    const double area = std::numbers::pi / 4 * dn_mm * dn_mm / 1e6;
    Spectrum bands = relative_flow_noise(c0);
    // Every band of the normalised spectrum is raised by the overall L_W, so the bands sum to 7 +
    // 50 lg c0 + 10 lg S before the A-weighting is applied.
    for (double& l : bands) l += 7 + 50 * std::log10(c0) + 10 * std::log10(area);
    return a_weighted(bands);
}

// ---------------------------------------------------------------------------
// The catalogue walked plainly, in the order the search keeps: splitter
// variants (heights, lengths, widths), then the cylindrical silencer
// (packings, diameters, lengths), then the silencer with pod.

using Key = std::tuple<std::string, int, double, double, double>;  // family, variant/packing, b or dn, h, l

// One catalogue entry, filled from the core's state at a given flow and compared field by field
// with what select reports for the same key.
struct Entry {
    Key key;
    int order;                  // place in the catalogue
    double outer_w, outer_h;    // outer width and height, mm
    std::optional<double> da;   // outer diameter of a round silencer
    double l, c0, dpv;
    // c_spalt is set only for splitter entries. lw of the plain cylinder is this file's bore
    // estimate rather than a core value.
    std::optional<double> c_spalt, lw;
    Spectrum de;
    double m_pvc, m_pps;
};

// Rebuilds the catalogue that select searches, with the same nesting of loops, so order counts up
// with the vector index and gives each entry the place the sort tests check ties against. Round
// silencers carry their outer diameter as both width and height, so one width limit covers every
// family. Unused key slots are 0, and the pod silencer's variant slot is -1, as key_of expects.
std::vector<Entry> catalogue(double flow) {
    std::vector<Entry> all;
    int order = 0;
    // Four splitter variants. The loop index is cast to SplitterVariant and also picks that
    // variant's list of widths, so both must follow the same order.
    for (int v = 0; v < 4; ++v)
        for (double h : calc::blx_heights)
            for (double l : calc::blx_lengths)
                for (double b : calc::blx_widths[static_cast<std::size_t>(v)]) {
                    const calc::SplitterState s =
                        calc::compute_splitter(flow, {static_cast<calc::SplitterVariant>(v), b, h, l});
                    all.push_back({{"blx", v, b, h, l}, order++, b, h, std::nullopt, l, s.c0, s.dpv, s.c_spalt, s.lw,
                                   s.de, s.m_pvc, s.m_pps});
                }
    // Three packings, cast from the loop index to Packing. The key keeps the index, which the JSON
    // reports as "packing".
    for (int p = 0; p < 3; ++p)
        for (double dn : calc::dmq_diameters)
            for (double l : calc::dmq_lengths) {
                const calc::DmqState s = calc::compute_cylinder(flow, static_cast<calc::Packing>(p), dn, l);
                // The cylinder's self-noise is taken from bore_noise_dba, not from the state. This
                // is why the select test compares it only within 1e-9 and expects lw_estimated for
                // this family alone.
                all.push_back({{"dmq", p, dn, 0, l}, order++, s.da, s.da, s.da, l, s.c0, s.dpv, std::nullopt,
                               bore_noise_dba(s.c0, dn), s.de, s.m_pvc, s.m_pps});
            }
    for (double dn : calc::dmqk_diameters)
        for (double l : calc::dmqk_lengths) {
            const calc::DmqkState s = calc::compute_pod(flow, dn, l);
            all.push_back({{"dmqk", -1, dn, 0, l}, order++, s.da, s.da, s.da, l, s.c0, s.dpv, std::nullopt, s.lw, s.de,
                           s.m_pvc, s.m_pps});
        }
    return all;
}

// Rebuilds an Entry key from a JSON candidate with the same slots that catalogue fills. blx uses
// variant, b, h and l; dmq uses packing, dn, 0 and l; any other family is read as the pod
// silencer, with -1 and 0. A key that differs in one slot misses in the index, and the later at()
// lookups throw.
Key key_of(const json& c) {
    const std::string family = c["family"];
    if (family == "blx") return {family, c["variant"].get<int>(), c["b"].get<double>(), c["h"].get<double>(), c["l"]};
    if (family == "dmq") return {family, c["packing"].get<int>(), c["dn"].get<double>(), 0.0, c["l"].get<double>()};
    return {family, -1, c["dn"].get<double>(), 0.0, c["l"].get<double>()};
}

// Maps each key to its entry. The pointers point into the vector, so the vector must outlive the
// map and must not grow afterwards; a repeated key would keep the last entry.
std::map<Key, const Entry*> index_of(const std::vector<Entry>& all) {
    std::map<Key, const Entry*> m;
    for (const Entry& e : all) m[e.key] = &e;
    return m;
}

// A JSON null, as a lifted limit is reported, becomes an empty optional. Any other value must be a
// number, or get throws.
std::optional<double> optional_number(const json& v) {
    if (v.is_null()) return std::nullopt;
    return v.get<double>();
}

// ---------------------------------------------------------------------------
// select: the candidates

// Insertion loss required in three bands with a reserve, limits on the
// pressure loss, the length, the outer width and the gap velocity; the
// plausibility limit of the inlet velocity (15 m/s) holds untold.
TEST(SelectJson, CandidatesAreThoseAPlainWalkOfTheCatalogueAccepts) {
    // A flow that is not a whole number, so any rounding of the flow on its way through the
    // command line would show in the bit-for-bit checks below.
    const double flow = 7200.5;
    // Required insertion loss per octave band from 63 Hz to 8 kHz, set only where --il names a
    // band: index 2 is 250 Hz, 3 is 500 Hz and 4 is 1 kHz.
    const std::array<std::optional<double>, 8> il{std::nullopt, std::nullopt, 15.0, 20.0, 20.0,
                                                  std::nullopt, std::nullopt, std::nullopt};
    // The same limits the options below pass, kept as numbers so the plain walk uses exactly what
    // the command line was given.
    const double reserve = 2, max_dp = 120, max_length = 1500, max_width = 1300, max_gap = 18;
    const json j = run_json({"select", "--flow", "7200.5", "--il", "250=15,500=20,1k=20", "--reserve", "2",
                             "--max-dp", "120", "--max-length", "1500", "--max-width", "1300", "--max-gap-velocity",
                             "18"});

    const std::vector<Entry> all = catalogue(flow);
    std::set<Key> expected;
    for (const Entry& e : all) {
        // A candidate must meet every limit. The gap velocity counts only where the family has
        // one, and c0 ≤ 15 is the default plausibility limit that select applies without being
        // told.
        bool ok = e.dpv <= max_dp && e.l <= max_length && e.outer_w <= max_width &&
                  (!e.c_spalt || *e.c_spalt <= max_gap) && e.c0 <= 15;
        // Each required band needs the requirement plus the reserve: here 15 + 2 = 17 dB at 250
        // Hz, and 20 + 2 = 22 dB at 500 Hz and 1 kHz.
        for (std::size_t i = 0; i < 8; ++i)
            if (il[i]) ok = ok && e.de[i] >= *il[i] + reserve;
        if (ok) expected.insert(e.key);
    }
    // The limits must leave more than ten candidates and fewer than half the catalogue. Otherwise
    // the set comparison below could pass with a filter that accepts nothing or everything.
    ASSERT_GT(expected.size(), 10u);
    ASSERT_LT(expected.size(), all.size() / 2);

    std::set<Key> found;
    for (const json& c : j["candidates"]) found.insert(key_of(c));
    EXPECT_EQ(found, expected);
    // The set drops duplicates, so equal sizes prove that no candidate is listed twice.
    EXPECT_EQ(j["candidates"].size(), found.size());  // no candidate twice
    // checked counts every catalogue entry walked, not only the accepted ones, and faulty must be
    // zero for this input.
    EXPECT_EQ(j["checked"], static_cast<int>(all.size()));
    EXPECT_EQ(j["faulty"], 0);
    EXPECT_EQ(j["limits"]["max-velocity"], 15);
    EXPECT_EQ(j["limits"]["max-dp"], max_dp);

    // Every number is the core's own, bit for bit; the margin is the
    // smallest excess over the required bands.
    const auto entries = index_of(all);
    // The efficiency, hours per year and price per kWh that select uses when no energy option is
    // given; the text test finds the same three in its footnote.
    const double eff = 0.6, hours = 4000, price = 0.25;
    for (const json& c : j["candidates"]) {
        const Entry& e = *entries.at(key_of(c));
        SCOPED_TRACE(c["designation"].get<std::string>());
        EXPECT_TRUE(same(c["c0"], e.c0));
        EXPECT_TRUE(same(c["dpv"], e.dpv));
        EXPECT_TRUE(same(c["m_pvc"], e.m_pvc));
        EXPECT_TRUE(same(c["m_pps"], e.m_pps));
        EXPECT_EQ(c.contains("c_spalt"), e.c_spalt.has_value());
        if (e.c_spalt) {
            EXPECT_TRUE(same(c["c_spalt"], *e.c_spalt));
        }
        // Every candidate here has a self-noise level. The cylinder's is an estimate, so only that
        // family is flagged and compared within a tolerance; the others are compared bit for bit.
        ASSERT_TRUE(e.lw && c["lw"].is_number());
        EXPECT_EQ(c["lw_estimated"], c["family"] == "dmq");
        if (c["family"] == "dmq") {
            EXPECT_NEAR(c["lw"].get<double>(), *e.lw, 1e-9);
        } else {
            EXPECT_TRUE(same(c["lw"], *e.lw));
        }
        // Starts at infinity so the first required band sets it, and it ends finite whenever a
        // band is required. Example: de 19 dB at 250 Hz against 17 leaves 2, and de 23 at 500 Hz
        // against 22 leaves 1, so the margin is 1.
        double margin = INFINITY;
        for (std::size_t i = 0; i < 8; ++i) {
            EXPECT_TRUE(same(c["de"][i], e.de[i])) << "band " << i;
            if (il[i]) margin = std::min(margin, e.de[i] - (*il[i] + reserve));
        }
        EXPECT_TRUE(same(c["margin"], margin));
        if (e.da) {
            EXPECT_TRUE(same(c["da"], *e.da));
        }
        // P = V̇ Δp / η; a year of `hours` at `price` per kWh.
        const double kwh = flow / 3600 * e.dpv / eff * hours / 1000;
        // Worked example: 7200.5 m³/h is 2.0001 m³/s. At 60 Pa that is 120 W of air power, 200 W
        // at efficiency 0.6, 800 kWh over 4000 h, and 200 at 0.25 per kWh. The tolerance is
        // relative because the CLI may multiply in another order.
        EXPECT_NEAR(c["energy_kwh"].get<double>(), kwh, 1e-12 * kwh);
        EXPECT_NEAR(c["energy_cost"].get<double>(), kwh * price, 1e-12 * kwh);
        // Without a source nothing is said about the downstream level.
        EXPECT_FALSE(c.contains("lw_out"));
        EXPECT_FALSE(c.contains("nr"));
        EXPECT_FALSE(c.contains("bp"));  // prices only with --internal
    }
}

// A requirement met exactly is met: a required band equal to a
// candidate's own insertion loss, a pressure-loss limit equal to its own
// pressure loss; the next double beyond is not.
TEST(SelectJson, ACandidateExactlyAtTheBoundIsIncluded) {
    const double flow = 5000;
    const calc::SplitterState blx = calc::compute_splitter(flow, {calc::SplitterVariant::s200_g100, 600, 600, 1000});
    const calc::DmqState dmq = calc::compute_cylinder(flow, calc::Packing::standard_100, 315, 1000);
    // These keys must name the same catalogue slots as the states above. Variant index 0 and
    // packing index 1 therefore have to be the positions of s200_g100 and standard_100 in the
    // casts catalogue uses.
    const Key blx_key{"blx", 0, 600.0, 600.0, 1000.0};
    const Key dmq_key{"dmq", 1, 315.0, 0.0, 1000.0};
    // Returns a pointer to the listed candidate with the key, or null when it is not listed. The
    // pointer points into j and is only used while j lives.
    const auto found = [](const json& j, const Key& key) -> const json* {
        for (const json& c : j["candidates"])
            if (key_of(c) == key) return &c;
        return nullptr;
    };
    // The texts must read back to the very doubles.
    const auto exact_text = [](double v) {
        // The shortest text of the double must read back to the same bits through the core's own
        // parser, also with a decimal comma. Otherwise a bound typed as text could sit an ulp off
        // the value, and the at-the-bound cases would prove nothing.
        std::string t = text_of(v);
        std::string comma = t;
        std::replace(comma.begin(), comma.end(), '.', ',');
        EXPECT_TRUE(same(calc::str_to_float(comma), v)) << t;
        return t;
    };

    struct Case {
        const char* what;
        Args args;
        Key key;
        bool included;
    };
    // The splitter's 125 Hz insertion loss is asserted to have a fractional part, so its bound is
    // tested on an unrounded value. The cylinder's 500 Hz case below uses a whole dB instead.
    const double de125 = blx.de[1];  // unrounded for the splitter
    ASSERT_NE(de125, std::floor(de125));
    // Each value is tried at the bound and one ulp on the failing side. nextafter toward 0 puts a
    // maximum just below the silencer's own velocity or pressure loss. nextafter toward 100 puts a
    // required insertion loss just above what the splitter gives. Both must exclude it.
    const std::vector<Case> cases{
        {"splitter band at its bound", {"--il", "125=" + exact_text(de125), "--families", "blx"}, blx_key, true},
        {"inlet velocity at its limit", {"--max-velocity", exact_text(dmq.c0), "--families", "dmq"}, dmq_key, true},
        {"inlet velocity just above the limit",
         {"--max-velocity", exact_text(std::nextafter(dmq.c0, 0.0)), "--families", "dmq"},
         dmq_key,
         false},
        {"splitter band just above",
         {"--il", "125=" + exact_text(std::nextafter(de125, 100.0)), "--families", "blx"},
         blx_key,
         false},
        {"cylinder band at its bound (whole dB)", {"--il", "500=" + exact_text(dmq.de[3]), "--families", "dmq"}, dmq_key,
         true},
        {"pressure loss at its limit", {"--max-dp", exact_text(blx.dpv), "--families", "blx"}, blx_key, true},
        {"pressure loss just above the limit",
         {"--max-dp", exact_text(std::nextafter(blx.dpv, 0.0)), "--families", "blx"},
         blx_key,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // --no-limits lifts the default plausibility limits. The DMQ 315 has about 17.8 m/s at its
        // inlet and would otherwise be dropped by the 15 m/s limit, whatever bound is under test.
        // --families narrows each run to one family.
        Args args{"select", "--flow", "5000", "--no-limits"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const json j = run_json(args);
        const json* candidate = found(j, c.key);
        ASSERT_EQ(candidate != nullptr, c.included);
        // The margin is measured against required bands, so only the --il cases must show exactly
        // 0 for a candidate that meets its band exactly.
        if (candidate && c.args[0] == "--il") {
            EXPECT_EQ((*candidate)["margin"].get<double>(), 0.0);
        }
    }
}

// With a source and a room every candidate reports what leaves it; the
// target decides, the margin includes it.
TEST(SelectJson, SourceTargetAndRoomAddTheDownstreamFields) {
    // No band is required here; a target on the level behind the silencer decides instead, and the
    // length limit keeps the list short.
    const Args base{"select", "--flow", "5000", "--source", fan_text, "--families", "dmqk,dmq", "--max-length", "1000"};
    struct Case {
        Args target;
        const char* field;  // the value the target limits
        double limit;
    };
    // One target is the A-weighted sound power behind the silencer. The other is the NR rating in
    // a room, which also needs the room's distance, Q and R.
    const std::vector<Case> cases{
        {{"--target-lwa", "75"}, "lwa_out", 75},
        {{"--target-nr", "60", "--room-r", "3", "--room-q", "2", "--room-R", "150"}, "nr", 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        Args args = base;
        args.insert(args.end(), c.target.begin(), c.target.end());
        const json j = run_json(args);
        ASSERT_FALSE(j["candidates"].empty());
        // Without the target: the same candidates and more.
        Args open = base;
        // For the NR case the open run keeps the room options, everything after "--target-nr 60",
        // so nr is still computed; only the target itself is left out.
        if (std::string(c.field) == "nr") open.insert(open.end(), c.target.begin() + 2, c.target.end());
        const json all = run_json(open);
        std::size_t meeting = 0;
        // Every candidate of the open run must already carry the downstream fields, eight bands
        // each. nr is computed only when a room is given, and self_noise_estimated is true exactly
        // when lw is present.
        for (const json& o : all["candidates"]) {
            ASSERT_EQ(o["lw_out"].size(), 8u);
            EXPECT_EQ(o["self_noise_dominates"].size(), 8u);
            EXPECT_EQ(o["self_noise_estimated"], !o["lw"].is_null());
            EXPECT_EQ(o["nr"].is_null(), std::string(c.field) != "nr");
            // The open run's candidates within the limit give the count the targeted run must
            // list. The target therefore filters on exactly the reported value and on nothing
            // else.
            if (o[c.field].get<double>() <= c.limit) ++meeting;
        }
        EXPECT_EQ(j["candidates"].size(), meeting);
        for (const json& k : j["candidates"]) {
            EXPECT_LE(k[c.field].get<double>(), c.limit);
            // The margin is the smallest of all slacks, so it can be no larger than this target's
            // own. A candidate at 72 under a limit of 75 has a margin of at most 3.
            EXPECT_LE(k["margin"].get<double>(), c.limit - k[c.field].get<double>());
        }
    }
}

// Each key orders the candidates; equal ones keep the catalogue order.
TEST(SelectJson, SortKeysOrderStablyInCatalogueOrder) {
    // The catalogue at the same flow gives each candidate its place, and ties must keep that
    // order.
    const std::vector<Entry> all = catalogue(5000);
    const auto entries = index_of(all);
    // Source, room and requirement make every sort key available, including lwa and nr. The limits
    // leave the list long enough to hold ties.
    const Args base{"select",   "--flow",   "5000",       "--il",     "250=10", "--max-length", "1500",
                    "--source", fan_text,   "--room-r",   "3",        "--room-q", "2",          "--room-R",
                    "150",      "--max-dp", "80"};
    // Designations in reading order: number runs compared by value.
    using Token = std::variant<double, std::string>;
    // Splits a designation into alternating runs of digits and other characters and turns the
    // digit runs into numbers. "BLX 200 - 600 x 600 x 1000" becomes "BLX ", 200, " - ", 600, " x
    // ", 600, " x ", 1000, so 600 sorts before 1000 although it would not as text.
    const auto tokens = [](const std::string& s) {
        std::vector<Token> t;
        for (std::size_t i = 0; i < s.size();) {
            std::size_t j = i;
            // The first character decides the kind of run, and the loop takes characters while
            // their kind matches. isdigit returns any non-zero int for a digit, hence the cast to
            // bool before the comparison.
            const bool digits = std::isdigit(static_cast<unsigned char>(s[i]));
            while (j < s.size() && static_cast<bool>(std::isdigit(static_cast<unsigned char>(s[j]))) == digits) ++j;
            if (digits)
                t.emplace_back(std::stod(s.substr(i, j - i)));
            else
                t.emplace_back(s.substr(i, j - i));
            i = j;
        }
        return t;
    };
    struct Case {
        const char* key;
        std::function<double(const json&)> value;
        bool descending;
    };
    // Each key comes with the JSON value it sorts by and its direction; only margin runs
    // descending, largest reserve first. designation has no value function and is checked with the
    // token order instead.
    const std::vector<Case> cases{
        {"dp", [](const json& c) { return c["dpv"].get<double>(); }, false},
        {"length", [](const json& c) { return c["l"].get<double>(); }, false},
        {"energy", [](const json& c) { return c["energy_cost"].get<double>(); }, false},
        {"margin", [](const json& c) { return c["margin"].get<double>(); }, true},
        {"lwa", [](const json& c) { return c["lwa_out"].get<double>(); }, false},
        {"nr", [](const json& c) { return c["nr"].get<double>(); }, false},
        {"mass", [](const json& c) { return c["m_pvc"].get<double>(); }, false},
        {"designation", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("--sort ") + c.key);
        // Every case key is non-empty, so each run adds --sort with that key.
        const json j = run_json(*c.key ? with(base, {"--sort", c.key}) : base);
        const json& cs = j["candidates"];
        ASSERT_GT(cs.size(), 20u);
        int equal_pairs = 0;
        for (std::size_t i = 1; i < cs.size(); ++i) {
            const json& a = cs[i - 1];
            const json& b = cs[i];
            // The catalogue places of two neighbours, compared when their sort values are equal.
            const int oa = entries.at(key_of(a))->order, ob = entries.at(key_of(b))->order;
            if (c.value) {
                const double va = c.value(a), vb = c.value(b);
                // ASSERT stops at the first pair out of order, so one wrong sort gives one message
                // instead of hundreds.
                ASSERT_TRUE(c.descending ? va >= vb : va <= vb) << a["designation"] << " before " << b["designation"];
                // Equal values must keep catalogue order, so the sort must be stable over the
                // catalogue sequence.
                if (va == vb) {
                    ++equal_pairs;
                    EXPECT_LT(oa, ob) << a["designation"] << " before " << b["designation"];
                }
            } else {
                // Token vectors compare element by element, so the first differing text or number
                // decides. Where a number meets text, the variant puts the double first.
                const auto ta = tokens(a["designation"]), tb = tokens(b["designation"]);
                ASSERT_TRUE(ta <= tb) << a["designation"] << " before " << b["designation"];
                if (ta == tb) {
                    EXPECT_LT(oa, ob);
                }
            }
        }
        // The lengths, margins and masses repeat: the ties are tested.
        if (std::string(c.key) == "length" || std::string(c.key) == "margin") {
            // Lengths and margins repeat among the candidates, so at least one tie must have been
            // seen; otherwise the stability check above tested nothing.
            EXPECT_GT(equal_pairs, 0);
        }
    }

    // The default order, also named "recommended": the Pareto candidates
    // first, then the space taken (cross-section × length), then the
    // pressure loss.
    const auto section = [](const json& c) {
        // Cross-section in mm²: a circle of the outer diameter for round silencers, width times
        // height for the splitter. An outer diameter of 400 mm gives about 125 664 mm².
        if (c.contains("da")) return std::numbers::pi / 4 * c["da"].get<double>() * c["da"].get<double>();
        return c["b"].get<double>() * c["h"].get<double>();
    };
    const auto rank = [&section](const json& c) {
        // Tuples compare element by element. !pareto is false for a Pareto candidate, so those
        // come first; ties then go to the smaller volume, then to the smaller pressure loss.
        return std::tuple(!c["pareto"].get<bool>(), section(c) * c["l"].get<double>(), c["dpv"].get<double>());
    };
    // The default order and the explicit "recommended" sort must both follow this ranking.
    for (const Args& args : {base, with(base, {"--sort", "recommended"})}) {
        const json cs = run_json(args)["candidates"];
        ASSERT_GT(cs.size(), 20u);
        ASSERT_TRUE(cs[0]["pareto"].get<bool>());
        for (std::size_t i = 1; i < cs.size(); ++i)
            ASSERT_TRUE(rank(cs[i - 1]) <= rank(cs[i])) << cs[i - 1]["designation"] << " before " << cs[i]["designation"];
    }
}

// The plausibility limits hold without a word, each can be changed, and
// --no-limits lifts the three; the model's limit holds always. A DMQ 315
// at 5000 m³/h has air at 17.8 m/s in its bore; a DMQ 75 at 334 m/s.
TEST(SelectJson, PlausibilityLimitsHoldUntilLiftedOrChanged) {
    // The DMQ 315 is the slow case. Its inlet velocity must lie between the default limit of 15
    // m/s and the raised one of 20 m/s, or the cases below would not tell the limits apart.
    const calc::DmqState dmq = calc::compute_cylinder(5000, calc::Packing::standard_100, 315, 1000);
    ASSERT_GT(dmq.c0, 15);
    ASSERT_LT(dmq.c0, 20);
    const Key dmq_key{"dmq", 1, 315.0, 0.0, 1000.0};
    // The DMQ 75 lies far beyond the model's own limit and must never be listed, with or without
    // --no-limits.
    const Key fast_key{"dmq", 1, 75.0, 0.0, 1000.0};
    struct Case {
        const char* what;
        Args args;
        bool slow_listed;
        std::optional<double> max_velocity, max_gap, max_dp;
    };
    // The expected limits per case. The defaults are 15 m/s at the inlet, 20 m/s in the gap and
    // 200 Pa. --no-limits lifts all three, but a limit typed after it still applies.
    const std::vector<Case> cases{
        {"defaults", {}, false, 15, 20, 200},
        {"inlet velocity raised", {"--max-velocity", "20"}, true, 20, 20, 200},
        {"no limits", {"--no-limits"}, true, std::nullopt, std::nullopt, std::nullopt},
        {"no limits but one typed", {"--no-limits", "--max-dp", "900"}, true, std::nullopt, std::nullopt, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const json j = run_json(concat(Args{"select", "--flow", "5000", "--families", "dmq"}, c.args));
        std::set<Key> found;
        for (const json& k : j["candidates"]) {
            found.insert(key_of(k));
            // Without an inlet limit, the model limit still bounds c0; the model warning names 100
            // m/s.
            EXPECT_LE(k["c0"].get<double>(), c.max_velocity.value_or(100));
            EXPECT_LE(k["dpv"].get<double>(), c.max_dp.value_or(INFINITY));
        }
        EXPECT_EQ(found.contains(dmq_key), c.slow_listed);
        EXPECT_FALSE(found.contains(fast_key));
        // Some catalogue entries at this flow are outside the model, whatever the plausibility
        // limits are.
        EXPECT_GT(j["outside_model"].get<int>(), 0);
        // A lifted limit is reported as null, which optional_number turns into an empty optional
        // to compare with the case.
        EXPECT_EQ(optional_number(j["limits"]["max-velocity"]), c.max_velocity);
        EXPECT_EQ(optional_number(j["limits"]["max-gap-velocity"]), c.max_gap);
        EXPECT_EQ(optional_number(j["limits"]["max-dp"]), c.max_dp);
    }
    // The text says which limits held.
    const Outcome text = run({"select", "--flow", "5000", "--families", "dmq"});
    // The text names the three default limits with decimal commas and notes the entries outside
    // the model.
    EXPECT_TRUE(contains(text.out, "Plausibilitätsgrenzen: Δp ≤ 200 Pa, c0 ≤ 15,0 m/s, cSpalt ≤ 20,0 m/s")) << text.out;
    EXPECT_TRUE(contains(text.out, "außerhalb des Rechenmodells")) << text.out;
    const Outcome lifted = run({"select", "--flow", "5000", "--families", "dmq", "--no-limits"});
    EXPECT_TRUE(contains(lifted.out, "Plausibilitätsgrenzen: keine")) << lifted.out;
}

// The planner's NR case: nothing within the limits; the text, the JSON
// name the limiting bands (63 Hz and 125 Hz for one silencer alone) and
// what is missing there; the closest candidate of each family.
TEST(SelectJson, AnEmptyResultNamesTheLimitingBandsAndShortfall) {
    // A loud fan, a strict NR 30 target and a room with R = 50, so that no candidate within the
    // default limits meets the target, alone or in series.
    const Args args{"select", "--flow", "8000", "--source", "63=85,125=88,250=90,500=88,1k=85,2k=82,4k=78,8k=72",
                    "--target-nr", "30", "--room-r", "3", "--room-q", "2", "--room-R", "50"};
    const json j = run_json(args);
    EXPECT_TRUE(j["candidates"].empty());
    // With no single candidate left, select tries pairs in series on its own and reports that it
    // did.
    EXPECT_TRUE(j["series"].get<bool>());
    std::map<int, double> missing;
    for (const json& s : j["shortfall"]) {
        EXPECT_EQ(s["target"], "nr");
        missing[s["band"].get<int>()] = s["missing"].get<double>();
        // The level reached in the room lies above the NR 30 curve by what is missing.
        const std::map<int, std::pair<double, double>> curve{{63, {35.5, 0.79}}, {125, {22, 0.87}}, {250, {12, 0.93}},
                                                             {500, {4.8, 0.974}}, {1000, {0, 1}}, {2000, {-3.5, 1.015}},
                                                             {4000, {-6.1, 1.025}}, {8000, {-8, 1.03}}};
        // NR curves are straight in NR per band: level = a + b · NR. The best level reached minus
        // what is missing must sit on the NR 30 curve. At 63 Hz that is 35.5 + 0.79 · 30 = 59.2
        // dB, so a best of 61 means 1.8 dB missing.
        const auto [a, b] = curve.at(s["band"].get<int>());
        EXPECT_NEAR(s["best"].get<double>() - s["missing"].get<double>(), a + b * 30, 1e-9);
    }
    // For one silencer alone, the low bands limit, and 63 Hz falls short by more than 1 dB.
    EXPECT_TRUE(missing.contains(63) && missing.contains(125));
    EXPECT_GT(missing[63], 1);
    ASSERT_FALSE(j["shortfall_series"].empty());
    // Even two silencers in series still fall short, first at 63 Hz.
    EXPECT_EQ(j["shortfall_series"][0]["band"], 63);
    ASSERT_FALSE(j["closest"].empty());
    // The closest candidates fall short, with a negative margin, yet keep the default plausibility
    // limits.
    for (const json& c : j["closest"]) {
        EXPECT_LT(c["margin"].get<double>(), 0);
        EXPECT_LE(c["c0"].get<double>(), 15);
        EXPECT_LE(c["dpv"].get<double>(), 200);
    }
    // stopped counts, per limit, the entries that limit ruled out; the model's count must equal
    // outside_model.
    EXPECT_GT(j["stopped"]["max-dp"]["all"].get<int>(), 0);
    EXPECT_EQ(j["stopped"]["model"]["all"], j["outside_model"]);

    const Outcome text = run(args);
    EXPECT_EQ(text.code, 0);
    // The German text must explain the empty result: why nothing fits, the single silencer's
    // shortfall at 63 and 125 Hz, the series, the near misses and a line on the pressure-loss
    // limit.
    for (const char* line : {"Warum keiner passt:", "Ein Schalldämpfer allein:", "NR 30 bei 63 Hz: bestenfalls",
                             "NR 30 bei 125 Hz: bestenfalls", "Auch zwei hintereinander:", "knapp verfehlt: ",
                             "Grenze Druckverlust: hält "})
        EXPECT_TRUE(contains(text.out, line)) << line << "\n" << text.out;
}

// Series: listed as "2 × …" or both designations, their parts given, the
// insertion loss capped at 50 dB per band; asked for with --series or
// coming on their own when no single silencer qualifies.
TEST(SelectJson, SeriesAreListedWithTheirParts) {
    // At 4000 m³/h, 12 dB at 63 Hz together with 20 dB at 125 Hz is met by no single silencer.
    // Every candidate here is therefore a series that select added on its own.
    const json own = run_json({"select", "--flow", "4000", "--il", "63=12,125=20"});
    ASSERT_FALSE(own["candidates"].empty());
    EXPECT_TRUE(own["series"].get<bool>());
    for (const json& c : own["candidates"]) {
        ASSERT_EQ(c["series"].size(), 2u) << c["designation"];
        const json& a = c["series"][0];
        const json& b = c["series"][1];
        const std::string name = c["designation"];
        // Two of the same silencer are named "2 × " with one designation; two different ones are
        // named "A + B".
        EXPECT_TRUE(name == "2 × " + a["designation"].get<std::string>() ||
                    name == a["designation"].get<std::string>() + " + " + b["designation"].get<std::string>())
            << name;
        // Pressure loss and length of a series are the sums of its two parts.
        EXPECT_DOUBLE_EQ(c["dpv"].get<double>(), a["dpv"].get<double>() + b["dpv"].get<double>());
        EXPECT_DOUBLE_EQ(c["l"].get<double>(), a["l"].get<double>() + b["l"].get<double>());
        // Insertion loss adds per band but is capped at 50 dB: parts of 30 and 28 dB give 50, not
        // 58.
        for (std::size_t i = 0; i < 8; ++i)
            EXPECT_DOUBLE_EQ(c["de"][i].get<double>(),
                             std::min(a["de"][i].get<double>() + b["de"][i].get<double>(), 50.0));
        EXPECT_GE(c["de"][0].get<double>(), 12);
    }
    // 20 dB at 500 Hz is met by single silencers, so series are added only when --series asks for
    // them, and then the list only grows.
    const json singles = run_json({"select", "--flow", "4000", "--il", "500=20"});
    EXPECT_FALSE(singles["series"].get<bool>());
    const json asked = run_json({"select", "--flow", "4000", "--il", "500=20", "--series"});
    EXPECT_TRUE(asked["series"].get<bool>());
    EXPECT_GT(asked["candidates"].size(), singles["candidates"].size());
    const Outcome text = run({"select", "--flow", "4000", "--il", "63=12,125=20"});
    EXPECT_TRUE(contains(text.out, "2 × ")) << text.out;
    EXPECT_TRUE(contains(text.out, "zwei Schalldämpfer hintereinander")) << text.out;
}

// Pareto marks: no other qualifying candidate is shorter, lower in loss
// and smaller in cross-section at once (and better in one of them).
TEST(SelectJson, ParetoMarksCandidatesNoOtherBeats) {
    // Two required bands with at most 60 Pa leave a list of more than five candidates.
    const json j = run_json({"select", "--flow", "5000", "--il", "250=20,500=25", "--max-dp", "60"});
    const json& cs = j["candidates"];
    ASSERT_GT(cs.size(), 5u);
    const auto section = [](const json& c) {
        if (c.contains("da")) return std::numbers::pi / 4 * c["da"].get<double>() * c["da"].get<double>();
        return c["b"].get<double>() * c["h"].get<double>();
    };
    int marked = 0;
    for (const json& a : cs) {
        bool beaten = false;
        for (const json& b : cs) {
            // b beats a when it is no worse in length, pressure loss and cross-section and better
            // in at least one. A candidate compared with itself is never better, so the self-pair
            // beats nothing.
            const bool no_worse = b["l"] <= a["l"] && b["dpv"] <= a["dpv"] && section(b) <= section(a);
            const bool better = b["l"] < a["l"] || b["dpv"] < a["dpv"] || section(b) < section(a);
            beaten = beaten || (no_worse && better);
        }
        // pareto must be set exactly for the candidates no other one beats, and at least one
        // candidate must have it.
        EXPECT_EQ(a["pareto"], !beaten) << a["designation"];
        marked += !beaten;
    }
    EXPECT_GT(marked, 0);
}

TEST(SelectJson, InternalAddsThePricesOfEachFamily) {
    // --internal adds prices, and these limits still leave candidates of all three families.
    const json j = run_json({"select", "--flow", "5000", "--max-length", "500", "--max-dp", "5", "--internal"});
    std::set<std::string> families;
    for (const json& c : j["candidates"]) {
        const std::string f = c["family"];
        families.insert(f);
        // Each family's candidates must carry a positive base price, PPS price and mounting price.
        for (const char* k : {"bp", "bp_ppsx", "montage"}) EXPECT_GT(c[k].get<double>(), 0.0) << f << " " << k;
        // Frames exist only for the splitter silencer.
        EXPECT_EQ(c.contains("bp_rahmen"), f == "blx");
        EXPECT_EQ(c.contains("bp_ppsx_rahmen"), f == "blx");
    }
    // All three families must be present, so the frame checks above see both the splitter and the
    // round silencers.
    EXPECT_EQ(families, (std::set<std::string>{"blx", "dmq", "dmqk"}));
}

// ---------------------------------------------------------------------------
// select: numbers, text and CSV

TEST(SelectNumbers, DecimalPointAndCommaGiveTheSameResult) {
    // The same inputs, once with decimal points and once with decimal commas, must give the same
    // JSON.
    const json point = run_json({"select", "--flow", "5000.5", "--il", "250=12.5,500=20", "--reserve", "1.5",
                                 "--max-dp", "40.25"});
    // Inside --il the comma also separates entries. Since the results must be equal,
    // "250=12,5,500=20" has to read as 12.5 at 250 Hz and 20 at 500 Hz, and 12.5 + 1.5 = 14 dB is
    // then required at 250 Hz.
    const json comma = run_json({"select", "--flow", "5000,5", "--il", "250=12,5,500=20", "--reserve", "1,5",
                                 "--max-dp", "40,25"});
    EXPECT_EQ(point, comma);
    ASSERT_FALSE(point["candidates"].empty());
    // 250 Hz is the band that needs 12.5 + 1.5 dB.
    for (const json& c : point["candidates"]) EXPECT_GE(c["de"][2].get<double>(), 14.0);
    // Option=value and kHz band names read alike.
    EXPECT_EQ(run_json({"select", "--flow=5000", "--il=1k=30,8000=10", "--max-dp=50"}),
              run_json({"select", "--flow", "5000", "--il", "1000=30,8k=10", "--max-dp", "50"}));
}

// "12,5" as the value with its decimal comma, written with fixed decimals.
std::string german(double v, int decimals) {
    // Fixed decimals with printf rounding, then the point becomes a comma. german(12.345, 1) gives
    // "12,3", and 0 decimals give no separator at all.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

// A table cell: the text with a blank on either side.
std::string cell(const std::string& text) {
    // The blanks on both sides stop a number from matching inside a longer one, such as "2,5"
    // inside "12,5".
    std::string s(1, ' ');
    s.append(text).push_back(' ');
    return s;
}

TEST(SelectText, HeaderAndOneLinePerCandidateWithDecimalComma) {
    const Args args{"select", "--flow", "5000", "--il", "250=20,500=25", "--max-dp", "60", "--source", fan_text};
    const json j = run_json(args);
    const Outcome r = run(args);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.err.empty());
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_FALSE(lines.empty());
    // The first line repeats the flow, the candidate count and the catalogue size, with the same
    // numbers as the JSON.
    EXPECT_EQ(lines[0], "Volumenstrom = 5000 m³/h: " + std::to_string(j["candidates"].size()) + " von " +
                            std::to_string(j["checked"].get<int>()) + " Kandidaten erfüllen die Anforderung.");
    // The table: a header and one line per candidate, in the same order.
    std::size_t row = 0;
    // Lines are matched to candidates in list order. A line is skipped unless it holds the next
    // designation followed by a blank or at its end, so header and notes do not count, and row
    // advances only on a match.
    for (const std::string& line : lines) {
        if (row >= j["candidates"].size()) break;
        const json& c = j["candidates"][row];
        const std::string designation = c["designation"];
        if (!contains(line, designation + " ") && !line.ends_with(designation)) continue;
        SCOPED_TRACE(line);
        // A leading '*' marks exactly the Pareto candidates.
        EXPECT_EQ(line.starts_with("*"), c["pareto"].get<bool>());
        EXPECT_TRUE(contains(line, cell(german(c["dpv"].get<double>(), 1))));
        EXPECT_TRUE(contains(line, cell(german(c["margin"].get<double>(), 1))));
        EXPECT_TRUE(contains(line, cell(german(c["lwa_out"].get<double>(), 1))));
        const std::string cost = german(c["energy_cost"].get<double>(), 2);
        // The energy cost, with two decimals, is the last column and is set off by a blank.
        EXPECT_TRUE(line.ends_with(cost) && line[line.size() - cost.size() - 1] == ' ');
        EXPECT_EQ(contains(line, "geschätzt"), c["self_noise_estimated"].get<bool>());
        ++row;
    }
    // Every candidate must have been found in the table, in order.
    EXPECT_EQ(row, j["candidates"].size());
    EXPECT_TRUE(contains(r.out, "\n* Pareto"));
    // The footnote names the energy assumptions behind the cost column.
    EXPECT_TRUE(contains(r.out, "Wirkungsgrad 0,6, 4000 h/a, 0,25 EUR/kWh\n"));
}

TEST(SelectText, NoCandidateIsNoFailure) {
    // 60 dB is above the 50 dB per band that a series is capped at, so nothing qualifies. An empty
    // result still ends with status 0 and starts with the usual first line.
    const Outcome r = run({"select", "--flow", "5000", "--il", "63=60"});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.starts_with("Volumenstrom = 5000 m³/h: 0 von 3266 Kandidaten erfüllen die Anforderung.\n"))
        << r.out;
}

// Splits one CSV line at semicolons. A double quote opens a quoted field, in which semicolons are
// text and a doubled quote stands for one; a single quote closes the field. "15"" Rohr" in quotes
// gives 15" Rohr, and an empty line gives one empty field.
std::vector<std::string> csv_fields(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char ch = line[i];
        if (quoted) {
            if (ch == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                field.push_back('"');
                ++i;
            } else if (ch == '"') {
                quoted = false;
            } else {
                field.push_back(ch);
            }
        } else if (ch == '"') {
            quoted = true;
        } else if (ch == ';') {
            fields.push_back(field);
            field.clear();
        } else {
            field.push_back(ch);
        }
    }
    fields.push_back(field);
    return fields;
}

// Reads a field written with a decimal comma. from_chars must consume the whole text, so any
// trailing character fails the check; on failure the returned value is not meaningful.
double german_number(const std::string& field) {
    std::string s = field;
    std::replace(s.begin(), s.end(), ',', '.');
    double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    EXPECT_TRUE(r.ec == std::errc() && r.ptr == s.data() + s.size()) << field;
    return v;
}

TEST(SelectCsv, HeaderAndRowsReadBackToTheJsonValues) {
    // Two families, a source and --internal, so the rows carry downstream levels and prices, plus
    // family fields that are empty in some rows and filled in others.
    const Args args{"select", "--flow", "6000", "--il", "500=30", "--source", fan_text, "--families", "blx,dmqk",
                    "--max-length", "1500", "--internal"};
    const json j = run_json(args);
    // The CSV holds a header and exactly one row per JSON candidate, in the same order.
    const Outcome r = run(with(args, {"--csv"}));
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), j["candidates"].size() + 1);
    const std::vector<std::string> head = csv_fields(lines[0]);
    // 53 columns in all. Columns 0 to 13 run from family to lw_estimated, and the eight
    // insertion-loss bands follow at 14 to 21.
    ASSERT_EQ(head.size(), 14u + 8 + 1 + 8 + 4 + 8 + 5 + 5);
    EXPECT_EQ(head[0], "family");
    EXPECT_EQ(head[13], "lw_estimated");
    EXPECT_EQ(head[14], "de_63");
    EXPECT_EQ(head[21], "de_8000");
    // Finds a column by its header name, so the checks below rely on no column position other than
    // the bands.
    const auto column = [&head](const std::string& name) {
        const auto it = std::find(head.begin(), head.end(), name);
        EXPECT_NE(it, head.end()) << name;
        return static_cast<std::size_t>(it - head.begin());
    };
    ASSERT_GT(j["candidates"].size(), 3u);
    // Each row's numbers must read back to the JSON doubles bit for bit, so the CSV writes them
    // without loss, only with a decimal comma.
    for (std::size_t row = 0; row < j["candidates"].size(); ++row) {
        const json& c = j["candidates"][row];
        const std::vector<std::string> f = csv_fields(lines[row + 1]);
        ASSERT_EQ(f.size(), head.size()) << lines[row + 1];
        EXPECT_EQ(f[column("family")], c["family"]);
        EXPECT_EQ(f[column("designation")], c["designation"]);
        for (const char* k : {"l", "c0", "dpv", "margin", "lwa_out", "energy_kwh", "energy_cost", "m_pvc", "bp"})
            EXPECT_TRUE(same(german_number(f[column(k)]), c[k].get<double>())) << k << " " << f[column(k)];
        for (std::size_t i = 0; i < 8; ++i) {
            // "de_63" without its "de_" prefix gives "63", which names that band's columns for
            // insertion loss, level behind and the self-noise flag.
            const std::string hz = head[14 + i].substr(3);
            EXPECT_TRUE(same(german_number(f[column("de_" + hz)]), c["de"][i].get<double>()));
            EXPECT_TRUE(same(german_number(f[column("lw_out_" + hz)]), c["lw_out"][i].get<double>()));
            // Booleans are written as "ja" and "nein".
            EXPECT_EQ(f[column("self_noise_dominates_" + hz)], c["self_noise_dominates"][i].get<bool>() ? "ja" : "nein");
        }
        EXPECT_EQ(f[column("pareto")], c["pareto"].get<bool>() ? "ja" : "nein");
        // What a family does not have is an empty field.
        const bool splitter = c["family"] == "blx";
        // A splitter has a gap velocity and frame prices but no nominal diameter; the round
        // silencers the other way round.
        EXPECT_EQ(f[column("c_spalt")].empty(), !splitter);
        EXPECT_EQ(f[column("dn")].empty(), splitter);
        EXPECT_EQ(f[column("bp_rahmen")].empty(), !splitter);
        // Without a room no NR is computed, and the field stays empty.
        EXPECT_EQ(f[column("nr")], "");  // no room
    }
}

TEST(SelectCsv, TextsAreQuotedWhereCsvNeedsIt) {
    struct Case {
        const char* text;
        const char* field;
    };
    // A field is quoted only when it holds a semicolon, a quote or a newline, and quotes inside it
    // are doubled. Plain and empty texts are written as they are.
    const std::array<Case, 5> cases{{
        {"BLX 200 - 600 x 600 x 1000", "BLX 200 - 600 x 600 x 1000"},
        {"a;b", "\"a;b\""},
        {"15\" Rohr", "\"15\"\" Rohr\""},
        {"zwei\nZeilen", "\"zwei\nZeilen\""},
        {"", ""},
    }};
    for (const Case& c : cases) {
        std::string out;
        silencer_cli::append_csv_text(out, c.text);
        EXPECT_EQ(out, c.field);
        // Cases without a newline are also read back through csv_fields to their original text.
        if (!std::strchr(c.text, '\n')) {
            EXPECT_EQ(csv_fields(out), std::vector<std::string>{c.text});
        }
    }
}

// ---------------------------------------------------------------------------
// select: what is refused

TEST(SelectErrors, UsageErrorsNameWhatIsWrong) {
    struct Case {
        Args args;
        const char* message;
    };
    // Every case must end with status 2, print nothing on the output stream, and give an error
    // that starts with "Fehler: ", names the problem and points to select --help. A switch such as
    // --no-limits takes no value, so its "=value" form counts as an unknown option.
    const std::vector<Case> cases{
        {{"--il", "250=10"}, "Die Option --flow fehlt."},
        {{"--flow", "-5000"}, "Der Volumenstrom muss größer als 0 m³/h sein."},
        {{"--flow", "0"}, "Der Volumenstrom muss größer als 0 m³/h sein."},
        {{"--flow", "5000", "--il", "63=-1"}, "Die geforderte Einfügungsdämpfung bei 63 Hz muss zwischen 0 und 200 dB"},
        {{"--flow", "5000", "--source", "63=-1e308,125=80,250=80,500=80,1k=80,2k=80,4k=80,8k=80"},
         "Der Schallleistungspegel der Quelle bei 63 Hz muss zwischen -50 und 200 dB liegen."},
        {{"--flow", "5000", "--source", "63=80,125=80,250=80,500=80,1k=4000,2k=80,4k=80,8k=80"},
         "Der Schallleistungspegel der Quelle bei 1 kHz muss zwischen -50 und 200 dB liegen."},
        {{"--flow", "5000", "--source", fan_text, "--target-lwa", "4000"},
         "Der zulässige A-Schallleistungspegel muss zwischen -50 und 200 dB(A) liegen."},
        {{"--flow", "5000", "--source", fan_text, "--target-bands", "2k=-60"},
         "Der zulässige Pegel bei 2 kHz muss zwischen -50 und 200 dB liegen."},
        {{"--flow", "5000", "--reserve", "-2"}, "Die Reserve darf nicht negativ sein."},
        {{"--flow", "5000", "--il", "31=10"}, "Das Oktavband '31' in --il gibt es nicht; gültig: 63, 125,"},
        {{"--flow", "5000", "--il", "2k=10,2000=12"}, "Das Oktavband 2 kHz steht in --il mehrfach."},
        {{"--flow", "5000", "--il", "63=zehn"}, "Der Wert 'zehn' von --il bei 63 Hz ist keine gültige Zahl."},
        {{"--flow", "5000", "--il", "10"}, "In --il fehlt bei '10' das Oktavband"},
        {{"--flow", "5000", "--il", "63=1,,125=2"}, "In --il steht ein leerer Eintrag"},
        {{"--flow", "fünf"}, "Der Wert 'fünf' von --flow ist keine gültige Zahl."},
        {{"--flow", "5000", "--source", "63=80,125=80,250=80,500=80,1k=80,2k=80,4k=80"},
         "In --source fehlt das Oktavband 8 kHz"},
        {{"--flow", "5000", "--source", fan_text, "--target-nr", "35"},
         "Für eine Anforderung im Raum (NR oder L_pA) fehlen die Angaben zum Raum (Abstand, Q, R)."},
        {{"--flow", "5000", "--source", fan_text, "--target-lpa", "35"},
         "Für eine Anforderung im Raum (NR oder L_pA) fehlen die Angaben zum Raum (Abstand, Q, R)."},
        {{"--flow", "5000", "--source", fan_text, "--target-lpa", "35", "--target-nr", "30"},
         "Nur ein Zielwert ist möglich: --target-lwa, --target-bands, --target-nr oder --target-lpa."},
        {{"--flow", "5000", "--source", fan_text, "--target-lpa", "laut"},
         "Der Wert 'laut' von --target-lpa ist keine gültige Zahl."},
        {{"--flow", "5000", "--no-limits=ja"}, "Unbekannte Option '--no-limits' für select."},
        {{"--flow", "5000", "--source", fan_text, "--target-nr", "35", "--room-r", "3", "--room-q", "2"},
         "Zum Raum gehören --room-r, --room-q und --room-R; es fehlt --room-R."},
        {{"--flow", "5000", "--source", fan_text, "--room-r", "0", "--room-q", "2", "--room-R", "100"},
         "Der Abstand im Raum muss größer als 0 m sein."},
        {{"--flow", "5000", "--target-lwa", "60"}, "fehlt der Schallleistungspegel der Quelle"},
        {{"--flow", "5000", "--source", fan_text, "--target-lwa", "60", "--target-bands", "63=70"},
         "Nur ein Zielwert ist möglich"},
        {{"--flow", "5000", "--max-dp", "-1"}, "Eine Grenze (Druckverlust, Geschwindigkeit oder Abmessung)"},
        {{"--flow", "5000", "--families", "blx,blxv"}, "Die Bauart 'blxv' in --families gibt es nicht"},
        {{"--flow", "5000", "--sort", "preis"}, "Die Sortierung 'preis' in --sort gibt es nicht"},
        {{"--flow", "5000", "--sort", "nr", "--source", fan_text}, "Die Sortierung nach nr braucht"},
        {{"--flow", "5000", "--energy-efficiency", "1.5"}, "Der Wirkungsgrad muss größer als 0 und höchstens 1 sein."},
        {{"--flow", "5000", "--energy-hours", "9000"}, "Die Betriebsstunden müssen zwischen 0 und 8760 h/a liegen."},
        {{"--flow", "5000", "--energy-price", "-0.1"}, "Der Strompreis darf nicht negativ sein."},
        {{"--flow", "5000", "--flow", "6000"}, "Die Option --flow ist mehrfach angegeben."},
        {{"--flow", "5000", "--il"}, "Die Option --il braucht einen Wert."},
        {{"--flow", "5000", "--json", "--csv"}, "Nur eine Ausgabeform"},
        {{"--flow", "5000", "--variant", "0"}, "Unbekannte Option '--variant' für select."},
        {{"--flow", "5000", "extra"}, "Unerwartetes Argument 'extra'."},
    };
    for (const Case& c : cases) {
        Args args{"select"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string cmd;
        // The whole command, joined for the trace.
        for (const std::string& a : args) cmd += a + " ";
        SCOPED_TRACE(cmd);
        const Outcome r = run(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_TRUE(r.err.starts_with("Fehler: ")) << r.err;
        EXPECT_TRUE(contains(r.err, c.message)) << r.err;
        EXPECT_TRUE(contains(r.err, "silencer-cli select --help")) << r.err;
    }
}

// ---------------------------------------------------------------------------
// check

const Args dmq_check{"check", "dmq", "--flow", "5000", "--packing", "1", "--dn", "315", "--length", "1000",
                     "--source", fan_text};
// The splitter fixture: variant 0, 600 × 600 mm, 1000 mm long, with the same fan as source as the
// cylinder fixture.
const Args blx_check{"check", "blx", "--flow", "5000", "--variant", "0", "--width", "600", "--height", "600",
                     "--length", "1000", "--source", fan_text};

// check reports a missed requirement as a result, not as an error, so pass and fail both end with
// status 0.
TEST(Check, PassAndFailBothEndWithStatusZero) {
    struct Case {
        Args target;
        bool pass;
    };
    // Worked at 500 Hz, where the cylinder gives 18 dB: 15 + 3 = 18 passes exactly, while 15 + 3.5
    // = 18.5 fails. With no requirement at all, margin is null and the silencer passes.
    const std::vector<Case> cases{
        {{"--target-lwa", "90"}, true},
        {{"--target-lwa", "60"}, false},
        {{"--il", "500=15", "--reserve", "3"}, true},
        {{"--il", "500=15", "--reserve", "3.5"}, false},  // De = 18 dB at 500 Hz
        {{"--target-bands", "250=75,4k=70"}, true},
        {{"--target-bands", "250=75,4k=60"}, false},
        {{}, true},  // nothing required
    };
    for (const Case& c : cases) {
        Args full = dmq_check;
        full.insert(full.end(), c.target.begin(), c.target.end());
        SCOPED_TRACE(c.target.empty() ? std::string("(ohne)") : c.target[0] + " " + c.target[1]);
        const json j = run_json(full);
        EXPECT_EQ(j["pass"], c.pass);
        // margin is null only when nothing is required; otherwise its sign decides pass.
        EXPECT_EQ(j["margin"].is_null(), c.target.empty());
        if (!c.target.empty()) {
            EXPECT_EQ(j["margin"].get<double>() >= 0, c.pass);
        }
        const Outcome text = run(full);
        EXPECT_EQ(text.code, 0);
        EXPECT_TRUE(contains(text.out, c.pass ? "Ergebnis: erfüllt" : "Ergebnis: nicht erfüllt")) << text.out;
    }
}

// The level behind the silencer per band: the attenuated fan and the
// silencer's own noise, 10 lg(10^((Lw_in − De)/10) + 10^(Lw_self/10)),
// the self-noise bands shaped as VDI 2081 gives flow noise at the gap
// velocity and shifted to the silencer's dB(A) value. NR is the whole curve
// not exceeded, its margin in NR points.
TEST(Check, DownstreamLevelIsTheEnergySumOfFanAndSelfNoise) {
    // The splitter of blx_check at the same flow, as the core computes it.
    const calc::SplitterState s = calc::compute_splitter(5000, {calc::SplitterVariant::s200_g100, 600, 600, 1000});
    // Self-noise per band is VDI flow noise at the gap velocity, shifted so that its A-weighted
    // sum equals the splitter's dB(A) value.
    const Spectrum rel = relative_flow_noise(s.c_spalt);
    const double shift = s.lw - a_weighted(rel);

    const Args args = with(blx_check, {"--target-nr", "40", "--room-r", "2", "--room-q", "2", "--room-R", "80"});
    const json j = run_json(args);
    ASSERT_EQ(j["lw_out"].size(), 8u);
    EXPECT_TRUE(same(j["lw"], s.lw));
    EXPECT_FALSE(j["lw_estimated"].get<bool>());
    EXPECT_TRUE(j["self_noise_estimated"].get<bool>());
    double lwa = 0, nr = -INFINITY;
    // NR curve coefficients per band, level = a + b · NR, the same as in the empty-result test.
    const Spectrum nr_a{35.5, 22, 12, 4.8, 0, -3.5, -6.1, -8}, nr_b{0.79, 0.87, 0.93, 0.974, 1, 1.015, 1.025, 1.03};
    // Room term 10 lg(Q/(4π r²) + 4/R) with Q = 2, r = 2 and R = 80: 2/50.27 + 0.05 = 0.0898,
    // about −10.5 dB from sound power to pressure level.
    const double room = 10 * std::log10(2 / (4 * std::numbers::pi * 2 * 2) + 4.0 / 80);
    for (std::size_t i = 0; i < 8; ++i) {
        const double self = rel[i] + shift;
        const double fan_after = fan[i] - s.de[i];
        // The energy sum of the attenuated fan and the self-noise in this band.
        const double expected = 10 * std::log10(std::pow(10, 0.1 * fan_after) + std::pow(10, 0.1 * self));
        EXPECT_NEAR(j["lw_out"][i].get<double>(), expected, 1e-9) << "band " << i;
        // A band counts as dominated by self-noise when that noise comes within 10 dB of the
        // attenuated fan.
        EXPECT_EQ(j["self_noise_dominates"][i], self > fan_after - 10) << "band " << i;
        lwa += std::pow(10, (expected + a_weighting[i]) / 10);
        // A band needs the NR curve (Lp − a)/b, and the room's NR is the highest over the bands,
        // before it is rounded up to a whole curve.
        nr = std::max(nr, (expected + room - nr_a[i]) / nr_b[i]);
    }
    EXPECT_NEAR(j["lwa_out"].get<double>(), 10 * std::log10(lwa), 1e-9);
    // The rating rounds up to the next whole NR. A fixture that landed on a whole number could not
    // tell ceil from other rounding.
    ASSERT_NE(nr, std::ceil(nr)) << "the fixture's NR lies between two curves";
    EXPECT_EQ(j["nr"].get<double>(), std::ceil(nr));
    // The margin is the target minus the rating, in whole NR points, and the check passes when it
    // is not negative.
    EXPECT_EQ(j["nr_margin"].get<double>(), 40 - std::ceil(nr));
    EXPECT_EQ(j["pass"], 40 - std::ceil(nr) >= 0);

    // The text shows the 1 kHz level with one decimal, NR whole and the
    // margin in NR points.
    const Outcome text = run(args);
    ASSERT_EQ(text.code, 0);
    // The last line starting with "Lw hinter" holds the per-band levels behind the silencer; 1 kHz
    // is index 4.
    std::string row;
    for (const std::string& line : lines_of(text.out))
        if (line.starts_with("Lw hinter")) row = line;
    EXPECT_TRUE(contains(row, cell(german(j["lw_out"][4].get<double>(), 1)))) << text.out;
    EXPECT_TRUE(contains(text.out, "NR im Raum = " + german(std::ceil(nr), 0) + "\n")) << text.out;
    EXPECT_TRUE(contains(text.out, "Reserve zur zulässigen Kurve NR 40 = " + german(40 - std::ceil(nr), 0) + " NR-Punkte"))
        << text.out;
}

// The reserve holds for every target, not only for the required
// insertion loss: a target T met with reserve R is the target T − R met
// without one.
TEST(Check, TheReserveAppliesToEveryTarget) {
    // Room data for the L_pA and NR cases; L_WA needs no room.
    const Args room{"--room-r", "3", "--room-q", "2", "--room-R", "50"};
    struct Case {
        const char* what;
        const char* option;
        const char* margin;
        double target;
        Args extra;
    };
    const std::vector<Case> cases{
        {"L_WA", "--target-lwa", "lwa_margin", 70, {}},
        {"L_pA", "--target-lpa", "lpa_margin", 55, room},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const json plain = run_json(concat(with(dmq_check, {c.option, text_of(c.target)}), c.extra));
        const json reserved =
            run_json(concat(with(dmq_check, {c.option, text_of(c.target), "--reserve", "2.5"}), c.extra));
        const json lower = run_json(concat(with(dmq_check, {c.option, text_of(c.target - 2.5)}), c.extra));
        // Worked example: a target of 70 with reserve 2.5 must give 2.5 less margin than 70
        // without reserve, and exactly the margin of 67.5 without reserve.
        EXPECT_DOUBLE_EQ(reserved[c.margin].get<double>(), plain[c.margin].get<double>() - 2.5);
        EXPECT_DOUBLE_EQ(reserved[c.margin].get<double>(), lower[c.margin].get<double>());
        EXPECT_EQ(reserved["pass"], lower["pass"]);
    }
    // Per band: the target bands minus the reserve.
    const json bands = run_json(with(dmq_check, {"--target-bands", "500=70", "--reserve", "2"}));
    // With reserve 2, the 500 Hz limit of 70 counts as 68.
    EXPECT_DOUBLE_EQ(bands["band_margins"][3].get<double>(), 68 - bands["lw_out"][3].get<double>());
    // NR: the levels in the room raised by the reserve before they are rated.
    const json nr = run_json(concat(with(dmq_check, {"--target-nr", "45", "--reserve", "3"}), room));
    // The NR rating is reported without the reserve; only the margin shrinks.
    const json nr_plain = run_json(concat(with(dmq_check, {"--target-nr", "45"}), room));
    EXPECT_EQ(nr["nr"], nr_plain["nr"]);  // the rating itself is the silencer's
    // Raising every band by 3 dB moves a band's NR by 3/b, between 3/1.03 ≈ 2.9 and 3/0.79 ≈ 3.8.
    // Rounding both ratings up to whole curves widens that to 2 to 4 points.
    EXPECT_GE(nr_plain["nr_margin"].get<double>() - nr["nr_margin"].get<double>(), 2);
    EXPECT_LE(nr_plain["nr_margin"].get<double>() - nr["nr_margin"].get<double>(), 4);
}

// The margins per band are the smaller of the band requirements, each
// with the reserve; the candidate's margin is the smallest of them and the
// overall targets.
TEST(Check, BandMarginsAndTheSmallestMargin) {
    // Two kinds of requirement in one run, all with reserve 1: insertion loss at 250 and 500 Hz,
    // and levels behind the silencer at 500 Hz and 8 kHz.
    const json j = run_json(with(dmq_check, {"--il", "250=10,500=12", "--reserve", "1", "--target-bands",
                                             "500=70,8k=80"}));
    const calc::DmqState s = calc::compute_cylinder(5000, calc::Packing::standard_100, 315, 1000);
    const json& m = j["band_margins"];
    ASSERT_EQ(m.size(), 8u);
    // 250 Hz has only the insertion loss, so its margin is de − (10 + 1).
    EXPECT_TRUE(same(m[2], s.de[2] - 11));
    // 500 Hz: De − 13 against 70 − 1 − (Lw behind the silencer).
    EXPECT_TRUE(same(m[3], std::min(s.de[3] - 13, 70 - 1 - j["lw_out"][3].get<double>())));
    // 8 kHz has only the level limit, so its margin is 80 − 1 minus the level behind.
    EXPECT_TRUE(same(m[7], 80 - 1 - j["lw_out"][7].get<double>()));
    // Bands without any requirement have no margin and show null.
    for (std::size_t i : {0u, 1u, 4u, 5u, 6u}) EXPECT_TRUE(m[i].is_null()) << i;
    double smallest = INFINITY;
    for (const json& v : m)
        if (!v.is_null()) smallest = std::min(smallest, v.get<double>());
    // The overall margin is the smallest of the band margins, as no overall target is set here.
    EXPECT_TRUE(same(j["margin"], smallest));
    // The plain cylinder's self-noise: its bore's flow noise, an estimate.
    EXPECT_NEAR(j["lw"].get<double>(), bore_noise_dba(s.c0, 315), 1e-9);
    // The cylinder's self-noise is an estimate, flagged both as lw_estimated and as
    // self_noise_estimated; the text run shows it too.
    EXPECT_TRUE(j["lw_estimated"].get<bool>());
    EXPECT_TRUE(j["self_noise_estimated"].get<bool>());
    const Outcome text = run(dmq_check);
    EXPECT_TRUE(contains(text.out, "dB(A) geschätzt (Eigengeräusch des Rohrschalldämpfers geschätzt")) << text.out;
}

// check computes the same silencer as its family command, bit for bit.
TEST(Check, RecordsEqualTheFamilyCommands) {
    // check takes a family command's arguments after its own name, plus the source, and must
    // compute the same silencer.
    const std::string src = "--source=" + fan_text;
    struct Case {
        Args family;
        std::vector<std::string> keys;
    };
    // The cases mix the input forms the family commands accept: a variant as text, a packing by
    // name, a height that is not whole and a flow with a decimal comma.
    const std::vector<Case> cases{
        {{"blx", "--flow", "7123.45", "--variant", "240/160", "--width", "1200", "--height", "733.3", "--length",
          "1234.5"},
         {"b", "h", "l", "c0", "c_spalt", "dpv", "lw", "m_pvc", "m_pps"}},
        {{"blxv", "--flow", "5000", "--thickness", "240", "--width", "700", "--height", "500", "--length", "1100",
          "--splitters", "2"},
         {"b", "h", "l", "c0", "c_spalt", "dpv", "lw", "m_pvc", "m_pps"}},
        {{"dmq", "--flow", "3000", "--packing", "klein-60", "--dn", "250", "--length", "1700"},
         {"dn", "da", "l", "c0", "dpv", "m_pvc", "m_pps"}},
        {{"dmqk", "--flow", "9000,5", "--dn", "630", "--length", "1200"}, {"dn", "da", "l", "c0", "dpv", "lw"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family[0]);
        const json family = run_json(c.family);
        Args args{"check"};
        args.insert(args.end(), c.family.begin(), c.family.end());
        const json check = run_json(with(args, {src}));
        EXPECT_EQ(check["family"], c.family[0]);
        // Only the listed keys are compared, since the families report different fields.
        for (const std::string& k : c.keys) EXPECT_TRUE(same(check[k], family[k])) << k;
        for (std::size_t i = 0; i < 8; ++i) EXPECT_TRUE(same(check["de"][i], family["de"][i])) << "band " << i;
    }
}

// The warnings of the family commands, also here.
TEST(Check, WarningsOfTheFamilyCommands) {
    struct Case {
        Args args;
        std::vector<std::string> warnings;
    };
    // The warning the pod silencer gives for a length above 1500 mm.
    const std::string long_pod = "Länge > 1500mm nur in Ausnahmefällen verwenden! Berechnung bringt unzuverlässige "
                                 "Ergebnisse!";
    // Each input is paired with the exact warnings it must give. The plain fixture gives none, one
    // case gives the length warning, a large flow gives a warning that select shows too, and a DMQ
    // 90 at 8000 m³/h gives the model-limit warning.
    const std::vector<Case> cases{
        {dmq_check, {}},
        {{"check", "dmqk", "--flow", "5000", "--dn", "500", "--length", "1600", "--source", fan_text}, {long_pod}},
        {{"check", "dmqk", "--flow", "95000", "--dn", "1000", "--length", "1500", "--source", fan_text},
         {"Volumenstrom zu groß"}},
        {{"select", "--flow", "95000", "--max-dp", "1"}, {"Volumenstrom zu groß"}},
        {{"check", "dmq", "--flow", "8000", "--packing", "1", "--dn", "90", "--length", "2000", "--source", fan_text},
         {"Luft schneller als 100 m/s (etwa 0,3 Mach): außerhalb des Rechenmodells, die Werte gelten nicht."}},
        {{"select", "--flow", "5000", "--max-dp", "1"}, {}},
    };
    for (const Case& c : cases) {
        // The trace uses the second and fourth argument, which every case has.
        SCOPED_TRACE(c.args[1] + " " + c.args[3]);
        const json j = run_json(c.args);
        // The JSON warnings list must equal the expected one, including an empty list.
        EXPECT_EQ(j["warnings"], json(c.warnings));
        const Outcome text = run(c.args);
        EXPECT_EQ(text.code, 0);
        for (const std::string& w : c.warnings) EXPECT_TRUE(contains(text.out, "Warnung: " + w + "\n")) << text.out;
        // The text contains "Warnung:" only when there is a warning.
        EXPECT_EQ(contains(text.out, "Warnung:"), !c.warnings.empty());
    }
}

// Refusals end with status 2 for usage errors, which point to check --help. Status 1 means the
// core refused the values, such as length 0 or splitters wider than the silencer, and then the
// pointer is missing.
TEST(Check, RefusedInputs) {
    struct Case {
        Args args;
        int code;
        const char* message;
    };
    // Two 300 mm splitters in a 600 mm width fill the whole width, which the core refuses.
    const Args blxv_closed{"check", "blxv", "--flow", "5000", "--thickness", "300", "--width", "600", "--height",
                           "600", "--length", "1000", "--splitters", "2", "--source", fan_text};
    const std::vector<Case> cases{
        {{"check", "blx", "--flow", "5000", "--variant", "0", "--width", "600", "--height", "600", "--length", "1000"},
         2,
         "Die Option --source fehlt."},
        {with(dmq_check, {"--flow", "6000"}), 2, "Die Option --flow ist mehrfach angegeben."},
        {{"check", "dmq", "--flow", "5000", "--packing", "1", "--length", "1000", "--source", fan_text},
         2,
         "Die Option --dn fehlt."},
        {{"check", "dmq", "--flow", "5000", "--packing", "1", "--dn", "300", "--length", "1000", "--source", fan_text},
         2,
         "Nenndurchmesser 300 gibt es für DMQ nicht"},
        {{"check", "dmq", "--flow", "-5000", "--packing", "1", "--dn", "315", "--length", "1000", "--source", fan_text},
         2,
         "Der Volumenstrom muss größer als 0 m³/h sein."},
        {with(dmq_check, {"--il", "1k=-3"}), 2, "Die geforderte Einfügungsdämpfung bei 1 kHz muss zwischen 0 und 200 dB"},
        {{"check", "dmq", "--flow", "5000", "--packing", "1", "--dn", "315", "--length", "1000", "--source",
          "63=-1e308,125=-1e308,250=-1e308,500=-1e308,1k=-1e308,2k=-1e308,4k=-1e308,8k=-1e308"},
         2,
         "Der Schallleistungspegel der Quelle bei 63 Hz muss zwischen -50 und 200 dB liegen."},
        {with(dmq_check, {"--max-dp", "50"}), 2, "Unbekannte Option '--max-dp' für check dmq."},
        {with(dmq_check, {"--target-nr", "30"}), 2, "Für eine Anforderung im Raum (NR oder L_pA) fehlen die Angaben"},
        {with(dmq_check, {"--series"}), 2, "Unbekannte Option '--series' für check dmq."},
        {{"check", "propose", "--flow", "5000"}, 2, "Die Bauart 'propose' gibt es für check nicht"},
        {{"check"}, 2, "Keine Bauart angegeben; gültig: blx, blxv, dmq, dmqk."},
        {{"check", "dmq", "--flow", "5000", "--packing", "1", "--dn", "315", "--length", "0", "--source", fan_text},
         1,
         "Die Länge muss größer als 0 mm sein."},
        {blxv_closed, 1, "Gesamtkulissenbreite ist größer oder gleich Schalldämpferbreite."},
        {{"check", "blxv", "--flow", "5000", "--thickness", "100", "--width", "600", "--height", "600", "--length",
          "1000", "--splitters", "2.5", "--source", fan_text},
         2,
         "Der Wert '2.5' von --splitters ist keine ganze Zahl."},
        {{"check", "dmqk", "--flow", "5000", "--dn", "500", "--length", "lang", "--source", fan_text},
         2,
         "Der Wert 'lang' von --length ist keine gültige Zahl."},
    };
    for (const Case& c : cases) {
        std::string cmd;
        for (const std::string& a : c.args) cmd += a + " ";
        SCOPED_TRACE(cmd);
        // Each case runs once as text and once as JSON. The refusal must be the same in both, with
        // nothing on the output stream.
        for (const bool json : {false, true}) {
            const Outcome r = run(json ? with(c.args, {"--json"}) : c.args);
            EXPECT_EQ(r.code, c.code);
            EXPECT_TRUE(r.out.empty()) << r.out;
            EXPECT_TRUE(r.err.starts_with("Fehler: ")) << r.err;
            EXPECT_TRUE(contains(r.err, c.message)) << r.err;
            EXPECT_EQ(contains(r.err, "check --help"), c.code == 2) << r.err;
        }
    }
}

// ---------------------------------------------------------------------------
// Batch lines

std::vector<json> batch(const std::string& input) {
    // Feeds the text to batch on standard input. The run must end with 0 and a clean error stream
    // even when lines fail, and each output line is parsed as one JSON answer.
    const Outcome r = run({"batch"}, input);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    std::vector<json> out;
    for (const std::string& line : lines_of(r.out)) out.push_back(json::parse(line));
    return out;
}

TEST(SelectBatch, SelectAndCheckLinesAnswerAsTheirCommandsAndTheBatchGoesOn) {
    // A family line without a command, answered as a family calculation.
    const std::string family_line = R"({"family":"dmqk","flow":5000,"dn":500,"length":1000})";
    const std::string levels_line = R"({"family":"levels","levels":[50,50]})";
    // The il list gives all eight bands in order, with null for none. The text entry "20,5" is
    // read with its decimal comma as 20.5, like 1k=20.5 on the command line.
    const std::string select_line =
        R"({"command":"select","flow":5000,"il":[null,null,15,20,"20,5",null,null,null],"reserve":2,)"
        R"("max-dp":60,"families":["blx","dmqk"],"sort":"length","internal":true})";
    // An il list of two values instead of eight. Its answer is an error, and the lines after it
    // are still answered.
    const std::string broken_select = R"({"command":"select","flow":5000,"il":[10,20]})";
    const std::string check_line =
        R"({"command":"check","family":"blx","flow":5000,"variant":"200/100","width":600,"height":600,)"
        R"("length":1000,"source":[85,88,86,84,80,76,72,66],"target-nr":40,"room-r":2,"room-q":2,"room-R":80})";
    // Five lines go in and five answers come out, one per line and in order.
    const std::vector<json> out =
        batch(family_line + "\n" + select_line + "\n" + broken_select + "\n" + check_line + "\n" + levels_line + "\n");
    ASSERT_EQ(out.size(), 5u);

    // A line answers the same within a batch as on its own, so nothing carries over from earlier
    // lines.
    EXPECT_EQ(out[0], batch(family_line + "\n").at(0));
    EXPECT_EQ(out[1], run_json({"select", "--flow", "5000", "--il", "250=15,500=20,1k=20.5", "--reserve", "2",
                                "--max-dp", "60", "--families", "blx,dmqk", "--sort", "length", "--internal"}));
    ASSERT_FALSE(out[1]["candidates"].empty());
    EXPECT_EQ(out[2],
              json({{"error", "Der Wert von \"il\" muss eine Liste von 8 Werten sein (63 Hz bis 8 kHz, null für "
                              "keinen Wert)."}}));
    EXPECT_EQ(out[3], run_json(with(blx_check, {"--target-nr", "40", "--room-r", "2", "--room-q", "2", "--room-R",
                                                "80"})));
    // Two levels of 50 dB sum to 10 lg(2 · 10⁵) ≈ 53.01, shown as "53".
    EXPECT_EQ(out[4]["text"], "53");
}

TEST(SelectBatch, BadLinesAnswerWithTheirError) {
    struct Case {
        std::string line;
        std::string message;
    };
    // Duplicate and unknown keys, missing, mistyped and out-of-range values, unknown commands and
    // unknown families.
    const std::vector<Case> cases{
        {R"({"command":"select","flow":5000,"flow":6000})", "Der Schlüssel \"flow\" ist mehrfach angegeben."},
        {R"({"command":"select","flow":5000,"colour":"red"})", "Unbekannter Schlüssel \"colour\" für select."},
        {R"({"command":"select","il":[1,2,3,4,5,6,7,8]})", "Der Schlüssel \"flow\" fehlt."},
        {R"({"command":"select","flow":-1})", "Der Volumenstrom muss größer als 0 m³/h sein."},
        {R"({"command":"select","flow":5000,"il":"12k=3"})", "Das Oktavband '12k' in \"il\" gibt es nicht"},
        {R"({"command":"select","flow":5000,"il":[1,2,3,true,5,6,7,8]})",
         "Der Wert von \"il\" bei 500 Hz muss eine Zahl, ein Text oder null sein."},
        {R"({"command":"select","flow":5000,"source":[80,80,80,null,80,80,80,80]})",
         "In \"source\" fehlt das Oktavband 500 Hz"},
        {R"({"command":"select","flow":5000,"max-dp":[60]})", "Der Wert von \"max-dp\" muss eine Zahl oder ein Text sein."},
        {R"({"command":"select","flow":5000,"families":[1]})", "Die Liste \"families\" enthält nur Texte"},
        {R"({"command":"select","flow":5000,"no-limits":"ja"})", "Der Wert von \"no-limits\" muss true oder false sein."},
        {R"({"command":"select","flow":5000,"series":1})", "Der Wert von \"series\" muss true oder false sein."},
        {R"({"command":"select","flow":"viel"})", "Der Wert 'viel' von \"flow\" ist keine gültige Zahl."},
        {R"({"command":"sort","flow":5000})", "Unbekannter Befehl \"sort\"; gültig: select, check."},
        {R"({"command":"check","flow":5000})", "Der Schlüssel \"family\" fehlt."},
        {R"({"command":"check","family":"levels"})", "Die Bauart \"levels\" gibt es für check nicht"},
        {R"({"command":"check","family":"dmq","flow":5000,"packing":1,"dn":315,"length":1000})",
         "Der Schlüssel \"source\" fehlt."},
        {R"({"command":"check","family":"dmq","flow":5000,"packing":1,"dn":315,"source":[1,1,1,1,1,1,1,1]})",
         "Der Schlüssel \"length\" fehlt."},
        {R"({"command":"check","family":"dmq","flow":5000,"packing":1,"dn":315,"length":1000,"sort":"dp",)"
         R"("source":[1,1,1,1,1,1,1,1]})",
         "Unbekannter Schlüssel \"sort\" für check dmq."},
        {R"({"command":"check","family":"blxv","flow":5000,"thickness":300,"width":600,"height":600,"length":1000,)"
         R"("splitters":2,"source":[1,1,1,1,1,1,1,1]})",
         "Gesamtkulissenbreite ist größer oder gleich Schalldämpferbreite. Kulissenanzahl oder -dicke reduzieren "
         "bzw. Schalldämpferbreite vergrößern."},
    };
    std::string input;
    for (const Case& c : cases) input += c.line + "\n";
    // The batch goes on after each bad line, giving one answer per line.
    const std::vector<json> out = batch(input);
    ASSERT_EQ(out.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].line);
        // An error answer holds the error key and nothing else.
        ASSERT_EQ(out[i].size(), 1u) << out[i];
        EXPECT_TRUE(contains(out[i]["error"].get<std::string>(), cases[i].message)) << out[i];
    }
}

// The limits and the series in a batch line, as on the command line.
TEST(SelectBatch, LimitsAndSeriesKeysAnswerAsTheOptions) {
    struct Case {
        std::string keys;
        Args options;
    };
    // "no-limits": false means the same as leaving the key out, and a max-velocity given after
    // no-limits still applies.
    const std::vector<Case> cases{
        {"", {}},
        {R"(,"no-limits":true)", {"--no-limits"}},
        {R"(,"no-limits":false)", {}},
        {R"(,"no-limits":true,"max-velocity":12)", {"--no-limits", "--max-velocity", "12"}},
        {R"(,"series":true)", {"--series"}},
        {R"(,"target-lpa":50,"room-r":3,"room-q":2,"room-R":50,"source":"63=85,125=88,250=86,500=84,1k=80,2k=76,4k=72,8k=66")",
         {"--target-lpa", "50", "--room-r", "3", "--room-q", "2", "--room-R", "50", "--source", fan_text}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const std::vector<json> out = batch(R"({"command":"select","flow":4000,"il":"500=20")" + c.keys + "}\n");
        ASSERT_EQ(out.size(), 1u);
        const json direct = run_json(concat(Args{"select", "--flow", "4000", "--il", "500=20"}, c.options));
        // The batch answer must equal the command line's JSON exactly.
        EXPECT_EQ(out[0], direct);
    }
}

// ---------------------------------------------------------------------------
// Help and output

TEST(SelectHelp, BothCommandsHaveGermanHelp) {
    struct Case {
        Args args;
        std::vector<const char*> details;
    };
    // Help comes with --help or -h even after a flow or a family. It ends with status 0 and leaves
    // the error stream empty.
    const std::vector<Case> cases{
        {{"select", "--help"}, {"Aufruf:", "--target-nr N", "--sort S", "BÄNDER", "\"command\": \"select\""}},
        {{"select", "--flow", "5000", "-h"}, {"Aufruf:"}},
        {{"check", "-h"}, {"Aufruf:", "BAUART ist blx, blxv, dmq oder dmqk", "\"pass\"", "\"command\": \"check\""}},
        {{"check", "dmq", "--help"}, {"Aufruf:"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        const Outcome r = run(c.args);
        EXPECT_EQ(r.code, 0);
        EXPECT_TRUE(r.err.empty());
        for (const char* d : c.details) EXPECT_TRUE(contains(r.out, d)) << d;
    }
    // An option's value is a value, also "-h".
    const Outcome value = run({"select", "--flow", "5000", "--families", "-h"});
    // "-h" after --families is that option's value, so it is refused as a family instead of
    // showing help.
    EXPECT_EQ(value.code, 2);
    EXPECT_TRUE(contains(value.err, "Die Bauart '-h' in --families gibt es nicht")) << value.err;
}

// An output stream that refuses every byte.
class Refusing : public std::streambuf {
protected:
    // With no buffer set, every character written reaches overflow. Returning eof refuses it, so
    // the stream fails on its first write.
    int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(SelectOutput, AResultThatCannotBeWrittenIsAFailure) {
    // Text, JSON and CSV output of select, and text and JSON output of check.
    const std::vector<Args> commands{
        {"select", "--flow", "5000", "--max-dp", "20"},
        {"select", "--flow", "5000", "--max-dp", "20", "--json"},
        {"select", "--flow", "5000", "--max-dp", "20", "--csv"},
        dmq_check,
        with(dmq_check, {"--json"}),
    };
    for (const Args& args : commands) {
        SCOPED_TRACE(args[0] + " " + args.back());
        Refusing buf;
        std::ostream out(&buf);
        std::istringstream in;
        std::ostringstream err;
        // run_cli is called directly so it can be given the refusing stream. A result that cannot
        // be written must end with status 1 and a message on the error stream.
        EXPECT_EQ(silencer_cli::run_cli(args, in, out, err), 1);
        EXPECT_TRUE(contains(err.str(), "Die Standardausgabe kann nicht geschrieben werden.")) << err.str();
    }
}

}  // namespace
