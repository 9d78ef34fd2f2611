// SPDX-License-Identifier: MIT
#include "splitter_price.hpp"

#include "numeric.hpp"
#include "splitter.hpp"

namespace calc {

namespace {

// Cost (DM) to gross price (EUR): margin, conversion rate, surcharge and the
// yearly escalation.
double gross_price(double cost) {
    double p = round_to_double(1.1L * cost / 0.65L / 1.95583L);
    p = round_to_double(1.04L * p);
    return price_escalation(p);
}

}  // namespace

SplitterPrice single_splitter_price(double d_mm, double h_mm, double l_mm) {
    clear_fp_faults();
    check_size(d_mm, Size::splitter_thickness);
    check_size(h_mm, Size::splitter_height);
    check_size(l_mm, Size::splitter_length);
    const real d = d_mm;
    const real h = h_mm;
    const real l = l_mm;

    // Labour: grows with thickness and height, and with the length beyond
    // one metre (shorter splitters are charged as one metre).
    double w = static_cast<double>(130.0L * sqrt_checked(d / 240.0L) + 42.0L * h / 1000.0L);
    if (l > 1000)
        w = static_cast<double>(w + (120.0L * h / 1000.0L * d / 240.0L + 41.0L) * l / 1000.0L);
    else
        w = static_cast<double>(w + 120.0L * h / 1000.0L * d / 240.0L + 41.0L);

    // Material: sheet per m² of outer surface, absorber per m³ of volume;
    // PPsX sheet and end parts cost five times as much.
    const double m1 = static_cast<double>(35.0L * (2.0L * h / 1000.0L + 2.0L * d / 1000.0L) * l / 1000.0L +
                                          100.0L * (l / 1000.0L) * (h / 1000.0L) * (d / 1000.0L) +
                                          11.0L * h / 1000.0L * d / 240.0L);
    const double m2 = static_cast<double>(5.0L * 35.0L * (2.0L * h / 1000.0L + 2.0L * d / 1000.0L) * l / 1000.0L +
                                          100.0L * (l / 1000.0L) * (h / 1000.0L) * (d / 1000.0L) +
                                          5.0L * 11.0L * h / 1000.0L * d / 240.0L);

    SplitterPrice r;
    r.pvc = gross_price(static_cast<double>(static_cast<real>(m1) + w));
    r.ppsx = gross_price(static_cast<double>(static_cast<real>(m2) + w));
    return r;
}

}  // namespace calc
