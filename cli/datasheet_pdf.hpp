// SPDX-License-Identifier: MIT
// The datasheet command's Qt side: one datasheet page as a PDF file. The
// page is drawn with QPainter, which needs a QGuiApplication; it is created
// here on the first datasheet, so that every other command runs without Qt.
#pragma once

#include <iosfwd>
#include <string>

#include "presentation/engine.hpp"
#include "cases/case.hpp"
#include "cli.hpp"

namespace silencer_cli {

struct DatasheetOptions {
    bool english = false;
    bool company = true;        // company block and series line
    bool prices = false;        // prices block (internal values)
    bool installation = false;  // installation price line in the prices block
    std::string object;         // object or offer reference in the head lines
    std::string path;           // the PDF file, bytes as given; "-" is the standard output
};

// How writing a datasheet ended: the exit status and, unless it is exit_ok,
// the German message.
struct DatasheetWritten {
    int status = exit_ok;
    std::string message;
};

// Writes the datasheet of `family` (blx, blxv, dmq or dmqk) from the
// engine's records, dated today, to the file `options.path`, or to `out`
// for "-". A target that is no place for the file (a directory, a device,
// a FIFO, a link planted in a shared sticky directory) is refused with
// exit_usage_error; a file that cannot be written, and a failed write to
// `out`, end in exit_calc_error. On failure an existing file at the path is
// left as it was and no new one is created.
// Makes the process's Qt application, a QGuiApplication on the offscreen
// platform, on its first call. False when the process already has a Qt
// application that is no GUI application (nothing can be drawn then).
bool ensure_gui_application();

DatasheetWritten write_datasheet(Family family, const DatasheetOptions& options, const presentation::Engine& engine,
                                 std::ostream& out);

}  // namespace silencer_cli
