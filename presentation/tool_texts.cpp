// SPDX-License-Identifier: MIT
#include "presentation/tool_texts.hpp"

#include "calc/levels.hpp"
#include "calc/numeric.hpp"
#include "calc/splitter_price.hpp"

namespace presentation {

LevelSum add_levels(std::span<const std::string> level_texts) {
    calc::clear_fp_faults();
    std::array<double, 8> levels{};
    // There are always eight levels: fields past the span's end count as 0.0, and texts beyond the
    // eighth are ignored.
    for (std::size_t i = 0; i < 8; ++i) levels[i] = i < level_texts.size() ? calc::str_to_float(level_texts[i]) : 0.0;
    LevelSum r;
    r.total = calc::add_levels(levels);
    // Zero decimals, so the label shows the total without a fraction, while r.total keeps the
    // unrounded sum.
    r.text = calc::fmt_fixed(r.total, 8, 0);
    return r;
}

SplitterPrice single_splitter_price(std::string_view d_text, std::string_view h_text, std::string_view l_text) {
    calc::clear_fp_faults();
    const double d = calc::str_to_float(d_text);
    calc::check_size(d, calc::Size::splitter_thickness);
    const double h = calc::str_to_float(h_text);
    calc::check_size(h, calc::Size::splitter_height);
    const double l = calc::str_to_float(l_text);
    calc::check_size(l, calc::Size::splitter_length);
    const calc::SplitterPrice p = calc::single_splitter_price(d, h, l);
    SplitterPrice r;
    r.pvc = p.pvc;
    r.ppsx = p.ppsx;
    // Each price is written with zero decimals and followed by ".- EUR", the same way the
    // datasheet writes its price lines.
    r.text_pvc = "BP-PVC,PPs = " + calc::fmt_fixed(r.pvc, 5, 0) + ".- EUR";
    r.text_ppsx = "BP-PPsX = " + calc::fmt_fixed(r.ppsx, 5, 0) + ".- EUR";
    return r;
}

}  // namespace presentation
