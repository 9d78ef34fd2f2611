// SPDX-License-Identifier: MIT
// The octave-band acoustics against values worked out by hand and against
// the published check figures of the noise rating curves and the energy.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "calc/acoustics.hpp"

using namespace calc::acoustics;

namespace {

double ratio(double level) { return std::pow(10.0, level / 10.0); }

}  // namespace

TEST(Acoustics, NoiseRatingCurveThirtyIsThePublishedOne) {
    const Spectrum published{59.2, 48.1, 39.9, 34.0, 30, 26.9, 24.6, 22.9};
    const Spectrum nr30 = nr_curve(30);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_NEAR(nr30[i], published[i], 0.05) << "band " << i;
}

TEST(Acoustics, NoiseRatingOfASpectrumIsItsWorstBand) {
    struct Row {
        const char* what;
        Spectrum levels;
        double rating;
    };
    Spectrum nr25_with_peak = nr_curve(25);
    nr25_with_peak[2] = nr_a[2] + nr_b[2] * 40;  // 250 Hz reaches NR 40
    const Row rows[] = {
        {"on the NR 30 curve", nr_curve(30), 30},
        {"on the NR 0 curve", nr_curve(0), 0},
        {"one band sticks out", nr25_with_peak, 40},
        {"8 kHz alone: (57.5 + 8) / 1.03", {0, 0, 0, 0, 0, 0, 0, 57.5}, 65.5 / 1.03},
    };
    for (const Row& r : rows) EXPECT_NEAR(nr_rating(r.levels), r.rating, 1e-9) << r.what;
}

TEST(Acoustics, EnergyOfAPressureLossMatchesTheWorkedExample) {
    // 10 000 m³/h through 60 Pa at η = 0.6: 2.778 m³/s · 60 Pa / 0.6 = 277.8 W,
    // 4000 h → 1111 kWh, at 0.25 EUR → 277.8 EUR a year.
    const EnergyCost e = energy_cost(10000, 60, EnergyAssumptions{});
    EXPECT_NEAR(e.power_w, 277.78, 0.01);
    EXPECT_NEAR(e.kwh_per_year, 1111.1, 0.1);
    EXPECT_NEAR(e.cost_per_year, 277.78, 0.01);
    EXPECT_EQ(std::lround(e.power_w), 278);
    EXPECT_EQ(std::lround(e.kwh_per_year), 1111);
    EXPECT_EQ(std::lround(e.cost_per_year), 278);

    const EnergyCost other = energy_cost(3600, 100, {0.5, 8760, 0.3});  // 1 m³/s, 100 Pa, η 0.5 → 200 W
    EXPECT_DOUBLE_EQ(other.power_w, 200);
    EXPECT_DOUBLE_EQ(other.kwh_per_year, 1752);
    EXPECT_DOUBLE_EQ(other.cost_per_year, 525.6);
    EXPECT_EQ(energy_cost(5000, 0, {}).cost_per_year, 0);
}

TEST(Acoustics, NetSpectrumWorkedByHand) {
    // 250 Hz: a source of 80 dB attenuated by 20 dB meets 55 dB of self-noise:
    // 10 lg(10^6 + 10^5.5) = 60 + 10 lg 1.3162 = 61.193 dB.
    // 1 kHz: 70 dB − 30 dB against 20 dB: 10 lg(10^4 + 10^2) = 40.043 dB.
    Spectrum source{}, il{}, self{};
    source.fill(0);
    il.fill(100);
    self.fill(-100);
    source[2] = 80, il[2] = 20, self[2] = 55;
    source[4] = 70, il[4] = 30, self[4] = 20;
    const Spectrum out = downstream(source, il, self);
    EXPECT_NEAR(out[2], 61.193, 0.001);
    EXPECT_NEAR(out[4], 40.043, 0.001);
    // Without a self-noise the source is only attenuated.
    // Without a self-noise the source is only attenuated, exactly: a target
    // at Lw − De is met, not missed by a rounding.
    const Spectrum bare = downstream(source, il, std::nullopt);
    EXPECT_EQ(bare[2], 60);
    EXPECT_EQ(bare[4], 40);
    EXPECT_EQ(downstream({71.3, 0, 0, 0, 0, 0, 0, 0}, {10.3, 0, 0, 0, 0, 0, 0, 0}, std::nullopt)[0], 71.3 - 10.3);

    // The self-noise dominates where it is less than 10 dB below the
    // attenuated source: 55 > 60 − 10 at 250 Hz, 20 < 40 − 10 at 1 kHz.
    const auto dominates = self_noise_dominates(source, il, self);
    EXPECT_TRUE(dominates[2]);
    EXPECT_FALSE(dominates[4]);
    self[4] = 30;  // exactly 10 dB below: not yet dominating
    EXPECT_FALSE(self_noise_dominates(source, il, self)[4]);
}

TEST(Acoustics, AWeightedSumAndLevelSum) {
    // Two equal levels add 3.01 dB; a flat 0 dB spectrum weighted by A is
    // 10 lg Σ 10^(A_i/10), summed here term by term.
    EXPECT_NEAR(level_sum({60, 60, -200, -200, -200, -200, -200, -200}), 63.0103, 1e-4);
    double sum = 0;
    for (double a : {-26.2, -16.1, -8.6, -3.2, 0.0, 1.2, 1.0, -1.1}) sum += ratio(a);
    EXPECT_NEAR(a_weighted(Spectrum{}), 10 * std::log10(sum), 1e-12);
    // 1 kHz alone is not weighted; 63 Hz alone loses 26.2 dB.
    EXPECT_NEAR(a_weighted({-300, -300, -300, -300, 70, -300, -300, -300}), 70, 1e-9);
    EXPECT_NEAR(a_weighted({70, -300, -300, -300, -300, -300, -300, -300}), 43.8, 1e-9);
}

// VDI 2081-1 worked example: a 500 × 400 mm duct carrying 4200 m³/h
// (5.83 m/s) makes 38 dB of flow noise, 22 dB(A).
TEST(Acoustics, DuctFlowNoiseMatchesTheWorkedExample) {
    const double v = 4200.0 / 3600.0 / (0.5 * 0.4);
    EXPECT_NEAR(duct_flow_noise_level(v, 0.2), 38.3, 0.05);
    const Spectrum bands = duct_flow_noise(v, 0.2);
    EXPECT_NEAR(level_sum(bands), duct_flow_noise_level(v, 0.2), 1e-9);
    EXPECT_EQ(std::lround(a_weighted(bands)), 22);
    // 50 lg v: twice the velocity, 15 dB more; twice the area, 3 dB more.
    EXPECT_NEAR(duct_flow_noise_level(2 * v, 0.2) - duct_flow_noise_level(v, 0.2), 15.05, 0.01);
    EXPECT_NEAR(duct_flow_noise_level(v, 0.4) - duct_flow_noise_level(v, 0.2), 3.01, 0.01);
}

// The relative spectrum falls with frequency, adds up to 0 dB, and moves
// towards the high bands as the air gets faster (it depends on f/v).
TEST(Acoustics, RelativeFlowNoiseSpectrumFollowsTheVelocity) {
    for (double v : {2.0, 5.83, 12.0, 20.0, 60.0}) {
        const Spectrum rel = flow_noise_relative(v);
        EXPECT_NEAR(level_sum(rel), 0, 1e-9) << v;
        for (std::size_t i = 1; i < 8; ++i) EXPECT_LT(rel[i], rel[i - 1]) << v << " band " << i;
    }
    const Spectrum slow = flow_noise_relative(3), fast = flow_noise_relative(30);
    EXPECT_GT(fast[7] - fast[0], slow[7] - slow[0]);
    EXPECT_GT(a_weighted(fast), a_weighted(slow));
}

TEST(Acoustics, EstimatedSelfNoiseHasTheFlowNoiseShapeAndTheGivenDbA) {
    for (double v : {4.0, 18.0})
        for (double lwa : {0.0, 27.5, 45.0, 81.3}) {
            const Spectrum bands = self_noise_spectrum(lwa, v);
            const Spectrum rel = flow_noise_relative(v);
            EXPECT_NEAR(a_weighted(bands), lwa, 1e-9) << lwa;
            for (std::size_t i = 1; i < 8; ++i)
                EXPECT_NEAR(bands[i - 1] - bands[i], rel[i - 1] - rel[i], 1e-9) << lwa << " band " << i;
        }
}

// NR as a whole number: the lowest curve no band exceeds.
TEST(Acoustics, WholeNrIsTheLowestCurveNotExceeded) {
    struct Row {
        double shift;  // dB above curve 30 in the 250 Hz band
        int nr;
    };
    for (const Row& row : {Row{0, 30}, Row{-0.5, 30}, Row{0.01, 31}, Row{0.93, 31}, Row{0.94, 32}}) {
        Spectrum levels = nr_curve(30);
        for (double& l : levels) l -= 5;
        levels[2] = nr_curve(30)[2] + row.shift;
        EXPECT_EQ(nr_whole(levels), row.nr) << row.shift;
    }
}

TEST(Acoustics, RoomCorrectionWorkedByHand) {
    // Q = 2 at 1 m: 2 / 4π = 0.159155; R = 100 m²: 0.04; 10 lg 0.199155 = −7.0081 dB.
    EXPECT_NEAR(room_correction({1, 2, 100}), -7.0081, 1e-4);
    // Far away in a small reverberant room the reverberant field is left:
    // 10 lg(4/R) with R = 4 m² is 0 dB.
    EXPECT_NEAR(room_correction({1e6, 1, 4}), 0, 1e-9);
    const Spectrum lp = in_room(nr_curve(30), {1, 2, 100});
    EXPECT_NEAR(lp[4], 30 - 7.0081, 1e-4);
}

// What leaves a silencer, with its A-weighted sum from the same power
// ratios: the bands as downstream() gives them, the sum as a_weighted()
// gives it to the last few ulp; without a self-noise the bands are the
// differences themselves.
TEST(Acoustics, LeavingIsDownstreamWithItsAWeightedSum) {
    const Spectrum fan{85, 88, 86, 84, 80, 76, 72, 66};
    const Spectrum de{3, 9, 20, 29, 37, 29, 20, 16};
    const Spectrum self = self_noise_spectrum(55, 12);
    for (const Spectrum* s : {&self, static_cast<const Spectrum*>(nullptr)}) {
        const Leaving out = leaving(fan, de, s);
        const Spectrum bands = downstream(fan, de, s ? std::optional<Spectrum>(*s) : std::nullopt);
        for (std::size_t i = 0; i < 8; ++i) {
            EXPECT_EQ(out.bands[i], bands[i]) << i;
            if (!s) EXPECT_EQ(out.bands[i], fan[i] - de[i]) << i;
        }
        EXPECT_NEAR(out.lwa, a_weighted(out.bands), 1e-12);
    }
}
