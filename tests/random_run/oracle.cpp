// SPDX-License-Identifier: MIT
#include "random_run/oracle.hpp"

#include <functional>
#include <sstream>
#include <string_view>
#include <utility>

#include "calc/catalog.hpp"
#include "calc/numeric.hpp"
#include "presentation/messages.hpp"

namespace random_run {

using presentation::TextId;

const char* recalc_name(Recalc r) {
    switch (r) {
        case Recalc::none: return "none";
        case Recalc::all: return "all";
        case Recalc::no_variable: return "no_variable";
        case Recalc::variable_only: return "variable_only";
        case Recalc::all_or_none: return "all_or_none";
    }
    return "?";
}

namespace {

// A fill writes the cells it has numbers for and leaves the others (the
// dashes of a flow without a sensible size stay in the headerless last
// column, for one); the fresh proposal therefore starts from the cells the
// window showed before the action.
void prime_proposal(calc::Proposal& p, presentation::ProposalGrids& g, const Shown& before) {
    const std::array<presentation::Grid*, 3> grids{&g.blx, &g.dmq, &g.dmqk};
    for (std::size_t k = 0; k < 3; ++k)
        for (int r = 0; r < grids[k]->rows(); ++r)
            for (int c = 0; c < grids[k]->cols(); ++c)
                grids[k]->set_text(c, r, before.grids[k][static_cast<std::size_t>(r * grids[k]->cols() + c)].toStdString());
    p.dmq_not_sensible = before.dmq_info;
    p.dmqk_not_sensible = before.dmqk_info;
}

// Where a fresh calculation stopped, for the report: the flow, or the first
// family of the sequence that did not finish (a fault in the proposal fills
// also stops before the splitter silencer).
const char* failed_step(const Fresh& f, Recalc steps) {
    using presentation::Family;
    if (steps != Recalc::variable_only && !f.flow_read) return "read_volume_flow";
    const presentation::Engine& e = f.engine;
    if (steps != Recalc::variable_only) {
        if (!e.status(Family::blx).calculated) return "the proposal or calc_blx";
        if (!e.status(Family::dmq).calculated) return "calc_dmq";
        if (!e.status(Family::dmqk).calculated) return "calc_dmqk";
    }
    return "calc_blxv";
}

}  // namespace

std::unique_ptr<Fresh> fresh_calculation(const presentation::Selection& sel, Recalc steps, const Shown& before) {
    auto f = std::make_unique<Fresh>();
    presentation::Engine& e = f->engine;
    prime_proposal(e.proposal, e.proposal_grids, before);
    const presentation::Steps named = steps == Recalc::variable_only ? presentation::Steps::variable
                                      : steps == Recalc::no_variable ? presentation::Steps::catalog
                                                                     : presentation::Steps::all;
    try {
        // The window read the flow when its text changed; the grids are
        // filled for that flow.
        if (steps != Recalc::variable_only) {
            e.read_volume_flow(sel.volume_flow);
            f->flow_read = true;
        }
        e.recalculate(named, sel);
    } catch (const calc::CalcError& err) {
        f->failed = failed_step(*f, steps);
        f->error = presentation::message(err);
    }
    // A new engine: a family counts as calculated only by this run.
    f->variable_done = e.status(presentation::Family::blxv).calculated;
    f->pod_reached = !f->failed || e.status(presentation::Family::dmq).calculated;
    f->written = e.texts.take_written();
    return f;
}

std::string quoted(const QString& s) {
    std::string t = s.toStdString();
    if (t.size() > 80) t = t.substr(0, 80) + "...(" + std::to_string(t.size()) + " bytes)";
    return "'" + t + "'";
}

// The oracle for the result texts.
//
// The window computes in a fixed order: (the flow was read when its
// field changed) the three proposal grids, then BLX, DMQ, DMQ-K and the
// variable panel; a fault ends the calculation at the step where it
// happens, and every text written before it stays on screen, every
// text after it keeps what the screen showed. A fresh engine run on
// the controls' current selection in the same order, stopping at the
// same fault, therefore writes exactly the texts the window's last
// calculation wrote, with the same contents. So after an action that
// recalculates:
//   shown[id] == fresh[id]     for every id the fresh run wrote,
//   shown[id] == before[id]    for every id it did not write
// (a family before the failing step is compared whole with the fresh
// run, the failing family text by text up to the failing step, the
// families after it with the screen before the action; a band field
// of the variable panel typed into earlier counts as "before").
// After an action that recalculates nothing (a gesture, a tool window,
// a print, showing a free entry: the selection may change then without
// a calculation), every text must be the one before the action.
// The proposal grids follow the same rule cell by cell: the fresh
// proposal starts from the cells shown before (a fill leaves the cells
// it has no number for), so after its fills, complete or stopped by a
// fault, it must equal the window's grids. They are not compared when
// the flow text is no number: the window then fills for the flow it
// read last, which no control holds any more. The variable panel's
// warnings must follow its calculation when that completed, and stay
// after an action that does not run it.
// Which rule applies is known from the action: a pick, a type change,
// the internal mode and every change of a field's text recalculate
// everything; the proposal button all but the variable panel; opening
// the panel only the panel; a field edit that left the text as it was
// may have recalculated or not, and either outcome is accepted.
std::string compare(const Shown& before, const Shown& now, Recalc rule, const Fresh* f, const Expectation& expect,
                    bool panel_open) {
    std::ostringstream o;
    int reported = 0;
    for (std::size_t i = 0; i < kTexts; ++i) {
        if (expect.user_text && *expect.user_text == i) continue;
        const bool from_fresh = rule != Recalc::none && f->written.test(i);
        const QString want = from_fresh ? QString::fromStdString(f->engine.texts[static_cast<TextId>(i)])
                                        : before.texts[i];
        if (now.texts[i] != want && reported++ < 6)
            o << "  " << presentation::text_name(static_cast<TextId>(i)) << " shows " << quoted(now.texts[i])
              << ", expected " << quoted(want) << (from_fresh ? " (fresh calculation)" : " (unchanged)") << "\n";
    }
    const bool grids_fresh = rule != Recalc::none && rule != Recalc::variable_only;
    if (grids_fresh && f->flow_read) {
        const presentation::ProposalGrids& fg = f->engine.proposal_grids;
        const std::array<const presentation::Grid*, 3> g{&fg.blx, &fg.dmq, &fg.dmqk};
        for (std::size_t k = 0; k < 3; ++k)
            for (int r = 0; r < g[k]->rows(); ++r)
                for (int c = 0; c < g[k]->cols(); ++c) {
                    const QString want = QString::fromStdString(g[k]->cell(c, r));
                    const QString& is = now.grids[k][static_cast<std::size_t>(r * g[k]->cols() + c)];
                    if (is != want && reported++ < 6)
                        o << "  proposal grid " << k << " cell " << r << "/" << c << " shows " << quoted(is)
                          << ", expected " << quoted(want) << "\n";
                }
        if (now.dmq_info != f->engine.proposal.dmq_not_sensible || now.dmqk_info != f->engine.proposal.dmqk_not_sensible)
            o << "  proposal info labels do not follow the fill\n";
    } else if (rule == Recalc::none || rule == Recalc::variable_only) {
        if (now.grids != before.grids || now.dmq_info != before.dmq_info || now.dmqk_info != before.dmqk_info)
            o << "  the proposal changed without a calculation\n";
    }
    // The variable panel's warnings and its print entries exist only
    // while the panel is open.
    const bool variable_fresh = rule == Recalc::all || rule == Recalc::variable_only;
    if (!panel_open) {
        if (now.gap_check || now.gap_warning || now.variable_print)
            o << "  the closed variable panel shows its warnings or print entries\n";
    } else if (variable_fresh && f->variable_done) {
        const presentation::BlxvView& v = f->engine.blxv_view;
        if (now.gap_check != !v.gap_ok || now.variable_print != v.gap_ok || now.gap_warning != v.gap_warning)
            o << "  the variable panel's warnings do not follow its calculation\n";
    } else if (rule == Recalc::none || rule == Recalc::no_variable) {
        if (now.gap_check != before.gap_check || now.gap_warning != before.gap_warning ||
            now.variable_print != before.variable_print)
            o << "  the variable panel's warnings changed without its calculation\n";
    }
    return o.str();
}

bool shows_no_number(const QString& s) {
    return s.contains("nan", Qt::CaseInsensitive) || s.contains("inf", Qt::CaseInsensitive);
}

Oracle::Verdict Oracle::judge(const Shown& before, const Shown& now, const presentation::Selection& sel,
                              const Expectation& expect, const BoxCounts& boxes, bool panel_open,
                              const QString& flow_text) {
    std::ostringstream o;
    // The texts.
    const Recalc rule = expect.recalc;
    std::unique_ptr<Fresh> fresh;
    if (rule != Recalc::none)
        fresh = fresh_calculation(sel, rule == Recalc::all_or_none ? Recalc::all : rule, before);
    std::string diff;
    if (rule == Recalc::all_or_none) {
        const std::string as_none = compare(before, now, Recalc::none, fresh.get(), expect, panel_open);
        diff = as_none.empty() ? "" : compare(before, now, Recalc::all, fresh.get(), expect, panel_open);
        if (!diff.empty()) diff = "neither unchanged nor recalculated:\n" + diff;
    } else {
        diff = compare(before, now, rule, fresh.get(), expect, panel_open);
    }
    o << diff;
    // (A band field of the variable panel holds what the user typed
    // until the calculation writes it.)
    auto typed_by_user = [&](std::size_t i) {
        const bool band = i >= static_cast<std::size_t>(presentation::blxv_band_texts.front()) &&
                          i <= static_cast<std::size_t>(presentation::blxv_band_texts.back());
        return band && !(fresh && rule != Recalc::none && fresh->written.test(i));
    };
    for (std::size_t i = 0; i < kTexts; ++i)
        if (!typed_by_user(i) && shows_no_number(now.texts[i]))
            o << presentation::text_name(static_cast<TextId>(i)) << " shows " << quoted(now.texts[i]) << "\n";
    for (const auto& g : now.grids)
        for (const QString& c : g)
            if (shows_no_number(c)) o << "a proposal cell shows " << quoted(c) << "\n";

    // The boxes.
    if (!expect.errors_checked_elsewhere) {
        const bool may_fail = fresh && fresh->failed;
        if (rule == Recalc::none && boxes.errors != 0) o << "error box without a calculation\n";
        if (rule == Recalc::all_or_none && boxes.errors != 0 && !may_fail)
            o << "error box although the calculation succeeds\n";
        if ((rule == Recalc::all || rule == Recalc::no_variable || rule == Recalc::variable_only) &&
            (boxes.errors > 0) != may_fail)
            o << (may_fail ? "no error box for the fault '" + fresh->error + "' in " + fresh->failed
                           : std::string("error box although the calculation succeeds"))
              << "\n";
    }
    // The pod length warning comes once per length above the limit; a
    // pod calculation without such a length (or failing before it read
    // one) ends the series.
    const bool pod_warning = fresh && fresh->engine.dmqk_length_warning;
    const double pod_length = fresh ? fresh->engine.DMQK.l : 0;
    const bool pod_reached = fresh && fresh->pod_reached;
    const bool pod_started = pod_reached && (rule == Recalc::all || rule == Recalc::no_variable);
    if (pod_started) {
        const bool new_length = !warned_pod_length_ || *warned_pod_length_ != pod_length;
        if ((boxes.stops > 0) != (pod_warning && new_length))
            o << (boxes.stops > 0 ? "a" : "no") << " pod length warning (" << pod_length << " mm)\n";
    }
    if (!pod_started && boxes.stops > 0 && !(rule == Recalc::all_or_none && pod_warning))
        o << "a pod length warning without a pod calculation\n";
    if (pod_started || (pod_reached && rule == Recalc::all_or_none)) {
        if (pod_warning) warned_pod_length_ = pod_length;
        else warned_pod_length_.reset();
    }
    int messages = expect.expected_messages;
    bool one_more_allowed = false;
    if (expect.flow_event) {
        // A change reads the flow: the message when it is too large. A
        // typed character that replaced the same selected character left
        // the text as it was, but still reports a change (removal, then
        // insertion): the flow may have been read again, or not.
        bool too_large = false;
        try {
            too_large = calc::str_to_float(flow_text.toStdString()) > calc::volume_flow_limit;
        } catch (const calc::CalcError&) {
        }
        if (too_large && expect.flow_text_changed) ++messages;
        if (too_large && !expect.flow_text_changed) one_more_allowed = true;
    }
    if (boxes.messages != messages && !(one_more_allowed && boxes.messages == messages + 1))
        o << boxes.messages << " message boxes, expected " << messages << "\n";
    return {o.str(), std::move(fresh)};
}

}  // namespace random_run
