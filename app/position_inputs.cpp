// SPDX-License-Identifier: MIT
#include "app/position_inputs.hpp"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <cmath>
#include <set>
#include <span>

#include "calc/catalog.hpp"
#include "calc/numeric.hpp"
#include "calc/variable_splitter.hpp"
#include "presentation/messages.hpp"

namespace app {

namespace {

using project::Json;
using presentation::Family;

// Whole values are written as whole JSON numbers ("width": 600, not 600.0).
Json number(double v) {
    // Only finite whole values below 9e15 in magnitude become integers, so the cast stays inside
    // long long and inside the range where doubles hold every whole number. 600.0 is written as
    // 600, while 600.5 and NaN stay doubles.
    if (std::isfinite(v) && std::floor(v) == v && std::fabs(v) < 9.0e15) return static_cast<long long>(v);
    return v;
}

// A failure inside calc::str_to_float passes to the caller; silencer_object does not catch it.
double read(const std::string& text) { return calc::str_to_float(text); }

// Checked before indexing: an index outside the list goes to calc::fail_list_index. The element is
// returned by value.
template <class List>
auto pick(const List& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) calc::fail_list_index(index);
    return list[static_cast<std::size_t>(index)];
}

// A size from its list, or from its free entry while that is shown.
template <class List>
double size(const List& list, int index, const std::optional<std::string>& free) {
    // A shown free entry wins over the list index, which is then neither read nor checked.
    return free ? read(*free) : pick(list, index);
}

const char* family_key(Family f) {
    switch (f) {
        case Family::blx: return "blx";
        case Family::blxv: return "blxv";
        case Family::dmq: return "dmq";
        case Family::dmqk: return "dmqk";
    }
    // Reached only for a value outside the four named families; the object then carries an empty
    // family key.
    return "";
}

// --- Reading an object back -------------------------------------------------

// Why an object does not describe a panel's inputs, in both languages.
struct Refused {
    // Thrown only by the helpers below and caught only in panel_inputs, which hands the reason to
    // its caller.
    presentation::Message reason;
};

const Json& member(const Json& object, const char* key) {
    const auto it = object.find(key);
    // A key set to null counts as missing.
    if (it == object.end() || it->is_null())
        throw Refused{{std::string("der Schlüssel \"") + key + "\" fehlt", std::string("the key \"") + key + "\" is missing"}};
    return *it;
}

// A JSON number, or a number written as text with a point or a comma.
double number_of(const Json& object, const char* key) {
    const Json& v = member(object, key);
    // Non-finite JSON numbers fall through to the refusal below.
    if (v.is_number()) {
        const double d = v.get<double>();
        if (std::isfinite(d)) return d;
    } else if (v.is_string()) {
        std::string text = v.get<std::string>();
        // Points become commas before parsing, so "650.5" and "650,5" both yield 650.5. Text that
        // still fails to parse is refused.
        for (char& c : text)
            if (c == '.') c = ',';
        try {
            return calc::str_to_float(text);
        } catch (const calc::CalcError&) {
        }
    }
    throw Refused{{std::string("\"") + key + "\" ist keine Zahl", std::string("\"") + key + "\" is not a number"}};
}

// An index given as a whole number or as the item's name.
template <std::size_t N>
int index_of(const Json& object, const char* key, const std::array<const char*, N>& names,
             const presentation::Message& what) {
    // A string matches an item's name or its index written in digits. A number must be whole and
    // in [0, N). With three items, 2 and "2" give 2, while 2.5 and 3 are refused; the message
    // lists the valid names and shows the given value as JSON.
    const Json& v = member(object, key);
    if (v.is_string()) {
        const std::string text = v.get<std::string>();
        for (std::size_t i = 0; i < N; ++i)
            if (text == names[i] || text == std::to_string(i)) return static_cast<int>(i);
    } else if (v.is_number()) {
        const double d = v.get<double>();
        if (std::floor(d) == d && d >= 0 && d < static_cast<double>(N)) return static_cast<int>(d);
    }
    std::string valid;
    for (std::size_t i = 0; i < N; ++i) valid += (i ? ", " : "") + std::string(names[i]);
    throw Refused{{what.german + " " + v.dump() + " gibt es nicht (gültig: " + valid + ")",
                   what.english + " " + v.dump() + " does not exist (valid: " + valid + ")"}};
}

// A size in both languages: "650,5 mm", "650.5 mm".
presentation::Message mm_text(double v) {
    // field_text writes a decimal comma, and the English copy swaps it for a point: 650.5 gives
    // "650,5 mm" and "650.5 mm".
    std::string english = field_text(v);
    for (char& c : english)
        if (c == ',') c = '.';
    return {field_text(v) + " mm", english + " mm"};
}

int catalog_size(std::span<const double> catalog, double v, const presentation::Message& what, const char* owner) {
    // A negative catalog_index means the size is not listed. Such sizes take no free entry, and
    // the refusal names the owner, which is a variant text or a family.
    const int i = calc::catalog_index(catalog, v);
    if (i < 0) {
        const presentation::Message size = mm_text(v);
        throw Refused{{what.german + " " + size.german + " gibt es für " + owner + " nicht",
                       what.english + " " + size.english + " does not exist for " + owner}};
    }
    return i;
}

// The list index of a size, or the free value where the list lacks it.
void list_or_free(std::span<const double> catalog, double v, int& index, std::optional<double>& free) {
    // When the size is absent, the index keeps whatever it held before; the free value alone then
    // decides.
    const int i = calc::catalog_index(catalog, v);
    if (i >= 0) {
        index = i;
        free.reset();
    } else {
        free = v;
    }
}

}  // namespace

Json silencer_object(Family family, const presentation::Selection& s) {
    // Builds the object from the panel's texts and list indexes. Each family writes its own keys
    // besides "family" and "flow".
    Json o = Json::object();
    o["family"] = family_key(family);
    o["flow"] = number(read(s.volume_flow));
    switch (family) {
        case Family::blx: {
            const int variant = s.blx.variant;
            // The variant selects which width list to use, so it is checked by hand before
            // blx_widths is indexed.
            if (variant < 0 || variant >= static_cast<int>(calc::blx_widths.size())) calc::fail_list_index(variant);
            o["variant"] = variant;
            o["width"] = number(pick(calc::blx_widths[static_cast<std::size_t>(variant)], s.blx.width_index));
            o["height"] = number(size(calc::blx_heights, s.blx.height_index, s.blx.free_height));
            o["length"] = number(size(calc::blx_lengths, s.blx.length_index, s.blx.free_length));
            break;
        }
        case Family::blxv:
            // The thickness is stored as its value, not its list index; panel_inputs finds the
            // index again by exact comparison.
            o["thickness"] = number(pick(calc::blxv_thicknesses, s.blxv.thickness).splitter_thickness);
            o["width"] = number(read(s.blxv.b));
            o["height"] = number(read(s.blxv.h));
            o["length"] = number(read(s.blxv.l));
            o["splitters"] = number(read(s.blxv.n));
            break;
        case Family::dmq:
            if (s.dmq.packing < 0 || s.dmq.packing >= static_cast<int>(calc::dmq_packing_texts.size()))
                calc::fail_list_index(s.dmq.packing);
            // The packing goes out as its index, a form index_of accepts back.
            o["packing"] = s.dmq.packing;
            o["dn"] = number(pick(calc::dmq_diameters, s.dmq.dn_index));
            o["length"] = number(size(calc::dmq_lengths, s.dmq.length_index, s.dmq.free_length));
            break;
        case Family::dmqk:
            o["dn"] = number(pick(calc::dmqk_diameters, s.dmqk.dn_index));
            o["length"] = number(size(calc::dmqk_lengths, s.dmqk.length_index, s.dmqk.free_length));
            break;
    }
    return o;
}

Json silencer_object(const calc::Candidate& c, double volume_flow) {
    // Writes the same keys as the overload above, so panel_inputs reads either one. kind becomes
    // the variant or packing index.
    Json o = Json::object();
    switch (c.family) {
        case calc::CandidateFamily::blx:
            o["family"] = "blx";
            o["flow"] = number(volume_flow);
            o["variant"] = static_cast<int>(c.kind);
            o["width"] = number(c.b);
            o["height"] = number(c.h);
            o["length"] = number(c.l);
            break;
        case calc::CandidateFamily::dmq:
            o["family"] = "dmq";
            o["flow"] = number(volume_flow);
            o["packing"] = static_cast<int>(c.kind);
            o["dn"] = number(c.dn);
            o["length"] = number(c.l);
            break;
        case calc::CandidateFamily::dmqk:
            o["family"] = "dmqk";
            o["flow"] = number(volume_flow);
            o["dn"] = number(c.dn);
            o["length"] = number(c.l);
            break;
        case calc::CandidateFamily::blxv:
            // BLXV candidates are refused with an exception rather than a partial object.
            throw std::invalid_argument("the variable splitter silencer has no catalogue sizes");
    }
    return o;
}

std::optional<PanelInputs> panel_inputs(const Json& o, presentation::Message& problem) {
    try {
        if (!o.is_object()) throw Refused{{"der Schalldämpfer ist kein Objekt", "the silencer is not an object"}};
        const Json& f = member(o, "family");
        // A non-string family appears in the message as its JSON text, such as 3 or true.
        const std::string key = f.is_string() ? f.get<std::string>() : f.dump();
        PanelInputs in;
        if (key == "blx") in.family = Family::blx;
        else if (key == "blxv") in.family = Family::blxv;
        else if (key == "dmq") in.family = Family::dmq;
        else if (key == "dmqk") in.family = Family::dmqk;
        else
            throw Refused{{"die Bauart \"" + key + "\" hat kein Eingabefeld im Fenster",
                           "the type \"" + key + "\" has no input fields in the window"}};
        // A zero flow passes. A refused flow is quoted as written in the file.
        in.flow = number_of(o, "flow");
        // The flow field takes no sign: a negative flow from a file would
        // stand in it beside the results of the flow before.
        if (in.flow < 0) {
            const std::string flow = o.at("flow").dump();
            throw Refused{{"der Volumenstrom " + flow + " m³/h ist negativ",
                           "the volume flow " + flow + " m³/h is negative"}};
        }
        switch (in.family) {
            case Family::blx: {
                // The variant comes first because it picks the width list. The width must be in
                // that list, while height and length may be free values.
                in.kind = index_of(o, "variant", calc::blx_variant_texts, {"Die Variante", "The variant"});
                const auto widths = calc::blx_widths[static_cast<std::size_t>(in.kind)];
                in.width_index = catalog_size(widths, number_of(o, "width"), {"die Breite", "the width"},
                                              calc::blx_variant_texts[static_cast<std::size_t>(in.kind)]);
                list_or_free(calc::blx_heights, number_of(o, "height"), in.height_index, in.free_height);
                list_or_free(calc::blx_lengths, number_of(o, "length"), in.length_index, in.free_length);
                break;
            }
            case Family::blxv: {
                const double t = number_of(o, "thickness");
                in.kind = -1;
                // Exact floating comparison: a thickness that differs from every listed value by
                // any amount is refused. kind starts at -1 to mark no match.
                for (std::size_t i = 0; i < calc::blxv_thicknesses.size(); ++i)
                    if (calc::blxv_thicknesses[i].splitter_thickness == t) in.kind = static_cast<int>(i);
                if (in.kind < 0) {
                    const presentation::Message size = mm_text(t);
                    throw Refused{{"die Kulissendicke " + size.german + " gibt es nicht",
                                   "the splitter thickness " + size.english + " does not exist"}};
                }
                // The remaining dimensions are taken as given, with no range check here.
                in.b = number_of(o, "width");
                in.h = number_of(o, "height");
                in.l = number_of(o, "length");
                in.n = number_of(o, "splitters");
                break;
            }
            case Family::dmq:
                in.kind = index_of(o, "packing", calc::dmq_packing_texts, {"Die Packung", "The packing"});
                // width_index holds the diameter's list index for the round families.
                in.width_index = catalog_size(calc::dmq_diameters, number_of(o, "dn"),
                                              {"der Nenndurchmesser", "the nominal diameter"}, "DMQ");
                list_or_free(calc::dmq_lengths, number_of(o, "length"), in.length_index, in.free_length);
                break;
            case Family::dmqk:
                in.width_index = catalog_size(calc::dmqk_diameters, number_of(o, "dn"),
                                              {"der Nenndurchmesser", "the nominal diameter"}, "DMQ-K");
                list_or_free(calc::dmqk_lengths, number_of(o, "length"), in.length_index, in.free_length);
                break;
        }
        return in;
    } catch (const Refused& r) {
        // The problem is written only on refusal; on success the caller's message is left as it
        // was.
        problem = r.reason;
        // A sentence of its own after the status line's colon.
        for (std::string* text : {&problem.german, &problem.english})
            if (!text->empty() && (*text)[0] >= 'a' && (*text)[0] <= 'z') (*text)[0] = static_cast<char>((*text)[0] - 32);
        return std::nullopt;
    }
}

std::string field_text(double value) {
    char buf[64];
    // to_chars writes the shortest text that reads back to the same double. Points then become
    // commas and exponents an upper-case E: 0.1 gives "0,1", 600 gives "600", 1e20 gives "1E+20".
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    std::string s(buf, r.ptr);
    for (char& c : s) {
        if (c == '.') c = ',';
        else if (c == 'e') c = 'E';
    }
    return s;
}

std::string next_position_number(const std::vector<std::string>& numbers) {
    // Every given number counts as taken, whether it matches the pattern or not. The highest
    // "G.NN", by group and then by item, is the base.
    std::set<std::string> taken;
    long long group = 1, item = 0;
    bool any = false;
    for (const std::string& s : numbers) {
        taken.insert(s);
        // "G.NN": up to six digits, a point, two digits.
        const auto point = s.find('.');
        // The point must follow one to six characters and be followed by exactly two: "12.05"
        // passes, while "12.5" and "1234567.01" do not.
        if (point == std::string::npos || point == 0 || point > 6 || s.size() != point + 3) continue;
        long long g = 0, n = 0;
        const char* end = s.data() + point;
        if (std::from_chars(s.data(), end, g).ptr != end) continue;
        if (std::from_chars(end + 1, s.data() + s.size(), n).ptr != s.data() + s.size()) continue;
        // from_chars accepts a leading minus, so both characters after the point are checked to be
        // digits: "1.-5" is skipped.
        if (!std::isdigit(static_cast<unsigned char>(end[1])) || !std::isdigit(static_cast<unsigned char>(end[2])))
            continue;
        if (!any || g > group || (g == group && n > item)) {
            group = g;
            item = n;
            any = true;
        }
    }
    for (;;) {
        // Takes the item after the highest, rolling over to the next group past 99. With "1.05"
        // and "2.99" the result is "3.01"; with no matching numbers it is "1.01". Taken texts are
        // skipped until a free one is found.
        if (++item > 99) {
            ++group;
            item = 1;
        }
        char buf[32];
        std::snprintf(buf, sizeof buf, "%lld.%02lld", group, item);
        if (!taken.count(buf)) return buf;
    }
}

Json requirement_object(const calc::Requirement& r) {
    Json o = Json::object();
    // Missing bands are written as null, so each value keeps its band position.
    auto bands = [](const auto& values) {
        Json list = Json::array();
        for (const auto& v : values) list.push_back(v ? number(*v) : Json(nullptr));
        return list;
    };
    // Keys are written only for what is set: the insertion-loss list when at least one band has a
    // value, the reserve when non-zero, series when true.
    bool any_band = false;
    for (const auto& v : r.insertion_loss) any_band = any_band || v.has_value();
    if (any_band) o["il"] = bands(r.insertion_loss);
    if (r.reserve != 0) o["reserve"] = number(r.reserve);
    if (r.source) {
        Json list = Json::array();
        for (double v : *r.source) list.push_back(number(v));
        o["source"] = std::move(list);
    }
    // Only the target field matching its kind is written; none writes no key.
    switch (r.target.kind) {
        case calc::TargetKind::none: break;
        case calc::TargetKind::lwa: o["target-lwa"] = number(r.target.lwa); break;
        case calc::TargetKind::bands: o["target-bands"] = bands(r.target.bands); break;
        case calc::TargetKind::nr: o["target-nr"] = number(r.target.nr); break;
        case calc::TargetKind::lpa: o["target-lpa"] = number(r.target.lpa); break;
    }
    if (r.room) {
        o["room-r"] = number(r.room->distance);
        o["room-q"] = number(r.room->directivity);
        o["room-R"] = number(r.room->room_constant);
    }
    const calc::Limits& l = r.limits;
    // The select command sets the plausibility limits where none is given:
    // a requirement without one of them says that they were lifted, so
    // that it reads back as it was.
    if (!(l.pressure_loss && l.inlet_velocity && l.gap_velocity)) o["no-limits"] = true;
    // Each limit is written only when it is set.
    for (auto [key, value] : {std::pair{"max-dp", l.pressure_loss}, {"max-velocity", l.inlet_velocity},
                              {"max-gap-velocity", l.gap_velocity}, {"max-width", l.width},
                              {"max-height", l.height}, {"max-diameter", l.diameter}, {"max-length", l.length}})
        if (value) o[key] = number(*value);
    // The list appears only when a family is excluded, and it may then be empty.
    if (!(l.blx && l.dmq && l.dmqk)) {
        Json families = Json::array();
        if (l.blx) families.push_back("blx");
        if (l.dmq) families.push_back("dmq");
        if (l.dmqk) families.push_back("dmqk");
        o["families"] = std::move(families);
    }
    if (r.series) o["series"] = true;
    return o;
}

}  // namespace app
