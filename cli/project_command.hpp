// SPDX-License-Identifier: MIT
// The project command: a project file read, its positions computed as the
// batch computes their silencer objects, and the result as a readable
// German schedule, as JSON, or as the schedule's CSV and Excel files and
// the whole document as PDF.
#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "files/safe_file.hpp"
#include "project/positions.hpp"
#include "project/project_file.hpp"

namespace silencer_cli {

std::string project_help();

// `args` follow the command name; `json` was given before it.
int run_project_command(std::span<const std::string> args, bool json, std::ostream& out, std::ostream& err);

// The bytes of a project file, or the German message naming it: a file
// that does not exist or cannot be read, one that is no regular file. At
// most project::max_file_bytes + 1 bytes are read, so that parse_project
// refuses a larger file without the program holding all of it.
struct FileBytes {
    bool read = false;
    std::string bytes;
    std::string message;
    std::optional<files::FileIdentity> identity;  // the file read, so that no output replaces it
};
FileBytes read_project_file(const std::string& path);

// One JSON object in one line (no line break): the project's head, the
// number of faulty positions and every position.
void write_project_json(const project::Project& project, std::span<const project::ComputedPosition> computed,
                        std::string& out);
// The readable schedule: the head, one line per position, the warnings.
void write_project_text(const project::Project& project, std::span<const project::ComputedPosition> computed,
                        std::string& out);

}  // namespace silencer_cli
