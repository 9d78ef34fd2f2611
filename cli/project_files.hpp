// The project command's files: the schedule as CSV and as an Excel
// workbook, and the whole document (schedule and datasheets) as one PDF
// file, through the exporting library. The PDF is drawn with QPainter: only
// it starts Qt.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "cli.hpp"
#include "project/positions.hpp"
#include "project/project_file.hpp"

namespace silencer_cli {

struct ProjectOutputs {
    std::optional<std::string> pdf, csv, xlsx;  // paths as bytes, as given
    bool english = false;                        // the PDF's language
    bool any() const { return pdf || csv || xlsx; }
};

// How writing ended: the exit status, the German message unless exit_ok,
// and the lines that name the files written.
struct OutputsWritten {
    int status = exit_ok;
    std::string message;
    std::string report;
};

// Writes the files in the order CSV, Excel, PDF and stops at the first
// that fails. A target that is no place for a file (a directory, a
// device) is exit_usage_error, a file that cannot be written
// exit_calc_error; either way that file is as it was before.
OutputsWritten write_project_outputs(const ProjectOutputs& outputs, const project::Project& project,
                                     std::span<const project::ComputedPosition> computed);

}  // namespace silencer_cli
