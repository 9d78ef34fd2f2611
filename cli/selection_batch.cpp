// SPDX-License-Identifier: MIT
// The select and check lines of the batch mode. They are few beside the
// family lines and each costs a catalogue search or a silencer with its
// spectrum, so the line is simply read as a document (in its own order).

#include <nlohmann/json.hpp>
#include <unordered_set>

#include "cases/json_writer.hpp"
#include "presentation/messages.hpp"
#include "selection.hpp"

namespace silencer_cli {

namespace {

using json = nlohmann::ordered_json;

// Indexed like Bands, so band_names[0] is 63 Hz and band_names[7] is 8 kHz; used only to name a
// band in the messages of bands_of.
constexpr std::array<const char*, 8> band_names{"63 Hz", "125 Hz", "250 Hz", "500 Hz",
                                                "1 kHz", "2 kHz",  "4 kHz",  "8 kHz"};

// The line as a document. A key given twice at the top is refused, as in
// every batch line.
json read_line(std::string_view line) {
    // Only the keys of the top-level object are recorded here; `duplicate` keeps the first key
    // seen twice, and `twice` stops any further recording.
    std::unordered_set<std::string> keys;
    std::string duplicate;
    bool twice = false;
    // The callback sees every parse event, and depth 1 means the keys of the outer object, so
    // repeated keys inside nested values are not checked. Returning true keeps every value in the
    // result.
    const json::parser_callback_t note_keys = [&](int depth, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::key && depth == 1 && !twice) {
            const std::string& k = parsed.get_ref<const std::string&>();
            if (!keys.insert(k).second) {
                duplicate = k;
                twice = true;
            }
        }
        return true;
    };
    // Exceptions are turned off, so a malformed line yields a discarded value instead of throwing.
    // That value is no object, so it ends in the UsageError below.
    json j = json::parse(line.begin(), line.end(), note_keys, false);
    // The batch has read the line once already: it is an object.
    if (!j.is_object()) throw UsageError("Die Zeile ist kein JSON-Objekt.");
    // The duplicate check follows the object check. For {"il": 1, "il": 2} the message names "il"
    // rather than keeping one of the two values.
    if (twice) throw UsageError("Der Schlüssel \"" + duplicate + "\" ist mehrfach angegeben.");
    return j;
}

std::string in_quotes(std::string_view key) { return "\"" + std::string(key) + "\""; }

// A family input of check: a text as it is; a number in its shortest
// exact form for the core, as the family lines give it, and as the JSON
// writes it for messages.
void set_field(NumberText& t, const json& v, std::string_view key) {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        t.set(s, s);
    } else if (v.is_number_float()) {
        char buf[40];
        t.set(v.dump(), std::string_view(buf, static_cast<std::size_t>(write_shortest(buf, v.get<double>()) - buf)));
    } else if (v.is_number()) {
        const std::string s = v.dump();
        t.set(s, s);
    } else {
        throw UsageError("Der Wert von " + in_quotes(key) + " muss eine Zahl oder ein Text sein.");
    }
}

bool is_band_option(SelectionOption o) {
    return o == SelectionOption::il || o == SelectionOption::source || o == SelectionOption::target_bands;
}

// Only called with arrays. Position i is band i, so exactly eight entries are required. A null
// leaves the band empty, and a text is read with a decimal comma allowed, its label naming the
// band, e.g. "il" bei 1 kHz.
Bands bands_of(const json& v, SelectionOption o) {
    const std::string label = option_label(o, Source::batch);
    if (v.size() != 8)
        throw UsageError("Der Wert von " + label +
                         " muss eine Liste von 8 Werten sein (63 Hz bis 8 kHz, null für keinen Wert).");
    Bands bands{};
    for (std::size_t i = 0; i < 8; ++i) {
        const json& e = v[i];
        if (e.is_null()) continue;
        if (e.is_number()) {
            bands[i] = e.get<double>();
        } else if (e.is_string()) {
            bands[i] = read_number_text(e.get_ref<const std::string&>(), label + " bei " + band_names[i]);
        } else {
            throw UsageError("Der Wert von " + label + " bei " + band_names[i] + " muss eine Zahl, ein Text oder null sein.");
        }
    }
    return bands;
}

// Dispatches on the JSON type. A text goes through the same parsing as the command line, a number
// is set directly, and an array is accepted only for the band options and the family list.
void set_option(SelectionInput& in, SelectionOption o, const json& v) {
    const std::string label = option_label(o, Source::batch);
    if (v.is_string()) return set_option_text(in, o, v.get_ref<const std::string&>());
    if (v.is_number()) return set_option_number(in, o, v.get<double>());
    if (v.is_array() && is_band_option(o)) return set_option_bands(in, o, bands_of(v, o));
    if (v.is_array() && o == SelectionOption::families) {
        // The family list is joined with commas, e.g. ["blx", "dmq"] becomes "blx,dmq", so unknown
        // or repeated families are judged by set_option_text exactly as on the command line.
        std::string list;
        for (const json& e : v) {
            if (!e.is_string()) throw UsageError("Die Liste " + label + " enthält nur Texte (blx, dmq, dmqk).");
            if (!list.empty()) list.push_back(',');
            list.append(e.get_ref<const std::string&>());
        }
        return set_option_text(in, o, list);
    }
    throw UsageError("Der Wert von " + label + " muss " +
                     (is_band_option(o) ? "eine Liste von 8 Werten oder ein Text"
                      : o == SelectionOption::families || o == SelectionOption::sort
                          ? std::string("ein Text")
                          : std::string("eine Zahl oder ein Text")) +
                     " sein.");
}

// Of the families find_family knows, only blx, blxv, dmq and dmqk are returned. Any other name
// gives nullptr, so check refuses it with the same message as an unknown name.
const FamilyInfo* silencer_family(std::string_view name) {
    const FamilyInfo* info = find_family(name);
    if (!info) return nullptr;
    switch (info->family) {
        case Family::blx:
        case Family::blxv:
        case Family::dmq:
        case Family::dmqk: return info;
        default: return nullptr;
    }
}

// A linear search over every Field by its name; nullopt when no field has that name.
std::optional<Field> field_of(std::string_view key) {
    for (std::size_t i = 0; i < field_count; ++i)
        if (key == field_name(static_cast<Field>(i))) return static_cast<Field>(i);
    return std::nullopt;
}

}  // namespace

void SelectionLines::answer(std::string_view line, bool internal_all, std::string& out) {
    // Declared outside the try so the CalcError handler can pick the message that refers to the
    // request of a check line.
    const FamilyInfo* family = nullptr;
    try {
        const json j = read_line(line);
        const json& command = j.at("command");
        if (!command.is_string()) throw UsageError("Der Wert von \"command\" muss ein Text sein.");
        const std::string& name = command.get_ref<const std::string&>();
        SelectionInput in;
        in.source = Source::batch;
        // The batch-wide flag sets internal for every line, and a line's own "internal" can only
        // add to it through the OR below, never switch it off.
        in.internal = internal_all;
        if (name == "select") {
            in.command = SelectionCommand::select;
        } else if (name == "check") {
            in.command = SelectionCommand::check;
        } else {
            throw UsageError("Unbekannter Befehl \"" + name + "\"; gültig: select, check.");
        }
        if (in.command == SelectionCommand::check) {
            const auto f = j.find("family");
            if (f == j.end()) throw UsageError("Der Schlüssel \"family\" fehlt.");
            if (!f->is_string()) throw UsageError("Der Wert von \"family\" muss ein Text sein.");
            family = silencer_family(f->get_ref<const std::string&>());
            if (!family)
                throw UsageError("Die Bauart \"" + f->get<std::string>() +
                                 "\" gibt es für check nicht; gültig: blx, blxv, dmq, dmqk.");
            // Resetting request_ for every check line keeps the fields of an earlier line from
            // carrying over. search_, by contrast, persists across lines.
            request_.reset(family->family);
        }
        // ordered_json keeps the keys in the order of the line, so the first faulty key in that
        // order is the one reported.
        for (const auto& [key, value] : j.items()) {
            if (key == "command" || (family && key == "family")) continue;
            if (key == "internal") {
                if (!value.is_boolean()) throw UsageError("Der Wert von \"internal\" muss true oder false sein.");
                in.internal = in.internal || value.get<bool>();
                continue;
            }
            // "no-limits" and "series" are taken only in a select line. In a check line they fall
            // through to the lookups below.
            if (!family && (key == "no-limits" || key == "series")) {
                if (!value.is_boolean())
                    throw UsageError("Der Wert von " + in_quotes(key) + " muss true oder false sein.");
                (key == "series" ? in.requirement.series : in.no_limits) = value.get<bool>();
                continue;
            }
            if (family) {
                // A field the family uses wins over a selection option of the same name.
                if (const auto f = field_of(key); f && family_uses(*family, *f)) {
                    set_field(request_[*f], value, key);
                    continue;
                }
            }
            if (const auto o = find_selection_option(key, in.command)) {
                set_option(in, *o, value);
                continue;
            }
            throw UsageError("Unbekannter Schlüssel " + in_quotes(key) + " für " + name +
                             (family ? std::string(" ") + family->name : std::string()) + ".");
        }

        // The answer is built apart and appended only when complete, so an exception never leaves
        // a partial object in `out` before the error object.
        std::string answer;
        if (!family) {
            finish_selection_input(in);
            write_select_json(in, run_select(in, search_), answer);
        } else {
            check_complete(request_, Source::batch);
            // Copied after all keys are read, since "internal" may stand anywhere in the line.
            request_.internal = in.internal;
            const CheckResult result = run_check(request_, in);
            // A variable splitter whose splitters leave no gap is answered as an error object, not
            // as a result.
            if (!result.gap_ok) throw UsageError(no_gap_message());
            write_check_json(in, result, answer);
        }
        out.append(answer);
    } catch (const UsageError& e) {
        write_error_json(e.message(), out);
    } catch (const calc::CalcError& e) {
        write_error_json(family ? calc_error_message(e, request_) : presentation::message(e), out);
    }
}

}  // namespace silencer_cli
