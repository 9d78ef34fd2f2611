// SPDX-License-Identifier: MIT
#include "project/project_file.hpp"

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "presentation/messages.hpp"

namespace project {

namespace {

using presentation::Message;

// What is wrong with a file, worded for the message in both languages.
struct Broken : std::runtime_error {
    // The German wording also serves as what(). Both wordings are kept in text for parse_project's
    // message.
    explicit Broken(Message m) : std::runtime_error(m.german), text(std::move(m)) {}
    Message text;
};

// A sound file beyond what this program takes on (more positions than it
// reads): no damage, so the message does not call the file broken.
struct BeyondLimits : std::runtime_error {
    // parse_project puts only the file name before this text, without the word for damaged.
    explicit BeyondLimits(Message m) : std::runtime_error(m.german), text(std::move(m)) {}
    Message text;
};

// 10000 as "10 000" in German, "10,000" in English.
std::string grouped(std::size_t n, char separator) {
    // Separators are inserted from the right every three digits. 1234567 becomes "1234 567", then
    // "1 234 567". Three digits or fewer stay as they are.
    std::string digits = std::to_string(n);
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, 1, separator);
    return digits;
}

// A file name or a key in quotes, as a message shows it.
std::string in_quotes(std::string_view text) {
    std::string q = "\"";
    q.append(text).push_back('"');
    return q;
}

// A text of the file in a message: on one line and short, so that the
// message stays a message whatever the file holds.
std::string shown(const std::string& text) {
    // Characters are counted at lead bytes, so a multi-byte character counts once. On the 41st
    // character an ellipsis replaces the rest, so at most 40 characters are shown. Control bytes
    // become blanks so the message stays on one line.
    constexpr std::size_t most = 40;
    std::string s;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) != 0x80 && ++chars > most) {
            s += "\u2026";
            break;
        }
        s.push_back(c < 0x20 || c == 0x7f ? ' ' : text[i]);
    }
    return s;
}

// Where in the file a value is, for a message: "Position 3, \"silencer\"",
// "Projekt, \"energy\"", or the top level; in English "position 3,
// \"silencer\"", "project, \"energy\"", "at the top level".
struct PathStep {
    std::string key;  // a member of an object
    std::size_t index = 0;  // an element of a list, when key is empty
    // Tells which of key and index holds; where_in_file tests it first.
    bool is_index = false;
};

// Only a path starting with "positions" and an index, or with "project", gets a leading name. Each
// later step follows after a comma: an index shown one-based as an entry, or a key quoted and
// shortened. Example: positions, index 2, "silencer" gives "Position 3, \"silencer\"". A lone
// top-level key such as "format" gives just "\"format\"", with no comma.
Message where_in_file(const std::vector<PathStep>& path) {
    if (path.empty()) return {"auf der obersten Ebene", "at the top level"};
    Message s;
    std::size_t i = 0;
    if (path.size() >= 2 && path[0].key == "positions" && path[1].is_index) {
        const std::string number = std::to_string(path[1].index + 1);
        s = {"Position " + number, "position " + number};
        i = 2;
    } else if (path[0].key == "project") {
        s = {"Projekt", "project"};
        i = 1;
    }
    for (; i < path.size(); ++i) {
        if (!s.german.empty()) {
            s.german += ", ";
            s.english += ", ";
        }
        if (path[i].is_index) {
            const std::string number = std::to_string(path[i].index + 1);
            s.german.append("Eintrag ").append(number);
            s.english.append("entry ").append(number);
        } else {
            const std::string key = in_quotes(shown(path[i].key));
            s.german += key;
            s.english += key;
        }
    }
    return s;
}

// The parser keeps the last of two equal keys in one object without a
// word; a project file that says a thing twice is refused instead, as a
// batch line is. The parser's events are followed with the path to the
// current value, so that the message can say where the key stands.
class DuplicateKeys {
public:
    // The parser calls this for every event. It always returns true, so every value is kept and
    // the check never changes what is parsed. A container start pushes a Level and its end pops
    // it. A key is recorded in the innermost object, and only the first repeat is reported.
    bool operator()(int /*depth*/, Json::parse_event_t event, Json& parsed) {
        using E = Json::parse_event_t;
        switch (event) {
            case E::object_start:
            case E::array_start:
                enter();
                // enter() runs before the push, so a container inside a list counts as that list's
                // next element.
                levels_.push_back({event == E::object_start, {}, {}, 0});
                break;
            case E::object_end:
            case E::array_end:
                if (!levels_.empty()) levels_.pop_back();
                break;
            case E::key:
                if (!levels_.empty() && parsed.is_string()) {
                    Level& top = levels_.back();
                    top.key = parsed.get<std::string>();
                    // insert fails for a key already read in this object. found_ is set only once,
                    // so later repeats leave the first report in place.
                    if (!top.keys.insert(top.key).second && !found_) {
                        const Message at = where();
                        const std::string key = in_quotes(shown(top.key));
                        found_ = Message{at.german + ": der Schlüssel " + key + " ist mehrfach angegeben",
                                         at.english + ": the key " + key + " is given more than once"};
                    }
                }
                break;
            case E::value:
                enter();
                break;
        }
        return true;
    }
    // The first key found twice, with where it is; empty when none was.
    const std::optional<Message>& found() const { return found_; }

private:
    struct Level {
        bool object;
        std::unordered_set<std::string> keys;
        std::string key;        // the member being read
        // Used only for lists; its value minus one is the zero-based index of the element being
        // read.
        std::size_t count = 0;  // the elements of a list begun so far
    };
    // A value begins: in a list it is the next element.
    void enter() {
        // An object counts nothing, because its place in the path is the member key.
        if (!levels_.empty() && !levels_.back().object) ++levels_.back().count;
    }
    // The path to the key just read (the object holding it).
    Message where() const {
        // Every level but the innermost is used, since that one holds the repeated key. An object
        // adds its current member and a list adds count minus one. Example:
        // {"positions":[{},{"silencer":{"a":1,"a":2}}]} gives positions, element 1, "silencer",
        // shown as "Position 2, \"silencer\"".
        std::vector<PathStep> path;
        for (std::size_t i = 0; i + 1 < levels_.size(); ++i) {
            const Level& l = levels_[i];
            path.push_back(l.object ? PathStep{l.key, 0, false} : PathStep{{}, l.count - 1, true});
        }
        return where_in_file(path);
    }

    std::vector<Level> levels_;
    std::optional<Message> found_;
};

// Position numbers as the window takes them: not empty (blanks alone are
// empty) and none taken twice; " 1.01" and "1.01" are one number.
std::string trimmed(const std::string& s) {
    // Strips space, tab, CR, LF, form feed and vertical tab from both ends. An all-blank text
    // gives an empty string.
    const auto first = s.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n\f\v") - first + 1);
}

// Numbers are compared trimmed. The first empty or repeated number throws Broken with the
// one-based position. For a repeat, the message also gives the number as written and the position
// that used it first.
void check_numbers(const std::vector<Position>& positions) {
    std::unordered_map<std::string, std::size_t> taken;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const std::string& number = positions[i].number;
        const std::string position = std::to_string(i + 1);
        const std::string key = trimmed(number);
        if (key.empty())
            throw Broken(
                {"Position " + position + ": \"number\" fehlt oder ist leer; jede Position braucht eine Nummer",
                 "position " + position + ": \"number\" is missing or empty; every position needs a number"});
        const auto [at, fresh] = taken.emplace(key, i);
        if (!fresh) {
            const std::string as_written = " (" + in_quotes(shown(number)) + "): \"number\" ";
            const std::string first = std::to_string(at->second + 1);
            throw Broken({"Position " + position + as_written + "ist schon bei Position " + first + " vergeben",
                          "position " + position + as_written + "is already used by position " + first});
        }
    }
}

// Objects and lists count together toward this depth.
constexpr std::size_t max_depth = 64;

// Nesting deeper than any project needs is refused before the parser
// builds it: a file of a million brackets would otherwise cost the stack
// and the memory of a million nested values.
bool nested_too_deep(std::string_view bytes) {
    // Only brackets outside strings count. Inside a string a backslash hides the next character,
    // so an escaped quote does not end it. A closer at depth zero is ignored rather than
    // underflowing, and bad nesting is left for the parser to report.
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
    // Counts the bytes that are not continuation bytes, so a two-byte character counts once.
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// `where` leads the message in both languages ("Projekt: ", "project: ").
std::string text_field(const Json& object, const char* key, std::size_t limit, const Message& where) {
    const auto it = object.find(key);
    // A missing member and a null member both read as an empty text.
    if (it == object.end() || it->is_null()) return {};
    const std::string name = in_quotes(key) + " ";
    if (!it->is_string()) throw Broken({where.german + name + "ist kein Text", where.english + name + "is not a text"});
    std::string s = it->get<std::string>();
    // The limit is in characters, not bytes.
    if (characters(s) > limit) {
        const std::string most = std::to_string(limit);
        throw Broken({where.german + name + "ist zu lang (höchstens " + most + " Zeichen)",
                      where.english + name + "is too long (at most " + most + " characters)"});
    }
    return s;
}

// A missing member gives fallback unchecked. A null is no number and is refused. low_open excludes
// low itself, so efficiency 0 is refused while hours 0 is accepted.
double number_field(const Json& object, const char* key, double fallback, double low, double high, bool low_open,
                    const Message& where) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    const std::string name = in_quotes(key) + " ";
    if (!it->is_number())
        throw Broken({where.german + name + "ist keine Zahl", where.english + name + "is not a number"});
    const double v = it->get<double>();
    if (!std::isfinite(v) || v > high || v < low || (low_open && v == low))
        throw Broken({where.german + name + "liegt außerhalb des zulässigen Bereichs",
                      where.english + name + "is outside the permitted range"});
    return v;
}

// Copies every member whose key is not in known. read stores these and serialize_project writes
// them back, so members this program does not read survive a save.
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
    if (!head.is_object()) throw Broken({"\"project\" ist kein Objekt", "\"project\" is not an object"});
    const Message where{"Projekt: ", "project: "};
    Head h;
    h.name = text_field(head, "name", max_text_chars, where);
    h.object = text_field(head, "object", max_text_chars, where);
    h.planner = text_field(head, "planner", max_text_chars, where);
    h.date = text_field(head, "date", max_text_chars, where);
    h.note = text_field(head, "note", max_note_chars, where);
    // energy counts as known here because it is read separately; its unread members go to
    // unknown_energy.
    p.unknown_head = without(head, {"name", "object", "planner", "date", "note", "energy"});
    if (const auto e = head.find("energy"); e != head.end() && !e->is_null()) {
        if (!e->is_object())
            throw Broken({where.german + "\"energy\" ist kein Objekt", where.english + "\"energy\" is not an object"});
        const Message in{"Projekt, Energie: ", "project, energy: "};
        // A member missing from energy takes the EnergyAssumptions default. A missing or null
        // energy leaves h.energy untouched.
        const calc::acoustics::EnergyAssumptions d;
        h.energy.efficiency = number_field(*e, "efficiency", d.efficiency, 0, 1, true, in);
        h.energy.hours_per_year = number_field(*e, "hours", d.hours_per_year, 0, 8760, false, in);
        h.energy.price_per_kwh = number_field(*e, "price", d.price_per_kwh, 0, 1e6, false, in);
        p.unknown_energy = without(*e, {"efficiency", "hours", "price"});
    }
    return h;
}

Position read_position(const Json& j, std::size_t index) {
    const std::string number = std::to_string(index + 1);
    const Message where{"Position " + number + ": ", "position " + number + ": "};
    if (!j.is_object()) throw Broken({where.german + "kein Objekt", where.english + "not an object"});
    Position pos;
    // A missing number reads as empty here. It is refused by check_numbers, which runs only after
    // every position has been read.
    pos.number = text_field(j, "number", max_text_chars, where);
    pos.name = text_field(j, "name", max_text_chars, where);
    if (const auto q = j.find("quantity"); q != j.end()) {
        // Accepts an integer or a whole float such as 2.0. A non-number gives v 0 and gets the
        // same message as an out-of-range count. A missing quantity keeps Position's default.
        const bool whole = q->is_number_integer() || (q->is_number_float() && std::isfinite(q->get<double>()) &&
                                                       std::floor(q->get<double>()) == q->get<double>());
        const double v = q->is_number() ? q->get<double>() : 0;
        if (!whole || v < 1 || v > static_cast<double>(max_quantity)) {
            const std::string most = std::to_string(max_quantity);
            throw Broken({where.german + "\"quantity\" muss eine ganze Zahl von 1 bis " + most + " sein",
                          where.english + "\"quantity\" must be a whole number from 1 to " + most});
        }
        pos.quantity = static_cast<long long>(v);
    }
    const auto s = j.find("silencer");
    if (s == j.end()) throw Broken({where.german + "\"silencer\" fehlt", where.english + "\"silencer\" is missing"});
    if (!s->is_object())
        throw Broken({where.german + "\"silencer\" ist kein Objekt", where.english + "\"silencer\" is not an object"});
    // Beyond being an object, the silencer's contents are not checked here.
    pos.silencer = *s;
    // A null requirement counts as absent.
    if (const auto r = j.find("requirement"); r != j.end() && !r->is_null()) {
        if (!r->is_object())
            throw Broken(
                {where.german + "\"requirement\" ist kein Objekt", where.english + "\"requirement\" is not an object"});
        pos.requirement = *r;
    }
    pos.unknown = without(j, {"number", "name", "quantity", "silencer", "requirement"});
    return pos;
}

Project read(const Json& doc) {
    Project p;
    p.unknown = without(doc, {"format", "version", "project", "positions"});
    // A missing head leaves p.head at its default; missing positions give an empty list.
    if (const auto h = doc.find("project"); h != doc.end()) p.head = read_head(*h, p);
    const auto list = doc.find("positions");
    if (list != doc.end()) {
        if (!list->is_array()) throw Broken({"\"positions\" ist keine Liste", "\"positions\" is not a list"});
        // The count is checked before any position is read. For example, 12345 positions show as
        // "12 345" in German and "12,345" in English.
        if (list->size() > max_positions)
            throw BeyondLimits({"hat mehr als " + grouped(max_positions, ' ') + " Positionen (" +
                                    grouped(list->size(), ' ') + "); dieses Programm liest höchstens " +
                                    grouped(max_positions, ' ') + ".",
                                "has more than " + grouped(max_positions, ',') + " positions (" +
                                    grouped(list->size(), ',') + "); this program reads at most " +
                                    grouped(max_positions, ',') + "."});
        p.positions.reserve(list->size());
        for (std::size_t i = 0; i < list->size(); ++i) p.positions.push_back(read_position((*list)[i], i));
        // Each position is checked alone first, so a malformed position is reported before a
        // repeated number.
        check_numbers(p.positions);
    }
    return p;
}

// Only the messages are set; the rest of ReadResult keeps its default.
ReadResult refused(std::string german, std::string english) {
    ReadResult r;
    r.message = std::move(german);
    r.message_en = std::move(english);
    return r;
}

// "Die Projektdatei "X" ist beschädigt: …."
ReadResult damaged(const std::string& file, const Message& what) {
    return refused("Die Projektdatei " + file + " ist beschädigt: " + what.german + ".",
                   "The project file " + file + " is damaged: " + what.english + ".");
}

}  // namespace

// The shift rounds down to whole megabytes: a limit of 10485760 bytes shows as 10.
ReadResult too_large(std::string_view file_name) {
    const std::string file = in_quotes(file_name);
    const std::string megabytes = std::to_string(max_file_bytes >> 20);
    return refused("Die Datei " + file + " ist zu groß für eine Projektdatei (mehr als " + megabytes + " MB).",
                   "The file " + file + " is too large for a project file (more than " + megabytes + " MB).");
}

// The steps run in a fixed order: size, nesting depth, JSON syntax, the format marker, duplicate
// keys, version, then the contents. Each failure returns both messages and nothing is thrown out.
// Format comes before duplicates, so a JSON file of another kind is named as no project file
// rather than a damaged one.
ReadResult parse_project(std::string_view bytes, std::string_view file_name) {
    const std::string file = in_quotes(file_name);
    // Size and depth are checked on the raw bytes, before the parser builds anything.
    if (bytes.size() > max_file_bytes) return too_large(file_name);
    if (nested_too_deep(bytes))
        return refused("Die Datei " + file + " ist keine Projektdatei: zu tief verschachtelt.",
                       "The file " + file + " is not a project file: nested too deeply.");
    Json doc;
    DuplicateKeys duplicates;
    try {
        // std::ref makes the parser call this duplicates object itself rather than a copy, so
        // found() afterwards sees what was recorded.
        doc = Json::parse(bytes.begin(), bytes.end(), std::ref(duplicates));
    } catch (const Json::parse_error& e) {
        const std::string byte = std::to_string(e.byte);
        return refused(
            "Die Datei " + file + " ist keine Projektdatei: kein gültiges JSON (Fehler bei Byte " + byte + ").",
            "The file " + file + " is not a project file: not valid JSON (error at byte " + byte + ").");
    } catch (const Json::out_of_range& e) {
        // A number beyond any double ("1e400"): the parser names it in quotes.
        const std::string_view what = e.what();
        // The text between the first and last single quote is taken as the number. Without such
        // quotes the message leaves the number out.
        const auto open = what.find('\'');
        const auto close = what.rfind('\'');
        std::string number;
        if (open != std::string_view::npos && close > open) number.append(" ").append(what.substr(open + 1, close - open - 1));
        return refused("Die Datei " + file + " ist keine Projektdatei: kein gültiges JSON (die Zahl" + number +
                           " liegt außerhalb des Zahlenbereichs).",
                       "The file " + file + " is not a project file: not valid JSON (the number" + number +
                           " is out of range).");
    }
    // A document that is no object is treated like one without format, so both get the same
    // message.
    const auto format = doc.is_object() ? doc.find("format") : doc.end();
    if (!doc.is_object() || format == doc.end() || *format != format_name) {
        const std::string wanted = "\"format\": " + in_quotes(format_name);
        return refused("Die Datei " + file + " ist keine Projektdatei (" + wanted + " fehlt).",
                       "The file " + file + " is not a project file (" + wanted + " is missing).");
    }
    if (duplicates.found()) return damaged(file, *duplicates.found());
    // The version is a whole number from 1; a larger one than this program
    // reads, however large, comes from a newer program.
    const auto version = doc.find("version");
    bool whole = false, newer = false;
    std::string number;
    // Unsigned is tried first, so values above the int64 range still read as whole and count as
    // newer. Negative integers reach the second branch and fail v >= 1. A float counts only when
    // whole, such as 2.0, and is shown as the parser writes it. 1.5, a string or a missing version
    // is reported as damaged.
    if (version != doc.end() && version->is_number_unsigned()) {
        const auto v = version->get<std::uint64_t>();
        whole = v >= 1;
        newer = v > static_cast<std::uint64_t>(format_version);
        number = std::to_string(v);
    } else if (version != doc.end() && version->is_number_integer()) {
        const auto v = version->get<std::int64_t>();
        whole = v >= 1;
        newer = v > format_version;
        number = std::to_string(v);
    } else if (version != doc.end() && version->is_number_float()) {
        const double v = version->get<double>();
        whole = std::isfinite(v) && std::floor(v) == v && v >= 1;
        newer = whole && v > format_version;
        number = version->dump();
    }
    if (!whole)
        return damaged(file, {"\"version\" fehlt oder ist keine gültige Zahl",
                              "\"version\" is missing or not a valid number"});
    if (newer) {
        const std::string ours = std::to_string(format_version);
        return refused("Die Projektdatei " + file + " stammt aus einer neueren Programmversion (Format-Version " +
                           number + "); dieses Programm liest Version " + ours + ".",
                       "The project file " + file + " comes from a newer version of the program (format version " +
                           number + "); this program reads version " + ours + ".");
    }
    try {
        ReadResult r;
        // Content errors arrive as Broken or BeyondLimits. Any other JSON exception from reading
        // gets a message without detail.
        r.project = read(doc);
        return r;
    } catch (const Broken& e) {
        return damaged(file, e.text);
    } catch (const BeyondLimits& e) {
        return refused("Die Projektdatei " + file + " " + e.text.german,
                       "The project file " + file + " " + e.text.english);
    } catch (const Json::exception&) {
        return refused("Die Projektdatei " + file + " ist beschädigt.", "The project file " + file + " is damaged.");
    }
}

// Known fields are written first, then the kept unknown members; without removed every known key,
// so these only add members. Head texts and energy are always written, empty texts as "". A
// requirement appears only when set.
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

// An empty project with every member at its default.
Project new_project() { return Project{}; }

}  // namespace project
