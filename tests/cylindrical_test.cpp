// SPDX-License-Identifier: MIT
// Cylindrical silencers with and without pod: outer diameter, attenuation,
// flow, self-noise, prices and masses.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "calc/catalog.hpp"
#include "calc/cylindrical_prices.hpp"
#include "presentation/engine.hpp"
#include "calc/numeric.hpp"

using namespace calc;
using namespace presentation;

namespace {
using Bands = std::array<double, 8>;
}

TEST(OuterDiameterDmq, TableAndPrefix) {
    struct Case {
        int type;
        double dn;
        double da;
        const char* prefix;
    };
    const Case cases[] = {
        {0, 75, 200, "DMQ/60"},   {1, 75, 250, "DMQ"},    {2, 75, 315, "DMQ/140"}, {1, 315, 560, "DMQ"},
        {0, 450, 560, "DMQ/60"},  {2, 450, 750, "DMQ/140"}, {0, 630, 760, "DMQ/60"}, {2, 800, 1100, "DMQ/140"},
        {1, 316, 0.5, "DMQ"},     // not in the table
        {3, 315, 0.5, "???"},     // no such packing
        {-1, 315, 0.5, "???"},
    };
    for (const Case& c : cases) {
        DmqState s;
        // The streamed type and diameter name the failing row.
        EXPECT_EQ(outer_diameter_dmq(s, c.type, c.dn), c.da) << c.type << " " << c.dn;
        EXPECT_EQ(s.prefix, c.prefix);
    }
}

// Runs the whole DMQ path through Engine with a flow of "5000" and a default selection, then
// checks both the numeric state and the formatted texts. The designation "DMQ - 315 x 1000" shows
// which size the default picks.
TEST(CalcDmq, DefaultSelection) {
    Engine e;
    e.calc_dmq("5000", DmqSelection{});
    const DmqState& s = e.DMQ;
    EXPECT_EQ(s.da, 560);
    EXPECT_EQ(s.de, (Bands{2, 6, 16, 18, 19, 10, 5, 2}));
    // A tolerance of 5e-3 matches values such as 17.82 to two decimals.
    EXPECT_NEAR(s.c0, 17.82, 5e-3);
    EXPECT_NEAR(s.dpv, 22.54, 5e-3);
    EXPECT_EQ(s.bp_pps, 490);
    EXPECT_EQ(s.bp_ppsx, 1356);
    EXPECT_EQ(s.installation_price, 69);
    EXPECT_NEAR(s.m_pvc, 29.53, 5e-3);
    EXPECT_NEAR(s.m_pps, 25.37, 5e-3);

    // Each text rounds in its own way. The velocity keeps one decimal with a comma (17.82 gives
    // "17,8"). Pressure loss and masses become whole numbers (22.54 gives 23, 29.53 gives 30).
    // Prices end in ".-".
    const std::pair<TextId, const char*> texts[] = {
        {TextId::dmq_outer_diameter, "Außendurchmesser = 560 mm"},
        {TextId::dmq_inlet_velocity, "Eintrittsgeschwindigkeit = 17,8 m/s"},
        {TextId::dmq_pressure_loss, "Druckverlust = 23 Pa"},
        {TextId::dmq_drawing_diameter, "315"},
        {TextId::dmq_drawing_outer_diameter, "560"},
        {TextId::dmq_drawing_length, "1000"},
        {TextId::dmq_designation, "DMQ - 315 x 1000"},
        {TextId::dmq_band_63, "2"},
        {TextId::dmq_band_250, "16"},
        {TextId::dmq_band_8k, "2"},
        {TextId::dmq_price_pps, "BP-PVC,PPs  = 490.- EUR"},
        {TextId::dmq_price_ppsx, "BP-PPsX = 1356.- EUR"},
        {TextId::dmq_installation_price, "Montagepreis = 69.- EUR"},
        {TextId::dmq_mass_pvc, "Masse PVC  = 30 kg"},
        {TextId::dmq_mass_pps, "Masse PPs  = 25 kg"},
    };
    // text_name(id) labels whichever text id mismatched.
    for (const auto& [id, text] : texts) EXPECT_EQ(e.texts[id], text) << text_name(id);
}

// The selection fields are packing, diameter index and length index. Here index 11 gives 315 and
// 19 gives 800, length index 1 gives 1000 and 4 gives 2500, and the packing alone changes the
// prefix.
TEST(CalcDmq, DesignationsOfThePackings) {
    struct Case {
        int packing, dn_index, length_index;
        const char* text;
    };
    for (const Case& c : {Case{1, 11, 1, "DMQ - 315 x 1000"}, {0, 11, 1, "DMQ/60 - 315 x 1000"},
                          {2, 19, 4, "DMQ/140 - 800 x 2500"}}) {
        Engine e;
        // With the fourth field left empty, the length follows length_index.
        e.calc_dmq("5000", DmqSelection{c.packing, c.dn_index, c.length_index, {}});
        EXPECT_EQ(e.texts[TextId::dmq_designation], c.text);
    }
}

// Packings 1 and 2 are compared at the same flow and size. c0 and dpv must be exactly equal, so
// velocity and pressure loss do not depend on the packing. Outer diameter, bands, prefix, price
// and mass must differ.
TEST(CalcDmq, PackingChangesAcousticsAndCostsButNeverTheFlow) {
    Engine a, b;
    a.calc_dmq("5000", DmqSelection{1, 11, 1, {}});
    b.calc_dmq("5000", DmqSelection{2, 11, 1, {}});
    EXPECT_EQ(a.DMQ.c0, b.DMQ.c0);
    EXPECT_EQ(a.DMQ.dpv, b.DMQ.dpv);
    EXPECT_NE(a.DMQ.da, b.DMQ.da);
    EXPECT_NE(a.DMQ.de, b.DMQ.de);
    EXPECT_NE(a.DMQ.prefix, b.DMQ.prefix);
    EXPECT_NE(a.DMQ.bp_pps, b.DMQ.bp_pps);
    EXPECT_NE(a.DMQ.m_pvc, b.DMQ.m_pvc);
}

TEST(AttenuationDmq, ZeroLengthClampsEveryBandToOne) {
    // The window refuses a length of 0; the fits themselves clamp it.
    DmqState s;
    // Index 11 is the 315 mm size that the default selection uses.
    const double dn = dmq_diameters[11];
    attenuation_dmq(s, dn, outer_diameter_dmq(s, 1, dn), 0);
    EXPECT_EQ(s.de, (Bands{1, 1, 1, 1, 1, 1, 1, 1}));
    // A zero length must also give a pressure loss of exactly 0.
    flow_dmq(s, 5000, dn, 0);
    EXPECT_EQ(s.dpv, 0);
}

// Sweeps every catalogue diameter, all three packings and lengths from 1 to 20000 mm. Each band
// must be a whole number in [1, 50].
TEST(AttenuationDmq, BandsStayWithinOneAndFifty) {
    for (double dn : dmq_diameters)
        for (int type = 0; type < 3; ++type)
            for (double l : {1.0, 500.0, 2500.0, 20000.0}) {
                DmqState s;
                const double da = outer_diameter_dmq(s, type, dn);
                attenuation_dmq(s, dn, da, l);
                for (double d : s.de) {
                    EXPECT_GE(d, 1);
                    EXPECT_LE(d, 50);
                    // Comparing with nearbyint checks that bands are stored already rounded.
                    EXPECT_EQ(d, std::nearbyint(d));
                }
            }
}

TEST(AttenuationDmq, VeryLongSilencerSaturatesAtFifty) {
    // Every raw band is clamped to 50 before the smoothing, so the smoothed
    // bands stay at 50 as well.
    DmqState s;
    attenuation_dmq(s, 315, 560, 100000);
    for (double d : s.de) EXPECT_EQ(d, 50);
}

// The DMQ-K default gives an outer diameter of 720 = 500 + 220 and a pod diameter di of 300. It
// also adds self-noise lw, rendered as 41 dB(A) from 40.97. Its pod prices 167 and 399 equal
// pod_prices(300, 1000) in CasingPrices.
TEST(CalcDmqk, DefaultSelection) {
    Engine e;
    e.calc_dmqk("5000", DmqkSelection{});
    const DmqkState& s = e.DMQK;
    EXPECT_EQ(s.da, 720);
    EXPECT_EQ(s.di, 300);
    EXPECT_NEAR(s.phi, 0.64, 1e-12);
    EXPECT_EQ(s.de, (Bands{2, 5, 12, 23, 34, 35, 21, 12}));
    EXPECT_NEAR(s.c0, 7.07, 5e-3);
    EXPECT_NEAR(s.dpv, 51.71, 5e-3);
    EXPECT_NEAR(s.lw, 40.97, 5e-3);
    EXPECT_EQ(s.pod_pps, 167);
    EXPECT_EQ(s.pod_ppsx, 399);
    EXPECT_EQ(s.bp_pps, 891);
    EXPECT_EQ(s.bp_ppsx, 2460);
    EXPECT_EQ(s.installation_price, 105);
    EXPECT_NEAR(s.m_pvc, 49.09, 5e-3);
    EXPECT_NEAR(s.m_pps, 41.59, 5e-3);
    // The default length of 1000 mm stays below the 1500 mm warning limit.
    EXPECT_FALSE(e.dmqk_length_warning);

    const std::pair<TextId, const char*> texts[] = {
        {TextId::dmqk_outer_diameter, "Außendurchmesser = 720 mm"},
        {TextId::dmqk_inlet_velocity, "Eintrittsgeschwindigkeit = 7,1 m/s"},
        {TextId::dmqk_pressure_loss, "Druckverlust = 52 Pa"},
        {TextId::dmqk_self_noise, "Eigengeräusch = 41 dB(A)"},
        {TextId::dmqk_drawing_diameter, "500"},
        {TextId::dmqk_drawing_outer_diameter, "720"},
        {TextId::dmqk_drawing_length, "1000"},
        {TextId::dmqk_designation, "DMQ-K - 500 x 1000"},
        {TextId::dmqk_band_63, "2"},
        {TextId::dmqk_band_1k, "34"},
        {TextId::dmqk_band_8k, "12"},
        {TextId::dmqk_price_pps, "BP-PVC,PPs  = 891.- EUR"},
        {TextId::dmqk_price_ppsx, "BP-PPsX = 2460.- EUR"},
        {TextId::dmqk_installation_price, "Montagepreis = 105.- EUR"},
        {TextId::dmqk_mass_pvc, "Masse PVC  = 49 kg"},
        {TextId::dmqk_mass_pps, "Masse PPs  = 42 kg"},
    };
    for (const auto& [id, text] : texts) EXPECT_EQ(e.texts[id], text) << text_name(id);
}

// At 1500 mm the 1 kHz and 2 kHz bands reach 45, so DMQ-K caps lower than the 50 used for DMQ.
TEST(AttenuationDmqk, LongerSilencerCapsAtFortyFive) {
    DmqkState s;
    attenuation_dmqk(s, 500, 720, 300, 1500);
    EXPECT_EQ(s.de, (Bands{3, 7, 17, 33, 45, 45, 28, 14}));
}

// At zero length only the pod term is left. Each band equals pod_attenuation at that band's
// frequency with di 300 and 100, rounded.
TEST(AttenuationDmqk, ZeroLengthLeavesThePodPart) {
    DmqkState s;
    attenuation_dmqk(s, 500, 720, 300, 0);
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(s.de[i], std::nearbyint(pod_attenuation(band_hz[i], 300, 100))) << i;
}

TEST(PodAttenuation, PiecewiseFitOverTheHelmholtzNumber) {
    // ratio di/h = 3 for the catalogue sizes; Y = (di + h)/343 m * f.
    const double ln3 = std::log(3.0);
    struct Case {
        double f;
        double a, b;
    };
    // Y = (300 + 100) mm = 0.4 m, divided by 343 and multiplied by f. For 500 Hz this is 0.4 / 343
    // * 500 = 0.583.
    auto y_of = [](double f) { return 400.0 / 1000.0 / 343.0 * f; };
    const double y1 = y_of(500);  // 0.583: first branch
    const double y2 = y_of(4000);  // 4.66: third branch
    const double y3 = y_of(2000);  // 2.33: second branch
    // Each branch multiplies a fit in Y by ln(di/h) = ln 3 and adds a second fit in Y. The first
    // and third branches are quadratic, and the middle one is logarithmic in Y.
    EXPECT_NEAR(pod_attenuation(500, 300, 100),
                (-0.586 * y1 * y1 + 1.687 * y1 + 0.392) * ln3 + 1.495 * y1 + 0.163, 1e-9);
    EXPECT_NEAR(pod_attenuation(2000, 300, 100), (0.5014 * std::log(y3) + 1.516) * ln3 + 0.977 * std::log(y3) + 1.715,
                1e-9);
    EXPECT_NEAR(pod_attenuation(4000, 300, 100),
                (-0.0059 * y2 * y2 + 0.1236 * y2 + 1.795) * ln3 + (-0.0055 * y2 * y2 + 0.1096 * y2 + 2.661), 1e-9);
    // Y is capped at 10.
    EXPECT_EQ(pod_attenuation(1e6, 300, 100), pod_attenuation(8575, 300, 100));
}

// The length text uses a decimal comma, so "1500,5" reads as 1500.5 and warns while exactly "1500"
// does not.
TEST(CalcDmqk, LengthWarningStrictlyAbove1500) {
    struct Case {
        const char* l;
        bool warning;
    };
    for (const Case& c : {Case{"1500", false}, {"1500,5", true}, {"2000", true}, {"1", false}}) {
        Engine e;
        // The third field carries the free length in mm as text.
        e.calc_dmqk("5000", DmqkSelection{0, 1, std::string(c.l)});
        EXPECT_EQ(e.dmqk_length_warning, c.warning) << c.l;
    }
    // The calculation still runs with the long length; nothing is clamped.
    Engine e;
    e.calc_dmqk("5000", DmqkSelection{0, 1, std::string("2000")});
    EXPECT_EQ(e.DMQK.l, 2000);
    EXPECT_EQ(e.texts[TextId::dmqk_designation], "DMQ-K - 500 x 2000");
}

// casing_prices returns two variants, a and b, each priced in PPs and PPsX. A zero a_pps or b_pps
// in a case skips that variant's checks.
TEST(CasingPrices, BeforeEscalation) {
    struct Case {
        double dn, l, da;
        double a_pps, a_ppsx, b_pps, b_ppsx;
    };
    const Case cases[] = {
        {315, 1000, 560, 418, 1158, 0, 0},
        {500, 1000, 720, 0, 0, 595, 1704},
        {90, 2500, 225, 481, 800, 364, 626},  // small-diameter factors
        {800, 500, 1100, 678, 1697, 719, 1813},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dn << " " << c.l << " " << c.da);
        const CasingPrices p = casing_prices(c.dn, c.l, c.da);
        if (c.a_pps) {
            EXPECT_EQ(p.a_pps, c.a_pps);
            EXPECT_EQ(p.a_ppsx, c.a_ppsx);
        }
        if (c.b_pps) {
            EXPECT_EQ(p.b_pps, c.b_pps);
            EXPECT_EQ(p.b_ppsx, c.b_ppsx);
        }
    }
    const PodPrices pod = pod_prices(300, 1000);
    EXPECT_EQ(pod.pps, 167);
    EXPECT_EQ(pod.ppsx, 399);
    // montage_price for 560 mm and 1000 mm is 60 here, while the default DMQ state reports an
    // installation price of 69.
    EXPECT_EQ(montage_price(560, 1000), 60);
}

TEST(PriceDmq, SurchargeThenEscalation) {
    // 418 -> 435 (surcharge) -> 452, 466, 480, 490 (escalation).
    DmqState s;
    s.dn = 315;
    s.l = 1000;
    s.da = 560;
    // Packing 1 prices variant a: 418 * 1.04 = 434.72, rounded to 435, then escalated.
    price_dmq(s, 1);
    EXPECT_EQ(s.bp_pps, 490);
    // The other packings price the real outer diameter (variant B).
    price_dmq(s, 0);
    const CasingPrices p = casing_prices(315, 1000, 560);
    // Packing 0 applies the same 4 % surcharge and rounding to variant b before price_escalation.
    EXPECT_EQ(s.bp_pps, price_escalation(std::nearbyint(p.b_pps * 1.04)));
}

// Both wall functions take the outer diameter in metres and return metres. Unlisted 499 mm returns
// the start value 1e7 / 1000 = 1e4.
TEST(WallThickness, Table) {
    struct Case {
        double da;
        double pvc, pps;
    };
    const Case cases[] = {
        {180, 1.8, 3.0}, {200, 1.8, 3.0}, {225, 1.8, 3.5}, {250, 2.0, 3.5}, {280, 2.3, 4.0},
        {315, 2.5, 5.0}, {355, 2.9, 5.0}, {400, 3.2, 6.0}, {450, 3.6, 4.0}, {500, 4.0, 4.0},
        {560, 4.0, 5.0}, {800, 4.0, 5.0}, {850, 5.0, 6.0}, {1000, 6.0, 6.0}, {1100, 6.0, 6.0},
        {499, 1e7, 1e7},  // no catalogue size: the start value stays
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(wall_pvc(c.da / 1000.0), c.pvc / 1000.0) << c.da;
        EXPECT_DOUBLE_EQ(wall_pps(c.da / 1000.0), c.pps / 1000.0) << c.da;
    }
}

// Any result below 0.01 m shows that a real row was found rather than the 1e4 start value.
TEST(WallThickness, EveryCatalogueOuterDiameterFindsARow) {
    for (double dn : dmq_diameters)
        for (int type = 0; type < 3; ++type) {
            DmqState s;
            const double e = outer_diameter_dmq(s, type, dn) / 1000.0;
            EXPECT_LT(wall_pvc(e), 0.01) << dn << " " << type;
            EXPECT_LT(wall_pps(e), 0.01) << dn << " " << type;
        }
    // The DMQ-K outer diameter is taken as dn + 220 (500 gives 720, as in the default).
    for (double dn : dmqk_diameters) EXPECT_LT(wall_pps((dn + 220) / 1000.0), 0.01) << dn;
}

TEST(Cylindrical, FaultsOfTheFreeLength) {
    Engine e;
    e.calc_dmq("5000", DmqSelection{});
    const std::string before = e.texts[TextId::dmq_inlet_velocity];
    try {
        // The dot in "1.5" is rejected because decimals use a comma, as in "1500,5". FAIL()
        // catches a call that returns instead of throwing CalcError.
        e.calc_dmq("6000", DmqSelection{1, 11, 1, std::string("1.5")});
        FAIL();
    } catch (const CalcError& err) {
        EXPECT_EQ(presentation::message(err), "'1.5' ist kein gültiger Gleitkommawert");
    }
    // Stopped before any text: the old ones stay, the flow was already read.
    EXPECT_EQ(e.texts[TextId::dmq_inlet_velocity], before);
    EXPECT_EQ(e.volume_flow, 6000);
}
