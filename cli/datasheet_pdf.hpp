// The datasheet command's Qt side: one datasheet page as a PDF file. The
// page is drawn with QPainter, which needs a QGuiApplication; it is created
// here on the first datasheet, so that every other command runs without Qt.
#pragma once

#include <string>

#include "calc/engine.hpp"
#include "case.hpp"

namespace silencer_cli {

struct DatasheetOptions {
    bool english = false;
    bool company = true;        // company block and series line
    bool prices = false;        // prices block (internal values)
    bool installation = false;  // installation price line in the prices block
    std::string object;         // object or offer reference in the head lines
    std::string path;           // the PDF file
};

// Writes the datasheet of `family` (blx, blxv, dmq or dmqk) from the
// engine's records, dated today. Returns an empty string on success,
// otherwise the German message; on failure an existing file at the path is
// left as it was and no new one is created.
std::string write_datasheet(Family family, const DatasheetOptions& options, const calc::Engine& engine);

}  // namespace silencer_cli
