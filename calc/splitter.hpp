// SPDX-License-Identifier: MIT
// Splitter silencer BLX: a rectangular duct section of width B, height H and
// length L (mm) with n absorbent splitters of thickness s and air gaps of
// width g between them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace calc {

// State of one splitter silencer (the fixed BLX panel or the variable BLXV
// panel). Octave bands: de[0] = 63 Hz ... de[7] = 8 kHz.
struct SplitterState {
    double b = 0;          // width B, mm
    double h = 0;          // height H, mm
    double l = 0;          // length L, mm
    double splitter_thickness = 0;      // splitter thickness s, mm
    double gap = 0;      // gap width g, mm
    double c0 = 0;         // inlet (face) velocity, m/s
    double dpv = 0;        // pressure loss, Pa
    double c_spalt = 0;    // velocity in the gaps, m/s
    double zeta_ein = 0;   // loss coefficient of inlet and outlet
    double zeta_l = 0;     // loss coefficient per 950 mm of length
    double lw_k0 = 0, lw_k1 = 0, lw_k2 = 0, lw_k3 = 0;  // fitted self-noise coefficients
    double lw = 0;         // self-noise sound power level, dB(A)
    double lw1 = 0, lw2 = 0, lw3 = 0, lw4 = 0;  // self-noise study variants, dB(A)
    double m_pvc = 0;      // mass of the PVC version, kg
    double m_pps = 0;      // mass of the PPs version, kg
    double bp_pvc = 0;           // gross price PVC/PPs, plain ends, EUR
    double bp_pvc_rahmen = 0;    // gross price PVC/PPs with frames, EUR
    double installation_price = 0;          // installation price, EUR
    double bp_ppsx = 0;          // gross price PPsX, plain ends, EUR
    double bp_ppsx_rahmen = 0;   // gross price PPsX with frames, EUR
    std::array<double, 8> de{};  // insertion loss per octave band, dB, within 0..50
    std::string designation;     // type designation, at most 8 characters
    std::uint8_t n_kul = 0;      // number of splitters
};

// One splitter/gap variant of the fixed splitter silencer.
struct BlxVariant {
    const char* text;         // item text of the type group
    double splitter_thickness;             // splitter thickness, mm
    double gap;             // gap, mm
    const char* designation;  // type designation
    double lw_k0, lw_k1, lw_k2, lw_k3;  // fitted self-noise coefficients
};

inline constexpr std::array<BlxVariant, 4> blx_variants{{
    {"200/100", 200, 100, "BLX 200", 0, 0, 0, 0},
    {"240/75", 240, 75, "BLX 240", -6.0, 9.3, -0.28, 1.0},
    {"240/160", 240, 160, "BLX 240", 2.0, 6.8, -0.18, 1.0},
    {"240/260", 240, 260, "BLX 240", -3.6, 7.6, -0.22, 1.0},
}};

// The variant's thickness, gap, designation and self-noise coefficients into
// the record; any index other than 0..3 changes nothing.
void apply_blx_variant(SplitterState& s, int k);

// Insertion loss of the fixed variants for height h and length l (mm);
// writes s.de and nothing else. Any other variant only re-applies the clamps.
void attenuation_blx(SplitterState& s, int variant, double h, double l);

// Inlet and gap velocity and pressure loss for the volume flow (m³/h) and
// the size b x h x l of variant variant; derives its own splitter count from b.
void flow_blx(SplitterState& s, double volume_flow, int variant, double b, double h, double l);

// Self-noise of the record's own size and flow: lw and the study values.
void self_noise_blx(SplitterState& s);
// The shown self-noise lw alone, floored at 0 dB(A).
void self_noise_shown(SplitterState& s);

// Casing price per m² of casing surface (DM) by the larger cross-section
// side M (mm); a side equal to a step boundary (401, 501, 631, 801) belongs
// to the higher step.
struct CasingRate {
    double pvc;   // PVC/PPs
    double ppsx;  // PPsX
};
CasingRate casing_rate(double m);
// Casing wall thickness (m) by M; the steps change only above 315, 500, 800.
double wall_thickness(double m);

// Rounded escalation chain applied to every price:
// Round(1.02 * Round(1.03 * Round(1.03 * Round(1.04 * x)))).
double price_escalation(double x);

// Gross prices and installation price from b, h, l, splitter_thickness, n_kul.
void price_blx(SplitterState& s);
// Masses of the PVC and PPs versions from b, h, l, splitter_thickness, n_kul.
void mass_blx(SplitterState& s);

}  // namespace calc
