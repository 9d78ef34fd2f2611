// SPDX-License-Identifier: MIT
#include "pod.hpp"

#include "catalog.hpp"
#include "numeric.hpp"

namespace calc {

namespace {
constexpr real quarter_pi = 0.78539816339744830963L;
}

std::array<DmqkBand, 8> dmqk_band_coefficients(double dn, double da, double di) {
    // Band-independent geometry (mm): gap width, lining thickness, and their
    // ratio, which places the attenuation peak.
    const double h = static_cast<double>((dn - static_cast<real>(di)) / 2.0L);
    const double lining = static_cast<double>(da - 20.0L - dn);
    const double t = static_cast<double>(0.9L * lining / h);
    // Peak on the scale X = f h / c (gap width in wavelengths), c = 343 m/s.
    const double x_p = static_cast<double>(0.19L * power(t, -0.72));
    const double f_p = static_cast<double>(x_p * 343.0L / h * 1000.0L);
    const double e = static_cast<double>(1.75L * power(t, -0.12));
    // Two transition windows: around the peak and around X = 1.
    const double w1 = x_p;
    const double x2 = 1;
    const double w2 = 0.35;
    const double f2 = static_cast<double>(x2 * 343.0L / h * 1000.0L);
    // Drop across the first window: from 1.5 (1/2)^E at its lower edge to
    // 1.5 at its upper edge.
    const double step1 = static_cast<double>(1.5L - 1.5L * power(static_cast<double>((x_p - w1 / 2.0L) / x_p), e));

    // Pod to gap ratio, the same in every band.
    const real ln_ratio = ln(static_cast<double>(di / static_cast<real>(h)));

    std::array<DmqkBand, 8> bands{};
    for (std::size_t i = 0; i < 8; ++i) {
        const double f = band_hz[i];
        const double x = static_cast<double>(h / 1000.0L / 343.0L * f);
        double k = 1.5;
        if (f < f_p) k = static_cast<double>(1.5L * power(static_cast<double>(f / static_cast<real>(f_p)), e));
        if (x_p - w1 / 2.0L < x && x < x_p + w1 / 2.0L)
            k = static_cast<double>((x - static_cast<real>(x_p) - w1 / 2.0L) * (step1 / static_cast<real>(w1)) + 1.5L);
        if (f > f2) {
            const real ratio = f2 / static_cast<real>(f);
            k = static_cast<double>(1.5L * ratio * ratio);
        }
        if (x2 - w2 / 2.0L < x && x < x2 + w2 / 2.0L) {
            // Drop across the second window, from 1.5 down to 1.5 - step2.
            const real ratio = x2 / (x2 + w2 / 2.0L);
            const double step2 = static_cast<double>(1.5L - ratio * ratio);
            k = static_cast<double>(((x2 - static_cast<real>(x)) - w2 / 2.0L) * (step2 / static_cast<real>(w2)) + 1.5L);
        }
        if (200 < f && f < 750) k = static_cast<double>(0.9L * k);  // 250 Hz and 500 Hz
        bands[i] = {k, pod_attenuation(f, di, h, ln_ratio)};
    }
    return bands;
}

void attenuation_dmqk(DmqkState& s, double dn, double da, double di, double l) {
    attenuation_dmqk(s, dmqk_band_coefficients(dn, da, di), dn, di, l);
}

void attenuation_dmqk(DmqkState& s, const std::array<DmqkBand, 8>& bands, double dn, double di, double l) {
    const double h = static_cast<double>((dn - static_cast<real>(di)) / 2.0L);  // gap width, mm
    for (std::size_t i = 0; i < 8; ++i) {
        // Lining part over the half gap width, plus the pod part.
        const double a1 = round_to_double(bands[i].k * static_cast<real>(l) / (h / 2.0L));
        s.de[i] = checked(a1 + static_cast<real>(round_to_double(bands[i].pod)));
        if (s.de[i] > 45) s.de[i] = 45;
    }
}

double pod_attenuation(double f, double di, double h) {
    return pod_attenuation(f, di, h, ln(static_cast<double>(di / static_cast<real>(h))));
}

double pod_attenuation(double f, double di, double h, real ln_ratio) {
    // Pod size in wavelengths, capped where the fit ends.
    double y = static_cast<double>((di + static_cast<real>(h)) / 1000.0L / 343.0L * f);
    if (y > 10) y = 10;
    double a = 0, b = 0;
    if (0 < y && y <= 1) {
        a = static_cast<double>(-0.586L * y * y + 1.687L * y + 0.392L);
        b = static_cast<double>(1.495L * y + 0.163L);
    } else if (1 < y && y <= 4) {
        const real ln_y = ln(y);
        a = static_cast<double>(0.5014L * ln_y + 1.516L);
        b = static_cast<double>(0.977L * ln_y + 1.715L);
    } else if (4 < y && y <= 10) {
        a = static_cast<double>(-0.0059L * y * y + 0.1236L * y + 1.795L);
        b = static_cast<double>(-0.0055L * y * y + 0.1096L * y + 2.661L);
    }
    return checked(a * ln_ratio + b);
}

void flow_dmqk(DmqkState& s, double volume_flow, double dn, double di, double l) {
    s.c0 = checked((volume_flow / 3600.0L) / (quarter_pi * dn * dn / 1000.0L / 1000.0L));
    const double phi = static_cast<double>(1.0L - (di / static_cast<real>(dn)) * (di / static_cast<real>(dn)));
    // Loss of the sudden expansion behind the pod, fitted over phi.
    const double zeta_e = static_cast<double>(
        (-77.059L * phi * phi * phi + 185.83L * phi * phi - 153.45L * phi + 44.275L) * 1.08L / 1.8L);
    // Hydraulic diameter of the annulus (= dn - di) and rough-channel friction.
    const double dh = static_cast<double>((static_cast<real>(dn) * dn - static_cast<real>(di) * di) / (dn + static_cast<real>(di)));
    const real d = 2.0L * log10(static_cast<double>(dh / 3.0L / 2.0L)) + 1.74L;
    const double lambda = static_cast<double>(1.0L / (d * d));
    const double zeta_f = static_cast<double>(lambda * static_cast<real>(l) / dh);
    // Friction referred to the gap velocity c0/phi, expansion to c0.
    s.dpv = checked(0.6L * s.c0 * s.c0 * (zeta_f / (static_cast<real>(phi) * phi) + zeta_e));
}

void self_noise_dmqk(DmqkState& s) {
    s.lw = checked(70.0L * log10(static_cast<double>(s.c0 / static_cast<real>(s.phi))) - 25.0L +
                   10.0L * log10(static_cast<double>(quarter_pi * s.dn * s.dn / 1000.0L / 1000.0L)));
}

}  // namespace calc
