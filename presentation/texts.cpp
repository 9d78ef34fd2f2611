// SPDX-License-Identifier: MIT
#include "presentation/texts.hpp"

namespace presentation {

namespace {
// Expands each table entry to its control name, in the same family order as the TextId enum, so
// names[i] is the control of the id whose value is i.
#define CALC_TEXT_NAME(id, control) control,
constexpr std::array<const char*, text_count> names{CALC_BLX_TEXTS(CALC_TEXT_NAME) CALC_DMQ_TEXTS(CALC_TEXT_NAME)
                                                        CALC_DMQK_TEXTS(CALC_TEXT_NAME)
                                                            CALC_BLXV_TEXTS(CALC_TEXT_NAME)};
#undef CALC_TEXT_NAME
}  // namespace

const char* text_name(TextId id) {
    const int i = static_cast<int>(id);
    // An id outside the table gives an empty name instead of reading past the array.
    return i >= 0 && i < text_count ? names[static_cast<std::size_t>(i)] : "";
}

std::optional<TextId> text_id(std::string_view name) {
    for (int i = 0; i < text_count; ++i)
        if (name == names[static_cast<std::size_t>(i)]) return static_cast<TextId>(i);
    return std::nullopt;
}

bool is_price_text(TextId id) { return std::string_view(text_name(id)).starts_with("dm_"); }

const std::string& Texts::get(std::string_view name) const {
    static const std::string empty;
    const auto id = text_id(name);
    // An unknown name returns the function-local static empty string, which stays valid after the
    // call.
    return id ? (*this)[*id] : empty;
}

}  // namespace presentation
