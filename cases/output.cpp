// SPDX-License-Identifier: MIT
// Writing a case's result: the JSON object and the readable summary.

#include <span>
#include <vector>

#include "calc/catalog.hpp"
#include "calc/numeric.hpp"
#include "case.hpp"
#include "json_writer.hpp"

namespace silencer_cli {

namespace {

using presentation::TextId;

// ---------------------------------------------------------------------------
// Warnings. A warning is a list of lines as the panel shows them; the JSON
// output writes each warning as one string, its lines joined by spaces.

constexpr const char* flow_warning_lines[] = {presentation::volume_flow_warning_text};
constexpr const char* dmqk_length_warning_lines[] = {presentation::pod_length_warning_text};
// The interpolated attenuation tables of the variable splitter are fitted
// only up to these gap widths.
constexpr const char* gap_width_warning_lines[] = {"maximale Spaltweite:",
                                                   "  BLX 100 --> 100 mm",
                                                   "  BLX 200 --> 260 mm",
                                                   "  BLX 240 --> 260 mm",
                                                   "  BLX 300 --> 260 mm",
                                                   "Bei größeren Spaltweiten können durch die",
                                                   "Interpolationen irreale Dämpfungswerte auftreten!"};
constexpr const char* dmq_info_lines[] = {presentation::dmq_not_sensible_text};
constexpr const char* dmqk_info_lines[] = {presentation::dmqk_not_sensible_text};

// The warnings a project's position can have, in English.
constexpr const char* flow_warning_english[] = {presentation::volume_flow_warning_english};
constexpr const char* dmqk_length_warning_english[] = {presentation::pod_length_warning_english};
constexpr const char* gap_width_warning_english[] = {"maximum gap width:",
                                                     "  BLX 100 --> 100 mm",
                                                     "  BLX 200 --> 260 mm",
                                                     "  BLX 240 --> 260 mm",
                                                     "  BLX 300 --> 260 mm",
                                                     "With larger gap widths, the interpolation",
                                                     "can give unrealistic attenuation values!"};

using Lines = std::span<const char* const>;

struct Warnings {
    std::array<Lines, 4> items{};
    std::size_t count = 0;
    // Appends a span without a bounds check. collect_warnings adds at most three per case (the
    // flow warning plus up to two for the family), which fits in the four slots.
    void add(Lines lines) { items[count++] = lines; }
    auto begin() const { return items.begin(); }
    // Ends at `count`, so range-for loops visit only the warnings that were added, not the empty
    // slots after them.
    auto end() const { return items.begin() + static_cast<std::ptrdiff_t>(count); }
};

// Warnings in the order the JSON lists them. The failed gap check of the
// variable splitter is one of them: its results are not meaningful then.
// In English (`english`) for the silencer families, which a project's
// positions have; the proposal's notes are German only.
Warnings collect_warnings(const Request& r, const presentation::Engine& e, const Results& res, bool english = false) {
    // Built fresh on each call from the engine's current flags. The JSON, the text and the warning
    // lists therefore all see the same set in the same order.
    Warnings w;
    // The flow warning comes first for every family that has one. It is the only warning
    // text_propose repeats, because the proposal's info texts are printed under their grids.
    if (res.flow_warning) w.add(english ? Lines(flow_warning_english) : Lines(flow_warning_lines));
    switch (r.family) {
        case Family::blxv:
            // gap_ok false means the gap check failed. Its two hint lines are added here so the
            // JSON lists them. text_blxv prints them in the body instead and skips them in its
            // warning block.
            if (!e.blxv_view.gap_ok)
                w.add(english ? Lines(presentation::blxv_gap_check_english) : Lines(presentation::blxv_gap_check_texts));
            if (e.blxv_view.gap_warning) w.add(english ? Lines(gap_width_warning_english) : Lines(gap_width_warning_lines));
            break;
        case Family::dmqk:
            if (e.dmqk_length_warning)
                w.add(english ? Lines(dmqk_length_warning_english) : Lines(dmqk_length_warning_lines));
            break;
        case Family::propose:
            // These info lines have no English form, so a proposal gives German text even when
            // `english` is true.
            if (e.proposal.dmq_not_sensible) w.add(dmq_info_lines);
            if (e.proposal.dmqk_not_sensible) w.add(dmqk_info_lines);
            break;
        // The levels and splitter_price families never get warnings; write_json also omits the
        // "warnings" key for them.
        default:
            break;
    }
    return w;
}

// Joins a warning's lines into one string with single spaces. Leading blanks are stripped from
// every line but the first, so "maximum gap width:" and "  BLX 100 --> 100 mm" become "maximum gap
// width: BLX 100 --> 100 mm".
void join_lines(std::string& out, Lines lines) {
    // An empty span appends nothing, and the first line keeps its leading blanks.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (i) {
            out.push_back(' ');
            while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        }
        out.append(line);
    }
}

// ---------------------------------------------------------------------------
// JSON

void json_bands(JsonWriter& w, const std::array<double, 8>& de) {
    w.key("de");
    w.begin_array();
    // Writes all eight values in the array's order, one per octave band.
    for (double v : de) w.number(v);
    w.end_array();
}

// Control names as JSON keys (quotes and colon included) and their price
// flags, made once: every batch case writes a few dozen of them.
struct TextKey {
    std::string key;
    bool price;
};
// The function-local static is built on the first call and then reused. C++ makes its
// initialization happen once even with concurrent callers.
const std::array<TextKey, presentation::text_count>& text_keys() {
    static const auto keys = [] {
        std::array<TextKey, presentation::text_count> k{};
        for (int i = 0; i < presentation::text_count; ++i) {
            const auto id = static_cast<TextId>(i);
            // The key is stored already quoted and with its colon, e.g. name x gives "\"x\":", so
            // string_member can write it as raw bytes. This assumes the control names need no JSON
            // escaping.
            k[static_cast<std::size_t>(i)] = {std::string("\"") + presentation::text_name(id) + "\":",
                                              presentation::is_price_text(id)};
        }
        return k;
    }();
    return keys;
}

// `range` is inclusive at both ends, so both range.first and range.last are written. Price texts
// are left out unless `internal` is set.
void json_texts(JsonWriter& w, const presentation::Texts& texts, presentation::TextRange range, bool internal) {
    const auto& keys = text_keys();
    w.key("texts");
    w.begin_object();
    for (int i = static_cast<int>(range.first); i <= static_cast<int>(range.last); ++i) {
        const TextKey& k = keys[static_cast<std::size_t>(i)];
        if (!internal && k.price) continue;
        w.string_member(k.key, texts[static_cast<TextId>(i)]);
    }
    w.end_object();
}

// `scratch` is reused across warnings, and across cases by the caller, so joining does not
// allocate a new string for each warning.
void json_warnings(JsonWriter& w, const Warnings& warnings, std::string& scratch) {
    w.key("warnings");
    w.begin_array();
    for (Lines lines : warnings) {
        // Clearing is needed because join_lines only appends. Without it, each warning would also
        // carry the text of the ones before it.
        scratch.clear();
        join_lines(scratch, lines);
        w.string(scratch);
    }
    w.end_array();
}

// `flow_calculated`: false when the variable splitter's gap check failed;
// its velocities, pressure loss, self-noise and bands were not calculated
// and are null (a 0 would read as a silencer with no attenuation).
void json_splitter(JsonWriter& w, const calc::SplitterState& s, bool fixed, bool internal, bool flow_calculated = true) {
    // Geometry and counts are always written. Only the flow-dependent values below can become
    // null.
    w.number("b", s.b);
    w.number("h", s.h);
    w.number("l", s.l);
    w.number("d_kul", s.splitter_thickness);
    w.number("spalt", s.gap);
    w.integer("n_kul", s.n_kul);
    // Writes a key followed by null rather than dropping the key, so every consumer sees the same
    // set of keys whether or not the gap check passed.
    auto flow_value = [&](std::string_view key, double v) {
        if (flow_calculated) {
            w.number(key, v);
        } else {
            w.key(key);
            w.null();
        }
    };
    flow_value("c0", s.c0);
    flow_value("c_spalt", s.c_spalt);
    flow_value("dpv", s.dpv);
    flow_value("zeta_ein", s.zeta_ein);
    flow_value("zeta_l", s.zeta_l);
    flow_value("lw", s.lw);
    // Only BLX passes `fixed` as true. BLXV output never has lw1..lw4, even when its gap check
    // passed.
    if (fixed) {
        w.number("lw1", s.lw1);
        w.number("lw2", s.lw2);
        w.number("lw3", s.lw3);
        w.number("lw4", s.lw4);
    }
    // The band array follows the same rule as flow_value: when the gap check failed, "de" is null
    // instead of an array of eight numbers.
    if (flow_calculated) {
        json_bands(w, s.de);
    } else {
        w.key("de");
        w.null();
    }
    w.number("m_pvc", s.m_pvc);
    w.number("m_pps", s.m_pps);
    // Purchase prices and installation are written only for internal requests. Masses and the
    // designation are always written.
    if (internal) {
        w.number("bp_pvc", s.bp_pvc);
        w.number("bp_pvc_rahmen", s.bp_pvc_rahmen);
        w.number("montage", s.installation_price);
        w.number("bp_ppsx", s.bp_ppsx);
        w.number("bp_ppsx_rahmen", s.bp_ppsx_rahmen);
    }
    w.string("bezeichnung", s.designation);
}

// Bands, masses and (internal) prices, in the same order for both
// cylindrical silencers.
template <class CylinderState>
void json_cylinder_results(JsonWriter& w, const CylinderState& s, bool internal) {
    // Callers write dn, l, da and their own fields before this, so the shared tail always comes
    // last in the object.
    json_bands(w, s.de);
    w.number("m_pvc", s.m_pvc);
    w.number("m_pps", s.m_pps);
    if (internal) {
        w.number("bp_pps", s.bp_pps);
        w.number("bp_ppsx", s.bp_ppsx);
        w.number("montage", s.installation_price);
    }
}

template <typename Row, std::size_t N, typename WriteRow>
void json_rows(JsonWriter& w, const char* key, const std::array<Row, N>& rows, bool absent, WriteRow write_row) {
    w.key(key);
    if (absent) {
        w.null();
        return;
    }
    w.begin_array();
    // Each row becomes a nested array whose values are written by `write_row` in a fixed position
    // order. A reader must index by position, because the rows carry no keys.
    for (const Row& row : rows) {
        w.begin_array();
        write_row(row);
        w.end_array();
    }
    w.end_array();
}

void json_proposal(JsonWriter& w, const calc::Proposal& p) {
    // BLX rows are never marked absent. Only the two pipe silencers can be judged not sensible.
    json_rows(w, "blx", p.blx_rows, false, [&w](const calc::BlxProposalRow& r) {
        w.integer(r.variant);
        w.number(r.b);
        w.number(r.h);
        w.number(r.l);
        w.number(r.de250);
        w.number(r.dpv);
    });
    json_rows(w, "dmq", p.dmq_rows, p.dmq_not_sensible, [&w](const calc::DmqProposalRow& r) {
        w.integer(r.packing);
        w.number(r.dn);
        w.number(r.da);
        w.number(r.l);
        w.number(r.de250);
        w.number(r.dpv);
    });
    json_rows(w, "dmqk", p.dmqk_rows, p.dmqk_not_sensible, [&w](const calc::DmqkProposalRow& r) {
        w.number(r.dn);
        w.number(r.da);
        w.number(r.l);
        w.number(r.de250);
        w.number(r.dpv);
    });
}

// ---------------------------------------------------------------------------
// Text

void line(std::string& out, std::string_view text) {
    // Every text line ends with '\n', so the output never needs a separator added later.
    out.append(text);
    out.push_back('\n');
}

void text_lines(std::string& out, const presentation::Texts& texts, std::initializer_list<TextId> ids) {
    // Texts are printed in the order the ids are listed here, not in the order of their numbers.
    for (TextId id : ids) line(out, texts[id]);
}

// Characters on screen: UTF-8 continuation bytes take no column.
std::size_t display_width(std::string_view s) {
    // Counts bytes that are not of the form 10xxxxxx. For "ü" (0xC3 0xBC) only the lead byte
    // counts, so the width is 1.
    std::size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

void pad_left(std::string& out, std::string_view s, std::size_t width) {
    const std::size_t w = display_width(s);
    // No padding when the text is already as wide or wider; the text is then written whole, and
    // the columns after it shift right.
    if (w < width) out.append(width - w, ' ');
    out.append(s);
}

// The eight band fields under the octave-band header; each value is
// right-aligned under its band (the values are whole dB, at most 2 digits).
void text_bands(std::string& out, const presentation::Texts& texts, const std::array<TextId, 8>& ids) {
    // The band labels also set the column widths: each value is padded to its label's length.
    static constexpr std::array<std::string_view, 8> bands{"63", "125", "250", "500", "1k", "2k", "4k", "8k"};
    line(out, "Einfügungsdämpfung De:");
    out.append("  f/Hz  ");
    // The header line is "  f/Hz  63 125 250 ...". The separator spaces before each label are
    // matched by those before each value below.
    for (std::size_t i = 0; i < 8; ++i) {
        if (i) out.push_back(' ');
        out.append(bands[i]);
    }
    out.append("\n  De/dB ");
    for (std::size_t i = 0; i < 8; ++i) {
        if (i) out.push_back(' ');
        // Example: under "125" (width 3), the value "8" becomes "  8". Under "1k" (width 2), "12"
        // is written unpadded.
        pad_left(out, texts[ids[i]], bands[i].size());
    }
    out.push_back('\n');
}

void text_flow(std::string& out, const Request& r) {
    // Uses the flow field exactly as the request gave it, not a recomputed value.
    out.append("Volumenstrom = ").append(r[Field::flow].core).append(" m³/h\n");
}

// `skip` names a warning already printed in the body. It is matched by pointer identity with its
// array, not by comparing text. The default empty span has a null data pointer, which no warning
// array has, so nothing is skipped.
void text_warnings(std::string& out, const Warnings& warnings, Lines skip = {}) {
    bool first = true;
    for (Lines lines : warnings) {
        if (lines.data() == skip.data()) continue;
        // One blank line separates the body from the warning block, and only when at least one
        // warning is printed.
        if (first) out.push_back('\n');
        first = false;
        for (const char* l : lines) line(out, l);
    }
}

void text_grid(std::string& out, const char* title, const presentation::Grid& g) {
    line(out, title);
    std::array<std::size_t, 16> width{};
    // Caps the table at 16 columns, the size of `width`. Any columns past that are not printed.
    const int cols = std::min(g.cols(), static_cast<int>(width.size()));
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < g.rows(); ++r)
            width[static_cast<std::size_t>(c)] = std::max(width[static_cast<std::size_t>(c)], display_width(g.cell(c, r)));
    for (int r = 0; r < g.rows(); ++r) {
        bool empty = true;
        // A row whose cells are all empty prints as a bare newline, keeping the grid's row count.
        for (int c = 0; c < cols; ++c) empty = empty && g.cell(c, r).empty();
        if (!empty) {
            for (int c = 0; c < cols; ++c) {
                // Skips columns whose cells are all empty, so they add no two-space gap.
                if (width[static_cast<std::size_t>(c)] == 0) continue;  // a column never filled
                out.append("  ");
                pad_left(out, g.cell(c, r), width[static_cast<std::size_t>(c)]);
            }
            while (!out.empty() && out.back() == ' ') out.pop_back();
        }
        out.push_back('\n');
    }
}

void text_blx(std::string& out, const Request& r, const presentation::Engine& e, const Results& res) {
    const presentation::Texts& t = e.texts;
    line(out, t[TextId::blx_designation]);
    text_flow(out, r);
    // `res.variant` indexes the catalog's variant labels, so it must lie within blx_variant_texts.
    out.append("Kulisse/Spalt = ").append(calc::blx_variant_texts[static_cast<std::size_t>(res.variant)]);
    out.append(" mm, ").append(t[TextId::blx_splitter_count]).push_back('\n');
    text_lines(out, t,
               {TextId::blx_inlet_velocity, TextId::blx_gap_velocity, TextId::blx_pressure_loss, TextId::blx_self_noise,
                TextId::blx_self_noise_1, TextId::blx_self_noise_2, TextId::blx_self_noise_3, TextId::blx_self_noise_4});
    // Band values come from the panel's text fields, not from the numbers in e.BLX, so the text
    // shows the values as they were formatted there.
    text_bands(out, t, presentation::blx_band_texts);
    text_lines(out, t, {TextId::blx_mass_pvc, TextId::blx_mass_pps});
    if (r.internal)
        text_lines(out, t,
                   {TextId::blx_price_pvc, TextId::blx_price_pvc_frame, TextId::blx_price_ppsx, TextId::blx_price_ppsx_frame,
                    TextId::blx_installation_price});
    // Wherever collect_warnings is called, it is given the same request, engine and results that
    // produced this body.
    text_warnings(out, collect_warnings(r, e, res));
}

void text_blxv(std::string& out, const Request& r, const presentation::Engine& e, const Results& res) {
    const presentation::Texts& t = e.texts;
    line(out, t[TextId::blxv_designation]);
    text_flow(out, r);
    out.append("Kulissenanzahl = ").append(r[Field::splitters].core).push_back('\n');
    out.append(t[TextId::blxv_gap]).append(" mm\n");
    // Velocities, pressure loss, self-noise and bands are printed only when the gap check passed.
    // Otherwise the two hint lines take their place.
    if (e.blxv_view.gap_ok) {
        text_lines(out, t, {TextId::blxv_inlet_velocity, TextId::blxv_gap_velocity, TextId::blxv_pressure_loss, TextId::blxv_self_noise});
        text_bands(out, t, presentation::blxv_band_texts);
    } else {
        // No flow path: the panel shows the two hints instead of results.
        for (const char* l : presentation::blxv_gap_check_texts) line(out, l);
    }
    text_lines(out, t, {TextId::blxv_mass_pvc, TextId::blxv_mass_pps});
    if (r.internal)
        text_lines(out, t,
                   {TextId::blxv_price_pvc, TextId::blxv_price_pvc_frame, TextId::blxv_price_ppsx, TextId::blxv_price_ppsx_frame,
                    TextId::blxv_installation_price});
    // Passing blxv_gap_check_texts stops the gap-check hints, printed above when gap_ok is false,
    // from appearing a second time among the warnings.
    text_warnings(out, collect_warnings(r, e, res), presentation::blxv_gap_check_texts);
}

void text_dmq(std::string& out, const Request& r, const presentation::Engine& e, const Results& res) {
    const presentation::Texts& t = e.texts;
    line(out, t[TextId::dmq_designation]);
    text_flow(out, r);
    // `res.packing` indexes the packing labels and must lie within dmq_packing_texts.
    out.append("Packung = ").append(calc::dmq_packing_texts[static_cast<std::size_t>(res.packing)]).push_back('\n');
    text_lines(out, t, {TextId::dmq_outer_diameter, TextId::dmq_inlet_velocity, TextId::dmq_pressure_loss});
    text_bands(out, t, presentation::dmq_band_texts);
    text_lines(out, t, {TextId::dmq_mass_pvc, TextId::dmq_mass_pps});
    if (r.internal) text_lines(out, t, {TextId::dmq_price_pps, TextId::dmq_price_ppsx, TextId::dmq_installation_price});
    text_warnings(out, collect_warnings(r, e, res));
}

void text_dmqk(std::string& out, const Request& r, const presentation::Engine& e, const Results& res) {
    const presentation::Texts& t = e.texts;
    line(out, t[TextId::dmqk_designation]);
    text_flow(out, r);
    line(out, t[TextId::dmqk_outer_diameter]);
    out.append("Kerndurchmesser = ");
    // The core diameter and area ratio are taken from the engine's DMQK state, not from panel
    // texts, and formatted here.
    calc::append_fixed(out, e.DMQK.di, 5, 0);
    out.append(" mm\nFlächenverhältnis phi = ");
    calc::append_fixed(out, e.DMQK.phi, 3, 2);
    out.push_back('\n');
    text_lines(out, t, {TextId::dmqk_inlet_velocity, TextId::dmqk_pressure_loss, TextId::dmqk_self_noise});
    text_bands(out, t, presentation::dmqk_band_texts);
    text_lines(out, t, {TextId::dmqk_mass_pvc, TextId::dmqk_mass_pps});
    if (r.internal) text_lines(out, t, {TextId::dmqk_price_pps, TextId::dmqk_price_ppsx, TextId::dmqk_installation_price});
    text_warnings(out, collect_warnings(r, e, res));
}

void text_propose(std::string& out, const Request& r, const presentation::Engine& e, const Results& res) {
    const calc::Proposal& p = e.proposal;
    // The header echoes the requested flow as given. The three grids follow, separated by blank
    // lines.
    out.append("Größenvorschlag für ").append(r[Field::flow].core).append(" m³/h\n\n");
    const presentation::ProposalGrids& g = e.proposal_grids;
    text_grid(out, "Kulissenschalldämpfer BLX", g.blx);
    out.push_back('\n');
    text_grid(out, "Rohrschalldämpfer DMQ", g.dmq);
    // The not-sensible note goes directly under the DMQ grid. That is why the flow warning below
    // is the only one added.
    if (p.dmq_not_sensible) line(out, presentation::dmq_not_sensible_text);
    out.push_back('\n');
    text_grid(out, "Rohrschalldämpfer mit Kern DMQ-K", g.dmqk);
    if (p.dmqk_not_sensible) line(out, presentation::dmqk_not_sensible_text);
    // The info texts stand under their grids already.
    if (res.flow_warning) {
        // Only the German flow warning is collected, so text_warnings prints just it, under one
        // blank line.
        Warnings w;
        w.add(flow_warning_lines);
        text_warnings(out, w);
    }
}

}  // namespace

// Opens one object, writes the fields of the request's family, then adds a "warnings" array for
// the calculating families. The result is a single JSON object.
void write_json(const Request& r, const presentation::Engine& e, const Results& res, std::string& out) {
    JsonWriter w(out);
    // Shared by all warnings of this case, so joining them reuses one buffer.
    std::string scratch;
    w.begin_object();
    switch (r.family) {
        case Family::blx:
            json_splitter(w, e.BLX, true, r.internal);
            json_texts(w, e.texts, presentation::blx_text_range, r.internal);
            break;
        case Family::blxv:
            // The gap_ok flag decides whether the flow values are written as numbers or as nulls.
            // It is also written as its own member right after.
            json_splitter(w, e.BLXV, false, r.internal, e.blxv_view.gap_ok);
            w.boolean("gap_ok", e.blxv_view.gap_ok);
            w.boolean("gap_warning", e.blxv_view.gap_warning);
            json_texts(w, e.texts, presentation::blxv_text_range, r.internal);
            break;
        case Family::dmq: {
            const calc::DmqState& s = e.DMQ;
            w.number("dn", s.dn);
            w.number("l", s.l);
            w.number("da", s.da);
            // The prefix is the only string member DMQ writes before its bands and masses.
            w.string("prefix", s.prefix);
            w.number("c0", s.c0);
            w.number("dpv", s.dpv);
            json_cylinder_results(w, s, r.internal);
            json_texts(w, e.texts, presentation::dmq_text_range, r.internal);
            break;
        }
        case Family::dmqk: {
            const calc::DmqkState& s = e.DMQK;
            w.number("dn", s.dn);
            w.number("l", s.l);
            w.number("da", s.da);
            w.number("di", s.di);
            w.number("phi", s.phi);
            w.number("c0", s.c0);
            w.number("dpv", s.dpv);
            w.number("lw", s.lw);
            json_cylinder_results(w, s, r.internal);
            // The pod prices exist only for DMQK. They come after the shared cylinder results and
            // only for internal requests.
            if (r.internal) {
                w.number("pod_pps", s.pod_pps);
                w.number("pod_ppsx", s.pod_ppsx);
            }
            w.boolean("length_warning", e.dmqk_length_warning);
            json_texts(w, e.texts, presentation::dmqk_text_range, r.internal);
            break;
        }
        case Family::propose:
            // Proposal output has no "texts" object. Its rows and flags are written directly.
            json_proposal(w, e.proposal);
            break;
        case Family::levels:
            w.number("total", res.level_sum.total);
            w.string("text", res.level_sum.text);
            break;
        case Family::splitter_price:
            // This tool exists to show the price of a loose splitter: always.
            w.number("pvc", res.price.pvc);
            w.number("ppsx", res.price.ppsx);
            // A fixed "texts" object with two keys, built here rather than from a text range,
            // because this family has no panel text range.
            w.key("texts");
            w.begin_object();
            w.string("lab_bp_kulisse", res.price.text_pvc);
            w.string("lab_bp_kulisse_x", res.price.text_ppsx);
            w.end_object();
            break;
    }
    // Must be skipped for the two non-calculating families. collect_warnings would also give them
    // none, but this keeps the key out of their JSON.
    if (r.family != Family::levels && r.family != Family::splitter_price)
        json_warnings(w, collect_warnings(r, e, res), scratch);
    w.end_object();
}

// Appends to `out` without clearing it, so a caller can collect several cases in one string.
void write_text(const Request& r, const presentation::Engine& e, const Results& res, std::string& out) {
    switch (r.family) {
        case Family::blx: text_blx(out, r, e, res); break;
        case Family::blxv: text_blxv(out, r, e, res); break;
        case Family::dmq: text_dmq(out, r, e, res); break;
        case Family::dmqk: text_dmqk(out, r, e, res); break;
        case Family::propose: text_propose(out, r, e, res); break;
        case Family::levels:
            out.append("Summenpegel = ").append(res.level_sum.text).append(" dB\n");
            break;
        case Family::splitter_price:
            // Echoes the splitter's thickness, height and length as given in the request, then
            // both price texts.
            out.append("Kulisse ").append(r[Field::thickness].core).append(" x ");
            out.append(r[Field::height].core).append(" x ").append(r[Field::length].core).append(" mm\n");
            line(out, res.price.text_pvc);
            line(out, res.price.text_ppsx);
            break;
    }
}

// Gives one German string per warning, each joined with spaces, in the same order as the JSON
// array.
std::vector<std::string> warning_texts(const Request& r, const presentation::Engine& e, const Results& res) {
    std::vector<std::string> texts;
    // emplace_back returns the new empty string, and join_lines fills it in place.
    for (Lines lines : collect_warnings(r, e, res)) join_lines(texts.emplace_back(), lines);
    return texts;
}

std::vector<std::string> warning_texts_english(const Request& r, const presentation::Engine& e, const Results& res) {
    std::vector<std::string> texts;
    // The English flag changes only the flow, gap and DMQK length warnings. Proposal info texts
    // stay German.
    for (Lines lines : collect_warnings(r, e, res, true)) join_lines(texts.emplace_back(), lines);
    return texts;
}

// Prefixes each joined warning with "Warnung: " and ends it with a newline, one line per warning.
void write_warning_lines(const Request& r, const presentation::Engine& e, const Results& res, std::string& out) {
    for (Lines lines : collect_warnings(r, e, res)) {
        out.append("Warnung: ");
        join_lines(out, lines);
        while (out.back() == ' ') out.pop_back();
        out.push_back('\n');
    }
}

// Writes an object whose only member is "error" with the message as its string value, escaped by
// JsonWriter. The caller adds the line break.
void write_error_json(std::string_view message, std::string& out) {
    JsonWriter w(out);
    w.begin_object();
    w.string("error", message);
    w.end_object();
}

}  // namespace silencer_cli
