// Batch mode: JSON Lines in, one JSON result line per input line out.

#include <array>
#include <charconv>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <span>
#include <vector>

#include "case.hpp"

namespace silencer_cli {

namespace {

using json = nlohmann::json;

// A value of a batch line as far as a case needs it. Texts are kept as
// strings whole, NUL characters included.
struct Value {
    enum class Kind : std::uint8_t { null, boolean, number, string, array, object };
    Kind kind = Kind::null;
    bool flag = false;  // a boolean's value
    std::string text;   // a string; a number as written in the line
    std::string exact;  // a number in its shortest round-trip form
};

// One key of the line's object with its value; an array value keeps its
// first elements (the levels) and their number.
struct Member {
    std::string key;
    Value value;
    std::vector<Value> items;
    std::size_t item_count = 0;
};

// The most elements of an array value that are kept: one more than any key
// takes, so that an overlong level list is still recognised.
constexpr std::size_t kept_items = max_levels + 1;
// The most keys of a line that are kept; a case has at most 12 (family,
// internal, levels and the nine fields). A line with more is refused whole,
// so that neither time nor memory grows with a line full of keys.
constexpr std::size_t case_keys = field_count + 3;
constexpr std::size_t kept_members = 16;
static_assert(kept_members >= case_keys);

// Reads one line with nlohmann's SAX parser into the line's members. Unlike
// a document tree, it sees a key given twice, keeps a number's own text and
// builds nothing for nested values that no key takes. The storage is reused
// from line to line.
class LineParser {
public:
    // Parses `line`; false when it is no valid JSON, with the message in error().
    bool parse(const std::string& line) {
        depth_ = 0;
        used_ = 0;
        key_count_ = 0;
        top_is_object_ = false;
        duplicate_ = no_duplicate;
        error_.clear();
        return json::sax_parse(line, this, json::input_format_t::json, true) && error_.empty();
    }

    const std::string& error() const { return error_; }
    bool is_object() const { return top_is_object_; }
    // The first key that stands a second time, or nullptr.
    const std::string* duplicate() const { return duplicate_ == no_duplicate ? nullptr : &members_[duplicate_].key; }
    std::span<const Member> members() const { return {members_.data(), used_}; }
    // How many keys the line's object has, kept or not.
    std::size_t key_count() const { return key_count_; }

    // SAX events
    bool null() {
        value(Value::Kind::null);
        return true;
    }
    bool boolean(bool b) {
        if (Value* v = value(Value::Kind::boolean)) v->flag = b;
        return true;
    }
    bool number_integer(json::number_integer_t n) { return integer(n); }
    bool number_unsigned(json::number_unsigned_t n) { return integer(n); }
    bool number_float(json::number_float_t d, const std::string& token) {
        if (Value* v = value(Value::Kind::number)) {
            v->text.assign(token);
            std::array<char, 40> buf{};
            const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), d);
            v->exact.assign(buf.data(), r.ptr);
        }
        return true;
    }
    bool string(std::string& s) {
        if (Value* v = value(Value::Kind::string)) v->text.assign(s);
        return true;
    }
    bool binary(json::binary_t&) { return true; }  // no binary values in JSON text
    bool start_object(std::size_t) {
        if (depth_ == 0) top_is_object_ = true;
        value(Value::Kind::object);
        ++depth_;
        return true;
    }
    bool end_object() {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) {
        value(Value::Kind::array);
        ++depth_;
        return true;
    }
    bool end_array() {
        --depth_;
        return true;
    }
    bool key(std::string& k) {
        if (depth_ != 1 || !top_is_object_) return true;
        if (++key_count_ > kept_members) {
            // Not kept; only a number overflow in its value still names it.
            dropped_key_.assign(k);
            return true;
        }
        if (duplicate_ == no_duplicate) {
            for (std::size_t i = 0; i < used_ && duplicate_ == no_duplicate; ++i)
                if (members_[i].key == k) duplicate_ = i;
        }
        if (used_ == members_.size()) members_.emplace_back();
        Member& m = members_[used_++];
        m.key.assign(k);
        m.value.kind = Value::Kind::null;
        m.item_count = 0;
        return true;
    }
    bool parse_error(std::size_t position, const std::string& token, const json::exception& e) {
        // 406: a number too large for a double ("1e400"); the lexer's token
        // is the number as written.
        if (e.id == 406) {
            error_ = "Zahlenüberlauf";
            if (top_is_object_ && depth_ >= 1 && key_count_ > 0)
                error_.append(" bei \"")
                    .append(key_count_ > used_ ? dropped_key_ : members_[used_ - 1].key)
                    .append("\"");
            error_.append(": ").append(token).append(" liegt außerhalb des Zahlenbereichs.");
        } else {
            error_ = "Die Zeile ist kein gültiges JSON (Fehler bei Zeichen " + std::to_string(position) + ").";
        }
        return false;
    }

private:
    template <typename Int>
    bool integer(Int n) {
        if (Value* v = value(Value::Kind::number)) {
            std::array<char, 24> buf{};
            const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), n);
            v->text.assign(buf.data(), r.ptr);
            v->exact = v->text;
        }
        return true;
    }

    // The slot of a value that arrives at the current depth: a member's value
    // (depth 1) or an element of a member's array (depth 2); nullptr for
    // anything else, which is only checked for syntax.
    Value* value(Value::Kind kind) {
        if (!top_is_object_ || used_ == 0 || key_count_ > used_) return nullptr;
        Member& m = members_[used_ - 1];
        if (depth_ == 1) {
            m.value.kind = kind;
            return &m.value;
        }
        if (depth_ == 2 && m.value.kind == Value::Kind::array) {
            const std::size_t i = m.item_count++;
            if (i >= kept_items) return nullptr;
            if (i == m.items.size()) m.items.emplace_back();
            m.items[i].kind = kind;
            return &m.items[i];
        }
        return nullptr;
    }

    std::vector<Member> members_;
    std::size_t used_ = 0;       // members kept
    std::size_t key_count_ = 0;  // keys seen
    std::string dropped_key_;    // the last key that was not kept
    int depth_ = 0;
    bool top_is_object_ = false;
    static constexpr std::size_t no_duplicate = static_cast<std::size_t>(-1);
    std::size_t duplicate_ = no_duplicate;  // index of the member whose key stands again
    std::string error_;
};

// The number or text of a value, set into a number field or a level.
template <typename Set>
void take_number(const Value& v, std::string_view key, Set set) {
    switch (v.kind) {
        case Value::Kind::string:
            set(v.text, v.text);
            break;
        case Value::Kind::number:
            // The core reads the exact number; messages quote it as written.
            set(v.text, v.exact);
            break;
        default:
            throw UsageError("Der Wert von \"" + std::string(key) + "\" muss eine Zahl oder ein Text sein.");
    }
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
void parse_line(const std::string& line, LineParser& parser, Request& r, bool internal_all) {
    if (!parser.parse(line)) throw UsageError(parser.error());
    if (!parser.is_object()) throw UsageError("Die Zeile ist kein JSON-Objekt.");
    if (const std::string* key = parser.duplicate())
        throw UsageError("Der Schlüssel \"" + *key + "\" ist mehrfach angegeben.");
    if (parser.key_count() > kept_members)
        throw UsageError("Die Zeile hat " + std::to_string(parser.key_count()) + " Schlüssel; ein Fall hat höchstens " +
                         std::to_string(case_keys) + ".");
    const auto members = parser.members();
    const Member* fam = nullptr;
    for (const Member& m : members)
        if (m.key == "family") fam = &m;
    if (!fam) throw UsageError("Der Schlüssel \"family\" fehlt.");
    if (fam->value.kind != Value::Kind::string) throw UsageError("Der Wert von \"family\" muss ein Text sein.");
    const std::string& name = fam->value.text;
    const FamilyInfo* info = find_family(name);
    if (!info) throw UsageError("Unbekannte Familie \"" + name + "\"; gültig: " + family_list() + ".");

    r.reset(info->family);
    r.internal = internal_all;
    for (const Member& m : members) {
        const std::string& key = m.key;
        const Value& v = m.value;
        if (key == "family") continue;
        if (key == "internal") {
            if (v.kind != Value::Kind::boolean) throw UsageError("Der Wert von \"internal\" muss true oder false sein.");
            r.internal = r.internal || v.flag;
            continue;
        }
        if (key == "levels" && info->takes_levels) {
            if (v.kind != Value::Kind::array || m.item_count == 0 || m.item_count > max_levels)
                throw UsageError("Der Wert von \"levels\" muss eine Liste von 1 bis 8 Pegeln sein.");
            for (std::size_t i = 0; i < m.item_count; ++i)
                take_number(m.items[i], key,
                            [&r](std::string_view user, std::string_view core) { r.add_level(user, core); });
            continue;
        }
        bool known = false;
        for (std::size_t i = 0; i < field_count && !known; ++i) {
            const auto f = static_cast<Field>(i);
            if (key == field_name(f) && family_uses(*info, f)) {
                take_number(v, key, [&r, f](std::string_view user, std::string_view core) { r[f].set(user, core); });
                known = true;
            }
        }
        if (!known) throw UsageError("Unbekannter Schlüssel \"" + key + "\" für " + info->name + ".");
    }
    check_complete(r, Source::batch);
}

// Reads the next line, without its line break, into `line`. A line longer
// than max_batch_line is read to its end in passing and not kept: `length`
// is its full length in bytes either way. False at the end of the input.
// A read error sets the stream's badbit, as std::getline does.
bool read_line(std::istream& in, std::string& line, std::size_t& length) {
    constexpr std::size_t long_line = std::size_t{1} << 16;
    line.clear();
    length = 0;
    const std::istream::sentry ok(in, true);
    if (!ok) return false;
    using traits = std::istream::traits_type;
    std::ios::iostate state = std::ios::goodbit;
    bool extracted = false;
    try {
        std::streambuf& buf = *in.rdbuf();
        for (;;) {
            const traits::int_type c = buf.sbumpc();
            if (traits::eq_int_type(c, traits::eof())) {
                state |= std::ios::eofbit;
                break;
            }
            extracted = true;
            if (traits::to_char_type(c) == '\n') break;
            if (length < max_batch_line) {
                // A long line gets the whole allowance at once instead of
                // doubling its way there through ever larger copies.
                if (line.size() == line.capacity() && line.size() >= long_line) line.reserve(max_batch_line);
                line.push_back(traits::to_char_type(c));
            }
            ++length;
        }
    } catch (...) {
        state |= std::ios::badbit;
    }
    if (!extracted) state |= std::ios::failbit;
    in.setstate(state);
    return extracted;
}

int output_failed(std::ostream& err) {
    err << "Fehler: " << output_failed_text << '\n';
    return 1;
}

}  // namespace

int run_batch(bool internal, std::istream& in, std::ostream& out, std::ostream& err) {
    std::string line;
    std::size_t length = 0;
    std::string result;
    LineParser parser;
    Request request;
    Results results;
    // Each case starts from the state of a new engine, so that no line
    // depends on the lines before it: the records keep values between
    // calculations (a failed gap check, for one, leaves the previous
    // results). Assigning the pristine engine restores every member but
    // keeps the text buffers, which spares the allocations a new engine
    // would make for its longer texts.
    static const presentation::Engine pristine;
    presentation::Engine engine;
    while (read_line(in, line, length)) {
        result.clear();
        if (length > max_batch_line) {
            write_error_json("Zeile zu lang (" + std::to_string(length) + " Zeichen).", result);
        } else if (line.find_first_not_of(" \t\r") == std::string::npos) {
            // Answered rather than skipped: output line n always belongs to
            // input line n.
            write_error_json("Leere Zeile.", result);
        } else {
            try {
                parse_line(line, parser, request, internal);
                // A proposal rewrites every row it reports (or reports none),
                // so it needs no reset; skipping it keeps a proposal line as
                // cheap as the fills themselves.
                if (request.family != Family::propose) engine = pristine;
                run_case(request, engine, results);
                write_json(request, engine, results, result);
            } catch (const UsageError& e) {
                result.clear();
                write_error_json(e.message(), result);
            } catch (const calc::CalcError& e) {
                result.clear();
                write_error_json(calc_error_message(e, request), result);
            }
        }
        result.push_back('\n');
        out.write(result.data(), static_cast<std::streamsize>(result.size()));
        // A line that cannot be written ends the run: nobody reads the
        // answers to the lines after it.
        if (!out) return output_failed(err);
    }
    if (!out.flush()) return output_failed(err);
    if (in.bad()) {
        err << "Fehler: Die Standardeingabe konnte nicht gelesen werden.\n";
        return 1;
    }
    return 0;
}

}  // namespace silencer_cli
