// SPDX-License-Identifier: MIT
// The project command's files: the schedule as CSV and as an Excel
// workbook, and the whole document (schedule and datasheets) as one PDF
// file, through the exporting library. The PDF is drawn with QPainter: only
// it starts Qt.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "cli.hpp"
#include "files/safe_file.hpp"
#include "project/positions.hpp"
#include "project/project_file.hpp"

namespace silencer_cli {

struct ProjectOutputs {
    std::optional<std::string> pdf, csv, xlsx;  // paths as bytes, as given
    bool english = false;                        // the files' language: English words, the decimal point
    bool any() const { return pdf || csv || xlsx; }
};

// The project file the outputs are made from, as read: no output may
// replace it.
struct ProjectInput {
    std::string path;
    std::optional<files::FileIdentity> identity;  // of the file actually read
};

// How writing ended: the exit status, the German message unless exit_ok,
// and the lines that name the files written.
struct OutputsWritten {
    int status = exit_ok;
    std::string message;     // German
    std::string message_en;  // the same in English, told with --lang en
    std::string report;
};

// Writes the outputs of one command as one unit, in four steps, so that a
// fault found in any of them leaves every target as it was:
// 1. an output that is the input file, or the same file as another output
//    (compared as files: links, "." and ".." followed, hard links alike),
//    is refused (exit_usage_error);
// 2. every target is checked: no place for a file (a directory, a device)
//    is exit_usage_error, a missing folder or a read-only file
//    exit_calc_error;
// 3. every content is made (the workbook by the Excel module, the PDF with
//    Qt), then written into its temporary file beside the target and
//    synced;
// 4. only then are the files renamed into place, CSV, Excel, PDF. Should a
//    rename fail after others succeeded, the message names the files that
//    were written and those that were not.
// `syscalls`: nullptr for the real ones (tests make one fail).
OutputsWritten write_project_outputs(const ProjectOutputs& outputs, const ProjectInput& input,
                                     const project::Project& project,
                                     std::span<const project::ComputedPosition> computed,
                                     files::Syscalls* syscalls = nullptr);

}  // namespace silencer_cli
