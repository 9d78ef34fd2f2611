// SPDX-License-Identifier: MIT
#include "presentation/engine.hpp"

#include <cstring>

#include "calc/cylindrical_prices.hpp"
#include "calc/numeric.hpp"
#include "calc/silencers.hpp"
#include "calc/variable_splitter.hpp"

namespace presentation {

using namespace calc;

namespace {

// "BLX 200 - 600 x 600 x 1000": designation, then the sizes.
void designation(std::string& out, std::string_view designation, std::initializer_list<double> sizes) {
    // The buffer is cleared first, so the same scratch string can be reused across calls; each
    // size is appended with append_fixed at precision 4 and no decimals.
    out.clear();
    out.append(designation).append(" - ");
    // The flag puts " x " only between sizes, so two sizes yield one separator and three yield
    // two.
    bool first = true;
    for (double v : sizes) {
        if (!first) out.append(" x ");
        append_fixed(out, v, 4, 0);
        first = false;
    }
}

}  // namespace

void Engine::set_text(TextId id, std::string_view prefix, double value, int precision, int decimals,
                      std::string_view suffix) {
    // shown_ keeps, for each text id, the value that text was last formatted from, indexed by the
    // id's integer value; the plain-text overload empties it.
    std::optional<double>& shown = shown_[static_cast<std::size_t>(id)];
    // Bytes are compared rather than values, so 0.0 and -0.0 count as different and cause a
    // rewrite. An unchanged value still marks the text written in this pass.
    if (shown && std::memcmp(&*shown, &value, sizeof value) == 0) {
        texts.mark_written(id);
        return;
    }
    // Formatting can fail only on a value that is no number; check that
    // first, so that a fault leaves the old text whole.
    check_formattable(value);
    // The cached value is stored only after check_formattable returned. If the check throws, the
    // cache and the text both stay as they were.
    shown = value;
    std::string& t = texts[id];
    t.clear();
    t.append(prefix);
    append_fixed(t, value, precision, decimals);
    t.append(suffix);
    texts.mark_written(id);
}

// Looks for the slot already holding this id, or else the first empty one. When every slot belongs
// to another id, slot stays null and the designation is rebuilt on every call.
void Engine::set_designation(TextId id, std::string_view prefix, std::initializer_list<double> sizes) {
    // The designation changes only with the sizes: a flow keystroke finds
    // the words it shows already written.
    DesignationShown* slot = nullptr;
    for (DesignationShown& d : designations_)
        if (d.id == id || !d.id) {
            slot = &d;
            break;
        }
    // The key is zero-filled, so the two cylinder sizes {dn, l} leave the third entry 0 and still
    // compare consistently.
    std::array<double, 3> key{};
    std::copy(sizes.begin(), sizes.end(), key.begin());
    // The prefix is compared too, because a BLX variant change alters the designation words while
    // the sizes may stay the same.
    if (slot && slot->id == id && slot->prefix == prefix && std::memcmp(slot->sizes.data(), key.data(), sizeof key) == 0) {
        texts.mark_written(id);
        return;
    }
    designation(scratch_, prefix, sizes);
    set_text(id, scratch_);
    // The slot is filled only after the text was rebuilt, so the next call with the same prefix
    // and sizes just marks the text written.
    if (slot) {
        slot->id = id;
        slot->prefix.assign(prefix);
        slot->sizes = key;
    }
}

// Forgets the cached number, so a later numeric set_text on this id always reformats instead of
// matching a stale value.
void Engine::set_text(TextId id, std::string_view text) {
    shown_[static_cast<std::size_t>(id)].reset();
    texts[id].assign(text);
    texts.mark_written(id);
}

// Parses and range-checks the flow outside any family calculation. On a CalcError every family
// gets the failure, with the field's text, before the error is rethrown.
bool Engine::read_volume_flow(std::string_view text) {
    clear_fp_faults();
    try {
        volume_flow = str_to_float(text);
        check_flow(volume_flow);
    } catch (const CalcError& e) {
        // Every family computes with the flow: none of them shows the
        // flow that the field now holds.
        for (FamilyStatus& st : status_) st.failure = Failure{message(e), Input::volume_flow, std::string(text)};
        throw;
    }
    // The result only reports whether the flow lies above volume_flow_limit; it does not refuse
    // the value.
    return volume_flow > volume_flow_limit;
}

// Parses a field and applies the range check for its kind. On a CalcError it records which field
// failed and its text, which calc_family then attaches to the family's failure.
double Engine::read_input(Input which, std::string_view text) {
    try {
        const double v = str_to_float(text);
        switch (which) {
            case Input::volume_flow:
                check_flow(v);
                break;
            case Input::free_height:
            case Input::height:
                check_size(v, Size::height);
                break;
            case Input::free_length:
            case Input::length:
                check_size(v, Size::length);
                break;
            case Input::width:
                check_size(v, Size::width);
                break;
            // These kinds get no range check here; the splitter count is parsed and checked in
            // blxv_steps.
            case Input::none:
            case Input::splitter_count:
                break;
        }
        return v;
    } catch (const CalcError&) {
        failed_input_ = which;
        failed_text_.assign(text);
        throw;
    }
}

// One family calculation: whatever it raises is remembered as the family's
// failure, until a calculation of it finishes.
template <class Body>
void Engine::calc_family(Family f, Body&& body) {
    FamilyStatus& st = status_[static_cast<std::size_t>(f)];
    // Cleared so that a failure raised outside read_input is not blamed on a field that failed in
    // an earlier calculation.
    failed_input_ = Input::none;
    try {
        clear_fp_faults();
        body();
    } catch (const CalcError& e) {
        // A text is attached only when a field is known, so a computation fault carries just the
        // message.
        last_failure_ = Failure{message(e), failed_input_, failed_input_ == Input::none ? std::string() : failed_text_};
        st.failure = last_failure_;
        throw;
    }
    // Reached only when the body returns; any throw leaves the family uncalculated and failed.
    st.calculated = true;
    st.failure.reset();
}

// Runs a sequence of family calculations (and the proposal fills before
// them). When one fails, the families after it were not recalculated for
// the new inputs: they carry the same failure.
template <class Run>
void Engine::recalc_families(const Selection& sel, std::initializer_list<Family> families, Run&& run) {
    // Cleared so that a failure from an earlier recalculation is not reused. If the throw came
    // from outside calc_family, for example from fill_proposal, a failure with no input is built
    // instead.
    last_failure_.reset();
    try {
        run();
    } catch (const CalcError& e) {
        const Failure failure = last_failure_ ? *last_failure_ : Failure{message(e), Input::none, {}};
        for (Family f : families)
            if (!computed_for(f, sel)) status_[static_cast<std::size_t>(f)].failure = failure;
        throw;
    }
}

bool Engine::computed_for(Family f, const Selection& sel) const {
    const auto i = static_cast<std::size_t>(f);
    // The flow is compared as text, so "1000" and "1000,0" count as different inputs even though
    // they parse to the same number.
    if (!status_[i].current() || computed_flow_[i] != sel.volume_flow) return false;
    switch (f) {
        case Family::blx:
            return computed_blx_ == sel.blx;
        case Family::dmq:
            return computed_dmq_ == sel.dmq;
        case Family::dmqk:
            return computed_dmqk_ == sel.dmqk;
        case Family::blxv:
            return computed_blxv_ == sel.blxv;
    }
    // Reached only for a Family value outside the listed cases.
    return false;
}

namespace {


// Maps each cost line of a splitter panel to its text id; the variable panel gets its own ids for
// the same model.
constexpr SplitterCostTexts blx_cost_texts{TextId::blx_price_pvc,         TextId::blx_price_pvc_frame, TextId::blx_price_ppsx,
                                           TextId::blx_price_ppsx_frame, TextId::blx_installation_price, TextId::blx_mass_pvc,
                                           TextId::blx_mass_pps};
constexpr SplitterCostTexts blxv_cost_texts{TextId::blxv_price_pvc,         TextId::blxv_price_pvc_frame, TextId::blxv_price_ppsx,
                                            TextId::blxv_price_ppsx_frame, TextId::blxv_installation_price, TextId::blxv_mass_pvc,
                                            TextId::blxv_mass_pps};

// The fourth slot is the self-noise text. DMQ passes no noise value to cylinder_texts, so nothing
// is ever written through it.
constexpr CylinderTexts dmq_texts{TextId::dmq_outer_diameter,  TextId::dmq_inlet_velocity,     TextId::dmq_pressure_loss,
                                  TextId::dmq_pressure_loss, TextId::dmq_drawing_diameter,       TextId::dmq_drawing_outer_diameter,
                                  TextId::dmq_drawing_length,     TextId::dmq_designation, dmq_band_texts,
                                  TextId::dmq_price_pps,  TextId::dmq_price_ppsx,    TextId::dmq_installation_price,
                                  TextId::dmq_mass_pvc,   TextId::dmq_mass_pps};
constexpr CylinderTexts dmqk_texts{TextId::dmqk_outer_diameter,  TextId::dmqk_inlet_velocity,     TextId::dmqk_pressure_loss,
                                   TextId::dmqk_self_noise,  TextId::dmqk_drawing_diameter,       TextId::dmqk_drawing_outer_diameter,
                                   TextId::dmqk_drawing_length,     TextId::dmqk_designation, dmqk_band_texts,
                                   TextId::dmqk_price_pps,  TextId::dmqk_price_ppsx,    TextId::dmqk_installation_price,
                                   TextId::dmqk_mass_pvc,   TextId::dmqk_mass_pps};

}  // namespace

// Prices with their five lines, then masses with their two lines; the
// variable panel uses the fixed splitter's cost model unchanged.
void Engine::splitter_costs(SplitterState& s, const SplitterCostTexts& t, SplitterMemos& memos) {
    // Prices are computed, then written, before masses are computed. A throw in splitter_masses
    // therefore leaves the new price lines already shown.
    splitter_prices(s, &memos);
    set_text(t.pvc, "BP-PVC,PPs  = ", s.bp_pvc, 5, 0, ".- EUR");
    set_text(t.pvc_rahmen, "mit Rahmen = ", s.bp_pvc_rahmen, 5, 0, ".- EUR");
    set_text(t.ppsx, "BP-PPsX   = ", s.bp_ppsx, 5, 0, ".- EUR");
    set_text(t.ppsx_rahmen, "mit Rahmen = ", s.bp_ppsx_rahmen, 5, 0, ".- EUR");
    set_text(t.installation_price, "Montagepreis = ", s.installation_price, 5, 0, ".- EUR");
    splitter_masses(s, &memos);
    set_text(t.m_pvc, "Masse PVC  = ", s.m_pvc, 5, 0, " kg");
    set_text(t.m_pps, "Masse PPs  = ", s.m_pps, 5, 0, " kg");
}

// The result lines of a cylindrical panel in the order they are written:
// outer diameter, velocity, pressure loss, self-noise (pod silencer only),
// the three drawing dimensions, the designation and the bands.
void Engine::cylinder_texts(const CylinderTexts& t, std::string_view prefix, double dn, double da, double l, double c0,
                            double dpv, const std::array<double, 8>& de, std::optional<double> lw) {
    // The outer diameter is written twice, to the result line and to the drawing, under separate
    // ids with separate caches.
    set_text(t.da, "Außendurchmesser = ", da, 5, 0, " mm");
    set_text(t.c0, "Eintrittsgeschwindigkeit = ", c0, 5, 1, " m/s");
    set_text(t.dpv, "Druckverlust = ", dpv, 5, 0, " Pa");
    if (lw) set_text(t.lw, "Eigengeräusch = ", *lw, 3, 0, " dB(A)");
    set_text(t.z_dn, "", dn, 5, 0);
    set_text(t.z_da, "", da, 5, 0);
    set_text(t.z_l, "", l, 5, 0);
    // Only the diameter and length go into the designation.
    set_designation(t.designation, prefix, {dn, l});
    for (std::size_t i = 0; i < 8; ++i) set_text(t.bands[i], "", de[i], 3, 0);
}

void Engine::cylinder_price_texts(const CylinderTexts& t, double bp_pps, double bp_ppsx, double installation_price) {
    set_text(t.bp_pps, "BP-PVC,PPs  = ", bp_pps, 5, 0, ".- EUR");
    set_text(t.bp_ppsx, "BP-PPsX = ", bp_ppsx, 5, 0, ".- EUR");
    set_text(t.installation_price, "Montagepreis = ", installation_price, 5, 0, ".- EUR");
}

void Engine::cylinder_mass_texts(const CylinderTexts& t, double m_pvc, double m_pps) {
    set_text(t.m_pvc, "Masse PVC  = ", m_pvc, 5, 0, " kg");
    set_text(t.m_pps, "Masse PPs  = ", m_pps, 5, 0, " kg");
}

// The flow text and selection are recorded only after calc_family returned without throwing, so
// computed_for stays false for a family whose calculation failed.
void Engine::calc_blx(std::string_view flow_text, const BlxSelection& sel) {
    calc_family(Family::blx, [&] { blx_steps(flow_text, sel); });
    computed_flow_[static_cast<std::size_t>(Family::blx)].assign(flow_text);
    computed_blx_ = sel;
}

void Engine::blx_steps(std::string_view flow_text, const BlxSelection& sel) {
    SplitterState& s = BLX;
    volume_flow = read_input(Input::volume_flow, flow_text);
    const int k = sel.variant;
    // A variant outside 0..3 keeps the width and variant data of the previous calculation, and k
    // is still passed on to splitter_physics.
    if (k >= 0 && k <= 3) {
        apply_blx_variant(s, k);
        s.b = catalog_entry(blx_widths[static_cast<std::size_t>(k)], sel.width_index);
    }
    // A free entry replaces its list, which then may have nothing chosen.
    s.h = sel.free_height ? read_input(Input::free_height, *sel.free_height) : catalog_entry(blx_heights, sel.height_index);
    s.l = sel.free_length ? read_input(Input::free_length, *sel.free_length) : catalog_entry(blx_lengths, sel.length_index);
    // Fills c0, c_spalt, dpv, n_kul, the noise levels and the bands in s, which the lines below
    // read.
    splitter_physics(s, volume_flow, k, &blx_memos_);

    set_text(TextId::blx_inlet_velocity, "Eintrittsgeschwindigkeit = ", s.c0, 5, 1, " m/s");
    set_text(TextId::blx_gap_velocity, "Spaltgeschwindigkeit = ", s.c_spalt, 5, 1, " m/s");
    set_text(TextId::blx_pressure_loss, "Druckverlust = ", s.dpv, 5, 0, " Pa");
    set_text(TextId::blx_splitter_count, "", s.n_kul, 3, 0, " Kulisse(n)");
    set_text(TextId::blx_self_noise_1, "Eigengeräusch 1 = ", s.lw1, 3, 1, " dB(A)");
    set_text(TextId::blx_self_noise_2, "Eigengeräusch 2 = ", s.lw2, 3, 1, " dB(A)");
    set_text(TextId::blx_self_noise_3, "Eigengeräusch 3 = ", s.lw3, 3, 1, " dB(A)");
    set_text(TextId::blx_self_noise_4, "Eigengeräusch 4 = ", s.lw4, 3, 1, " dB(A)");
    set_text(TextId::blx_self_noise, "Eigengeräusch = ", s.lw, 3, 0, " dB(A)");
    set_text(TextId::blx_drawing_width, "", s.b, 5, 0);
    set_text(TextId::blx_drawing_height, "", s.h, 5, 0);
    set_text(TextId::blx_drawing_length, "", s.l, 5, 0);
    set_designation(TextId::blx_designation, s.designation, {s.b, s.h, s.l});
    for (std::size_t i = 0; i < 8; ++i) set_text(blx_band_texts[i], "", s.de[i], 3, 0);

    // Costs come last, so a failing cost step still leaves the physics lines of this pass written.
    splitter_costs(s, blx_cost_texts, blx_memos_);
}

void Engine::calc_dmq(std::string_view flow_text, const DmqSelection& sel) {
    calc_family(Family::dmq, [&] { dmq_steps(flow_text, sel); });
    computed_flow_[static_cast<std::size_t>(Family::dmq)].assign(flow_text);
    computed_dmq_ = sel;
}

void Engine::dmq_steps(std::string_view flow_text, const DmqSelection& sel) {
    DmqState& s = DMQ;
    volume_flow = read_input(Input::volume_flow, flow_text);
    s.dn = catalog_entry(dmq_diameters, sel.dn_index);
    s.l = sel.free_length ? read_input(Input::free_length, *sel.free_length) : catalog_entry(dmq_lengths, sel.length_index);
    cylinder_physics(s, volume_flow, sel.packing, &dmq_memos_);

    cylinder_texts(dmq_texts, s.prefix, s.dn, s.da, s.l, s.c0, s.dpv, s.de);
    cylinder_prices(s, sel.packing, &dmq_memos_);
    cylinder_price_texts(dmq_texts, s.bp_pps, s.bp_ppsx, s.installation_price);
    cylinder_masses(s, &dmq_memos_);
    cylinder_mass_texts(dmq_texts, s.m_pvc, s.m_pps);
}

void Engine::calc_dmqk(std::string_view flow_text, const DmqkSelection& sel) {
    calc_family(Family::dmqk, [&] { dmqk_steps(flow_text, sel); });
    computed_flow_[static_cast<std::size_t>(Family::dmqk)].assign(flow_text);
    computed_dmqk_ = sel;
}

void Engine::dmqk_steps(std::string_view flow_text, const DmqkSelection& sel) {
    DmqkState& s = DMQK;
    // Known only once the length is read: a calculation that fails before
    // has no length to warn about.
    dmqk_length_warning = false;
    volume_flow = read_input(Input::volume_flow, flow_text);
    s.dn = catalog_entry(dmqk_diameters, sel.dn_index);
    s.l = sel.free_length ? read_input(Input::free_length, *sel.free_length)
                          : catalog_entry(dmqk_lengths, sel.length_index);
    // Beyond 1500 mm the fits are unreliable; the window warns and goes on.
    dmqk_length_warning = s.l > dmqk_length_warning_limit;
    pod_physics(s, volume_flow, &dmqk_memos_);

    // DMQ-K passes a fixed prefix and its self-noise value, while DMQ uses s.prefix and no noise.
    cylinder_texts(dmqk_texts, "DMQ-K", s.dn, s.da, s.l, s.c0, s.dpv, s.de, s.lw);
    pod_prices(s, &dmqk_memos_);
    cylinder_price_texts(dmqk_texts, s.bp_pps, s.bp_ppsx, s.installation_price);
    pod_masses(s, &dmqk_memos_);
    cylinder_mass_texts(dmqk_texts, s.m_pvc, s.m_pps);
}

void Engine::calc_blxv(std::string_view flow_text, const BlxvSelection& sel) {
    calc_family(Family::blxv, [&] { blxv_steps(flow_text, sel); });
    computed_flow_[static_cast<std::size_t>(Family::blxv)].assign(flow_text);
    computed_blxv_ = sel;
}

void Engine::blxv_steps(std::string_view flow_text, const BlxvSelection& sel) {
    SplitterState& s = BLXV;
    // The thickness is applied before any field is read. A value outside 0..3 keeps the previous
    // thickness and designation.
    const int k = sel.thickness;
    if (k >= 0 && k <= 3) {
        s.splitter_thickness = blxv_thicknesses[static_cast<std::size_t>(k)].splitter_thickness;
        s.designation = blxv_thicknesses[static_cast<std::size_t>(k)].designation;
    }
    volume_flow = read_input(Input::volume_flow, flow_text);
    s.b = read_input(Input::width, sel.b);
    s.h = read_input(Input::height, sel.h);
    s.l = read_input(Input::length, sel.l);
    // Written before the count is read, so a bad count still leaves the designation showing the
    // new sizes.
    set_designation(TextId::blxv_designation, s.designation, {s.b, s.h, s.l});

    // str_to_int does not go through read_input, so the field is named here. A parse error or a
    // count outside 0..255 (e.g. "300") is then attributed to the splitter count.
    failed_input_ = Input::splitter_count;
    failed_text_.assign(sel.n);
    const int n = str_to_int(sel.n);
    if (n < 0 || n > 255) fail(Fault::CountRange, sel.n);
    // Reset once the count is valid, so later faults are not blamed on this field.
    failed_input_ = Input::none;
    s.n_kul = static_cast<std::uint8_t>(n);
    variable_gap(s);
    // The gap is shown with precision 8 and no decimals.
    set_text(TextId::blxv_gap, "Spalt = ", s.gap, 8, 0);

    // Prices and masses even when the gap check fails below.
    splitter_costs(s, blxv_cost_texts, blxv_memos_);

    blxv_view.gap_warning = blxv_gap_warning(s);
    blxv_view.gap_ok = true;
    // Returning here is a normal finish: calc_family still marks BLX-V calculated, and the
    // velocity, loss, noise and band texts are not written in this pass.
    if (s.gap <= 0) {
        // The splitters fill the width: no flow path, no results.
        blxv_view.gap_ok = false;
        return;
    }
    variable_physics(s, volume_flow, k, &blxv_memos_);
    set_text(TextId::blxv_inlet_velocity, "Eintrittsgeschwindigkeit = ", s.c0, 5, 1, " m/s");
    set_text(TextId::blxv_gap_velocity, "Spaltgeschwindigkeit = ", s.c_spalt, 5, 1, " m/s");
    set_text(TextId::blxv_pressure_loss, "Druckverlust = ", s.dpv, 5, 0, " Pa");
    set_text(TextId::blxv_self_noise, "Eigengeräusch = ", s.lw, 3, 0, " dB(A)");
    for (std::size_t i = 0; i < 8; ++i) set_text(blxv_band_texts[i], "", s.de[i], 3, 0);
}

// Fills the three proposal grids from the volume_flow member as it stands; in recalculate this
// runs before any family reads the flow field.
void Engine::fill_proposal() {
    proposal.fill_blx(volume_flow, &proposal_grids);
    proposal.fill_dmq(volume_flow, &proposal_grids);
    proposal.fill_dmqk(volume_flow, &proposal_grids);
}

void Engine::recalculate(Steps steps, const Selection& sel) {
    // Steps::all runs grids, catalog and variable; catalog runs grids and catalog; families runs
    // catalog only; variable runs BLX-V only; proposal runs grids only.
    const bool grids = steps == Steps::all || steps == Steps::catalog || steps == Steps::proposal;
    const bool catalog = steps == Steps::all || steps == Steps::catalog || steps == Steps::families;
    const bool variable = steps == Steps::all || steps == Steps::variable;
    // The steps run in a fixed order, and a throw stops all that follow.
    auto run = [&] {
        if (grids) fill_proposal();
        if (catalog) {
            calc_blx(sel.volume_flow, sel.blx);
            calc_dmq(sel.volume_flow, sel.dmq);
            calc_dmqk(sel.volume_flow, sel.dmqk);
        }
        if (variable) calc_blxv(sel.volume_flow, sel.blxv);
    };
    switch (steps) {
        case Steps::all:
            return recalc_families(sel, {Family::blx, Family::dmq, Family::dmqk, Family::blxv}, run);
        case Steps::catalog:
        case Steps::families:
            return recalc_families(sel, {Family::blx, Family::dmq, Family::dmqk}, run);
        case Steps::variable:
            return recalc_families(sel, {Family::blxv}, run);
        case Steps::proposal:
            // No family is listed, so a failure in fill_proposal is rethrown without touching any
            // family's status.
            return recalc_families(sel, {}, run);
    }
}

}  // namespace presentation
