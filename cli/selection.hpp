// SPDX-License-Identifier: MIT
// Selection by requirement on the command line: `select` searches the
// catalogue for the silencers that meet what the duct must achieve,
// `check` judges one given silencer against the same requirement. Both
// read their inputs here, from the command line or from a batch line, and
// leave the acoustics to the core (calc/selection.hpp).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/selection.hpp"
#include "cases/case.hpp"

namespace silencer_cli {

enum class SelectionCommand : std::uint8_t { select, check };

// The inputs of a requirement, named "--il" on the command line and "il"
// in a batch line. `check` takes the volume flow with the family's sizes
// and has no limits, family choice or order.
enum class SelectionOption : std::uint8_t {
    flow,
    il,
    reserve,
    source,
    target_lwa,
    target_bands,
    target_nr,
    target_lpa,
    room_r,
    room_q,
    room_R,
    max_dp,
    max_velocity,
    max_gap_velocity,
    max_width,
    max_height,
    max_diameter,
    max_length,
    families,
    sort,
    energy_efficiency,
    energy_hours,
    energy_price,
};
inline constexpr std::size_t selection_option_count = 23;

// "il", "room-R", "max-gap-velocity", ...
const char* selection_option_name(SelectionOption o);
// The option of `command` with that name (without the dashes), if any.
std::optional<SelectionOption> find_selection_option(std::string_view name, SelectionCommand command);

// The order of the candidates: recommended (the Pareto candidates first,
// then by the space they take, then by pressure loss), pressure loss,
// length, energy cost, L_WA downstream, NR and mass (PVC) ascending, the
// margin descending, the designation in reading order (numbers by their
// value).
enum class SortKey : std::uint8_t { recommended, dp, length, energy, margin, lwa, nr, mass, designation };

// A level or a requirement per octave band, 63 Hz … 8 kHz; empty where the
// band is not given.
using Bands = std::array<std::optional<double>, 8>;

// What the user asked for, filled option by option and then completed by
// finish_selection_input.
struct SelectionInput {
    SelectionCommand command = SelectionCommand::select;
    Source source = Source::command_line;  // names the inputs in messages
    std::array<bool, selection_option_count> given{};
    double flow = 0;        // m³/h
    std::string flow_text;  // as the summary repeats it (decimal comma)
    calc::Requirement requirement;
    Bands source_bands{};
    Bands target_bands{};
    std::optional<double> room_r, room_q, room_R;
    calc::acoustics::EnergyAssumptions energy;
    SortKey sort = SortKey::recommended;
    bool internal = false;
    // The plausibility limits apply unless lifted; a --max-* given still holds.
    bool no_limits = false;

    bool has(SelectionOption o) const { return given[static_cast<std::size_t>(o)]; }
};

// How a message names an input: --il on the command line, "il" in a batch line.
std::string option_label(SelectionOption o, Source source);

// A number as the command line takes it: decimal point or comma, as the
// core reads it. Throws UsageError naming `label` and the text.
double read_number_text(std::string_view text, std::string_view label);

// An option's value as text: a number, a band list "63=10,125=12,5,1k=20"
// (a decimal comma follows the value it belongs to), the family list
// "blx,dmq" or the sort key. Throws UsageError for a value given twice, an
// unknown band, family or key, or a text that is no number.
void set_option_text(SelectionInput& in, SelectionOption o, std::string_view text);
// A number option (batch lines give their JSON numbers directly).
void set_option_number(SelectionInput& in, SelectionOption o, double value);
// A band option from a list of eight values (batch lines).
void set_option_bands(SelectionInput& in, SelectionOption o, const Bands& bands);

// Completes the requirement: the target, the room, the source (all eight
// bands), the plausibility limits (select, unless lifted), the order; then
// the core's own check of the values. Throws UsageError with a German
// message.
void finish_selection_input(SelectionInput& in);

// Takes the requirement's options out of the command-line arguments ("--il
// 63=10" or "--il=63=10"); everything else is left in `rest` in its order.
void take_selection_options(std::span<const std::string> args, SelectionInput& in, std::vector<std::string>& rest);
// Whether `name` ("--il") is an option of `command` that takes a value.
bool selection_option_takes_value(std::string_view name, SelectionCommand command);

// Sorts stably by the key: equal candidates keep the catalogue order.
void sort_candidates(std::vector<calc::Candidate>& candidates, SortKey key);

// The catalogue search for the input, sorted.
calc::SelectionResult run_select(const SelectionInput& in, calc::CandidateSearch& search);

// One silencer judged against the requirement.
struct CheckResult {
    calc::Candidate candidate;
    bool gap_ok = true;  // the variable splitter: its splitters leave a gap
    bool pass = false;
    // The margin in each band where the band is required (the smaller of
    // the insertion-loss and the level requirement), and of the overall
    // targets; empty where there is none.
    Bands band_margins{};
    std::optional<double> lwa_margin, nr_margin, lpa_margin;  // nr_margin in whole NR points
};

// Computes the silencer of the family request `r` (its sizes checked
// against the catalog as its family command checks them) and judges it.
// The volume flow is read into `in`, then the inputs are completed and
// checked. Throws UsageError and calc::CalcError.
CheckResult run_check(const Request& r, SelectionInput& in);

// The warnings of the family commands that hold here too: a volume flow
// above the window's limit, a silencer with pod longer than its fitted
// range (`checked`: the silencer of a check, nullptr for a search).
std::vector<std::string> selection_warnings(double volume_flow, const calc::Candidate* checked);

// Outputs. JSON is one object in one line (no line break); text and CSV
// end with a line break.
void write_select_json(const SelectionInput& in, const calc::SelectionResult& result, std::string& out);
void write_select_text(const SelectionInput& in, const calc::SelectionResult& result, std::string& out);
void write_select_csv(const SelectionInput& in, const calc::SelectionResult& result, std::string& out);
void write_check_json(const SelectionInput& in, const CheckResult& result, std::string& out);
void write_check_text(const SelectionInput& in, const CheckResult& result, std::string& out);

// A text as one CSV field: quoted, with its quotes doubled, when it holds
// a semicolon, a quote or a line break.
void append_csv_text(std::string& out, std::string_view text);

// The message when the variable splitter's splitters leave no gap.
std::string no_gap_message();

// The select and check lines of a batch, {"command": "select", ...} and
// {"command": "check", "family": "dmq", ...}: the keys are the options'
// names, bands a list of eight values from 63 Hz to 8 kHz (null where a
// band is not given) or the option's text. The search keeps what depends
// on the sizes alone from line to line.
class SelectionLines {
public:
    // Appends the line's answer to `out`: the object of --json, or
    // {"error": message}. `internal_all`: prices for every line.
    void answer(std::string_view line, bool internal_all, std::string& out);

private:
    calc::CandidateSearch search_;
    Request request_;
};

}  // namespace silencer_cli
