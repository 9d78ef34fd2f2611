// SPDX-License-Identifier: MIT
#include "batch_line.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <vector>

#include "json_writer.hpp"

namespace silencer_cli {

namespace line_detail {

using json = nlohmann::json;
using namespace std::string_view_literals;

// A value of a batch line as far as a case needs it. Texts are kept whole,
// NUL characters included. They point into the line where it holds them as
// they are, else into the value's own storage; either lives until the next
// line is read.
struct Value {
    enum class Kind : std::uint8_t { null, boolean, number, string, array, object };
    Kind kind = Kind::null;
    bool flag = false;       // a boolean's value
    std::string_view text;   // a string; a number as written in the line
    std::string_view exact;  // a number in its shortest round-trip form
    std::string text_store;
    std::string exact_store;
};

// One key of the line's object with its value; an array value keeps its
// first elements (the levels) and their number.
struct Member {
    std::string_view key;
    std::string key_store;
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

// Reads one line into the line's members. The storage is reused from line
// to line. Unlike a document tree, the reading sees a key given twice,
// keeps a number's own text and builds nothing for nested values that no
// key takes.
//
// A line of the usual form (an object of plain texts, numbers, literals and
// lists of them) is read directly; any other line, and any line with a
// fault, is read again by nlohmann's SAX parser, which gives every line
// that is no case its message. Both deliver the same events, so a line
// means the same either way; the direct reading only leaves out what it
// does not know exactly as the parser does (escapes, nested containers,
// whole numbers beyond 18 digits, numbers that overflow, a byte-order mark).
class LineParser {
public:
    // Room for every member and element that is kept, made once: the
    // values' own storage never moves while a line is read.
    LineParser() { members_.reserve(kept_members); }

    // Parses `line`; false when it is no valid JSON, with the message in
    // error(). The members point into `line`.
    bool parse(std::string_view line) {
        reset();
        if (scan(line)) return true;
        reset();
        return json::sax_parse(line.begin(), line.end(), this, json::input_format_t::json, true) && error_.empty();
    }

    const std::string& error() const { return error_; }
    const std::string& error_english() const { return error_english_; }
    bool is_object() const { return top_is_object_; }
    // The first key that stands a second time, or nullptr.
    const std::string_view* duplicate() const { return duplicate_ == no_duplicate ? nullptr : &members_[duplicate_].key; }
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
        floating(d, token);
        return true;
    }
    bool string(std::string& s) {
        if (Value* v = value(Value::Kind::string)) v->text = v->text_store.assign(s);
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
        if (Member* m = member_key(k)) m->key = m->key_store.assign(k);
        return true;
    }
    bool parse_error(std::size_t position, const std::string& token, const json::exception& e) {
        // 406: a number too large for a double ("1e400"); the lexer's token
        // is the number as written.
        if (e.id == 406) {
            error_ = "Zahlenüberlauf";
            error_english_ = "Number overflow";
            if (top_is_object_ && depth_ >= 1 && key_count_ > 0) {
                const std::string_view key = key_count_ > used_ ? dropped_key_ : members_[used_ - 1].key;
                error_.append(" bei \"").append(key).append("\"");
                error_english_.append(" at \"").append(key).append("\"");
            }
            error_.append(": ").append(token).append(" liegt außerhalb des Zahlenbereichs.");
            error_english_.append(": ").append(token).append(" is outside the range of numbers.");
        } else {
            error_ = "Die Zeile ist kein gültiges JSON (Fehler bei Zeichen " + std::to_string(position) + ").";
            error_english_ = "The line is not valid JSON (error at character " + std::to_string(position) + ").";
        }
        return false;
    }

private:
    void reset() {
        depth_ = 0;
        used_ = 0;
        key_count_ = 0;
        top_is_object_ = false;
        duplicate_ = no_duplicate;
        error_.clear();
        error_english_.clear();
    }

    // The member of a key at the top level; it still has to take the key
    // itself (a view of the line's text, or a copy). nullptr for a key of a
    // nested object, or one beyond the kept ones.
    Member* member_key(std::string_view k) {
        if (depth_ != 1 || !top_is_object_) return nullptr;
        if (++key_count_ > kept_members) {
            // Not kept; only a number overflow in its value still names it.
            dropped_key_.assign(k);
            return nullptr;
        }
        if (duplicate_ == no_duplicate) {
            for (std::size_t i = 0; i < used_ && duplicate_ == no_duplicate; ++i)
                if (members_[i].key == k) duplicate_ = i;
        }
        if (used_ == members_.size()) {
            members_.emplace_back();
            members_.back().items.reserve(kept_items);
        }
        Member& m = members_[used_++];
        m.value.kind = Value::Kind::null;
        m.item_count = 0;
        return &m;
    }
    template <typename Int>
    bool integer(Int n) {
        if (Value* v = value(Value::Kind::number)) {
            std::array<char, 24> buf{};
            const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), n);
            v->text = v->exact = v->text_store.assign(buf.data(), r.ptr);
        }
        return true;
    }
    void floating(double d, std::string_view token) {
        if (Value* v = value(Value::Kind::number)) {
            v->text = v->text_store.assign(token);
            shortest(*v, d);
        }
    }
    static void shortest(Value& v, double d) {
        std::array<char, 40> buf{};
        v.exact = v.exact_store.assign(buf.data(), write_shortest(buf.data(), d));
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

    // ---- The direct reading: true when the whole line was read.
    static bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    static bool is_digit(char c) { return c >= '0' && c <= '9'; }
    static void skip_space(const char*& p, const char* end) {
        while (p != end && is_space(*p)) ++p;
    }
    static bool in(unsigned char c, unsigned lo, unsigned hi) { return c >= lo && c <= hi; }

    // A text without escapes or control characters, in well-formed UTF-8
    // (the byte ranges the parser accepts); `p` stands on its opening quote.
    static bool scan_text(const char*& p, const char* end, std::string_view& out) {
        const char* const start = ++p;
        while (p != end) {
            const auto c = static_cast<unsigned char>(*p);
            if (c == '"') {
                out = std::string_view(start, static_cast<std::size_t>(p - start));
                ++p;
                return true;
            }
            if (c < 0x80) {
                if (c < 0x20 || c == '\\') return false;
                ++p;
                continue;
            }
            // Lead byte, the range of the first continuation byte, and the
            // number of continuation bytes.
            unsigned lo = 0x80, hi = 0xBF;
            std::size_t n = 0;
            if (in(c, 0xC2, 0xDF)) {
                n = 1;
            } else if (c == 0xE0) {
                n = 2, lo = 0xA0;
            } else if (in(c, 0xE1, 0xEC) || in(c, 0xEE, 0xEF)) {
                n = 2;
            } else if (c == 0xED) {
                n = 2, hi = 0x9F;
            } else if (c == 0xF0) {
                n = 3, lo = 0x90;
            } else if (in(c, 0xF1, 0xF3)) {
                n = 3;
            } else if (c == 0xF4) {
                n = 3, hi = 0x8F;
            } else {
                return false;
            }
            if (static_cast<std::size_t>(end - p) <= n) return false;
            if (!in(static_cast<unsigned char>(p[1]), lo, hi)) return false;
            for (std::size_t i = 2; i <= n; ++i)
                if (!in(static_cast<unsigned char>(p[i]), 0x80, 0xBF)) return false;
            p += n + 1;
        }
        return false;
    }

    // A number in JSON's grammar. Whole numbers of up to 18 digits are the
    // parser's integers; the others are read as the parser reads a
    // floating-point token (correctly rounded, as strtod).
    bool scan_number(const char*& p, const char* end) {
        const char* const start = p;
        if (*p == '-') ++p;
        if (p == end) return false;
        if (*p == '0') {
            ++p;
        } else if (*p >= '1' && *p <= '9') {
            while (p != end && is_digit(*p)) ++p;
        } else {
            return false;
        }
        bool whole = true;
        if (p != end && *p == '.') {
            whole = false;
            ++p;
            if (p == end || !is_digit(*p)) return false;
            while (p != end && is_digit(*p)) ++p;
        }
        if (p != end && (*p == 'e' || *p == 'E')) {
            whole = false;
            ++p;
            if (p != end && (*p == '+' || *p == '-')) ++p;
            if (p == end || !is_digit(*p)) return false;
            while (p != end && is_digit(*p)) ++p;
        }
        const std::string_view token(start, static_cast<std::size_t>(p - start));
        if (whole) {
            if (token.size() - (*start == '-' ? 1 : 0) > 18) return false;
            // JSON writes no leading zeros: the text as written is the
            // number's own, but for "-0", which is the whole number 0.
            if (Value* v = value(Value::Kind::number)) v->text = v->exact = token == "-0"sv ? "0"sv : token;
            return true;
        }
        double d = 0;
        const auto r = std::from_chars(start, p, d);
        if (r.ec != std::errc() || r.ptr != p || !std::isfinite(d)) return false;
        if (Value* v = value(Value::Kind::number)) {
            v->text = token;
            shortest(*v, d);
        }
        return true;
    }

    static bool scan_literal(const char*& p, const char* end, std::string_view word) {
        if (static_cast<std::size_t>(end - p) < word.size() || std::string_view(p, word.size()) != word) return false;
        p += word.size();
        return true;
    }

    // A member's value or a list element (`element`): a list holds no lists.
    bool scan_value(const char*& p, const char* end, bool element) {
        if (p == end) return false;
        switch (*p) {
            case '"': {
                std::string_view s;
                if (!scan_text(p, end, s)) return false;
                if (Value* v = value(Value::Kind::string)) v->text = s;
                return true;
            }
            case 't':
                if (!scan_literal(p, end, "true")) return false;
                boolean(true);
                return true;
            case 'f':
                if (!scan_literal(p, end, "false")) return false;
                boolean(false);
                return true;
            case 'n':
                if (!scan_literal(p, end, "null")) return false;
                null();
                return true;
            case '[': {
                if (element) return false;
                start_array(0);
                ++p;
                skip_space(p, end);
                if (p != end && *p == ']') {
                    ++p;
                    end_array();
                    return true;
                }
                for (;;) {
                    if (!scan_value(p, end, true)) return false;
                    skip_space(p, end);
                    if (p == end) return false;
                    if (*p == ']') {
                        ++p;
                        end_array();
                        return true;
                    }
                    if (*p != ',') return false;
                    ++p;
                    skip_space(p, end);
                }
            }
            default:
                if (*p == '-' || is_digit(*p)) return scan_number(p, end);
                return false;
        }
    }

    bool scan(std::string_view line) {
        const char* p = line.data();
        const char* const end = p + line.size();
        skip_space(p, end);
        if (p == end || *p != '{') return false;
        start_object(0);
        ++p;
        skip_space(p, end);
        if (p != end && *p == '}') {
            ++p;
        } else {
            for (;;) {
                std::string_view k;
                if (p == end || *p != '"' || !scan_text(p, end, k)) return false;
                if (Member* m = member_key(k)) m->key = k;
                skip_space(p, end);
                if (p == end || *p != ':') return false;
                ++p;
                skip_space(p, end);
                if (!scan_value(p, end, false)) return false;
                skip_space(p, end);
                if (p == end) return false;
                if (*p == '}') {
                    ++p;
                    break;
                }
                if (*p != ',') return false;
                ++p;
                skip_space(p, end);
            }
        }
        end_object();
        skip_space(p, end);
        return p == end;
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
    std::string error_english_;
};

}  // namespace line_detail

namespace {

using line_detail::case_keys;
using line_detail::kept_members;
using line_detail::LineParser;
using line_detail::Member;
using line_detail::Value;
using json = nlohmann::json;
using namespace std::string_view_literals;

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
            throw UsageError(presentation::Message{
                "Der Wert von \"" + std::string(key) + "\" muss eine Zahl oder ein Text sein.",
                "The value of \"" + std::string(key) + "\" must be a number or a text."});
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

// The input a batch key names.
std::optional<Field> find_field(std::string_view key) {
    static const auto names = [] {
        std::array<std::string_view, field_count> n{};
        for (std::size_t i = 0; i < field_count; ++i) n[i] = field_name(static_cast<Field>(i));
        return n;
    }();
    for (std::size_t i = 0; i < field_count; ++i)
        if (key == names[i]) return static_cast<Field>(i);
    return std::nullopt;
}

// Whether a line is a select or check line: it has the key "command".
bool is_command_line(const LineParser& parser, std::string_view line) {
    for (const Member& m : parser.members())
        if (m.key == "command"sv) return true;
    if (parser.key_count() <= kept_members) return false;
    // The key may stand beyond the kept ones: only then is the line read
    // again, whole.
    const json j = json::parse(line.begin(), line.end(), nullptr, false);
    return j.is_object() && j.contains("command");
}

// Fills the request from one line; throws UsageError for anything that
// does not describe a calculation. A select or check line is only
// recognised here and read by SelectionLines.
LineKind parse_line(std::string_view line, LineParser& parser, Request& r, bool internal_all) {
    if (!parser.parse(line)) throw UsageError(presentation::Message{parser.error(), parser.error_english()});
    if (!parser.is_object())
        throw UsageError(presentation::Message{"Die Zeile ist kein JSON-Objekt.", "The line is not a JSON object."});
    if (is_command_line(parser, line)) return LineKind::command;
    if (const std::string_view* key = parser.duplicate())
        throw UsageError(presentation::Message{"Der Schlüssel \"" + std::string(*key) + "\" ist mehrfach angegeben.",
                                               "The key \"" + std::string(*key) + "\" is given more than once."});
    if (parser.key_count() > kept_members) {
        const std::string keys = std::to_string(parser.key_count()), most = std::to_string(case_keys);
        throw UsageError(presentation::Message{"Die Zeile hat " + keys + " Schlüssel; ein Fall hat höchstens " + most + ".",
                                               "The line has " + keys + " keys; a case has at most " + most + "."});
    }
    const auto members = parser.members();
    const Member* fam = nullptr;
    for (const Member& m : members)
        if (m.key == "family"sv) fam = &m;
    if (!fam) throw UsageError(presentation::Message{"Der Schlüssel \"family\" fehlt.", "The key \"family\" is missing."});
    if (fam->value.kind != Value::Kind::string)
        throw UsageError(presentation::Message{"Der Wert von \"family\" muss ein Text sein.",
                                               "The value of \"family\" must be a text."});
    const std::string_view name = fam->value.text;
    const FamilyInfo* info = find_family(name);
    if (!info)
        throw UsageError(presentation::Message{
            "Unbekannte Familie \"" + std::string(name) + "\"; gültig: " + family_list() + ".",
            "Unknown family \"" + std::string(name) + "\"; valid: " + family_list() + "."});

    r.reset(info->family);
    r.internal = internal_all;
    for (const Member& m : members) {
        const std::string_view key = m.key;
        const Value& v = m.value;
        if (key == "family"sv) continue;
        if (key == "internal"sv) {
            if (v.kind != Value::Kind::boolean)
                throw UsageError(presentation::Message{"Der Wert von \"internal\" muss true oder false sein.",
                                                       "The value of \"internal\" must be true or false."});
            r.internal = r.internal || v.flag;
            continue;
        }
        if (key == "levels"sv && info->takes_levels) {
            if (v.kind != Value::Kind::array || m.item_count == 0 || m.item_count > max_levels)
                throw UsageError(presentation::Message{"Der Wert von \"levels\" muss eine Liste von 1 bis 8 Pegeln sein.",
                                                       "The value of \"levels\" must be a list of 1 to 8 levels."});
            for (std::size_t i = 0; i < m.item_count; ++i)
                take_number(m.items[i], key,
                            [&r](std::string_view user, std::string_view core) { r.add_level(user, core); });
            continue;
        }
        const std::optional<Field> f = find_field(key);
        if (!f || !family_uses(*info, *f))
            throw UsageError(presentation::Message{
                "Unbekannter Schlüssel \"" + std::string(key) + "\" für " + info->name + ".",
                "Unknown key \"" + std::string(key) + "\" for " + info->name + "."});
        take_number(v, key, [&r, f](std::string_view user, std::string_view core) { r[*f].set(user, core); });
    }
    check_complete(r, Source::batch);
    return LineKind::family_case;
}

}  // namespace

BatchLineReader::BatchLineReader() : parser_(std::make_unique<line_detail::LineParser>()) {}
BatchLineReader::~BatchLineReader() = default;

LineKind BatchLineReader::read(std::string_view line, Request& r, bool internal_all) {
    return parse_line(line, *parser_, r, internal_all);
}

LineOutcome run_line(std::string_view line, std::size_t length, bool internal, LineContext& c) {
    c.message.clear();
    c.message_english.clear();
    if (length > max_batch_line) {
        c.message = "Zeile zu lang (" + std::to_string(length) + " Zeichen).";
        c.message_english = "Line too long (" + std::to_string(length) + " characters).";
        return LineOutcome::refused;
    }
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) {
        // Answered rather than skipped: output line n always belongs to
        // input line n.
        c.message = "Leere Zeile.";
        c.message_english = "Empty line.";
        return LineOutcome::refused;
    }
    try {
        if (c.reader.read(line, c.request, internal) == LineKind::command) return LineOutcome::command;
        c.runner.run(c.request, c.results);
        return LineOutcome::computed;
    } catch (const UsageError& e) {
        c.message = e.message();
        c.message_english = e.english();
    } catch (const calc::CalcError& e) {
        presentation::Message m = calc_error_texts(e, c.request);
        c.message = std::move(m.german);
        c.message_english = std::move(m.english);
    }
    return LineOutcome::refused;
}

bool run_case_json(std::string_view case_json, LineContext& c) {
    switch (run_line(case_json.substr(0, max_batch_line), case_json.size(), false, c)) {
        case LineOutcome::computed:
            return true;
        case LineOutcome::command:
            c.message = "Der Schlüssel \"command\" (select, check) beschreibt keinen einzelnen Schalldämpfer.";
            c.message_english = "The key \"command\" (select, check) describes no single silencer.";
            return false;
        case LineOutcome::refused:
            return false;
    }
    return false;
}

}  // namespace silencer_cli
