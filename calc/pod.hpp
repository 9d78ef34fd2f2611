// SPDX-License-Identifier: MIT
// Cylindrical silencer with pod DMQ-K: a lined bore of nominal diameter dn
// with an absorbing central pod of diameter di; the air flows through the
// annular gap between pod and lining.
#pragma once

#include <array>

namespace calc {

// Octave bands: de[0] = 63 Hz ... de[7] = 8 kHz.
struct DmqkState {
    double dn = 0;   // nominal (inner) diameter, mm
    double l = 0;    // length, mm
    double da = 0;   // outer diameter = dn + 220, mm
    double di = 0;   // pod diameter = 0.6 dn, mm
    double phi = 0;  // free-area ratio 1 - (di/dn)²
    double c0 = 0;   // inlet velocity referred to the full bore, m/s
    double dpv = 0;  // pressure loss, Pa
    double lw = 0;   // self-noise sound power level, dB(A)
    std::array<double, 8> de{};  // insertion loss per band, whole dB, at most 45
    double m_pvc = 0, m_pps = 0;  // masses, kg
    double bp_pps = 0, bp_ppsx = 0, installation_price = 0;  // prices, EUR
    double pod_pps = 0, pod_ppsx = 0;             // pod prices before escalation, EUR
};

// Lengths above this (mm) give unreliable results; the user is warned.
inline constexpr double dmqk_length_warning_limit = 1500;

// Per band: the lining coefficient K (attenuation per half gap width of
// length) and the pod's attenuation; neither depends on the length.
struct DmqkBand {
    double k;
    double pod;
};
std::array<DmqkBand, 8> dmqk_band_coefficients(double dn, double da, double di);

// Insertion loss: lining part plus pod part, whole dB per band.
void attenuation_dmqk(DmqkState& s, double dn, double da, double di, double l);
void attenuation_dmqk(DmqkState& s, const std::array<DmqkBand, 8>& bands, double dn, double di, double l);
// The pod's contribution in one band (dB, not rounded).
double pod_attenuation(double f, double di, double h);
// The same with ln(di / h) computed by the caller (long double).
double pod_attenuation(double f, double di, double h, long double ln_ratio);
// Inlet velocity and pressure loss (friction in the annular gap plus expansion).
void flow_dmqk(DmqkState& s, double volume_flow, double dn, double di, double l);
// Self-noise from c0, phi and dn of the record.
void self_noise_dmqk(DmqkState& s);

}  // namespace calc
