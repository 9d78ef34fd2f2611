// SPDX-License-Identifier: MIT
#include "app/messages.hpp"

#include "widgets/ui_language.hpp"

namespace app {

namespace {
// Wraps a UTF-8 literal without translating it, for patterns and separators that stay the same in
// every language, such as "%1 „%2“" and ", ".
QString u8(const char* s) { return QString::fromUtf8(s); }
// The German texts of this file in the interface's language.
using ui::tr;
}  // namespace

// The free entries share their field's name: free_height and height both give "Höhe", and
// free_length and length both give "Länge". An empty string comes back for none, and also for any
// value outside the listed enumerators.
QString input_name(presentation::Input input) {
    switch (input) {
        case presentation::Input::none:
            return {};
        case presentation::Input::volume_flow:
            return tr("Volumenstrom");
        case presentation::Input::free_height:
        case presentation::Input::height:
            return tr("Höhe");
        case presentation::Input::free_length:
        case presentation::Input::length:
            return tr("Länge");
        case presentation::Input::width:
            return tr("Breite");
        case presentation::Input::splitter_count:
            return tr("Kulisse(n)");
    }
    return {};
}

// Each German and English datasheet kind maps to the same family, e.g. both dmqk kinds give dmqk.
// A value outside the enumerators falls back to blx.
presentation::Family family_of(print::Kind kind) {
    switch (kind) {
        case print::Kind::blx_de:
        case print::Kind::blx_en:
            return presentation::Family::blx;
        case print::Kind::blxv_de:
        case print::Kind::blxv_en:
            return presentation::Family::blxv;
        case print::Kind::dmq_de:
        case print::Kind::dmq_en:
            return presentation::Family::dmq;
        case print::Kind::dmqk_de:
        case print::Kind::dmqk_en:
            return presentation::Family::dmqk;
    }
    return presentation::Family::blx;
}

QString family_name(presentation::Family family) {
    switch (family) {
        case presentation::Family::blx:
            return tr("Kulissenschalldämpfer BLX");
        case presentation::Family::blxv:
            return tr("Kulissenschalldämpfer variabel BLX");
        case presentation::Family::dmq:
            return tr("Rohrschalldämpfer DMQ");
        case presentation::Family::dmqk:
            return tr("Rohrschalldämpfer mit Kern DMQ-K");
    }
    return {};
}

// The checks run in a fixed order: a failure first, then a family never calculated, then the gap
// check. The empty string is the only answer that lets the datasheet print.
QString print_refusal_text(presentation::Family family, const presentation::FamilyStatus& status, bool gap_ok,
                           const QList<ShownInput>& inputs) {
    // The calculation's message and the input it read are its own texts:
    // shown in the interface's language, the input with its decimal mark.
    const QString head = tr("Das Datenblatt „%1“ wird nicht gedruckt: ").arg(family_name(family));
    if (status.failure) {
        const presentation::Failure& f = *status.failure;
        const QString fault = ui::shown(f.message);
        // When the failure names an input, only that field's text is quoted. Otherwise every shown
        // input of the family is listed, since no single field caused the failure.
        if (f.input != presentation::Input::none)
            return head + tr("Die Eingabe %1 „%2“ konnte nicht berechnet werden (%3). "
                             "Die angezeigten Ergebnisse gehören noch zu früheren Eingaben.")
                              .arg(input_name(f.input), ui::field_text(f.text), fault);
        QStringList shown;
        // Each input becomes e.g. Höhe „500“; they are joined with ", " into one list.
        for (const ShownInput& in : inputs) shown << u8("%1 „%2“").arg(input_name(in.input), in.text);
        return head + tr("Die Berechnung mit %1 ist fehlgeschlagen (%2). "
                         "Die angezeigten Ergebnisse gehören noch zu früheren Eingaben.")
                          .arg(shown.join(u8(", ")), fault);
    }
    if (!status.calculated) return head + tr("Er wurde noch nicht berechnet.");
    // gap_ok is ignored for every family except blxv.
    if (family == presentation::Family::blxv && !gap_ok)
        return head + tr("Die Kulissen füllen die ganze Schalldämpferbreite, es gibt keine Ergebnisse.");
    return {};
}

namespace {

// "Druckverlust = 48 Pa" -> "Druckverlust", "48", "Pa"; "2 Kulisse(n)" ->
// "Kulisse(n)", "2"; a line without a number stays whole. The number has
// the interface's decimal mark, as the panel shows it.
QStringList split_result(const QString& line) {
    // Only " = " with a space on each side splits a line. For "Druckverlust = 48 Pa", eq is 12,
    // the name is "Druckverlust" and value is "48 Pa".
    const int eq = line.indexOf(u8(" = "));
    if (eq >= 0) {
        const QString name = line.left(eq).trimmed();
        const QString value = line.mid(eq + 3).trimmed();
        // Prices end in ".- EUR": everything after the number is its unit.
        int end = 0;
        const QChar mark = ui::decimal_mark();
        // The scan takes digits, the interface's decimal mark, '-' and 'E', and stops at anything
        // else, a space included. With the German mark ',', "12,5 dB" gives number "12,5" and unit
        // "dB".
        while (end < value.size() && (value[end].isDigit() || value[end] == mark || value[end] == u'-' ||
                                      value[end] == u'E'))
            ++end;
        const QString number = value.left(end);
        const QString unit = value.mid(end).trimmed();
        // A result without a unit yields two fields instead of three.
        return unit.isEmpty() ? QStringList{name, number} : QStringList{name, number, unit};
    }
    const int space = line.indexOf(u' ');
    // A line starting with a digit is split at its first space, with the name put first to match
    // the " = " case. "2 Kulisse(n)" gives space 1 and the fields "Kulisse(n)" and "2". space > 0
    // keeps the number non-empty.
    if (space > 0 && line[0].isDigit()) return {line.mid(space + 1).trimmed(), line.left(space)};
    return {line.trimmed()};
}

}  // namespace

QString results_as_text(const QString& designation, const QStringList& lines, const QStringList& bands) {
    QStringList out;
    out << tr("Bezeichnung") + u'\t' + designation;
    // Blank result lines are skipped, so they add no empty rows.
    for (const QString& l : lines)
        if (!l.trimmed().isEmpty()) out << split_result(l).join(u'\t');
    if (!bands.isEmpty()) {
        // The header always lists eight frequencies. The damping row has one cell per entry of
        // `bands`.
        out << tr("Frequenz / Hz") + u8("\t63\t125\t250\t500\t1000\t2000\t4000\t8000");
        out << tr("Dämpfung / dB") + u'\t' + bands.join(u'\t');
    }
    // The final '\n' ends the last row as well.
    return out.join(u'\n') + u'\n';
}

}  // namespace app
