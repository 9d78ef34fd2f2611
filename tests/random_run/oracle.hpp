// SPDX-License-Identifier: MIT
// The random run's oracle: what the window shows, the fresh calculation
// that says what it must show, and the rules that compare the two after
// each action.
#pragma once

#include <QString>
#include <array>
#include <bitset>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "presentation/engine.hpp"

namespace random_run {

constexpr std::size_t kTexts = static_cast<std::size_t>(presentation::text_count);

// --- What the window shows ---------------------------------------------------

struct Shown {
    std::array<QString, kTexts> texts;
    std::array<std::vector<QString>, 3> grids;
    bool dmq_info = false, dmqk_info = false;
    bool gap_check = false;    // Label18 shown
    bool gap_warning = false;  // Label20 shown
    bool variable_print = false;  // drucken_blxv_de enabled
};

// --- What an action must lead to -------------------------------------------

// Which calculation an action runs in the window.
enum class Recalc {
    none,          // nothing is recomputed: every text stays
    all,           // recalc_all: proposal grids, BLX, DMQ, DMQ-K, variable panel
    no_variable,   // the proposal button: grids, BLX, DMQ, DMQ-K
    variable_only, // opening the variable panel
    all_or_none,   // a field edit that left the field's text as it was (an
                   // emptied field put back to its replacement, say): the
                   // window may or may not have recomputed
};

const char* recalc_name(Recalc r);

// What the action must lead to; filled by the action.
struct Expectation {
    Recalc recalc = Recalc::none;
    std::optional<std::size_t> user_text;  // a band field the user typed into
    bool flow_event = false;   // typed or pasted into the volume flow
    int flow_key_presses = 0;  // key presses the flow field received
    bool flow_text_changed = false;
    bool errors_checked_elsewhere = false;  // print and tool windows
    int expected_messages = 0;
    std::string extra_failure;  // a check of the action itself failed
};

// The boxes an action raised, by kind.
struct BoxCounts {
    int errors = 0, messages = 0, stops = 0;
};

// --- The fresh calculation -------------------------------------------------

// A new engine computing the selection in the window's calculation order,
// stopping at the first fault as the window does.
struct Fresh {
    presentation::Engine engine;
    std::bitset<kTexts> written;  // every text it wrote, before a fault too
    const char* failed = nullptr; // the step that failed, if one did
    std::string error;
    bool flow_read = false;       // the flow text is a number: the fills ran
    bool variable_done = false;   // calc_blxv completed
    bool pod_reached = false;     // the pod silencer's calculation started (or none failed)
};

std::unique_ptr<Fresh> fresh_calculation(const presentation::Selection& sel, Recalc steps, const Shown& before);

// A text for a failure report, long ones cut.
std::string quoted(const QString& s);

bool shows_no_number(const QString& s);

// --- The comparison ----------------------------------------------------------

// The result texts, proposal grids and variable panel warnings shown
// after an action against the fresh calculation (or the screen before the
// action) under `rule`; the differences, empty when there are none.
std::string compare(const Shown& before, const Shown& now, Recalc rule, const Fresh* f,
                    const Expectation& expect, bool panel_open);

// Judges the window after each action: its texts and its boxes. Keeps the
// pod length the window last warned about from one action to the next.
class Oracle {
public:
    struct Verdict {
        std::string failures;  // one line each; empty when all is well
        std::unique_ptr<Fresh> fresh;  // null when the action recalculates nothing
    };

    // `sel` is the controls' selection after the action, `flow_text` the
    // volume flow field's text.
    Verdict judge(const Shown& before, const Shown& now, const presentation::Selection& sel, const Expectation& expect,
                  const BoxCounts& boxes, bool panel_open, const QString& flow_text);

private:
    std::optional<double> warned_pod_length_;  // the pod length the window last warned about
};

}  // namespace random_run
