// SPDX-License-Identifier: MIT
// A project's positions as the rows of its schedule and the sheets of its
// document: the computed results copied into print's plain rows, nothing
// computed anew.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "print/project_document.hpp"
#include "print/schedule.hpp"
#include "project/positions.hpp"
#include "project/project_file.hpp"

namespace exporting {

print::ProjectHead project_head(const project::Head& head);

// "BLX", "BLXV", "DMQ", "DMQ-K"; empty for a family not known.
std::string type_name(const project::ComputedPosition& computed);

// The row of one position. Without a result (`computed` null) the row is
// faulty: "Die Position wurde nicht berechnet." A computed position's
// warnings are the row's note, in both languages.
print::ScheduleRow schedule_row(const project::Position& position, const project::ComputedPosition* computed);

// One row per position of the project, in order; `computed[i]` is the
// result of position i (missing results make faulty rows).
std::vector<print::ScheduleRow> schedule_rows(const project::Project& project,
                                              std::span<const project::ComputedPosition> computed);

// The document: the schedule's rows and a sheet for every position that was
// computed. The sheets point into `computed`, which must outlive the
// document. The sheets' date is the project's date, or `today` when the
// project has none.
print::ProjectDocument project_document(const project::Project& project,
                                        std::span<const project::ComputedPosition> computed,
                                        const std::string& today);

}  // namespace exporting
