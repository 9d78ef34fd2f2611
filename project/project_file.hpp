// SPDX-License-Identifier: MIT
// A project: the silencers of one building as numbered positions, kept in
// one JSON file.
//
//   {"format": "silencer-project", "version": 1,
//    "project": {"name": …, "object": …, "planner": …, "date": …, "note": …,
//                "energy": {"efficiency": 0.6, "hours": 4000, "price": 0.25}},
//    "positions": [{"number": "1.01", "name": "Zuluft Halle 3", "quantity": 2,
//                   "silencer": {"family": "blx", "flow": 5000, …},
//                   "requirement": {…}}]}
//
// A position's silencer is a case object of the command line's batch mode;
// its results are computed when the file is read, never stored, so a file
// cannot contradict the program. Keys this program does not know are kept
// and written back where they were.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "calc/acoustics.hpp"

namespace project {

using Json = nlohmann::ordered_json;

inline constexpr std::string_view format_name = "silencer-project";
inline constexpr int format_version = 1;
// The file name extension of project files.
inline constexpr std::string_view file_extension = ".sdproj";

// Bounds that keep a hostile file from costing time and memory; a project
// of a large building stays far below them.
inline constexpr std::size_t max_file_bytes = std::size_t{64} << 20;
inline constexpr std::size_t max_positions = 10000;
inline constexpr std::size_t max_text_chars = 2000;  // a name, a planner, a position number …
inline constexpr std::size_t max_note_chars = 100000;
inline constexpr long long max_quantity = 100000;

struct Head {
    std::string name, object, planner, date, note;
    calc::acoustics::EnergyAssumptions energy;
};

struct Position {
    std::string number;  // "1.01"
    std::string name;    // room or system
    long long quantity = 1;
    Json silencer = Json::object();          // the batch case
    std::optional<Json> requirement;         // where the position was chosen by requirement
    Json unknown = Json::object();           // keys of the file this program does not know
};

struct Project {
    Head head;
    std::vector<Position> positions;
    Json unknown = Json::object();       // top-level keys not known here
    Json unknown_head = Json::object();  // keys of "project" not known here
    Json unknown_energy = Json::object();
};

// The outcome of reading: a project, or the message that names the file
// and what is wrong with it, made whole in German and in English (the file
// name and what the message quotes of the file are the same in both).
struct ReadResult {
    std::optional<Project> project;
    std::string message;     // German: the command line's and the default
    std::string message_en;  // the same in English

    const std::string& message_in(bool english) const { return english ? message_en : message; }
};

// Reads the bytes of a project file; `file_name` is only used in messages.
ReadResult parse_project(std::string_view bytes, std::string_view file_name);

// The refusal of a file larger than max_file_bytes, for a reader that stops
// reading before it has all of it.
ReadResult too_large(std::string_view file_name);

// The file's text (UTF-8, two-space indents, a final line break).
std::string serialize_project(const Project& project);

// "Neues Projekt": no positions, the default energy assumptions.
Project new_project();

}  // namespace project
