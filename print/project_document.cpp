// SPDX-License-Identifier: MIT
#include "print/project_document.hpp"

namespace print {

// The dmqk case breaks out of the switch to the return after it, which also serves a value outside
// the four enumerators, so every call returns a kind.
Kind sheet_kind(Family family, Language language) {
    const bool en = language == Language::english;
    switch (family) {
        case Family::blx:
            return en ? Kind::blx_en : Kind::blx_de;
        case Family::blxv:
            return en ? Kind::blxv_en : Kind::blxv_de;
        case Family::dmq:
            return en ? Kind::dmq_en : Kind::dmq_de;
        case Family::dmqk:
            break;
    }
    return en ? Kind::dmqk_en : Kind::dmqk_de;
}

DocumentPages::DocumentPages(PageSink& sink, const ProjectDocument& document, Language language,
                             const PrintOptions& options)
    : sink_(sink), document_(document), language_(language), options_(options) {}

DocumentPages::DocumentPages(PageSink& sink, const ProjectDocument& document, Language language,
                             const PrintOptions& options, SchedulePlan plan)
    : DocumentPages(sink, document, language, options) {
    // Taking the plan here makes pages() known before the first draw_next, and that first page is
    // then no longer measured on its own canvas.
    take_plan(std::move(plan));
}

DocumentPages::~DocumentPages() = default;

// With a plan of 3 schedule pages and 5 sheets, pages_ becomes 8: pages 1 to 3 are the schedule, 4
// to 8 the sheets in document order.
void DocumentPages::take_plan(SchedulePlan plan) {
    plan_ = std::make_unique<SchedulePlan>(std::move(plan));
    schedule_pages_ = static_cast<int>(plan_->pages.size());
    pages_ = schedule_pages_ + static_cast<int>(document_.sheets.size());
}

bool DocumentPages::draw_next() {
    if (failed_ || finished()) return false;
    // Without a plan the page is begun in the schedule's size, because the first page is planned
    // and drawn as a schedule page.
    const bool schedule = !planned() || drawn_ < schedule_pages_;
    Canvas* canvas = sink_.begin_page(schedule ? schedule_page : sheet_page);
    if (!canvas) {
        failed_ = true;
        return false;
    }
    // Without a plan, the first page's canvas measures the schedule, so that
    // the page count is known before the first page number is written.
    if (!planned()) take_plan(plan_schedule(*canvas, document_.head, document_.rows, language_, schedule_page));
    // drawn_ advances only once the page is drawn, so a refused begin_page leaves the count where
    // it was.
    const int number = drawn_ + 1;
    if (drawn_ < schedule_pages_) {
        draw_schedule_page(*canvas, *plan_, static_cast<std::size_t>(drawn_), number, pages_);
    } else {
        // With 3 schedule pages, the fourth page (drawn_ 3) draws sheets[0].
        const DocumentSheet& sheet = document_.sheets[static_cast<std::size_t>(drawn_ - schedule_pages_)];
        const SheetFrame frame{document_.head.name, sheet.position, number, pages_, sheet.name, sheet.quantity};
        draw_datasheet(*canvas, sheet_kind(sheet.family, language_), options_, sheet_page, sheet.records,
                       document_.head.object, document_.date_text, frame);
    }
    drawn_ = number;
    return true;
}

int draw_project_document(PageSink& sink, const ProjectDocument& document, Language language,
                          const PrintOptions& options) {
    DocumentPages pages(sink, document, language, options);
    // Stops at the first page the sink refuses and returns 0; the pages drawn before it stay in
    // the sink.
    while (!pages.finished())
        if (!pages.draw_next()) return 0;
    return pages.pages();
}

}  // namespace print
