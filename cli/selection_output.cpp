// SPDX-License-Identifier: MIT
// What select and check write: the readable German table, one JSON
// object, CSV for a spreadsheet.

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cmath>

#include "calc/variable_splitter.hpp"
#include "calc/catalog.hpp"
#include "calc/numeric.hpp"
#include "cases/json_writer.hpp"
#include "presentation/selection_texts.hpp"
#include "selection.hpp"
#include "text_table.hpp"

namespace silencer_cli {

namespace {

// Short band labels head the octave columns of the text tables. band_hz, in the same band order,
// gives full frequencies for the CSV column names and, read back with atoi, the integer band
// number of a JSON shortfall.
constexpr std::array<const char*, 8> band_heads{"63", "125", "250", "500", "1k", "2k", "4k", "8k"};
constexpr std::array<const char*, 8> band_hz{"63", "125", "250", "500", "1000", "2000", "4000", "8000"};

// blx and blxv are the splitter families. Only they write b and h instead of dn and da, and only
// they write c_spalt in JSON.
bool is_splitter(const calc::Candidate& c) {
    return c.family == calc::CandidateFamily::blx || c.family == calc::CandidateFamily::blxv;
}

// The list item of the candidate's kind, and its JSON key: the splitter
// variant and the packing as the index their commands take, the variable
// splitter's thickness in mm; the silencer with pod has none.
const char* kind_key(const calc::Candidate& c) {
    // A nullptr result means no kind member is written at all; that is the dmqk case. The return
    // after the switch covers a value outside the listed enumerators.
    switch (c.family) {
        case calc::CandidateFamily::blx: return "variant";
        case calc::CandidateFamily::blxv: return "thickness";
        case calc::CandidateFamily::dmq: return "packing";
        case calc::CandidateFamily::dmqk: return nullptr;
    }
    return nullptr;
}

// For blxv the kind, reduced modulo 4, selects an entry of blxv_thicknesses and the splitter
// thickness is returned. Every other family returns the kind index unchanged.
double kind_value(const calc::Candidate& c) {
    if (c.family == calc::CandidateFamily::blxv) return calc::blxv_thicknesses[c.kind % 4].splitter_thickness;
    return c.kind;
}

// True if at least one of the eight band flags is set. It drives the "!" mark in the table and the
// self-noise notes.
bool any(const std::array<bool, 8>& flags) { return std::any_of(flags.begin(), flags.end(), [](bool b) { return b; }); }

// ---------------------------------------------------------------------------
// Numbers for people: fixed decimals and the decimal comma.

using text_table::fixed;
using text_table::Table;

// The shortest text that reads back as v, in fixed notation with the
// decimal comma: a number a spreadsheet takes as it is.
void append_exact(std::string& out, double v) {
    // A fixed-notation double can need more than 300 characters at extreme magnitudes, so the
    // buffer is generous. Without a precision argument, to_chars writes the shortest digits that
    // round-trip.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    // Only the written range up to r.ptr is copied, with the point swapped for a comma, e.g. 0.35
    // becomes "0,35".
    for (char* p = buf; p != r.ptr; ++p) out.push_back(*p == '.' ? ',' : *p);
}

std::string exact(double v) {
    std::string s;
    append_exact(s, v);
    return s;
}

// Used by the text table and the check header. JSON and CSV write the plain designation without
// the variant text.
std::string designation_text(const calc::Candidate& c) {
    std::string d = presentation::candidate_designation(c);
    // BLX 240 is the designation of three splitter/gap variants (a series
    // is of one variant).
    if (c.family == calc::CandidateFamily::blx) d.append(" (").append(calc::blx_variant_texts[c.kind % 4]).append(")");
    return d;
}

// The cell is "–" without a self-noise level. Otherwise the level is rounded to whole dB, e.g.
// 34.6 gives "35". The estimated marker is added when the bands were derived or the level was
// estimated, and " !" when self noise dominates in any band.
std::string self_noise_cell(const calc::Candidate& c) {
    if (!c.lw) return "–";
    std::string s = fixed(*c.lw, 0);
    if (c.self_noise_bands || c.lw_estimated) s.append(" ").append(presentation::self_noise_estimated_text);
    if (any(c.self_noise_dominates)) s.append(" !");
    return s;
}

// With an NR target, margins count NR points rather than dB, so headers, notes and units change
// wording.
bool nr_target(const SelectionInput& in) { return in.requirement.target.kind == calc::TargetKind::nr; }

// Writes one line with the exact assumption values behind the kWh/a and EUR/a figures, e.g. an
// efficiency of 0.6 prints as "0,6".
void energy_note(std::string& out, const calc::acoustics::EnergyAssumptions& e) {
    out.append(presentation::energy_assumptions_note).append(": Wirkungsgrad ").append(exact(e.efficiency));
    out.append(", ").append(exact(e.hours_per_year)).append(" h/a, ").append(exact(e.price_per_kwh));
    out.append(" EUR/kWh\n");
}

// ---------------------------------------------------------------------------
// JSON

void json_bands(JsonWriter& w, std::string_view key, const calc::acoustics::Spectrum& bands) {
    w.key(key);
    w.begin_array();
    for (double v : bands) w.number(v);
    w.end_array();
}

// The key is always written and an absent value becomes null, so every object carries the same
// keys whether or not a value exists.
void json_optional(JsonWriter& w, std::string_view key, const std::optional<double>& v) {
    w.key(key);
    if (v)
        w.number(*v);
    else
        w.null();
}

// Writes the energy assumptions as a nested object together with the explanatory note text.
void json_energy(JsonWriter& w, const calc::acoustics::EnergyAssumptions& e) {
    w.key("energy");
    w.begin_object();
    w.number("efficiency", e.efficiency);
    w.number("hours_per_year", e.hours_per_year);
    w.number("price_per_kwh", e.price_per_kwh);
    w.string("note", presentation::energy_assumptions_note);
    w.end_object();
}

// The members of one candidate (inside its object). `pareto` is left out
// for a check, which has no other candidates to compare with.
void json_candidate(JsonWriter& w, const calc::Candidate& c, bool with_source, bool internal, bool pareto) {
    w.string("family", presentation::family_key(c.family));
    // blxv writes its thickness in mm as a number, since it need not be whole. blx and dmq write
    // their index as an integer.
    if (const char* k = kind_key(c)) {
        if (c.family == calc::CandidateFamily::blxv)
            w.number(k, kind_value(c));
        else
            w.integer(k, c.kind);
    }
    // Splitters are described by width and height, every other family by the two diameters.
    if (is_splitter(c)) {
        w.number("b", c.b);
        w.number("h", c.h);
    } else {
        w.number("dn", c.dn);
        w.number("da", c.da);
    }
    w.number("l", c.l);
    w.string("designation", presentation::candidate_designation(c));
    w.number("c0", c.c0);
    if (is_splitter(c)) json_optional(w, "c_spalt", c.c_spalt);
    w.number("dpv", c.dpv);
    json_optional(w, "lw", c.lw);
    w.boolean("lw_estimated", c.lw_estimated);
    json_bands(w, "de", c.de);
    w.number("margin", c.margin);  // +inf without a requirement: null
    // One entry per octave band, null where the candidate has no margin in that band.
    w.key("band_margins");
    w.begin_array();
    for (const auto& m : c.band_margins) {
        if (m)
            w.number(*m);
        else
            w.null();
    }
    w.end_array();
    // Values that depend on the source spectrum appear only when a source was given. lw_out is
    // written as null rather than left out when absent.
    if (with_source) {
        if (c.lw_out) {
            json_bands(w, "lw_out", *c.lw_out);
        } else {
            w.key("lw_out");
            w.null();
        }
        json_optional(w, "lwa_out", c.lwa_out);
        json_optional(w, "nr", c.nr);
        json_optional(w, "lpa", c.lpa);
        // Unlike the neighbouring optional values, nr_margin is left out entirely when absent
        // instead of written as null.
        if (c.nr_margin) w.number("nr_margin", *c.nr_margin);
        // This follows the same rule as the text marker: bands derived from the dB(A) value or the
        // level estimated.
        w.boolean("self_noise_estimated", c.self_noise_bands.has_value() || c.lw_estimated);
        w.key("self_noise_dominates");
        w.begin_array();
        for (bool b : c.self_noise_dominates) w.boolean(b);
        w.end_array();
    }
    w.number("energy_kwh", c.energy.kwh_per_year);
    w.number("energy_cost", c.energy.cost_per_year);
    if (pareto) w.boolean("pareto", c.pareto);
    w.number("m_pvc", c.m_pvc);
    w.number("m_pps", c.m_pps);
    // Prices appear only with the internal option. The frame prices are left out when the
    // candidate has none.
    if (internal) {
        w.number("bp", c.price_plain);
        if (c.price_plain_frames) w.number("bp_rahmen", *c.price_plain_frames);
        w.number("bp_ppsx", c.price_ppsx);
        if (c.price_ppsx_frames) w.number("bp_ppsx_rahmen", *c.price_ppsx_frames);
        w.number("montage", c.installation_price);
    }
    // Each part of a series is written as a nested object by recursion, with with_source and
    // pareto false. Parts therefore carry neither source-level values nor a pareto flag, while the
    // internal prices follow the caller.
    if (c.is_series()) {
        w.key("series");
        w.begin_array();
        for (const calc::Candidate& part : c.parts) {
            w.begin_object();
            json_candidate(w, part, false, internal, false);
            w.end_object();
        }
        w.end_array();
    }
}

// Names are looked up by position in json_explanation, so their order must follow the indices of
// the stop counters. json_limits uses the first three of the same names.
constexpr std::array<const char*, calc::limit_kind_count> limit_keys{"max-dp", "max-velocity", "max-gap-velocity",
                                                                     "size", "model"};

// Returns "?" for a value outside the listed enumerators.
const char* shortfall_key(calc::ShortfallKind k) {
    switch (k) {
        case calc::ShortfallKind::insertion_loss: return "il";
        case calc::ShortfallKind::target_bands: return "target-bands";
        case calc::ShortfallKind::nr: return "nr";
        case calc::ShortfallKind::lwa: return "lwa";
        case calc::ShortfallKind::lpa: return "lpa";
    }
    return "?";
}

// Unset limits are written as null. The fixed model velocity limit is always written.
void json_limits(JsonWriter& w, const calc::Limits& l) {
    w.key("limits");
    w.begin_object();
    json_optional(w, "max-dp", l.pressure_loss);
    json_optional(w, "max-velocity", l.inlet_velocity);
    json_optional(w, "max-gap-velocity", l.gap_velocity);
    w.number("model-velocity", calc::model_velocity_limit);
    w.end_object();
}

// A negative band means the shortfall is not tied to one band and writes null. Otherwise the index
// picks a frequency, e.g. band 2 gives 250.
void json_shortfalls(JsonWriter& w, std::string_view key, const std::vector<calc::Shortfall>& shortfalls) {
    w.key(key);
    w.begin_array();
    for (const calc::Shortfall& s : shortfalls) {
        w.begin_object();
        w.string("target", std::string(shortfall_key(s.kind)));
        w.key("band");
        if (s.band >= 0)
            w.integer(std::atoi(band_hz[static_cast<std::size_t>(s.band)]));
        else
            w.null();
        w.number("best", s.best);
        w.number("missing", s.missing);
        w.end_object();
    }
    w.end_array();
}

// The stopped object holds, for each limit kind, the count of all candidates stopped by it and the
// count of those that otherwise met the requirement.
void json_explanation(JsonWriter& w, const calc::Explanation& e, bool with_source, bool internal) {
    json_shortfalls(w, "shortfall", e.shortfalls);
    json_shortfalls(w, "shortfall_series", e.series_shortfalls);
    w.key("closest");
    w.begin_array();
    for (const calc::Candidate& c : e.closest) {
        w.begin_object();
        json_candidate(w, c, with_source, internal, false);
        w.end_object();
    }
    w.end_array();
    w.key("stopped");
    w.begin_object();
    for (std::size_t k = 0; k < calc::limit_kind_count; ++k) {
        w.key(limit_keys[k]);
        w.begin_object();
        w.integer("all", e.stopped[k]);
        w.integer("meeting", e.stopped_meeting[k]);
        w.end_object();
    }
    w.end_object();
}

// Trace of the indentation: a heading such as "X:" sets under_heading and is itself written with
// two spaces. A following line with two or more arguments that starts with neither "knapp" nor
// "Grenze" keeps the flag and gets four spaces. The first line that fails this test clears the
// flag and goes back to two spaces.
void text_explanation(std::string& out, const calc::Explanation& e, const calc::Requirement& r) {
    out.append("\nWarum keiner passt:\n");
    // The lines under a heading (ending in a colon) are indented once more.
    bool under_heading = false;
    for (const presentation::TextLine& line : presentation::explanation_lines(e, r, ',')) {
        const std::string text = presentation::filled(line.text, line.args);
        const bool heading = !text.empty() && text.back() == ':';
        const bool shortfall = line.args.size() >= 2 && !text.starts_with("knapp") && !text.starts_with("Grenze");
        under_heading = heading || (under_heading && shortfall);
        out.append(under_heading && !heading ? "    " : "  ").append(text).push_back('\n');
    }
}

void json_warnings(JsonWriter& w, const std::vector<std::string>& warnings) {
    w.key("warnings");
    w.begin_array();
    for (const std::string& text : warnings) w.string(text);
    w.end_array();
}

// Each warning gets its own line with a "Warnung: " prefix.
void text_warnings(std::string& out, const std::vector<std::string>& warnings) {
    for (const std::string& text : warnings) out.append("Warnung: ").append(text).push_back('\n');
}

// ---------------------------------------------------------------------------
// CSV

void csv_number(std::string& out, double v) {
    out.push_back(';');
    if (std::isfinite(v)) append_exact(out, v);
}

// An absent or non-finite value leaves an empty cell after its separator.
void csv_optional(std::string& out, const std::optional<double>& v) {
    out.push_back(';');
    if (v && std::isfinite(*v)) append_exact(out, *v);
}

// Flags are written as German words for a spreadsheet reader.
void csv_flag(std::string& out, bool v) { out.append(v ? ";ja" : ";nein"); }

// With prefix "de_" this writes ";de_63;de_125;…;de_8000".
void csv_band_heads(std::string& out, std::string_view prefix) {
    for (const char* hz : band_hz) out.append(";").append(prefix).append(hz);
}

}  // namespace

// Quotes are added only when the text holds a separator, a quote or a line break, and inner quotes
// are doubled: a"b;c becomes "a""b;c". No leading separator is written; the caller adds it.
void append_csv_text(std::string& out, std::string_view text) {
    if (text.find_first_of(";\"\r\n") == std::string_view::npos) {
        out.append(text);
        return;
    }
    out.push_back('"');
    for (char c : text) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

// with_source is decided once, so all candidates carry the same members. The warnings depend on
// the flow only, since no candidate is passed.
void write_select_json(const SelectionInput& in, const calc::SelectionResult& result, std::string& out) {
    JsonWriter w(out);
    const bool with_source = in.requirement.source.has_value();
    w.begin_object();
    w.integer("checked", result.checked);
    w.integer("faulty", result.faulty);
    w.integer("outside_model", result.outside_model);
    json_limits(w, in.requirement.limits);
    w.boolean("series", result.with_series);
    json_energy(w, in.energy);
    w.key("candidates");
    w.begin_array();
    for (const calc::Candidate& c : result.candidates) {
        w.begin_object();
        json_candidate(w, c, with_source, in.internal, true);
        w.end_object();
    }
    w.end_array();
    if (result.explanation) json_explanation(w, *result.explanation, with_source, in.internal);
    json_warnings(w, selection_warnings(in.flow, nullptr));
    w.end_object();
}

// The header must list the columns in exactly the order the rows write them. Both use the same
// with_source and internal flags to add the optional groups.
void write_select_csv(const SelectionInput& in, const calc::SelectionResult& result, std::string& out) {
    const bool with_source = in.requirement.source.has_value();
    out.append("family;variant;packing;b;h;dn;da;l;designation;c0;c_spalt;dpv;lw;lw_estimated");
    csv_band_heads(out, "de_");
    out.append(";margin");
    if (with_source) {
        csv_band_heads(out, "lw_out_");
        out.append(";lwa_out;nr;lpa;self_noise_estimated");
        csv_band_heads(out, "self_noise_dominates_");
    }
    out.append(";energy_kwh;energy_cost;pareto;m_pvc;m_pps");
    if (in.internal) out.append(";bp;bp_rahmen;bp_ppsx;bp_ppsx_rahmen;montage");
    out.push_back('\n');
    for (const calc::Candidate& c : result.candidates) {
        // The family is the first cell and has no leading separator; every later field writes its
        // own.
        append_csv_text(out, presentation::family_key(c.family));
        const bool splitter = is_splitter(c);
        out.push_back(';');
        // The variant column is filled only for blx and the packing column only for dmq. blxv
        // thickness and dmqk leave both empty.
        if (c.family == calc::CandidateFamily::blx) out.append(std::to_string(c.kind));
        out.push_back(';');
        if (c.family == calc::CandidateFamily::dmq) out.append(std::to_string(c.kind));
        // The two geometry pairs are filled alternately: splitters fill b and h, the other
        // families fill dn and da.
        csv_optional(out, splitter ? std::optional<double>(c.b) : std::nullopt);
        csv_optional(out, splitter ? std::optional<double>(c.h) : std::nullopt);
        csv_optional(out, splitter ? std::nullopt : std::optional<double>(c.dn));
        csv_optional(out, splitter ? std::nullopt : std::optional<double>(c.da));
        csv_number(out, c.l);
        // The separator is pushed by hand because append_csv_text writes none.
        out.push_back(';');
        append_csv_text(out, presentation::candidate_designation(c));
        csv_number(out, c.c0);
        csv_optional(out, c.c_spalt);
        csv_number(out, c.dpv);
        csv_optional(out, c.lw);
        csv_flag(out, c.lw_estimated);
        for (double v : c.de) csv_number(out, v);
        csv_number(out, c.margin);
        if (with_source) {
            // Writes eight cells either way, left empty when there is no spectrum behind the
            // silencer.
            for (std::size_t i = 0; i < 8; ++i)
                csv_optional(out, c.lw_out ? std::optional<double>((*c.lw_out)[i]) : std::nullopt);
            csv_optional(out, c.lwa_out);
            csv_optional(out, c.nr);
            csv_optional(out, c.lpa);
            csv_flag(out, c.self_noise_bands.has_value() || c.lw_estimated);
            for (bool b : c.self_noise_dominates) csv_flag(out, b);
        }
        csv_number(out, c.energy.kwh_per_year);
        csv_number(out, c.energy.cost_per_year);
        csv_flag(out, c.pareto);
        csv_number(out, c.m_pvc);
        csv_number(out, c.m_pps);
        if (in.internal) {
            csv_number(out, c.price_plain);
            csv_optional(out, c.price_plain_frames);
            csv_number(out, c.price_ppsx);
            csv_optional(out, c.price_ppsx_frames);
            csv_number(out, c.installation_price);
        }
        out.push_back('\n');
    }
}

// Writes a summary, the limits and the warnings. With no candidate it prints the explanation and
// the energy note and returns before building the table.
void write_select_text(const SelectionInput& in, const calc::SelectionResult& result, std::string& out) {
    const calc::Requirement& r = in.requirement;
    const bool with_source = r.source.has_value();
    // The room columns need both a source and a room.
    const bool with_room = with_source && r.room.has_value();
    out.append("Volumenstrom = ").append(in.flow_text).append(" m³/h: ");
    out.append(std::to_string(result.candidates.size())).append(" von ").append(std::to_string(result.checked));
    out.append(" Kandidaten erfüllen die Anforderung.\n");
    if (result.faulty > 0)
        out.append(std::to_string(result.faulty)).append(" Kandidaten ließen sich nicht berechnen.\n");
    if (result.outside_model > 0)
        out.append(std::to_string(result.outside_model))
            .append(" Kandidaten mit Luft schneller als 100 m/s liegen außerhalb des Rechenmodells (nicht gezeigt).\n");
    out.append(presentation::limits_note).append(": ");
    const calc::Limits& l = r.limits;
    // "keine" appears only when no limit is set. Otherwise each limit is shown, with "–" for an
    // unset one.
    if (!l.pressure_loss && !l.inlet_velocity && !l.gap_velocity) {
        out.append("keine");
    } else {
        out.append("Δp ≤ ").append(l.pressure_loss ? fixed(*l.pressure_loss, 0) + " Pa" : "–");
        out.append(", c0 ≤ ").append(l.inlet_velocity ? fixed(*l.inlet_velocity, 1) + " m/s" : "–");
        out.append(", cSpalt ≤ ").append(l.gap_velocity ? fixed(*l.gap_velocity, 1) + " m/s" : "–");
    }
    out.push_back('\n');
    text_warnings(out, selection_warnings(in.flow, nullptr));
    if (result.candidates.empty()) {
        if (result.explanation) text_explanation(out, *result.explanation, r);
        out.append("\n");
        energy_note(out, in.energy);
        return;
    }

    Table t;
    std::vector<std::string> head{"", "Bezeichnung", "Δp/Pa", "c0/(m/s)", "cSpalt/(m/s)", "Lw/dB(A)"};
    head.insert(head.end(), band_heads.begin(), band_heads.end());
    head.emplace_back(nr_target(in) ? "Reserve/NR" : "Reserve/dB");
    if (with_source) head.emplace_back("L_WA/dB(A)");
    if (with_room) head.emplace_back("NR");
    if (with_room) head.emplace_back("L_pA/dB(A)");
    head.emplace_back("kWh/a");
    head.emplace_back("EUR/a");
    // Only the pareto mark and the designation are left-aligned; the number columns are
    // right-aligned.
    t.left.assign(head.size(), false);
    t.left[0] = t.left[1] = true;
    t.rows.push_back(std::move(head));

    // These flags are collected over all rows and decide which footnotes follow the table.
    bool estimated = false, dominates = false, without_self_noise = false, bore = false, series = false;
    for (const calc::Candidate& c : result.candidates) {
        // fixed turns an absent gap velocity into "–", as for non-splitters.
        std::vector<std::string> row{c.pareto ? "*" : "", designation_text(c), fixed(c.dpv, 1), fixed(c.c0, 1),
                                     fixed(c.c_spalt, 1), self_noise_cell(c)};
        for (double v : c.de) row.push_back(fixed(v, 0));
        // An infinite margin, which occurs without a requirement, prints as "–", as the footnote
        // says.
        row.push_back(fixed(c.margin, 1));
        if (with_source) row.push_back(fixed(c.lwa_out, 1));
        if (with_room) row.push_back(fixed(c.nr, 0));
        if (with_room) row.push_back(fixed(c.lpa, 1));
        row.push_back(fixed(c.energy.kwh_per_year, 0));
        row.push_back(fixed(c.energy.cost_per_year, 2));
        t.rows.push_back(std::move(row));
        estimated = estimated || c.self_noise_bands.has_value();
        dominates = dominates || any(c.self_noise_dominates);
        without_self_noise = without_self_noise || !c.lw;
        bore = bore || c.lw_estimated;
        series = series || c.is_series();
    }
    out.push_back('\n');
    t.write(out);
    out.append("\n* Pareto: kein anderer Kandidat ist zugleich kürzer, im Druckverlust niedriger und im "
               "Querschnitt kleiner.\n");
    out.append("63 … 8k: Einfügungsdämpfung De in dB; Reserve: kleinster Überschuss über alle Anforderungen");
    out.append(nr_target(in) ? " (gegen die NR-Kurve in ganzen NR-Punkten)" : " in dB");
    out.append(" (– ohne Anforderung).\n");
    // The order note is printed only for the recommended sort.
    if (in.sort == SortKey::recommended) out.append(presentation::order_note).append(".\n");
    if (series) out.append(presentation::series_note).append(".\n");
    if (bore) out.append("Lw ").append(presentation::self_noise_estimated_text).append(" (DMQ): ")
                  .append(presentation::bore_noise_note).append(".\n");
    if (estimated)
        out.append("Lw ").append(presentation::self_noise_estimated_text).append(": die Oktavbänder des "
                                                                                  "Eigengeräuschs sind aus dem "
                                                                                  "dB(A)-Wert geschätzt.\n");
    if (dominates) out.append("! ").append(presentation::self_noise_dominates_text).append(" (in mindestens einem Oktavband).\n");
    if (without_self_noise && with_source)
        out.append("Lw –: ").append(presentation::self_noise_missing_text).append(".\n");
    energy_note(out, in.energy);
}

// Only the margin that matches the target kind is written. The warnings take the candidate into
// account.
void write_check_json(const SelectionInput& in, const CheckResult& res, std::string& out) {
    JsonWriter w(out);
    w.begin_object();
    w.boolean("pass", res.pass);
    json_candidate(w, res.candidate, in.requirement.source.has_value(), in.internal, false);
    w.key("band_margins");
    w.begin_array();
    for (const auto& m : res.band_margins) {
        if (m)
            w.number(*m);
        else
            w.null();
    }
    w.end_array();
    if (in.requirement.target.kind == calc::TargetKind::lwa) json_optional(w, "lwa_margin", res.lwa_margin);
    if (in.requirement.target.kind == calc::TargetKind::lpa) json_optional(w, "lpa_margin", res.lpa_margin);
    if (in.requirement.target.kind == calc::TargetKind::nr) json_optional(w, "nr_margin", res.nr_margin);
    json_energy(w, in.energy);
    json_warnings(w, selection_warnings(in.flow, &res.candidate));
    w.end_object();
}

// Writes the header values, then a band table with rows only for the data present, then the
// levels, margins, energy and verdict.
void write_check_text(const SelectionInput& in, const CheckResult& res, std::string& out) {
    const calc::Candidate& c = res.candidate;
    const calc::Requirement& r = in.requirement;
    out.append(designation_text(c)).push_back('\n');
    out.append("Volumenstrom = ").append(in.flow_text).append(" m³/h\n");
    out.append("Druckverlust = ").append(fixed(c.dpv, 1)).append(" Pa\n");
    out.append("Eintrittsgeschwindigkeit = ").append(fixed(c.c0, 1)).append(" m/s\n");
    if (c.c_spalt) out.append("Spaltgeschwindigkeit = ").append(fixed(*c.c_spalt, 1)).append(" m/s\n");
    if (c.lw) {
        out.append("Eigengeräusch = ").append(fixed(*c.lw, 1)).append(" dB(A)");
        if (c.lw_estimated)
            out.append(" ").append(presentation::self_noise_estimated_text).append(" (").append(presentation::bore_noise_note).append(")");
        if (c.self_noise_bands) out.append(", Oktavbänder ").append(presentation::self_noise_estimated_text);
        out.push_back('\n');
    } else if (r.source) {
        out.append("Pegel hinter dem Schalldämpfer ").append(presentation::self_noise_missing_text).push_back('\n');
    }

    Table t;
    std::vector<std::string> head{"f/Hz"};
    head.insert(head.end(), band_heads.begin(), band_heads.end());
    t.left.assign(head.size(), false);
    t.left[0] = true;
    t.rows.push_back(std::move(head));
    // Each row is a label followed by eight cells that the callable produces from the band index.
    const auto add_row = [&t](std::string label, const auto& cell) {
        std::vector<std::string> row{std::move(label)};
        for (std::size_t i = 0; i < 8; ++i) row.push_back(cell(i));
        t.rows.push_back(std::move(row));
    };
    if (r.source) add_row("Lw Quelle/dB", [&](std::size_t i) { return fixed((*r.source)[i], 1); });
    add_row("De/dB", [&](std::size_t i) { return fixed(c.de[i], 1); });
    if (c.self_noise_bands)
        add_row("Lw Eigengeräusch/dB", [&](std::size_t i) { return fixed((*c.self_noise_bands)[i], 1); });
    if (c.lw_out) add_row("Lw hinter SD/dB", [&](std::size_t i) { return fixed((*c.lw_out)[i], 1); });
    if (std::any_of(r.insertion_loss.begin(), r.insertion_loss.end(), [](const auto& b) { return b.has_value(); }))
        add_row("De gefordert/dB", [&](std::size_t i) {
            // Adds the reserve to the required value, e.g. 20 dB required with a reserve of 3 dB
            // prints "23,0".
            return r.insertion_loss[i] ? fixed(*r.insertion_loss[i] + r.reserve, 1) : std::string("–");
        });
    if (r.target.kind == calc::TargetKind::bands)
        add_row("Lw zulässig/dB", [&](std::size_t i) { return fixed(r.target.bands[i], 1); });
    if (std::any_of(res.band_margins.begin(), res.band_margins.end(), [](const auto& m) { return m.has_value(); }))
        add_row("Reserve/dB", [&](std::size_t i) { return fixed(res.band_margins[i], 1); });
    if (any(c.self_noise_dominates))
        add_row("Eigengeräusch", [&](std::size_t i) { return std::string(c.self_noise_dominates[i] ? "!" : ""); });
    out.push_back('\n');
    t.write(out);
    out.push_back('\n');

    if (c.lwa_out) out.append("L_WA hinter dem Schalldämpfer = ").append(fixed(*c.lwa_out, 1)).append(" dB(A)\n");
    if (c.nr) out.append("NR im Raum = ").append(fixed(*c.nr, 0)).push_back('\n');
    if (c.lpa) out.append("L_pA im Raum = ").append(fixed(*c.lpa, 1)).append(" dB(A)\n");
    if (res.lwa_margin)
        out.append("Reserve zum zulässigen L_WA von ").append(fixed(r.target.lwa, 1)).append(" dB(A) = ")
            .append(fixed(*res.lwa_margin, 1)).append(" dB\n");
    if (res.lpa_margin)
        out.append("Reserve zum zulässigen L_pA von ").append(fixed(r.target.lpa, 1)).append(" dB(A) = ")
            .append(fixed(*res.lpa_margin, 1)).append(" dB\n");
    if (res.nr_margin)
        out.append("Reserve zur zulässigen Kurve NR ").append(fixed(std::floor(r.target.nr), 0)).append(" = ")
            .append(fixed(*res.nr_margin, 0)).append(" NR-Punkte\n");
    if (any(c.self_noise_dominates)) {
        out.append("! ").append(presentation::self_noise_dominates_text).append(":");
        for (std::size_t i = 0; i < 8; ++i)
            if (c.self_noise_dominates[i]) out.append(" ").append(band_heads[i]);
        out.push_back('\n');
    }
    out.append("Energie = ").append(fixed(c.energy.kwh_per_year, 0)).append(" kWh/a, ");
    out.append(fixed(c.energy.cost_per_year, 2)).append(" EUR/a\n");
    energy_note(out, in.energy);
    out.append("Ergebnis: ").append(res.pass ? "erfüllt" : "nicht erfüllt");
    // An infinite margin, which occurs without a requirement, is not printed. With an NR target
    // the unit dB is left out.
    if (std::isfinite(c.margin))
        out.append(" (kleinste Reserve ").append(fixed(c.margin, 1)).append(nr_target(in) ? ")" : " dB)");
    out.push_back('\n');
    const std::vector<std::string> warnings = selection_warnings(in.flow, &c);
    // A blank line is written only when warnings follow.
    if (!warnings.empty()) out.push_back('\n');
    text_warnings(out, warnings);
}

}  // namespace silencer_cli
