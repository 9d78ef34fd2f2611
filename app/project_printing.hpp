// A project's whole document on a printer: the schedule on landscape and
// the datasheets on portrait A4 pages, each inside the datasheet's 5 mm
// margins, as the PDF of the same document has them.
#pragma once

#include "print/project_document.hpp"

class QPrinter;

namespace app {

// Draws every page onto the printer; false when a page could not be
// started (the printer refused it).
bool print_project_document(QPrinter& printer, const print::ProjectDocument& document, print::Language language,
                            const print::PrintOptions& options);

}  // namespace app
