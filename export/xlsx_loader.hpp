// SPDX-License-Identifier: MIT
// The Excel module (xlsx_module.h) found, checked and run. The program
// never maps the module into its own process:
//
// - before anything is made, the module file is checked without mapping
//   it: an ELF shared object of this machine whose every piece lies inside
//   the file. A truncated module would otherwise be mapped past its end,
//   and the first touch of the missing pages kills the process (SIGBUS).
// - a child process (fork) loads it and writes the workbook into a scratch
//   directory that this process makes beside the target once the child
//   says the module is loaded, and removes again whatever happens. The
//   child's standard output and error go nowhere, so the library's English
//   lines never reach the user. A child that crashes is reported with its
//   signal, one that does not end in time is killed; this process and the
//   target are untouched either way.
//
// The child is made with fork and no exec: silencer-cli writes the workbook
// before it starts Qt, while it has a single thread.
#pragma once

#include <chrono>
#include <span>
#include <string>

#include "export/xlsx_module.h"
#include "files/safe_file.hpp"

namespace exporting::xlsx {

// $SILENCER_XLSX_MODULE alone when it is set; else next to the running
// program (in the build tree, where silencer-cli and the module share a
// folder), then its installed place relative to the program. `path` is the
// first that is a regular file; otherwise `why` says, in German and in
// English, where it was looked for.
struct Found {
    std::string path;
    files::Reason why;
};
Found find_module();

// Checks the module file as described above. Empty when it may be loaded,
// else the reason ("Das Excel-Modul … lässt sich nicht laden (…)", "The
// Excel module … cannot be loaded (…)").
files::Reason check_module(const std::string& path);

// How long the child may take: $SILENCER_XLSX_TIMEOUT in seconds when it
// is a number from 0.1 to 3600, else two minutes (a workbook of the
// largest project takes about a second).
std::chrono::milliseconds timeout();

// The workbook's bytes, or the reason why there are none (what the message
// says after "kann nicht geschrieben werden: "), with the errno behind it
// where there is one.
struct Made {
    bool ok = false;
    std::string bytes;
    files::Reason why;
    int error = 0;
};

// Runs the module at `module` (checked with check_module) in a child
// process on the sheets; the scratch directory is made in the directory of
// `beside` (the target), so that a full disk there shows while the
// workbook is made.
Made write_workbook(const std::string& module, std::span<const silencer_xlsx_sheet> sheets,
                    const std::string& beside, std::chrono::milliseconds limit);

}  // namespace exporting::xlsx
