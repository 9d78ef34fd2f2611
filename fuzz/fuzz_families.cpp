// SPDX-License-Identifier: MIT
// Fuzz target for the calculations behind the main window: a sequence of
// window events (volume flow typed, a family recalculated with some
// selection, the proposal filled for some flow, the two tools) on one
// engine, with selections and texts drawn from the fuzz bytes.
//
// After every event:
// - it returned or threw calc::CalcError, nothing else;
// - every result text and every proposal cell is well-formed (no NaN or
//   infinity, numbers in the program's format);
// - after a successful calculation the record holds finite numbers only;
// - the event gives the same texts (or the same fault) on a new engine, so
//   nothing that an earlier event left behind leaks into a later result
//   (where the selection is complete: a type index outside the list keeps
//   the previous type by design).

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "presentation/engine.hpp"
#include "presentation/tool_texts.hpp"
#include "calc/numeric.hpp"
#include "fuzz_support.hpp"

namespace {

using fuzz_support::require;

// Half the time this yields no free entry at all; otherwise it yields a number text from the
// support helpers. The bool is consumed first, so the same bytes always give the same choice.
std::optional<std::string> free_text(FuzzedDataProvider& fdp) {
    if (fdp.ConsumeBool()) return std::nullopt;
    return fuzz_support::number_text(fdp);
}

// Builds a BLX selection from the fuzz bytes in a fixed order. The variant is either one of 0 to 3
// or any list index, which may lie outside that range. The caller uses this to decide whether a
// new-engine comparison is meaningful.
presentation::BlxSelection blx_selection(FuzzedDataProvider& fdp) {
    presentation::BlxSelection s;
    s.variant = fdp.ConsumeBool() ? fdp.ConsumeIntegralInRange<int>(0, 3) : fuzz_support::list_index(fdp);
    // Width, height and length indices come from list_index and are not checked against any list
    // here. Indices out of range reach the engine unchanged.
    s.width_index = fuzz_support::list_index(fdp);
    s.height_index = fuzz_support::list_index(fdp);
    s.length_index = fuzz_support::list_index(fdp);
    s.free_height = free_text(fdp);
    s.free_length = free_text(fdp);
    return s;
}

presentation::DmqSelection dmq_selection(FuzzedDataProvider& fdp) {
    presentation::DmqSelection s;
    // Packing follows the same pattern as the BLX variant: either 0 to 2 or an arbitrary list
    // index.
    s.packing = fdp.ConsumeBool() ? fdp.ConsumeIntegralInRange<int>(0, 2) : fuzz_support::list_index(fdp);
    s.dn_index = fuzz_support::list_index(fdp);
    s.length_index = fuzz_support::list_index(fdp);
    s.free_length = free_text(fdp);
    return s;
}

presentation::DmqkSelection dmqk_selection(FuzzedDataProvider& fdp) {
    presentation::DmqkSelection s;
    s.dn_index = fuzz_support::list_index(fdp);
    s.length_index = fuzz_support::list_index(fdp);
    s.free_length = free_text(fdp);
    return s;
}

// Each of b, h, l and n is set only if its bool comes up true. This lets the engine see fields
// left empty as well as filled ones.
presentation::BlxvSelection blxv_selection(FuzzedDataProvider& fdp) {
    presentation::BlxvSelection s;
    s.thickness = fdp.ConsumeBool() ? fdp.ConsumeIntegralInRange<int>(0, 3) : fuzz_support::list_index(fdp);
    if (fdp.ConsumeBool()) s.b = fuzz_support::number_text(fdp);
    if (fdp.ConsumeBool()) s.h = fuzz_support::number_text(fdp);
    if (fdp.ConsumeBool()) s.l = fuzz_support::number_text(fdp);
    if (fdp.ConsumeBool()) {
        // Splitter counts: mostly small integers, also signs, 255/256, junk.
        switch (fdp.ConsumeIntegralInRange<int>(0, 2)) {
            case 0: s.n = std::to_string(fdp.ConsumeIntegralInRange<int>(-3, 300)); break;
            // A full 64-bit value, written as text, gives splitter counts far outside the int
            // range.
            case 1: s.n = std::to_string(fdp.ConsumeIntegral<std::int64_t>()); break;
            // Up to 12 arbitrary bytes, so the count may hold no digits at all.
            default: s.n = fdp.ConsumeRandomLengthString(12); break;
        }
    }
    return s;
}

// One draw in four (value 0 of 0 to 3) gives the fixed flow "5000". This way many events run with
// a plain valid flow, and the other fields get exercised.
std::string flow_text(FuzzedDataProvider& fdp) {
    if (fdp.ConsumeIntegralInRange<int>(0, 3) == 0) return "5000";
    return fuzz_support::number_text(fdp);
}

// ---------------------------------------------------------------------------
// Checks

void check_texts(const presentation::Engine& e) {
    // Walks every text by casting 0 up to text_count minus 1 to TextId. This relies on the ids
    // being numbered contiguously from zero.
    for (int i = 0; i < presentation::text_count; ++i) {
        const auto id = static_cast<presentation::TextId>(i);
        const std::string& t = e.texts[id];
        // Besides the shared shape check, each text is labelled by its name so a failure shows
        // which text broke.
        fuzz_support::check_shown_text(t, presentation::text_name(id));
        // Every result text shows a number (a designation its sizes): a
        // fault while a text is written must leave the old text whole, not
        // a label without its value.
        require(t.empty() || t.find_first_of("0123456789") != std::string::npos, "a text lost its number",
                std::string(presentation::text_name(id)) + ": " + t);
    }
}

// Note that cell takes the column first and the row second, the reverse of the loop nesting.
void check_grid(const presentation::Grid& g, const char* name) {
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) fuzz_support::check_shown_text(g.cell(c, r), name);
}

void check_finite(double v, const char* what) {
    require(std::isfinite(v), "non-finite value in a record after a successful calculation", what);
}

// All eight band values of a record must be finite.
void check_bands(const std::array<double, 8>& de, const char* what) {
    for (double v : de) check_finite(v, what);
}

// One overload serves both BLX and BLXV, which share the SplitterState record; `what` names which
// one is being checked.
void check_record(const calc::SplitterState& s, const char* what) {
    for (double v : {s.b, s.h, s.l, s.splitter_thickness, s.gap, s.c0, s.dpv, s.c_spalt, s.zeta_ein, s.zeta_l, s.lw, s.lw1,
                     s.lw2, s.lw3, s.lw4, s.m_pvc, s.m_pps, s.bp_pvc, s.bp_pvc_rahmen, s.installation_price, s.bp_ppsx,
                     s.bp_ppsx_rahmen})
        check_finite(v, what);
    check_bands(s.de, what);
}

void check_record(const calc::DmqState& s) {
    for (double v : {s.dn, s.l, s.da, s.c0, s.dpv, s.m_pvc, s.m_pps, s.bp_pps, s.bp_ppsx, s.installation_price})
        check_finite(v, "DMQ");
    check_bands(s.de, "DMQ");
}

void check_record(const calc::DmqkState& s) {
    for (double v : {s.dn, s.l, s.da, s.di, s.phi, s.c0, s.dpv, s.lw, s.m_pvc, s.m_pps, s.bp_pps, s.bp_ppsx,
                     s.installation_price, s.pod_pps, s.pod_ppsx})
        check_finite(v, "DMQ-K");
    check_bands(s.de, "DMQ-K");
}

void check_proposal(const presentation::ProposalGrids& g) {
    check_grid(g.blx, "grid_blx");
    check_grid(g.dmq, "grid_dmq");
    check_grid(g.dmqk, "grid_dmqk");
}

// The outcome of one event: no fault, or the fault and its message.
struct Outcome {
    // A default Outcome means success. The defaulted == compares all three fields, so two faults
    // with different messages count as different outcomes.
    bool failed = false;
    calc::Fault fault{};
    std::string message;
    bool operator==(const Outcome&) const = default;
};

// Only calc::CalcError is turned into an Outcome. Any other exception escapes run and reaches the
// fuzzer as a crash, which is how "returned or threw CalcError, nothing else" gets enforced.
template <typename F>
Outcome run(F&& f) {
    try {
        f();
        return {};
    } catch (const calc::CalcError& e) {
        return {true, e.fault(), presentation::message(e)};
    }
}

// The same event on a new engine ends the same way and writes the same
// texts.
template <typename F>
void compare_with_new_engine(presentation::Engine& e, const Outcome& outcome, F&& event) {
    // The loop calls take_written at the start of every step. So the marks taken here cover only
    // the current event, and they are taken before the fresh engine runs.
    const auto written = e.texts.take_written();
    // A default-constructed engine, holding nothing from earlier events.
    presentation::Engine fresh;
    const Outcome again = run([&] { event(fresh); });
    require(again == outcome, "the same calculation ends differently on a new engine",
            outcome.message + " / " + again.message);
    // Both engines must have written the same set of texts, not just matching values.
    require(fresh.texts.take_written() == written, "the same calculation writes other texts on a new engine");
    for (int i = 0; i < presentation::text_count; ++i) {
        const auto id = static_cast<presentation::TextId>(i);
        // Only texts this event wrote are compared. Texts it left alone on `e` still hold values
        // from earlier events, which a fresh engine does not have.
        if (written.test(static_cast<std::size_t>(i)))
            require(fresh.texts[id] == e.texts[id], "the same calculation shows another text on a new engine",
                    std::string(presentation::text_name(id)) + ": " + e.texts[id] + " / " + fresh.texts[id]);
    }
}

// Selects which of the three proposal tables a fill targets.
enum class Fill { blx, dmq, dmqk };

void fill(calc::Proposal& p, presentation::ProposalGrids& g, Fill which, double flow) {
    switch (which) {
        // The grids are passed by pointer so the fill can write its cells alongside the rows.
        case Fill::blx: p.fill_blx(flow, &g); break;
        case Fill::dmq: p.fill_dmq(flow, &g); break;
        case Fill::dmqk: p.fill_dmqk(flow, &g); break;
    }
}

// Maps a Fill to its grid. The default branch covers Fill::dmqk.
const presentation::Grid& grid(const presentation::ProposalGrids& g, Fill which) {
    switch (which) {
        case Fill::blx: return g.blx;
        case Fill::dmq: return g.dmq;
        default: return g.dmqk;
    }
}

// Fills the engine's proposal and checks on success that every row holds finite values. It then
// repeats the same fill on a fresh Proposal and fresh grids, and requires the same outcome and the
// same cells.
void check_fill(presentation::Engine& e, Fill which, double flow) {
    const Outcome outcome = run([&] { fill(e.proposal, e.proposal_grids, which, flow); });
    if (!outcome.failed) {
        // All three row lists are checked, not just the one filled, because rows from earlier
        // fills on this engine are still there.
        for (const auto& r : e.proposal.blx_rows)
            for (double v : {r.b, r.h, r.l, r.de250, r.dpv}) check_finite(v, "blx proposal row");
        for (const auto& r : e.proposal.dmq_rows)
            for (double v : {r.dn, r.da, r.l, r.de250, r.dpv}) check_finite(v, "dmq proposal row");
        for (const auto& r : e.proposal.dmqk_rows)
            for (double v : {r.dn, r.da, r.l, r.de250, r.dpv}) check_finite(v, "dmqk proposal row");
    }
    // A fresh proposal and fresh grids, so anything the shared engine kept from earlier fills
    // cannot match by accident.
    calc::Proposal fresh;
    presentation::ProposalGrids fresh_grids;
    const Outcome again = run([&] { fill(fresh, fresh_grids, which, flow); });
    require(again == outcome, "a proposal fill ends differently on a new proposal",
            outcome.message + " / " + again.message);
    if (!outcome.failed) {
        const presentation::Grid& a = grid(e.proposal_grids, which);
        const presentation::Grid& b = grid(fresh_grids, which);
        // The separator row and the headerless last column of the pod grid
        // keep the dashes of a fill for a flow the pod silencer does not
        // suit: only that fill writes there, as in the window.
        const bool pod = which == Fill::dmqk;
        // For the pod grid, row 2 and column 7 are excluded. For every other grid, each cell must
        // match.
        for (int r = 0; r < a.rows(); ++r)
            for (int c = 0; c < a.cols(); ++c)
                if (!(pod && (r == 2 || c == 7)))
                    require(a.cell(c, r) == b.cell(c, r), "a proposal cell differs on a new proposal",
                        a.cell(c, r) + " / " + b.cell(c, r));
    }
}

}  // namespace

// The entry point runs up to 12 events on one shared engine, so state left by one event is present
// for the next.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider fdp(data, size);
    presentation::Engine e;

    // The loop ends early once the fuzz bytes are used up.
    for (int step = 0; step < 12 && fdp.remaining_bytes() > 0; ++step) {
        // The returned marks are discarded on purpose. This clears the written set so that
        // compare_with_new_engine sees only this step's writes.
        e.texts.take_written();
        // There are eleven event kinds; value 10 goes to the default branch (single splitter
        // price).
        switch (fdp.ConsumeIntegralInRange<int>(0, 10)) {
            case 0: {
                const std::string flow = flow_text(fdp);
                // A fault while reading the flow is allowed, so the outcome is ignored; the checks
                // only run after a successful read.
                const Outcome o = run([&] {
                    const bool above = e.read_volume_flow(flow);
                    require(std::isfinite(e.volume_flow), "read_volume_flow stored a non-finite flow", flow);
                    // The returned flag must equal a strict comparison with the limit. A flow
                    // exactly at the limit must give false.
                    require(above == (e.volume_flow > calc::volume_flow_limit), "volume-flow warning is wrong", flow);
                });
                (void)o;
                break;
            }
            case 1: {
                // A full recalculation with every family's selection. Its grids are checked at
                // once; texts are checked at the end of the step.
                presentation::Selection sel;
                sel.volume_flow = flow_text(fdp);
                sel.blx = blx_selection(fdp);
                sel.dmq = dmq_selection(fdp);
                sel.dmqk = dmqk_selection(fdp);
                sel.blxv = blxv_selection(fdp);
                (void)run([&] { e.recalc_all(sel); });
                check_proposal(e.proposal_grids);
                break;
            }
            case 2: {
                const std::string flow = flow_text(fdp);
                const presentation::BlxSelection sel = blx_selection(fdp);
                const Outcome o = run([&] { e.calc_blx(flow, sel); });
                if (!o.failed) check_record(e.BLX, "BLX");
                // The comparison is skipped for variants drawn outside 0 to 3.
                if (sel.variant >= 0 && sel.variant <= 3)
                    compare_with_new_engine(e, o, [&](presentation::Engine& x) { x.calc_blx(flow, sel); });
                break;
            }
            case 3: {
                const std::string flow = flow_text(fdp);
                const presentation::DmqSelection sel = dmq_selection(fdp);
                const Outcome o = run([&] { e.calc_dmq(flow, sel); });
                if (!o.failed) check_record(e.DMQ);
                compare_with_new_engine(e, o, [&](presentation::Engine& x) { x.calc_dmq(flow, sel); });
                break;
            }
            case 4: {
                const std::string flow = flow_text(fdp);
                const presentation::DmqkSelection sel = dmqk_selection(fdp);
                const Outcome o = run([&] { e.calc_dmqk(flow, sel); });
                if (!o.failed) {
                    check_record(e.DMQK);
                    // The length warning must be set exactly when the stored length exceeds the
                    // limit. A length equal to the limit gives no warning.
                    require(e.dmqk_length_warning == (e.DMQK.l > calc::dmqk_length_warning_limit),
                            "pod silencer length warning is wrong");
                }
                compare_with_new_engine(e, o, [&](presentation::Engine& x) { x.calc_dmqk(flow, sel); });
                break;
            }
            case 5: {
                const std::string flow = flow_text(fdp);
                const presentation::BlxvSelection sel = blxv_selection(fdp);
                const Outcome o = run([&] { e.calc_blxv(flow, sel); });
                if (!o.failed) {
                    check_record(e.BLXV, "BLXV");
                    // The gap is accepted only when it is strictly positive; a gap of 0 must give
                    // gap_ok false.
                    require(e.blxv_view.gap_ok == (e.BLXV.gap > 0), "gap check does not match the gap");
                }
                if (sel.thickness >= 0 && sel.thickness <= 3)
                    compare_with_new_engine(e, o, [&](presentation::Engine& x) { x.calc_blxv(flow, sel); });
                break;
            }
            // Cases 6 to 8 fill one proposal table each, for a flow drawn from any_double.
            case 6: check_fill(e, Fill::blx, fuzz_support::any_double(fdp)); break;
            case 7: check_fill(e, Fill::dmq, fuzz_support::any_double(fdp)); break;
            case 8: check_fill(e, Fill::dmqk, fuzz_support::any_double(fdp)); break;
            case 9: {
                // Between zero and eight level texts, so an empty list is also summed.
                std::vector<std::string> levels(fdp.ConsumeIntegralInRange<std::size_t>(0, 8));
                for (std::string& l : levels) l = fuzz_support::number_text(fdp);
                (void)run([&] {
                    // A fault here is tolerated. Only a successful sum must be finite and have a
                    // well-formed text.
                    const presentation::LevelSum sum = presentation::add_levels(levels);
                    require(std::isfinite(sum.total), "level sum is not finite");
                    fuzz_support::check_shown_text(sum.text, "level sum");
                });
                break;
            }
            default: {
                // The three texts are consumed in the order d, h, l, matching the argument order
                // of single_splitter_price.
                const std::string d = fuzz_support::number_text(fdp);
                const std::string h = fuzz_support::number_text(fdp);
                const std::string l = fuzz_support::number_text(fdp);
                (void)run([&] {
                    const presentation::SplitterPrice p = presentation::single_splitter_price(d, h, l);
                    require(std::isfinite(p.pvc) && std::isfinite(p.ppsx), "splitter price is not finite");
                    fuzz_support::check_shown_text(p.text_pvc, "lab_bp_kulisse");
                    fuzz_support::check_shown_text(p.text_ppsx, "lab_bp_kulisse_x");
                });
                break;
            }
        }
        // These checks run after every event, including ones that threw, so a fault partway
        // through must not leave a broken text or cell.
        check_texts(e);
        check_proposal(e.proposal_grids);
    }
    // libFuzzer expects 0; failures are reported through require.
    return 0;
}
