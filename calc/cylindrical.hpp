// SPDX-License-Identifier: MIT
// Cylindrical silencer DMQ: a circular bore of nominal diameter dn lined by
// an annular absorbing packing inside an outer tube of diameter da.
#pragma once

#include <array>
#include <string>

namespace calc {

// Octave bands: de[0] = 63 Hz ... de[7] = 8 kHz.
struct DmqState {
    double dn = 0;   // nominal (inner) diameter, mm
    double l = 0;    // length, mm
    double da = 0;   // outer diameter, mm
    std::string prefix;  // designation prefix, at most 7 characters
    double c0 = 0;   // inlet velocity, m/s
    double dpv = 0;  // pressure loss, Pa
    std::array<double, 8> de{};  // insertion loss per band, whole dB
    double m_pvc = 0, m_pps = 0;  // masses, kg
    double bp_pps = 0, bp_ppsx = 0, installation_price = 0;  // prices, EUR
};

// Packing types: item text, designation prefix.
inline constexpr std::array<const char*, 3> dmq_prefixes{"DMQ/60", "DMQ", "DMQ/140"};

// Outer diameter for packing type (0..2) and a catalog diameter; sets the
// prefix. Untabulated input gives 0.5 mm (and "???" for a bad type).
double outer_diameter_dmq(DmqState& s, int type, double dn);

// Attenuation per bore diameter of length in each band (capped at 3 dB),
// fitted over the bore in wavelengths and the relative packing thickness.
// It does not depend on the length, so callers that try several lengths of
// one size compute it once.
std::array<double, 8> dmq_band_coefficients(double dn, double da);

// Insertion loss of the lined bore, whole dB per band.
void attenuation_dmq(DmqState& s, double dn, double da, double l);
void attenuation_dmq(DmqState& s, const std::array<double, 8>& coefficients, double dn, double l);

// Inlet velocity and pressure loss (rough-pipe friction) for the volume flow.
void flow_dmq(DmqState& s, double volume_flow, double dn, double l);

}  // namespace calc
