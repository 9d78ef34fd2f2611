// SPDX-License-Identifier: MIT
#include "case.hpp"

#include <span>

#include "calc/catalog.hpp"
#include "calc/numeric.hpp"
#include "calc/variable_splitter.hpp"
#include "presentation/messages.hpp"

namespace silencer_cli {

namespace {

// One bit per field in a 16-bit mask, shifted by the field's index: flow (0) gives 1 and dn (8)
// gives 256, so the nine fields fit.
constexpr std::uint16_t bit(Field f) { return static_cast<std::uint16_t>(1U << static_cast<unsigned>(f)); }

// Indexed by Field's value through field_name, so the order has to follow the enum. Each name is
// both the batch key and the command-line option, as check_complete's messages show.
constexpr std::array<const char*, field_count> field_names{"flow",      "variant",   "width",   "height", "length",
                                                           "thickness", "splitters", "packing", "dn"};

// Indexed by Family's value in family_info, and family_list walks it from 0 to splitter_price, so
// the entries must stay in enum order. Each entry holds the family, its batch name, the mask of
// fields it needs and whether it takes levels; levels needs no field at all.
constexpr std::array<FamilyInfo, 7> families{{
    {Family::blx, "blx", bit(Field::flow) | bit(Field::variant) | bit(Field::width) | bit(Field::height) |
                             bit(Field::length),
     false},
    {Family::blxv, "blxv", bit(Field::flow) | bit(Field::thickness) | bit(Field::width) | bit(Field::height) |
                               bit(Field::length) | bit(Field::splitters),
     false},
    {Family::dmq, "dmq", bit(Field::flow) | bit(Field::packing) | bit(Field::dn) | bit(Field::length), false},
    {Family::dmqk, "dmqk", bit(Field::flow) | bit(Field::dn) | bit(Field::length), false},
    {Family::propose, "propose", bit(Field::flow), false},
    {Family::levels, "levels", 0, true},
    {Family::splitter_price, "splitter-price", bit(Field::thickness) | bit(Field::height) | bit(Field::length), false},
}};

// Catalog sizes are whole millimetres.
void append_sizes(std::string& out, std::span<const double> sizes) {
    // Separates the sizes with ", " and puts nothing before the first one.
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        if (i) out.append(", ");
        calc::append_fixed(out, sizes[i], 6, 0);
    }
}

// The value of a number text, or nothing when it is no number. Used only to
// find a catalog entry; the calculation itself reads the texts.
bool read_number(const NumberText& t, double& value) {
    // Reads t.core, the form with decimal commas, so a user's "2.5" arrives here as "2,5". Only
    // CalcError means "no number"; any other exception passes on to the caller.
    try {
        value = calc::str_to_float(t.core);
        return true;
    } catch (const calc::CalcError&) {
        return false;
    }
}

// An index given as its number ("0") or as the item text ("200/100").
template <std::size_t N>
int find_item(std::string_view text, const std::array<const char*, N>& items) {
    // Either the exact item text or a single digit equal to the index matches. With four items "1"
    // gives 1, "5" gives -1, and "01" never counts as an index because its length is not 1.
    for (std::size_t i = 0; i < N; ++i)
        if (text == items[i] || (text.size() == 1 && text[0] == static_cast<char>('0' + i)))
            return static_cast<int>(i);
    return -1;
}

// "0 bis 3 oder 200/100, ...", "0 to 3 or 200/100, ...": the items are
// names, the same in both languages.
template <std::size_t N>
presentation::Message item_list(const std::array<const char*, N>& items) {
    // For four items the result reads "0 to 3 or " followed by the four names.
    std::string names;
    for (std::size_t i = 0; i < N; ++i) {
        if (i) names.append(", ");
        names.append(items[i]);
    }
    const std::string last = std::to_string(N - 1);
    return {"0 bis " + last + " oder " + names, "0 to " + last + " or " + names};
}

template <std::size_t N>
int resolve_item(const NumberText& t, const std::array<const char*, N>& items, presentation::Message what) {
    // Matches on the text as the user wrote it, not on the core form. A miss throws, for example
    // "Variant 7 does not exist; valid: 0 to 3 or ...".
    const int k = find_item(t.user, items);
    if (k < 0) {
        const presentation::Message valid = item_list(items);
        throw UsageError(presentation::Message{what.german + " " + t.user + " gibt es nicht; gültig: " + valid.german,
                                               what.english + " " + t.user + " does not exist; valid: " + valid.english});
    }
    return k;
}

int resolve_variant(const NumberText& t) { return resolve_item(t, calc::blx_variant_texts, {"Variante", "Variant"}); }

int resolve_packing(const NumberText& t) { return resolve_item(t, calc::dmq_packing_texts, {"Packung", "Packing"}); }

// The splitter thickness in mm (100, 200, 240, 300) to its index.
int resolve_thickness(const NumberText& t) {
    // Compares by value, so "200", "200.0" and "2e2" all give index 1. A non-number and an
    // unlisted value both fall through to the same message, which lists blxv_thickness_texts.
    double v = 0;
    if (read_number(t, v))
        for (std::size_t i = 0; i < calc::blxv_thicknesses.size(); ++i)
            if (v == calc::blxv_thicknesses[i].splitter_thickness) return static_cast<int>(i);
    std::string valid;
    for (std::size_t i = 0; i < calc::blxv_thickness_texts.size(); ++i) {
        if (i) valid.append(", ");
        valid.append(calc::blxv_thickness_texts[i]);
    }
    throw UsageError(presentation::Message{"Kulissendicke " + t.user + " gibt es nicht; gültig: " + valid,
                                           "Splitter thickness " + t.user + " does not exist; valid: " + valid});
}

// The size names of the catalog messages.
const presentation::Message width_name{"Breite", "Width"};
const presentation::Message diameter_name{"Nenndurchmesser", "Nominal diameter"};

// Returns the catalog index. A text that is no number and a value missing from the catalog get one
// message, which names the owner (the variant text, "DMQ" or "DMQ-K") and every catalog size.
int resolve_size(const NumberText& t, std::span<const double> catalog, const presentation::Message& what,
                 std::string_view owner) {
    double v = 0;
    if (read_number(t, v)) {
        const int i = calc::catalog_index(catalog, v);
        if (i >= 0) return i;
    }
    std::string sizes;
    append_sizes(sizes, catalog);
    presentation::Message m;
    m.german.append(what.german).append(" ").append(t.user).append(" gibt es für ").append(owner);
    m.german.append(" nicht; gültig: ").append(sizes);
    m.english.append(what.english).append(" ").append(t.user).append(" does not exist for ").append(owner);
    m.english.append("; valid: ").append(sizes);
    throw UsageError(std::move(m));
}

}  // namespace

// f must be a valid Field, because the array is indexed without a check.
const char* field_name(Field f) { return field_names[static_cast<std::size_t>(f)]; }

void NumberText::set(std::string_view text) { set(text, text); }

// The user text is kept as written for messages. The core copy turns each '.' into ',': "1.5"
// keeps user "1.5" and gets core "1,5". given tells check_complete that the field was supplied.
void NumberText::set(std::string_view user_text, std::string_view core_text) {
    user.assign(user_text);
    core.assign(core_text);
    for (char& c : core)
        if (c == '.') c = ',';
    given = true;
}

const FamilyInfo* find_family(std::string_view name) {
    for (const FamilyInfo& f : families)
        if (name == f.name) return &f;
    return nullptr;
}

const FamilyInfo& family_info(Family f) { return families[static_cast<std::size_t>(f)]; }

// Only the given flags and the level count are cleared. The old texts stay in their strings and
// are overwritten by set and add_level, so the storage is reused from case to case.
void Request::reset(Family f) {
    family = f;
    internal = false;
    for (NumberText& t : fields) t.given = false;
    level_count = 0;
}

void Request::add_level(std::string_view text) { add_level(text, text); }

// The check comes before the increment, so level_count never goes past max_levels, and the ninth
// level throws. The same dot-to-comma rewrite as in NumberText::set follows.
void Request::add_level(std::string_view user_text, std::string_view core_text) {
    if (level_count >= max_levels)
        throw UsageError(presentation::Message{"Höchstens " + std::to_string(max_levels) + " Pegel sind möglich.",
                                               "At most " + std::to_string(max_levels) + " levels are possible."});
    const auto i = static_cast<std::size_t>(level_count++);
    level_user[i].assign(user_text);
    level_core[i].assign(core_text);
    for (char& c : level_core[i])
        if (c == '.') c = ',';
}

// Fields are checked in enum order, so only the first missing one is named: blxv without width and
// length reports width. The source picks between the option wording and the key wording.
void check_complete(const Request& r, Source source) {
    const FamilyInfo& info = family_info(r.family);
    for (std::size_t i = 0; i < field_count; ++i) {
        const auto f = static_cast<Field>(i);
        if (family_uses(info, f) && !r[f].given) {
            if (source == Source::command_line)
                throw UsageError(presentation::Message{std::string("Die Option --") + field_name(f) + " fehlt.",
                                                       std::string("The option --") + field_name(f) + " is missing."});
            throw UsageError(presentation::Message{std::string("Der Schlüssel \"") + field_name(f) + "\" fehlt.",
                                                   std::string("The key \"") + field_name(f) + "\" is missing."});
        }
    }
    // The levels family uses no field, so only this check can fail for it.
    if (info.takes_levels && r.level_count == 0) {
        if (source == Source::command_line)
            throw UsageError(presentation::Message{"Mindestens ein Pegel ist anzugeben.", "At least one level must be given."});
        throw UsageError(presentation::Message{"Der Schlüssel \"levels\" fehlt.", "The key \"levels\" is missing."});
    }
}

// Checks the catalog entries without running the case. For blx, dmq and dmqk the index from
// resolve_size is dropped, and only its throw matters. For blxv only the thickness is checked,
// because its sizes are free; the other families have nothing to check.
CatalogChoice resolve_catalog_choice(const Request& r) {
    CatalogChoice c;
    switch (r.family) {
        case Family::blx:
            c.variant = resolve_variant(r[Field::variant]);
            resolve_size(r[Field::width], calc::blx_widths[static_cast<std::size_t>(c.variant)], width_name,
                         calc::blx_variant_texts[static_cast<std::size_t>(c.variant)]);
            break;
        case Family::blxv:
            c.thickness = resolve_thickness(r[Field::thickness]);
            break;
        case Family::dmq:
            c.packing = resolve_packing(r[Field::packing]);
            resolve_size(r[Field::dn], calc::dmq_diameters, diameter_name, "DMQ");
            break;
        case Family::dmqk:
            resolve_size(r[Field::dn], calc::dmqk_diameters, diameter_name, "DMQ-K");
            break;
        default:
            break;
    }
    return c;
}

void run_case(const Request& r, presentation::Engine& e, Results& res, Grids grids) {
    // Cleared first because Results is reused from line to line; families that set no warning
    // would otherwise keep the previous case's warning.
    res.flow_warning = false;
    switch (r.family) {
        case Family::blx: {
            presentation::BlxSelection sel;
            // Catalog indexes are resolved before the engine runs, so an unknown variant or width
            // throws UsageError without any calculation.
            sel.variant = res.variant = resolve_variant(r[Field::variant]);
            sel.width_index = resolve_size(r[Field::width], calc::blx_widths[static_cast<std::size_t>(sel.variant)],
                                           width_name, calc::blx_variant_texts[static_cast<std::size_t>(sel.variant)]);
            // Height and length are free entries; the list indexes stay at
            // their defaults and are overridden by the texts.
            sel.free_height = r[Field::height].core;
            sel.free_length = r[Field::length].core;
            e.calc_blx(r[Field::flow].core, sel);
            // The engine's volume_flow is read after calc_blx has parsed the flow text.
            res.flow_warning = e.volume_flow > calc::volume_flow_limit;
            break;
        }
        case Family::blxv: {
            presentation::BlxvSelection sel;
            sel.thickness = res.thickness = resolve_thickness(r[Field::thickness]);
            sel.b = r[Field::width].core;
            sel.h = r[Field::height].core;
            sel.l = r[Field::length].core;
            sel.n = r[Field::splitters].core;
            e.calc_blxv(r[Field::flow].core, sel);
            res.flow_warning = e.volume_flow > calc::volume_flow_limit;
            break;
        }
        case Family::dmq: {
            presentation::DmqSelection sel;
            sel.packing = res.packing = resolve_packing(r[Field::packing]);
            sel.dn_index = resolve_size(r[Field::dn], calc::dmq_diameters, diameter_name, "DMQ");
            sel.free_length = r[Field::length].core;
            e.calc_dmq(r[Field::flow].core, sel);
            res.flow_warning = e.volume_flow > calc::volume_flow_limit;
            break;
        }
        case Family::dmqk: {
            presentation::DmqkSelection sel;
            sel.dn_index = resolve_size(r[Field::dn], calc::dmqk_diameters, diameter_name, "DMQ-K");
            sel.free_length = r[Field::length].core;
            e.calc_dmqk(r[Field::flow].core, sel);
            res.flow_warning = e.volume_flow > calc::volume_flow_limit;
            break;
        }
        case Family::propose:
            // Here the warning comes straight from read_volume_flow, not from a later comparison.
            res.flow_warning = e.read_volume_flow(r[Field::flow].core);
            if (grids == Grids::fill) {
                e.recalculate(presentation::Steps::proposal, presentation::Selection{});
            } else {
                // The same fills in the same order, without the grids: a
                // grid only formats the rows it is handed, and those are
                // finite (every value went through the fault checks), so
                // leaving it out changes no row and no fault.
                e.proposal.fill_blx(e.volume_flow);
                e.proposal.fill_dmq(e.volume_flow);
                e.proposal.fill_dmqk(e.volume_flow);
            }
            break;
        case Family::levels:
            // Only the first level_count texts are added; older entries left in the array from
            // earlier requests are excluded.
            res.level_sum = presentation::add_levels(
                std::span<const std::string>(r.level_core.data(), static_cast<std::size_t>(r.level_count)));
            break;
        case Family::splitter_price:
            res.price = presentation::single_splitter_price(r[Field::thickness].core, r[Field::height].core, r[Field::length].core);
            break;
    }
}

// Only the German half of calc_error_texts.
std::string calc_error_message(const calc::CalcError& e, const Request& r) { return calc_error_texts(e, r).german; }

presentation::Message calc_error_texts(const calc::CalcError& e, const Request& r) {
    // A fault that quotes no text keeps e.text() as it is. Otherwise the error text, which is in
    // core form, is mapped back to the user's form: for the input "1.5x" the core reported "1,5x",
    // and the field with that core text supplies "1.5x".
    if (!presentation::quotes_text(e.fault())) return presentation::fault_message(e, e.text());
    // The core read the number texts in its own form (decimal comma); the
    // message quotes the text as the user wrote it.
    const FamilyInfo& info = family_info(r.family);
    // Only fields that the family uses and that were given are compared, and they come before the
    // levels. The first match wins.
    for (std::size_t i = 0; i < field_count; ++i) {
        const auto f = static_cast<Field>(i);
        if (family_uses(info, f) && r[f].given && r[f].core == e.text())
            return presentation::fault_message(e, r[f].user);
    }
    for (int i = 0; i < r.level_count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (r.level_core[k] == e.text()) return presentation::fault_message(e, r.level_user[k]);
    }
    // If no field or level matches, the core text is quoted as the core reported it.
    return presentation::fault_message(e, e.text());
}

}  // namespace silencer_cli
