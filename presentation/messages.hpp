// Every message and warning line the program shows for a calculation, in
// German, shared by the windows and the command line: the words for the
// core's faults, and the warnings that go with a result.
#pragma once

#include <string>
#include <string_view>

#include "calc/numeric.hpp"

namespace presentation {

// The message of a calculation fault ("'1,5x' ist kein gültiger
// Gleitkommawert"). A quoted text is quoted whole, NUL characters included.
std::string message(const calc::CalcError& e);
// The same with `text` quoted instead of the core's own (a caller that
// converted the user's text before the core read it quotes the original).
std::string message(const calc::CalcError& e, std::string_view text);
// Whether the message of this fault quotes its text.
bool quotes_text(calc::Fault fault);

inline constexpr const char* negative_flow_text = "Der Volumenstrom darf nicht negativ sein.";

// Warnings beside a result.
inline constexpr const char* volume_flow_warning_text = "Volumenstrom zu groß";
inline constexpr const char* pod_length_warning_text =
    "Länge > 1500mm nur in Ausnahmefällen verwenden! Berechnung bringt unzuverlässige Ergebnisse! ";
inline constexpr const char* dmq_not_sensible_text = "DMQ ist nicht sinnvoll !";
inline constexpr const char* dmqk_not_sensible_text = "DMQ-K ist nicht sinnvoll !";
inline constexpr const char* blxv_gap_check_texts[2] = {
    "Gesamtkulissenbreite ist größer oder gleich Schalldämpferbreite.",
    "Kulissenanzahl oder -dicke reduzieren bzw. Schalldämpferbreite vergrößern."};

}  // namespace presentation
