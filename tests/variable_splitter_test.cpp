// SPDX-License-Identifier: MIT
// Variable splitter silencer: interpolated attenuation, the thickness
// dependent pressure-loss models, the gap checks.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "presentation/engine.hpp"
#include "calc/numeric.hpp"
#include "calc/variable_splitter.hpp"

using namespace calc;
using namespace presentation;

namespace {

using Bands = std::array<double, 8>;

// Only splitter thickness, gap and length are set; every other field keeps its SplitterState
// default, so each attenuation case varies just these three inputs.
SplitterState blxv(double s, double g, double l) {
    SplitterState r;
    r.splitter_thickness = s;
    r.gap = g;
    r.l = l;
    return r;
}

}  // namespace

// Most cases allow 5e-3 because the bands come from fitted tables, while 100/100/1000 must match
// to 1e-9. The last two cases expect identical bands, which shows that a length of 2600 reads the
// same values as 2500.
TEST(AttenuationBlxv, EdgeFigures) {
    struct Case {
        double s, g, l;
        Bands de;
        double tol;
    };
    const Case cases[] = {
        {240, 75, 1000, {4.00, 16.00, 30.00, 37.00, 45.00, 36.00, 23.00, 17.99}, 5e-3},
        {240, 160, 1000, {3.00, 9.01, 17.00, 22.00, 27.00, 16.00, 14.00, 12.00}, 5e-3},
        {200, 100, 1000, {2.99, 9.04, 20.00, 29.00, 36.96, 29.00, 20.00, 15.98}, 5e-3},
        {100, 100, 1000, {2, 5, 9, 19, 23, 18, 13, 12}, 1e-9},
        // Beyond 2500 mm the 2500 row holds: no extrapolation.
        {300, 200, 2600, {7.307, 23.222, 38.958, 47.45, 44.18, 25.3144, 19.398, 15.848}, 5e-4},
        {300, 200, 2500, {7.307, 23.222, 38.958, 47.45, 44.18, 25.3144, 19.398, 15.848}, 5e-4},
    };
    for (const Case& c : cases) {
        // Several cases share the same assertions, so the trace labels any failing band with the
        // inputs of its case.
        SCOPED_TRACE(testing::Message() << "s " << c.s << " g " << c.g << " L " << c.l);
        SplitterState r = blxv(c.s, c.g, c.l);
        // Each case starts from cleared floating-point faults, so nothing left over from the case
        // before it carries into this run.
        clear_fp_faults();
        attenuation_blxv(r);
        for (std::size_t i = 0; i < 8; ++i) EXPECT_NEAR(r.de[i], c.de[i], c.tol) << "band " << i + 1;
    }
}

// A length of 750 lies halfway between the 500 and 1000 rows. A length of 1100 lies 0.4 of the way
// from 1000 to 1250, because (1100 − 1000) / (1250 − 1000) = 0.4. That second check holds only if
// the bands vary linearly in L there.
TEST(AttenuationBlxv, LengthInterpolationPoints) {
    SplitterState r = blxv(240, 75, 750);
    attenuation_blxv(r);
    EXPECT_NEAR(r.de[0], 3.50, 5e-3);  // halfway between the 500 and 1000 rows

    // Each interval includes its lower point: L = 500 is the 500 row exactly,
    // and just below 1000 approaches the 1000 row from the 500 side.
    SplitterState at500 = blxv(240, 75, 500), at1000 = blxv(240, 75, 1000), below = blxv(240, 75, 999.999);
    attenuation_blxv(at500);
    attenuation_blxv(at1000);
    attenuation_blxv(below);
    // A length of 999.999 still interpolates inside the 500–1000 interval, so it only comes within
    // 1e-3 of the 1000 row rather than matching it.
    for (std::size_t i = 0; i < 8; ++i) EXPECT_NEAR(below.de[i], at1000.de[i], 1e-3);
    SplitterState r1250 = blxv(240, 75, 1250), r1100 = blxv(240, 75, 1100);
    attenuation_blxv(r1250);
    attenuation_blxv(r1100);
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_NEAR(r1100.de[i], at1000.de[i] + (r1250.de[i] - at1000.de[i]) * 0.4, 1e-9) << i;
}

// Every band is prefilled with 17 before the call, so a zero afterwards shows that
// attenuation_blxv writes all eight bands below 500 mm rather than leaving the old values in
// place.
TEST(AttenuationBlxv, BelowFiveHundredEveryBandIsZero) {
    for (double s : {100.0, 200.0, 240.0, 300.0}) {
        SplitterState r = blxv(s, 100, 400);
        r.de.fill(17);
        attenuation_blxv(r);
        for (double d : r.de) EXPECT_EQ(d, 0) << s;
    }
    // A length just below the lowest row also gives zero, so the cut-off does not round up to 500.
    SplitterState r = blxv(240, 75, 499.99);
    attenuation_blxv(r);
    for (double d : r.de) EXPECT_EQ(d, 0);
}

// The gaps tested here lie far outside the fitted range. The test only bounds each band between 0
// and 50 dB, and does not pin exact values.
TEST(AttenuationBlxv, ExtremeGapsAreClamped) {
    for (double g : {1.0, 2000.0, 1e6}) {
        SplitterState r = blxv(100, g, 1500);
        attenuation_blxv(r);
        for (double d : r.de) {
            EXPECT_GE(d, 0) << g;
            EXPECT_LE(d, 50) << g;
        }
    }
}

namespace {

// The thickness field is the selection index, which the cases map as 0 = 100, 1 = 200, 2 = 240 and
// 3 = 300 mm. The fields b and n are the texts as typed. Each optional figure is compared only
// when set, so a case can leave out what it does not pin down.
struct BlxvCase {
    int thickness;
    const char* b;
    const char* n;
    double gap;
    std::optional<double> zeta_ein, zeta_l, dpv, lw;
    bool gap_warning;
    bool gap_ok;
};

}  // namespace

// In every case the gap equals (b − n·thickness)/n. For example, 240 mm splitters ×2 in 630 give
// (630 − 480)/2 = 75, and in 600 give 60. For 100 mm ×2 in 600 the gap is 200, for 300 mm ×1 it is
// 300, and for 300 mm ×2 it is 0.
TEST(CalcBlxv, EdgeFigures) {
    const BlxvCase cases[] = {
        // 240 mm, gap 75: the fixed 240/75 pair and pressure loss.
        {2, "630", "2", 75, 1.25, 0.41, 293.8642, {}, false, true},
        // 240 mm, gap 60 below 75: the linear coefficients.
        {2, "600", "2", 60, 1.3914, 0.4382, 506.8308, {}, false, true},
        // 100 mm, gap 200 > 100: warning group shown.
        {0, "600", "2", 200, {}, {}, 7.991, 22.6982, true, true},
        // 300 mm, one splitter, gap 300 > 260.
        {3, "600", "1", 300, {}, {}, 21.5512, {}, true, true},
        // 300 mm, two splitters: the splitters fill the width.
        {3, "600", "2", 0, {}, {}, {}, {}, false, false},
    };
    for (const BlxvCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "thickness " << c.thickness << " b " << c.b << " n " << c.n);
        // Each case uses a fresh Engine, so no result or text from the case before it can satisfy
        // a check.
        Engine e;
        BlxvSelection sel;
        sel.thickness = c.thickness;
        sel.b = c.b;
        sel.n = c.n;
        e.calc_blxv("5000", sel);
        EXPECT_NEAR(e.BLXV.gap, c.gap, 1e-9);
        if (c.zeta_ein) {
            EXPECT_NEAR(e.BLXV.zeta_ein, *c.zeta_ein, 5e-5);
        }
        if (c.zeta_l) {
            EXPECT_NEAR(e.BLXV.zeta_l, *c.zeta_l, 5e-5);
        }
        if (c.dpv) {
            EXPECT_NEAR(e.BLXV.dpv, *c.dpv, 5e-4);
        }
        if (c.lw) {
            EXPECT_NEAR(e.BLXV.lw, *c.lw, 5e-5);
        }
        // Unlike the optional figures, the two view flags are compared in every case.
        EXPECT_EQ(e.blxv_view.gap_warning, c.gap_warning);
        EXPECT_EQ(e.blxv_view.gap_ok, c.gap_ok);
    }
}

// The default selection (200 mm splitter, 600 × 600 × 1000) gives a gap of 100 and must agree with
// the fixed BLX model. The pressure loss, masses and prices match; only the attenuation bands
// differ.
TEST(CalcBlxv, StartValuesEqualTheFixedSplitterOfTheSameSize) {
    Engine e;
    e.calc_blxv("5000", BlxvSelection{});
    e.calc_blx("5000", BlxSelection{});
    const SplitterState& v = e.BLXV;
    const SplitterState& f = e.BLX;
    EXPECT_EQ(v.gap, 100);
    EXPECT_EQ(v.designation, "BLX 200");
    EXPECT_NEAR(v.c0, 3.858, 5e-4);
    EXPECT_NEAR(v.c_spalt, 11.5741, 5e-5);
    EXPECT_NEAR(v.dpv, 88.6587, 5e-5);
    EXPECT_NEAR(v.lw, 48.2436, 5e-5);
    EXPECT_NEAR(v.dpv, f.dpv, 1e-9);
    // A list of pointers to members lets one loop compare each price and mass field of the two
    // states. The literal values below it then anchor the shared result.
    for (double SplitterState::*m : {&SplitterState::bp_pvc, &SplitterState::bp_pvc_rahmen, &SplitterState::bp_ppsx,
                                     &SplitterState::bp_ppsx_rahmen, &SplitterState::installation_price, &SplitterState::m_pvc,
                                     &SplitterState::m_pps})
        EXPECT_EQ(v.*m, f.*m);
    EXPECT_EQ(v.bp_pvc, 752);
    EXPECT_EQ(v.bp_ppsx_rahmen, 1697);
    EXPECT_EQ(v.installation_price, 108);
    // The attenuation comes from the fitted tables and differs slightly.
    EXPECT_NEAR(v.de[0], 2.99, 5e-3);
    EXPECT_NEAR(v.de[1], 9.04, 5e-3);
    // The texts show the bands rounded to whole numbers, so 2.99 reads "3" and 9.04 reads "9".
    EXPECT_EQ(e.texts[TextId::blxv_gap], "Spalt = 100");
    const char* bands[] = {"3", "9", "20", "29", "37", "29", "20", "16"};
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(e.texts[blxv_band_texts[i]], bands[i]);
}

// Two 300 mm splitters fill the 600 mm default width, giving a gap of 600 − 2·300 = 0, so the gap
// check fails. The attenuation, velocity, pressure loss and self-noise, together with their texts,
// keep the values of the last good run. The gap, the designation, the masses and the prices still
// take the new splitters.
TEST(CalcBlxv, FailedGapCheckUpdatesCostsButKeepsTheResultsOfTheLastGoodRun) {
    Engine e;
    e.calc_blxv("5000", BlxvSelection{});
    const SplitterState before = e.BLXV;
    const std::string dpv_text = e.texts[TextId::blxv_pressure_loss];

    BlxvSelection full;
    full.thickness = 3;
    full.n = "2";
    e.calc_blxv("5000", full);
    EXPECT_FALSE(e.blxv_view.gap_ok);
    EXPECT_EQ(e.BLXV.gap, 0);
    EXPECT_EQ(e.BLXV.de, before.de);
    EXPECT_EQ(e.BLXV.c0, before.c0);
    EXPECT_EQ(e.BLXV.dpv, before.dpv);
    EXPECT_EQ(e.BLXV.lw, before.lw);
    EXPECT_EQ(e.texts[TextId::blxv_pressure_loss], dpv_text);
    // Masses and prices follow the new splitters.
    EXPECT_GT(e.BLXV.m_pvc, before.m_pvc);
    EXPECT_EQ(e.texts[TextId::blxv_gap], "Spalt = 0");
    EXPECT_EQ(e.texts[TextId::blxv_designation], "BLX 300 - 600 x 600 x 1000");

    // A later good input shows results again.
    e.calc_blxv("5000", BlxvSelection{});
    EXPECT_TRUE(e.blxv_view.gap_ok);
}

// With one splitter the gap is b − thickness, and a warning appears only when the gap exceeds its
// limit. The limit is 260 for 200 and 240 mm splitters and 100 for 100 mm splitters. For example,
// 461 − 200 = 261 warns, while 460 − 200 = 260 does not.
TEST(CalcBlxv, GapWarningBoundaries) {
    struct Case {
        int thickness;
        const char* b;
        const char* n;
        bool warning;
    };
    const Case cases[] = {
        {1, "660", "1", true},    // 200 mm splitter, gap 460
        {1, "460", "1", false},   // gap exactly 260: no warning
        {1, "461", "1", true},    // 261
        {0, "200", "1", false},   // 100 mm splitter, gap exactly 100
        {0, "201", "1", true},    // 101
        {2, "500", "1", false},   // 240 mm, gap 260
    };
    for (const Case& c : cases) {
        Engine e;
        BlxvSelection sel;
        sel.thickness = c.thickness;
        sel.b = c.b;
        sel.n = c.n;
        e.calc_blxv("5000", sel);
        EXPECT_EQ(e.blxv_view.gap_warning, c.warning) << c.thickness << " " << c.b;
    }
}

// The text "0" lies inside the allowed 0–255 range but fails later as a division by zero. Text
// that is not an integer fails integer conversion, and a value outside 0–255 fails the range
// check.
TEST(CalcBlxv, CountFaults) {
    struct Case {
        const char* n;
        Fault fault;
        const char* message;
    };
    const Case cases[] = {
        {"0", Fault::DivisionByZero, "Gleitkommadivision durch Null"},
        {"abc", Fault::IntegerConversion, "'abc' ist kein gültiger Integerwert"},
        {"2,5", Fault::IntegerConversion, "'2,5' ist kein gültiger Integerwert"},
        {"", Fault::IntegerConversion, "'' ist kein gültiger Integerwert"},
        {"256", Fault::CountRange, "'256' ist keine gültige Kulissenanzahl (0 bis 255)"},
        {"-1", Fault::CountRange, "'-1' ist keine gültige Kulissenanzahl (0 bis 255)"},
    };
    for (const Case& c : cases) {
        Engine e;
        BlxvSelection sel;
        sel.n = c.n;
        try {
            e.calc_blxv("5000", sel);
            ADD_FAILURE() << "no fault for " << c.n;
        } catch (const CalcError& err) {
            EXPECT_EQ(err.fault(), c.fault) << c.n;
            EXPECT_EQ(presentation::message(err), c.message);
        }
        // The designation was written before the count was read.
        EXPECT_EQ(e.texts[TextId::blxv_designation], "BLX 200 - 600 x 600 x 1000");
        EXPECT_EQ(e.texts[TextId::blxv_gap], "");
    }
    // 255 splitters still compute (the gap check then stops the results).
    Engine e;
    BlxvSelection sel;
    sel.n = "255";
    e.calc_blxv("5000", sel);
    EXPECT_EQ(e.BLXV.n_kul, 255);
    EXPECT_FALSE(e.blxv_view.gap_ok);
}

// At a gap of 100 the 200 mm model must give the same pressure loss, 88.6587, that the fixed BLX
// model gives in the start-value test.
TEST(FlowBlxv, TwoHundredEqualsTheFixedModelAtGap100AndSwitchesBelow) {
    SplitterState r;
    r.b = 600;
    r.h = 600;
    r.l = 1000;
    r.splitter_thickness = 200;
    r.n_kul = 2;
    r.gap = 100;
    flow_blxv(r, 5000, 1);
    EXPECT_NEAR(r.dpv, 88.6587, 5e-5);
    // A slightly narrower gap uses the quadratic inlet model: continuous
    // enough that the loss stays in the same range.
    r.b = 598;
    r.gap = 99;
    flow_blxv(r, 5000, 1);
    EXPECT_GT(r.dpv, 80);
    EXPECT_LT(r.dpv, 100);
}

// A width of b = 2(240 + g) with two splitters yields exactly the gap g. At the three measured
// gaps the coefficient pairs must match exactly, so EXPECT_EQ is used rather than a tolerance.
TEST(FlowBlxv, TwoFortyUsesTheFixedPairsAtTheMeasuredGaps) {
    struct Case {
        double g;
        double zeta_ein, zeta_l;
    };
    for (const Case& c : {Case{75, 1.25, 0.41}, {160, 0.45, 0.25}, {260, 0.25, 0.19}}) {
        SplitterState r;
        r.b = 2 * (240 + c.g);
        r.h = 600;
        r.l = 1000;
        r.splitter_thickness = 240;
        r.n_kul = 2;
        r.gap = c.g;
        flow_blxv(r, 5000, 2);
        EXPECT_EQ(r.zeta_ein, c.zeta_ein);
        EXPECT_EQ(r.zeta_l, c.zeta_l);
    }
    // Between them the power-law fit.
    SplitterState r;
    r.b = 2 * (240 + 100);
    r.h = 600;
    r.l = 1000;
    r.splitter_thickness = 240;
    r.n_kul = 2;
    r.gap = 100;
    flow_blxv(r, 5000, 2);
    // Between the measured gaps, each coefficient follows a·g^k. The expected values are evaluated
    // here at g = 100 with the same constants.
    EXPECT_NEAR(r.zeta_ein, 337.8 * std::pow(100.0, -1.299), 1e-9);
    EXPECT_NEAR(r.zeta_l, 5.9645 * std::pow(100.0, -0.622), 1e-9);
}
