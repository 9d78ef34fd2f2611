// SPDX-License-Identifier: MIT
#include "print/project_pdf.hpp"

#include <QBuffer>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <optional>

#include "print/pdf_export.hpp"
#include "print/qpainter_canvas.hpp"

namespace print {

namespace {

// A4 inside the datasheet's 5 mm margins, turned for the wide pages.
QPageLayout layout_for(PageSize page) {
    const QMarginsF margins(pdf_margin_mm, pdf_margin_mm, pdf_margin_mm, pdf_margin_mm);
    // The sheet's page of 2000 x 2870 is portrait; a schedule page wider than high turns the A4
    // sheet to landscape.
    const auto orientation = page.width > page.height ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(QPageSize(QPageSize::A4), orientation, margins, QPageLayout::Millimeter);
}

// Pages of one PDF writer: the first begins the painter, each further one
// sets its layout and starts a new page.
class PdfPages : public PageSink {
public:
    explicit PdfPages(QPdfWriter& writer) : writer_(writer) {}
    // Ends a painter still open, as when project_pdf stops between two pages, so the writer is not
    // left with an active painter.
    ~PdfPages() override {
        if (painter_.isActive()) painter_.end();
    }

    Canvas* begin_page(PageSize page) override {
        // The layout is set before the painter begins or the new page starts, so this page, the
        // first included, takes its orientation.
        if (!writer_.setPageLayout(layout_for(page))) return nullptr;
        if (!painter_.isActive()) {
            if (!painter_.begin(&writer_)) return nullptr;
        } else if (!writer_.newPage()) {
            return nullptr;
        }
        // The painter's origin is the top left corner inside the margins.
        canvas_.emplace(painter_, writer_.resolution());
        return &*canvas_;
    }

    // The document is complete only after this end; its result tells whether the PDF was finished.
    bool end() { return painter_.end(); }

private:
    QPdfWriter& writer_;
    QPainter painter_;
    std::optional<QPainterCanvas> canvas_;
};

}  // namespace

QString project_document_title(const ProjectDocument& document, Language language) {
    QString title = language == Language::english ? QStringLiteral("Silencer schedule")
                                                  : QStringLiteral("Schalldämpferliste");
    if (const QString name = QString::fromStdString(document.head.name).simplified(); !name.isEmpty())
        title += QStringLiteral(" – ") + name;
    return title;
}

QByteArray project_pdf(const ProjectDocument& document, Language language, const PrintOptions& options,
                       const PageProgress& go_on) {
    // Without a running QGuiApplication nothing is drawn and the result is empty.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return {};
    const QString title = project_document_title(document, language);
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly)) return {};
        // No page layout is set here: PdfPages sets each page's own layout as the page begins.
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("silencer"));
        // The drawing and its sink live in this block, so the painter has ended and the writer and
        // buffer are gone before the bytes are read.
        PdfPages pages(writer);
        DocumentPages drawing(pages, document, language, options);
        while (!drawing.finished()) {
            // The callback sees the pages drawn and the total, which is 0 before the first page; a
            // false answer abandons the document with an empty result.
            if (go_on && !go_on(drawing.drawn(), drawing.pages())) return {};
            if (!drawing.draw_next()) return {};
        }
        // Ending here makes a failed end visible; the destructor then finds the painter inactive.
        if (!pages.end()) return {};
    }
    return with_document_info(bytes, title, options.company ? QString::fromLatin1(pdf_author) : QString());
}

// Measures the schedule on a throwaway writer of the given resolution, so the plan fits a writer
// that draws at that resolution; empty without a QGuiApplication or a painter.
std::optional<SchedulePlan> plan_schedule_at(const ProjectDocument& document, Language language, int dots_per_inch) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return {};
    QBuffer buffer;
    if (!buffer.open(QIODevice::WriteOnly)) return {};
    QPdfWriter writer(&buffer);
    writer.setResolution(dots_per_inch);
    QPainter painter;
    if (!painter.begin(&writer)) return {};
    QPainterCanvas canvas(painter, dots_per_inch);
    SchedulePlan plan = plan_schedule(canvas, document.head, document.rows, language, schedule_page);
    painter.end();
    return plan;
}

files::Result write_project_pdf(const std::string& path, const ProjectDocument& document, Language language,
                                const PrintOptions& options, files::Syscalls* syscalls) {
    files::SafeFile file(path, syscalls);
    // The target is opened before anything is drawn, so a path that cannot be written fails
    // without the drawing's cost.
    if (files::Result r = file.open(); !r) return r;
    const QByteArray pdf = project_pdf(document, language, options);
    if (pdf.isEmpty()) {
        // Cancelling leaves no partial file behind when the drawing gave no bytes.
        file.cancel();
        return files::failure(path, {"Das Projekt konnte nicht als PDF gezeichnet werden.",
                                     "The project could not be drawn as a PDF."});
    }
    if (files::Result r = file.write({pdf.constData(), static_cast<std::size_t>(pdf.size())}); !r) return r;
    return file.commit();
}

}  // namespace print
