// SPDX-License-Identifier: MIT
// A project's positions computed: each equals what `silencer-cli batch`
// answers for the position's silencer object, number for number, and a
// position the calculation refuses keeps the batch's message.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "presentation/messages.hpp"
#include "project/positions.hpp"
#include "support/cli_run.hpp"

namespace {

using nlohmann::json;
using project::ComputedPosition;
using project::PositionFamily;

// Checks that each position of a project, computed by project::compute_positions, matches what a
// `silencer-cli batch` run answers for the same silencer object. The helpers build a project from
// JSON texts and feed every object to one batch run, one line per object, so answer i belongs to
// position i. Each computed field is then compared with the batch's JSON using exact double
// equality. Refused positions are checked for their German and English message, their family key
// and empty results. Projects read through parse_project are checked too, including one whose
// silencer object is too large.
project::Position position(const std::string& silencer) {
    project::Position p;
    // Every position gets the same number and name, so positions and answers are matched by index
    // in the vector and never by number.
    p.number = "1.01";
    p.name = "Zuluft";
    // The silencer stays parsed JSON, so a value written as text such as "750,5" reaches both the
    // calculation and the batch as a string and not as a number.
    p.silencer = project::Json::parse(silencer);
    return p;
}

project::Project project_of(const std::vector<std::string>& silencers) {
    project::Project p = project::new_project();
    // Positions keep the order of the given texts; the tests' fixed indices such as computed[7]
    // rely on this order.
    for (const std::string& s : silencers) p.positions.push_back(position(s));
    return p;
}

// The batch's answer for each object, one line each, in one run.
std::vector<json> batch_answers(const project::Project& p) {
    std::string input;
    // dump() writes compact JSON with no newlines, since newlines inside strings are escaped, so
    // each object takes exactly one input line and the count of answer lines can equal the count
    // of positions.
    for (const project::Position& pos : p.positions) input.append(pos.silencer.dump()).push_back('\n');
    // One run for all positions, which must still exit with 0 when some lines are refused, because
    // a refused line is answered with an {"error": ...} object rather than a failure of the run.
    const test_support::Outcome r = test_support::run({"batch"}, input);
    EXPECT_EQ(r.code, 0) << r.err;
    std::vector<json> answers;
    std::istringstream s(r.out);
    for (std::string line; std::getline(s, line);) answers.push_back(json::parse(line));
    // This is EXPECT and not ASSERT because the helper returns a value; callers that index the
    // answers assert the size themselves.
    EXPECT_EQ(answers.size(), p.positions.size());
    return answers;
}

std::array<double, 8> bands(const json& j) {
    std::array<double, 8> b{};
    // at(i) throws if the answer has fewer than 8 band values, so a short spectrum fails the test
    // instead of reading past the array.
    for (std::size_t i = 0; i < 8; ++i) b[i] = j.at(i).get<double>();
    return b;
}

bool warns(const json& answer, const std::string& text) {
    // Matches a substring, so the fixed part of a warning is enough even when the rest of the text
    // carries numbers.
    for (const json& w : answer["warnings"])
        if (w.get<std::string>().find(text) != std::string::npos) return true;
    return false;
}

// Every field of a computed position against the batch's JSON; doubles
// compare exactly (the JSON writes the shortest text that reads back).
void expect_batch_answer(const ComputedPosition& c, const json& j, const json& silencer) {
    // An ASSERT here returns only from this helper, so the later field reads never run against an
    // error answer that lacks those keys.
    ASSERT_FALSE(j.contains("error")) << j;
    ASSERT_TRUE(c.ok) << c.message;
    EXPECT_TRUE(c.message.empty());
    const std::string family = silencer["family"];
    EXPECT_EQ(c.family_key, family);
    ASSERT_TRUE(c.family);
    // The flow is taken from the input object and not from the answer, which works here because
    // every accepted test object writes its flow as a JSON number.
    EXPECT_EQ(c.volume_flow, silencer["flow"].get<double>());
    EXPECT_EQ(c.c0, j["c0"].get<double>());
    EXPECT_EQ(c.dpv, j["dpv"].get<double>());
    EXPECT_EQ(c.de, bands(j["de"]));
    EXPECT_EQ(c.m_pvc, j["m_pvc"].get<double>());
    EXPECT_EQ(c.m_pps, j["m_pps"].get<double>());
    // The flag must be set exactly when the batch's German warnings contain the flow-limit text,
    // and clear otherwise.
    EXPECT_EQ(c.flow_warning, warns(j, "Volumenstrom zu groß"));
    std::vector<std::string> warnings;
    for (const json& w : j["warnings"]) warnings.push_back(w.get<std::string>());
    EXPECT_EQ(c.warnings, warnings);
    // The designation key is built from the family, for example "lab_bezeichnung_dmqk" for a dmqk
    // object.
    EXPECT_EQ(c.designation, j["texts"]["lab_bezeichnung_" + family].get<std::string>());
    EXPECT_EQ(c.length, j["l"].get<double>());
    // Rectangular splitter families carry width, height, gap speed and self-noise; the other
    // branch handles the round families with diameters.
    if (family == "blx" || family == "blxv") {
        EXPECT_EQ(*c.family, family == "blx" ? PositionFamily::blx : PositionFamily::blxv);
        EXPECT_EQ(c.width, j["b"].get<double>());
        EXPECT_EQ(c.height, j["h"].get<double>());
        // A rectangular position reports diameter 0, so a diameter left over from another family
        // would show up here.
        EXPECT_EQ(c.diameter, 0);
        ASSERT_TRUE(c.c_spalt);
        EXPECT_EQ(*c.c_spalt, j["c_spalt"].get<double>());
        ASSERT_TRUE(c.lw);
        EXPECT_EQ(*c.lw, j["lw"].get<double>());
        // The record the datasheet draws.
        EXPECT_EQ(c.splitter.designation, j["bezeichnung"].get<std::string>());
        EXPECT_EQ(c.splitter.n_kul, j["n_kul"].get<int>());
        EXPECT_EQ(c.splitter.gap, j["spalt"].get<double>());
        EXPECT_EQ(c.splitter.zeta_ein, j["zeta_ein"].get<double>());
        // The splitter record used for the datasheet must carry the same spectrum as the position
        // itself.
        EXPECT_EQ(c.splitter.de, c.de);
    } else {
        // Any family other than blx or blxv is compared as dmq or dmqk, so this helper is only
        // called on answers without an error.
        EXPECT_EQ(*c.family, family == "dmq" ? PositionFamily::dmq : PositionFamily::dmqk);
        EXPECT_EQ(c.diameter, j["dn"].get<double>());
        EXPECT_EQ(c.outer_diameter, j["da"].get<double>());
        EXPECT_EQ(c.width, 0);
        EXPECT_FALSE(c.c_spalt);
        if (family == "dmq") {
            // The plain cylindrical silencer has no self-noise.
            EXPECT_FALSE(c.lw);
            EXPECT_EQ(c.dmq.prefix, j["prefix"].get<std::string>());
            EXPECT_EQ(c.dmq.de, c.de);
        } else {
            ASSERT_TRUE(c.lw);
            EXPECT_EQ(*c.lw, j["lw"].get<double>());
            EXPECT_EQ(c.dmqk.phi, j["phi"].get<double>());
            EXPECT_EQ(c.dmqk.de, c.de);
            // The pod-length flag is only compared for dmqk, where the batch answer contains the
            // length_warning key.
            EXPECT_EQ(c.length_warning, j["length_warning"].get<bool>());
        }
    }
}

// Compares the fields two computations of equal input must share. It is used for a position
// computed alone versus within the project, and for the same object written in different number
// spellings.
void expect_same(const ComputedPosition& a, const ComputedPosition& b) {
    EXPECT_EQ(a.ok, b.ok);
    EXPECT_EQ(a.message, b.message);
    EXPECT_EQ(a.family, b.family);
    EXPECT_EQ(a.designation, b.designation);
    EXPECT_EQ(a.c0, b.c0);
    EXPECT_EQ(a.c_spalt, b.c_spalt);
    EXPECT_EQ(a.dpv, b.dpv);
    EXPECT_EQ(a.lw, b.lw);
    EXPECT_EQ(a.de, b.de);
    EXPECT_EQ(a.m_pvc, b.m_pvc);
    EXPECT_EQ(a.warnings, b.warnings);
    // zeta_l is compared for every family, so even the splitter record of a round silencer must
    // come out the same in both computations.
    EXPECT_EQ(a.splitter.zeta_l, b.splitter.zeta_l);
}

}  // namespace

TEST(ProjectPositions, EveryFamilyEqualsTheBatchAnswer) {
    // Each family, the splitter variants with and without loss
    // coefficients, numbers as JSON numbers and as texts with either
    // decimal mark, a flow above the warning limit and a long pod silencer.
    const project::Project p = project_of({
        R"({"family": "blx", "flow": 5000, "variant": 0, "width": 600, "height": 600, "length": 1000})",
        R"({"family": "blx", "flow": 12345.678, "variant": "240/160", "width": 800, "height": "750,5", "length": 1500})",
        R"({"family": "blxv", "flow": 5000, "thickness": 200, "width": 600, "height": 600, "length": 1000, "splitters": 2})",
        R"({"family": "blxv", "flow": 7300.25, "thickness": 100, "width": 1000, "height": 500, "length": "2000.5", "splitters": 3})",
        R"({"family": "dmq", "flow": 5000, "packing": "Standard-100", "dn": 315, "length": 1000})",
        R"({"family": "dmq", "flow": 800.5, "packing": 2, "dn": 800, "length": 2500})",
        R"({"family": "dmqk", "flow": 5000, "dn": 500, "length": 1000})",
        R"({"family": "dmqk", "flow": 95000, "dn": 1000, "length": 1600})",
        R"({"family": "blx", "flow": 95000, "variant": 3, "width": 3000, "height": 2500, "length": 2500})",
    });
    const std::vector<json> answers = batch_answers(p);
    // The assertion stops the test before answers[i] could be read past the end of a short batch
    // output.
    ASSERT_EQ(answers.size(), p.positions.size());
    const std::vector<ComputedPosition> computed = project::compute_positions(p);
    ASSERT_EQ(computed.size(), p.positions.size());
    for (std::size_t i = 0; i < computed.size(); ++i) {
        // The trace prints the offending object with each failure, since all positions share the
        // number "1.01".
        SCOPED_TRACE(p.positions[i].silencer.dump());
        expect_batch_answer(computed[i], answers[i], p.positions[i].silencer);
        // Alone, on an engine of its own, the position computes the same.
        expect_same(project::compute_position(p.positions[i]), computed[i]);
    }
    // The table covers what it says it covers.
    EXPECT_TRUE(computed[7].flow_warning);
    EXPECT_TRUE(computed[7].length_warning);
    EXPECT_FALSE(computed[6].length_warning);
    // Index 8 is the blx 3000 x 2500 at flow 95000, which covers the flow warning for a splitter
    // family.
    EXPECT_TRUE(computed[8].flow_warning);
    // Index 3 is the blxv with 100 mm splitters, three of them in 1000 mm width, whose gap lies
    // beyond the tables and gives its only warning.
    EXPECT_EQ(computed[3].warnings.size(), 1u);  // the gap beyond the attenuation tables
    // Every warning in English as well, in the same order.
    for (const ComputedPosition& c : computed) EXPECT_EQ(c.warnings_en.size(), c.warnings.size());
    EXPECT_EQ(computed[7].warnings_en,
              (std::vector<std::string>{presentation::volume_flow_warning_english,
                                        presentation::pod_length_warning_english}));
    // The English gap warning starts with fixed text followed by numbers, so only the prefix is
    // compared.
    EXPECT_TRUE(computed[3].warnings_en[0].starts_with("maximum gap width: BLX 100 --> 100 mm")) << computed[3].warnings_en[0];
}

TEST(ProjectPositions, RefusedPositionsKeepTheirMessage) {
    // Each message in German (the batch's) and whole in English, for the
    // English list and outputs.
    struct Case {
        // The silencer object as it would appear in the project file.
        const char* silencer;
        const char* family_key;  // as the file names it
        const char* message;
        // When false, the batch accepts the object or answers it without error, while a position
        // still refuses it.
        bool batch_refuses;  // the batch answers {"error": message} for the object
        // The whole English message expected in message_en.
        const char* english;
    };
    // Each entry is a refused position. The entries from "levels" onward are refused only as
    // positions: they are not silencers, their splitters are too wide, or they carry a command.
    const std::vector<Case> cases{
        {R"({"family": "rohr", "flow": 5000})", "rohr",
         "Unbekannte Familie \"rohr\"; gültig: blx, blxv, dmq, dmqk, propose, levels, splitter-price.", true,
         "Unknown family \"rohr\"; valid: blx, blxv, dmq, dmqk, propose, levels, splitter-price."},
        {R"({"flow": 5000, "dn": 500, "length": 1000})", "", "Der Schlüssel \"family\" fehlt.", true,
         "The key \"family\" is missing."},
        {R"({"family": 7, "flow": 5000})", "", "Der Wert von \"family\" muss ein Text sein.", true,
         "The value of \"family\" must be a text."},
        {R"({"family": "dmqk", "dn": 500, "length": 1000})", "dmqk", "Der Schlüssel \"flow\" fehlt.", true,
         "The key \"flow\" is missing."},
        {R"({"family": "dmq", "flow": 5000, "packing": 1, "dn": 300, "length": 1000})", "dmq",
         "Nenndurchmesser 300 gibt es für DMQ nicht; gültig: 75, 90, 110, 125, 140, 160, 180, 200, 225, 250, 280, "
         "315, 355, 400, 450, 500, 560, 630, 710, 800",
         true,
         "Nominal diameter 300 does not exist for DMQ; valid: 75, 90, 110, 125, 140, 160, 180, 200, 225, 250, 280, "
         "315, 355, 400, 450, 500, 560, 630, 710, 800"},
        {R"({"family": "blx", "flow": 5000, "variant": 0, "width": 650, "height": 600, "length": 1000})", "blx",
         "Breite 650 gibt es für 200/100 nicht; gültig: 300, 600, 900, 1200, 1500, 1800, 2100, 2400, 2700, 3000",
         true, "Width 650 does not exist for 200/100; valid: 300, 600, 900, 1200, 1500, 1800, 2100, 2400, 2700, 3000"},
        {R"({"family": "dmqk", "flow": -5000, "dn": 500, "length": 1000})", "dmqk",
         "Der Volumenstrom darf nicht negativ sein.", true, "The volume flow must not be negative."},
        {R"({"family": "dmq", "flow": 5000, "packing": 1, "dn": 315, "length": "1.5x"})", "dmq",
         "'1.5x' ist kein gültiger Gleitkommawert", true, "'1.5x' is not a valid floating-point value"},
        {R"({"family": "blxv", "flow": 5000, "thickness": 100, "width": 600, "height": 600, "length": 1000, "splitters": 0})",
         "blxv", "Gleitkommadivision durch Null", true, "Floating-point division by zero"},
        {R"({"family": "dmq", "flow": null, "packing": 1, "dn": 315, "length": 1000})", "dmq",
         "Der Wert von \"flow\" muss eine Zahl oder ein Text sein.", true,
         "The value of \"flow\" must be a number or a text."},
        {R"({"family": "dmqk", "flow": 5000, "dn": 500, "length": 1000, "colour": "grau"})", "dmqk",
         "Unbekannter Schlüssel \"colour\" für dmqk.", true, "Unknown key \"colour\" for dmqk."},
        {R"({"family": "blx", "flow": 5000, "variant": "200/200", "width": 600, "height": 600, "length": 1000})", "blx",
         "Variante 200/200 gibt es nicht; gültig: 0 bis 3 oder 200/100, 240/75, 240/160, 240/260", true,
         "Variant 200/200 does not exist; valid: 0 to 3 or 200/100, 240/75, 240/160, 240/260"},
        {R"({"family": "dmq", "flow": 5000, "packing": "dick", "dn": 315, "length": 1000})", "dmq",
         "Packung dick gibt es nicht; gültig: 0 bis 2 oder klein-60, Standard-100, groß-140", true,
         "Packing dick does not exist; valid: 0 to 2 or klein-60, Standard-100, groß-140"},
        {R"({"family": "blxv", "flow": 5000, "thickness": 150, "width": 600, "height": 600, "length": 1000, "splitters": 2})",
         "blxv", "Kulissendicke 150 gibt es nicht; gültig: 100, 200, 240, 300", true,
         "Splitter thickness 150 does not exist; valid: 100, 200, 240, 300"},
        {R"({"family": "dmqk", "flow": 5000, "dn": 500, "length": 1000, "internal": 1})", "dmqk",
         "Der Wert von \"internal\" muss true oder false sein.", true, "The value of \"internal\" must be true or false."},
        {R"({"family": "dmqk", "flow": 5000, "dn": 500, "length": 1000, "a": 1, "b": 2, "c": 3, "d": 4, "e": 5,
             "f": 6, "g": 7, "h": 8, "i": 9, "j": 10, "k": 11, "l": 12, "m": 13})",
         "dmqk", "Die Zeile hat 17 Schlüssel; ein Fall hat höchstens 12.", true,
         "The line has 17 keys; a case has at most 12."},
        // Answered by the batch, but no silencer of a position.
        {R"({"family": "levels", "levels": [50, 50]})", "levels",
         "Die Familie \"levels\" ist kein Schalldämpfer; eine Position braucht blx, blxv, dmq oder dmqk.", false,
         "The family \"levels\" is no silencer; a position needs blx, blxv, dmq or dmqk."},
        {R"({"family": "propose", "flow": 5000})", "propose",
         "Die Familie \"propose\" ist kein Schalldämpfer; eine Position braucht blx, blxv, dmq oder dmqk.", false,
         "The family \"propose\" is no silencer; a position needs blx, blxv, dmq or dmqk."},
        {R"({"family": "blxv", "flow": 5000, "thickness": 300, "width": 600, "height": 600, "length": 1000, "splitters": 2})",
         "blxv",
         "Gesamtkulissenbreite ist größer oder gleich Schalldämpferbreite. Kulissenanzahl oder -dicke reduzieren bzw. "
         "Schalldämpferbreite vergrößern.",
         false,
         "Total splitter width is greater than or equal to the silencer width. Reduce the number or thickness of "
         "splitters, or increase the silencer width."},
        {R"({"command": "select", "flow": 5000})", "",
         "Der Schlüssel \"command\" (select, check) beschreibt keinen einzelnen Schalldämpfer.", false,
         "The key \"command\" (select, check) describes no single silencer."},
    };
    std::vector<std::string> silencers;
    for (const Case& c : cases) silencers.emplace_back(c.silencer);
    // A good position between the faulty ones: nothing of a fault stays behind.
    silencers.insert(silencers.begin() + 7,
                     R"({"family": "dmq", "flow": 5000, "packing": 1, "dn": 315, "length": 1000})");
    const project::Project p = project_of(silencers);
    const std::vector<json> answers = batch_answers(p);
    const std::vector<ComputedPosition> computed = project::compute_positions(p);
    ASSERT_EQ(computed.size(), silencers.size());
    // The good position must match its batch answer in full, exactly as in the first test.
    expect_batch_answer(computed[7], answers[7], p.positions[7].silencer);
    // k walks the cases while i walks the positions and skips index 7; for example, i = 8 reads
    // cases[7], the "1.5x" length.
    for (std::size_t i = 0, k = 0; i < computed.size(); ++i) {
        if (i == 7) continue;
        const Case& c = cases[k++];
        SCOPED_TRACE(c.silencer);
        const ComputedPosition& pos = computed[i];
        EXPECT_FALSE(pos.ok);
        EXPECT_EQ(pos.message, c.message);
        EXPECT_EQ(pos.message_en, c.english);
        EXPECT_EQ(pos.family_key, c.family_key);
        // The type of a known family is shown also for a faulty position.
        const std::string key = c.family_key;
        // A family key naming one of the four silencer families still yields a family type; an
        // unknown, missing, non-text or non-silencer family yields none.
        EXPECT_EQ(pos.family.has_value(), key == "blx" || key == "blxv" || key == "dmq" || key == "dmqk");
        // Nothing of a calculation is reported for it.
        EXPECT_EQ(pos.c0, 0);
        EXPECT_EQ(pos.dpv, 0);
        EXPECT_EQ(pos.de, (calc::acoustics::Spectrum{}));
        EXPECT_FALSE(pos.lw);
        // Where the batch also refuses the object, its error text must equal the position's German
        // message word for word.
        if (c.batch_refuses) {
            ASSERT_TRUE(answers[i].contains("error")) << answers[i];
            EXPECT_EQ(answers[i]["error"].get<std::string>(), pos.message);
        } else {
            EXPECT_FALSE(answers[i].contains("error")) << answers[i];
        }
    }
}

// What the file holds reaches the calculation as the batch would read the
// same object: a whole number and the same number with a fraction of zero
// compute the same, and a position without positions is no position.
TEST(ProjectPositions, FromAProjectFile) {
    // The second argument is the file name; the numbers are written as 5000 and 500 in the first
    // position and as 5000.0, 500.0 and "1000,0" in the second.
    const project::ReadResult r = project::parse_project(R"({"format": "silencer-project", "version": 1,
        "positions": [
          {"number": "1", "silencer": {"family": "dmqk", "flow": 5000, "dn": 500, "length": 1000}},
          {"number": "2", "silencer": {"family": "dmqk", "flow": 5000.0, "dn": 500.0, "length": "1000,0"}}]})",
                                                         "bau.sdproj");
    // The message is printed only when reading the file fails.
    ASSERT_TRUE(r.project) << r.message;
    const std::vector<ComputedPosition> c = project::compute_positions(*r.project);
    ASSERT_EQ(c.size(), 2u);
    ASSERT_TRUE(c[0].ok) << c[0].message;
    // A fraction of zero and a decimal comma must give the same result as the whole number.
    expect_same(c[0], c[1]);
    // A new project has no positions, so its computation is an empty vector.
    EXPECT_TRUE(project::compute_positions(project::new_project()).empty());
}

// A silencer object larger than any batch line: the position says that the
// object is too large (the batch's "line too long" would name no line the
// file has), and the positions around it compute as ever.
TEST(ProjectPositions, AnObjectLargerThanALineSaysSo) {
    // 10u << 20 is 10485760 'x' characters, ten times the 1048576-character limit named in the
    // expected message.
    const std::string huge = R"({"family": "dmqk", "flow": 5000, "dn": 500, "length": 1000, "note": ")" +
                             std::string(10u << 20, 'x') + "\"}";
    const std::string good = R"({"family": "dmqk", "flow": 5000, "dn": 500, "length": 1000})";
    const project::ReadResult r = project::parse_project(
        R"({"format": "silencer-project", "version": 1, "positions": [{"number": "1", "silencer": )" + good +
            R"(}, {"number": "2", "silencer": )" + huge + R"(}, {"number": "3", "silencer": )" + good + "}]}",
        "gross.sdproj");
    // Only the first 300 characters of a failure message are printed, since it could quote part of
    // the huge object.
    ASSERT_TRUE(r.project) << r.message.substr(0, 300);
    const std::vector<ComputedPosition> c = project::compute_positions(*r.project);
    ASSERT_EQ(c.size(), 3u);
    EXPECT_FALSE(c[1].ok);
    // The length counted as the object is written on one line.
    EXPECT_EQ(c[1].message, "Das Objekt \"silencer\" ist zu groß (" +
                                std::to_string(r.project->positions[1].silencer.dump().size()) +
                                " Zeichen als JSON; höchstens 1048576).");
    // The family key is still read from an object that is too large to compute.
    EXPECT_EQ(c[1].family_key, "dmqk");
    EXPECT_TRUE(c[0].ok) << c[0].message;
    EXPECT_TRUE(c[2].ok) << c[2].message;
    // The positions on either side of the oversized one compute alike, so the refusal in between
    // leaves no trace in them.
    expect_same(c[0], c[2]);
}
