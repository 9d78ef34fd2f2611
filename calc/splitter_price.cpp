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

SplitterPrice single_splitter_price(std::string_view d_text, std::string_view h_text, std::string_view l_text) {
    clear_fp_faults();
    const real d = str_to_float(d_text);
    check_size(static_cast<double>(d), "Die Kulissendicke");
    const real h = str_to_float(h_text);
    check_size(static_cast<double>(h), "Die Kulissenhöhe");
    const real l = str_to_float(l_text);
    check_size(static_cast<double>(l), "Die Kulissenlänge");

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
    r.text_pvc = "BP-PVC,PPs = " + fmt_fixed(r.pvc, 5, 0) + ".- EUR";
    r.text_ppsx = "BP-PPsX = " + fmt_fixed(r.ppsx, 5, 0) + ".- EUR";
    return r;
}

}  // namespace calc
