// Batch mode: JSON Lines in, one JSON result line per input line out.

#include <charconv>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>

#include "case.hpp"

namespace silencer_cli {

namespace {

using json = nlohmann::json;

// The text of a number or text value. A JSON number becomes its shortest
// round-trip form, so the core reads exactly the number of the input line.
std::string_view value_text(const json& v, std::string_view key, std::array<char, 40>& buf) {
    std::to_chars_result r{};
    switch (v.type()) {
        case json::value_t::string:
            return v.get_ref<const std::string&>();
        case json::value_t::number_unsigned:
            r = std::to_chars(buf.data(), buf.data() + buf.size(), v.get<std::uint64_t>());
            break;
        case json::value_t::number_integer:
            r = std::to_chars(buf.data(), buf.data() + buf.size(), v.get<std::int64_t>());
            break;
        case json::value_t::number_float:
            r = std::to_chars(buf.data(), buf.data() + buf.size(), v.get<double>());
            break;
        default:
            throw UsageError("Der Wert von \"" + std::string(key) + "\" muss eine Zahl oder ein Text sein.");
    }
    return {buf.data(), static_cast<std::size_t>(r.ptr - buf.data())};
}

std::string family_list() {
    std::string s;
    for (int i = 0; i <= static_cast<int>(Family::splitter_price); ++i) {
        if (i) s.append(", ");
        s.append(family_info(static_cast<Family>(i)).name);
    }
    return s;
}

// Fills the request from one line; throws UsageError for anything that
// does not describe a calculation.
void parse_line(const std::string& line, Request& r, bool internal_all) {
    json j;
    try {
        j = json::parse(line);
    } catch (const json::parse_error& e) {
        throw UsageError("Die Zeile ist kein gültiges JSON (Fehler bei Zeichen " + std::to_string(e.byte) + ").");
    } catch (const json::exception&) {
        throw UsageError("Die Zeile ist kein gültiges JSON.");
    }
    if (!j.is_object()) throw UsageError("Die Zeile ist kein JSON-Objekt.");
    const auto fam = j.find("family");
    if (fam == j.end()) throw UsageError("Der Schlüssel \"family\" fehlt.");
    if (!fam->is_string()) throw UsageError("Der Wert von \"family\" muss ein Text sein.");
    const std::string& name = fam->get_ref<const std::string&>();
    const FamilyInfo* info = find_family(name);
    if (!info) throw UsageError("Unbekannte Familie \"" + name + "\"; gültig: " + family_list() + ".");

    r.reset(info->family);
    r.internal = internal_all;
    std::array<char, 40> buf{};
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const json& v = it.value();
        if (key == "family") continue;
        if (key == "internal") {
            if (!v.is_boolean()) throw UsageError("Der Wert von \"internal\" muss true oder false sein.");
            r.internal = r.internal || v.get<bool>();
            continue;
        }
        if (key == "levels" && info->takes_levels) {
            if (!v.is_array() || v.empty() || v.size() > max_levels)
                throw UsageError("Der Wert von \"levels\" muss eine Liste von 1 bis 8 Pegeln sein.");
            for (const json& level : v) r.add_level(value_text(level, key, buf));
            continue;
        }
        bool known = false;
        for (std::size_t i = 0; i < field_count && !known; ++i) {
            const auto f = static_cast<Field>(i);
            if (key == field_name(f) && family_uses(*info, f)) {
                r[f].set(value_text(v, key, buf));
                known = true;
            }
        }
        if (!known) throw UsageError("Unbekannter Schlüssel \"" + key + "\" für " + info->name + ".");
    }
    check_complete(r, Source::batch);
}

}  // namespace

int run_batch(bool internal, std::istream& in, std::ostream& out, std::ostream& err) {
    std::string line;
    std::string result;
    Request request;
    Results results;
    // Each case starts from the state of a new engine, so that no line
    // depends on the lines before it: the records keep values between
    // calculations (a failed gap check, for one, leaves the previous
    // results). Assigning the pristine engine restores every member but
    // keeps the text buffers, which spares the allocations a new engine
    // would make for its longer texts.
    static const calc::Engine pristine;
    calc::Engine engine;
    while (std::getline(in, line)) {
        result.clear();
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            // Answered rather than skipped: output line n always belongs to
            // input line n.
            write_error_json("Leere Zeile.", result);
        } else {
            try {
                parse_line(line, request, internal);
                // A proposal rewrites every row it reports (or reports none),
                // so it needs no reset; skipping it keeps a proposal line as
                // cheap as the fills themselves.
                if (request.family != Family::propose) engine = pristine;
                run_case(request, engine, results);
                write_json(request, engine, results, result);
            } catch (const UsageError& e) {
                result.clear();
                write_error_json(e.what(), result);
            } catch (const calc::CalcError& e) {
                result.clear();
                write_error_json(calc_error_message(e, request), result);
            }
        }
        result.push_back('\n');
        out.write(result.data(), static_cast<std::streamsize>(result.size()));
    }
    out.flush();
    if (in.bad()) {
        err << "Fehler: Die Standardeingabe konnte nicht gelesen werden.\n";
        return 1;
    }
    return 0;
}

}  // namespace silencer_cli
