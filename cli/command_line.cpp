// SPDX-License-Identifier: MIT
// The command line: subcommands, options, German help and messages.

#include <ostream>

#include "calc/catalog.hpp"
#include "calc/numeric.hpp"
#include "cases/case.hpp"
#include "cli.hpp"
#include "datasheet_pdf.hpp"
#include "presentation/messages.hpp"
#include "presentation/version.hpp"
#include "project_command.hpp"
#include "selection.hpp"

namespace silencer_cli {

namespace {

// Used in every help text and in the hint line of report_usage, so renaming the program changes
// all usage lines together.
constexpr std::string_view program = "silencer-cli";

// Only program_help and command_help use these lines; select, check, datasheet and batch write
// their own option lists with different column widths and entries.
constexpr std::string_view common_options =
    "  --json          Ergebnis als ein JSON-Objekt in einer Zeile statt als Text\n"
    "  --internal      auch Preise und Montagepreis ausgeben (interne Werte)\n"
    "  -h, --help      diese Hilfe\n";

// Appended at the end of the help for the program, the family commands, datasheet, select and
// check; batch_help has no such note because its numbers come as JSON.
constexpr std::string_view number_note =
    "Zahlen mit Dezimalpunkt oder Dezimalkomma (1000.5 oder 1000,5); Volumenstrom in m³/h,\n"
    "Maße in mm. Die Option --name=Wert geht ebenso wie --name Wert.\n";

// Appended only for blx, blxv, dmq, dmqk and propose, the families whose JSON output carries a
// "warnings" list; levels and splitter-price skip it.
constexpr std::string_view warnings_note =
    "  \"warnings\" ist eine Liste von Texten, ein Text je Warnung; eine mehrzeilige Warnung\n"
    "  steht als ein Text, ihre Zeilen durch Leerzeichen verbunden.\n";

// Only program_help and command_help end with this line; datasheet, select, check and batch write
// their own exit lines because the meaning of status 1 differs there.
constexpr std::string_view exit_note =
    "Exit-Status: 0 Erfolg, 1 Berechnungsfehler oder Ausgabe nicht schreibbar, 2 Aufruffehler.\n";

// Joins the catalog values into one line, each formatted by calc::append_fixed and separated by ",
// ", which is written only before the second and later entries, so three values give two
// separators and an empty catalog gives an empty string.
std::string sizes(std::span<const double> catalog) {
    std::string s;
    for (std::size_t i = 0; i < catalog.size(); ++i) {
        if (i) s.append(", ");
        calc::append_fixed(s, catalog[i], 6, 0);
    }
    return s;
}

// The help printed for -h or --help before any command; the command names are written out by hand
// here, apart from command_list and the dispatch in run_command, so a new command has to be added
// in all three places.
std::string program_help() {
    std::string h;
    h.append(program).append(" – Berechnung von Kunststoff-Kanalschalldämpfern\n\n");
    h.append("Aufruf:\n");
    h.append("  ").append(program).append(" <Befehl> [Optionen]\n");
    h.append("  ").append(program).append(" <Befehl> --help\n\n");
    h.append(
        "Befehle:\n"
        "  blx             Kulissenschalldämpfer BLX mit Katalogbreite\n"
        "  blxv            Kulissenschalldämpfer mit freier Breite und Kulissenanzahl\n"
        "  dmq             Rohrschalldämpfer DMQ\n"
        "  dmqk            Rohrschalldämpfer mit Kern DMQ-K\n"
        "  propose         Größenvorschlag für einen Volumenstrom\n"
        "  levels          Pegeladdition von bis zu acht Pegeln\n"
        "  splitter-price  Preis einer einzelnen Kulisse\n"
        "  select          Schalldämpfer nach Anforderung aus dem Katalog wählen\n"
        "  check           einen Schalldämpfer gegen die Anforderung prüfen\n"
        "  datasheet       Datenblatt von blx, blxv, dmq oder dmqk als PDF-Datei\n"
        "  project         die Positionen einer Projektdatei als Schalldämpferliste\n"
        "  batch           viele Berechnungen als JSON Lines von der Standardeingabe\n\n"
        "Optionen:\n");
    h.append(common_options);
    h.append("  --version       Programmversion ausgeben\n");
    h.append("\n").append(number_note).append(exit_note);
    return h;
}

// The option lines of a family's inputs (the four silencer families), shared
// by the family's command and its datasheet.
void append_selection_options(std::string& h, Family family) {
    // Only the four silencer families have selection options; propose, levels and splitter-price
    // fall to the default and add nothing, which is why command_help writes their option lines
    // itself.
    switch (family) {
        case Family::blx:
            h.append(
                "  --flow V        Volumenstrom in m³/h\n"
                "  --variant K     Kulisse/Spalt in mm: 0 bis 3 oder 200/100, 240/75, 240/160, 240/260\n"
                "  --width B       Breite in mm, eine Katalogbreite der Variante:\n");
            // One indented line per BLX variant, with the variant text and that variant's catalog
            // widths; blx_variant_texts is indexed with the same k as blx_widths, so it must be at
            // least as long.
            for (std::size_t k = 0; k < calc::blx_widths.size(); ++k)
                h.append("                    ").append(calc::blx_variant_texts[k]).append(": ").append(
                    sizes(calc::blx_widths[k])).append("\n");
            h.append(
                "  --height H      Höhe in mm (frei)\n"
                "  --length L      Länge in mm (frei)\n");
            break;
        case Family::blxv:
            h.append(
                "  --flow V        Volumenstrom in m³/h\n"
                "  --thickness S   Kulissendicke in mm: 100, 200, 240 oder 300\n"
                "  --width B       Breite in mm (frei)\n"
                "  --height H      Höhe in mm (frei)\n"
                "  --length L      Länge in mm (frei)\n"
                "  --splitters N   Kulissenanzahl (ganze Zahl); der Spalt ergibt sich aus der Breite\n");
            break;
        case Family::dmq:
            h.append(
                "  --flow V        Volumenstrom in m³/h\n"
                "  --packing P     Packung: 0 bis 2 oder klein-60, Standard-100, groß-140\n"
                "  --dn D          Nenndurchmesser in mm: ");
            // The diameter list is built from calc::dmq_diameters when the help is made, not
            // written into the text, so the help follows the catalog table.
            h.append(sizes(calc::dmq_diameters)).append("\n");
            h.append("  --length L      Länge in mm (frei)\n");
            break;
        case Family::dmqk:
            h.append(
                "  --flow V        Volumenstrom in m³/h\n"
                "  --dn D          Nenndurchmesser in mm: ");
            // Same as for DMQ, but from the DMQ-K diameter table, which is a separate list.
            h.append(sizes(calc::dmqk_diameters)).append("\n");
            h.append("  --length L      Länge in mm (frei; über 1500 mm nur in Ausnahmefällen)\n");
            break;
        default:
            break;
    }
}

// Builds the help of one family command in three parts: the usage header with any family-specific
// option lines, then the selection options and the common options, and last a description of the
// JSON fields with the closing notes; run_command calls it when asks_for_help finds -h or --help
// after a family command.
std::string command_help(const FamilyInfo& info) {
    std::string h;
    // Captures h by reference, so every call appends to the same text: title, a blank line, the
    // usage line prefixed with the program name, and the heading of the option list.
    const auto usage = [&h](std::string_view title, std::string_view args) {
        h.append(program).append(" ").append(title).append("\n\nAufruf:\n  ").append(program).append(" ");
        h.append(args).append("\n\nOptionen:\n");
    };
    switch (info.family) {
        case Family::blx:
            usage("blx – Kulissenschalldämpfer BLX mit Katalogbreite",
                  "blx --flow V --variant K --width B --height H --length L [--json] [--internal]");
            break;
        case Family::blxv:
            usage("blxv – Kulissenschalldämpfer mit freier Breite und Kulissenanzahl",
                  "blxv --flow V --thickness S --width B --height H --length L --splitters N\n"
                  "       [--json] [--internal]");
            break;
        case Family::dmq:
            usage("dmq – Rohrschalldämpfer DMQ", "dmq --flow V --packing P --dn D --length L [--json] [--internal]");
            break;
        case Family::dmqk:
            usage("dmqk – Rohrschalldämpfer mit Kern DMQ-K",
                  "dmqk --flow V --dn D --length L [--json] [--internal]");
            break;
        // propose, levels and splitter-price write their option lines here, right after the
        // header, because append_selection_options adds nothing for them.
        case Family::propose:
            usage("propose – Größenvorschlag für einen Volumenstrom", "propose --flow V [--json]");
            h.append("  --flow V        Volumenstrom in m³/h\n");
            break;
        case Family::levels:
            usage("levels – Pegeladdition", "levels L1 [L2 ... L8] [--json]");
            h.append("  L1 ... L8       1 bis 8 Pegel in dB; fehlende zählen als 0\n");
            break;
        case Family::splitter_price:
            usage("splitter-price – Preis einer einzelnen Kulisse",
                  "splitter-price --thickness D --height H --length L [--json]");
            h.append(
                "  --thickness D   Kulissendicke in mm (frei)\n"
                "  --height H      Höhe in mm\n"
                "  --length L      Länge in mm\n");
            break;
    }
    // For blx, blxv, dmq and dmqk this adds the flow and size options; for the other three
    // families it adds nothing and the common options follow directly.
    append_selection_options(h, info.family);
    h.append(common_options).append("\n");

    // The second switch describes the JSON output, which differs per family; the field lists are
    // plain text and are not checked against what write_json produces.
    switch (info.family) {
        case Family::blx:
        case Family::blxv:
            h.append(
                "JSON-Ausgabe: die Felder des Datensatzes (b, h, l, d_kul, spalt, n_kul, c0, c_spalt,\n"
                "  dpv, zeta_ein, zeta_l, lw");
            // The four partial sound power fields exist only in the blx description; blxv gets an
            // empty string here and its gap fields below instead.
            h.append(info.family == Family::blx ? ", lw1 ... lw4" : "");
            h.append(", de als Liste der 8 Oktavbänder, m_pvc, m_pps,\n  bezeichnung");
            h.append(info.family == Family::blxv ? ", gap_ok, gap_warning" : "");
            h.append(
                "), \"texts\" (Anzeigetexte nach Feldname)\n"
                "  und \"warnings\"; mit --internal auch bp_pvc, bp_pvc_rahmen, montage, bp_ppsx,\n"
                "  bp_ppsx_rahmen und die Preistexte.\n");
            // Only for blxv: when the gap check fails, the listed values are meaningless, and the
            // help says so next to gap_ok.
            if (info.family == Family::blxv)
                h.append(
                    "  Ist die Summe der Kulissendicken nicht kleiner als die Breite (gap_ok false), sind\n"
                    "  Geschwindigkeiten, Druckverlust, Eigengeräusch und Dämpfung ohne Bedeutung.\n");
            h.append(warnings_note);
            break;
        case Family::dmq:
            h.append(
                "JSON-Ausgabe: dn, l, da, prefix, c0, dpv, de (8 Oktavbänder), m_pvc, m_pps, \"texts\"\n"
                "  und \"warnings\"; mit --internal auch bp_pps, bp_ppsx, montage und die Preistexte.\n");
            h.append(warnings_note);
            break;
        case Family::dmqk:
            h.append(
                "JSON-Ausgabe: dn, l, da, di, phi, c0, dpv, lw, de (8 Oktavbänder), m_pvc, m_pps,\n"
                "  length_warning, \"texts\" und \"warnings\"; mit --internal auch bp_pps, bp_ppsx,\n"
                "  montage, pod_pps, pod_ppsx und die Preistexte.\n");
            h.append(warnings_note);
            break;
        case Family::propose:
            h.append(
                "JSON-Ausgabe: {\"blx\": [[Variante, b, h, l, De-250, dpv], ...],\n"
                "  \"dmq\": [[Packung, dn, da, l, De-250, dpv], ...] oder null,\n"
                "  \"dmqk\": [[dn, da, l, De-250, dpv], ...] oder null, \"warnings\": [...]};\n"
                "  null, wenn die Familie für den Volumenstrom nicht sinnvoll ist.\n");
            h.append(warnings_note);
            break;
        case Family::levels:
            h.append("JSON-Ausgabe: {\"total\": Summenpegel in dB, \"text\": auf ganze dB gerundet}\n");
            break;
        case Family::splitter_price:
            h.append(
                "Die Preise werden immer ausgegeben (--internal ist hier ohne Wirkung).\n"
                "JSON-Ausgabe: {\"pvc\": Preis PVC/PPs, \"ppsx\": Preis PPsX, \"texts\": {...}} in EUR\n");
            break;
    }
    h.append("\n").append(number_note).append(exit_note);
    return h;
}

// A separate help because batch reads one JSON case per input line and writes one JSON answer per
// line; it lists the JSON keys instead of options and ends with its own exit line, without
// number_note or exit_note.
std::string batch_help() {
    std::string h;
    h.append(program).append(" batch – viele Berechnungen als JSON Lines\n\nAufruf:\n  ");
    h.append(program).append(" batch [--internal] < faelle.jsonl\n\n");
    h.append(
        "Liest von der Standardeingabe je Zeile einen Fall als JSON-Objekt und schreibt je\n"
        "Zeile genau eine JSON-Zeile, in derselben Reihenfolge, z. B.\n"
        "  {\"family\": \"blx\", \"flow\": 5000, \"variant\": 0, \"width\": 600, \"height\": 600, \"length\": 1000}\n\n"
        "Schlüssel:\n"
        "  family          blx, blxv, dmq, dmqk, propose, levels oder splitter-price\n"
        "  flow, variant, width, height, length, thickness, splitters, packing, dn\n"
        "                  wie die gleichnamigen Optionen des Befehls; Zahlen als JSON-Zahl\n"
        "                  oder als Text (\"1000,5\"); variant und packing als Index oder Text\n"
        "  levels          Liste von 1 bis 8 Pegeln, z. B. [50, 50]\n"
        "  internal        true: auch Preise ausgeben (für die eine Zeile)\n\n"
        "Eine Zeile mit dem Schlüssel \"command\" ist eine Auswahl oder Prüfung nach Anforderung:\n"
        "  {\"command\": \"select\", \"flow\": 5000, \"il\": [null, null, 15, 20, 20, null, null, null]}\n"
        "  {\"command\": \"check\", \"family\": \"dmq\", \"flow\": 5000, \"packing\": 1, \"dn\": 315,\n"
        "   \"length\": 1000, \"source\": [85, 88, 86, 84, 80, 76, 72, 66], \"target-lwa\": 75}\n"
        "  Die Schlüssel heißen wie die Optionen von select und check ohne \"--\"; die Antwort ist\n"
        "  das Objekt von --json (");
    // The batch help points to the select and check help by their full command lines instead of
    // repeating their keys.
    h.append(program).append(
        " select --help, ");
    h.append(program).append(
        " check --help).\n\n"
        "Antwort: dasselbe Objekt wie --json des Befehls. Eine fehlerhafte Zeile (kein JSON,\n"
        "ein Schlüssel zweimal, unbekannte Familie oder unbekannter Schlüssel, fehlender\n"
        "Schlüssel, Größe nicht im Katalog, Berechnungsfehler) ergibt {\"error\": \"Meldung\"},\n"
        "und es geht mit der nächsten Zeile weiter.\n"
        "Eine leere Zeile ergibt ebenfalls eine Fehlerzeile, damit jede Ausgabezeile zu der\n"
        "Eingabezeile mit derselben Nummer gehört. Eine Zeile darf höchstens 1 MiB lang sein\n"
        "(1048576 Zeichen, in Bytes gezählt); eine längere wird nicht ausgewertet und ergibt\n"
        "{\"error\": \"Zeile zu lang (N Zeichen).\"}.\n\n"
        "Optionen:\n"
        "  --internal      Preise für alle Zeilen ausgeben\n"
        "  -h, --help      diese Hilfe\n\n"
        "Exit-Status: 0 nach der ganzen Eingabe, 1 wenn die Eingabe nicht gelesen oder die\n"
        "Ausgabe nicht geschrieben werden konnte (dann endet der Lauf sofort), 2 bei einem\n"
        "Aufruffehler.\n");
    return h;
}

// The families that have a datasheet, as the command's KIND.
constexpr std::string_view datasheet_kinds = "blx, blxv, dmq, dmqk";

// Looks the name up among all families and keeps only the four silencer families; propose, levels,
// splitter-price and unknown names give nullptr. find_check_family uses the same lookup, so
// datasheet and check accept the same kinds.
const FamilyInfo* find_datasheet_family(std::string_view name) {
    const FamilyInfo* info = find_family(name);
    if (!info) return nullptr;
    switch (info->family) {
        case Family::blx:
        case Family::blxv:
        case Family::dmq:
        case Family::dmqk:
            return info;
        default:
            return nullptr;
    }
}

// `info`: the help of one kind, with its selection options; nullptr for
// the command as a whole.
std::string datasheet_help(const FamilyInfo* info) {
    std::string h;
    h.append(program).append(" datasheet – Datenblatt als PDF-Datei\n\nAufruf:\n  ");
    // Without a known kind the placeholder BAUREIHE stands in the usage line, so "datasheet
    // --help" and "datasheet foo --help" both get the general help.
    h.append(program).append(" datasheet ").append(info ? info->name : "BAUREIHE");
    h.append(
        " [Auswahl] --out DATEI.pdf [--lang de|en] [--object TEXT]\n"
        "       [--no-company] [--internal [--prices [--installation]]]\n\n");
    // With a known kind the help shows that kind's selection options; otherwise it lists the kinds
    // and points at the help of one kind.
    if (info) {
        h.append("Auswahl (wie beim Befehl ").append(info->name).append("):\n");
        append_selection_options(h, info->family);
        h.append("\n");
    } else {
        h.append("Baureihen: ").append(datasheet_kinds).append(
            ". Die Auswahl sind die Optionen des gleichnamigen Befehls;\n"
            "die Hilfe einer Baureihe zeigt sie: ");
        h.append(program).append(" datasheet blx --help\n\n");
    }
    h.append(
        "Optionen:\n"
        "  --out DATEI     die PDF-Datei (A4), Pflicht; eine vorhandene reguläre Datei wird\n"
        "                  ersetzt, nach einem Fehler bleibt sie, wie sie war; ein Verzeichnis,\n"
        "                  Gerät oder FIFO wird nicht ersetzt (Exit-Status 2); - schreibt auf\n"
        "                  die Standardausgabe\n"
        "  --lang SPRACHE  de (Deutsch, Vorgabe) oder en (Englisch)\n"
        "  --object TEXT   Objekt bzw. Angebot für die Kopfzeile \"Objekt:\" (Vorgabe: leer)\n"
        "  --no-company    ohne Firmenangaben TERVANIK, Datum und Baureihenzeile\n"
        "  --internal      interne Werte freigeben; nötig für --prices\n"
        "  --prices        mit Bruttopreisen (nur mit --internal)\n"
        "  --installation  im Preisblock auch der Montagepreis (nur mit --prices)\n"
        "  -h, --help      diese Hilfe\n\n"
        "Das Blatt zeigt die Werte, die der gleichnamige Befehl berechnet, beim blxv auch die\n"
        "berechnete Oktavdämpfung, und das heutige Datum. Warnungen der Berechnung stehen auf\n"
        "der Standardfehlerausgabe. Ist beim blxv die Summe der Kulissendicken nicht kleiner als\n"
        "die Breite, wird kein Datenblatt geschrieben.\n\n");
    h.append(number_note);
    h.append(
        "Exit-Status: 0 Erfolg, 1 Berechnungsfehler oder Datei bzw. Ausgabe nicht schreibbar,\n"
        "2 Aufruffehler.\n");
    return h;
}

// Both spellings are recognised wherever an option may stand; asks_for_help and the leading-option
// loop in run_command use this test.
bool is_help(std::string_view a) { return a == "-h" || a == "--help"; }

// A negative number ("-5", "-,5") is a value, not an option.
bool looks_like_option(std::string_view a) {
    // An argument is an option only if it has at least two characters, starts with '-' and its
    // second character is not a digit, '.' or ','. Examples: "--flow" and "-h" are options; "-5",
    // "-.5" and "-,5" are values; a lone "-" is a value, which lets "--out -" name the standard
    // output.
    if (a.size() < 2 || a[0] != '-') return false;
    const char c = a[1];
    return !((c >= '0' && c <= '9') || c == '.' || c == ',');
}

// Whether the option `name` ("--flow") takes a value: an input of the
// family `info` (if known), or with `sheet` a text option of the datasheet.
bool takes_value(std::string_view name, const FamilyInfo* info, bool sheet) {
    // The three text options of the datasheet count only when sheet is set; for other commands
    // they are not value options.
    if (sheet && (name == "--object" || name == "--lang" || name == "--out")) return true;
    if (!info || !name.starts_with("--")) return false;
    // Checks every field the family uses and compares the option name without its leading "--" to
    // the field name. "--flow=5000" does not match because the name still carries "=5000", which
    // is right, since its value needs no following argument.
    for (std::size_t f = 0; f < field_count; ++f) {
        const auto field = static_cast<Field>(f);
        if (family_uses(*info, field) && name.substr(2) == field_name(field)) return true;
    }
    return false;
}

// Whether the arguments ask for the help: "-h" or "--help" where an option
// stands. An option's value is a value whatever it reads ("--object -h" is
// an object text); as in parse_options, a value never starts with "--".
bool asks_for_help(std::span<const std::string> args, const FamilyInfo* info, bool sheet) {
    // Walks the arguments and skips the argument after a value option. Example: with sheet,
    // ["--object", "-h"] skips "-h" as the object text, so no help; ["--flow", "--help"] does not
    // skip because the next argument starts with "--", so help is found.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        if (is_help(a)) return true;
        if (takes_value(a, info, sheet) && i + 1 < args.size() && !args[i + 1].starts_with("--")) ++i;
    }
    return false;
}

// message is the error text; help_hint is inserted between the program name and "--help" in the
// hint line.
struct Usage {
    std::string message;
    std::string help_hint;  // the command whose help to point at ("" for the program)
};

// Writes two lines to err: "Fehler: <message>" and "Hilfe: silencer-cli <hint> --help". With the
// hint "datasheet blx" the second line reads "Hilfe: silencer-cli datasheet blx --help"; with an
// empty hint the space is left out.
void report_usage(std::ostream& err, const Usage& u) {
    err << "Fehler: " << u.message << '\n';
    err << "Hilfe: " << program;
    if (!u.help_hint.empty()) err << ' ' << u.help_hint;
    err << " --help\n";
}

// Counts the Family values from 0 up to splitter_price as ints, so it relies on these seven values
// being contiguous from 0 with splitter_price last; each family name ends with ", ", and the fixed
// names of the other commands close the list.
std::string command_list() {
    std::string s;
    for (int i = 0; i <= static_cast<int>(Family::splitter_price); ++i)
        s.append(family_info(static_cast<Family>(i)).name).append(", ");
    return s + "select, check, datasheet, project, batch";
}

// The datasheet command's own options, besides the family's inputs.
struct SheetArgs {
    // Filled by parse_options from --no-company, --prices, --installation, --object and --out;
    // run_datasheet checks how these combine before anything is written.
    DatasheetOptions options;
    // Starts as "de" and takes any text; run_datasheet rejects everything but "de" and "en" after
    // parsing.
    std::string lang = "de";
    // These flags catch a repeated option; a flag is needed because the value itself may be empty,
    // for example "--object=".
    bool object_given = false;
    bool lang_given = false;
    bool out_given = false;
};

// Parses the arguments after the command name into the request. `sheet` is
// set for a datasheet: it takes the datasheet options and has no --json.
// `command` names the command in front of the family in messages
// ("check blx").
void parse_options(std::span<const std::string> args, const FamilyInfo& info, Request& r, bool& json,
                   SheetArgs* sheet = nullptr, std::string_view command = {}) {
    // Reads the arguments in order, one option per step; an option that takes its value from the
    // next argument advances i a second time.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        // A non-option argument, including a negative number, counts as a level for a family that
        // takes levels, for example "levels 50 -3"; every other family rejects it as unexpected.
        if (!looks_like_option(a)) {
            if (!info.takes_levels) throw UsageError("Unerwartetes Argument '" + std::string(a) + "'.");
            r.add_level(a);
            continue;
        }
        // --json is taken only without sheet; in a datasheet it falls through to the lookup below
        // and is reported as an unknown option.
        if (a == "--json" && !sheet) {
            json = true;
            continue;
        }
        // --internal is a plain switch for every family; repeating it is allowed, unlike value
        // options.
        if (a == "--internal") {
            r.internal = true;
            continue;
        }
        // The three datasheet switches exist only with sheet; without it they end as unknown
        // options below.
        if (sheet && a == "--no-company") {
            sheet->options.company = false;
            continue;
        }
        if (sheet && a == "--prices") {
            sheet->options.prices = true;
            continue;
        }
        if (sheet && a == "--installation") {
            sheet->options.installation = true;
            continue;
        }
        // --name value or --name=value
        std::string_view name = a;
        std::string_view value;
        bool has_value = false;
        // The value starts after the first '='; "--object=a=b" gives the name "--object" and the
        // value "a=b", and "--flow=" gives an empty value that still counts as given.
        if (const auto eq = a.find('='); eq != std::string_view::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            has_value = true;
        }
        NumberText* number = nullptr;
        if (name.starts_with("--")) {
            // Finds the field of the request whose name matches; the loop ends at the first match
            // because it runs only while number is null.
            for (std::size_t f = 0; f < field_count && !number; ++f) {
                const auto field = static_cast<Field>(f);
                if (family_uses(info, field) && name.substr(2) == field_name(field)) number = &r[field];
            }
        }
        std::string* text = nullptr;
        bool* text_given = nullptr;
        // Text options are looked up only when no numeric field matched, and only for a datasheet.
        if (!number && sheet) {
            if (name == "--object") {
                text = &sheet->options.object;
                text_given = &sheet->object_given;
            } else if (name == "--lang") {
                text = &sheet->lang;
                text_given = &sheet->lang_given;
            } else if (name == "--out") {
                text = &sheet->options.path;
                text_given = &sheet->out_given;
            }
        }
        // The message names the command before the family: "für blx." for a family command, "für
        // check blx." when called from check, "für datasheet blx." from datasheet.
        if (!number && !text)
            throw UsageError("Unbekannte Option '" + std::string(name) + "' für " +
                             std::string(sheet ? "datasheet " : command) + info.name + ".");
        if (!has_value) {
            // The value must exist and must not start with "--"; "-5" and "-h" are accepted as
            // values, while "--flow --width 600" is an error for --flow.
            if (i + 1 >= args.size() || std::string_view(args[i + 1]).starts_with("--"))
                throw UsageError("Die Option " + std::string(name) + " braucht einen Wert.");
            value = args[++i];
        }
        // A repeated option is refused whether it came as --name=v or as --name v; text options
        // record their own flag just after assignment.
        if (number ? number->given : *text_given)
            throw UsageError("Die Option " + std::string(name) + " ist mehrfach angegeben.");
        if (number) {
            number->set(value);
        } else {
            text->assign(value);
            *text_given = true;
        }
    }
}

// Order of work: reset the request to the family, apply the --internal given before the command,
// parse the options, check that all inputs are there, calculate, then write the text or JSON. r
// and the result are built inside one try, so both kinds of error end here with their own exit
// status.
int run_family(const FamilyInfo& info, std::span<const std::string> args, bool json, bool internal,
               std::ostream& out, std::ostream& err) {
    Request r;
    r.reset(info.family);
    r.internal = internal;
    try {
        parse_options(args, info, r, json);
        check_complete(r, Source::command_line);
        presentation::Engine engine;
        Results res;
        // JSON output passes Grids::skip and text output passes Grids::fill; this is the only
        // difference between the two calculation calls.
        run_case(r, engine, res, json ? Grids::skip : Grids::fill);
        std::string text;
        if (json) {
            write_json(r, engine, res, text);
            // The JSON object is written as one line, so the newline is added here; write_text
            // supplies its own line ends.
            text.push_back('\n');
        } else {
            write_text(r, engine, res, text);
        }
        // The text is built in full before anything is written, so a usage or calculation error
        // leaves out empty; the flush makes a write error show in the stream state, and run_cli
        // turns that into exit status 1.
        out << text;
        out.flush();
        return exit_ok;
    } catch (const UsageError& e) {
        report_usage(err, {e.message(), info.name});
        return exit_usage_error;
    } catch (const calc::CalcError& e) {
        // calc_error_message gets the request as well as the error, which is why r is declared
        // before the try.
        err << "Fehler: " << calc_error_message(e, r) << '\n';
        return exit_calc_error;
    }
}

// The datasheet command: `args` start with the kind.
int run_datasheet(std::span<const std::string> args, bool json, bool internal, std::ostream& out,
                  std::ostream& err) {
    // info stays nullptr when the kind is missing or unknown, so the help check below still works
    // and shows the general datasheet help.
    const FamilyInfo* info = args.empty() ? nullptr : find_datasheet_family(args[0]);
    // Help comes first, so "datasheet --out x.pdf --help" prints the help instead of reporting the
    // missing kind.
    if (asks_for_help(args, info, true)) {
        out << datasheet_help(info);
        return exit_ok;
    }
    // A first argument that looks like an option means no kind was given, for example "datasheet
    // --out a.pdf".
    if (args.empty() || looks_like_option(args[0])) {
        report_usage(err, {"Keine Baureihe angegeben; gültig: " + std::string(datasheet_kinds) + ".", "datasheet"});
        return exit_usage_error;
    }
    if (!info) {
        report_usage(err, {"Ein Datenblatt der Art '" + args[0] + "' gibt es nicht; gültig: " +
                               std::string(datasheet_kinds) + ".",
                           "datasheet"});
        return exit_usage_error;
    }
    const std::string hint = std::string("datasheet ") + info->name;
    Request r;
    r.reset(info->family);
    r.internal = internal;
    SheetArgs sheet;
    try {
        // json can only come from a --json before the command here, since parse_options does not
        // take --json with sheet; it is refused before any parsing.
        if (json) throw UsageError("Die Option --json gibt es für datasheet nicht: das Ergebnis ist die PDF-Datei.");
        // The kind is dropped from the arguments; parse_options then accepts the selection options
        // and the datasheet options together.
        parse_options(args.subspan(1), *info, r, json, &sheet);
        if (sheet.lang != "de" && sheet.lang != "en")
            throw UsageError("Sprache '" + sheet.lang + "' gibt es nicht; gültig: de, en.");
        sheet.options.english = sheet.lang == "en";
        // Prices are internal values, as in the window's print selection.
        if (sheet.options.prices && !r.internal)
            throw UsageError("Preise sind interne Werte: --prices nur zusammen mit --internal.");
        if (sheet.options.installation && !r.internal)
            throw UsageError("Preise sind interne Werte: --installation nur zusammen mit --internal.");
        if (sheet.options.installation && !sheet.options.prices)
            throw UsageError("Der Montagepreis steht im Preisblock: --installation nur zusammen mit --prices.");
        // A missing --out and an empty one ("--out=") are two separate errors; "--out" with no
        // following argument already fails in parse_options.
        if (!sheet.out_given) throw UsageError("Die Option --out fehlt.");
        if (sheet.options.path.empty()) throw UsageError("Die Option --out braucht einen Wert.");
        check_complete(r, Source::command_line);

        presentation::Engine engine;
        Results res;
        run_case(r, engine, res);
        // Without a gap there is no flow path: the window offers no print then.
        if (r.family == Family::blxv && !engine.blxv_view.gap_ok) {
            err << "Fehler: " << presentation::blxv_gap_check_texts[0] << ' ' << presentation::blxv_gap_check_texts[1] << '\n';
            return exit_calc_error;
        }
        // Warnings go to err before the PDF is written, so with "--out -" the standard output
        // holds only the PDF.
        std::string warnings;
        write_warning_lines(r, engine, res, warnings);
        err << warnings;
        // On failure the status from write_datasheet is returned unchanged, so it can be 1 or 2
        // depending on what write_datasheet reports.
        const DatasheetWritten written = write_datasheet(r.family, sheet.options, engine, out);
        if (written.status != exit_ok) {
            err << "Fehler: " << written.message << '\n';
            return written.status;
        }
        // With "-" the PDF went to out, so no confirmation line may follow it.
        if (sheet.options.path == "-") return exit_ok;  // the standard output is the PDF itself
        out << "Datenblatt geschrieben: " << sheet.options.path << '\n';
        out.flush();
        return exit_ok;
    } catch (const UsageError& e) {
        report_usage(err, {e.message(), hint});
        return exit_usage_error;
    } catch (const calc::CalcError& e) {
        err << "Fehler: " << calc_error_message(e, r) << '\n';
        return exit_calc_error;
    }
}

// ---------------------------------------------------------------------------
// Selection by requirement: select and check

constexpr std::string_view band_note =
    "BÄNDER: Oktavband=Wert, durch Komma getrennt, z. B. 63=10,125=12.5,1k=20; Oktavbänder 63, 125,\n"
    "  250, 500, 1000 (1k), 2000 (2k), 4000 (4k), 8000 (8k). Ein Dezimalkomma gehört zum Wert\n"
    "  davor: 125=12,5 ist 12,5 dB.\n";

// Shared by select_help and check_help, so the requirement options read the same in both.
constexpr std::string_view requirement_options =
    "  --il BÄNDER          geforderte Einfügungsdämpfung De in dB, beliebige Oktavbänder\n"
    "  --reserve dB         Zuschlag auf jede geforderte Dämpfung (Vorgabe 0)\n"
    "  --source BÄNDER      Schallleistungspegel Lw der Quelle vor dem Schalldämpfer in dB,\n"
    "                       alle acht Oktavbänder\n"
    "  --target-lwa dB(A)   höchster A-Schallleistungspegel hinter dem Schalldämpfer\n"
    "  --target-bands BÄNDER  höchster Schallleistungspegel je Oktavband hinter dem Schalldämpfer\n"
    "  --target-nr N        höchste NR-Kurve im Raum (braucht den Raum); NR ist die ganze Kurve,\n"
    "                       die kein Band überschreitet, die Reserve dazu in NR-Punkten\n"
    "  --target-lpa dB(A)   höchster A-Schalldruckpegel L_pA beim Hörer im Raum (braucht den Raum)\n"
    "  --room-r m           Raum: Abstand vom Auslass in m\n"
    "  --room-q Q           Raum: Richtungsfaktor Q\n"
    "  --room-R m²          Raum: Raumkonstante R; mit Quelle und Raum wird NR ausgegeben\n"
    "  Ein Zielwert braucht --source; es gibt höchstens einen (target-lwa, -bands, -nr oder -lpa).\n"
    "  Die Reserve gilt für jede Anforderung: die Dämpfung um sie höher, jeder Zielwert um sie\n"
    "  niedriger.\n";

// Appended to the help of both select and check.
constexpr std::string_view energy_options =
    "  --energy-efficiency η  Wirkungsgrad des Ventilators, über 0 bis 1 (Vorgabe 0,6)\n"
    "  --energy-hours h       Betriebsstunden im Jahr, 0 bis 8760 (Vorgabe 4000)\n"
    "  --energy-price EUR/kWh Strompreis (Vorgabe 0,25)\n";

// Ends without a comma or line break; select_help and check_help each continue the sentence with
// their own extra fields.
constexpr std::string_view candidate_fields =
    "  family, variant (blx: 0 bis 3) oder packing (dmq: 0 bis 2), b und h (mm) oder dn und da\n"
    "  (mm), l (mm), designation, c0, c_spalt (nur Kulissen), dpv, lw (Eigengeräusch in dB(A)),\n"
    "  lw_estimated (true beim DMQ: als Strömungsrauschen des freien Querschnitts nach VDI 2081\n"
    "  geschätzt), de (8 Oktavbänder), margin (kleinste Reserve, null ohne Anforderung),\n"
    "  band_margins (8); mit --source auch lw_out (8), lwa_out, nr und lpa (null ohne Raum),\n"
    "  nr_margin (NR-Punkte, bei --target-nr), self_noise_estimated und self_noise_dominates\n"
    "  (8 Wahrheitswerte); energy_kwh, energy_cost (EUR/a)";

// Help of the select command: usage, a description of the search, all options including limits,
// sorting and energy, the band syntax, the output forms and the batch keys.
std::string select_help() {
    std::string h;
    h.append(program).append(" select – Schalldämpfer nach Anforderung aus dem Katalog wählen\n\nAufruf:\n  ");
    h.append(program).append(
        " select --flow V [Anforderung] [Grenzen] [--series] [--sort S] [Energie]\n"
        "       [--json | --csv] [--internal]\n\n"
        "Rechnet jeden Katalog-Schalldämpfer (BLX in vier Varianten, DMQ, DMQ-K) für den\n"
        "Volumenstrom und zeigt die, die alle Anforderungen und Grenzen erfüllen. Ohne\n"
        "Angabe gelten Plausibilitätsgrenzen: Eintrittsgeschwindigkeit 15 m/s, Spaltgeschwindigkeit\n"
        "20 m/s, Druckverlust 200 Pa; --max-* ändert eine, --no-limits hebt die drei auf. Luft\n"
        "schneller als 100 m/s (etwa 0,3 Mach) liegt außerhalb des Rechenmodells: solche\n"
        "Schalldämpfer erscheinen nie. Erfüllt keiner die Anforderung, nennt die Ausgabe je\n"
        "Anforderung das Oktavband, den besten erreichten Wert und was fehlt, die knapp\n"
        "verfehlenden Kandidaten jeder Bauart und welche Grenze wie viele abhält.\n\n"
        "Optionen:\n"
        "  --flow V             Volumenstrom in m³/h (Pflicht)\n");
    h.append(requirement_options);
    h.append(
        "  --max-dp Pa          höchster Druckverlust (Vorgabe 200)\n"
        "  --max-velocity m/s   höchste Eintrittsgeschwindigkeit (Vorgabe 15)\n"
        "  --max-gap-velocity m/s  höchste Spaltgeschwindigkeit (Kulissenschalldämpfer, Vorgabe 20)\n"
        "  --no-limits          ohne die drei Vorgaben (Druckverlust, Geschwindigkeiten)\n"
        "  --max-width mm       größte Außenbreite (Rohrschalldämpfer: Außendurchmesser)\n"
        "  --max-height mm      größte Außenhöhe (Rohrschalldämpfer: Außendurchmesser)\n"
        "  --max-diameter mm    größter Außendurchmesser (Rohrschalldämpfer)\n"
        "  --max-length mm      größte Länge\n"
        "  --families LISTE     Bauarten, durch Komma getrennt: blx, dmq, dmqk (Vorgabe alle)\n"
        "  --series             auch zwei Schalldämpfer hintereinander (gleicher Querschnitt);\n"
        "                       ohne die Option nur, wenn keiner allein die Anforderung erfüllt.\n"
        "                       Einfügungsdämpfung addiert, höchstens 50 dB je Oktavband\n"
        "                       (Nebenwege), Druckverluste addiert, Eigengeräusch des zweiten;\n"
        "                       keine Reihe mit einem Schalldämpfer, der allein genügt\n"
        "  --sort S             Reihenfolge: recommended (Vorgabe: zuerst die Pareto-Kandidaten,\n"
        "                       dann nach Platzbedarf Querschnitt × Länge, dann nach Druckverlust),\n"
        "                       dp (Druckverlust), length, energy, margin (größte Reserve zuerst),\n"
        "                       lwa, nr, mass (Masse PVC), designation; Gleiche bleiben in\n"
        "                       Katalogreihenfolge\n");
    h.append(energy_options);
    h.append(
        "  --json               Ergebnis als ein JSON-Objekt in einer Zeile\n"
        "  --csv                Ergebnis als CSV (Semikolon, Dezimalkomma, Kopfzeile)\n"
        "  --internal           auch die Preise ausgeben (interne Werte)\n"
        "  -h, --help           diese Hilfe\n\n");
    h.append(band_note);
    h.append(
        "\nTextausgabe: je Kandidat eine Zeile; * markiert die Pareto-Kandidaten (kein anderer ist\n"
        "  zugleich kürzer, im Druckverlust niedriger und im Querschnitt kleiner).\n"
        "JSON-Ausgabe: {\"checked\": geprüfte Kandidaten, \"faulty\": nicht berechenbare,\n"
        "  \"outside_model\": zu schnelle, \"limits\": die geltenden Grenzen, \"series\": ob Reihen\n"
        "  gesucht wurden, \"energy\": {\"efficiency\", \"hours_per_year\", \"price_per_kwh\", \"note\"},\n"
        "  \"candidates\": [...], \"warnings\": [...]}, ohne Kandidaten mit Anforderung dazu\n"
        "  \"shortfall\": [{\"target\": il|target-bands|nr|lwa|lpa, \"band\": 63 ... 8000 oder null,\n"
        "  \"best\", \"missing\" in dB}], \"closest\": [Kandidaten] und \"stopped\": {Grenze: {\"all\",\n"
        "  \"meeting\"}}; je Kandidat\n");
    h.append(candidate_fields);
    h.append(
        ",\n  pareto, m_pvc, m_pps; mit --internal bp, bp_rahmen (Kulissen), bp_ppsx,\n"
        "  bp_ppsx_rahmen (Kulissen), montage in EUR; eine Reihe hat \"series\": [erster, zweiter]\n"
        "  mit den Feldern der beiden.\n"
        "CSV-Ausgabe: dieselben Spalten, Bänder in je acht Spalten (de_63 ... de_8000), ja/nein für\n"
        "  Wahrheitswerte, ein leeres Feld für keinen Wert.\n\n"
        "Im Batch (");
    h.append(program).append(
        " batch): {\"command\": \"select\", \"flow\": 5000, \"il\": [null, null, 15, 20,\n"
        "  20, null, null, null], \"reserve\": 2, \"max-dp\": 100}; die Schlüssel heißen wie die\n"
        "  Optionen ohne \"--\" (\"no-limits\" und \"series\": true oder false), Bänder als Liste\n"
        "  von 8 Werten von 63 Hz bis 8 kHz (null: kein Wert)\n"
        "  oder als Text wie bei der Option, families als Text oder Liste von Texten; die Antwort\n"
        "  ist das Objekt von --json.\n\n");
    h.append(number_note);
    h.append("Exit-Status: 0 Erfolg (auch ohne passenden Kandidaten), 1 Ausgabe nicht schreibbar,\n"
             "2 Aufruffehler oder unbrauchbare Anforderung.\n");
    return h;
}

// Help of the check command: it reuses the requirement and energy options and the candidate fields
// of select, and adds the pass flag and the margins.
std::string check_help() {
    std::string h;
    h.append(program).append(" check – einen Schalldämpfer gegen die Anforderung prüfen\n\nAufruf:\n  ");
    h.append(program).append(
        " check BAUART [Auswahl] --source BÄNDER [Anforderung] [Energie] [--json]\n"
        "       [--internal]\n\n"
        "BAUART ist blx, blxv, dmq oder dmqk; die Auswahl sind die Optionen des gleichnamigen\n"
        "Befehls (");
    h.append(program).append(
        " blx --help), z. B.\n"
        "  check dmq --flow 5000 --packing 1 --dn 315 --length 1000\n"
        "        --source 63=85,125=88,250=86,500=84,1k=80,2k=76,4k=72,8k=66 --target-lwa 75\n"
        "Ausgegeben werden je Oktavband der Pegel hinter dem Schalldämpfer, die Reserven und die\n"
        "Bänder, in denen das Eigengeräusch zählt, dazu L_WA, mit Raum NR, und ob der\n"
        "Schalldämpfer die Anforderung erfüllt.\n\n"
        "Optionen:\n");
    h.append(requirement_options);
    h.append(energy_options);
    h.append(
        "  --json               Ergebnis als ein JSON-Objekt in einer Zeile\n"
        "  --internal           auch die Preise ausgeben (interne Werte)\n"
        "  -h, --help           diese Hilfe\n\n");
    h.append(band_note);
    h.append(
        "\nJSON-Ausgabe: \"pass\" (true: erfüllt), die Felder des Kandidaten wie bei select,\n");
    h.append(candidate_fields);
    h.append(
        ",\n  m_pvc, m_pps, mit --internal die Preise wie bei select (beim blxv \"thickness\" in mm\n"
        "  statt variant), \"band_margins\" (8, null wo nichts gefordert ist), mit Zielwert\n"
        "  \"lwa_margin\", \"lpa_margin\" bzw. \"nr_margin\" (NR-Punkte), \"energy\" und \"warnings\"\n"
        "  (Volumenstrom zu groß,\n"
        "  DMQ-K länger als 1500 mm).\n\n"
        "Im Batch: {\"command\": \"check\", \"family\": \"dmq\", \"flow\": 5000, \"packing\": 1, \"dn\": 315,\n"
        "  \"length\": 1000, \"source\": [80, 80, 80, 80, 80, 80, 80, 80], \"target-lwa\": 60}.\n\n");
    h.append(number_note);
    h.append(
        "Exit-Status: 0 geprüft (auch wenn die Anforderung nicht erfüllt ist), 1 Berechnungsfehler\n"
        "(auch: die Kulissen des blxv lassen keinen Spalt) oder Ausgabe nicht schreibbar,\n"
        "2 Aufruffehler oder unbrauchbare Anforderung.\n");
    return h;
}

// Whether the arguments ask for the help, as asks_for_help: the values of
// the requirement's options are values, too.
bool selection_asks_for_help(std::span<const std::string> args, SelectionCommand command, const FamilyInfo* info) {
    // Like asks_for_help, but the value options of select and check also skip their values, so a
    // band list or a number after --il or --reserve is never taken for -h.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        if (is_help(a)) return true;
        if ((takes_value(a, info, false) || selection_option_takes_value(a, command)) && i + 1 < args.size() &&
            !args[i + 1].starts_with("--"))
            ++i;
    }
    return false;
}

// Strips a value after '=', so "--foo=1" is reported as "Unbekannte Option '--foo' für select.";
// an argument that is not an option is reported as unexpected.
std::string unknown_argument(std::string_view a, std::string_view command) {
    if (!looks_like_option(a)) return "Unerwartetes Argument '" + std::string(a) + "'.";
    return "Unbekannte Option '" + std::string(a.substr(0, a.find('='))) + "' für " + std::string(command) + ".";
}

// Always returns exit_ok; a failed write is left in the stream state and caught by run_cli.
int write_result(const std::string& text, std::ostream& out) {
    out << text;
    out.flush();
    return exit_ok;
}

int run_select_command(std::span<const std::string> args, bool json, bool internal, std::ostream& out,
                       std::ostream& err) {
    // select takes no family, so only the selection options count as taking values when looking
    // for the help.
    if (selection_asks_for_help(args, SelectionCommand::select, nullptr)) {
        out << select_help();
        return exit_ok;
    }
    SelectionInput in;
    in.command = SelectionCommand::select;
    in.internal = internal;
    bool csv = false;
    try {
        std::vector<std::string> rest;
        // The options of the requirement go into in; whatever remains in rest is handled by the
        // loop below, where only the switches of select are allowed.
        take_selection_options(args, in, rest);
        for (const std::string& a : rest) {
            if (a == "--json") {
                json = true;
            } else if (a == "--csv") {
                csv = true;
            } else if (a == "--internal") {
                in.internal = true;
            } else if (a == "--no-limits") {
                in.no_limits = true;
            } else if (a == "--series") {
                in.requirement.series = true;
            } else {
                throw UsageError(unknown_argument(a, "select"));
            }
        }
        // Also catches a --json given before the command combined with --csv after it.
        if (json && csv) throw UsageError("Nur eine Ausgabeform: --json oder --csv.");
        // finish_selection_input runs after all options are read, so it sees the whole input
        // before run_select does the search.
        finish_selection_input(in);
        calc::CandidateSearch search;
        const calc::SelectionResult result = run_select(in, search);
        std::string text;
        if (json) {
            write_select_json(in, result, text);
            text.push_back('\n');
        } else if (csv) {
            write_select_csv(in, result, text);
        } else {
            write_select_text(in, result, text);
        }
        return write_result(text, out);
    } catch (const UsageError& e) {
        report_usage(err, {e.message(), "select"});
        return exit_usage_error;
    } catch (const calc::CalcError& e) {
        // There is no Request in select, so the error text comes from presentation::message alone.
        err << "Fehler: " << presentation::message(e) << '\n';
        return exit_calc_error;
    }
}

// The silencer families that check takes.
const FamilyInfo* find_check_family(std::string_view name) { return find_datasheet_family(name); }

int run_check_command(std::span<const std::string> args, bool json, bool internal, std::ostream& out,
                      std::ostream& err) {
    // The family name comes first; info stays nullptr when it is missing or unknown, and then only
    // the requirement options count as taking values when looking for the help.
    const FamilyInfo* info = args.empty() ? nullptr : find_check_family(args[0]);
    if (selection_asks_for_help(args, SelectionCommand::check, info)) {
        out << check_help();
        return exit_ok;
    }
    if (args.empty() || looks_like_option(args[0])) {
        report_usage(err, {"Keine Bauart angegeben; gültig: " + std::string(datasheet_kinds) + ".", "check"});
        return exit_usage_error;
    }
    if (!info) {
        report_usage(err, {"Die Bauart '" + args[0] + "' gibt es für check nicht; gültig: " +
                               std::string(datasheet_kinds) + ".",
                           "check"});
        return exit_usage_error;
    }
    Request r;
    r.reset(info->family);
    r.internal = internal;
    SelectionInput in;
    in.command = SelectionCommand::check;
    try {
        std::vector<std::string> rest;
        // The selection options are taken first; the rest, such as flow and size, goes to
        // parse_options, and the "check " prefix makes its messages read "für check dmq".
        take_selection_options(args.subspan(1), in, rest);
        parse_options(rest, *info, r, json, nullptr, "check ");
        check_complete(r, Source::command_line);
        // --internal may follow the kind, in which case parse_options set it in r, so in takes it
        // from r after parsing.
        in.internal = r.internal;
        const CheckResult result = run_check(r, in);
        // Without a gap there is no flow path: nothing to check.
        if (!result.gap_ok) {
            err << "Fehler: " << no_gap_message() << '\n';
            return exit_calc_error;
        }
        std::string text;
        if (json) {
            write_check_json(in, result, text);
            text.push_back('\n');
        } else {
            write_check_text(in, result, text);
        }
        return write_result(text, out);
    } catch (const UsageError& e) {
        report_usage(err, {e.message(), "check"});
        return exit_usage_error;
    } catch (const calc::CalcError& e) {
        err << "Fehler: " << calc_error_message(e, r) << '\n';
        return exit_calc_error;
    }
}

int run_command(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err) {
    // Options before the command: the help, and the output switches, which
    // then hold for the command.
    bool json = false;
    bool internal = false;
    std::size_t i = 0;
    // The loop ends at the first argument that does not look like an option, and that argument is
    // the command; "-5" in first place would be taken as a command name and rejected as unknown.
    for (; i < args.size() && looks_like_option(args[i]); ++i) {
        // -h, --help and --version end the run at once, even when a command follows.
        if (is_help(args[i])) {
            out << program_help();
            return exit_ok;
        }
        if (args[i] == "--version") {
            out << program << ' ' << presentation::program_version << '\n';
            return exit_ok;
        }
        if (args[i] == "--json") {
            json = true;
        } else if (args[i] == "--internal") {
            internal = true;
        } else {
            report_usage(err, {"Unbekannte Option '" + args[i] + "'.", ""});
            return exit_usage_error;
        }
    }
    // Only options and no command, or no arguments at all, is a usage error that lists the valid
    // commands.
    if (i == args.size()) {
        report_usage(err, {"Kein Befehl angegeben. Befehle: " + command_list() + ".", ""});
        return exit_usage_error;
    }
    const std::string& command = args[i++];
    const std::span<const std::string> rest = args.subspan(i);

    // batch reads its cases from in; apart from -h and --help it accepts only --internal and
    // --json, and --json has no effect there.
    if (command == "batch") {
        if (asks_for_help(rest, nullptr, false)) {
            out << batch_help();
            return exit_ok;
        }
        for (const std::string& a : rest) {
            if (a == "--internal") {
                internal = true;
            } else if (a != "--json") {  // the output is JSON anyway
                report_usage(err, {looks_like_option(a) ? "Unbekannte Option '" + a + "' für batch."
                                                        : "Unerwartetes Argument '" + a + "'.",
                                   "batch"});
                return exit_usage_error;
            }
        }
        return run_batch(internal, in, out, err);
    }

    // The named commands are matched before the family lookup; every other name is looked up as a
    // family.
    if (command == "datasheet") return run_datasheet(rest, json, internal, out, err);
    if (command == "select") return run_select_command(rest, json, internal, out, err);
    if (command == "check") return run_check_command(rest, json, internal, out, err);
    if (command == "project") return run_project_command(rest, json, out, err);

    // find_family knows the seven families, so any name that is neither a family nor one of the
    // commands above ends here as an unknown command.
    const FamilyInfo* info = find_family(command);
    if (!info) {
        report_usage(err, {"Unbekannter Befehl '" + command + "'. Befehle: " + command_list() + ".", ""});
        return exit_usage_error;
    }
    // The family's help check runs before parsing, so "-h" anywhere where an option stands wins
    // over any error in the other arguments.
    if (asks_for_help(rest, info, false)) {
        out << command_help(*info);
        return exit_ok;
    }
    return run_family(*info, rest, json, internal, out, err);
}

}  // namespace

// The only function outside the unnamed namespace: it runs the command and then checks the state
// of out.
int run_cli(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err) {
    const int code = run_command(args, in, out, err);
    // A result that could not be written is no success, also when the
    // failure shows only now, as the last of it is flushed.
    out.flush();
    // Only a success is turned into status 1; a usage or calculation error keeps its own status
    // even if writing to out also failed.
    if (code == exit_ok && !out) {
        err << "Fehler: " << output_failed_text << '\n';
        return exit_calc_error;
    }
    return code;
}

}  // namespace silencer_cli
