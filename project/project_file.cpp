#include "project/project_file.hpp"

#include <cmath>
#include <stdexcept>

namespace project {

namespace {

// What is wrong with a file, worded for the message.
struct Broken : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr std::size_t max_depth = 64;

// Nesting deeper than any project needs is refused before the parser
// builds it: a file of a million brackets would otherwise cost the stack
// and the memory of a million nested values.
bool nested_too_deep(std::string_view bytes) {
    std::size_t depth = 0;
    bool in_string = false, escaped = false;
    for (char c : bytes) {
        if (in_string) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') in_string = false;
            continue;
        }
        if (c == '"') in_string = true;
        else if (c == '{' || c == '[') {
            if (++depth > max_depth) return true;
        } else if ((c == '}' || c == ']') && depth > 0) {
            --depth;
        }
    }
    return false;
}

// Characters of a UTF-8 text (the parser has checked that it is UTF-8).
std::size_t characters(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

std::string text_field(const Json& object, const char* key, std::size_t limit, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return {};
    if (!it->is_string()) throw Broken(where + "\"" + key + "\" ist kein Text");
    std::string s = it->get<std::string>();
    if (characters(s) > limit)
        throw Broken(where + "\"" + key + "\" ist zu lang (höchstens " + std::to_string(limit) + " Zeichen)");
    return s;
}

double number_field(const Json& object, const char* key, double fallback, double low, double high, bool low_open,
                    const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) throw Broken(where + "\"" + key + "\" ist keine Zahl");
    const double v = it->get<double>();
    if (!std::isfinite(v) || v > high || v < low || (low_open && v == low))
        throw Broken(where + "\"" + key + "\" liegt außerhalb des zulässigen Bereichs");
    return v;
}

Json without(const Json& object, std::initializer_list<const char*> known) {
    Json rest = Json::object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool is_known = false;
        for (const char* k : known) is_known = is_known || it.key() == k;
        if (!is_known) rest[it.key()] = it.value();
    }
    return rest;
}

Head read_head(const Json& head, Project& p) {
    if (!head.is_object()) throw Broken("\"project\" ist kein Objekt");
    const std::string where = "Projekt: ";
    Head h;
    h.name = text_field(head, "name", max_text_chars, where);
    h.object = text_field(head, "object", max_text_chars, where);
    h.planner = text_field(head, "planner", max_text_chars, where);
    h.date = text_field(head, "date", max_text_chars, where);
    h.note = text_field(head, "note", max_note_chars, where);
    p.unknown_head = without(head, {"name", "object", "planner", "date", "note", "energy"});
    if (const auto e = head.find("energy"); e != head.end() && !e->is_null()) {
        if (!e->is_object()) throw Broken(where + "\"energy\" ist kein Objekt");
        const std::string in = "Projekt, Energie: ";
        const calc::acoustics::EnergyAssumptions d;
        h.energy.efficiency = number_field(*e, "efficiency", d.efficiency, 0, 1, true, in);
        h.energy.hours_per_year = number_field(*e, "hours", d.hours_per_year, 0, 8760, false, in);
        h.energy.price_per_kwh = number_field(*e, "price", d.price_per_kwh, 0, 1e6, false, in);
        p.unknown_energy = without(*e, {"efficiency", "hours", "price"});
    }
    return h;
}

Position read_position(const Json& j, std::size_t index) {
    const std::string where = "Position " + std::to_string(index + 1) + ": ";
    if (!j.is_object()) throw Broken(where + "kein Objekt");
    Position pos;
    pos.number = text_field(j, "number", max_text_chars, where);
    pos.name = text_field(j, "name", max_text_chars, where);
    if (const auto q = j.find("quantity"); q != j.end()) {
        const bool whole = q->is_number_integer() || (q->is_number_float() && std::isfinite(q->get<double>()) &&
                                                       std::floor(q->get<double>()) == q->get<double>());
        const double v = q->is_number() ? q->get<double>() : 0;
        if (!whole || v < 1 || v > static_cast<double>(max_quantity))
            throw Broken(where + "\"quantity\" muss eine ganze Zahl von 1 bis " + std::to_string(max_quantity) +
                         " sein");
        pos.quantity = static_cast<long long>(v);
    }
    const auto s = j.find("silencer");
    if (s == j.end()) throw Broken(where + "\"silencer\" fehlt");
    if (!s->is_object()) throw Broken(where + "\"silencer\" ist kein Objekt");
    pos.silencer = *s;
    if (const auto r = j.find("requirement"); r != j.end() && !r->is_null()) {
        if (!r->is_object()) throw Broken(where + "\"requirement\" ist kein Objekt");
        pos.requirement = *r;
    }
    pos.unknown = without(j, {"number", "name", "quantity", "silencer", "requirement"});
    return pos;
}

Project read(const Json& doc) {
    Project p;
    p.unknown = without(doc, {"format", "version", "project", "positions"});
    if (const auto h = doc.find("project"); h != doc.end()) p.head = read_head(*h, p);
    const auto list = doc.find("positions");
    if (list != doc.end()) {
        if (!list->is_array()) throw Broken("\"positions\" ist keine Liste");
        if (list->size() > max_positions)
            throw Broken("mehr als " + std::to_string(max_positions) + " Positionen");
        p.positions.reserve(list->size());
        for (std::size_t i = 0; i < list->size(); ++i) p.positions.push_back(read_position((*list)[i], i));
    }
    return p;
}

std::string quoted(std::string_view file_name) {
    std::string q = "\"";
    q.append(file_name).push_back('"');
    return q;
}

}  // namespace

ReadResult parse_project(std::string_view bytes, std::string_view file_name) {
    ReadResult r;
    const std::string file = quoted(file_name);
    if (bytes.size() > max_file_bytes) {
        r.message = "Die Datei " + file + " ist zu groß für eine Projektdatei (mehr als " +
                    std::to_string(max_file_bytes >> 20) + " MB).";
        return r;
    }
    if (nested_too_deep(bytes)) {
        r.message = "Die Datei " + file + " ist keine Projektdatei: zu tief verschachtelt.";
        return r;
    }
    Json doc;
    try {
        doc = Json::parse(bytes.begin(), bytes.end());
    } catch (const Json::parse_error& e) {
        r.message = "Die Datei " + file + " ist keine Projektdatei: kein gültiges JSON (Fehler bei Byte " +
                    std::to_string(e.byte) + ").";
        return r;
    } catch (const Json::out_of_range& e) {
        // A number beyond any double ("1e400"): the parser names it in quotes.
        const std::string_view what = e.what();
        const auto open = what.find('\'');
        const auto close = what.rfind('\'');
        std::string number;
        if (open != std::string_view::npos && close > open) number.append(" ").append(what.substr(open + 1, close - open - 1));
        r.message = "Die Datei " + file + " ist keine Projektdatei: kein gültiges JSON (die Zahl" + number +
                    " liegt außerhalb des Zahlenbereichs).";
        return r;
    }
    const auto format = doc.is_object() ? doc.find("format") : doc.end();
    if (!doc.is_object() || format == doc.end() || *format != format_name) {
        r.message = "Die Datei " + file + " ist keine Projektdatei (\"format\": \"" + std::string(format_name) +
                    "\" fehlt).";
        return r;
    }
    const auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() || version->get<long long>() < 1) {
        r.message = "Die Projektdatei " + file + " ist beschädigt: \"version\" fehlt oder ist keine gültige Zahl.";
        return r;
    }
    if (version->get<long long>() > format_version) {
        r.message = "Die Projektdatei " + file + " stammt aus einer neueren Programmversion (Format-Version " +
                    std::to_string(version->get<long long>()) + "); dieses Programm liest Version " +
                    std::to_string(format_version) + ".";
        return r;
    }
    try {
        r.project = read(doc);
    } catch (const Broken& e) {
        r.message = "Die Projektdatei " + file + " ist beschädigt: " + e.what() + ".";
    } catch (const Json::exception& e) {
        r.message = "Die Projektdatei " + file + " ist beschädigt.";
    }
    return r;
}

std::string serialize_project(const Project& p) {
    Json doc = Json::object();
    doc["format"] = format_name;
    doc["version"] = format_version;
    Json head = Json::object();
    head["name"] = p.head.name;
    head["object"] = p.head.object;
    head["planner"] = p.head.planner;
    head["date"] = p.head.date;
    head["note"] = p.head.note;
    Json energy = Json::object();
    energy["efficiency"] = p.head.energy.efficiency;
    energy["hours"] = p.head.energy.hours_per_year;
    energy["price"] = p.head.energy.price_per_kwh;
    for (auto it = p.unknown_energy.begin(); it != p.unknown_energy.end(); ++it) energy[it.key()] = it.value();
    head["energy"] = std::move(energy);
    for (auto it = p.unknown_head.begin(); it != p.unknown_head.end(); ++it) head[it.key()] = it.value();
    doc["project"] = std::move(head);
    Json list = Json::array();
    for (const Position& pos : p.positions) {
        Json j = Json::object();
        j["number"] = pos.number;
        j["name"] = pos.name;
        j["quantity"] = pos.quantity;
        j["silencer"] = pos.silencer;
        if (pos.requirement) j["requirement"] = *pos.requirement;
        for (auto it = pos.unknown.begin(); it != pos.unknown.end(); ++it) j[it.key()] = it.value();
        list.push_back(std::move(j));
    }
    doc["positions"] = std::move(list);
    for (auto it = p.unknown.begin(); it != p.unknown.end(); ++it) doc[it.key()] = it.value();
    // Texts from the window are valid UTF-8; anything else is replaced
    // rather than ending the save.
    return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

Project new_project() { return Project{}; }

}  // namespace project
