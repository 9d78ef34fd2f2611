// SPDX-License-Identifier: MIT
#include "project/positions.hpp"

#include "cases/batch_line.hpp"
#include "presentation/messages.hpp"

namespace project {

namespace {

using silencer_cli::Family;

std::optional<PositionFamily> position_family(std::string_view key) {
    if (key == "blx") return PositionFamily::blx;
    if (key == "blxv") return PositionFamily::blxv;
    if (key == "dmq") return PositionFamily::dmq;
    if (key == "dmqk") return PositionFamily::dmqk;
    return std::nullopt;
}

void splitter_results(ComputedPosition& c, const calc::SplitterState& s) {
    c.width = s.b;
    c.height = s.h;
    c.length = s.l;
    c.c0 = s.c0;
    c.c_spalt = s.c_spalt;
    c.dpv = s.dpv;
    c.lw = s.lw;
    c.de = s.de;
    c.m_pvc = s.m_pvc;
    c.m_pps = s.m_pps;
    c.splitter = s;
}

template <class CylinderState>
void cylinder_results(ComputedPosition& c, const CylinderState& s) {
    c.diameter = s.dn;
    c.outer_diameter = s.da;
    c.length = s.l;
    c.c0 = s.c0;
    c.dpv = s.dpv;
    c.de = s.de;
    c.m_pvc = s.m_pvc;
    c.m_pps = s.m_pps;
}

}  // namespace

PositionCalculator::PositionCalculator() : context_(std::make_unique<silencer_cli::LineContext>()) {}
PositionCalculator::~PositionCalculator() = default;

ComputedPosition PositionCalculator::compute(const Position& position) {
    ComputedPosition c;
    // The family is known as far as the file names it, also for a position
    // the calculation refuses: the schedule still shows its type.
    if (position.silencer.is_object()) {
        const auto f = position.silencer.find("family");
        if (f != position.silencer.end() && f->is_string()) {
            c.family_key = f->get<std::string>();
            c.family = position_family(c.family_key);
        }
    }
    // One line, as the batch reads it. A text the parser has read is valid
    // UTF-8; one set by a program is made valid rather than refused.
    line_ = position.silencer.dump(-1, ' ', false, Json::error_handler_t::replace);
    // The batch reads a case of at most one line's length; a larger object
    // is no silencer anyone wrote, and "line too long" would not say so.
    if (line_.size() > silencer_cli::max_batch_line) {
        const std::string size = std::to_string(line_.size()), most = std::to_string(silencer_cli::max_batch_line);
        c.message = "Das Objekt \"silencer\" ist zu groß (" + size + " Zeichen als JSON; höchstens " + most + ").";
        c.message_en = "The object \"silencer\" is too large (" + size + " characters as JSON; at most " + most + ").";
        return c;
    }
    silencer_cli::LineContext& context = *context_;
    if (!silencer_cli::run_case_json(line_, context)) {
        c.message = context.message;
        c.message_en = context.message_english;
        return c;
    }
    const silencer_cli::Request& r = context.request;
    const presentation::Engine& e = context.runner.engine();
    using presentation::TextId;
    switch (r.family) {
        case Family::blx:
            c.designation = e.texts[TextId::blx_designation];
            splitter_results(c, e.BLX);
            break;
        case Family::blxv:
            c.designation = e.texts[TextId::blxv_designation];
            if (!e.blxv_view.gap_ok) {
                // No flow path: velocities, pressure loss and bands were not
                // calculated, and the window offers no datasheet.
                c.width = e.BLXV.b;
                c.height = e.BLXV.h;
                c.length = e.BLXV.l;
                c.volume_flow = e.volume_flow;
                c.flow_warning = context.results.flow_warning;
                c.message = std::string(presentation::blxv_gap_check_texts[0]) + ' ' +
                            presentation::blxv_gap_check_texts[1];
                c.message_en = std::string(presentation::blxv_gap_check_english[0]) + ' ' +
                               presentation::blxv_gap_check_english[1];
                return c;
            }
            splitter_results(c, e.BLXV);
            break;
        case Family::dmq:
            c.designation = e.texts[TextId::dmq_designation];
            cylinder_results(c, e.DMQ);
            c.dmq = e.DMQ;
            break;
        case Family::dmqk:
            c.designation = e.texts[TextId::dmqk_designation];
            cylinder_results(c, e.DMQK);
            c.lw = e.DMQK.lw;
            c.dmqk = e.DMQK;
            c.length_warning = e.dmqk_length_warning;
            break;
        default:
            c.message = "Die Familie \"" + c.family_key +
                        "\" ist kein Schalldämpfer; eine Position braucht blx, blxv, dmq oder dmqk.";
            c.message_en = "The family \"" + c.family_key +
                           "\" is no silencer; a position needs blx, blxv, dmq or dmqk.";
            return c;
    }
    c.volume_flow = e.volume_flow;
    c.flow_warning = context.results.flow_warning;
    c.warnings = silencer_cli::warning_texts(r, e, context.results);
    c.warnings_en = silencer_cli::warning_texts_english(r, e, context.results);
    c.ok = true;
    return c;
}

std::string joined_warnings(const std::vector<std::string>& warnings) {
    std::string text;
    for (const std::string& w : warnings) {
        std::string_view t = w;
        while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
        while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
        if (t.empty()) continue;
        if (!text.empty()) {
            // A warning without a closing mark ("Volumenstrom zu groß") is
            // ended as a sentence before the next one begins.
            if (std::string_view(".!?:").find(text.back()) == std::string_view::npos) text.push_back('.');
            text.push_back(' ');
        }
        text.append(t);
    }
    return text;
}

ComputedPosition compute_position(const Position& position) { return PositionCalculator().compute(position); }

std::vector<ComputedPosition> compute_positions(const Project& project) {
    PositionCalculator calculator;
    std::vector<ComputedPosition> computed;
    computed.reserve(project.positions.size());
    for (const Position& position : project.positions) computed.push_back(calculator.compute(position));
    return computed;
}

}  // namespace project
