#include "app/project_printing.hpp"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <optional>

#include "print/pdf_export.hpp"
#include "print/qpainter_canvas.hpp"

namespace app {

namespace {

class PrinterPages : public print::PageSink {
public:
    explicit PrinterPages(QPrinter& printer) : printer_(printer) {}
    ~PrinterPages() override {
        if (painter_.isActive()) painter_.end();
    }

    print::Canvas* begin_page(print::PageSize page) override {
        const QMarginsF margins(print::pdf_margin_mm, print::pdf_margin_mm, print::pdf_margin_mm, print::pdf_margin_mm);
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
        canvas_.emplace(painter_, printer_.resolution());
        return &*canvas_;
    }

    bool end() { return !painter_.isActive() || painter_.end(); }

private:
    QPrinter& printer_;
    QPainter painter_;
    std::optional<print::QPainterCanvas> canvas_;
};

}  // namespace

bool print_project_document(QPrinter& printer, const print::ProjectDocument& document, print::Language language,
                            const print::PrintOptions& options) {
    PrinterPages pages(printer);
    if (print::draw_project_document(pages, document, language, options) == 0) return false;
    return pages.end();
}

}  // namespace app
