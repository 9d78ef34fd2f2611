#include "presentation/selection_texts.hpp"

#include "calc/numeric.hpp"

namespace presentation {

namespace {

constexpr const char* band_names[8] = {"63 Hz", "125 Hz", "250 Hz", "500 Hz", "1 kHz", "2 kHz", "4 kHz", "8 kHz"};

std::string band_name(int band) {
    return band >= 0 && band < 8 ? std::string(band_names[band]) : std::string("?");
}

}  // namespace

std::string candidate_designation(const calc::Candidate& c) {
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

std::string_view family_key(calc::CandidateFamily family) {
    switch (family) {
        case calc::CandidateFamily::blx: return "blx";
        case calc::CandidateFamily::blxv: return "blxv";
        case calc::CandidateFamily::dmq: return "dmq";
        case calc::CandidateFamily::dmqk: return "dmqk";
    }
    return "?";
}

std::string_view family_name(calc::CandidateFamily family) {
    switch (family) {
        case calc::CandidateFamily::blx: return "Kulissenschalldämpfer";
        case calc::CandidateFamily::blxv: return "Kulissenschalldämpfer variabel";
        case calc::CandidateFamily::dmq: return "Rohrschalldämpfer";
        case calc::CandidateFamily::dmqk: return "Rohrschalldämpfer mit Kern";
    }
    return "?";
}

std::string selection_problem_message(const calc::SelectionProblem& p) {
    using F = calc::SelectionField;
    switch (p.field) {
        case F::volume_flow: return "Der Volumenstrom muss größer als 0 m³/h sein.";
        case F::insertion_loss:
            return "Die geforderte Einfügungsdämpfung bei " + band_name(p.band) + " darf nicht negativ sein.";
        case F::reserve: return "Die Reserve darf nicht negativ sein.";
        case F::source: return "Der Schallleistungspegel der Quelle bei " + band_name(p.band) + " ist keine Zahl.";
        case F::target_lwa: return "Der zulässige A-Schallleistungspegel ist keine Zahl.";
        case F::target_band: return "Der zulässige Pegel bei " + band_name(p.band) + " ist keine Zahl.";
        case F::target_nr: return "Die zulässige NR-Kurve darf nicht negativ sein.";
        case F::room_distance: return "Der Abstand im Raum muss größer als 0 m sein.";
        case F::room_directivity: return "Der Richtungsfaktor Q muss größer als 0 sein.";
        case F::room_constant: return "Die Raumkonstante R muss größer als 0 m² sein.";
        case F::nr_without_room: return "Für eine NR-Anforderung fehlen die Angaben zum Raum (Abstand, Q, R).";
        case F::target_without_source:
            return "Für einen Zielwert hinter dem Schalldämpfer fehlt der Schallleistungspegel der Quelle.";
        case F::limit: return "Eine Grenze (Druckverlust, Geschwindigkeit oder Abmessung) muss größer als 0 sein.";
        case F::efficiency: return "Der Wirkungsgrad muss größer als 0 und höchstens 1 sein.";
        case F::hours: return "Die Betriebsstunden müssen zwischen 0 und 8760 h/a liegen.";
        case F::energy_price: return "Der Strompreis darf nicht negativ sein.";
    }
    return "Ungültige Eingabe.";
}

}  // namespace presentation
