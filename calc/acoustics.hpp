// SPDX-License-Identifier: MIT
// Octave-band acoustics of a duct with a silencer: what leaves the
// silencer, what a room makes of it, how loud that is rated, and what the
// pressure loss costs in fan energy. Bands are the eight octaves
// 63 Hz … 8 kHz, index 0 … 7, as everywhere in the core.
#pragma once

#include <array>
#include <optional>

namespace calc::acoustics {

using Spectrum = std::array<double, 8>;  // dB per octave band

// A-weighting of the octave bands (dB).
inline constexpr Spectrum a_weighting{-26.2, -16.1, -8.6, -3.2, 0, 1.2, 1.0, -1.1};

// The octave centre frequencies, Hz.
inline constexpr Spectrum band_centres{63, 125, 250, 500, 1000, 2000, 4000, 8000};

// Noise rating curves L_i = a_i + b_i · NR.
inline constexpr Spectrum nr_a{35.5, 22, 12, 4.8, 0, -3.5, -6.1, -8};
inline constexpr Spectrum nr_b{0.79, 0.87, 0.93, 0.974, 1, 1.015, 1.025, 1.03};

// A level as a power ratio, 10^(L/10), and back, 10 lg r.
double power_ratio(double level);
double level_of(double ratio);

// Energetic sum of levels: 10 lg Σ 10^(L/10).
double level_sum(const Spectrum& levels);
// A-weighted overall level: 10 lg Σ 10^((L_i + A_i)/10), dB(A).
double a_weighted(const Spectrum& levels);

// The relative octave spectrum of flow noise at the flow velocity v (m/s):
// the level of each band below the overall level, a function of f/v after
// VDI 2081-1 (2019, Eq. 25: ΔL = −6.24 − 21.75 lg(0.228 + 0.094 f/v), with
// f in Hz and v in m/s), normalised here so that the bands add up to 0 dB.
// The faster the air, the more of the noise moves into the high bands.
Spectrum flow_noise_relative(double velocity);

// Flow noise of a straight duct, VDI 2081-1 (2001, Eq. 16): the sound
// power L_W = 7 + 50 lg(v / 1 m/s) + 10 lg(S / 1 m²) dB of the free cross-
// section S (m²) at the velocity v (m/s). Its worked example, a 500 × 400 mm
// duct at 4200 m³/h (5.83 m/s): 38 dB, and 22 dB(A) with the relative
// spectrum above.
double duct_flow_noise_level(double velocity, double area_m2);
// The same per band: the overall level spread by the relative spectrum.
Spectrum duct_flow_noise(double velocity, double area_m2);

// Self-noise per band estimated from one A-weighted value: the relative
// flow-noise spectrum at `velocity` shifted so that its A-weighted sum is
// `lwa` exactly.
Spectrum self_noise_spectrum(double lwa, double velocity);

// Sound power level leaving the silencer per band: the attenuated source
// plus the silencer's own noise where it has one,
// 10 lg(10^((Lw_in − De)/10) + 10^(Lw_self/10)).
Spectrum downstream(const Spectrum& source, const Spectrum& insertion_loss, const std::optional<Spectrum>& self_noise);
// The same with its A-weighted sum, both from the same power ratios (the
// selection's way: it needs both for thousands of candidates).
struct Leaving {
    Spectrum bands;
    double lwa;
};
Leaving leaving(const Spectrum& source, const Spectrum& insertion_loss, const Spectrum* self_noise);

// Bands in which the silencer's own noise is less than 10 dB below the
// attenuated source: there the silencer is heard, not the fan.
std::array<bool, 8> self_noise_dominates(const Spectrum& source, const Spectrum& insertion_loss,
                                         const Spectrum& self_noise);

// A room seen from a listener: distance r (m) from the outlet, directivity
// Q and room constant R (m²).
struct Room {
    double distance = 0;
    double directivity = 0;
    double room_constant = 0;
};
// 10 lg(Q/(4π r²) + 4/R): sound pressure level minus sound power level.
double room_correction(const Room& room);
// Sound pressure level in the room per band.
Spectrum in_room(const Spectrum& sound_power, const Room& room);

// The noise rating curve NR n per band.
Spectrum nr_curve(double nr);
// The NR rating of a spectrum: the largest (L_i − a_i) / b_i.
double nr_rating(const Spectrum& levels);
// The NR as planners state it: the lowest whole curve that no band exceeds
// (a spectrum on curve 30 rates NR 30, a tenth of a dB above it NR 31).
int nr_whole(const Spectrum& levels);
// The sound power level per band that may leave the duct into the room for
// a rating of at most NR `nr` there: the NR curve minus the room
// correction. A downstream spectrum at or below it in every band rates at
// most `nr` in the room.
Spectrum nr_power_limit(double nr, const Room& room);

// What the fan pays for a pressure loss. Illustrative defaults: a fan
// efficiency of 0.6, 4000 operating hours per year, 0.25 EUR per kWh.
struct EnergyAssumptions {
    double efficiency = 0.6;
    double hours_per_year = 4000;
    double price_per_kwh = 0.25;
};
struct EnergyCost {
    double power_w = 0;        // P = V̇ · Δp / η, W (V̇ in m³/s)
    double kwh_per_year = 0;   // P · h / 1000
    double cost_per_year = 0;  // kWh per year · price
};
EnergyCost energy_cost(double volume_flow_m3h, double pressure_loss_pa, const EnergyAssumptions& assumptions);

}  // namespace calc::acoustics
