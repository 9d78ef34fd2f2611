// SPDX-License-Identifier: MIT
#include "case_runner.hpp"

#include <bitset>

namespace silencer_cli {

namespace {

// One engine built on first use and never changed: the source of every reset, whole or per record.
const presentation::Engine& pristine() {
    static const presentation::Engine e;
    return e;
}

// The four silencer families index `used_` and the text ranges as 0 to 3; every other family gives
// -1 and runs with no reset.
int family_slot(Family f) {
    switch (f) {
        case Family::blx: return 0;
        case Family::blxv: return 1;
        case Family::dmq: return 2;
        case Family::dmqk: return 3;
        default: return -1;
    }
}

// Built once: one bitset per family with a bit for every text from the range's first to its last,
// both included. The caller must pass one of the four silencer families.
std::bitset<presentation::text_count> family_texts(Family f) {
    static const auto ranges = [] {
        std::array<std::bitset<presentation::text_count>, 4> m{};
        const std::array<presentation::TextRange, 4> r{presentation::blx_text_range, presentation::blxv_text_range,
                                                       presentation::dmq_text_range, presentation::dmqk_text_range};
        for (std::size_t k = 0; k < r.size(); ++k)
            for (int t = static_cast<int>(r[k].first); t <= static_cast<int>(r[k].last); ++t)
                m[k].set(static_cast<std::size_t>(t));
        return m;
    }();
    return ranges[static_cast<std::size_t>(family_slot(f))];
}

}  // namespace

void CaseRunner::run(const Request& r, Results& res) {
    const int slot = family_slot(r.family);
    if (slot < 0) {
        // Proposals rewrite every row they report (or report none), and
        // the levels and the splitter price use no engine.
        run_case(r, engine_, res, Grids::skip);
        return;
    }
    const auto i = static_cast<std::size_t>(slot);
    // The first case of a family since the engine was new finds its record and texts untouched, so
    // it runs directly.
    if (!used_[i]) {
        used_[i] = true;
        run_case(r, engine_, res, Grids::skip);
        return;
    }
    reset_record(r.family);
    // Drops what earlier cases wrote, so that the check after the run sees this case's writes
    // alone.
    engine_.texts.take_written();
    try {
        run_case(r, engine_, res, Grids::skip);
    } catch (const calc::CalcError&) {
        run_on_new_engine(r, res);
        return;
    }
    const std::bitset<presentation::text_count> range = family_texts(r.family);
    // Any text of the family left unwritten could still show an earlier case's value.
    if ((engine_.texts.take_written() & range) != range) run_on_new_engine(r, res);
}

void CaseRunner::reset_record(Family f) {
    switch (f) {
        case Family::blx: engine_.BLX = pristine().BLX; break;
        case Family::blxv: engine_.BLXV = pristine().BLXV; break;
        case Family::dmq: engine_.DMQ = pristine().DMQ; break;
        case Family::dmqk: engine_.DMQK = pristine().DMQK; break;
        default: break;
    }
}

void CaseRunner::run_on_new_engine(const Request& r, Results& res) {
    // The whole engine is new again, so every other family counts as unused.
    engine_ = pristine();
    used_ = {};
    used_[static_cast<std::size_t>(family_slot(r.family))] = true;
    run_case(r, engine_, res, Grids::skip);
}

}  // namespace silencer_cli
