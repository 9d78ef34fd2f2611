// SPDX-License-Identifier: MIT
// A project as one document: first the schedule's pages, then the datasheet
// of every position that could be computed, each sheet with the position's
// number and the project's name in its head and "Seite n von N" in its
// footer. A faulty position keeps its row in the schedule and has no sheet.
// Drawn page by page onto canvases a PageSink gives (the QPainter side
// writes them into one PDF file, print/project_pdf.hpp).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "print/canvas.hpp"
#include "print/datasheet.hpp"
#include "print/schedule.hpp"

namespace print {

enum class Family { blx, blxv, dmq, dmqk };

// The datasheet kind of a family in a language.
Kind sheet_kind(Family family, Language language);

// The datasheet's page: A4 portrait inside 5 mm margins (200 x 287 mm).
inline constexpr PageSize sheet_page{2000, 2870};

struct DocumentSheet {
    Family family;
    SheetRecords records;  // the records of the position, owned by the caller
    std::string position;  // the position's number
    std::string name;      // the position's name, for the sheet's head
    long long quantity = 1;
};

struct ProjectDocument {
    ProjectHead head;
    std::vector<ScheduleRow> rows;      // every position, faulty ones too
    std::vector<DocumentSheet> sheets;  // the positions that were computed, in order
    std::string date_text;              // the date the sheets' company block shows
};

// Gives the canvas of each new page. A page whose width exceeds its height
// is a landscape page.
class PageSink {
public:
    virtual ~PageSink() = default;
    // The canvas for the next page, or nullptr if no page can be started.
    virtual Canvas* begin_page(PageSize page) = 0;
};

// Keeps every page drawn: what tests look at.
class RecordingPages : public PageSink {
public:
    struct Page {
        PageSize size;
        RecordingCanvas canvas;
    };
    Canvas* begin_page(PageSize page) override {
        pages.push_back(std::make_unique<Page>(Page{page, {}}));
        return &pages.back()->canvas;
    }
    std::vector<std::unique_ptr<Page>> pages;
};

// The document drawn one page at a time, so that an output can show how far
// it is and stop between two pages. The first page plans the schedule on
// its canvas; only then is the number of pages known.
class DocumentPages {
public:
    // The sink and the document must outlive the drawing.
    DocumentPages(PageSink& sink, const ProjectDocument& document, Language language, const PrintOptions& options);
    // The same with the schedule planned beforehand (plan_schedule on a
    // canvas that measures as the sink's do), so that the first page is no
    // longer than the others.
    DocumentPages(PageSink& sink, const ProjectDocument& document, Language language, const PrintOptions& options,
                  SchedulePlan plan);
    ~DocumentPages();
    DocumentPages(const DocumentPages&) = delete;
    DocumentPages& operator=(const DocumentPages&) = delete;

    // Draws the next page. False when the sink could not start it: the
    // document then stays unfinished, and every later call is false too.
    bool draw_next();
    bool finished() const { return planned() && drawn_ == pages_; }
    bool failed() const { return failed_; }
    // Pages drawn so far, and the document's pages (0 until the schedule is
    // planned: with the first page, or beforehand).
    int drawn() const { return drawn_; }
    int pages() const { return pages_; }

private:
    bool planned() const { return plan_ != nullptr; }
    void take_plan(SchedulePlan plan);

    PageSink& sink_;
    const ProjectDocument& document_;
    Language language_;
    const PrintOptions options_;  // a copy: four switches, often passed as a temporary
    std::unique_ptr<SchedulePlan> plan_;
    int schedule_pages_ = 0;
    int pages_ = 0;
    int drawn_ = 0;
    bool failed_ = false;
};

// Draws the whole document and returns its number of pages: the schedule's
// pages plus one per sheet. 0 if the sink could not start a page.
int draw_project_document(PageSink& sink, const ProjectDocument& document, Language language,
                          const PrintOptions& options);

}  // namespace print
