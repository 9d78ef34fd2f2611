#include "selection.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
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

}  // namespace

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
        if (il && !(finite(*il) && *il >= 0)) return SelectionProblem{F::insertion_loss, i};
    }
    if (!(finite(r.reserve) && r.reserve >= 0)) return SelectionProblem{F::reserve};
    if (r.source)
        for (int i = 0; i < 8; ++i)
            if (!finite((*r.source)[static_cast<std::size_t>(i)])) return SelectionProblem{F::source, i};
    if (r.target.kind != TargetKind::none && !r.source) return SelectionProblem{F::target_without_source};
    switch (r.target.kind) {
        case TargetKind::none: break;
        case TargetKind::lwa:
            if (!finite(r.target.lwa)) return SelectionProblem{F::target_lwa};
            break;
        case TargetKind::bands:
            for (int i = 0; i < 8; ++i) {
                const auto& b = r.target.bands[static_cast<std::size_t>(i)];
                if (b && !finite(*b)) return SelectionProblem{F::target_band, i};
            }
            break;
        case TargetKind::nr:
            if (!(finite(r.target.nr) && r.target.nr >= 0)) return SelectionProblem{F::target_nr};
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

bool within_limits(const Candidate& c, const Limits& l) {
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
    return c;
}

Candidate candidate_of(const DmqkState& s, bool with_prices) {
    Candidate c = round_candidate(s, CandidateFamily::dmqk, 0, with_prices);
    c.designation = "DMQ-K";
    c.lw = s.lw;
    return c;
}

bool evaluate(Candidate& c, double volume_flow, const Requirement& r, const acoustics::EnergyAssumptions& e) {
    c.energy = acoustics::energy_cost(volume_flow, c.dpv, e);
    double margin = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < 8; ++i)
        if (r.insertion_loss[i]) margin = std::min(margin, c.de[i] - (*r.insertion_loss[i] + r.reserve));
    c.self_noise_bands.reset();
    c.lw_out.reset();
    c.lwa_out.reset();
    c.nr.reset();
    c.self_noise_dominates = {};
    if (r.source) {
        if (c.lw) {
            c.self_noise_bands = acoustics::self_noise_spectrum(*c.lw);
            c.self_noise_dominates = acoustics::self_noise_dominates(*r.source, c.de, *c.self_noise_bands);
        }
        c.lw_out = acoustics::downstream(*r.source, c.de, c.self_noise_bands);
        c.lwa_out = acoustics::a_weighted(*c.lw_out);
        if (r.room) c.nr = acoustics::nr_rating(acoustics::in_room(*c.lw_out, *r.room));
        switch (r.target.kind) {
            case TargetKind::none: break;
            case TargetKind::lwa: margin = std::min(margin, r.target.lwa - *c.lwa_out); break;
            case TargetKind::bands:
                for (std::size_t i = 0; i < 8; ++i)
                    if (r.target.bands[i]) margin = std::min(margin, *r.target.bands[i] - (*c.lw_out)[i]);
                break;
            case TargetKind::nr:
                if (c.nr) margin = std::min(margin, r.target.nr - *c.nr);
                break;
        }
    }
    c.margin = margin;
    return within_limits(c, r.limits) && margin >= 0;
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
    std::vector<double> section(cs.size());
    for (std::size_t i = 0; i < cs.size(); ++i) section[i] = cs[i].cross_section();
    auto key = [&](std::size_t i) { return std::tuple(cs[i].dpv, section[i], cs[i].l); };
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
}

SelectionResult CandidateSearch::run(double volume_flow, const Requirement& requirement,
                                     const acoustics::EnergyAssumptions& energy, bool with_prices) {
    if (fixed_.empty()) build();
    SelectionResult result;
    Candidate c;
    for (Fixed& f : fixed_) {
        if (!family_allowed(requirement.limits, f.base.family)) continue;
        ++result.checked;
        if (f.faulty) {
            ++result.faulty;
            continue;
        }
        // Only the fields that the flow changes are written into c; the
        // fixed ones are copied once a candidate qualifies.
        try {
            clear_fp_faults();
            switch (f.base.family) {
                case CandidateFamily::blx: {
                    SplitterState& s = f.blx;
                    flow_blx(s, volume_flow, f.base.kind, s.b, s.h, s.l);
                    // The shown self-noise only: the study values beside it
                    // are not part of a candidate.
                    self_noise_shown(s);
                    c.c0 = s.c0;
                    c.c_spalt = s.c_spalt;
                    c.dpv = s.dpv;
                    c.lw = s.lw;
                    break;
                }
                case CandidateFamily::dmq: {
                    DmqState& s = f.dmq;
                    flow_dmq(s, volume_flow, s.dn, s.l);
                    c.c0 = s.c0;
                    c.c_spalt.reset();
                    c.dpv = s.dpv;
                    c.lw.reset();
                    break;
                }
                case CandidateFamily::dmqk: {
                    DmqkState& s = f.dmqk;
                    flow_dmqk(s, volume_flow, s.dn, s.di, s.l);
                    self_noise_dmqk(s);
                    c.c0 = s.c0;
                    c.c_spalt.reset();
                    c.dpv = s.dpv;
                    c.lw = s.lw;
                    break;
                }
                case CandidateFamily::blxv: break;  // not in the catalogue
            }
        } catch (const CalcError&) {
            ++result.faulty;
            continue;
        }
        const Candidate& b = f.base;
        c.family = b.family;
        c.b = b.b;
        c.h = b.h;
        c.dn = b.dn;
        c.da = b.da;
        c.l = b.l;
        c.de = b.de;
        // The limits and the required bands first: what fails them needs
        // no spectrum.
        if (!within_limits(c, requirement.limits) || !meets_bands(c, requirement)) continue;
        if (!evaluate(c, volume_flow, requirement, energy)) continue;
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
    mark_pareto(result.candidates);
    return result;
}

}  // namespace calc
