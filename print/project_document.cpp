#include "print/project_document.hpp"

namespace print {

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

int draw_project_document(PageSink& sink, const ProjectDocument& document, Language language,
                          const PrintOptions& options) {
    // The first page's canvas measures the schedule, so that the page count
    // is known before the first page number is written.
    Canvas* canvas = sink.begin_page(schedule_page);
    if (!canvas) return 0;
    const SchedulePlan plan = plan_schedule(*canvas, document.head, document.rows, language, schedule_page);
    const int schedule_pages = static_cast<int>(plan.pages.size());
    const int pages = schedule_pages + static_cast<int>(document.sheets.size());
    for (int i = 0; i < schedule_pages; ++i) {
        if (i > 0 && !(canvas = sink.begin_page(schedule_page))) return 0;
        draw_schedule_page(*canvas, plan, static_cast<std::size_t>(i), i + 1, pages);
    }
    int number = schedule_pages;
    for (const DocumentSheet& sheet : document.sheets) {
        if (!(canvas = sink.begin_page(sheet_page))) return 0;
        ++number;
        const SheetFrame frame{document.head.name, sheet.position, number, pages};
        draw_datasheet(*canvas, sheet_kind(sheet.family, language), options, sheet_page, sheet.records,
                       document.head.object, document.date_text, frame);
    }
    return pages;
}

}  // namespace print
