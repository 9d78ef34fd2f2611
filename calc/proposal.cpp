// SPDX-License-Identifier: MIT
#include "proposal.hpp"

#include "catalog.hpp"
#include "numeric.hpp"

namespace calc {

BlxCandidate size_blx_candidate(double volume_flow, double thickness, double gap, double v) {
    int n = 1;
    double b = 0;
    double h_req = 0;
    // Tries n = 1, 2, … splitters: each extra gap lowers the required height h_req and widens b,
    // so the first n with 1.4·b > h_req is taken. Example: 10000 m³/h with 200/100 at 8.7 m/s
    // gives h_req 3193, 1596 and 1064 mm for n = 1, 2 and 3; at n = 3, b is 900 mm and 1.4·900 =
    // 1260 > 1064, so n = 3.
    for (;; ++n) {
        // Height at which n gaps carry the flow at the design gap velocity.
        h_req = static_cast<double>((volume_flow / 3600.0L) / (n * static_cast<real>(gap) / 1000.0L) / v * 1000.0L);
        b = static_cast<double>(n * (static_cast<real>(thickness) + gap));
        if (1.4L * b > h_req || n == blx_candidate_max_splitters) break;
    }
    // Keeps the last catalogue height below h_req, or blx_heights[0] if none is below it, so h can
    // come out above h_req.
    double h = blx_heights[0];
    for (std::size_t i = 0; i <= blx_heights_last; ++i)
        if (blx_heights[i] < h_req) h = blx_heights[i];
    return {b, h, n};
}

void Proposal::fill_blx(double volume_flow, ProposalSink* sink) {
    clear_fp_faults();
    if (sink) sink->blx_started();
    static constexpr std::array<double, 2> lengths{1000, 1500};
    for (std::size_t block = 0; block < 2; ++block) {
        const double l = lengths[block];
        for (int variant = 0; variant < 4; ++variant) {
            const BlxDesign& d = blx_designs[static_cast<std::size_t>(variant)];
            const BlxCandidate c = size_blx_candidate(volume_flow, d.thickness, d.gap, d.v);
            // Rows 0..3 hold the four variants at 1000 mm, and rows 4..7 hold them at 1500 mm.
            const std::size_t i = block * 4 + static_cast<std::size_t>(variant);
            SplitterState& s = scratch_blx_;
            // memoized either runs attenuation_blx or writes the bands kept for the same variant,
            // height and length back into s.de, so scratch_blx_.de holds this row's bands when
            // de[2], the 250 Hz band, is stored.
            memoized(
                blx_attenuation_[i], {static_cast<double>(variant), c.h, l},
                [&] { attenuation_blx(s, variant, c.h, l); }, [&] { return s.de; },
                [&](const std::array<double, 8>& de) { s.de = de; });
            flow_blx(scratch_blx_, volume_flow, variant, c.b, c.h, l);
            blx_rows[i] = {variant, c.b, c.h, l, scratch_blx_.de[2], scratch_blx_.dpv};
            if (sink) sink->blx_row(i, blx_rows[i]);
        }
    }
}

void Proposal::fill_dmq(double volume_flow, ProposalSink* sink) {
    clear_fp_faults();
    dmq_not_sensible = false;
    if (sink) sink->dmq_started();
    // Bore for an inlet velocity of 11 m/s (11 pi/4 = 8.6393...).
    const double d_req =
        checked(sqrt_checked(volume_flow / 3600.0L / 8.639379797371932L) * 1000.0L);
    // If even the largest bore plus 50 mm is too small, the family is not sensible: the stored
    // rows keep their old values and no row reaches the sink.
    if (dmq_diameters[dmq_diameters_last] + 50 < d_req) {
        dmq_not_sensible = true;
        if (sink) sink->dmq_sized(false);
        return;
    }
    if (sink) sink->dmq_sized(true);
    double dn = dmq_diameters[0];
    // dn is the last bore in catalogue order below d_req + 50 mm, so it can be up to 50 mm wider
    // than d_req.
    for (std::size_t i = 0; i <= dmq_diameters_last; ++i)
        if (dmq_diameters[i] < d_req + 50.0L) dn = dmq_diameters[i];

    // Filled in block 0 and read again in block 1, so it lives outside the length loop.
    std::array<std::array<double, 8>, 3> coefficients{};
    static constexpr std::array<double, 2> lengths{1000, 1500};
    for (std::size_t block = 0; block < 2; ++block) {
        const double l = lengths[block];
        for (int type = 0; type < 3; ++type) {
            const double da = outer_diameter_dmq(scratch_dmq_, type, dn);
            // Both lengths of a packing share the band coefficients.
            if (block == 0) {
                auto& c = coefficients[static_cast<std::size_t>(type)];
                memoized(
                    dmq_coefficients_[static_cast<std::size_t>(type)], {dn, da},
                    [&] { c = dmq_band_coefficients(dn, da); }, [&] { return c; },
                    [&](const std::array<double, 8>& kept) { c = kept; });
            }
            attenuation_dmq(scratch_dmq_, coefficients[static_cast<std::size_t>(type)], dn, l);
            // The pressure loss does not depend on the packing.
            if (type == 0) flow_dmq(scratch_dmq_, volume_flow, dn, l);
            const std::size_t i = block * 3 + static_cast<std::size_t>(type);
            dmq_rows[i] = {type, dn, da, l, scratch_dmq_.de[2], scratch_dmq_.dpv};
            if (sink) sink->dmq_row(i, dmq_rows[i]);
        }
    }
}

void Proposal::fill_dmqk(double volume_flow, ProposalSink* sink) {
    clear_fp_faults();
    dmqk_not_sensible = false;
    if (sink) sink->dmqk_started();
    // Bore for an inlet velocity of 7 m/s (7 pi/4 = 5.4977...).
    const double d_req =
        checked(sqrt_checked(volume_flow / 3600.0L / 5.497787143782138L) * 1000.0L);
    if (dmqk_diameters[dmqk_diameters_last] + 50 < d_req) {
        dmqk_not_sensible = true;
        if (sink) sink->dmqk_sized(false);
        return;
    }
    if (sink) sink->dmqk_sized(true);
    double dn = dmqk_diameters[0];
    for (std::size_t i = 0; i <= dmqk_diameters_last; ++i)
        if (dmqk_diameters[i] < d_req + 50.0L) dn = dmqk_diameters[i];

    static constexpr std::array<double, 2> lengths{1000, 1500};
    // Example: dn 630 gives da 850 and di 378.
    const double da = dn + 220;
    const double di = static_cast<double>(0.6L * dn);
    std::array<DmqkBand, 8> bands{};
    // Computed or restored once per fill; both lengths use these bands.
    memoized(
        dmqk_bands_, {dn, da, di}, [&] { bands = dmqk_band_coefficients(dn, da, di); }, [&] { return bands; },
        [&](const std::array<DmqkBand, 8>& kept) { bands = kept; });
    for (std::size_t block = 0; block < 2; ++block) {
        const double l = lengths[block];
        attenuation_dmqk(scratch_dmqk_, bands, dn, di, l);
        flow_dmqk(scratch_dmqk_, volume_flow, dn, di, l);
        // The row index is the block: 0 for 1000 mm and 1 for 1500 mm.
        dmqk_rows[block] = {dn, da, l, scratch_dmqk_.de[2], scratch_dmqk_.dpv};
        if (sink) sink->dmqk_row(block, dmqk_rows[block]);
    }
}

}  // namespace calc
