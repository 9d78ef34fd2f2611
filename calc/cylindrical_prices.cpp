// SPDX-License-Identifier: MIT
#include "cylindrical_prices.hpp"

#include "numeric.hpp"
#include "splitter.hpp"

namespace calc {

namespace {

constexpr real pi = 3.14159265358979323846264338327950288L;
constexpr real two_pi_thirds = 2.0943951023931957L;
// 75 kg/m³ packing density times pi/4.
constexpr real packing_75_quarter_pi = 58.90486225480862L;

// The common price formula: labour sum Z, material sum M, small-diameter
// factor k.
double price_of(double z, double m, double k) {
    return round_to_double((z * 5.0L / 6.0L + 1.24L * m) * 1.1L * k / 0.6L / 1.95583L);
}

struct WallRow {
    double da;
    double pvc;
    double pps;
};
constexpr WallRow wall_rows[] = {
    {180, 1.8, 3.0}, {200, 1.8, 3.0}, {225, 1.8, 3.5}, {250, 2.0, 3.5}, {280, 2.3, 4.0},
    {315, 2.5, 5.0}, {355, 2.9, 5.0}, {400, 3.2, 6.0}, {450, 3.6, 4.0}, {500, 4.0, 4.0},
};

// Thickness in mm; the table is looked up with the diameter in metres
// multiplied back to millimetres (stored as a double, so catalogue sizes
// match exactly). Exact sizes first, then the ranges, each overriding.
double wall_mm(double da_m, bool pps) {
    const double da = static_cast<double>(da_m * 1000.0L);
    double t = 1e7;  // no catalogue size ends here
    for (const WallRow& r : wall_rows)
        if (da == r.da) t = pps ? r.pps : r.pvc;
    if (da > 500) t = pps ? 5.0 : 4.0;
    if (da > 800) t = pps ? 6.0 : 5.0;
    if (da >= 1000) t = 6.0;
    return t;
}

void escalate(double& p) {
    p = round_to_double(p * 1.04L);
    p = price_escalation(p);
}

}  // namespace

double wall_pvc(double da_m) { return static_cast<double>(wall_mm(da_m, false) / 1000.0L); }
double wall_pps(double da_m) { return static_cast<double>(wall_mm(da_m, true) / 1000.0L); }

CasingPrices casing_prices(double dn, double l, double da) {
    const double d = static_cast<double>(dn / 1000.0L);
    const double L = static_cast<double>(l / 1000.0L);
    const double e = static_cast<double>(da / 1000.0L);
    const real dr = d, Lr = L, er = e;

    // Small bores cost more per metre than the linear fits give.
    double k_a = 1, k_b = 1;
    if (d < 0.11) {
        k_a = static_cast<double>(3.06L * er * er - 2.354L * er + 1.447L);
        k_b = static_cast<double>(10.4L * er * er - 6.75L * er + 2.08L);
    }

    // Outer-tube price per metre for each variant and material group.
    const double t_a_pps = static_cast<double>(168.0L * dr + 34.3L);
    const double t_a_ppsx = d < 0.315 ? static_cast<double>(190.0L * dr + 1.0L) : t_a_pps;
    const double t_b_pps = static_cast<double>(-27.811L * er * er + 203.89L * er - 7.0082L);
    const double t_b_ppsx = e < 0.56 ? static_cast<double>(15.579L * er * er + 186.2L * er - 29.198L) : t_b_pps;

    auto pps = [&](double o, double t, double k) {
        const real orr = o;
        const double m = static_cast<double>(121.0L * dr * Lr + t * (1.1L * Lr) + orr * orr * 61.0L +
                                             (orr * orr - dr * dr) * 87.0L * Lr + 18.0L * dr * Lr +
                                             (1.0L + Lr) * 5.0L * dr / 0.25L);
        double z = static_cast<double>(110.0L * dr + 10.6L);
        z = static_cast<double>(L <= 1 ? z + 45.0L : z + 45.0L * Lr);
        z = static_cast<double>((z + 5.0L) + 44.0L * dr + 5.0L);
        z = static_cast<double>(z + (orr * orr - dr * dr) * 400.0L * Lr + orr * 44.0L + 15.0L * dr / 0.25L * dr / 0.25L);
        return price_of(z, m, k);
    };
    auto ppsx = [&](double o, double t, double k) {
        const real orr = o;
        const double m = static_cast<double>((121.0L * dr * Lr + t * (1.1L * Lr) + orr * orr * 61.0L * 1.15L) * 5.0L +
                                             (orr * orr - dr * dr) * 87.0L * Lr + 18.0L * dr * Lr +
                                             (1.0L + Lr) * 2.5L * dr / 0.25L * 5.0L);
        double z = static_cast<double>(110.0L * dr + 10.6L);
        z = static_cast<double>(L <= 1 ? z + 40.5L : z + 45.0L * Lr * 0.9L);
        z = static_cast<double>(44.0L * dr * 0.9L + (z + 5.0L) + 5.0L);
        z = static_cast<double>(z + (orr * orr - dr * dr) * 400.0L * Lr + orr * 44.0L * 0.9L +
                                10.0L * dr / 0.25L * dr / 0.25L);
        return price_of(z, m, k);
    };

    const double o_a = static_cast<double>(dr + 0.25L);
    CasingPrices p;
    p.a_pps = pps(o_a, t_a_pps, k_a);
    p.a_ppsx = ppsx(o_a, t_a_ppsx, k_a);
    p.b_pps = pps(e, t_b_pps, k_b);
    p.b_ppsx = ppsx(e, t_b_ppsx, k_b);
    return p;
}

PodPrices pod_prices(double di, double l) {
    const real p = static_cast<double>(di / 1000.0L);
    const double L = static_cast<double>(l / 1000.0L);
    const real Lr = L;
    const bool long_pod = L > 1.49;  // long pods need a third support

    double z = L <= 1 ? 45.0 : static_cast<double>(45.0L * Lr);
    z = static_cast<double>(z + 10.0L + 88.0L * p + 5.0L);
    z = static_cast<double>(z + 400.0L * Lr * p * p);
    z = static_cast<double>(z + 30.0L * sqrt_checked(p / 300.0L));
    if (long_pod) z = static_cast<double>(z + 15.0L);

    double m = static_cast<double>(121.0L * p * Lr + 122.0L * p * p + (2.0L / 3.0L) * p / 2.5L * 6.0L);
    if (long_pod) m = static_cast<double>(m + (2.0L / 3.0L) * p / 2.5L * 3.0L);
    m = static_cast<double>(m + 87.0L * Lr * p * p + 18.0L * p * Lr);

    double mx = static_cast<double>(121.0L * p * Lr + 122.0L * p * p * 1.15L + (2.0L / 3.0L) * p / 2.5L * 6.0L);
    if (long_pod) mx = static_cast<double>(mx + (2.0L / 3.0L) * p / 2.5L * 3.0L);
    mx = static_cast<double>(mx * 5.0L);
    mx = static_cast<double>(mx + 87.0L * Lr * p * p + 18.0L * p * Lr);

    return {price_of(z, m, 1), price_of(z, mx, 1)};
}

double montage_price(double da, double l) {
    const real d = static_cast<double>(da / 1000.0L);
    const real L = static_cast<double>(l / 1000.0L);
    const double a = static_cast<double>((590.0L * d * d * d - 705.0L * d * d + 361.0L * d - 8.7L) * L);
    const double b = static_cast<double>(0.0003L * da * da - 0.214L * da + 66.4L);
    return round_to_double((static_cast<real>(a) + b) / 1.95583L);
}

void price_dmq(DmqState& s, int packing) {
    const CasingPrices c = casing_prices(s.dn, s.l, s.da);
    if (packing == 1) {
        s.bp_pps = c.a_pps;
        s.bp_ppsx = c.a_ppsx;
    } else {
        s.bp_pps = c.b_pps;
        s.bp_ppsx = c.b_ppsx;
    }
    s.installation_price = montage_price(s.da, s.l);
    escalate(s.bp_pps);
    escalate(s.bp_ppsx);
    escalate(s.installation_price);
}

void price_dmqk(DmqkState& s) {
    const CasingPrices c = casing_prices(s.dn, s.l, s.da);
    const PodPrices pod = pod_prices(s.di, s.l);
    s.pod_pps = pod.pps;
    s.pod_ppsx = pod.ppsx;
    s.bp_pps = c.b_pps + pod.pps;
    s.bp_ppsx = c.b_ppsx + pod.ppsx;
    s.installation_price = montage_price(s.da, s.l);
    escalate(s.bp_pps);
    escalate(s.bp_ppsx);
    escalate(s.installation_price);
}

namespace {

// Outer tube, lining sheets and packing of a cylindrical silencer in one
// material: PVC (1450 kg/m³) or PPs (950 kg/m³).
double outer_mass(double dn, double l, double da, bool pps) {
    const real d = static_cast<double>(dn / 1000.0L);
    const real L = static_cast<double>(l / 1000.0L);
    const double e = static_cast<double>(da / 1000.0L);
    const real E = e;
    // Plastic volume without the outer tube (m³): perforated sheet, end
    // rings and fittings.
    const double a = static_cast<double>(two_pi_thirds * d * 0.003L * L + (E * E - d * d) * 0.00942L +
                                         (0.0014L * dn * dn + 1.0348L * dn - 155.1L) * 2e-6L);
    // Packing mass (75 kg/m³ in the annulus).
    const double b = static_cast<double>((E * E - d * d) * packing_75_quarter_pi * L);
    const real wall = pps ? wall_pps(e) : wall_pvc(e);
    return checked((wall * pi * E * L + a) * (pps ? 950.0L : 1450.0L) + b);
}

}  // namespace

void mass_dmq(DmqState& s) {
    s.m_pvc = outer_mass(s.dn, s.l, s.da, false);
    s.m_pps = outer_mass(s.dn, s.l, s.da, true);
}

void mass_dmqk(DmqkState& s) {
    const real q = static_cast<double>(s.di / 1000.0L);
    const real L = static_cast<double>(s.l / 1000.0L);
    // The pod: its sheet and cap volume, and its packing.
    const double a_p = static_cast<double>(two_pi_thirds * q * 0.003L * L + q * q * 0.01413L);
    const double b_p = static_cast<double>(q * q * packing_75_quarter_pi * L);
    s.m_pvc = checked(outer_mass(s.dn, s.l, s.da, false) + 1450.0L * a_p + b_p);
    s.m_pps = checked(outer_mass(s.dn, s.l, s.da, true) + 950.0L * a_p + b_p);
}

}  // namespace calc
