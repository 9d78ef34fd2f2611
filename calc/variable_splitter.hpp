// SPDX-License-Identifier: MIT
// Variable splitter silencer BLXV: free width, height, length and splitter
// count, splitter thickness 100, 200, 240 or 300 mm; the gap follows.
#pragma once

#include <array>

#include "splitter.hpp"

namespace calc {

struct BlxvThickness {
    const char* text;         // item text of the thickness group
    double splitter_thickness;             // splitter thickness, mm
    const char* designation;  // type designation
};

inline constexpr std::array<BlxvThickness, 4> blxv_thicknesses{{
    {"100", 100, "BLX 100"},
    {"200", 200, "BLX 200"},
    {"240", 240, "BLX 240"},
    {"300", 300, "BLX 300"},
}};

// Length points of the fitted attenuation tables, mm.
inline constexpr std::array<double, 7> blxv_length_points{500, 1000, 1250, 1500, 1750, 2000, 2500};

// Insertion loss from the fitted tables for splitter_thickness, gap and l of the
// record, interpolated linearly in the length; writes s.de.
void attenuation_blxv(SplitterState& s);

// Velocities and pressure loss for thickness index k (0..3) from b, h, l,
// splitter_thickness, gap and n_kul of the record.
void flow_blxv(SplitterState& s, double volume_flow, int k);

// Self-noise of the record (the shown formula of the fixed splitter).
void self_noise_blxv(SplitterState& s);

// Prices and masses: the fixed splitter's cost model on this record.
inline void price_blxv(SplitterState& s) { price_blx(s); }
inline void mass_blxv(SplitterState& s) { mass_blx(s); }

// The gap-width warning: beyond 260 mm (100 mm for the 100 mm splitter) the
// interpolated tables may give unrealistic attenuation.
bool blxv_gap_warning(const SplitterState& s);

}  // namespace calc
