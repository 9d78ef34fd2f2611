// SPDX-License-Identifier: MIT
// The schedule of the open project as a CSV file or an Excel workbook. The
// exporting library writes both, but its Excel writer brings a crypto
// library that every start of the window would pay for; so the window hands
// the project to silencer-cli's project command, which lies beside it and
// writes the file with the same library and the same checks.
#pragma once

#include <QString>

#include "project/project_file.hpp"

class QWidget;

namespace app {

enum class ScheduleFormat { csv, xlsx };

// silencer-cli: $SILENCER_CLI, else beside this program, else in the build
// tree's cli/ folder next to its own. Empty when there is none.
QString command_line_program();

// Writes the schedule of `project` to `target`, in the interface's
// language (English headers, messages and decimal point in English). Empty
// on success, otherwise the German message (the command line's own, naming
// the file). The window keeps painting meanwhile; input waits until the
// file is written.
QString export_schedule(const project::Project& project, const QString& target, ScheduleFormat format);

}  // namespace app
