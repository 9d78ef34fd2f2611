// SPDX-License-Identifier: MIT
// Between a panel's inputs and a project position's silencer: the case
// object of the command line's batch mode that a panel's current inputs
// describe ({"family": "blx", "flow": 5000, "variant": 0, "width": 600, …}),
// and back, the inputs a position's object sets in its panel. Also the
// numbering of new positions and a requirement of the selection by
// requirement as the object a position keeps. No widgets here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calc/selection.hpp"
#include "presentation/engine.hpp"
#include "presentation/messages.hpp"
#include "project/project_file.hpp"

namespace app {

// The silencer object of one panel's inputs and the volume flow of
// `selection`. Every number is a JSON number; the splitter variant and the
// packing are their indexes, the variable splitter's thickness its mm.
// Throws calc::CalcError for a text that is no number (its message names
// the text) and std::invalid_argument for a list without a choice.
project::Json silencer_object(presentation::Family family, const presentation::Selection& selection);

// The silencer object of a catalogue silencer of the selection by
// requirement at `volume_flow`.
project::Json silencer_object(const calc::Candidate& candidate, double volume_flow);

// What a position's object sets in its panel: the family, the flow, the
// variant, packing or thickness as an index, and each size as its list
// index or, where the list does not hold it, as a free value.
struct PanelInputs {
    presentation::Family family = presentation::Family::blx;
    double flow = 0;
    int kind = 0;  // blx: variant 0–3; dmq: packing 0–2; blxv: thickness 0–3
    // blx: width index; dmq, dmqk: nominal diameter index.
    int width_index = 0;
    int height_index = 0;  // blx
    int length_index = 0;  // blx, dmq, dmqk
    std::optional<double> free_height;  // blx: a height not in the list
    std::optional<double> free_length;  // blx, dmq, dmqk: a length not in the list
    // blxv: the typed width, height, length and splitter count.
    double b = 0, h = 0, l = 0, n = 0;
};

// Reads a position's silencer object. Numbers may be JSON numbers or texts
// with a decimal point or comma; the variant and the packing also their
// names ("200/100", "Standard-100"). Empty with the reason in `problem`, in
// both languages, when the object does not describe inputs of a panel.
std::optional<PanelInputs> panel_inputs(const project::Json& silencer, presentation::Message& problem);

// A number as the window's fields write it: shortest form, decimal comma.
std::string field_text(double value);

// The number a new position gets: one after the highest "G.NN" number of
// the list (1.09 → 1.10, 1.99 → 2.01), "1.01" in an empty list; never one
// that is taken.
std::string next_position_number(const std::vector<std::string>& numbers);

// A requirement as the keys of the select command's batch line: "il" and
// "source" and "target-bands" as eight values from 63 Hz to 8 kHz (null
// for a band without a value), "reserve", "target-lwa", "target-nr",
// "room-r", "room-q", "room-R", the limits ("max-dp", …) and the families
// when not all are allowed. Only what is given is written.
project::Json requirement_object(const calc::Requirement& requirement);

}  // namespace app
