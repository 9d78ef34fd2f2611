// SPDX-License-Identifier: MIT
#include "cylindrical.hpp"

#include "catalog.hpp"
#include "numeric.hpp"

namespace calc {

namespace {

// Outer diameter (mm) per catalog diameter and packing type 0, 1, 2.
constexpr std::array<std::array<double, 3>, 20> dmq_outer{{
    {200, 250, 315}, {225, 280, 355}, {250, 315, 355}, {280, 355, 400}, {280, 355, 400},
    {315, 400, 450}, {315, 400, 450}, {355, 450, 500}, {355, 450, 500}, {400, 500, 560},
    {400, 500, 560}, {450, 560, 630}, {450, 560, 630}, {500, 630, 700}, {560, 700, 750},
    {630, 750, 800}, {700, 800, 850}, {760, 900, 950}, {850, 950, 1000}, {940, 1050, 1100},
}};

// pi/4 to twenty digits, more than the extended format holds.
constexpr real quarter_pi = 0.78539816339744830963L;

}  // namespace

double outer_diameter_dmq(DmqState& s, int type, double dn) {
    const char* prefix = "???";
    double da = 0.5;
    if (type >= 0 && type <= 2) {
        prefix = dmq_prefixes[static_cast<std::size_t>(type)];
        for (std::size_t i = 0; i < dmq_diameters.size(); ++i)
            if (dn == dmq_diameters[i]) da = dmq_outer[i][static_cast<std::size_t>(type)];
    }
    if (s.prefix != prefix) s.prefix = prefix;
    return da;
}

std::array<double, 8> dmq_band_coefficients(double dn, double da) {
    // Relative packing thickness and the fitted coefficients of the
    // attenuation per diameter of length.
    const double r = static_cast<double>(da / static_cast<real>(dn) - 1.0L);
    const real ln_r = ln(r);
    const double a = static_cast<double>(3.72L * ln_r + 13.7L);
    const double b = static_cast<double>(1.44L - 0.488L * ln_r);
    std::array<double, 8> coefficients{};
    double f = 0.0625;  // band centre frequency, kHz; doubles every band
    for (std::size_t i = 0; i < 8; ++i) {
        const double lambda = static_cast<double>(343.0L / (1000.0L * f));  // wavelength, m
        const double x = static_cast<double>((dn / 1000.0L) / lambda);    // bore in wavelengths
        // Above the bore's cut-on (x > 1) a falling power law replaces the
        // rising one.
        double d = x > 1 ? static_cast<double>(2.47L * power(x, -1.13))
                         : static_cast<double>(power(x, b) * 2.0L * a);
        if (d >= 3) d = 3;
        coefficients[i] = d;
        f = f * 2;
    }
    return coefficients;
}

void attenuation_dmq(DmqState& s, double dn, double da, double l) {
    attenuation_dmq(s, dmq_band_coefficients(dn, da), dn, l);
}

void attenuation_dmq(DmqState& s, const std::array<double, 8>& coefficients, double dn, double l) {
    double d_prev = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        double dd = static_cast<double>(coefficients[i] * 2.0L * l / dn);
        if (dd > 50) dd = 50;
        if (dd <= 1) dd = 1;
        // From 500 Hz on each band is smoothed with its lower neighbour.
        if (i >= 3) dd = static_cast<double>(0.8L * dd + 0.2L * d_prev);
        d_prev = dd;
        s.de[i] = round_to_double(dd);
    }
}

void flow_dmq(DmqState& s, double volume_flow, double dn, double l) {
    // Rough-pipe friction factor for radius dn/2 and 3 mm roughness.
    const real d = 2.0L * log10(static_cast<double>(dn / 3.0L / 2.0L)) + 1.74L;
    const double lambda = static_cast<double>(1.0L / (d * d));
    s.c0 = checked((volume_flow / 3600.0L) / (quarter_pi * ((dn / 1000.0L) * (dn / 1000.0L))));
    // 0.6 = half the air density of 1.2 kg/m³.
    s.dpv = checked(static_cast<real>(s.c0) * s.c0 * 0.6L * lambda * l / dn);
}

}  // namespace calc
