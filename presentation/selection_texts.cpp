// SPDX-License-Identifier: MIT
#include "presentation/selection_texts.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "calc/numeric.hpp"

namespace presentation {

namespace {

// The eight octave bands, indexed 0 to 7 from 63 Hz upward.
constexpr const char* band_names[8] = {"63 Hz", "125 Hz", "250 Hz", "500 Hz", "1 kHz", "2 kHz", "4 kHz", "8 kHz"};

// An index outside 0..7 gives "?" instead of reading past the array: band 4 gives "1 kHz", while
// -1 or 8 give "?".
std::string band_name(int band) {
    return band >= 0 && band < 8 ? std::string(band_names[band]) : std::string("?");
}

}  // namespace

// Each part is named through candidate_designation. Two parts with equal text collapse to "2 × X";
// otherwise the result is "X + Y".
std::string series_designation(const calc::Candidate& c) {
    const std::string first = candidate_designation(c.parts[0]);
    const std::string second = candidate_designation(c.parts[1]);
    if (first == second) return "2 × " + first;
    return first + " + " + second;
}

// A series candidate is handed back to series_designation. Any other candidate gives its
// designation, " - ", then the nominal diameter for the round families (DMQ, DMQ-K) or width " x "
// height for the rest, then " x " length. Each size is appended with precision 4 and 0 decimals.
std::string candidate_designation(const calc::Candidate& c) {
    if (c.is_series()) return series_designation(c);
    std::string out = c.designation;
    out.append(" - ");
    const bool round = c.family == calc::CandidateFamily::dmq || c.family == calc::CandidateFamily::dmqk;
    if (round) {
        calc::append_fixed(out, c.dn, 4, 0);
    } else {
        calc::append_fixed(out, c.b, 4, 0);
        out.append(" x ");
        calc::append_fixed(out, c.h, 4, 0);
    }
    out.append(" x ");
    calc::append_fixed(out, c.l, 4, 0);
    return out;
}

// Short lowercase key per family; a value outside the enum gives "?".
std::string_view family_key(calc::CandidateFamily family) {
    switch (family) {
        case calc::CandidateFamily::blx: return "blx";
        case calc::CandidateFamily::blxv: return "blxv";
        case calc::CandidateFamily::dmq: return "dmq";
        case calc::CandidateFamily::dmqk: return "dmqk";
    }
    return "?";
}

// German display name per family; a value outside the enum gives "?".
std::string_view family_name(calc::CandidateFamily family) {
    switch (family) {
        case calc::CandidateFamily::blx: return "Kulissenschalldämpfer";
        case calc::CandidateFamily::blxv: return "Kulissenschalldämpfer variabel";
        case calc::CandidateFamily::dmq: return "Rohrschalldämpfer";
        case calc::CandidateFamily::dmqk: return "Rohrschalldämpfer mit Kern";
    }
    return "?";
}

// One German sentence per invalid field. The band-dependent ones name the band through band_name,
// and an unlisted field gives "Ungültige Eingabe.".
std::string selection_problem_message(const calc::SelectionProblem& p) {
    using F = calc::SelectionField;
    switch (p.field) {
        case F::volume_flow: return "Der Volumenstrom muss größer als 0 m³/h sein.";
        case F::insertion_loss:
            return "Die geforderte Einfügungsdämpfung bei " + band_name(p.band) +
                   " muss zwischen 0 und 200 dB liegen (sie darf nicht negativ sein).";
        case F::reserve: return "Die Reserve darf nicht negativ sein.";
        case F::source:
            return "Der Schallleistungspegel der Quelle bei " + band_name(p.band) + " muss zwischen -50 und 200 dB liegen.";
        case F::target_lwa: return "Der zulässige A-Schallleistungspegel muss zwischen -50 und 200 dB(A) liegen.";
        case F::target_band: return "Der zulässige Pegel bei " + band_name(p.band) + " muss zwischen -50 und 200 dB liegen.";
        case F::target_nr: return "Die zulässige NR-Kurve muss zwischen 0 und 200 liegen (sie darf nicht negativ sein).";
        case F::target_lpa: return "Der zulässige A-Schalldruckpegel im Raum muss zwischen -50 und 200 dB(A) liegen.";
        case F::room_distance: return "Der Abstand im Raum muss größer als 0 m sein.";
        case F::room_directivity: return "Der Richtungsfaktor Q muss größer als 0 sein.";
        case F::room_constant: return "Die Raumkonstante R muss größer als 0 m² sein.";
        case F::nr_without_room:
            return "Für eine Anforderung im Raum (NR oder L_pA) fehlen die Angaben zum Raum (Abstand, Q, R).";
        case F::target_without_source:
            return "Für einen Zielwert hinter dem Schalldämpfer fehlt der Schallleistungspegel der Quelle.";
        case F::limit: return "Eine Grenze (Druckverlust, Geschwindigkeit oder Abmessung) muss größer als 0 sein.";
        case F::efficiency: return "Der Wirkungsgrad muss größer als 0 und höchstens 1 sein.";
        case F::hours: return "Die Betriebsstunden müssen zwischen 0 und 8760 h/a liegen.";
        case F::energy_price: return "Der Strompreis darf nicht negativ sein.";
    }
    return "Ungültige Eingabe.";
}

// Replaces %1..%9 with args[0..8]. A placeholder without a matching argument is dropped: both
// characters are skipped and nothing is appended. A '%' followed by any other character, or
// standing last, is copied as it is. Only one digit is read, so "%10" becomes args[0] followed by
// "0". Example: "%2 von %1" with {"a", "b"} gives "b von a".
std::string filled(std::string_view text, const std::vector<std::string>& args) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const std::size_t n = static_cast<std::size_t>(text[i + 1] - '1');
            if (n < args.size()) out.append(args[n]);
            ++i;
            continue;
        }
        out.push_back(text[i]);
    }
    return out;
}

namespace {

// Formats with printf's fixed notation and then swaps '.' for the given mark. A value that rounds
// to zero from below, such as -0.04 with one decimal, would print "-0.0"; the sign is removed so
// it shows "0,0" with a comma mark. Only the 0- and 1-decimal forms are handled, which are the
// ones this file uses.
std::string number(double v, int decimals, char mark) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s(buf);
    if (s == "-0" || s == "-0.0") s.erase(0, 1);
    for (char& c : s)
        if (c == '.') c = mark;
    return s;
}

}  // namespace

// German name of each limit; a value outside the enum gives "?".
const char* limit_kind_name(calc::LimitKind k) {
    switch (k) {
        case calc::LimitKind::pressure_loss: return "Druckverlust";
        case calc::LimitKind::inlet_velocity: return "Eintrittsgeschwindigkeit";
        case calc::LimitKind::gap_velocity: return "Spaltgeschwindigkeit";
        case calc::LimitKind::size: return "Abmessungen";
        case calc::LimitKind::model: return "Luftgeschwindigkeit über 100 m/s (außerhalb des Rechenmodells)";
    }
    return "?";
}

namespace {

void shortfall_lines(std::vector<TextLine>& lines, const std::vector<calc::Shortfall>& shortfalls,
                     const calc::Requirement& r, char mark) {
    using K = calc::ShortfallKind;
    // Levels are shown with one decimal, so 42.26 with a ',' mark gives "42,3". A missing amount
    // below 0.05 would round to "0,0", so it is shown as "< 0,1" instead.
    const auto db = [mark](double v) { return number(v, 1, mark); };
    // A shortfall below the shown precision still is one.
    const auto missing = [mark](double v) { return v < 0.05 ? "< " + number(0.1, 1, mark) : number(v, 1, mark); };
    // Appends one template line with its arguments per shortfall, in the order given.
    for (const calc::Shortfall& s : shortfalls) {
        const std::string band = band_name(s.band);
        switch (s.kind) {
            case K::insertion_loss:
                lines.push_back({"Einfügungsdämpfung bei %1: höchstens %2 dB erreicht, es fehlen %3 dB.",
                                 {band, db(s.best), missing(s.missing)}});
                break;
            case K::target_bands:
                lines.push_back({"Zulässiger Pegel bei %1: bestenfalls %2 dB hinter dem Schalldämpfer, %3 dB zu viel.",
                                 {band, db(s.best), missing(s.missing)}});
                break;
            // The NR curve is floored to a whole number, so a target of 35.7 is shown as "NR 35".
            case K::nr:
                lines.push_back({"NR %1 bei %2: bestenfalls %3 dB im Raum, %4 dB über der Kurve.",
                                 {number(std::floor(r.target.nr), 0, mark), band, db(s.best), missing(s.missing)}});
                break;
            case K::lwa:
                lines.push_back({"L_WA hinter dem Schalldämpfer: bestenfalls %1 dB(A), %2 dB zu viel.",
                                 {db(s.best), missing(s.missing)}});
                break;
            case K::lpa:
                lines.push_back({"L_pA im Raum: bestenfalls %1 dB(A), %2 dB zu viel.", {db(s.best), missing(s.missing)}});
                break;
        }
    }
}

}  // namespace

// Lines come in a fixed order. First the single-silencer shortfalls under their heading, then the
// series shortfalls under theirs. Next comes the "no candidate meets all" line, then one near-miss
// line per closest candidate, and last one line per limit kind that stopped any candidate.
std::vector<TextLine> explanation_lines(const calc::Explanation& e, const calc::Requirement& r, char mark) {
    std::vector<TextLine> lines;
    const auto db = [mark](double v) { return number(v, 1, mark); };
    if (!e.shortfalls.empty()) {
        lines.push_back({"Ein Schalldämpfer allein:", {}});
        shortfall_lines(lines, e.shortfalls, r, mark);
    }
    if (!e.series_shortfalls.empty()) {
        lines.push_back({"Auch zwei hintereinander:", {}});
        shortfall_lines(lines, e.series_shortfalls, r, mark);
    }
    // This sentence is added only when no series shortfall was reported and close candidates
    // exist.
    if (e.series_shortfalls.empty() && !e.closest.empty())
        lines.push_back({"Jede Anforderung für sich erfüllt ein Kandidat, aber keiner alle zugleich.", {}});
    for (const calc::Candidate& c : e.closest) {
        // A candidate's margin is counted in NR points only when the target is an NR curve and the
        // candidate has an NR value; otherwise it is in dB.
        const bool nr_points = r.target.kind == calc::TargetKind::nr && c.nr;
        lines.push_back({nr_points ? "knapp verfehlt: %1 (%2, Reserve %3 NR-Punkte)" : "knapp verfehlt: %1 (%2, Reserve %3 dB)",
                         {candidate_designation(c), std::string(family_name(c.family)), db(c.margin)}});
    }
    // Limit kinds that stopped no candidate are skipped. The second count is named only when some
    // stopped candidates would otherwise have met the requirement.
    for (std::size_t k = 0; k < calc::limit_kind_count; ++k) {
        if (e.stopped[k] == 0) continue;
        const auto kind = static_cast<calc::LimitKind>(k);
        if (e.stopped_meeting[k] > 0)
            lines.push_back({"Grenze %1: hält %2 Kandidaten ab, davon %3, die die Anforderung sonst erfüllten.",
                             {limit_kind_name(kind), std::to_string(e.stopped[k]), std::to_string(e.stopped_meeting[k])}});
        else
            lines.push_back({"Grenze %1: hält %2 Kandidaten ab.", {limit_kind_name(kind), std::to_string(e.stopped[k])}});
    }
    return lines;
}

// Sorts Pareto candidates first, then by smaller space (cross-section times length), then by
// smaller pressure loss. The sort is stable, so ties on all three keys keep their input order.
// Example: a Pareto candidate with space 2 comes before a non-Pareto one with space 1. Two Pareto
// candidates of equal space are ordered by dpv, 80 before 120.
void sort_recommended(std::vector<calc::Candidate>& cs) {
    // The order worked out on indices with the keys beside them; each
    // candidate (some hundred bytes, a pair more) is moved once.
    struct Key {
        bool pareto;
        double space, dpv;
        std::size_t index;
    };
    std::vector<Key> keys;
    keys.reserve(cs.size());
    for (std::size_t i = 0; i < cs.size(); ++i) keys.push_back({cs[i].pareto, cs[i].cross_section() * cs[i].l, cs[i].dpv, i});
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.pareto != b.pareto) return a.pareto;
        if (a.space != b.space) return a.space < b.space;
        return a.dpv < b.dpv;
    });
    std::vector<calc::Candidate> sorted;
    sorted.reserve(cs.size());
    // The keys hold each index from 0 to n-1 exactly once. Every candidate is therefore moved
    // once, and no moved-from element ends up in the result.
    for (const Key& k : keys) sorted.push_back(std::move(cs[k.index]));
    cs = std::move(sorted);
}

}  // namespace presentation
