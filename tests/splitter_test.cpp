// SPDX-License-Identifier: MIT
// Fixed splitter silencer: attenuation per variant, flow and self-noise,
// prices and masses.
#include <gtest/gtest.h>

#include <array>

#include "calc/numeric.hpp"
#include "presentation/messages.hpp"
#include "calc/splitter.hpp"

using namespace calc;

namespace {

using Bands = std::array<double, 8>;

// Compares band by band and reports bands numbered from 1. With tol 0, EXPECT_NEAR passes only
// when the values are exactly equal.
void expect_bands(const Bands& actual, const Bands& expected, double tol) {
    for (std::size_t i = 0; i < 8; ++i) EXPECT_NEAR(actual[i], expected[i], tol) << "band " << i + 1;
}

// A record as the selection steps leave it for variant k and a size.
SplitterState selected(int k, double b, double h, double l) {
    // Starts from a default record. apply_blx_variant fills in the variant's values, including the
    // splitter_thickness and gap that the count below uses.
    SplitterState s;
    apply_blx_variant(s, k);
    s.b = b;
    s.h = h;
    s.l = l;
    // The count is the width divided by one splitter plus one gap. For example, variant 1 with
    // width 945 gives 945 / (240 + 75) = 3.
    s.n_kul = round_to_count(b / (s.splitter_thickness + s.gap));
    return s;
}

}  // namespace

TEST(AttenuationBlx, EdgeFigures) {
    struct Case {
        int variant;
        double h, l;
        Bands de;
        double tol;
    };
    // Variants 0 and 1 are each listed at two heights with identical bands, which shows the height
    // has no effect there.
    const Case cases[] = {
        // 200/100 at one metre: a quadratic in the length, height plays no part.
        {0, 600, 1000, {3.0, 8.7143, 19.5426, 29.4574, 36.8574, 28.9713, 19.6287, 15.7426}, 5e-5},
        {0, 200, 1000, {3.0, 8.7143, 19.5426, 29.4574, 36.8574, 28.9713, 19.6287, 15.7426}, 5e-5},
        // 240/75 at or above the limit height: base plus slope.
        {1, 600, 1000, {4.1053, 16.1579, 30.3684, 37.3158, 45.4211, 35.9474, 22.6842, 18.4737}, 5e-5},
        {1, 315, 1000, {4.1053, 16.1579, 30.3684, 37.3158, 45.4211, 35.9474, 22.6842, 18.4737}, 5e-5},
        // 240/260 below its limit height 800: band 2 computes to about 1.24
        // and is raised to 2 at exactly one metre.
        {3, 200, 1000, {2.0526, 2.0, 4.4531, 7.5057, 9.4531, 4.2426, 3.1899, 2.1373}, 5e-5},
    };
    for (const Case& c : cases) {
        SplitterState s;
        // Resets the floating-point fault state so that each case starts with no fault recorded.
        clear_fp_faults();
        attenuation_blx(s, c.variant, c.h, c.l);
        SCOPED_TRACE(testing::Message() << "typ " << c.variant << " H " << c.h << " L " << c.l);
        expect_bands(s.de, c.de, c.tol);
    }
}

TEST(AttenuationBlx, ClampsAtFiftyAndZero) {
    SplitterState s;
    attenuation_blx(s, 0, 600, 2500);
    EXPECT_EQ(s.de[4], 50);  // 1 kHz and 2 kHz above 50
    EXPECT_EQ(s.de[5], 50);
    EXPECT_NEAR(s.de[0], 6.0, 1e-12);

    // 240/260, H = 200, L = 500: bands 1 to 3 negative, set to 0; band 2 is
    // not raised to 2 because L is not 1000.
    attenuation_blx(s, 3, 200, 500);
    EXPECT_EQ(s.de[0], 0);
    EXPECT_EQ(s.de[1], 0);
    EXPECT_EQ(s.de[2], 0);
    for (double d : s.de) {
        EXPECT_GE(d, 0);
        EXPECT_LE(d, 50);
    }
}

TEST(AttenuationBlx, HeightCorrectionAndItsStrictBoundaries) {
    SplitterState s;
    // This is the correction for variant 1 at H = 200 against its limit height 315:
    // 10·log10(200/315) ≈ -1.97 dB.
    const double corr = 10 * calc::log10(200.0 / 315.0);
    EXPECT_NEAR(corr, -1.97, 0.005);
    // Below the limit height every band loses the correction, the 63 Hz band
    // only for lengths below 1000 mm.
    attenuation_blx(s, 1, 200, 500);
    // At L = 500 band 1 includes the correction. At L = 1000 it equals the uncorrected 4.1053, and
    // at 999 it falls below 4.1 again.
    EXPECT_NEAR(s.de[0], 1.0798, 5e-5);
    attenuation_blx(s, 1, 200, 1000);
    EXPECT_NEAR(s.de[0], 4.1053, 5e-5);
    EXPECT_NEAR(s.de[2], 30.3684 + corr, 5e-5);
    attenuation_blx(s, 1, 200, 999);
    EXPECT_LT(s.de[0], 4.1);

    // 240/260, H = 250: band 2 is 2.2117, above 2, and stays.
    attenuation_blx(s, 3, 250, 1000);
    EXPECT_NEAR(s.de[1], 2.2117, 5e-5);
    // The raise to 2 needs L exactly 1000.
    attenuation_blx(s, 3, 200, 1000.5);
    EXPECT_LT(s.de[1], 2);
    // H equal to H_g gets no correction.
    attenuation_blx(s, 2, 500, 1000);
    SplitterState t;
    attenuation_blx(t, 2, 2000, 1000);
    expect_bands(s.de, t.de, 0);
    attenuation_blx(s, 2, 499.9, 1000);
    EXPECT_LT(s.de[3], t.de[3]);
}

// H = 0 gives bands exactly equal to H = 600, meaning no correction is applied.
TEST(AttenuationBlx, NonPositiveFreeHeightGivesNoCorrection) {
    SplitterState s, ref;
    attenuation_blx(s, 1, 0, 1000);
    attenuation_blx(ref, 1, 600, 1000);
    expect_bands(s.de, ref.de, 0);
}

// With variant 7 the old bands are only clamped: -3 becomes 0, and 70 and 55 become 50.
TEST(AttenuationBlx, UnknownVariantOnlyReclampsTheOldValues) {
    SplitterState s;
    s.de = {-3, 70, 10, 20, 30, 40, 55, 1};
    attenuation_blx(s, 7, 600, 1000);
    expect_bands(s.de, {0, 50, 10, 20, 30, 40, 50, 1}, 0);
}

// Each split takes 300 mm in variant 0, 315 mm in variant 1 and 500 mm in variant 3. So 1500/300 =
// 5, 945/315 = 3, 500/500 = 1 and 3000/300 = 10.
TEST(SplitterCount, IsThePositionInTheWidthList) {
    EXPECT_EQ(selected(0, 1500, 600, 1000).n_kul, 5);
    EXPECT_EQ(selected(1, 945, 600, 1000).n_kul, 3);
    EXPECT_EQ(selected(3, 500, 600, 1000).n_kul, 1);
    EXPECT_EQ(selected(0, 3000, 600, 1000).n_kul, 10);
}

// All rows use a flow of 5000. lw1 to lw4 are checked only in rows that give them.
TEST(FlowAndSelfNoiseBlx, EdgeFigures) {
    struct Case {
        int variant;
        double b, h, l;
        double c0, c_spalt, dpv, lw;
        std::optional<double> lw1, lw2, lw3, lw4;
    };
    const Case cases[] = {
        {0, 600, 600, 1000, 3.858, 11.5741, 88.6587, 48.2436, 0.0, 45.0069, 42.0824, 49.2835},
        {1, 630, 600, 1000, 3.6743, 15.4321, 293.8642, 58.7178, 60.3791, {}, {}, {}},
        {3, 1000, 600, 2000, 2.3148, 4.4516, 8.6202, 18.919, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "typ " << c.variant << " " << c.b << " x " << c.h << " x " << c.l);
        SplitterState s = selected(c.variant, c.b, c.h, c.l);
        clear_fp_faults();
        flow_blx(s, 5000, c.variant, s.b, s.h, s.l);
        self_noise_blx(s);
        EXPECT_NEAR(s.c0, c.c0, 5e-4);
        EXPECT_NEAR(s.c_spalt, c.c_spalt, 5e-5);
        EXPECT_NEAR(s.dpv, c.dpv, 5e-5);
        EXPECT_NEAR(s.lw, c.lw, 5e-5);
        if (c.lw1) {
            EXPECT_NEAR(s.lw1, *c.lw1, 5e-5);
        }
        if (c.lw2) {
            EXPECT_NEAR(s.lw2, *c.lw2, 5e-5);
        }
        if (c.lw3) {
            EXPECT_NEAR(s.lw3, *c.lw3, 5e-5);
        }
        if (c.lw4) {
            EXPECT_NEAR(s.lw4, *c.lw4, 5e-5);
        }
    }
}

// A variant 0 call leaves zeta_ein and zeta_l as the previous call set them. The other variants
// set them: 2 gives 0.45/0.25, 1 gives 1.25/0.41 and 3 gives 0.25/0.19.
TEST(FlowBlx, VariantZeroKeepsTheCoefficientsOfAnEarlierCall) {
    SplitterState s = selected(2, 800, 600, 1000);
    flow_blx(s, 5000, 2, 800, 600, 1000);
    EXPECT_EQ(s.zeta_ein, 0.45);
    EXPECT_EQ(s.zeta_l, 0.25);
    flow_blx(s, 5000, 0, 600, 600, 1000);
    EXPECT_EQ(s.zeta_ein, 0.45);
    EXPECT_EQ(s.zeta_l, 0.25);
    flow_blx(s, 5000, 1, 630, 600, 1000);
    EXPECT_EQ(s.zeta_ein, 1.25);
    EXPECT_EQ(s.zeta_l, 0.41);
    flow_blx(s, 5000, 3, 500, 600, 1000);
    EXPECT_EQ(s.zeta_ein, 0.25);
    EXPECT_EQ(s.zeta_l, 0.19);
}

// The record's own count is 1 (300/300), yet width 600 gives the same c_spalt as the 600-wide row
// of the flow table.
TEST(FlowBlx, DerivesItsOwnSplitterCountFromTheWidth) {
    // The proposal calls it with widths that are not selected: the record's
    // own count must not matter.
    SplitterState s = selected(0, 300, 600, 1000);
    flow_blx(s, 5000, 0, 600, 600, 1000);
    EXPECT_NEAR(s.c_spalt, 11.5741, 5e-5);
}

// A height of 0 reports DivisionByZero. With a zero flow as well, InvalidOperation is reported
// instead. FAIL() returns from the test, so the second case runs only if the first one threw.
TEST(FlowBlx, ZeroSizesAreFloatingPointFaults) {
    SplitterState s = selected(0, 600, 600, 1000);
    try {
        clear_fp_faults();
        flow_blx(s, 5000, 0, 600, 0, 1000);
        FAIL() << "no fault";
    } catch (const CalcError& e) {
        EXPECT_EQ(e.fault(), Fault::DivisionByZero);
        EXPECT_EQ(presentation::message(e), "Gleitkommadivision durch Null");
    }
    try {
        clear_fp_faults();
        flow_blx(s, 0, 0, 600, 0, 1000);
        FAIL() << "no fault";
    } catch (const CalcError& e) {
        EXPECT_EQ(e.fault(), Fault::InvalidOperation);
    }
}

// With no flow, c0, dpv and lw are 0, while lw2 = -25 + 10·log10(0.36) stays negative. Only lw is
// floored at 0.
TEST(SelfNoiseBlx, ZeroFlowGivesNumbersAndTheShownValueIsFloored) {
    SplitterState s = selected(0, 600, 600, 1000);
    flow_blx(s, 0, 0, 600, 600, 1000);
    self_noise_blx(s);
    EXPECT_EQ(s.c0, 0);
    EXPECT_EQ(s.dpv, 0);
    EXPECT_NEAR(s.lw2, -25 + 10 * calc::log10(0.36), 1e-12);
    EXPECT_EQ(s.lw, 0);
    EXPECT_LT(s.lw2, 0);  // the study values may be negative
}

// Four steps, each rounded before the next. An input of 0 stays 0.
TEST(PriceEscalation, RoundsAfterEveryStep) {
    EXPECT_EQ(price_escalation(100), 112);  // 104, 107, 110, 112
    EXPECT_EQ(price_escalation(104), 116);  // 108, 111, 114, 116
    EXPECT_EQ(price_escalation(0), 0);
}

TEST(PricesAndMassesBlx, EdgeFigures) {
    struct Case {
        int variant;
        double b, h, l;
        double bp_pvc, bp_pvc_rahmen, installation_price, bp_ppsx, bp_ppsx_rahmen;
        double m_pvc, m_pps;
    };
    const Case cases[] = {
        {0, 600, 600, 1000, 752, 944, 108, 1471, 1697, 51.64, 40.04},
        {1, 630, 600, 1000, 814, 1012, 110, 1572, 1804, 57.531, 45.141},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "typ " << c.variant);
        SplitterState s = selected(c.variant, c.b, c.h, c.l);
        price_blx(s);
        mass_blx(s);
        EXPECT_EQ(s.bp_pvc, c.bp_pvc);
        EXPECT_EQ(s.bp_pvc_rahmen, c.bp_pvc_rahmen);
        EXPECT_EQ(s.installation_price, c.installation_price);
        EXPECT_EQ(s.bp_ppsx, c.bp_ppsx);
        EXPECT_EQ(s.bp_ppsx_rahmen, c.bp_ppsx_rahmen);
        EXPECT_NEAR(s.m_pvc, c.m_pvc, 5e-4);
        EXPECT_NEAR(s.m_pps, c.m_pps, 5e-4);
    }
}

// This is the largest catalog case: width 3000, height 2000, length 2500, with 10 splitters.
TEST(PricesAndMassesBlx, LargestCatalogSelection) {
    SplitterState s = selected(0, 3000, 2000, 2500);
    ASSERT_EQ(s.n_kul, 10);
    price_blx(s);
    mass_blx(s);
    EXPECT_EQ(s.bp_pvc, 15116);
    EXPECT_EQ(s.bp_ppsx_rahmen, 34711);
    EXPECT_NEAR(s.m_pvc, 1402.5, 5e-2);
}

// At width 400, raising the height from 400 to 401 moves the casing rate from 36 to 39. The wall
// thickness stays 0.004.
TEST(PricesAndMassesBlx, CasingRateStepsAt401ButWallThicknessNot) {
    SplitterState at400 = selected(2, 400, 400, 1000);
    SplitterState at401 = selected(2, 400, 401, 1000);
    price_blx(at400);
    price_blx(at401);
    EXPECT_EQ(at400.bp_pvc, 351);
    EXPECT_EQ(at401.bp_pvc, 356);
    EXPECT_EQ(at400.bp_ppsx, 645);
    EXPECT_EQ(at401.bp_ppsx, 657);

    // Same wall thickness 0.004 on both sides of 401: the mass grows only
    // with the 1 mm of height.
    mass_blx(at400);
    mass_blx(at401);
    // The only difference between the two records is 1 mm of height, so their mass difference must
    // be small and positive.
    const double per_mm = (at401.m_pvc - at400.m_pvc);
    EXPECT_GT(per_mm, 0);
    EXPECT_LT(per_mm, 0.05);
}

// The price rate steps between 400.5 and 401, 500 and 501, 630 and 631, and 800 and 801. The wall
// thickness steps after 315, 500 and 800.
TEST(CasingTables, StepsAtTheirBoundaries) {
    struct Case {
        double m;
        double pvc, ppsx, wall;
    };
    const Case cases[] = {
        {200, 36, 99.72, 0.003},   {315, 36, 99.72, 0.003},  {316, 36, 99.72, 0.004},
        {400, 36, 99.72, 0.004},   {400.5, 36, 99.72, 0.004}, {401, 39, 108.42, 0.004},
        {500, 39, 108.42, 0.004},  {501, 48, 148.32, 0.005}, {630, 48, 148.32, 0.005},
        {631, 61, 162.87, 0.005},  {800, 61, 162.87, 0.005}, {801, 81, 181.44, 0.006},
        {3000, 81, 181.44, 0.006},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(casing_rate(c.m).pvc, c.pvc) << c.m;
        EXPECT_EQ(casing_rate(c.m).ppsx, c.ppsx) << c.m;
        EXPECT_EQ(wall_thickness(c.m), c.wall) << c.m;
    }
}

// Dividing m_pvc by the perimeter in metres, 2·(500 + h)/1000, and by 1450 recovers the wall
// thickness. Setting n_kul to 0 leaves only the casing in the mass.
TEST(PricesAndMassesBlx, WallThicknessStepsOnlyAboveTheBoundaries) {
    // Casing sheet mass per metre of perimeter and length is 1450 * t_w; the
    // jump across 500/501 shows the step 0.004 -> 0.005.
    auto casing_mass = [](double h) {
        SplitterState s = selected(3, 500, h, 1000);
        s.n_kul = 0;  // casing only
        mass_blx(s);
        return s.m_pvc / ((500 + h) * 2 / 1000.0) / 1450.0;
    };
    EXPECT_NEAR(casing_mass(300), 0.004, 1e-12);  // M = 500 (the width)
    EXPECT_NEAR(casing_mass(501), 0.005, 1e-12);
    EXPECT_NEAR(casing_mass(800), 0.005, 1e-12);
    EXPECT_NEAR(casing_mass(801), 0.006, 1e-12);
    // A height of 315 does not pass the 315 boundary, so this casing keeps the lowest thickness,
    // 0.003.
    SplitterState small = selected(0, 300, 315, 1000);
    small.n_kul = 0;
    mass_blx(small);
    EXPECT_NEAR(small.m_pvc / (615 * 2 / 1000.0) / 1450.0, 0.003, 1e-12);
}
