// What the selection by requirement shows in words, shared by its window
// and the command line: the designation of a candidate, the message for an
// input the search cannot work with, the family names.
#pragma once

#include <string>
#include <string_view>

#include "calc/selection.hpp"

namespace presentation {

// "BLX 200 - 600 x 600 x 1000", "DMQ/60 - 315 x 1000", "DMQ-K - 500 x 1000":
// as the panels write it.
std::string candidate_designation(const calc::Candidate& c);

// The family's key in files and on the command line: "blx", "blxv", "dmq", "dmqk".
std::string_view family_key(calc::CandidateFamily family);

// The family's name as the window shows it ("Kulissenschalldämpfer", …).
std::string_view family_name(calc::CandidateFamily family);

// The German message for an input of the search that is not usable.
std::string selection_problem_message(const calc::SelectionProblem& problem);

// Beside every self-noise and downstream spectrum: the bands are estimated
// from one dB(A) value; a family without a self-noise value is computed
// without it.
inline constexpr const char* self_noise_estimated_text = "geschätzt";
inline constexpr const char* self_noise_missing_text = "ohne Eigengeräusch (kein Wert für diese Bauart)";
inline constexpr const char* self_noise_dominates_text =
    "Eigengeräusch weniger als 10 dB unter dem gedämpften Ventilatorgeräusch";
inline constexpr const char* energy_assumptions_note =
    "Energiekosten mit angenommenem Wirkungsgrad, Betriebsstunden und Strompreis (anpassbar)";

}  // namespace presentation
