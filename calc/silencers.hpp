// SPDX-License-Identifier: MIT
// Each silencer computed from plain physical values: the volume flow in
// m³/h and the sizes in mm, no text anywhere. The same steps in the same
// order as the panels', so a record equals the panel's for the same
// values; what selects by requirement, or keeps positions of a project,
// computes here.
#pragma once

#include <cstdint>

#include "cylindrical.hpp"
#include "memo.hpp"
#include "pod.hpp"
#include "splitter.hpp"

namespace calc {

// The fixed splitter's four splitter/gap variants (thickness/gap in mm).
enum class SplitterVariant : std::uint8_t { s200_g100, s240_g75, s240_g160, s240_g260 };
// The cylindrical silencer's packing thickness.
enum class Packing : std::uint8_t { small_60, standard_100, large_140 };
// The variable splitter's splitter thickness: 100, 200, 240 or 300 mm.
enum class SplitterThickness : std::uint8_t { t100, t200, t240, t300 };

struct SplitterSize {
    SplitterVariant variant = SplitterVariant::s200_g100;
    double width = 600, height = 600, length = 1000;  // mm; the width decides the splitter count
};
struct VariableSplitterSize {
    SplitterThickness thickness = SplitterThickness::t200;
    double width = 600, height = 600, length = 1000;  // mm
    int splitters = 2;
};

// What a panel keeps from one calculation to the next (memo.hpp): the
// results that depend on the sizes alone.
struct SplitterMemos {
    // Fixed splitter: variant, height, length; variable: thickness, gap, length.
    Memo<3, std::array<double, 8>> attenuation;
    Memo<5, std::array<double, 5>> prices;  // width, height, length, splitter thickness, count
    Memo<5, std::array<double, 2>> masses;
};
struct CylinderMemos {
    Memo<2, std::array<double, 8>> coefficients;  // bore, outer diameter
    Memo<4, std::array<double, 3>> prices;        // bore, length, outer diameter, packing
    Memo<3, std::array<double, 2>> masses;        // bore, length, outer diameter
};
struct PodMemos {
    Memo<3, std::array<DmqkBand, 8>> bands;  // bore, outer and pod diameter
    Memo<4, std::array<double, 5>> prices;   // bore, length, outer and pod diameter
    Memo<4, std::array<double, 2>> masses;
};

// The physics of each family once its sizes are in the record, in the
// fixed order of its steps: shared by the functions below and by the
// panels' recalculation, so that both compute alike. With memos, what
// depends on the sizes alone is reused while the sizes stay.
// Splitter: the splitter count from the width, the bands, the flow, the self-noise.
void splitter_physics(SplitterState& s, double volume_flow, int variant, SplitterMemos* memos = nullptr);
// Cylindrical: the outer diameter of the packing, the bands, the flow.
void cylinder_physics(DmqState& s, double volume_flow, int packing, CylinderMemos* memos = nullptr);
// Pod: outer and pod diameters, the bands, the free area, the flow, the self-noise.
void pod_physics(DmqkState& s, double volume_flow, PodMemos* memos = nullptr);
// Variable splitter: the gap the splitters leave (the width less the
// splitters, in n gaps).
void variable_gap(SplitterState& s);
// Variable splitter with a gap: the bands, the flow, the self-noise.
void variable_physics(SplitterState& s, double volume_flow, int thickness, SplitterMemos* memos = nullptr);

// Prices and masses of each family from the sizes in its record.
void splitter_prices(SplitterState& s, SplitterMemos* memos = nullptr);
void splitter_masses(SplitterState& s, SplitterMemos* memos = nullptr);
void cylinder_prices(DmqState& s, int packing, CylinderMemos* memos = nullptr);
void cylinder_masses(DmqState& s, CylinderMemos* memos = nullptr);
void pod_prices(DmqkState& s, PodMemos* memos = nullptr);
void pod_masses(DmqkState& s, PodMemos* memos = nullptr);

// A negative flow or a size that is not positive is refused (CalcError);
// so is any fault of the calculation. Each starts from clean fault flags.
SplitterState compute_splitter(double volume_flow, const SplitterSize& size);
DmqState compute_cylinder(double volume_flow, Packing packing, double diameter, double length);
DmqkState compute_pod(double volume_flow, double diameter, double length);

// The variable splitter: prices and masses always; the flow results only
// when the splitters leave a gap (`gap_ok`).
struct VariableSplitterResult {
    SplitterState record;
    bool gap_ok = false;
};
VariableSplitterResult compute_variable_splitter(double volume_flow, const VariableSplitterSize& size);

}  // namespace calc
