// SPDX-License-Identifier: MIT
// A project's document on recording pages: the schedule's pages first,
// then one datasheet per computed position with its number and the page
// numbers of the whole document; a faulty position has a row but no sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "calc/silencers.hpp"
#include "print/project_document.hpp"

using namespace print;

namespace {

struct Position {
    calc::SplitterState splitter;
    calc::DmqState dmq;
    calc::DmqkState dmqk;
};

// Three positions: a splitter silencer, a faulty one, a pod silencer.
struct ThreePositions {
    Position blx{calc::compute_splitter(5000, {calc::SplitterVariant::s240_g75, 630, 700, 1500}), {}, {}};
    Position pod{{}, {}, calc::compute_pod(2000, 400, 1000)};

    ProjectDocument document(std::size_t extra_rows = 0) const {
        ProjectDocument d;
        d.head = {"Neubau Labor", "Haus B", "Büro Süd", "13.12.2026", "Revision B\nohne Schalldämpfer im Dach"};
        d.date_text = "13.12.2026";
        ScheduleRow a;
        a.number = "1.01";
        a.name = "Zuluft";
        a.ok = true;
        a.designation = blx.splitter.designation;
        ScheduleRow b;
        b.number = "1.02";
        b.name = "Fortluft";
        b.message = "Der Volumenstrom darf nicht negativ sein.";
        b.message_en = "The volume flow must not be negative.";
        ScheduleRow c;
        c.number = "1.03";
        c.name = "Abluft";
        c.ok = true;
        c.round = true;
        d.rows = {a, b, c};
        for (std::size_t i = 0; i < extra_rows; ++i) d.rows.push_back(a);
        d.sheets.push_back(
            {Family::blx, SheetRecords(blx.splitter, blx.splitter, blx.dmq, blx.dmqk, 5000), "1.01", "Zuluft", 2});
        d.sheets.push_back(
            {Family::dmqk, SheetRecords(pod.splitter, pod.splitter, pod.dmq, pod.dmqk, 2000), "1.03", "Abluft", 1});
        return d;
    }
};

bool has_text(const RecordingCanvas& c, const std::string& s) {
    return std::any_of(c.texts.begin(), c.texts.end(), [&](const auto& t) { return t.text == s; }) ||
           std::any_of(c.labels.begin(), c.labels.end(), [&](const auto& t) { return t.text == s; });
}

bool has_prefix(const RecordingCanvas& c, const std::string& s) {
    return std::any_of(c.texts.begin(), c.texts.end(), [&](const auto& t) { return t.text.rfind(s, 0) == 0; });
}

// Refuses the page after `pages` pages.
class FailingPages : public RecordingPages {
public:
    explicit FailingPages(std::size_t pages) : limit_(pages) {}
    Canvas* begin_page(PageSize page) override {
        return pages.size() < limit_ ? RecordingPages::begin_page(page) : nullptr;
    }

private:
    std::size_t limit_;
};

}  // namespace

TEST(ProjectDocument, ScheduleThenOneSheetPerComputedPosition) {
    const ThreePositions three;
    struct Case {
        Language language;
        const char* title;
        const char* page_word;
        const char* of;
        const char* position;
        const char* sheet_title;
        const char* message;  // the faulty row's, in the document's language
        const char* note;     // the project's note under the schedule's head, on one line
        std::array<const char*, 2> heads;  // each sheet's position line, whole
    };
    for (const Case& k :
         {Case{Language::german, "Schalldämpferliste", "Seite ", " von ", " Position: ", " Kunststoff-Kulissen-Schalldämpfer",
               "Der Volumenstrom darf nicht negativ sein.", "Notiz: Revision B ohne Schalldämpfer im Dach",
               {" Position: 1.01 – Zuluft (2 Stück)   Projekt: Neubau Labor",
                " Position: 1.03 – Abluft (1 Stück)   Projekt: Neubau Labor"}},
          Case{Language::english, "Silencer schedule", "Page ", " of ", " Item: ", " Plastic Attenuator with Splitters",
               "The volume flow must not be negative.", "Note: Revision B ohne Schalldämpfer im Dach",
               {" Item: 1.01 – Zuluft (qty 2)   Project: Neubau Labor",
                " Item: 1.03 – Abluft (qty 1)   Project: Neubau Labor"}}}) {
        RecordingPages pages;
        const int count = draw_project_document(pages, three.document(), k.language, {});
        ASSERT_EQ(count, 3);
        ASSERT_EQ(pages.pages.size(), 3u);
        auto page_text = [&](int n) { return k.page_word + std::to_string(n) + k.of + "3"; };

        // The schedule: landscape, all three rows, the faulty one's message.
        const RecordingCanvas& schedule = pages.pages[0]->canvas;
        EXPECT_EQ(pages.pages[0]->size, schedule_page);
        EXPECT_GT(schedule_page.width, schedule_page.height);
        EXPECT_TRUE(has_text(schedule, k.title));
        for (const char* number : {"1.01", "1.02", "1.03"}) EXPECT_TRUE(has_text(schedule, number)) << number;
        EXPECT_TRUE(has_text(schedule, k.message));
        EXPECT_TRUE(has_text(schedule, page_text(1)));
        // The project's note under the head, its line break a blank; the
        // table below it.
        const auto note = std::find_if(schedule.labels.begin(), schedule.labels.end(),
                                       [&](const auto& t) { return t.text == k.note; });
        ASSERT_NE(note, schedule.labels.end()) << k.note;
        const auto first_row = std::find_if(schedule.labels.begin(), schedule.labels.end(),
                                            [](const auto& t) { return t.text == "1.01"; });
        ASSERT_NE(first_row, schedule.labels.end());
        EXPECT_LT(first_row->y, note->y - schedule_line_step) << "the table starts below the note";

        // The sheets: portrait, the computed positions in order, each with its
        // number, the project and its page number.
        const std::pair<const char*, const char*> sheets[] = {{"1.01", k.sheet_title},
                                                              {"1.03", " Cylindrical Plastic Attenuator with pod"}};
        for (std::size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(sheets[i].first);
            const RecordingCanvas& sheet = pages.pages[i + 1]->canvas;
            EXPECT_EQ(pages.pages[i + 1]->size, sheet_page);
            EXPECT_TRUE(has_prefix(sheet, std::string(k.position) + sheets[i].first));
            EXPECT_TRUE(has_text(sheet, k.heads[i])) << "the position's name and quantity beside its number";
            EXPECT_TRUE(has_prefix(sheet, " Obje")) << "the project's object on the object line";
            EXPECT_TRUE(has_text(sheet, page_text(static_cast<int>(i) + 2)));
            if (i == 0 || k.language == Language::english) {
                EXPECT_TRUE(has_text(sheet, sheets[i].second));
            }
            EXPECT_FALSE(has_prefix(sheet, std::string(k.position) + "1.02"));
        }
    }
}

// The page count follows the schedule's pages: with enough rows for a
// second schedule page every number after it moves on by one.
TEST(ProjectDocument, PageNumbersCountTheScheduleAsItGrows) {
    const ThreePositions three;
    RecordingCanvas measure;
    for (std::size_t extra : {std::size_t{0}, std::size_t{40}, std::size_t{100}}) {
        const ProjectDocument d = three.document(extra);
        const auto schedule_pages = plan_schedule(measure, d.head, d.rows, Language::german).pages.size();
        RecordingPages pages;
        const int count = draw_project_document(pages, d, Language::german, {});
        EXPECT_EQ(count, static_cast<int>(schedule_pages) + 2) << extra;
        ASSERT_EQ(pages.pages.size(), static_cast<std::size_t>(count));
        for (int n = 1; n <= count; ++n) {
            const std::string text = "Seite " + std::to_string(n) + " von " + std::to_string(count);
            EXPECT_TRUE(has_text(pages.pages[static_cast<std::size_t>(n - 1)]->canvas, text)) << text;
            EXPECT_EQ(pages.pages[static_cast<std::size_t>(n - 1)]->size,
                      static_cast<std::size_t>(n) <= schedule_pages ? schedule_page : sheet_page);
        }
    }
    EXPECT_GT(plan_schedule(measure, {}, three.document(100).rows, Language::german).pages.size(), 2u);
}

TEST(ProjectDocument, NoPageMeansNoDocument) {
    const ThreePositions three;
    for (std::size_t limit : {0u, 1u, 2u}) {
        FailingPages pages(limit);
        EXPECT_EQ(draw_project_document(pages, three.document(), Language::german, {}), 0) << limit;
    }
}

// Page by page, the document is the one drawn in one go: the page count is
// known from the first page on (or before it, with the schedule planned
// beforehand), each step adds one page, and a page the sink refuses ends
// the drawing for good.
TEST(ProjectDocument, PageByPageIsTheSameDocument) {
    const ThreePositions three;
    const ProjectDocument d = three.document(60);
    RecordingPages whole;
    const int count = draw_project_document(whole, d, Language::german, {});
    ASSERT_GT(count, 3);

    RecordingPages stepped;
    DocumentPages pages(stepped, d, Language::german, {});
    EXPECT_EQ(pages.pages(), 0);
    EXPECT_FALSE(pages.finished());
    for (int n = 1; n <= count; ++n) {
        ASSERT_TRUE(pages.draw_next()) << n;
        EXPECT_EQ(pages.drawn(), n);
        EXPECT_EQ(pages.pages(), count);
        EXPECT_EQ(stepped.pages.size(), static_cast<std::size_t>(n));
    }
    EXPECT_TRUE(pages.finished());
    EXPECT_FALSE(pages.draw_next()) << "nothing after the last page";
    EXPECT_EQ(stepped.pages.size(), whole.pages.size());
    const auto words = [](const RecordingCanvas& c) {
        std::vector<std::string> w;
        for (const auto& t : c.texts) w.push_back(t.text);
        for (const auto& t : c.labels) w.push_back(t.text);
        return w;
    };
    for (std::size_t i = 0; i < whole.pages.size(); ++i) {
        EXPECT_EQ(stepped.pages[i]->size, whole.pages[i]->size) << i;
        EXPECT_EQ(words(stepped.pages[i]->canvas), words(whole.pages[i]->canvas)) << i;
    }

    // With the schedule planned beforehand on a canvas of its own, the
    // page count is known before the first page, and the pages are the same.
    RecordingCanvas measure;
    RecordingPages preplanned;
    DocumentPages planned(preplanned, d, Language::german, {},
                          plan_schedule(measure, d.head, d.rows, Language::german, schedule_page));
    EXPECT_EQ(planned.pages(), count);
    while (!planned.finished()) ASSERT_TRUE(planned.draw_next());
    ASSERT_EQ(preplanned.pages.size(), whole.pages.size());
    for (std::size_t i = 0; i < whole.pages.size(); ++i) {
        EXPECT_EQ(preplanned.pages[i]->size, whole.pages[i]->size) << i;
        EXPECT_EQ(words(preplanned.pages[i]->canvas), words(whole.pages[i]->canvas)) << i;
    }

    for (std::size_t limit : {0u, 2u}) {
        SCOPED_TRACE(limit);
        FailingPages refusing(limit);
        DocumentPages broken(refusing, d, Language::german, {});
        for (std::size_t i = 0; i < limit; ++i) ASSERT_TRUE(broken.draw_next());
        EXPECT_FALSE(broken.draw_next());
        EXPECT_TRUE(broken.failed());
        EXPECT_FALSE(broken.finished());
        EXPECT_FALSE(broken.draw_next()) << "a refused page is not tried again";
        EXPECT_EQ(refusing.pages.size(), limit);
    }
}
