// SPDX-License-Identifier: MIT
// A project's whole document on a printer: the schedule on landscape and
// the datasheets on portrait A4 pages, each inside the datasheet's 5 mm
// margins, as the PDF of the same document has them. The pages are begun
// one at a time (print::DocumentPages), so that the window can feed the
// printer between its events (app/project_output.hpp).
#pragma once

#include <QPainter>
#include <optional>

#include "print/project_document.hpp"
#include "print/qpainter_canvas.hpp"

class QPrinter;

namespace app {

// The printer's pages as the document begins them: the first one starts
// the painter, each further one gets its layout and a new sheet.
class PrinterPages : public print::PageSink {
public:
    explicit PrinterPages(QPrinter& printer) : printer_(printer) {}
    // An unfinished print is ended as it stands.
    ~PrinterPages() override;
    PrinterPages(const PrinterPages&) = delete;
    PrinterPages& operator=(const PrinterPages&) = delete;

    print::Canvas* begin_page(print::PageSize page) override;
    // The job is complete: the printer takes it. False when it refused.
    bool end();
    // The job is withdrawn where the print system allows it (QPrinter::abort;
    // false where it cannot), and the printer is released either way.
    bool abort();

private:
    QPrinter& printer_;
    QPainter painter_;
    std::optional<print::QPainterCanvas> canvas_;
};

}  // namespace app
