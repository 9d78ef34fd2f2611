// SPDX-License-Identifier: MIT
#include "variable_splitter.hpp"

#include "numeric.hpp"

namespace calc {

namespace {

using Table = std::array<std::array<std::array<real, 3>, 8>, 7>;
using Correction = std::array<std::array<real, 8>, 7>;

// T100: per length point and band the coefficients c2, c1, c0 of the
// quadratic in the gap width x (m): (c1 x + c0) + (c2 x) x.
constexpr Table t100{{
    {{{800.0L, -140.0L, 7.0L}, {800.0L, -140.0L, 9.0L}, {800.0L, -180.0L, 15.0L}, {800.0L, -220.0L, 24.0L}, {-800.0L, 20.0L, 20.0L}, {800.0L, -220.0L, 25.0L}, {800.0L, -220.0L, 21.0L}, {0.0L, -120.0L, 18.0L}}},  // 500 mm
    {{{0.0L, -40.0L, 6.0L}, {800.0L, -180.0L, 15.0L}, {800.0L, -260.0L, 27.0L}, {800.0L, -260.0L, 37.0L}, {-800.0L, -20.0L, 33.0L}, {0.0L, -120.0L, 30.0L}, {800.0L, -260.0L, 31.0L}, {1600.0L, -400.0L, 36.0L}}},  // 1000 mm
    {{{-800.0L, 100.0L, 1.0L}, {800.0L, -180.0L, 16.0L}, {2400.0L, -500.0L, 38.0L}, {800.0L, -260.0L, 40.0L}, {-800.0L, 20.0L, 32.0L}, {1600.0L, -320.0L, 37.0L}, {800.0L, -260.0L, 33.0L}, {1600.0L, -400.0L, 38.0L}}},  // 1250 mm
    {{{0.0L, -40.0L, 7.0L}, {1600.0L, -320.0L, 23.0L}, {1600.0L, -400.0L, 38.0L}, {1600.0L, -400.0L, 49.0L}, {-800.0L, 60.0L, 31.0L}, {1600.0L, -280.0L, 35.0L}, {1600.0L, -360.0L, 38.0L}, {1600.0L, -400.0L, 40.0L}}},  // 1500 mm
    {{{0.0L, -40.0L, 8.0L}, {800.0L, -220.0L, 21.0L}, {800.0L, -300.0L, 38.0L}, {800.0L, -260.0L, 45.0L}, {-800.0L, 60.0L, 32.0L}, {800.0L, -180.0L, 33.0L}, {800.0L, -220.0L, 34.0L}, {1600.0L, -400.0L, 42.0L}}},  // 1750 mm
    {{{800.0L, -180.0L, 14.0L}, {1600.0L, -360.0L, 28.0L}, {800.0L, -300.0L, 40.0L}, {0.0L, -120.0L, 41.0L}, {-800.0L, 60.0L, 33.0L}, {0.0L, -40.0L, 28.0L}, {800.0L, -220.0L, 35.0L}, {800.0L, -260.0L, 38.0L}}},  // 2000 mm
    {{{1600.0L, -320.0L, 21.0L}, {4000.0L, -740.0L, 44.0L}, {1600.0L, -440.0L, 51.0L}, {800.0L, -180.0L, 44.0L}, {-800.0L, 100.0L, 32.0L}, {800.0L, -140.0L, 32.0L}, {0.0L, -40.0L, 29.0L}, {0.0L, -120.0L, 36.0L}}},  // 2500 mm
}};
// T240: per length point and band the coefficients c2, c1, c0 of the
// quadratic in the gap width x (m): (c1 x + c0) + (c2 x) x.
constexpr Table t240{{
    {{{63.59L, -26.7L, 4.645L}, {518.2L, -227.6L, 29.16L}, {747.2L, -363.8L, 50.08L}, {829.8L, -418.5L, 60.72L}, {966.6L, -485.9L, 72.01L}, {674.09L, -323.12L, 46.44L}, {101.7L, -82.73L, 21.63L}, {92.21L, -68.72L, 18.63L}}},  // 500 mm
    {{{9.539L, -14.0L, 4.996L}, {337.0L, -161.5L, 26.22L}, {448.3L, -258.3L, 46.85L}, {521.4L, -299.0L, 56.49L}, {496.0L, -328.3L, 66.83L}, {947.54L, -457.97L, 65.02L}, {302.0L, -176.8L, 34.56L}, {165.3L, -109.4L, 25.27L}}},  // 1000 mm
    {{{-44.51L, -1.303L, 5.348L}, {273.4L, -134.8L, 25.57L}, {502.3L, -271.0L, 49.49L}, {403.8L, -259.6L, 56.19L}, {496.0L, -328.3L, 69.83L}, {1020.67L, -498.68L, 72.66L}, {311.6L, -190.8L, 38.56L}, {174.8L, -123.4L, 29.27L}}},  // 1250 mm
    {{{9.539L, -14.0L, 5.996L}, {155.8L, -95.43L, 24.28L}, {384.7L, -231.5L, 49.2L}, {158.9L, -166.7L, 51.61L}, {260.7L, -249.5L, 67.24L}, {1093.8L, -539.4L, 79.3L}, {502.3L, -271.0L, 47.49L}, {238.4L, -150.1L, 32.92L}}},  // 1500 mm
    {{{-44.51L, -1.303L, 6.348L}, {38.15L, -56.02L, 22.98L}, {321.1L, -204.8L, 49.56L}, {41.33L, -127.3L, 51.32L}, {-47.69L, -129.9L, 60.1L}, {1112.0L, -567.4L, 86.29L}, {511.9L, -285.0L, 51.49L}, {365.6L, -203.5L, 39.21L}}},  // 1750 mm
    {{{-44.51L, -1.303L, 6.348L}, {-89.03L, -2.607L, 19.69L}, {203.5L, -165.4L, 49.26L}, {-22.25L, -100.6L, 51.67L}, {-292.5L, -37.13L, 54.43L}, {985.69L, -513.99L, 83.0L}, {521.4L, -299.0L, 55.49L}, {257.5L, -178.1L, 39.91L}}},  // 2000 mm
    {{{-44.51L, -1.303L, 7.348L}, {-260.7L, 49.5L, 18.75L}, {-149.4L, -47.23L, 45.38L}, {-438.7L, 44.29L, 46.14L}, {-1071.0L, 240.0L, 38.02L}, {451.51L, -329.63L, 72.18L}, {667.7L, -380.4L, 67.77L}, {394.2L, -245.6L, 49.2L}}},  // 2500 mm
}};
// K200: added to the T240 values, dB.
constexpr Correction k200{{
    {{-0.6L, -4.6L, -7.2L, -5.2L, -3.1L, -0.9L, -0.4L, -1.7L}},  // 500 mm
    {{-0.7L, -4.4L, -5.5L, -2.8L, -2.0L, 0.3L, 0.1L, 0.0L}},  // 1000 mm
    {{-0.8L, -4.8L, -5.4L, -2.3L, -1.0L, 0.0L, -0.6L, -0.7L}},  // 1250 mm
    {{-0.7L, -5.3L, -4.9L, -1.5L, -0.9L, 1.7L, -0.4L, -0.3L}},  // 1500 mm
    {{-0.8L, -5.8L, -5.3L, -2.0L, 1.4L, 1.3L, -0.1L, -0.5L}},  // 1750 mm
    {{-0.8L, -4.5L, -4.8L, -2.4L, 2.2L, 4.5L, 0.2L, -0.7L}},  // 2000 mm
    {{-0.8L, -4.1L, -5.2L, -5.2L, -1.3L, 6.3L, 0.6L, -0.6L}},  // 2500 mm
}};
// K300: added to the T240 values, dB.
constexpr Correction k300{{
    {{1.0L, 2.0L, 4.0L, 4.0L, 1.0L, 1.0L, 0.0L, 0.0L}},  // 500 mm
    {{1.0L, 2.0L, 4.0L, 4.0L, 1.0L, 1.0L, 0.0L, 0.0L}},  // 1000 mm
    {{1.0L, 3.0L, 5.0L, 6.0L, 1.0L, 1.0L, 0.0L, 0.0L}},  // 1250 mm
    {{1.0L, 3.0L, 6.0L, 6.0L, 1.0L, 1.0L, 0.0L, 0.0L}},  // 1500 mm
    {{1.0L, 4.0L, 6.0L, 7.0L, 1.0L, 1.0L, 0.0L, 0.0L}},  // 1750 mm
    {{1.0L, 4.0L, 7.0L, 7.0L, 1.0L, 1.0L, 0.0L, 0.0L}},  // 2000 mm
    {{2.0L, 5.0L, 9.0L, 10.0L, 1.0L, 1.0L, 1.0L, 0.0L}},  // 2500 mm
}};

}  // namespace

void attenuation_blxv(SplitterState& s) {
    s.de.fill(0);
    const double g = s.gap;
    const double thickness = s.splitter_thickness;
    const Table* table = nullptr;
    const Correction* correction = nullptr;
    if (thickness == 100) {
        table = &t100;
    } else if (thickness == 200) {
        table = &t240;
        correction = &k200;
    } else if (thickness == 240) {
        table = &t240;
    } else if (thickness == 300) {
        table = &t240;
        correction = &k300;
    } else {
        return;  // no table for other thicknesses: the bands stay 0
    }

    // Band values at the seven length points for this gap.
    std::array<std::array<double, 8>, 7> v{};
    const real x = g / 1000.0L;  // gap in metres
    for (std::size_t j = 0; j < 7; ++j) {
        for (std::size_t i = 0; i < 8; ++i) {
            const auto& c = (*table)[j][i];
            real value = (c[1] * x + c[2]) + (c[0] * x) * x;
            if (correction) value += (*correction)[j][i];
            v[j][i] = static_cast<double>(value);
        }
    }
    check_fp_faults();

    const double l = s.l;
    const auto& p = blxv_length_points;
    if (l >= p[6]) {
        for (std::size_t i = 0; i < 8; ++i) s.de[i] = v[6][i];  // no extrapolation beyond 2500
    } else {
        for (std::size_t j = 0; j + 1 < 7; ++j) {
            if (p[j] <= l && l < p[j + 1]) {
                const double t = static_cast<double>((l - static_cast<real>(p[j])) / (p[j + 1] - p[j]));
                for (std::size_t i = 0; i < 8; ++i)
                    s.de[i] = checked((static_cast<real>(v[j + 1][i]) - v[j][i]) * t + v[j][i]);
                break;
            }
        }
        // Below 500 mm nothing is interpolated: every band stays 0.
    }
    for (double& d : s.de)
        if (d > 50) d = 50;
    for (double& d : s.de)
        if (d < 0) d = 0;
}

void flow_blxv(SplitterState& s, double volume_flow, int k) {
    const real q = volume_flow / 3600.0L;  // m³/s
    const real b = s.b, h = s.h, l = s.l, splitter_thickness = s.splitter_thickness, g = s.gap;
    const int n = s.n_kul;
    s.c0 = checked(q / ((h / 1000.0L) * b / 1000.0L));
    s.c_spalt = checked(q / ((b / 1000.0L - n * splitter_thickness / 1000.0L) * (h / 1000.0L)));
    // Open-area ratio and hydraulic diameter of one gap (mm).
    const double phi = static_cast<double>(g / (g + splitter_thickness));
    const double dh = static_cast<double>(4.0L * g * h / ((g + h) * 2.0L));
    const real c0 = s.c0;
    switch (k) {
        case 0:  // 100 mm: inlet loss and friction fitted as powers of phi
            s.dpv = checked((0.017L * power(phi, -2.7) * l / dh + 0.235L * power(phi, -2.78)) * 0.6L * c0 * c0);
            break;
        case 1: {  // 200 mm: the fixed 200/100 model with the free gap
            if (g >= 100)
                s.dpv = checked(power(phi, -3.1925) * (0.6L * 0.2387L * c0 * c0));
            else
                s.dpv = checked(0.6L * c0 * c0 * (351.1L * phi * phi - 308.4L * phi + 71.49L));
            // Friction in the gaps, hydraulic diameter twice the gap.
            const real d = 2.0L * log10(static_cast<double>(2.0L * g / 3.0L / 2.0L)) + 1.74L;
            const double lambda = static_cast<double>(1.0L / (d * d));
            s.dpv = checked(s.dpv + 0.6L * s.c_spalt * s.c_spalt * lambda * l / (2.0L * g));
            break;
        }
        case 2: {  // 240 mm: loss coefficients fitted over the gap
            s.zeta_ein = checked(337.8L * power(s.gap, -1.299));
            s.zeta_l = checked(5.9645L * power(s.gap, -0.622));
            if (g < 75) {
                s.zeta_ein = checked(1.956L - 0.00941L * g);
                s.zeta_l = checked(0.551L - 0.00188L * g);
            }
            // The measured gaps of the fixed variants keep their own pairs.
            if (s.gap == 75) {
                s.zeta_ein = 1.25;
                s.zeta_l = 0.41;
            } else if (s.gap == 160) {
                s.zeta_ein = 0.45;
                s.zeta_l = 0.25;
            } else if (s.gap == 260) {
                s.zeta_ein = 0.25;
                s.zeta_l = 0.19;
            }
            s.dpv = checked(0.6L * s.c_spalt * s.c_spalt *
                            (1.3L * s.zeta_ein + (l / 950.0L) * static_cast<real>(s.zeta_l)));
            break;
        }
        case 3:  // 300 mm
            s.dpv = checked((0.0167L * power(phi, -2.95) * l / dh + 0.294L * power(phi, -2.83)) * 0.6L * c0 * c0);
            break;
        default:
            break;
    }
}

void self_noise_blxv(SplitterState& s) { self_noise_shown(s); }

bool blxv_gap_warning(const SplitterState& s) { return s.gap > 260 || (s.splitter_thickness == 100 && s.gap > 100); }

}  // namespace calc
