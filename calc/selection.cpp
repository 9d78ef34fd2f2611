// SPDX-License-Identifier: MIT
#include "selection.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <numeric>
#include <tuple>

#include "catalog.hpp"
#include "cylindrical.hpp"
#include "cylindrical_prices.hpp"
#include "numeric.hpp"
#include "pod.hpp"
#include "splitter.hpp"

namespace calc {

namespace {

bool finite(double x) { return std::isfinite(x); }
bool positive(double x) { return std::isfinite(x) && x > 0; }
bool level(double x) { return std::isfinite(x) && x >= lowest_level && x <= highest_level; }

}  // namespace

void Limits::apply_defaults() {
    if (!inlet_velocity) inlet_velocity = default_max_inlet_velocity;
    if (!gap_velocity) gap_velocity = default_max_gap_velocity;
    if (!pressure_loss) pressure_loss = default_max_pressure_loss;
}

double Candidate::cross_section() const {
    if (da > 0) return std::numbers::pi / 4.0 * da * da;
    return b * h;
}

std::optional<SelectionProblem> check_selection_inputs(double volume_flow, const Requirement& r,
                                                       const acoustics::EnergyAssumptions& e) {
    using F = SelectionField;
    if (!positive(volume_flow)) return SelectionProblem{F::volume_flow};
    for (int i = 0; i < 8; ++i) {
        const auto& il = r.insertion_loss[static_cast<std::size_t>(i)];
        if (il && !(finite(*il) && *il >= 0 && *il <= highest_level)) return SelectionProblem{F::insertion_loss, i};
    }
    if (!(finite(r.reserve) && r.reserve >= 0)) return SelectionProblem{F::reserve};
    if (r.source)
        for (int i = 0; i < 8; ++i)
            if (!level((*r.source)[static_cast<std::size_t>(i)])) return SelectionProblem{F::source, i};
    if (r.target.kind != TargetKind::none && !r.source) return SelectionProblem{F::target_without_source};
    switch (r.target.kind) {
        case TargetKind::none: break;
        case TargetKind::lwa:
            if (!level(r.target.lwa)) return SelectionProblem{F::target_lwa};
            break;
        case TargetKind::bands:
            for (int i = 0; i < 8; ++i) {
                const auto& b = r.target.bands[static_cast<std::size_t>(i)];
                if (b && !level(*b)) return SelectionProblem{F::target_band, i};
            }
            break;
        case TargetKind::nr:
            if (!(finite(r.target.nr) && r.target.nr >= 0 && r.target.nr <= highest_level))
                return SelectionProblem{F::target_nr};
            if (!r.room) return SelectionProblem{F::nr_without_room};
            break;
        case TargetKind::lpa:
            if (!level(r.target.lpa)) return SelectionProblem{F::target_lpa};
            if (!r.room) return SelectionProblem{F::nr_without_room};
            break;
    }
    if (r.room) {
        if (!positive(r.room->distance)) return SelectionProblem{F::room_distance};
        if (!positive(r.room->directivity)) return SelectionProblem{F::room_directivity};
        if (!positive(r.room->room_constant)) return SelectionProblem{F::room_constant};
    }
    const Limits& l = r.limits;
    for (const auto* limit : {&l.pressure_loss, &l.inlet_velocity, &l.gap_velocity, &l.width, &l.height, &l.diameter,
                              &l.length})
        if (*limit && !positive(**limit)) return SelectionProblem{F::limit};
    if (!(positive(e.efficiency) && e.efficiency <= 1)) return SelectionProblem{F::efficiency};
    if (!(finite(e.hours_per_year) && e.hours_per_year >= 0 && e.hours_per_year <= 8760))
        return SelectionProblem{F::hours};
    if (!(finite(e.price_per_kwh) && e.price_per_kwh >= 0)) return SelectionProblem{F::energy_price};
    return std::nullopt;
}

namespace {

bool family_allowed(const Limits& l, CandidateFamily f) {
    switch (f) {
        case CandidateFamily::blx:
        case CandidateFamily::blxv: return l.blx;
        case CandidateFamily::dmq: return l.dmq;
        case CandidateFamily::dmqk: return l.dmqk;
    }
    return false;
}

bool within(const std::optional<double>& limit, double value) { return !limit || value <= *limit; }

}  // namespace

bool within_model(const Candidate& c) {
    return c.c0 <= model_velocity_limit && (!c.c_spalt || *c.c_spalt <= model_velocity_limit);
}

namespace {

bool within_limits(const Candidate& c, const Limits& l) {
    if (!within_model(c)) return false;
    const bool round = c.da > 0;
    return family_allowed(l, c.family) && within(l.pressure_loss, c.dpv) && within(l.inlet_velocity, c.c0) &&
           (!c.c_spalt || within(l.gap_velocity, *c.c_spalt)) && within(l.width, c.outer_width()) &&
           within(l.height, c.outer_height()) && (!round || within(l.diameter, c.da)) && within(l.length, c.l);
}

bool meets_bands(const Candidate& c, const Requirement& r) {
    for (std::size_t i = 0; i < 8; ++i)
        if (r.insertion_loss[i] && !(c.de[i] - (*r.insertion_loss[i] + r.reserve) >= 0)) return false;
    return true;
}

// The limits a candidate breaks, one flag per kind.
std::array<bool, limit_kind_count> broken_limits(const Candidate& c, const Limits& l) {
    std::array<bool, limit_kind_count> broken{};
    const bool round = c.da > 0;
    broken[static_cast<std::size_t>(LimitKind::pressure_loss)] = !within(l.pressure_loss, c.dpv);
    broken[static_cast<std::size_t>(LimitKind::inlet_velocity)] = !within(l.inlet_velocity, c.c0);
    broken[static_cast<std::size_t>(LimitKind::gap_velocity)] = c.c_spalt && !within(l.gap_velocity, *c.c_spalt);
    broken[static_cast<std::size_t>(LimitKind::size)] =
        !(within(l.width, c.outer_width()) && within(l.height, c.outer_height()) && (!round || within(l.diameter, c.da)) &&
          within(l.length, c.l));
    broken[static_cast<std::size_t>(LimitKind::model)] = !within_model(c);
    return broken;
}

bool requires_something(const Requirement& r) {
    return r.target.kind != TargetKind::none ||
           std::any_of(r.insertion_loss.begin(), r.insertion_loss.end(), [](const auto& b) { return b.has_value(); });
}

// The flow noise of the plain cylindrical silencer: its free bore taken as
// a straight duct.
void estimate_bore_noise(Candidate& c) {
    const double area = std::numbers::pi / 4.0 * (c.dn / 1000.0) * (c.dn / 1000.0);
    c.lw = acoustics::a_weighted(acoustics::duct_flow_noise(c.c0, area));
    c.lw_estimated = true;
    c.noise_velocity = c.c0;
}

}  // namespace

Candidate candidate_of(const SplitterState& s, CandidateFamily family, int kind, bool with_prices) {
    Candidate c;
    c.family = family;
    c.kind = static_cast<std::uint8_t>(kind);
    c.b = s.b;
    c.h = s.h;
    c.l = s.l;
    c.designation = s.designation;
    c.c0 = s.c0;
    c.c_spalt = s.c_spalt;
    c.dpv = s.dpv;
    c.lw = s.lw;
    c.noise_velocity = s.c_spalt;
    c.de = s.de;
    c.m_pvc = s.m_pvc;
    c.m_pps = s.m_pps;
    if (with_prices) {
        c.price_plain = s.bp_pvc;
        c.price_plain_frames = s.bp_pvc_rahmen;
        c.price_ppsx = s.bp_ppsx;
        c.price_ppsx_frames = s.bp_ppsx_rahmen;
        c.installation_price = s.installation_price;
    }
    return c;
}

namespace {

// The round silencers' common fields.
template <class RoundState>
Candidate round_candidate(const RoundState& s, CandidateFamily family, int kind, bool with_prices) {
    Candidate c;
    c.family = family;
    c.kind = static_cast<std::uint8_t>(kind);
    c.dn = s.dn;
    c.da = s.da;
    c.l = s.l;
    c.c0 = s.c0;
    c.dpv = s.dpv;
    c.de = s.de;
    c.m_pvc = s.m_pvc;
    c.m_pps = s.m_pps;
    if (with_prices) {
        c.price_plain = s.bp_pps;
        c.price_ppsx = s.bp_ppsx;
        c.installation_price = s.installation_price;
    }
    return c;
}

}  // namespace

Candidate candidate_of(const DmqState& s, int packing, bool with_prices) {
    Candidate c = round_candidate(s, CandidateFamily::dmq, packing, with_prices);
    c.designation = s.prefix;
    if (c.c0 > 0) estimate_bore_noise(c);
    return c;
}

Candidate candidate_of(const DmqkState& s, bool with_prices) {
    Candidate c = round_candidate(s, CandidateFamily::dmqk, 0, with_prices);
    c.designation = "DMQ-K";
    c.lw = s.lw;
    c.noise_velocity = s.phi > 0 ? s.c0 / s.phi : s.c0;
    return c;
}

namespace {

// evaluate(), with the self-noise bands given where the caller has them
// already (the outlet silencer of many pairs).
bool evaluate_with(Candidate& c, double volume_flow, const Requirement& r, const acoustics::EnergyAssumptions& e,
                   const acoustics::Spectrum* self_noise) {
    c.energy = acoustics::energy_cost(volume_flow, c.dpv, e);
    double margin = std::numeric_limits<double>::infinity();
    c.band_margins = {};
    const auto band_margin = [&c, &margin](std::size_t i, double m) {
        c.band_margins[i] = c.band_margins[i] ? std::min(*c.band_margins[i], m) : m;
        margin = std::min(margin, m);
    };
    for (std::size_t i = 0; i < 8; ++i)
        if (r.insertion_loss[i]) band_margin(i, c.de[i] - (*r.insertion_loss[i] + r.reserve));
    c.self_noise_bands.reset();
    c.lw_out.reset();
    c.lwa_out.reset();
    c.nr.reset();
    c.lpa.reset();
    c.nr_margin.reset();
    c.self_noise_dominates = {};
    if (r.source) {
        const acoustics::Spectrum& source = *r.source;
        if (c.lw) {
            c.self_noise_bands = self_noise ? *self_noise : acoustics::self_noise_spectrum(*c.lw, c.noise_velocity);
            c.self_noise_dominates = acoustics::self_noise_dominates(source, c.de, *c.self_noise_bands);
        }
        const acoustics::Leaving out =
            acoustics::leaving(source, c.de, c.self_noise_bands ? &*c.self_noise_bands : nullptr);
        c.lw_out = out.bands;
        c.lwa_out = out.lwa;
        std::optional<acoustics::Spectrum> lp;
        if (r.room) {
            // In the room every band is shifted by the same correction, and
            // so is the A-weighted sum.
            const double correction = acoustics::room_correction(*r.room);
            lp = out.bands;
            for (double& l : *lp) l += correction;
            c.nr = acoustics::nr_whole(*lp);
            c.lpa = out.lwa + correction;
        }
        // Every target is met with the reserve to spare.
        switch (r.target.kind) {
            case TargetKind::none: break;
            case TargetKind::lwa: margin = std::min(margin, r.target.lwa - r.reserve - *c.lwa_out); break;
            case TargetKind::lpa:
                if (c.lpa) margin = std::min(margin, r.target.lpa - r.reserve - *c.lpa);
                break;
            case TargetKind::bands:
                for (std::size_t i = 0; i < 8; ++i)
                    if (r.target.bands[i]) band_margin(i, *r.target.bands[i] - r.reserve - (*c.lw_out)[i]);
                break;
            case TargetKind::nr:
                if (lp) {
                    // The whole curve the target allows; per band in dB
                    // against it, overall in whole NR points.
                    const double allowed_nr = std::floor(r.target.nr);
                    const acoustics::Spectrum curve = acoustics::nr_curve(allowed_nr);
                    acoustics::Spectrum raised = *lp;
                    // The bands tell where it fails; the margin itself is
                    // counted in whole NR points.
                    for (std::size_t i = 0; i < 8; ++i) {
                        raised[i] += r.reserve;
                        const double m = curve[i] - raised[i];
                        c.band_margins[i] = c.band_margins[i] ? std::min(*c.band_margins[i], m) : m;
                    }
                    c.nr_margin = allowed_nr - acoustics::nr_whole(raised);
                    margin = std::min(margin, *c.nr_margin);
                }
                break;
        }
    }
    c.margin = margin;
    return within_limits(c, r.limits) && margin >= 0;
}

// The pair's own fields into `c` (its parts aside): the outlet's
// self-noise and velocity, the rest added or the larger of the two.
void combine(Candidate& c, const Candidate& first, const Candidate& second) {
    c.family = second.family;
    c.kind = second.kind;
    c.designation = second.designation;
    c.lw = second.lw;
    c.lw_estimated = second.lw_estimated;
    c.noise_velocity = second.noise_velocity;
    c.b = std::max(first.b, second.b);
    c.h = std::max(first.h, second.h);
    c.dn = std::max(first.dn, second.dn);
    c.da = std::max(first.da, second.da);
    c.l = first.l + second.l;
    c.c0 = std::max(first.c0, second.c0);
    if (first.c_spalt || second.c_spalt)
        c.c_spalt = std::max(first.c_spalt.value_or(0), second.c_spalt.value_or(0));
    c.dpv = first.dpv + second.dpv;
    for (std::size_t i = 0; i < 8; ++i)
        c.de[i] = std::min(first.de[i] + second.de[i], series_insertion_loss_cap);
    c.m_pvc = first.m_pvc + second.m_pvc;
    c.m_pps = first.m_pps + second.m_pps;
    c.price_plain = first.price_plain + second.price_plain;
    c.price_ppsx = first.price_ppsx + second.price_ppsx;
    c.installation_price = first.installation_price + second.installation_price;
    if (first.price_plain_frames && second.price_plain_frames)
        c.price_plain_frames = *first.price_plain_frames + *second.price_plain_frames;
    c.price_plain_frames.reset();
    c.price_ppsx_frames.reset();
    if (first.price_plain_frames && second.price_plain_frames)
        c.price_plain_frames = *first.price_plain_frames + *second.price_plain_frames;
    if (first.price_ppsx_frames && second.price_ppsx_frames)
        c.price_ppsx_frames = *first.price_ppsx_frames + *second.price_ppsx_frames;
    c.pareto = false;
}

}  // namespace

bool evaluate(Candidate& c, double volume_flow, const Requirement& r, const acoustics::EnergyAssumptions& e) {
    return evaluate_with(c, volume_flow, r, e, nullptr);
}

namespace {

// The two parts of a pair, each copied once (a braced list would copy
// each twice: into the list, then out of it).
void set_parts(Candidate& pair, const Candidate& first, const Candidate& second) {
    pair.parts.clear();
    pair.parts.reserve(2);
    pair.parts.push_back(first);
    pair.parts.push_back(second);
}

}  // namespace

Candidate series_of(const Candidate& first, const Candidate& second) {
    Candidate c;
    combine(c, first, second);
    set_parts(c, first, second);
    return c;
}

// A candidate is beaten when another is no longer, no higher in pressure
// loss and no larger in cross-section, and better in at least one. Sorted
// by (loss, section, length), everything that can beat a candidate comes
// before it; candidates equal in all three are taken as one group, so that
// none of them counts as beating the others. The lengths are few (the
// catalogue has five), so the smallest section seen so far is kept per
// length and looked up over the lengths up to the candidate's.
void mark_pareto(std::vector<Candidate>& cs) {
    std::vector<double> lengths;
    lengths.reserve(cs.size());
    for (const Candidate& c : cs) lengths.push_back(c.l);
    std::sort(lengths.begin(), lengths.end());
    lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
    auto rank = [&](double l) {
        return static_cast<std::size_t>(std::lower_bound(lengths.begin(), lengths.end(), l) - lengths.begin());
    };
    std::vector<std::size_t> order(cs.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The keys side by side: the sort compares them many times, and each
    // candidate is large.
    std::vector<double> section(cs.size());
    std::vector<std::tuple<double, double, double>> keys(cs.size());
    for (std::size_t i = 0; i < cs.size(); ++i) {
        section[i] = cs[i].cross_section();
        keys[i] = {cs[i].dpv, section[i], cs[i].l};
    }
    auto key = [&](std::size_t i) -> const std::tuple<double, double, double>& { return keys[i]; };
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
    std::vector<double> smallest(lengths.size(), std::numeric_limits<double>::infinity());
    for (std::size_t g = 0; g < order.size();) {
        std::size_t end = g + 1;
        while (end < order.size() && key(order[end]) == key(order[g])) ++end;
        const std::size_t first = order[g];
        const std::size_t r = rank(cs[first].l);
        bool beaten = false;
        for (std::size_t k = 0; k <= r && !beaten; ++k) beaten = smallest[k] <= section[first];
        for (std::size_t i = g; i < end; ++i) cs[order[i]].pareto = !beaten;
        smallest[r] = std::min(smallest[r], section[first]);
        g = end;
    }
}

// What a catalogue candidate keeps between searches: its record with
// everything that depends on the sizes alone, and the fields of its
// result row that do.
struct CandidateSearch::Fixed {
    Candidate base;
    SplitterState blx;
    DmqState dmq;
    DmqkState dmqk;
    bool faulty = false;  // the sizes alone already fail
};

CandidateSearch::CandidateSearch() = default;
CandidateSearch::~CandidateSearch() = default;

int CandidateSearch::catalogue_size() {
    std::size_t widths = 0;
    for (const auto& w : blx_widths) widths += w.size();
    return static_cast<int>(widths * blx_heights.size() * blx_lengths.size() +
                            dmq_prefixes.size() * dmq_diameters.size() * dmq_lengths.size() +
                            dmqk_diameters.size() * dmqk_lengths.size());
}

// The steps are the panels' (silencers.cpp) split at the flow: the
// splitter count, the bands, the prices and the masses here; the
// velocities, the pressure loss and the self-noise in run().
void CandidateSearch::build() {
    fixed_.clear();
    fixed_.reserve(static_cast<std::size_t>(catalogue_size()));
    for (int v = 0; v < 4; ++v)
        for (double h : blx_heights)
            for (double l : blx_lengths)
                for (double b : blx_widths[static_cast<std::size_t>(v)]) {
                    Fixed f;
                    SplitterState& s = f.blx;
                    try {
                        clear_fp_faults();
                        apply_blx_variant(s, v);
                        s.b = b;
                        s.h = h;
                        s.l = l;
                        s.n_kul = round_to_count(s.b / (static_cast<real>(s.splitter_thickness) + s.gap));
                        attenuation_blx(s, v, s.h, s.l);
                        price_blx(s);
                        mass_blx(s);
                    } catch (const CalcError&) {
                        f.faulty = true;
                    }
                    f.base = candidate_of(s, CandidateFamily::blx, v, true);
                    fixed_.push_back(std::move(f));
                }
    for (int p = 0; p < static_cast<int>(dmq_prefixes.size()); ++p)
        for (double dn : dmq_diameters)
            for (double l : dmq_lengths) {
                Fixed f;
                DmqState& s = f.dmq;
                try {
                    clear_fp_faults();
                    s.dn = dn;
                    s.l = l;
                    s.da = outer_diameter_dmq(s, p, s.dn);
                    attenuation_dmq(s, s.dn, s.da, s.l);
                    price_dmq(s, p);
                    mass_dmq(s);
                } catch (const CalcError&) {
                    f.faulty = true;
                }
                f.base = candidate_of(s, p, true);
                fixed_.push_back(std::move(f));
            }
    for (double dn : dmqk_diameters)
        for (double l : dmqk_lengths) {
            Fixed f;
            DmqkState& s = f.dmqk;
            try {
                clear_fp_faults();
                s.dn = dn;
                s.l = l;
                s.da = s.dn + 220;
                s.di = checked(0.6L * s.dn);
                attenuation_dmqk(s, s.dn, s.da, s.di, s.l);
                s.phi = checked(1.0L - (s.di / static_cast<real>(s.dn)) * (s.di / static_cast<real>(s.dn)));
                price_dmqk(s);
                mass_dmqk(s);
            } catch (const CalcError&) {
                f.faulty = true;
            }
            f.base = candidate_of(s, true);
            fixed_.push_back(std::move(f));
        }
    // One group per cross-section: the splitter silencer by variant, width
    // and height; the round ones by family and diameter.
    std::map<std::tuple<int, int, double, double>, std::vector<std::size_t>> groups;
    for (std::size_t n = 0; n < fixed_.size(); ++n) {
        const Candidate& b = fixed_[n].base;
        const bool splitter = b.family == CandidateFamily::blx;
        groups[{static_cast<int>(b.family), splitter ? b.kind : 0, splitter ? b.b : b.dn, b.h}].push_back(n);
    }
    series_groups_.clear();
    for (auto& [key, members] : groups) series_groups_.push_back(std::move(members));
}

namespace {

// The flow's fields written into a candidate.
void put_flow(Candidate& c, const CandidateSearch::FlowValues& v) {
    c.c0 = v.c0;
    c.c_spalt = v.c_spalt;
    c.dpv = v.dpv;
    c.lw = v.lw;
    c.lw_estimated = v.lw_estimated;
    c.noise_velocity = v.noise_velocity;
}

// What the explanation of an empty result collects over the candidates
// within the limits.
struct Bests {
    acoustics::Spectrum de, out, lp;
    double lwa, lpa;
    Bests() {
        de.fill(-std::numeric_limits<double>::infinity());
        out.fill(std::numeric_limits<double>::infinity());
        lp.fill(std::numeric_limits<double>::infinity());
        lwa = lpa = std::numeric_limits<double>::infinity();
    }
};

std::size_t family_index(CandidateFamily f) { return static_cast<std::size_t>(f); }

}  // namespace

SelectionResult CandidateSearch::run(double volume_flow, const Requirement& requirement,
                                     const acoustics::EnergyAssumptions& energy, bool with_prices) {
    if (fixed_.empty()) build();
    if (!(volume_flow == flow_) || flows_.size() != fixed_.size()) {
        flows_.assign(fixed_.size(), FlowValues{});
        flow_ = volume_flow;
    }
    for (FlowValues& v : flows_) v.qualifies = false;
    SelectionResult result;
    result.candidates.reserve(fixed_.size());
    const Limits& limits = requirement.limits;
    Candidate c;
    for (std::size_t n = 0; n < fixed_.size(); ++n) {
        Fixed& f = fixed_[n];
        if (!family_allowed(limits, f.base.family)) continue;
        ++result.checked;
        if (f.faulty) {
            ++result.faulty;
            continue;
        }
        FlowValues& v = flows_[n];
        // Each entry once per flow; a run at the same flow reuses it.
        if (!v.computed) {
            v.computed = true;
            try {
                clear_fp_faults();
                switch (f.base.family) {
                    case CandidateFamily::blx: {
                        SplitterState& s = f.blx;
                        flow_blx(s, volume_flow, f.base.kind, s.b, s.h, s.l);
                        // The shown self-noise only: the study values beside it
                        // are not part of a candidate.
                        self_noise_shown(s);
                        v.c0 = s.c0;
                        v.c_spalt = s.c_spalt;
                        v.dpv = s.dpv;
                        v.lw = s.lw;
                        v.noise_velocity = s.c_spalt;
                        break;
                    }
                    case CandidateFamily::dmq: {
                        DmqState& s = f.dmq;
                        flow_dmq(s, volume_flow, s.dn, s.l);
                        v.c0 = s.c0;
                        v.dpv = s.dpv;
                        break;
                    }
                    case CandidateFamily::dmqk: {
                        DmqkState& s = f.dmqk;
                        flow_dmqk(s, volume_flow, s.dn, s.di, s.l);
                        self_noise_dmqk(s);
                        v.c0 = s.c0;
                        v.dpv = s.dpv;
                        v.lw = s.lw;
                        v.noise_velocity = s.c0 / s.phi;
                        break;
                    }
                    case CandidateFamily::blxv: break;  // not in the catalogue
                }
                v.ok = true;
            } catch (const CalcError&) {
                v.ok = false;
            }
        }
        if (!v.ok) {
            ++result.faulty;
            continue;
        }
        // Only the fields that the flow changes are written into c; the
        // fixed ones are copied once a candidate qualifies.
        const Candidate& b = f.base;
        put_flow(c, v);
        c.family = b.family;
        c.b = b.b;
        c.h = b.h;
        c.dn = b.dn;
        c.da = b.da;
        c.l = b.l;
        c.de = b.de;
        if (!within_model(c)) {
            ++result.outside_model;
            continue;
        }
        // The limits and the required bands first: what fails them needs
        // no spectrum. The bore noise of a plain cylinder only once the
        // candidate is still in the race.
        if (!within_limits(c, limits) || !meets_bands(c, requirement)) continue;
        if (b.family == CandidateFamily::dmq && !v.lw) {
            estimate_bore_noise(c);
            v.lw = c.lw;
            v.lw_estimated = true;
            v.noise_velocity = c.noise_velocity;
        }
        if (!evaluate(c, volume_flow, requirement, energy)) continue;
        v.qualifies = true;
        Candidate& kept = result.candidates.emplace_back(c);
        kept.kind = b.kind;
        kept.designation = b.designation;
        kept.m_pvc = b.m_pvc;
        kept.m_pps = b.m_pps;
        if (with_prices) {
            kept.price_plain = b.price_plain;
            kept.price_plain_frames = b.price_plain_frames;
            kept.price_ppsx = b.price_ppsx;
            kept.price_ppsx_frames = b.price_ppsx_frames;
            kept.installation_price = b.installation_price;
        }
    }
    const bool required = requires_something(requirement);
    if (requirement.series || (required && result.candidates.empty())) {
        result.with_series = true;
        for_each_series(volume_flow, requirement, energy, with_prices,
                        [&](Candidate& pair, const Candidate& first, const Candidate& second, bool qualifies) {
                            if (!qualifies) return;
                            Candidate& kept = result.candidates.emplace_back(std::move(pair));
                            set_parts(kept, first, second);
                        });
    }
    if (required && result.candidates.empty()) result.explanation = explain(volume_flow, requirement, energy);
    mark_pareto(result.candidates);
    return result;
}

Candidate CandidateSearch::full(std::size_t n, bool with_prices) {
    Candidate c = fixed_[n].base;
    if (!with_prices) {
        c.price_plain = c.price_ppsx = c.installation_price = 0;
        c.price_plain_frames.reset();
        c.price_ppsx_frames.reset();
    }
    put_flow(c, flows_[n]);
    if (c.family == CandidateFamily::dmq && !c.lw) estimate_bore_noise(c);
    return c;
}

// Series of two: silencers of one cross-section (the splitter silencer in
// one variant and size, the round ones of one diameter), every pair of
// lengths (and packings) once. A pair with a silencer that meets the
// requirement alone is no candidate: that one alone is shorter, lower in
// pressure loss and as large, so the pair could never be the better
// choice. Pairs beyond a limit of velocity, pressure loss or length are
// never formed. Each pair is handed over evaluated, with whether it
// qualifies; with `all` every pair within those limits is, the failing
// ones and those with a qualifying part included. The pair comes without
// its parts, which the taker adds where it keeps the pair.
void CandidateSearch::for_each_series(double volume_flow, const Requirement& r,
                                      const acoustics::EnergyAssumptions& energy, bool with_prices,
                                      const std::function<void(Candidate&, const Candidate&, const Candidate&, bool)>& take,
                                      bool all) {
    const Limits& limits = r.limits;
    std::vector<Candidate> members;
    std::vector<acoustics::Spectrum> noise;  // each member's self-noise bands, once per member
    Candidate pair;
    for (const std::vector<std::size_t>& group : series_groups_) {
        members.clear();
        noise.clear();
        for (std::size_t n : group) {
            const FlowValues& v = flows_[n];
            if (!v.ok || !family_allowed(limits, fixed_[n].base.family)) continue;
            if (v.c0 > model_velocity_limit || (v.c_spalt && *v.c_spalt > model_velocity_limit)) continue;
            if (!(within(limits.inlet_velocity, v.c0) && (!v.c_spalt || within(limits.gap_velocity, *v.c_spalt))))
                continue;
            if (!all && v.qualifies) continue;
            const Candidate& m = members.emplace_back(full(n, with_prices));
            noise.push_back(r.source && m.lw ? acoustics::self_noise_spectrum(*m.lw, m.noise_velocity)
                                             : acoustics::Spectrum{});
        }
        for (std::size_t i = 0; i < members.size(); ++i)
            for (std::size_t j = i; j < members.size(); ++j) {
                const Candidate& a = members[i];
                const Candidate& b = members[j];
                // The cheap checks before a pair is made.
                if (!within(limits.pressure_loss, a.dpv + b.dpv) || !within(limits.length, a.l + b.l)) continue;
                if (!all) {
                    bool bands = true;
                    for (std::size_t k = 0; k < 8 && bands; ++k)
                        if (r.insertion_loss[k])
                            bands = std::min(a.de[k] + b.de[k], series_insertion_loss_cap) - (*r.insertion_loss[k] + r.reserve) >= 0;
                    if (!bands) continue;
                }
                combine(pair, a, b);
                const bool qualifies = evaluate_with(pair, volume_flow, r, energy, &noise[j]);
                if (!qualifies && !all) continue;
                take(pair, a, b, qualifies);
            }
    }
}

namespace {

// The shortfall of each requirement against the best values reached.
std::vector<Shortfall> shortfalls_of(const Bests& best, const Requirement& r) {
    std::vector<Shortfall> out;
    const auto add = [&out](ShortfallKind kind, int band, double reached, double missing) {
        if (missing > 1e-9 && std::isfinite(missing)) out.push_back({kind, band, reached, missing});
    };
    for (std::size_t i = 0; i < 8; ++i)
        if (r.insertion_loss[i])
            add(ShortfallKind::insertion_loss, static_cast<int>(i), best.de[i],
                *r.insertion_loss[i] + r.reserve - best.de[i]);
    switch (r.target.kind) {
        case TargetKind::none: break;
        case TargetKind::lwa: add(ShortfallKind::lwa, -1, best.lwa, best.lwa - (r.target.lwa - r.reserve)); break;
        case TargetKind::lpa: add(ShortfallKind::lpa, -1, best.lpa, best.lpa - (r.target.lpa - r.reserve)); break;
        case TargetKind::bands:
            for (std::size_t i = 0; i < 8; ++i)
                if (r.target.bands[i])
                    add(ShortfallKind::target_bands, static_cast<int>(i), best.out[i],
                        best.out[i] - (*r.target.bands[i] - r.reserve));
            break;
        case TargetKind::nr: {
            const acoustics::Spectrum curve = acoustics::nr_curve(std::floor(r.target.nr));
            for (std::size_t i = 0; i < 8; ++i)
                add(ShortfallKind::nr, static_cast<int>(i), best.lp[i], best.lp[i] - (curve[i] - r.reserve));
            break;
        }
    }
    return out;
}

}  // namespace

Explanation CandidateSearch::explain(double volume_flow, const Requirement& r, const acoustics::EnergyAssumptions& energy) {
    Explanation ex;
    Bests single, pair;
    std::array<std::optional<Candidate>, 4> closest;
    const double correction = r.room ? acoustics::room_correction(*r.room) : 0;
    // The limits' counts are of the catalogue's silencers, not of pairs.
    // A pair comes with its two silencers, which it keeps only where it is
    // the closest so far.
    const auto observe = [&](Candidate& c, Bests& best, const Candidate* first, const Candidate* second) {
        // evaluate() has set the margin; the limits are judged apart.
        const auto broken = broken_limits(c, r.limits);
        if (std::any_of(broken.begin(), broken.end(), [](bool b) { return b; })) {
            if (first) return;
            for (std::size_t k = 0; k < limit_kind_count; ++k)
                if (broken[k]) {
                    ++ex.stopped[k];
                    if (c.margin >= 0) ++ex.stopped_meeting[k];
                }
            return;
        }
        for (std::size_t i = 0; i < 8; ++i) {
            best.de[i] = std::max(best.de[i], c.de[i]);
            if (c.lw_out) {
                best.out[i] = std::min(best.out[i], (*c.lw_out)[i]);
                best.lp[i] = std::min(best.lp[i], (*c.lw_out)[i] + correction);
            }
        }
        if (c.lwa_out) best.lwa = std::min(best.lwa, *c.lwa_out);
        if (c.lpa) best.lpa = std::min(best.lpa, *c.lpa);
        auto& slot = closest[family_index(c.family)];
        if (!slot || c.margin > slot->margin) {
            slot = c;
            if (first) set_parts(*slot, *first, *second);
        }
    };
    for (std::size_t n = 0; n < fixed_.size(); ++n) {
        if (!flows_[n].ok || !family_allowed(r.limits, fixed_[n].base.family)) continue;
        Candidate c = full(n, false);
        evaluate(c, volume_flow, r, energy);
        observe(c, single, nullptr, nullptr);
    }
    ex.shortfalls = shortfalls_of(single, r);
    // A series reaches more: what it still lacks is said apart. Its bests
    // start from the single silencers', since one alone stays a choice.
    pair = single;
    for_each_series(
        volume_flow, r, energy, false,
        [&](Candidate& c, const Candidate& first, const Candidate& second, bool) { observe(c, pair, &first, &second); },
        true);
    ex.series_shortfalls = shortfalls_of(pair, r);
    for (auto& c : closest)
        if (c && std::isfinite(c->margin)) ex.closest.push_back(std::move(*c));
    return ex;
}

}  // namespace calc
