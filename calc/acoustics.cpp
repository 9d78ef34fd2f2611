// SPDX-License-Identifier: MIT
#include "acoustics.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace calc::acoustics {

// 10^(L/10) as e^(L · ln10/10): the same value to a few ulp, and exp is
// several times cheaper than pow, which the selection calls for every band
// of thousands of candidates at each keystroke.
double power_ratio(double level) { return std::exp(level * (std::numbers::ln10 / 10.0)); }
double level_of(double ratio) { return 10.0 * std::log10(ratio); }

double level_sum(const Spectrum& levels) {
    double sum = 0;
    for (double l : levels) sum += power_ratio(l);
    return level_of(sum);
}

double a_weighted(const Spectrum& levels) {
    double sum = 0;
    for (std::size_t i = 0; i < 8; ++i) sum += power_ratio(levels[i] + a_weighting[i]);
    return level_of(sum);
}

Spectrum flow_noise_relative(double velocity) {
    Spectrum shape{};
    for (std::size_t i = 0; i < 8; ++i)
        shape[i] = -6.24 - 21.75 * std::log10(0.228 + 0.094 * band_centres[i] / velocity);
    const double sum = level_sum(shape);
    for (double& l : shape) l -= sum;
    return shape;
}

double duct_flow_noise_level(double velocity, double area_m2) {
    return 7.0 + 50.0 * std::log10(velocity) + 10.0 * std::log10(area_m2);
}

Spectrum duct_flow_noise(double velocity, double area_m2) {
    Spectrum bands = flow_noise_relative(velocity);
    const double overall = duct_flow_noise_level(velocity, area_m2);
    for (double& l : bands) l += overall;
    return bands;
}

Spectrum self_noise_spectrum(double lwa, double velocity) {
    // The shape at an overall level of 0 dB, then shifted by what its
    // A-weighted sum falls short of lwa.
    Spectrum shape = flow_noise_relative(velocity);
    const double shift = lwa - a_weighted(shape);
    for (double& l : shape) l += shift;
    return shape;
}

Leaving leaving(const Spectrum& source, const Spectrum& insertion_loss, const Spectrum* self_noise) {
    static const Spectrum a_ratio = [] {
        Spectrum w{};
        for (std::size_t i = 0; i < 8; ++i) w[i] = power_ratio(a_weighting[i]);
        return w;
    }();
    Leaving out{};
    double weighted = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        double ratio = power_ratio(source[i] - insertion_loss[i]);
        // Without a noise of its own the silencer only attenuates: the level
        // is the difference itself, not its round trip through a power
        // ratio, which would miss a target exactly at it by a last bit.
        if (self_noise) {
            ratio += power_ratio((*self_noise)[i]);
            out.bands[i] = level_of(ratio);
        } else {
            out.bands[i] = source[i] - insertion_loss[i];
        }
        weighted += ratio * a_ratio[i];
    }
    out.lwa = level_of(weighted);
    return out;
}

Spectrum downstream(const Spectrum& source, const Spectrum& insertion_loss, const std::optional<Spectrum>& self_noise) {
    return leaving(source, insertion_loss, self_noise ? &*self_noise : nullptr).bands;
}

std::array<bool, 8> self_noise_dominates(const Spectrum& source, const Spectrum& insertion_loss,
                                         const Spectrum& self_noise) {
    std::array<bool, 8> dominates{};
    for (std::size_t i = 0; i < 8; ++i) dominates[i] = self_noise[i] > source[i] - insertion_loss[i] - 10.0;
    return dominates;
}

double room_correction(const Room& room) {
    const double direct = room.directivity / (4.0 * std::numbers::pi * room.distance * room.distance);
    return level_of(direct + 4.0 / room.room_constant);
}

Spectrum in_room(const Spectrum& sound_power, const Room& room) {
    const double correction = room_correction(room);
    Spectrum lp{};
    for (std::size_t i = 0; i < 8; ++i) lp[i] = sound_power[i] + correction;
    return lp;
}

Spectrum nr_curve(double nr) {
    Spectrum curve{};
    for (std::size_t i = 0; i < 8; ++i) curve[i] = nr_a[i] + nr_b[i] * nr;
    return curve;
}

Spectrum nr_power_limit(double nr, const Room& room) {
    const double correction = room_correction(room);
    Spectrum limit = nr_curve(nr);
    for (double& l : limit) l -= correction;
    return limit;
}

double nr_rating(const Spectrum& levels) {
    double rating = -std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < 8; ++i) rating = std::max(rating, (levels[i] - nr_a[i]) / nr_b[i]);
    return rating;
}

int nr_whole(const Spectrum& levels) {
    // A level computed exactly onto a curve may land a last bit above it.
    return static_cast<int>(std::ceil(nr_rating(levels) - 1e-9));
}

EnergyCost energy_cost(double volume_flow_m3h, double pressure_loss_pa, const EnergyAssumptions& a) {
    EnergyCost e;
    e.power_w = volume_flow_m3h / 3600.0 * pressure_loss_pa / a.efficiency;
    e.kwh_per_year = e.power_w * a.hours_per_year / 1000.0;
    e.cost_per_year = e.kwh_per_year * a.price_per_kwh;
    return e;
}

}  // namespace calc::acoustics
