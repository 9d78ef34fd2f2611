// SPDX-License-Identifier: MIT
#include "silencers.hpp"

#include "numeric.hpp"
#include "cylindrical_prices.hpp"
#include "variable_splitter.hpp"

namespace calc {

namespace {

// Clean fault flags and the inputs a rectangular silencer cannot have.
void start_rectangular(double volume_flow, double width, double height, double length) {
    clear_fp_faults();
    check_flow(volume_flow);
    check_size(width, Size::width);
    check_size(height, Size::height);
    check_size(length, Size::length);
}

}  // namespace

// Steps run in a fixed order: the splitter count, then the attenuation, then the flow with that
// count, then the self-noise. When memos are given and the variant is 0–3, the attenuation is
// cached under variant, height and length. Because the width is not in that key, silencers that
// differ only in width share one attenuation result.
void splitter_physics(SplitterState& s, double volume_flow, int variant, SplitterMemos* memos) {
    // The count is the width over one pitch (splitter plus gap), made a count; e.g. 1000 mm over
    // 100 + 100 mm gives 5.
    s.n_kul = round_to_count(s.b / (static_cast<real>(s.splitter_thickness) + s.gap));
    // An unknown variant leaves the bands as they were: nothing to keep.
    if (memos && variant >= 0 && variant <= 3)
        memoized(
            memos->attenuation, {static_cast<double>(variant), s.h, s.l}, [&] { attenuation_blx(s, variant, s.h, s.l); },
            [&] { return s.de; }, [&](const std::array<double, 8>& de) { s.de = de; });
    else
        attenuation_blx(s, variant, s.h, s.l);
    flow_blx(s, volume_flow, variant, s.b, s.h, s.l);
    self_noise_blx(s);
}

void cylinder_physics(DmqState& s, double volume_flow, int packing, CylinderMemos* memos) {
    // The outer diameter comes first because both the memo key and the attenuation use it.
    s.da = outer_diameter_dmq(s, packing, s.dn);
    if (memos) {
        std::array<double, 8> c{};
        // The band coefficients depend on the two diameters alone, so a cached set serves every
        // length; attenuation_dmq applies the length afterwards.
        memoized(
            memos->coefficients, {s.dn, s.da}, [&] { c = dmq_band_coefficients(s.dn, s.da); }, [&] { return c; },
            [&](const std::array<double, 8>& kept) { c = kept; });
        attenuation_dmq(s, c, s.dn, s.l);
    } else {
        attenuation_dmq(s, s.dn, s.da, s.l);
    }
    flow_dmq(s, volume_flow, s.dn, s.l);
}

void pod_physics(DmqkState& s, double volume_flow, PodMemos* memos) {
    // The outer diameter is the nominal one plus 220 mm and the pod is 0.6 of the nominal one;
    // e.g. dn 400 gives da 620 and di 240.
    s.da = s.dn + 220;
    s.di = checked(0.6L * s.dn);
    if (memos) {
        std::array<DmqkBand, 8> bands{};
        memoized(
            memos->bands, {s.dn, s.da, s.di}, [&] { bands = dmqk_band_coefficients(s.dn, s.da, s.di); },
            [&] { return bands; }, [&](const std::array<DmqkBand, 8>& kept) { bands = kept; });
        attenuation_dmqk(s, bands, s.dn, s.di, s.l);
    } else {
        attenuation_dmqk(s, s.dn, s.da, s.di, s.l);
    }
    // phi is the share of the bore left open beside the pod, 1 − (di/dn)²; with di = 0.6·dn it is
    // 1 − 0.36 = 0.64. It is set after the attenuation and before flow_dmqk.
    s.phi = checked(1.0L - (s.di / static_cast<real>(s.dn)) * (s.di / static_cast<real>(s.dn)));
    flow_dmqk(s, volume_flow, s.dn, s.di, s.l);
    self_noise_dmqk(s);
}

void variable_gap(SplitterState& s) {
    // The gap is the width left by the splitters, shared among them; e.g. 1000 mm with 4 splitters
    // of 100 mm gives (1000 − 400)/4 = 150 mm.
    s.gap = checked((s.b - static_cast<real>(s.n_kul) * s.splitter_thickness) / s.n_kul);
}

// Expects the gap already set by variable_gap. The memo key is thickness, gap and length, so one
// cached attenuation covers every width and height with those values.
void variable_physics(SplitterState& s, double volume_flow, int thickness, SplitterMemos* memos) {
    if (memos)
        memoized(
            memos->attenuation, {s.splitter_thickness, s.gap, s.l}, [&] { attenuation_blxv(s); },
            [&] { return s.de; }, [&](const std::array<double, 8>& de) { s.de = de; });
    else
        attenuation_blxv(s);
    flow_blxv(s, volume_flow, thickness);
    self_noise_blxv(s);
}

// Without memos each runs its calculation as it is.
void splitter_prices(SplitterState& s, SplitterMemos* memos) {
    // With memos, the five price fields are cached under width, height, length, thickness and
    // splitter count, and equal sizes reuse them.
    if (!memos) return price_blx(s);
    memoized_fields(memos->prices, {s.b, s.h, s.l, s.splitter_thickness, static_cast<double>(s.n_kul)},
                    [&] { price_blx(s); },
                    {&s.bp_pvc, &s.bp_pvc_rahmen, &s.bp_ppsx, &s.bp_ppsx_rahmen, &s.installation_price});
}

void splitter_masses(SplitterState& s, SplitterMemos* memos) {
    if (!memos) return mass_blx(s);
    memoized_fields(memos->masses, {s.b, s.h, s.l, s.splitter_thickness, static_cast<double>(s.n_kul)},
                    [&] { mass_blx(s); }, {&s.m_pvc, &s.m_pps});
}

void cylinder_prices(DmqState& s, int packing, CylinderMemos* memos) {
    if (!memos) return price_dmq(s, packing);
    // The price key includes the packing. The mass key below does not, so all packings of one size
    // share their masses.
    memoized_fields(memos->prices, {s.dn, s.l, s.da, static_cast<double>(packing)}, [&] { price_dmq(s, packing); },
                    {&s.bp_pps, &s.bp_ppsx, &s.installation_price});
}

void cylinder_masses(DmqState& s, CylinderMemos* memos) {
    if (!memos) return mass_dmq(s);
    memoized_fields(memos->masses, {s.dn, s.l, s.da}, [&] { mass_dmq(s); }, {&s.m_pvc, &s.m_pps});
}

void pod_prices(DmqkState& s, PodMemos* memos) {
    if (!memos) return price_dmqk(s);
    memoized_fields(memos->prices, {s.dn, s.l, s.da, s.di}, [&] { price_dmqk(s); },
                    {&s.pod_pps, &s.pod_ppsx, &s.bp_pps, &s.bp_ppsx, &s.installation_price});
}

void pod_masses(DmqkState& s, PodMemos* memos) {
    if (!memos) return mass_dmqk(s);
    memoized_fields(memos->masses, {s.dn, s.l, s.da, s.di}, [&] { mass_dmqk(s); }, {&s.m_pvc, &s.m_pps});
}

SplitterState compute_splitter(double volume_flow, const SplitterSize& size) {
    start_rectangular(volume_flow, size.width, size.height, size.length);
    SplitterState s;
    const int k = static_cast<int>(size.variant);
    // The variant is applied before the sizes and physics; splitter_physics reads the thickness
    // and gap it sets to count the splitters.
    apply_blx_variant(s, k);
    s.b = size.width;
    s.h = size.height;
    s.l = size.length;
    // No memos are passed, so a single calculation always computes every band afresh.
    splitter_physics(s, volume_flow, k);
    // Prices and masses follow the physics, which sets n_kul, a value the memoized price key
    // includes.
    price_blx(s);
    mass_blx(s);
    return s;
}

DmqState compute_cylinder(double volume_flow, Packing packing, double diameter, double length) {
    // Round silencers check a nominal diameter rather than width and height, so start_rectangular
    // does not apply.
    clear_fp_faults();
    check_flow(volume_flow);
    check_size(diameter, Size::nominal_diameter);
    check_size(length, Size::length);
    DmqState s;
    const int p = static_cast<int>(packing);
    s.dn = diameter;
    s.l = length;
    cylinder_physics(s, volume_flow, p);
    price_dmq(s, p);
    mass_dmq(s);
    return s;
}

DmqkState compute_pod(double volume_flow, double diameter, double length) {
    clear_fp_faults();
    check_flow(volume_flow);
    check_size(diameter, Size::nominal_diameter);
    check_size(length, Size::length);
    DmqkState s;
    s.dn = diameter;
    s.l = length;
    pod_physics(s, volume_flow);
    price_dmqk(s);
    mass_dmqk(s);
    return s;
}

VariableSplitterResult compute_variable_splitter(double volume_flow, const VariableSplitterSize& size) {
    start_rectangular(volume_flow, size.width, size.height, size.length);
    // The count must fit n_kul, an 8-bit count, so 0–255.
    if (size.splitters < 0 || size.splitters > 255) fail(Fault::CountRange, std::to_string(size.splitters));
    VariableSplitterResult r;
    SplitterState& s = r.record;
    const int k = static_cast<int>(size.thickness);
    // The thickness index selects both the splitter thickness and the designation from
    // blxv_thicknesses.
    s.splitter_thickness = blxv_thicknesses[static_cast<std::size_t>(k)].splitter_thickness;
    s.designation = blxv_thicknesses[static_cast<std::size_t>(k)].designation;
    s.b = size.width;
    s.h = size.height;
    s.l = size.length;
    s.n_kul = static_cast<std::uint8_t>(size.splitters);
    variable_gap(s);
    // Prices and masses are computed even when the gap is not positive. The physics runs only for
    // a positive gap; e.g. 500 mm with five 100 mm splitters leaves a gap of 0, so gap_ok is false
    // and the flow fields stay unset.
    price_blx(s);
    mass_blx(s);
    r.gap_ok = s.gap > 0;
    if (r.gap_ok) variable_physics(s, volume_flow, k);
    return r;
}

}  // namespace calc
