// SPDX-License-Identifier: MIT
#include "splitter.hpp"

#include "numeric.hpp"

namespace calc {

namespace {

// Variant 200/100: each band a quadratic in the length in metres,
// a(x) = c2 x² + c1 x + c0.
constexpr std::array<real, 8> v0_c2{0.0L, 1.1429L, -0.5714L, -3.4286L, 0.5714L, -0.2857L, 0.2857L, -0.5714L};
constexpr std::array<real, 8> v0_c1{2.0L, 1.3714L, 11.714L, 19.486L, 13.486L, 18.257L, 10.543L, 10.114L};
constexpr std::array<real, 8> v0_c0{1.0L, 6.2L, 8.4L, 13.4L, 22.8L, 11.0L, 8.8L, 6.2L};

// Variants 240/75, 240/160, 240/260: attenuation at L = 950 mm, slope per
// 950 mm of length, and the limit height below which narrow gaps lose
// attenuation.
struct LinearVariant {
    double h_g;
    std::array<double, 8> base;
    std::array<double, 8> slope;
};
constexpr std::array<LinearVariant, 3> linear_variants{{
    {315, {4, 16, 30, 37, 45, 35, 22, 18}, {2, 3, 7, 6, 8, 18, 13, 9}},
    {500, {3, 9, 16, 21, 26, 16, 14, 12}, {2, 7, 11, 13, 14, 9, 6, 5}},
    {800, {2, 7, 10, 13, 15, 10, 9, 8}, {1, 5, 9, 10, 9, 5, 4, 3}},
}};

}  // namespace

CasingRate casing_rate(double m) {
    if (m < 401) return {36, 99.72};
    if (m < 501) return {39, 108.42};
    if (m < 631) return {48, 148.32};
    if (m < 801) return {61, 162.87};
    return {81, 181.44};
}

double wall_thickness(double m) {
    if (m <= 315) return 0.003;
    if (m <= 500) return 0.004;
    if (m <= 800) return 0.005;
    return 0.006;
}

void apply_blx_variant(SplitterState& s, int k) {
    if (k < 0 || k > 3) return;
    const BlxVariant& v = blx_variants[static_cast<std::size_t>(k)];
    s.splitter_thickness = v.splitter_thickness;
    s.gap = v.gap;
    s.designation = v.designation;
    s.lw_k0 = v.lw_k0;
    s.lw_k1 = v.lw_k1;
    s.lw_k2 = v.lw_k2;
    s.lw_k3 = v.lw_k3;
}

void attenuation_blx(SplitterState& s, int variant, double h, double l) {
    if (variant == 0) {
        for (std::size_t i = 0; i < 8; ++i)
            s.de[i] = checked(v0_c2[i] * (l / 1000.0L) * (l / 1000.0L) + v0_c1[i] * (l / 1000.0L) + v0_c0[i]);
    } else if (variant >= 1 && variant <= 3) {
        const LinearVariant& v = linear_variants[static_cast<std::size_t>(variant - 1)];
        const double u = static_cast<double>(l / 950.0L - 1.0L);
        // Below the limit height the splitters lose attenuation (the same
        // correction in every band); the 63 Hz band only for short silencers.
        const bool low = h < v.h_g;
        const double correction = low ? log10(static_cast<double>(h / static_cast<real>(v.h_g))) : 0.0;
        for (std::size_t i = 0; i < 8; ++i) {
            s.de[i] = checked(static_cast<real>(u) * v.slope[i] + v.base[i]);
            if (low && (i != 0 || l < 1000)) s.de[i] = checked(s.de[i] + 10.0L * correction);
            if (i == 1 && l == 1000 && s.de[1] < 2) s.de[1] = 2;
        }
    }
    for (double& d : s.de)
        if (d > 50) d = 50;
    for (double& d : s.de)
        if (d < 0) d = 0;
}

void flow_blx(SplitterState& s, double volume_flow, int variant, double b, double h, double l) {
    const real q = volume_flow / 3600.0L;  // m³/s
    s.c0 = checked(q / ((h / 1000.0L) * (b / 1000.0L)));
    if (variant == 0) {
        const std::uint8_t n = round_to_count(b / 300.0L);
        s.c_spalt = checked(q / ((b / 1000.0L - n * 200.0L / 1000.0L) * (h / 1000.0L)));
        // Rough-channel friction factor for the hydraulic diameter 200 mm of
        // a 100 mm gap; a constant, computed once.
        static const double lambda = [] {
            const real d = 2.0L * log10(static_cast<double>(200.0L / 3.0L / 2.0L)) + 1.74L;
            return static_cast<double>(1.0L / (d * d));
        }();
        // Friction in the gaps plus the inlet loss: 0.2387 (1/3)^-3.1925
        // times the dynamic pressure of the face velocity, 1/3 being the
        // open-area ratio 100/300.
        static const double inlet_factor = power(static_cast<double>(1.0L / 3.0L), -3.1925);
        s.dpv = checked(0.6L * s.c_spalt * s.c_spalt * lambda * l / 200.0L +
                        inlet_factor * (0.6L * 0.2387L * s.c0 * s.c0));
    } else if (variant >= 1 && variant <= 3) {
        static constexpr std::array<double, 3> pitch{315, 400, 500};
        static constexpr std::array<double, 3> zeta_ein{1.25, 0.45, 0.25};
        static constexpr std::array<double, 3> zeta_l{0.41, 0.25, 0.19};
        const std::size_t v = static_cast<std::size_t>(variant - 1);
        const std::uint8_t n = round_to_count(b / static_cast<real>(pitch[v]));
        s.c_spalt = checked(q / ((b / 1000.0L - n * 240.0L / 1000.0L) * (h / 1000.0L)));
        s.zeta_ein = zeta_ein[v];
        s.zeta_l = zeta_l[v];
        s.dpv = checked(0.6L * s.c_spalt * s.c_spalt *
                        (1.3L * s.zeta_ein + (l / 950.0L) * static_cast<real>(s.zeta_l)));
    }
}

void self_noise_blx(SplitterState& s) {
    const double v = s.c_spalt;
    const double a = static_cast<double>((s.b / 1000.0L) * (s.h / 1000.0L));                             // face area, m²
    const double af = static_cast<double>((s.b / 1000.0L - s.n_kul * s.splitter_thickness / 1000.0L) * (s.h / 1000.0L));  // free area, m²
    s.lw1 = checked(10.0L * s.lw_k3 * log10(af) + (static_cast<real>(s.lw_k1) * v + s.lw_k0) +
                    static_cast<real>(s.lw_k2) * v * v);
    s.lw2 = checked(70.0L * log10(v) - 25.0L + 10.0L * log10(a));
    s.lw3 = checked(56.6L * log10(v) - 0.5L * log10(s.dpv) + 10.0L * log10(a) - 12.7L);
    s.lw4 = checked(55.0L * log10(v) + 10.0L * log10(af));
    self_noise_shown(s);
}

void self_noise_shown(SplitterState& s) {
    const double a = static_cast<double>((s.b / 1000.0L) * (s.h / 1000.0L));
    const double af = static_cast<double>((s.b / 1000.0L - s.n_kul * s.splitter_thickness / 1000.0L) * (s.h / 1000.0L));
    // The old VDI 2081 formula with a correction for the ratio of free width
    // to splitter width, (B - n s) / (n s) = 1 / (A / A_f - 1).
    s.lw = checked(70.0L * log10(s.c_spalt) - 25.0L + 10.0L * log10(a) -
                   7.43L * log10(static_cast<double>(1.0L / (static_cast<real>(a) / af - 1.0L))) + 1.0L);
    if (s.lw < 0) s.lw = 0;
}

double price_escalation(double x) {
    real p = round_to_double(1.04L * x);
    p = round_to_double(1.03L * p);
    p = round_to_double(1.03L * p);
    return round_to_double(1.02L * p);
}

void price_blx(SplitterState& s) {
    const real b = s.b, h = s.h, l = s.l, d = s.splitter_thickness;
    const int n = s.n_kul;
    const double m_side = h > b ? s.h : s.b;
    const CasingRate r = casing_rate(m_side);

    // Labour per splitter: cutting and welding grow with thickness and
    // height, and with the length beyond one metre.
    double t = static_cast<double>(130.0L * sqrt_checked(d / 240.0L) + 42.0L * h / 1000.0L);
    if (l > 1000)
        t = static_cast<double>(t + (120.0L * (h / 1000.0L) * (d / 240.0L) + 41.0L) * (l / 1000.0L));
    else
        t = static_cast<double>(t + 120.0L * (h / 1000.0L) * (d / 240.0L) + 41.0L);
    const double w = static_cast<double>(t / 60.0L * 60.0L);

    // PVC/PPs: perforated sheet and end parts per m², absorber per m³.
    const double m = static_cast<double>((2.0L * h / 1000.0L + 2.0L * d / 1000.0L) * (l / 1000.0L) * 35.0L +
                                         (l / 1000.0L) * (h / 1000.0L) * (d / 1000.0L) * 100.0L +
                                         11.0L * (h / 1000.0L) * (d / 240.0L));
    const double k = static_cast<double>(n * (static_cast<real>(m) + w) +
                                         r.pvc * 2.0L * (h + b) / 1000.0L * (l / 1000.0L) / 1.1L);
    s.bp_pvc = round_to_double(round_to_double(1.1L * k) / 0.65L / 1.95583L);
    s.bp_pvc_rahmen = round_to_double((h + b) * 4.0L / 1000.0L * 67.0L / 1.95583L) + s.bp_pvc;
    // 75 per m² of casing surface; independent of the splitter count.
    s.installation_price = round_to_double(75.0L * ((h + b) * 2.0L * l / 1000.0L / 1000.0L) / 1.95583L);

    // PPsX: sheet and end parts five times the PVC/PPs figures.
    const double mx = static_cast<double>((2.0L * h / 1000.0L + 2.0L * d / 1000.0L) * (l / 1000.0L) * 35.0L * 5.0L +
                                          (l / 1000.0L) * (h / 1000.0L) * (d / 1000.0L) * 100.0L +
                                          11.0L * (h / 1000.0L) * (d / 240.0L) * 5.0L);
    const double kx = static_cast<double>(n * (static_cast<real>(mx) + w) +
                                          r.ppsx * 2.0L * (h + b) / 1000.0L * (l / 1000.0L) / 1.1L);
    s.bp_ppsx = round_to_double(round_to_double(1.1L * kx) / 0.65L / 1.95583L);
    s.bp_ppsx_rahmen = round_to_double((h + b) * 4.0L / 1000.0L * 67.0L / 1.95583L * 1.18L) + s.bp_ppsx;

    // Surcharge, then the yearly escalation, each price on its own.
    for (double* p : {&s.bp_pvc, &s.bp_pvc_rahmen, &s.installation_price, &s.bp_ppsx, &s.bp_ppsx_rahmen})
        *p = round_to_double(1.04L * *p);
    for (double* p : {&s.bp_pvc, &s.bp_pvc_rahmen, &s.installation_price, &s.bp_ppsx, &s.bp_ppsx_rahmen})
        *p = price_escalation(*p);
}

void mass_blx(SplitterState& s) {
    const real b = s.b, h = s.h, l = s.l, d = s.splitter_thickness;
    const int n = s.n_kul;
    const double m_side = h > b ? s.h : s.b;
    // Absorber: 75 kg per m³ of splitter volume.
    const double m_a = static_cast<double>(75.0L * (d / 1000.0L) * (h / 1000.0L) * (l / 1000.0L) * n);
    // Sheet volume of the splitters (3 mm faces, 5 mm ends), then the casing.
    double v = static_cast<double>(n * ((h + d) * 4.0L / 3.0L / 1000.0L * (l / 1000.0L) * 0.003L +
                                        (h / 1000.0L) * (d / 1000.0L) * 4.0L * 0.005L));
    v = static_cast<double>(v + (b + h) * 2.0L / 1000.0L * (l / 1000.0L) * wall_thickness(m_side));
    // Densities: PVC 1450 kg/m³, PPs 950 kg/m³.
    s.m_pvc = checked(1450.0L * v + m_a);
    s.m_pps = checked(950.0L * v + m_a);
}

}  // namespace calc
