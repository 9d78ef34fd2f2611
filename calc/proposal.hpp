// SPDX-License-Identifier: MIT
// Size proposal: for the volume flow alone, one size per family and variant
// with its 250 Hz attenuation and pressure loss, for the lengths 1000 mm and
// 1500 mm.
#pragma once

#include <array>
#include <cstddef>

#include "cylindrical.hpp"
#include "memo.hpp"
#include "pod.hpp"
#include "splitter.hpp"

namespace calc {

// Design values of the splitter rows per variant.
struct BlxDesign {
    const char* text;   // "Kul/Spalt"
    double thickness;   // mm
    double gap;         // mm
    double v;           // design gap velocity, m/s
};
inline constexpr std::array<BlxDesign, 4> blx_designs{{
    {"200/100", 200, 100, 8.7},
    {"240/75", 240, 75, 6.4},
    {"240/160", 240, 160, 9.9},
    {"240/260", 240, 260, 12.6},
}};

// The proposal searches at most this many splitters: the count is an 8-bit
// value. Only absurd flows (tens of millions of m³/h) reach the bound; the
// row then shows the largest candidate.
inline constexpr int blx_candidate_max_splitters = 255;

struct BlxCandidate {
    double b;  // width, mm
    double h;  // catalog height, mm
    int n;     // splitter count
};
// Smallest splitter count whose width, times 1.4, exceeds the height the
// gaps need for the design gap velocity; the height is the largest catalog
// height below that required height (200 if none is).
BlxCandidate size_blx_candidate(double volume_flow, double thickness, double gap, double v);

struct BlxProposalRow {
    int variant = 0;
    double b = 0, h = 0, l = 0, de250 = 0, dpv = 0;
};
struct DmqProposalRow {
    int packing = 0;
    double dn = 0, da = 0, l = 0, de250 = 0, dpv = 0;
};
struct DmqkProposalRow {
    double dn = 0, da = 0, l = 0, de250 = 0, dpv = 0;
};

// Receives the proposal as it is computed, row by row: a fault ends the fill
// after the last row received, so that a display of it keeps what it had
// for the rows not reached. `index` is the row's place in the Proposal's
// row array.
class ProposalSink {
public:
    virtual ~ProposalSink() = default;
    virtual void blx_started() {}
    virtual void blx_row(std::size_t /*index*/, const BlxProposalRow& /*row*/) {}
    virtual void dmq_started() {}
    // The bore for the flow was found among the catalogue sizes, or not.
    virtual void dmq_sized(bool /*sensible*/) {}
    virtual void dmq_row(std::size_t /*index*/, const DmqProposalRow& /*row*/) {}
    virtual void dmqk_started() {}
    virtual void dmqk_sized(bool /*sensible*/) {}
    virtual void dmqk_row(std::size_t /*index*/, const DmqkProposalRow& /*row*/) {}
};

struct Proposal {
    bool dmq_not_sensible = false;   // the flow needs a bore beyond the catalogue
    bool dmqk_not_sensible = false;
    // Rows by number: the splitter silencer's variants 0..3 at 1000 mm,
    // then at 1500 mm; the packings 0..2 likewise; the pod silencer at
    // 1000 and 1500 mm. A family that is not sensible keeps its old rows.
    std::array<BlxProposalRow, 8> blx_rows{};
    std::array<DmqProposalRow, 6> dmq_rows{};
    std::array<DmqkProposalRow, 2> dmqk_rows{};

    // Each fill sizes its candidates for the volume flow and stores its rows
    // one by one, so that a fault leaves the rows stored before it; the sink,
    // if any, receives every row as it is stored. The calculations run on
    // the proposal's own records.
    void fill_blx(double volume_flow, ProposalSink* sink = nullptr);
    void fill_dmq(double volume_flow, ProposalSink* sink = nullptr);
    void fill_dmqk(double volume_flow, ProposalSink* sink = nullptr);

private:
    SplitterState scratch_blx_;
    DmqState scratch_dmq_;
    DmqkState scratch_dmqk_;
    // What depends on the sizes alone, per row or packing: the candidate
    // sizes change only now and then as the flow changes.
    std::array<Memo<3, std::array<double, 8>, 4>, 8> blx_attenuation_;  // variant, height, length
    std::array<Memo<2, std::array<double, 8>, 4>, 3> dmq_coefficients_;  // bore, outer diameter
    Memo<3, std::array<DmqkBand, 8>, 4> dmqk_bands_;                     // bore, outer and pod diameter
};

}  // namespace calc
