#include "app/messages.hpp"

namespace app {

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }
}  // namespace

QString input_name(presentation::Input input) {
    switch (input) {
        case presentation::Input::none:
            return {};
        case presentation::Input::volume_flow:
            return u8("Volumenstrom");
        case presentation::Input::free_height:
        case presentation::Input::height:
            return u8("Höhe");
        case presentation::Input::free_length:
        case presentation::Input::length:
            return u8("Länge");
        case presentation::Input::width:
            return u8("Breite");
        case presentation::Input::splitter_count:
            return u8("Kulisse(n)");
    }
    return {};
}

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
            return u8("Kulissenschalldämpfer BLX");
        case presentation::Family::blxv:
            return u8("Kulissenschalldämpfer variabel BLX");
        case presentation::Family::dmq:
            return u8("Rohrschalldämpfer DMQ");
        case presentation::Family::dmqk:
            return u8("Rohrschalldämpfer mit Kern DMQ-K");
    }
    return {};
}

QString print_refusal_text(presentation::Family family, const presentation::FamilyStatus& status, bool gap_ok,
                           const QList<ShownInput>& inputs) {
    const QString head = u8("Das Datenblatt „%1“ wird nicht gedruckt: ").arg(family_name(family));
    if (status.failure) {
        const presentation::Failure& f = *status.failure;
        const QString fault = QString::fromStdString(f.message);
        if (f.input != presentation::Input::none)
            return head + u8("Die Eingabe %1 „%2“ konnte nicht berechnet werden (%3). "
                             "Die angezeigten Ergebnisse gehören noch zu früheren Eingaben.")
                              .arg(input_name(f.input), QString::fromStdString(f.text), fault);
        QStringList shown;
        for (const ShownInput& in : inputs) shown << u8("%1 „%2“").arg(input_name(in.input), in.text);
        return head + u8("Die Berechnung mit %1 ist fehlgeschlagen (%2). "
                         "Die angezeigten Ergebnisse gehören noch zu früheren Eingaben.")
                          .arg(shown.join(u8(", ")), fault);
    }
    if (!status.calculated) return head + u8("Er wurde noch nicht berechnet.");
    if (family == presentation::Family::blxv && !gap_ok)
        return head + u8("Die Kulissen füllen die ganze Schalldämpferbreite, es gibt keine Ergebnisse.");
    return {};
}

namespace {

// "Druckverlust = 48 Pa" -> "Druckverlust", "48", "Pa"; "2 Kulisse(n)" ->
// "Kulisse(n)", "2"; a line without a number stays whole.
QStringList split_result(const QString& line) {
    const int eq = line.indexOf(u8(" = "));
    if (eq >= 0) {
        const QString name = line.left(eq).trimmed();
        const QString value = line.mid(eq + 3).trimmed();
        // Prices end in ".- EUR": everything after the number is its unit.
        int end = 0;
        while (end < value.size() && (value[end].isDigit() || value[end] == u',' || value[end] == u'-' ||
                                      value[end] == u'E'))
            ++end;
        const QString number = value.left(end);
        const QString unit = value.mid(end).trimmed();
        return unit.isEmpty() ? QStringList{name, number} : QStringList{name, number, unit};
    }
    const int space = line.indexOf(u' ');
    if (space > 0 && line[0].isDigit()) return {line.mid(space + 1).trimmed(), line.left(space)};
    return {line.trimmed()};
}

}  // namespace

QString results_as_text(const QString& designation, const QStringList& lines, const QStringList& bands) {
    QStringList out;
    out << u8("Bezeichnung\t") + designation;
    for (const QString& l : lines)
        if (!l.trimmed().isEmpty()) out << split_result(l).join(u'\t');
    if (!bands.isEmpty()) {
        out << u8("Frequenz / Hz\t63\t125\t250\t500\t1000\t2000\t4000\t8000");
        out << u8("Dämpfung / dB\t") + bands.join(u'\t');
    }
    return out.join(u'\n') + u'\n';
}

}  // namespace app
