// SPDX-License-Identifier: MIT
// Reading a requirement from the command line or a batch line, the
// catalogue search and its order, and the check of one silencer.

#include "selection.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "calc/catalog.hpp"
#include "calc/numeric.hpp"
#include "calc/silencers.hpp"
#include "calc/variable_splitter.hpp"
#include "presentation/messages.hpp"
#include "presentation/selection_texts.hpp"

namespace silencer_cli {

namespace {

using O = SelectionOption;

// How an option's value text is read: one number, a list of octave bands, a source spectrum (bands
// that must later cover all eight), a family list, or a sort key.
enum class Kind : std::uint8_t { number, bands, source_bands, families, sort };

struct OptionInfo {
    const char* name;
    Kind kind;
    // False options are refused under check: find_selection_option does not find them there, so
    // take_selection_options passes them on in `rest`.
    bool in_check;  // check takes it too (select takes every option)
};

// The table is indexed by the SelectionOption value: info() casts the enum to an index, and
// find_selection_option casts the index back. Entries must therefore stay in enum order. `name` is
// the option without "--" and also the batch key.
constexpr std::array<OptionInfo, selection_option_count> options{{
    {"flow", Kind::number, false},  // check: a family input
    {"il", Kind::bands, true},
    {"reserve", Kind::number, true},
    {"source", Kind::source_bands, true},
    {"target-lwa", Kind::number, true},
    {"target-bands", Kind::bands, true},
    {"target-nr", Kind::number, true},
    {"target-lpa", Kind::number, true},
    {"room-r", Kind::number, true},
    {"room-q", Kind::number, true},
    {"room-R", Kind::number, true},
    {"max-dp", Kind::number, false},
    {"max-velocity", Kind::number, false},
    {"max-gap-velocity", Kind::number, false},
    {"max-width", Kind::number, false},
    {"max-height", Kind::number, false},
    {"max-diameter", Kind::number, false},
    {"max-length", Kind::number, false},
    {"families", Kind::families, false},
    {"sort", Kind::sort, false},
    {"energy-efficiency", Kind::number, true},
    {"energy-hours", Kind::number, true},
    {"energy-price", Kind::number, true},
}};

const OptionInfo& info(O o) { return options[static_cast<std::size_t>(o)]; }

// The band keys: the centre frequencies, the upper four also in kHz.
constexpr std::array<const char*, 8> band_keys{"63", "125", "250", "500", "1000", "2000", "4000", "8000"};
// Only the four upper bands have a short kHz key. Null entries mark the lower four, which have
// none.
constexpr std::array<const char*, 8> band_keys_khz{nullptr, nullptr, nullptr, nullptr, "1k", "2k", "4k", "8k"};
constexpr std::array<const char*, 8> band_names{"63 Hz", "125 Hz", "250 Hz", "500 Hz",
                                                "1 kHz", "2 kHz",  "4 kHz",  "8 kHz"};
constexpr const char* band_key_list = "63, 125, 250, 500, 1000 (1k), 2000 (2k), 4000 (4k), 8000 (8k)";

// Returns the band index 0 to 7, or -1 for an unknown key. Keys must match exactly, since callers
// trim them first. Example: "1k" and "1000" both give 4.
int find_band(std::string_view key) {
    for (std::size_t i = 0; i < 8; ++i)
        if (key == band_keys[i] || (band_keys_khz[i] && key == band_keys_khz[i])) return static_cast<int>(i);
    return -1;
}

// Removes only spaces, not tabs or other whitespace.
std::string_view trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Each option may be given once per input. The second time is a usage error, worded as a
// command-line option or as a batch key depending on `in.source`.
void mark_given(SelectionInput& in, O o) {
    bool& given = in.given[static_cast<std::size_t>(o)];
    if (given) {
        if (in.source == Source::command_line)
            throw UsageError("Die Option --" + std::string(info(o).name) + " ist mehrfach angegeben.");
        throw UsageError("Der Schlüssel \"" + std::string(info(o).name) + "\" ist mehrfach angegeben.");
    }
    given = true;
}

// "63=10,125=12,5,1k=20": items split at the commas; an item without "="
// is the decimal part of the value before it.
Bands parse_band_list(std::string_view text, const std::string& label) {
    // Items are collected first and read afterwards. Trace of "63=10,125=12,5,1k=20": ("63","10"),
    // ("125","12"), then "5" has no "=" and is appended, giving "12,5", then ("1k","20"). Keys are
    // trimmed; values are not.
    std::vector<std::pair<std::string_view, std::string>> items;  // key, value
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const std::string_view item =
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        const std::size_t eq = item.find('=');
        // A first item without "=" cannot be a decimal part and is refused by the last branch. An
        // empty item, including one left by ",," or a trailing comma, is refused by the third.
        if (eq != std::string_view::npos) {
            items.emplace_back(trim(item.substr(0, eq)), std::string(item.substr(eq + 1)));
        } else if (!items.empty() && !trim(item).empty()) {
            items.back().second.append(",").append(item);
        } else if (trim(item).empty()) {
            throw UsageError("In " + label + " steht ein leerer Eintrag ('" + std::string(text) +
                             "'); erwartet wird Oktavband=Wert, z. B. 63=10,125=12.");
        } else {
            throw UsageError("In " + label + " fehlt bei '" + std::string(item) +
                             "' das Oktavband: erwartet wird Oktavband=Wert, z. B. 63=10,125=12.");
        }
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    // Every band starts empty. Only the bands named in the text are filled.
    Bands bands{};
    for (const auto& [key, value] : items) {
        const int band = find_band(key);
        if (band < 0)
            throw UsageError("Das Oktavband '" + std::string(key) + "' in " + label + " gibt es nicht; gültig: " +
                             band_key_list + ".");
        auto& slot = bands[static_cast<std::size_t>(band)];
        // A band named twice is refused, even under two spellings such as "1000" and "1k".
        if (slot)
            throw UsageError("Das Oktavband " + std::string(band_names[static_cast<std::size_t>(band)]) + " steht in " +
                             label + " mehrfach.");
        // The value is read by read_number_text, so "12,5" and "12.5" both give 12.5.
        slot = read_number_text(value, label + " bei " + band_names[static_cast<std::size_t>(band)]);
    }
    return bands;
}

std::string family_list_text() { return "blx, dmq, dmqk"; }

// All three families are cleared first, so the list replaces whatever was set: "dmq" alone enables
// only dmq. An empty list, or an empty item between commas, is refused as an unknown family.
void set_families(SelectionInput& in, std::string_view text, const std::string& label) {
    calc::Limits& l = in.requirement.limits;
    l.blx = l.dmq = l.dmqk = false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const std::string_view item =
            trim(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (item == "blx") {
            l.blx = true;
        } else if (item == "dmq") {
            l.dmq = true;
        } else if (item == "dmqk") {
            l.dmqk = true;
        } else {
            throw UsageError("Die Bauart '" + std::string(item) + "' in " + label + " gibt es nicht; gültig: " +
                             family_list_text() + ".");
        }
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
}

// The names accepted by --sort. The error text in read_sort_key lists the same names and must be
// kept in step with this table.
constexpr std::array<std::pair<const char*, SortKey>, 9> sort_keys{{{"recommended", SortKey::recommended},
                                                                    {"dp", SortKey::dp},
                                                                    {"length", SortKey::length},
                                                                    {"energy", SortKey::energy},
                                                                    {"margin", SortKey::margin},
                                                                    {"lwa", SortKey::lwa},
                                                                    {"nr", SortKey::nr},
                                                                    {"mass", SortKey::mass},
                                                                    {"designation", SortKey::designation}}};

// The match is exact: case-sensitive and without trimming.
SortKey read_sort_key(std::string_view text, const std::string& label) {
    for (const auto& [name, key] : sort_keys)
        if (text == name) return key;
    throw UsageError("Die Sortierung '" + std::string(text) + "' in " + label +
                     " gibt es nicht; gültig: recommended, dp, length, energy, margin, lwa, nr, mass, designation.");
}

// The place of a number option in the input.
double* number_slot(SelectionInput& in, O o) {
    calc::Requirement& r = in.requirement;
    calc::Limits& l = r.limits;
    // Engages an optional slot with 0 and returns a pointer into it. The limit or room value then
    // counts as present, and the caller writes the real value through the pointer right away.
    const auto place = [](std::optional<double>& slot) {
        slot = 0.0;
        return &*slot;
    };
    switch (o) {
        case O::flow: return &in.flow;
        case O::reserve: return &r.reserve;
        case O::target_lwa: return &r.target.lwa;
        case O::target_nr: return &r.target.nr;
        case O::target_lpa: return &r.target.lpa;
        case O::room_r: return place(in.room_r);
        case O::room_q: return place(in.room_q);
        case O::room_R: return place(in.room_R);
        case O::max_dp: return place(l.pressure_loss);
        case O::max_velocity: return place(l.inlet_velocity);
        case O::max_gap_velocity: return place(l.gap_velocity);
        case O::max_width: return place(l.width);
        case O::max_height: return place(l.height);
        case O::max_diameter: return place(l.diameter);
        case O::max_length: return place(l.length);
        case O::energy_efficiency: return &in.energy.efficiency;
        case O::energy_hours: return &in.energy.hours_per_year;
        case O::energy_price: return &in.energy.price_per_kwh;
        // Band, family and sort options have no number slot. set_option_number turns the null into
        // a usage error.
        default: return nullptr;
    }
}

// The place of a band option, or null for every other kind.
Bands* bands_slot(SelectionInput& in, O o) {
    switch (o) {
        case O::il: return &in.requirement.insertion_loss;
        case O::target_bands: return &in.target_bands;
        case O::source: return &in.source_bands;
        default: return nullptr;
    }
}

// Reading order: digit runs compared by their value, everything else
// byte by byte ("BLX 200 - 600 x …" before "BLX 200 - 1200 x …").
bool natural_less(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    while (i < a.size() && j < b.size()) {
        if (digit(a[i]) && digit(b[j])) {
            std::size_t ie = i, je = j;
            while (ie < a.size() && digit(a[ie])) ++ie;
            while (je < b.size() && digit(b[je])) ++je;
            // Leading zeros do not count; then the longer run is larger.
            std::string_view x = a.substr(i, ie - i), y = b.substr(j, je - j);
            while (x.size() > 1 && x.front() == '0') x.remove_prefix(1);
            while (y.size() > 1 && y.front() == '0') y.remove_prefix(1);
            // After the leading zeros are stripped, a longer digit run is the larger number. Runs
            // of equal length compare correctly as text. Example: "600" against "1200" has 3 < 4
            // digits, so it is less. "007" against "7" is equal, and the comparison moves on.
            if (x.size() != y.size()) return x.size() < y.size();
            if (x != y) return x < y;
            i = ie;
            j = je;
            continue;
        }
        // Bytes are compared as unsigned, so non-ASCII bytes sort after ASCII ones.
        if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        ++i;
        ++j;
    }
    // When one side runs out, the one with less left is less, so a prefix comes first. Two equal
    // strings give false, as a strict order needs.
    return a.size() - i < b.size() - j;
}

// A family input of check as the messages name it.
std::string field_label(Field f, Source source) {
    // The label is "--name" on the command line and "\"name\"" in a batch line.
    if (source == Source::command_line) return std::string("--") + field_name(f);
    return std::string("\"") + field_name(f) + "\"";
}

// A family input of check read as the core reads it, quoted as the user
// wrote it when it is no number.
double read_field(const Request& r, Field f, Source source) {
    // The core's form of the field is parsed. A failure quotes the user's form instead, so the
    // message shows what the user typed.
    try {
        return calc::str_to_float(r[f].core);
    } catch (const calc::CalcError&) {
        throw UsageError("Der Wert '" + r[f].user + "' von " + field_label(f, source) + " ist keine gültige Zahl.");
    }
}

// The same as read_field, for an integer field such as the number of splitters.
int read_count(const Request& r, Field f, Source source) {
    try {
        return calc::str_to_int(r[f].core);
    } catch (const calc::CalcError&) {
        throw UsageError("Der Wert '" + r[f].user + "' von " + field_label(f, source) + " ist keine ganze Zahl.");
    }
}

}  // namespace

const char* selection_option_name(SelectionOption o) { return info(o).name; }

// The first entry whose name matches is returned. Under select every option is found; under check
// only those marked in_check, so "flow" is never found there.
std::optional<SelectionOption> find_selection_option(std::string_view name, SelectionCommand command) {
    for (std::size_t i = 0; i < options.size(); ++i)
        if (name == options[i].name && (command == SelectionCommand::select || options[i].in_check))
            return static_cast<O>(i);
    return std::nullopt;
}

std::string option_label(SelectionOption o, Source source) {
    if (source == Source::command_line) return std::string("--") + info(o).name;
    return std::string("\"") + info(o).name + "\"";
}

// Every '.' becomes ',' before the core reads the text, so both decimal marks are accepted. The
// message quotes the original text.
double read_number_text(std::string_view text, std::string_view label) {
    std::string core(text);
    for (char& c : core)
        if (c == '.') c = ',';
    try {
        return calc::str_to_float(core);
    } catch (const calc::CalcError&) {
        throw UsageError("Der Wert '" + std::string(text) + "' von " + std::string(label) +
                         " ist keine gültige Zahl.");
    }
}

// Band lists are parsed before the option is marked given. A malformed list therefore fails with
// its own message, even when the option is also given twice.
void set_option_text(SelectionInput& in, SelectionOption o, std::string_view text) {
    const std::string label = option_label(o, in.source);
    switch (info(o).kind) {
        case Kind::number: {
            const double v = read_number_text(text, label);
            set_option_number(in, o, v);
            if (o == O::flow) {
                // For flow the text is kept besides the number, with ',' for every '.', e.g. "1.5"
                // is kept as "1,5".
                in.flow_text.assign(text);
                for (char& c : in.flow_text)
                    if (c == '.') c = ',';
            }
            break;
        }
        case Kind::bands:
        case Kind::source_bands:
            set_option_bands(in, o, parse_band_list(text, label));
            break;
        case Kind::families:
            mark_given(in, o);
            set_families(in, text, label);
            break;
        case Kind::sort:
            mark_given(in, o);
            in.sort = read_sort_key(text, label);
            break;
    }
}

// A null slot means the option takes no number. The message then says what it takes: a text for
// families and sort, otherwise a list. The option is marked given only after this check.
void set_option_number(SelectionInput& in, SelectionOption o, double value) {
    double* slot = number_slot(in, o);
    if (!slot)
        throw UsageError("Der Wert von " + option_label(o, in.source) + " muss " +
                         (info(o).kind == Kind::families || info(o).kind == Kind::sort ? "ein Text" : "eine Liste") +
                         " sein.");
    mark_given(in, o);
    *slot = value;
}

// Besides the parsed text path, this also rejects a band set in which every band is empty.
void set_option_bands(SelectionInput& in, SelectionOption o, const Bands& bands) {
    Bands* slot = bands_slot(in, o);
    if (!slot) throw UsageError("Der Wert von " + option_label(o, in.source) + " ist keine Liste.");
    mark_given(in, o);
    if (std::none_of(bands.begin(), bands.end(), [](const auto& b) { return b.has_value(); }))
        throw UsageError(option_label(o, in.source) + " braucht mindestens ein Oktavband.");
    *slot = bands;
}

// Combines the single options into the requirement, in a fixed order of checks. Flow is checked
// first, then the target, room, source and sort rules, and finally the core's own check of the
// whole input.
void finish_selection_input(SelectionInput& in) {
    const auto label = [&in](O o) { return option_label(o, in.source); };
    if (!in.has(O::flow)) {
        if (in.source == Source::command_line) throw UsageError("Die Option --flow fehlt.");
        throw UsageError("Der Schlüssel \"flow\" fehlt.");
    }
    calc::Requirement& r = in.requirement;

    // The bools add up as 0 or 1. Two targets, e.g. target-lwa and target-nr, give 2 and are
    // refused.
    const int targets =
        in.has(O::target_lwa) + in.has(O::target_bands) + in.has(O::target_nr) + in.has(O::target_lpa);
    if (targets > 1)
        throw UsageError("Nur ein Zielwert ist möglich: " + label(O::target_lwa) + ", " + label(O::target_bands) +
                         ", " + label(O::target_nr) + " oder " + label(O::target_lpa) + ".");
    // At most one target is present here, so the first present one found is the one given. With
    // none given, the kind is none.
    r.target.kind = in.has(O::target_lwa)     ? calc::TargetKind::lwa
                    : in.has(O::target_bands) ? calc::TargetKind::bands
                    : in.has(O::target_nr)    ? calc::TargetKind::nr
                    : in.has(O::target_lpa)   ? calc::TargetKind::lpa
                                              : calc::TargetKind::none;
    // Default limits apply only to select, and only when `no_limits` is not set. check never gets
    // them.
    if (in.command == SelectionCommand::select && !in.no_limits) r.limits.apply_defaults();
    // The target bands are copied whatever the target kind.
    r.target.bands = in.target_bands;

    // A room needs all three values. The message names the first one missing, in the order r, q,
    // R.
    r.room.reset();
    if (in.has(O::room_r) || in.has(O::room_q) || in.has(O::room_R)) {
        for (O o : {O::room_r, O::room_q, O::room_R})
            if (!in.has(o))
                throw UsageError("Zum Raum gehören " + label(O::room_r) + ", " + label(O::room_q) + " und " +
                                 label(O::room_R) + "; es fehlt " + label(o) + ".");
        r.room = calc::acoustics::Room{*in.room_r, *in.room_q, *in.room_R};
    }

    // The source must cover all eight bands. A list naming seven of them fails with the one that
    // is missing.
    r.source.reset();
    if (in.has(O::source)) {
        calc::acoustics::Spectrum spectrum{};
        for (std::size_t i = 0; i < 8; ++i) {
            if (!in.source_bands[i])
                throw UsageError("In " + label(O::source) + " fehlt das Oktavband " + band_names[i] +
                                 "; die Quelle braucht alle acht Bänder (" + band_key_list + ").");
            spectrum[i] = *in.source_bands[i];
        }
        r.source = spectrum;
    }

    if (in.command == SelectionCommand::check && !in.has(O::source)) {
        if (in.source == Source::command_line) throw UsageError("Die Option --source fehlt.");
        throw UsageError("Der Schlüssel \"source\" fehlt.");
    }
    // These sorts order by the computed lwa and NR. Each needs inputs the core cannot compute them
    // without: lwa needs the source, nr needs the source and the room.
    if (in.sort == SortKey::lwa && !in.has(O::source))
        throw UsageError("Die Sortierung nach lwa braucht die Quelle (" + label(O::source) + ").");
    if (in.sort == SortKey::nr && !(in.has(O::source) && r.room))
        throw UsageError("Die Sortierung nach nr braucht die Quelle (" + label(O::source) + ") und den Raum (" +
                         label(O::room_r) + ", " + label(O::room_q) + ", " + label(O::room_R) + ").");

    if (const auto problem = calc::check_selection_inputs(in.flow, r, in.energy))
        throw UsageError(presentation::selection_problem_message(*problem));
}

// Arguments that are not options of this command, including unknown "--" words, are passed to
// `rest` unchanged and in order. A value is taken either inline ("--flow=2,5") or from the next
// argument.
void take_selection_options(std::span<const std::string> args, SelectionInput& in, std::vector<std::string>& rest) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        std::optional<O> o;
        std::string_view value;
        bool has_value = false;
        if (a.starts_with("--")) {
            std::string_view name = a.substr(2);
            if (const auto eq = name.find('='); eq != std::string_view::npos) {
                value = name.substr(eq + 1);
                name = name.substr(0, eq);
                has_value = true;
            }
            o = find_selection_option(name, in.command);
        }
        if (!o) {
            rest.push_back(args[i]);
            continue;
        }
        if (!has_value) {
            // As for every option: a value never starts with "--".
            if (i + 1 >= args.size() || std::string_view(args[i + 1]).starts_with("--"))
                throw UsageError("Die Option --" + std::string(info(*o).name) + " braucht einen Wert.");
            value = args[++i];
        }
        set_option_text(in, *o, value);
    }
}

// True only for a bare "--name" of this command's options. "--flow=2" gives false, because the
// name is then looked up together with "=2".
bool selection_option_takes_value(std::string_view name, SelectionCommand command) {
    return name.starts_with("--") && find_selection_option(name.substr(2), command).has_value();
}

void sort_candidates(std::vector<calc::Candidate>& cs, SortKey key) {
    if (key == SortKey::recommended) return presentation::sort_recommended(cs);
    // Designations are computed once, then indices are sorted stably. The candidates are moved
    // into their new order, so candidates with equal designations keep the search order.
    if (key == SortKey::designation) {
        std::vector<std::string> names;
        names.reserve(cs.size());
        for (const calc::Candidate& c : cs) names.push_back(presentation::candidate_designation(c));
        std::vector<std::size_t> order(cs.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&names](std::size_t a, std::size_t b) { return natural_less(names[a], names[b]); });
        std::vector<calc::Candidate> sorted;
        sorted.reserve(cs.size());
        for (std::size_t i : order) sorted.push_back(std::move(cs[i]));
        cs = std::move(sorted);
        return;
    }
    // Candidates without a computed lwa or NR get infinity and so sort after every candidate that
    // has one.
    static constexpr double missing = std::numeric_limits<double>::infinity();
    const auto value = [key](const calc::Candidate& c) {
        switch (key) {
            case SortKey::dp: return c.dpv;
            case SortKey::length: return c.l;
            case SortKey::energy: return c.energy.cost_per_year;
            // Negating the margin puts the largest margin first, while the sort stays ascending.
            case SortKey::margin: return -c.margin;  // the largest margin first
            case SortKey::lwa: return c.lwa_out.value_or(missing);
            case SortKey::nr: return c.nr.value_or(missing);
            case SortKey::mass: return c.m_pvc;
            case SortKey::recommended:
            case SortKey::designation: break;
        }
        // Never reached for these two keys; they returned above.
        return 0.0;
    };
    // The stable sort keeps the search order among candidates with equal values.
    std::stable_sort(cs.begin(), cs.end(),
                     [&value](const calc::Candidate& a, const calc::Candidate& b) { return value(a) < value(b); });
}

calc::SelectionResult run_select(const SelectionInput& in, calc::CandidateSearch& search) {
    calc::SelectionResult result = search.run(in.flow, in.requirement, in.energy, in.internal);
    sort_candidates(result.candidates, in.sort);
    return result;
}

// Flow comes from the request's family field rather than an option, and it is set before
// finish_selection_input, which requires it. flow_text keeps the core's form of that field.
CheckResult run_check(const Request& r, SelectionInput& in) {
    const CatalogChoice choice = resolve_catalog_choice(r);
    const auto number = [&r, &in](Field f) { return read_field(r, f, in.source); };
    const double flow = number(Field::flow);
    mark_given(in, O::flow);
    in.flow = flow;
    in.flow_text = r[Field::flow].core;
    finish_selection_input(in);

    CheckResult res;
    calc::Candidate& c = res.candidate;
    // Each family builds its candidate from the catalogue choice and its own size fields. Any
    // family outside these four is a usage error.
    switch (r.family) {
        case Family::blx: {
            calc::SplitterSize size;
            size.variant = static_cast<calc::SplitterVariant>(choice.variant);
            size.width = number(Field::width);
            size.height = number(Field::height);
            size.length = number(Field::length);
            const calc::SplitterState s = calc::compute_splitter(in.flow, size);
            c = calc::candidate_of(s, calc::CandidateFamily::blx, choice.variant, in.internal);
            break;
        }
        case Family::blxv: {
            calc::VariableSplitterSize size;
            size.thickness = static_cast<calc::SplitterThickness>(choice.thickness);
            size.width = number(Field::width);
            size.height = number(Field::height);
            size.length = number(Field::length);
            size.splitters = read_count(r, Field::splitters, in.source);
            const calc::VariableSplitterResult v = calc::compute_variable_splitter(in.flow, size);
            c = calc::candidate_of(v.record, calc::CandidateFamily::blxv, choice.thickness, in.internal);
            // Without a gap there is no flow path and nothing to judge.
            if (!v.gap_ok) {
                // The candidate is already filled here, but no evaluation or margins are set.
                res.gap_ok = false;
                return res;
            }
            break;
        }
        case Family::dmq: {
            const calc::DmqState s = calc::compute_cylinder(in.flow, static_cast<calc::Packing>(choice.packing),
                                                            number(Field::dn), number(Field::length));
            c = calc::candidate_of(s, choice.packing, in.internal);
            break;
        }
        case Family::dmqk: {
            const calc::DmqkState s = calc::compute_pod(in.flow, number(Field::dn), number(Field::length));
            c = calc::candidate_of(s, in.internal);
            break;
        }
        default:
            throw UsageError("check prüft nur blx, blxv, dmq und dmqk.");
    }

    const calc::Requirement& q = in.requirement;
    // The core judges the candidate against the finished requirement and the energy inputs.
    res.pass = calc::evaluate(c, in.flow, q, in.energy);
    // Per band the smallest margin of the band requirements (required
    // insertion loss, target bands, the NR curve), each with the reserve;
    // the core's margin is the smallest of these and the overall targets.
    res.band_margins = c.band_margins;
    // The targets with the reserve, as the core judges them.
    if (q.target.kind == calc::TargetKind::lwa && c.lwa_out) res.lwa_margin = q.target.lwa - q.reserve - *c.lwa_out;
    if (q.target.kind == calc::TargetKind::lpa && c.lpa) res.lpa_margin = q.target.lpa - q.reserve - *c.lpa;
    // The NR margin is the core's own, not recomputed here.
    if (q.target.kind == calc::TargetKind::nr && c.nr) res.nr_margin = c.nr_margin;
    return res;
}

// `checked` is null when no single silencer was checked. Then only the flow warning can appear.
// Trailing spaces are stripped from every text.
std::vector<std::string> selection_warnings(double volume_flow, const calc::Candidate* checked) {
    std::vector<std::string> w;
    const auto add = [&w](std::string_view text) {
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
        w.emplace_back(text);
    };
    if (volume_flow > calc::volume_flow_limit) add(presentation::volume_flow_warning_text);
    if (checked && checked->family == calc::CandidateFamily::dmqk && checked->l > calc::dmqk_length_warning_limit)
        add(presentation::pod_length_warning_text);
    if (checked && !calc::within_model(*checked))
        add("Luft schneller als 100 m/s (etwa 0,3 Mach): außerhalb des Rechenmodells, die Werte gelten nicht.");
    return w;
}

// Joins the first two gap texts with one space.
std::string no_gap_message() {
    return std::string(presentation::blxv_gap_check_texts[0]) + ' ' + presentation::blxv_gap_check_texts[1];
}

}  // namespace silencer_cli
