// SPDX-License-Identifier: MIT
#include "export/schedule_rows.hpp"

namespace exporting {

namespace {

// Maps the project's family onto print's. It returns empty when the position has no family, and
// project_document then makes no sheet for it. The return after the switch covers a value outside
// the four named enumerators.
std::optional<print::Family> print_family(const project::ComputedPosition& c) {
    if (!c.family) return std::nullopt;
    switch (*c.family) {
        case project::PositionFamily::blx:
            return print::Family::blx;
        case project::PositionFamily::blxv:
            return print::Family::blxv;
        case project::PositionFamily::dmq:
            return print::Family::dmq;
        case project::PositionFamily::dmqk:
            return print::Family::dmqk;
    }
    return std::nullopt;
}

}  // namespace

// The brace list fills print::ProjectHead's fields by position: name, object, planner, date, note.
print::ProjectHead project_head(const project::Head& head) {
    return {head.name, head.object, head.planner, head.date, head.note};
}

std::string type_name(const project::ComputedPosition& computed) {
    if (!computed.family) return {};
    switch (*computed.family) {
        case project::PositionFamily::blx:
            return "BLX";
        case project::PositionFamily::blxv:
            return "BLXV";
        case project::PositionFamily::dmq:
            return "DMQ";
        case project::PositionFamily::dmqk:
            return "DMQ-K";
    }
    return {};
}

print::ScheduleRow schedule_row(const project::Position& position, const project::ComputedPosition* computed) {
    print::ScheduleRow row;
    row.number = position.number;
    row.name = position.name;
    row.quantity = position.quantity;
    // Without a result, only number, name and quantity are set, along with the fixed message in
    // both languages. Every other field keeps the default that print::ScheduleRow gives it.
    if (!computed) {
        row.message = "Die Position wurde nicht berechnet.";
        row.message_en = "The position was not calculated.";
        return row;
    }
    const project::ComputedPosition& c = *computed;
    row.ok = c.ok;
    row.message = c.message;
    row.message_en = c.message_en;
    // Only a row that computed gets the warnings as its note. A faulty row's note stays empty, and
    // its message column shows the message instead.
    if (c.ok) {
        row.note = project::joined_warnings(c.warnings);
        row.note_en = project::joined_warnings(c.warnings_en);
    }
    row.type = type_name(c);
    row.designation = c.designation;
    // DMQ and DMQ-K are round, so the schedule fills their diameter columns and leaves width and
    // height empty. A position with no family compares unequal to both and counts as not round.
    row.round = c.family == project::PositionFamily::dmq || c.family == project::PositionFamily::dmqk;
    row.width = c.width;
    row.height = c.height;
    row.diameter = c.diameter;
    row.outer_diameter = c.outer_diameter;
    row.length = c.length;
    row.volume_flow = c.volume_flow;
    row.c0 = c.c0;
    row.c_spalt = c.c_spalt;
    row.dpv = c.dpv;
    row.lw = c.lw;
    row.de = c.de;
    row.m_pvc = c.m_pvc;
    row.m_pps = c.m_pps;
    return row;
}

std::vector<print::ScheduleRow> schedule_rows(const project::Project& project,
                                              std::span<const project::ComputedPosition> computed) {
    std::vector<print::ScheduleRow> rows;
    rows.reserve(project.positions.size());
    for (std::size_t i = 0; i < project.positions.size(); ++i)
        rows.push_back(schedule_row(project.positions[i], i < computed.size() ? &computed[i] : nullptr));
    return rows;
}

print::ProjectDocument project_document(const project::Project& project,
                                        std::span<const project::ComputedPosition> computed,
                                        const std::string& today) {
    print::ProjectDocument document;
    document.head = project_head(project.head);
    document.rows = schedule_rows(project, computed);
    document.date_text = project.head.date.empty() ? today : project.head.date;
    // The loop stops at the shorter of the two lists. A faulty result, or one without a family,
    // gets a row in the schedule but no datasheet.
    for (std::size_t i = 0; i < project.positions.size() && i < computed.size(); ++i) {
        const project::ComputedPosition& c = computed[i];
        const auto family = print_family(c);
        if (!c.ok || !family) continue;
        // The position's number, name and quantity come from the project at the same index as the
        // result, so sheets keep the project's order.
        document.sheets.push_back({*family, print::SheetRecords(c.splitter, c.splitter, c.dmq, c.dmqk, c.volume_flow),
                                   project.positions[i].number, project.positions[i].name,
                                   project.positions[i].quantity});
    }
    return document;
}

}  // namespace exporting
