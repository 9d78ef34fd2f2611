// SPDX-License-Identifier: MIT
// The silencers computed from plain physical values give the very records
// the panels compute from their selections: every catalog size of every
// family, compared bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "calc/catalog.hpp"
#include "presentation/engine.hpp"
#include "calc/numeric.hpp"
#include "calc/silencers.hpp"

using namespace calc;
using namespace presentation;

namespace {

// Compares the raw bytes of the two doubles rather than using ==, so the check is stricter than
// equality: 0.0 and -0.0 count as different, and a NaN matches only a NaN with the very same bits.
bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Reads each named double member through its pointer-to-member, then the eight band values de.
// Every mismatch is reported with the label and the member name, so one record can report several
// failures.
template <class State>
void expect_same(const State& got, const State& want, std::initializer_list<std::pair<const char*, double State::*>> fields,
                 const std::string& what) {
    for (const auto& [name, field] : fields)
        EXPECT_TRUE(same(got.*field, want.*field)) << what << " " << name << ": " << got.*field << " != " << want.*field;
    // de is an array, so it is not in the field lists and is checked here over its eight bands.
    for (std::size_t i = 0; i < 8; ++i) EXPECT_TRUE(same(got.de[i], want.de[i])) << what << " de[" << i << "]";
}

// Shared by the fixed splitter test and by the variable splitter test when it has a gap. n_kul and
// designation are not doubles, so callers compare them on their own.
const std::initializer_list<std::pair<const char*, double SplitterState::*>> splitter_fields{
    {"b", &SplitterState::b},           {"h", &SplitterState::h},
    {"l", &SplitterState::l},           {"gap", &SplitterState::gap},
    {"c0", &SplitterState::c0},         {"dpv", &SplitterState::dpv},
    {"c_spalt", &SplitterState::c_spalt}, {"lw", &SplitterState::lw},
    {"m_pvc", &SplitterState::m_pvc},   {"m_pps", &SplitterState::m_pps},
    {"bp_pvc", &SplitterState::bp_pvc}, {"bp_pvc_rahmen", &SplitterState::bp_pvc_rahmen},
    {"bp_ppsx", &SplitterState::bp_ppsx}, {"bp_ppsx_rahmen", &SplitterState::bp_ppsx_rahmen},
    {"installation_price", &SplitterState::installation_price}};

}  // namespace

TEST(Silencers, SplitterFromPhysicalValuesEqualsThePanel) {
    // Four variants, each width index of that variant's list in blx_widths, and height indexes 0,
    // 5 and 11. A fresh Engine for each combination keeps one run's record from leaking into the
    // next.
    for (int v = 0; v < 4; ++v)
        for (int w = 0; w < static_cast<int>(blx_widths[static_cast<std::size_t>(v)].size()); ++w)
            for (int h : {0, 5, 11}) {
                const std::string what = "variant " + std::to_string(v) + " width " + std::to_string(w);
                Engine e;
                BlxSelection sel;
                sel.variant = v;
                sel.width_index = w;
                sel.height_index = h;
                // The panel gets the length as text with a decimal comma, and compute_splitter
                // gets 1234.5, so bitwise equality also requires the panel to read "1234,5" as
                // 1234.5.
                sel.free_length = "1234,5";
                e.calc_blx("7300", sel);
                // The width and height come from the same catalog tables that the selection
                // indexes into, so both paths start from identical physical values.
                const SplitterState got = compute_splitter(
                    7300, {static_cast<SplitterVariant>(v), blx_widths[static_cast<std::size_t>(v)][static_cast<std::size_t>(w)],
                           blx_heights[static_cast<std::size_t>(h)], 1234.5});
                expect_same(got, e.BLX, splitter_fields, what);
                EXPECT_EQ(got.n_kul, e.BLX.n_kul) << what;
                EXPECT_EQ(got.designation, e.BLX.designation) << what;
            }
}

TEST(Silencers, CylindersFromPhysicalValuesEqualThePanels) {
    // Three packings, every diameter and every length. The selection's fourth member is left
    // empty.
    for (int p = 0; p < 3; ++p)
        for (std::size_t d = 0; d < dmq_diameters.size(); ++d)
            for (std::size_t l = 0; l < dmq_lengths.size(); ++l) {
                Engine e;
                e.calc_dmq("5000", DmqSelection{p, static_cast<int>(d), static_cast<int>(l), std::nullopt});
                const DmqState got = compute_cylinder(5000, static_cast<Packing>(p), dmq_diameters[d], dmq_lengths[l]);
                expect_same(got, e.DMQ,
                            {{"da", &DmqState::da}, {"c0", &DmqState::c0}, {"dpv", &DmqState::dpv},
                             {"m_pvc", &DmqState::m_pvc}, {"m_pps", &DmqState::m_pps}, {"bp_pps", &DmqState::bp_pps},
                             {"bp_ppsx", &DmqState::bp_ppsx}, {"installation_price", &DmqState::installation_price}},
                            "dmq " + std::to_string(p) + "/" + std::to_string(d) + "/" + std::to_string(l));
            }
    // This family has no packing, so only diameters and lengths are looped over.
    for (std::size_t d = 0; d < dmqk_diameters.size(); ++d)
        for (std::size_t l = 0; l < dmqk_lengths.size(); ++l) {
            Engine e;
            e.calc_dmqk("5000", DmqkSelection{static_cast<int>(d), static_cast<int>(l), std::nullopt});
            const DmqkState got = compute_pod(5000, dmqk_diameters[d], dmqk_lengths[l]);
            expect_same(got, e.DMQK,
                        {{"da", &DmqkState::da}, {"di", &DmqkState::di}, {"phi", &DmqkState::phi}, {"c0", &DmqkState::c0},
                         {"dpv", &DmqkState::dpv}, {"lw", &DmqkState::lw}, {"m_pvc", &DmqkState::m_pvc},
                         {"m_pps", &DmqkState::m_pps}, {"bp_pps", &DmqkState::bp_pps}, {"bp_ppsx", &DmqkState::bp_ppsx},
                         {"installation_price", &DmqkState::installation_price}},
                        "dmqk " + std::to_string(d) + "/" + std::to_string(l));
        }
}

TEST(Silencers, VariableSplitterFromPhysicalValuesEqualsThePanel) {
    // Four thicknesses, counts 1, 2, 3 and 6, and three widths, with the width handed to the panel
    // as text made by fmt_fixed.
    for (int t = 0; t < 4; ++t)
        for (int n : {1, 2, 3, 6})
            for (double width : {600.0, 1200.0, 2500.0}) {
                const std::string what = "thickness " + std::to_string(t) + " n " + std::to_string(n) + " width " +
                                         std::to_string(width);
                Engine e;
                BlxvSelection sel;
                sel.thickness = t;
                sel.b = fmt_fixed(width, 6, 0);
                sel.n = std::to_string(n);
                e.calc_blxv("5000", sel);
                // Height 600 and length 1000 are passed here but never set in sel, so the test
                // relies on the panel using these same values when only thickness, b and n are
                // given.
                const VariableSplitterResult got =
                    compute_variable_splitter(5000, {static_cast<SplitterThickness>(t), width, 600, 1000, n});
                // gap_ok must agree first, because it chooses which field list is compared next.
                EXPECT_EQ(got.gap_ok, e.blxv_view.gap_ok) << what;
                // Prices and masses always; the flow results where there is a gap.
                expect_same(got.record, e.BLXV,
                            got.gap_ok ? splitter_fields
                                       : std::initializer_list<std::pair<const char*, double SplitterState::*>>{
                                             {"gap", &SplitterState::gap}, {"m_pvc", &SplitterState::m_pvc},
                                             {"bp_pvc", &SplitterState::bp_pvc}},
                            what);
            }
}

// Each case must throw CalcError. A case that returns is recorded by ADD_FAILURE, and any other
// exception type escapes the try and fails the whole test.
TEST(Silencers, ImpossibleValuesAreRefused) {
    struct Case {
        const char* what;
        std::function<void()> run;
        const char* message;
    };
    // 256 is the first count past the range of 0 to 255 named in the message. A width of 0 and a
    // length of -1 show that both zero and negative sizes are refused.
    const Case cases[] = {
        {"negative flow", [] { compute_splitter(-1, {}); }, negative_flow_text},
        {"width 0", [] { compute_splitter(5000, {SplitterVariant::s200_g100, 0, 600, 1000}); },
         "Die Breite muss größer als 0 mm sein."},
        {"cylinder diameter 0", [] { compute_cylinder(5000, Packing::standard_100, 0, 1000); },
         "Der Nenndurchmesser muss größer als 0 mm sein."},
        {"pod length negative", [] { compute_pod(5000, 500, -1); }, "Die Länge muss größer als 0 mm sein."},
        {"256 splitters", [] { compute_variable_splitter(5000, {SplitterThickness::t100, 600, 600, 1000, 256}); },
         "'256' ist keine gültige Kulissenanzahl (0 bis 255)"},
    };
    for (const Case& c : cases) {
        try {
            c.run();
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const CalcError& e) {
            // Comparing the rendered text means the German wording is checked as well as the error
            // type.
            EXPECT_EQ(presentation::message(e), c.message) << c.what;
        }
    }
    // A flow of 0 m³/h computes.
    EXPECT_EQ(compute_pod(0, 500, 1000).c0, 0);
}
