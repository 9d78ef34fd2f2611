// SPDX-License-Identifier: MIT
#include "app/project_printing.hpp"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include "print/pdf_export.hpp"

namespace app {

// An unfinished job is closed only if a page was begun; with no page the printer was never
// started.
PrinterPages::~PrinterPages() {
    if (painter_.isActive()) painter_.end();
}

print::Canvas* PrinterPages::begin_page(print::PageSize page) {
    const QMarginsF margins(print::pdf_margin_mm, print::pdf_margin_mm, print::pdf_margin_mm, print::pdf_margin_mm);
    // Only a page wider than tall is landscape; a square page stays portrait.
    const auto orientation = page.width > page.height ? QPageLayout::Landscape : QPageLayout::Portrait;
    // A layout is given before the painter starts, and then before each
    // new page.
    if (!printer_.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation, margins, QPageLayout::Millimeter)))
        return nullptr;
    if (!painter_.isActive()) {
        if (!painter_.begin(&printer_)) return nullptr;
    } else if (!printer_.newPage()) {
        return nullptr;
    }
    // Each page gets a fresh canvas at the printer's resolution, replacing the previous page's.
    canvas_.emplace(painter_, printer_.resolution());
    return &*canvas_;
}

// A job that never began a page has nothing to hand over and counts as taken.
bool PrinterPages::end() { return !painter_.isActive() || painter_.end(); }

bool PrinterPages::abort() {
    if (!painter_.isActive()) return true;
    const bool aborted = printer_.abort();
    // The abort may leave the painter running; ending it releases the printer, and the result
    // stays the abort's.
    if (painter_.isActive()) painter_.end();
    return aborted;
}

}  // namespace app
