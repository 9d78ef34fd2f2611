#include "levels.hpp"

#include "numeric.hpp"

namespace calc {

LevelSum add_levels(std::span<const std::string> level_texts) {
    clear_fp_faults();
    // Nine summands: a fixed 0.1 dB, then the eight fields.
    std::array<double, 9> levels{};
    levels[0] = 0.1;
    for (std::size_t i = 0; i < 8; ++i)
        levels[i + 1] = i < level_texts.size() ? str_to_float(level_texts[i]) : 0.0;
    double sum = 0;
    for (double level : levels) sum = checked(sum + static_cast<real>(power(10, static_cast<double>(level / 10.0L))));
    LevelSum r;
    r.total = checked(10.0L * log10(sum));
    r.text = fmt_fixed(r.total, 8, 0);
    return r;
}

}  // namespace calc
