// SPDX-License-Identifier: MIT
// What the selection by requirement shows in words, shared by its window
// and the command line: the designation of a candidate, the message for an
// input the search cannot work with, the family names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/selection.hpp"

namespace presentation {

// "BLX 200 - 600 x 600 x 1000", "DMQ/60 - 315 x 1000", "DMQ-K - 500 x 1000":
// as the panels write it.
std::string candidate_designation(const calc::Candidate& c);

// Two in series: "2 × BLX 200 - 600 x 600 x 1000" for two alike, else
// both designations joined by " + " in flow direction.
std::string series_designation(const calc::Candidate& c);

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
// Beside a self-noise that is itself an estimate: the plain cylindrical
// silencer's bore as a straight duct.
inline constexpr const char* bore_noise_note =
    "Eigengeräusch des Rohrschalldämpfers geschätzt als Strömungsrauschen des freien Querschnitts (VDI 2081)";
inline constexpr const char* series_note =
    "2 × / +: zwei Schalldämpfer hintereinander (Einfügungsdämpfung addiert, höchstens 50 dB je Oktavband; "
    "Druckverluste addiert; Eigengeräusch des zweiten)";
inline constexpr const char* order_note =
    "Reihenfolge: zuerst die Pareto-Kandidaten, dann nach Platzbedarf (Querschnitt × Länge), dann nach Druckverlust";
inline constexpr const char* limits_note = "Plausibilitätsgrenzen";
inline constexpr const char* self_noise_missing_text = "ohne Eigengeräusch (kein Wert für diese Bauart)";
inline constexpr const char* self_noise_dominates_text =
    "Eigengeräusch weniger als 10 dB unter dem gedämpften Ventilatorgeräusch";
inline constexpr const char* energy_assumptions_note =
    "Energiekosten mit angenommenem Wirkungsgrad, Betriebsstunden und Strompreis (anpassbar)";

// One line of the explanation of an empty result: a German template with
// %1, %2, … and its arguments (numbers already written with the decimal
// mark asked for), so that a translation looks up the template alone.
struct TextLine {
    const char* text;
    std::vector<std::string> args;
};
std::string filled(std::string_view text, const std::vector<std::string>& args);

// Why no candidate meets the requirement: per requirement the band(s) no
// candidate within the limits meets, with the best value reached and the
// shortfall; then the closest candidate of each family ("knapp
// verfehlt"); then what the limits stop.
std::vector<TextLine> explanation_lines(const calc::Explanation& e, const calc::Requirement& r, char decimal_mark);

// A limit of the explanation by name ("Druckverlust", …).
const char* limit_kind_name(calc::LimitKind k);

// The recommended order: the Pareto candidates first, then by the space
// they take (cross-section × length), then by pressure loss; stable.
void sort_recommended(std::vector<calc::Candidate>& candidates);

}  // namespace presentation
