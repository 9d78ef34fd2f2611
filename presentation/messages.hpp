// SPDX-License-Identifier: MIT
// Every message and warning line the program shows for a calculation, in
// German, shared by the windows and the command line: the words for the
// core's faults, and the warnings that go with a result. What a project's
// positions carry into their list, schedule and exports has its English
// beside it, each a sentence of its own: the outputs written without Qt
// (the command line's files) speak English as well, and no sentence is
// put together from German and English pieces.
#pragma once

#include <string>
#include <string_view>

#include "calc/numeric.hpp"

namespace presentation {

// One message in the program's two languages. A quoted text (the user's
// own input, a key of a file) is the same in both.
struct Message {
    std::string german;
    std::string english;

    const std::string& in(bool english_wanted) const { return english_wanted ? english : german; }
    bool operator==(const Message&) const = default;
};

// The message of a calculation fault ("'1,5x' ist kein gültiger
// Gleitkommawert"). A quoted text is quoted whole, NUL characters included.
std::string message(const calc::CalcError& e);
// The same with `text` quoted instead of the core's own (a caller that
// converted the user's text before the core read it quotes the original).
std::string message(const calc::CalcError& e, std::string_view text);
// Both languages of it ("'1,5x' is not a valid floating-point value").
Message fault_message(const calc::CalcError& e, std::string_view text);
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

// The same in English, as the interface's translation words them.
inline constexpr const char* volume_flow_warning_english = "Volume flow too high";
inline constexpr const char* pod_length_warning_english =
    "Use lengths > 1500 mm only in exceptional cases! The calculation gives unreliable results! ";
inline constexpr const char* blxv_gap_check_english[2] = {
    "Total splitter width is greater than or equal to the silencer width.",
    "Reduce the number or thickness of splitters, or increase the silencer width."};

}  // namespace presentation
