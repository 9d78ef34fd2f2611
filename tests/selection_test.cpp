// SPDX-License-Identifier: MIT
// The selection by requirement against a straightforward enumeration: every
// catalogue size computed on its own by the family functions and kept by
// the conditions written out here, compared with the search as a set, at
// the bounds too.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <tuple>

#include "calc/catalog.hpp"
#include "calc/selection.hpp"
#include "calc/silencers.hpp"

using namespace calc;
using acoustics::Spectrum;

namespace {

bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A candidate named by its catalogue entry.
using Key = std::tuple<int, int, double, double, double>;  // family, variant/packing, width or dn, height, length
Key key_of(const Candidate& c) {
    return {static_cast<int>(c.family), c.kind, c.family == CandidateFamily::blx ? c.b : c.dn, c.h, c.l};
}

// One catalogue entry computed on its own, with what the conditions need.
struct Plain {
    Key key;
    CandidateFamily family;
    double width, height, outer_diameter, length;  // outer sizes, mm (0 where none)
    double c0, dpv;
    std::optional<double> gap_velocity, lw;
    Spectrum de;
    double m_pvc, m_pps;
    double noise_velocity = 0;  // what the flow noise's spectrum follows, m/s
};

// The plain cylinder's self-noise: its bore as a straight duct.
double bore_noise(double c0, double dn) {
    return acoustics::a_weighted(acoustics::duct_flow_noise(c0, std::numbers::pi / 4 * dn * dn / 1e6));
}

bool inside_model(const Plain& p) {
    return p.c0 <= model_velocity_limit && (!p.gap_velocity || *p.gap_velocity <= model_velocity_limit);
}

std::vector<Plain> enumerate(double flow) {
    std::vector<Plain> all;
    for (int v = 0; v < 4; ++v)
        for (double b : blx_widths[static_cast<std::size_t>(v)])
            for (double h : blx_heights)
                for (double l : blx_lengths) {
                    const SplitterState s = compute_splitter(flow, {static_cast<SplitterVariant>(v), b, h, l});
                    all.push_back({{0, v, b, h, l}, CandidateFamily::blx, b, h, 0, l, s.c0, s.dpv, s.c_spalt, s.lw,
                                   s.de, s.m_pvc, s.m_pps, s.c_spalt});
                }
    for (int p = 0; p < 3; ++p)
        for (double dn : dmq_diameters)
            for (double l : dmq_lengths) {
                const DmqState s = compute_cylinder(flow, static_cast<Packing>(p), dn, l);
                all.push_back({{2, p, dn, 0, l}, CandidateFamily::dmq, s.da, s.da, s.da, l, s.c0, s.dpv, std::nullopt,
                               bore_noise(s.c0, dn), s.de, s.m_pvc, s.m_pps, s.c0});
            }
    for (double dn : dmqk_diameters)
        for (double l : dmqk_lengths) {
            const DmqkState s = compute_pod(flow, dn, l);
            all.push_back({{3, 0, dn, 0, l}, CandidateFamily::dmqk, s.da, s.da, s.da, l, s.c0, s.dpv, std::nullopt, s.lw,
                           s.de, s.m_pvc, s.m_pps, s.c0 / (1 - 0.36)});
        }
    return all;
}

// The requirement written out condition by condition.
bool meets(const Plain& p, const Requirement& r) {
    const Limits& lim = r.limits;
    if (!inside_model(p)) return false;
    if (p.family == CandidateFamily::blx && !lim.blx) return false;
    if (p.family == CandidateFamily::dmq && !lim.dmq) return false;
    if (p.family == CandidateFamily::dmqk && !lim.dmqk) return false;
    if (lim.pressure_loss && p.dpv > *lim.pressure_loss) return false;
    if (lim.inlet_velocity && p.c0 > *lim.inlet_velocity) return false;
    if (lim.gap_velocity && p.gap_velocity && *p.gap_velocity > *lim.gap_velocity) return false;
    if (lim.width && p.width > *lim.width) return false;
    if (lim.height && p.height > *lim.height) return false;
    if (lim.diameter && p.outer_diameter > 0 && p.outer_diameter > *lim.diameter) return false;
    if (lim.length && p.length > *lim.length) return false;
    for (std::size_t i = 0; i < 8; ++i)
        if (r.insertion_loss[i] && !(p.de[i] >= *r.insertion_loss[i] + r.reserve)) return false;
    if (!r.source) return true;
    const Spectrum self = acoustics::self_noise_spectrum(*p.lw, p.noise_velocity);
    const acoustics::Leaving leaving = acoustics::leaving(*r.source, p.de, &self);
    const Spectrum& out = leaving.bands;
    // Every target with the reserve to spare; in the room the A-weighted
    // level is shifted by the room's correction as every band is.
    switch (r.target.kind) {
        case TargetKind::none: return true;
        case TargetKind::lwa: return leaving.lwa <= r.target.lwa - r.reserve;
        case TargetKind::lpa: return leaving.lwa + acoustics::room_correction(*r.room) <= r.target.lpa - r.reserve;
        case TargetKind::bands:
            for (std::size_t i = 0; i < 8; ++i)
                if (r.target.bands[i] && out[i] > *r.target.bands[i] - r.reserve) return false;
            return true;
        case TargetKind::nr: {
            Spectrum lp = acoustics::in_room(out, *r.room);
            for (double& l : lp) l += r.reserve;
            return acoustics::nr_whole(lp) <= std::floor(r.target.nr);
        }
    }
    return false;
}

std::set<Key> expected_keys(const std::vector<Plain>& all, const Requirement& r) {
    std::set<Key> keys;
    for (const Plain& p : all)
        if (meets(p, r)) keys.insert(p.key);
    return keys;
}

// The single silencers found (a series is tested apart).
std::set<Key> found_keys(const SelectionResult& result) {
    std::set<Key> keys;
    for (const Candidate& c : result.candidates)
        if (!c.is_series()) keys.insert(key_of(c));
    return keys;
}

std::string presentation_free_name(const Candidate& c) {
    std::string s;
    for (const Candidate& p : c.parts) s += p.designation + " " + std::to_string(p.l) + "; ";
    return s;
}

std::size_t inside_model_count(const std::vector<Plain>& all) {
    return static_cast<std::size_t>(std::count_if(all.begin(), all.end(), inside_model));
}

const Spectrum fan{85, 88, 86, 84, 80, 76, 72, 66};

struct Case {
    const char* what;
    std::function<void(Requirement&)> set;
};

}  // namespace

// Without a requirement or a limit everything is listed but the
// silencers whose air would be faster than the model holds.
TEST(Selection, TheCatalogueHasItsCombinations) {
    EXPECT_EQ(CandidateSearch::catalogue_size(), 2945 + 300 + 21);
    CandidateSearch search;
    const SelectionResult all = search.run(5000, {}, {}, false);
    EXPECT_EQ(all.checked, 3266);
    EXPECT_EQ(all.faulty, 0);
    const std::size_t inside = inside_model_count(enumerate(5000));
    EXPECT_LT(inside, 3266u);
    EXPECT_EQ(all.candidates.size(), inside);
    EXPECT_EQ(all.outside_model, 3266 - static_cast<int>(inside));
    EXPECT_FALSE(all.with_series);
    EXPECT_FALSE(all.explanation);
    for (const Candidate& c : all.candidates) EXPECT_TRUE(within_model(c)) << c.designation;
}

// Each candidate carries the values its family function computes for the
// same sizes, bit for bit, across flows that change every flow result
// (the search keeps what depends on the sizes alone between runs).
TEST(Selection, CandidatesAreTheFamilyFunctionsResults) {
    CandidateSearch search;
    for (double flow : {5000.0, 23456.7, 800.0}) {
        const std::vector<Plain> all = enumerate(flow);
        std::map<Key, const Plain*> by_key;
        for (const Plain& p : all) by_key[p.key] = &p;
        const SelectionResult result = search.run(flow, {}, {}, true);
        ASSERT_EQ(result.candidates.size(), inside_model_count(all));
        for (const Candidate& c : result.candidates) {
            const Plain& p = *by_key.at(key_of(c));
            const std::string what = c.designation + " " + std::to_string(c.l) + " at " + std::to_string(flow);
            EXPECT_TRUE(same(c.c0, p.c0)) << what;
            EXPECT_TRUE(same(c.dpv, p.dpv)) << what;
            EXPECT_EQ(c.c_spalt.has_value(), p.gap_velocity.has_value()) << what;
            if (c.c_spalt && p.gap_velocity) {
                EXPECT_TRUE(same(*c.c_spalt, *p.gap_velocity)) << what;
            }
            ASSERT_TRUE(c.lw && p.lw) << what;
            // The plain cylinder's estimate is worked out the same way, not
            // bit for bit.
            if (c.family == CandidateFamily::dmq) {
                EXPECT_NEAR(*c.lw, *p.lw, 1e-9) << what;
            } else {
                EXPECT_TRUE(same(*c.lw, *p.lw)) << what;
            }
            EXPECT_EQ(c.lw_estimated, c.family == CandidateFamily::dmq) << what;
            EXPECT_NEAR(c.noise_velocity, p.noise_velocity, 1e-9 * p.noise_velocity) << what;
            for (std::size_t i = 0; i < 8; ++i) EXPECT_TRUE(same(c.de[i], p.de[i])) << what << " band " << i;
            EXPECT_TRUE(same(c.m_pvc, p.m_pvc) && same(c.m_pps, p.m_pps)) << what;
            EXPECT_TRUE(same(c.outer_width(), p.width) && same(c.outer_height(), p.height)) << what;
        }
    }
}

// The search keeps each entry's flow values while the flow stays: typing a
// requirement, then another, excluding a family and allowing it again,
// asking for pairs, then another flow and back, every run gives what a
// new search gives, bit for bit.
TEST(Selection, ARunAtTheSameFlowGivesWhatANewSearchGives) {
    const auto requirement = [](std::initializer_list<std::pair<std::size_t, double>> bands, bool dmq, bool series) {
        Requirement r;
        for (auto [band, de] : bands) r.insertion_loss[band] = de;
        r.limits.apply_defaults();
        r.limits.dmq = dmq;
        r.series = series;
        return r;
    };
    struct Step {
        double flow;
        Requirement r;
    };
    const std::vector<Step> steps{
        {5000, requirement({{2, 12}}, false, false)},  {5000, requirement({{2, 25}}, true, false)},
        {5000, requirement({{2, 2}}, true, false)},    {5000, requirement({{2, 12}, {3, 20}}, true, true)},
        {5000, requirement({{0, 40}}, true, false)},   {23456.7, requirement({{2, 12}}, true, false)},
        {5000, requirement({{2, 12}}, true, false)},
    };
    CandidateSearch kept;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        const Step& step = steps[i];
        const SelectionResult got = kept.run(step.flow, step.r, {}, false);
        CandidateSearch fresh;
        const SelectionResult want = fresh.run(step.flow, step.r, {}, false);
        EXPECT_EQ(got.checked, want.checked);
        EXPECT_EQ(got.faulty, want.faulty);
        EXPECT_EQ(got.outside_model, want.outside_model);
        EXPECT_EQ(got.with_series, want.with_series);
        EXPECT_EQ(got.explanation.has_value(), want.explanation.has_value());
        if (got.explanation && want.explanation) {
            ASSERT_EQ(got.explanation->shortfalls.size(), want.explanation->shortfalls.size());
            for (std::size_t k = 0; k < got.explanation->shortfalls.size(); ++k)
                EXPECT_TRUE(same(got.explanation->shortfalls[k].missing, want.explanation->shortfalls[k].missing));
        }
        ASSERT_EQ(got.candidates.size(), want.candidates.size());
        for (std::size_t k = 0; k < got.candidates.size(); ++k) {
            const Candidate& a = got.candidates[k];
            const Candidate& b = want.candidates[k];
            ASSERT_EQ(a.designation, b.designation) << k;
            EXPECT_EQ(a.parts.size(), b.parts.size()) << a.designation;
            EXPECT_TRUE(same(a.l, b.l) && same(a.c0, b.c0) && same(a.dpv, b.dpv) && same(a.margin, b.margin))
                << a.designation;
            EXPECT_EQ(a.lw.has_value(), b.lw.has_value()) << a.designation;
            if (a.lw && b.lw) {
                EXPECT_TRUE(same(*a.lw, *b.lw)) << a.designation;
            }
            EXPECT_EQ(a.lw_estimated, b.lw_estimated) << a.designation;
            EXPECT_EQ(a.pareto, b.pareto) << a.designation;
        }
    }
}

TEST(Selection, PricesOnlyWhenAskedForAndThenThePanelsOnes) {
    CandidateSearch search;
    const SelectionResult with = search.run(6000, {}, {}, true);
    const SelectionResult without = search.run(6000, {}, {}, false);
    ASSERT_EQ(with.candidates.size(), without.candidates.size());
    const SplitterState s = compute_splitter(6000, {SplitterVariant::s200_g100, 300, 200, 500});
    const Candidate& first = with.candidates.front();
    ASSERT_EQ(key_of(first), (Key{0, 0, 300, 200, 500}));
    EXPECT_TRUE(same(first.price_plain, s.bp_pvc));
    EXPECT_TRUE(same(*first.price_plain_frames, s.bp_pvc_rahmen));
    EXPECT_TRUE(same(first.price_ppsx, s.bp_ppsx));
    EXPECT_TRUE(same(*first.price_ppsx_frames, s.bp_ppsx_rahmen));
    EXPECT_TRUE(same(first.installation_price, s.installation_price));
    const DmqkState pod = compute_pod(6000, 1000, 1500);
    const Candidate& last = with.candidates.back();
    ASSERT_EQ(key_of(last), (Key{3, 0, 1000, 0, 1500}));
    EXPECT_TRUE(same(last.price_plain, pod.bp_pps));
    EXPECT_FALSE(last.price_plain_frames.has_value());
    for (const Candidate& c : without.candidates) {
        EXPECT_EQ(c.price_plain, 0);
        EXPECT_EQ(c.installation_price, 0);
        EXPECT_FALSE(c.price_plain_frames.has_value());
    }
}

TEST(Selection, QualifyingSetEqualsTheEnumeration) {
    const double flow = 7200;
    const std::vector<Plain> all = enumerate(flow);
    const Case cases[] = {
        {"no requirement", [](Requirement&) {}},
        {"250 Hz only", [](Requirement& r) { r.insertion_loss[2] = 20; }},
        {"three bands with reserve",
         [](Requirement& r) {
             r.insertion_loss[1] = 8;
             r.insertion_loss[2] = 15;
             r.insertion_loss[4] = 25;
             r.reserve = 2.5;
         }},
        {"loss and velocity limits",
         [](Requirement& r) {
             r.insertion_loss[3] = 20;
             r.limits.pressure_loss = 60;
             r.limits.inlet_velocity = 6;
             r.limits.gap_velocity = 12;
         }},
        {"sizes",
         [](Requirement& r) {
             r.limits.width = 1200;
             r.limits.height = 900;
             r.limits.diameter = 700;
             r.limits.length = 1500;
         }},
        {"round families only", [](Requirement& r) { r.limits.blx = false; }},
        {"pod silencers only",
         [](Requirement& r) {
             r.limits.blx = false;
             r.limits.dmq = false;
         }},
        {"source, L_WA downstream",
         [](Requirement& r) {
             r.source = fan;
             r.target.kind = TargetKind::lwa;
             r.target.lwa = 60;
         }},
        {"source, per band",
         [](Requirement& r) {
             r.source = fan;
             r.target.kind = TargetKind::bands;
             r.target.bands[1] = 75;
             r.target.bands[2] = 65;
         }},
        {"source, NR in the room",
         [](Requirement& r) {
             r.source = fan;
             r.room = acoustics::Room{3, 2, 50};
             r.target.kind = TargetKind::nr;
             r.target.nr = 42;
         }},
        {"source, L_pA in the room, with reserve",
         [](Requirement& r) {
             r.source = fan;
             r.room = acoustics::Room{3, 2, 50};
             r.target.kind = TargetKind::lpa;
             r.target.lpa = 50;
             r.reserve = 3;
         }},
        {"source, NR 45.7 is NR 45, with reserve",
         [](Requirement& r) {
             r.source = fan;
             r.room = acoustics::Room{3, 2, 50};
             r.target.kind = TargetKind::nr;
             r.target.nr = 45.7;
             r.reserve = 2;
         }},
        {"source, L_WA with reserve",
         [](Requirement& r) {
             r.source = fan;
             r.target.kind = TargetKind::lwa;
             r.target.lwa = 60;
             r.reserve = 4;
         }},
        {"source, per band with reserve",
         [](Requirement& r) {
             r.source = fan;
             r.target.kind = TargetKind::bands;
             r.target.bands[1] = 75;
             r.target.bands[5] = 50;
             r.reserve = 1.5;
         }},
        {"the plausibility limits",
         [](Requirement& r) {
             r.insertion_loss[3] = 15;
             r.limits.apply_defaults();
         }},
        {"everything at once",
         [](Requirement& r) {
             r.insertion_loss[2] = 12;
             r.reserve = 1;
             r.source = fan;
             r.room = acoustics::Room{2, 1, 80};
             r.target.kind = TargetKind::nr;
             r.target.nr = 45;
             r.limits.pressure_loss = 120;
             r.limits.length = 2000;
         }},
    };
    CandidateSearch search;
    for (const Case& c : cases) {
        Requirement r;
        c.set(r);
        ASSERT_FALSE(check_selection_inputs(flow, r, {})) << c.what;
        const SelectionResult result = search.run(flow, r, {}, false);
        const std::set<Key> want = expected_keys(all, r);
        ASSERT_FALSE(want.empty()) << c.what << ": a case for single silencers";
        EXPECT_EQ(found_keys(result), want) << c.what;
        EXPECT_EQ(result.candidates.size(), want.size()) << c.what << ": a candidate twice";
        for (const Candidate& cand : result.candidates) EXPECT_GE(cand.margin, 0) << c.what;
    }
}

// A value exactly on a bound passes; the next double beyond it does not.
TEST(Selection, ExactlyOnTheBoundPasses) {
    const double flow = 4321;
    CandidateSearch search;
    const SelectionResult all = search.run(flow, {}, {}, false);
    // A splitter with an unrounded 500 Hz band and a pod silencer.
    const Candidate& blx = all.candidates[1234];
    ASSERT_EQ(blx.family, CandidateFamily::blx);
    const Candidate& pod = all.candidates.back();
    struct Bound {
        const char* what;
        const Candidate* target;
        std::function<void(Requirement&, double)> set;
        double value;
    };
    const Bound bounds[] = {
        {"band", &blx, [](Requirement& r, double v) { r.insertion_loss[3] = v; }, blx.de[3]},
        {"pressure loss", &blx, [](Requirement& r, double v) { r.limits.pressure_loss = v; }, blx.dpv},
        {"inlet velocity", &pod, [](Requirement& r, double v) { r.limits.inlet_velocity = v; }, pod.c0},
        {"gap velocity", &blx, [](Requirement& r, double v) { r.limits.gap_velocity = v; }, *blx.c_spalt},
        {"outer diameter", &pod, [](Requirement& r, double v) { r.limits.diameter = v; }, pod.da},
        {"length", &pod, [](Requirement& r, double v) { r.limits.length = v; }, pod.l},
    };
    for (const Bound& b : bounds) {
        Requirement on;
        b.set(on, b.value);
        EXPECT_TRUE(found_keys(search.run(flow, on, {}, false)).contains(key_of(*b.target))) << b.what;
        Requirement beyond;
        const bool upper = std::string(b.what) == "band";  // a required attenuation is a lower bound
        b.set(beyond, std::nextafter(b.value, upper ? INFINITY : 0.0));
        EXPECT_FALSE(found_keys(search.run(flow, beyond, {}, false)).contains(key_of(*b.target))) << b.what;
    }
    // The L_WA target exactly at the candidate's downstream level.
    Requirement r;
    r.source = fan;
    const SelectionResult with_source = search.run(flow, r, {}, false);
    const Candidate& c = with_source.candidates[777];
    r.target.kind = TargetKind::lwa;
    r.target.lwa = *c.lwa_out;
    const SelectionResult on_target = search.run(flow, r, {}, false);
    EXPECT_TRUE(found_keys(on_target).contains(key_of(c)));
    EXPECT_EQ(found_keys(on_target), expected_keys(enumerate(flow), r));
}

TEST(Selection, MarginIsTheWorstBandAgainstRequirementAndReserve) {
    CandidateSearch search;
    Requirement r;
    r.insertion_loss[2] = 10;
    r.insertion_loss[5] = 18;
    r.reserve = 1.5;
    const SelectionResult result = search.run(9000, r, {}, false);
    ASSERT_FALSE(result.candidates.empty());
    for (const Candidate& c : result.candidates)
        EXPECT_EQ(c.margin, std::min(c.de[2] - 11.5, c.de[5] - 19.5)) << c.designation;
    EXPECT_TRUE(std::isinf(search.run(9000, {}, {}, false).candidates.front().margin));
}

// Every family has a self-noise now; the plain cylinder's is the bore's
// flow noise. The level behind the silencer is the energy sum of the
// attenuated fan and that noise; NR is the whole curve, L_pA the A-weighted
// level in the room.
TEST(Selection, DownstreamValuesOfEveryFamilyWithItsSelfNoise) {
    CandidateSearch search;
    Requirement r;
    r.source = fan;
    r.room = acoustics::Room{2, 2, 40};
    const SelectionResult result = search.run(12000, r, {}, false);
    std::set<CandidateFamily> families;
    for (const Candidate& c : result.candidates) {
        ASSERT_TRUE(c.lw_out && c.lwa_out && c.nr && c.lpa && c.lw && c.self_noise_bands) << c.designation;
        families.insert(c.family);
        const Spectrum self = acoustics::self_noise_spectrum(*c.lw, c.noise_velocity);
        for (std::size_t i = 0; i < 8; ++i) {
            const double energy = std::pow(10.0, (fan[i] - c.de[i]) / 10) + std::pow(10.0, self[i] / 10);
            EXPECT_NEAR((*c.lw_out)[i], 10 * std::log10(energy), 1e-9) << c.designation;
        }
        const Spectrum lp = acoustics::in_room(*c.lw_out, *r.room);
        EXPECT_EQ(*c.nr, std::ceil(acoustics::nr_rating(lp) - 1e-9)) << c.designation;
        EXPECT_NEAR(*c.lpa, acoustics::a_weighted(lp), 1e-9) << c.designation;
    }
    EXPECT_EQ(families.size(), 3u);
}

// The plain cylinder's estimate follows the straight-duct law: 50 lg v
// (15 dB for twice the flow) and 10 lg S of its bore.
TEST(Selection, PlainCylinderSelfNoiseIsItsBoresFlowNoise) {
    for (double flow : {1000.0, 2000.0}) {
        const DmqState s = compute_cylinder(flow, Packing::small_60, 315, 1000);
        const Candidate c = candidate_of(s, 0, false);
        ASSERT_TRUE(c.lw && c.lw_estimated);
        const double area = std::numbers::pi / 4 * 0.315 * 0.315;
        EXPECT_NEAR(*c.lw, acoustics::a_weighted(acoustics::duct_flow_noise(s.c0, area)), 1e-9);
        EXPECT_DOUBLE_EQ(c.noise_velocity, s.c0);
    }
    const Candidate slow = candidate_of(compute_cylinder(1000, Packing::small_60, 315, 1000), 0, false);
    const Candidate fast = candidate_of(compute_cylinder(2000, Packing::small_60, 315, 1000), 0, false);
    // A-weighted the step is a little more than 15 dB: the faster air's
    // noise also moves up into the bands the ear weighs more.
    EXPECT_GT(*fast.lw - *slow.lw, 15.0);
    EXPECT_LT(*fast.lw - *slow.lw, 17.0);
}

TEST(Selection, EnergyFollowsThePressureLossAndTheAssumptions) {
    CandidateSearch search;
    const acoustics::EnergyAssumptions a{0.5, 2000, 0.3};
    for (const Candidate& c : search.run(10000, {}, a, false).candidates) {
        const double watts = 10000.0 / 3600 * c.dpv / 0.5;
        EXPECT_NEAR(c.energy.power_w, watts, 1e-9 * (1 + watts));
        EXPECT_NEAR(c.energy.cost_per_year, watts * 2000 / 1000 * 0.3, 1e-9 * (1 + watts));
    }
}

// The marks against a comparison of every pair.
TEST(Selection, ParetoMarksEqualThePairwiseComparison) {
    auto beaten = [](const std::vector<Candidate>& cs, std::size_t i) {
        const Candidate& x = cs[i];
        for (const Candidate& y : cs) {
            const bool no_worse = y.l <= x.l && y.dpv <= x.dpv && y.cross_section() <= x.cross_section();
            const bool better = y.l < x.l || y.dpv < x.dpv || y.cross_section() < x.cross_section();
            if (no_worse && better) return true;
        }
        return false;
    };
    // A small fixture: b beats a; c and d are equal in all three and beat
    // nothing of each other; e is shortest but loudest in loss.
    auto make = [](double l, double dpv, double b, double h) {
        Candidate c;
        c.l = l;
        c.dpv = dpv;
        c.b = b;
        c.h = h;
        return c;
    };
    std::vector<Candidate> small{make(1000, 50, 600, 600), make(1000, 40, 600, 600), make(1500, 30, 500, 500),
                                 make(1500, 30, 500, 500), make(500, 90, 900, 900)};
    mark_pareto(small);
    const bool want[] = {false, true, true, true, true};
    for (std::size_t i = 0; i < small.size(); ++i) EXPECT_EQ(small[i].pareto, want[i]) << i;

    CandidateSearch search;
    Requirement r;
    r.insertion_loss[2] = 15;
    for (double flow : {3000.0, 15000.0}) {
        std::vector<Candidate> cs = search.run(flow, r, {}, false).candidates;
        ASSERT_GT(cs.size(), 50u);
        int marked = 0;
        for (std::size_t i = 0; i < cs.size(); ++i) {
            EXPECT_EQ(cs[i].pareto, !beaten(cs, i)) << cs[i].designation << " " << cs[i].l;
            marked += cs[i].pareto;
        }
        EXPECT_GT(marked, 0);
    }
}

TEST(Selection, InputsTheSearchRefuses) {
    struct Row {
        const char* what;
        double flow;
        std::function<void(Requirement&, acoustics::EnergyAssumptions&)> set;
        SelectionField field;
        int band;
    };
    const Row rows[] = {
        {"no flow", 0, [](auto&, auto&) {}, SelectionField::volume_flow, -1},
        {"negative flow", -100, [](auto&, auto&) {}, SelectionField::volume_flow, -1},
        {"negative band", 5000, [](Requirement& r, auto&) { r.insertion_loss[6] = -1; }, SelectionField::insertion_loss, 6},
        {"negative reserve", 5000, [](Requirement& r, auto&) { r.reserve = -0.5; }, SelectionField::reserve, -1},
        {"source band no number", 5000,
         [](Requirement& r, auto&) {
             r.source = fan;
             (*r.source)[3] = NAN;
         },
         SelectionField::source, 3},
        {"source band far below hearing", 5000,
         [](Requirement& r, auto&) {
             r.source = fan;
             (*r.source)[0] = -1e308;
         },
         SelectionField::source, 0},
        {"source band of 4000 dB", 5000,
         [](Requirement& r, auto&) {
             r.source = fan;
             (*r.source)[7] = 4000;
         },
         SelectionField::source, 7},
        {"L_pA target of 4000 dB(A)", 5000,
         [](Requirement& r, auto&) {
             r.source = fan;
             r.room = acoustics::Room{3, 2, 50};
             r.target.kind = TargetKind::lpa;
             r.target.lpa = 4000;
         },
         SelectionField::target_lpa, -1},
        {"L_pA without room", 5000,
         [](Requirement& r, auto&) {
             r.source = fan;
             r.target.kind = TargetKind::lpa;
             r.target.lpa = 35;
         },
         SelectionField::nr_without_room, -1},
        {"target without source", 5000,
         [](Requirement& r, auto&) {
             r.target.kind = TargetKind::lwa;
             r.target.lwa = 50;
         },
         SelectionField::target_without_source, -1},
        {"NR without room", 5000,
         [](Requirement& r, auto&) {
             r.source = fan;
             r.target.kind = TargetKind::nr;
             r.target.nr = 30;
         },
         SelectionField::nr_without_room, -1},
        {"room at no distance", 5000, [](Requirement& r, auto&) { r.room = acoustics::Room{0, 2, 50}; },
         SelectionField::room_distance, -1},
        {"room constant 0", 5000, [](Requirement& r, auto&) { r.room = acoustics::Room{1, 2, 0}; },
         SelectionField::room_constant, -1},
        {"negative length limit", 5000, [](Requirement& r, auto&) { r.limits.length = -1; }, SelectionField::limit, -1},
        {"efficiency above 1", 5000, [](auto&, acoustics::EnergyAssumptions& e) { e.efficiency = 1.2; },
         SelectionField::efficiency, -1},
        {"negative hours", 5000, [](auto&, acoustics::EnergyAssumptions& e) { e.hours_per_year = -1; },
         SelectionField::hours, -1},
        {"negative price", 5000, [](auto&, acoustics::EnergyAssumptions& e) { e.price_per_kwh = -0.1; },
         SelectionField::energy_price, -1},
    };
    for (const Row& row : rows) {
        Requirement r;
        acoustics::EnergyAssumptions e;
        row.set(r, e);
        const auto problem = check_selection_inputs(row.flow, r, e);
        ASSERT_TRUE(problem.has_value()) << row.what;
        EXPECT_EQ(problem->field, row.field) << row.what;
        EXPECT_EQ(problem->band, row.band) << row.what;
    }
    Requirement fine;
    fine.insertion_loss[0] = 0;  // zero is a requirement that everything meets
    EXPECT_FALSE(check_selection_inputs(1, fine, {1, 0, 0}));
    // The range's ends are levels still.
    Requirement ends;
    ends.source = Spectrum{-50, 200, 0, 0, 0, 0, 0, 0};
    ends.target.kind = TargetKind::lwa;
    ends.target.lwa = 200;
    EXPECT_FALSE(check_selection_inputs(1, ends, {}));
}

// A flow whose pressure loss overflows is refused by the calculation for
// every size: nothing is shown, everything counted as refused.
TEST(Selection, CandidatesTheCalculationRefusesAreCountedNotShown) {
    CandidateSearch search;
    const SelectionResult huge = search.run(1e300, {}, {}, false);
    EXPECT_EQ(huge.checked, 3266);
    EXPECT_EQ(huge.faulty, 3266);
    EXPECT_TRUE(huge.candidates.empty());
    // The search is whole again for a sensible flow afterwards.
    EXPECT_EQ(search.run(5000, {}, {}, false).candidates.size(), inside_model_count(enumerate(5000)));
}

namespace {

// Whether a listed candidate keeps every limit in force, its parts too.
std::string broken_limit(const Candidate& c, const Limits& l) {
    const auto over = [](const std::optional<double>& limit, double v) { return limit && v > *limit; };
    if (c.c0 > model_velocity_limit || (c.c_spalt && *c.c_spalt > model_velocity_limit)) return "model";
    if (over(l.pressure_loss, c.dpv)) return "pressure loss";
    if (over(l.inlet_velocity, c.c0)) return "inlet velocity";
    if (c.c_spalt && over(l.gap_velocity, *c.c_spalt)) return "gap velocity";
    if (over(l.length, c.l)) return "length";
    if (over(l.width, c.outer_width()) || over(l.height, c.outer_height())) return "size";
    for (const Candidate& part : c.parts) {
        // Each part keeps the velocity limits; the loss and the length are the pair's.
        Limits velocities;
        velocities.inlet_velocity = l.inlet_velocity;
        velocities.gap_velocity = l.gap_velocity;
        const std::string p = broken_limit(part, velocities);
        if (!p.empty()) return "part: " + p;
    }
    return {};
}

}  // namespace

// No candidate the search lists breaks a limit in force: the plausibility
// limits, limits typed in, the model's, for single silencers and series,
// across flows from small to very large.
TEST(Selection, NoListedCandidateBreaksALimitInForce) {
    const Case cases[] = {
        {"defaults", [](Requirement& r) { r.limits.apply_defaults(); }},
        {"defaults, series asked for",
         [](Requirement& r) {
             r.limits.apply_defaults();
             r.series = true;
             r.insertion_loss[1] = 10;
         }},
        {"tight limits and a length",
         [](Requirement& r) {
             r.limits.pressure_loss = 50;
             r.limits.inlet_velocity = 4;
             r.limits.gap_velocity = 8;
             r.limits.length = 3000;
             r.series = true;
         }},
        {"no limit but the model's", [](Requirement& r) { r.insertion_loss[0] = 5; }},
        {"defaults, NR target that needs a series",
         [](Requirement& r) {
             r.limits.apply_defaults();
             r.source = Spectrum{85, 88, 90, 88, 85, 82, 78, 72};
             r.room = acoustics::Room{3, 2, 50};
             r.target.kind = TargetKind::nr;
             r.target.nr = 35;
         }},
    };
    CandidateSearch search;
    for (double flow : {500.0, 8000.0, 60000.0})
        for (const Case& c : cases) {
            Requirement r;
            c.set(r);
            const SelectionResult result = search.run(flow, r, {}, false);
            for (const Candidate& cand : result.candidates) {
                EXPECT_EQ(broken_limit(cand, r.limits), "") << c.what << " at " << flow << ": " << cand.designation;
                EXPECT_GE(cand.margin, 0) << c.what;
            }
        }
}

// The default limits are the planner's plausibility values, and they are
// set only where nothing is set.
TEST(Selection, DefaultLimitsFillOnlyWhatIsNotSet) {
    Limits l;
    l.apply_defaults();
    EXPECT_EQ(l.inlet_velocity, 15);
    EXPECT_EQ(l.gap_velocity, 20);
    EXPECT_EQ(l.pressure_loss, 200);
    Limits own;
    own.pressure_loss = 80;
    own.apply_defaults();
    EXPECT_EQ(own.pressure_loss, 80);
    EXPECT_EQ(own.inlet_velocity, 15);
}

// Two in series: the insertion loss added and capped at 50 dB, losses,
// lengths and masses added, the outlet's self-noise; one cross-section.
TEST(Selection, SeriesAddsInsertionLossUpToTheCapAndLosses) {
    const double flow = 3000;
    const SplitterState a = compute_splitter(flow, {SplitterVariant::s240_g75, 630, 600, 2500});
    const SplitterState b = compute_splitter(flow, {SplitterVariant::s240_g75, 630, 600, 1000});
    const Candidate first = candidate_of(a, CandidateFamily::blx, 1, true);
    const Candidate second = candidate_of(b, CandidateFamily::blx, 1, true);
    const Candidate pair = series_of(first, second);
    ASSERT_TRUE(pair.is_series());
    int capped = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(pair.de[i], std::min(a.de[i] + b.de[i], 50.0)) << i;
        capped += a.de[i] + b.de[i] > 50;
    }
    EXPECT_GT(capped, 0) << "the fixture reaches the cap in some band";
    EXPECT_EQ(pair.dpv, a.dpv + b.dpv);
    EXPECT_EQ(pair.l, 3500);
    EXPECT_EQ(pair.m_pvc, a.m_pvc + b.m_pvc);
    EXPECT_EQ(pair.price_plain, a.bp_pvc + b.bp_pvc);
    EXPECT_EQ(*pair.lw, b.lw);
    EXPECT_EQ(pair.noise_velocity, b.c_spalt);
    EXPECT_EQ(pair.cross_section(), first.cross_section());
}

// Series come when asked for, or on their own when no single silencer
// qualifies; they are exactly the qualifying pairs of one cross-section.
TEST(Selection, SeriesAreTheQualifyingPairsOfOneCrossSection) {
    const double flow = 4000;
    Requirement r;
    r.insertion_loss[0] = 12;  // no single catalogue silencer reaches 12 dB at 63 Hz
    r.insertion_loss[1] = 20;
    r.limits.apply_defaults();
    CandidateSearch search;
    const SelectionResult result = search.run(flow, r, {}, false);
    ASSERT_TRUE(result.with_series);
    ASSERT_FALSE(result.candidates.empty());
    std::set<std::tuple<Key, Key>> found;
    for (const Candidate& c : result.candidates) {
        ASSERT_TRUE(c.is_series()) << c.designation;
        found.insert({key_of(c.parts[0]), key_of(c.parts[1])});
    }
    EXPECT_EQ(found.size(), result.candidates.size()) << "a pair twice";
    // The pairs worked out here from the plain enumeration.
    const std::vector<Plain> all = enumerate(flow);
    std::set<std::tuple<Key, Key>> want;
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i; j < all.size(); ++j) {
            const Plain& a = all[i];
            const Plain& b = all[j];
            const auto [fa, ka, wa, ha, la] = a.key;
            const auto [fb, kb, wb, hb, lb] = b.key;
            const bool one_section = fa == fb && wa == wb && ha == hb && (fa != 0 || ka == kb);
            if (!one_section || !inside_model(a) || !inside_model(b)) continue;
            if (a.c0 > 15 || b.c0 > 15 || (a.gap_velocity && *a.gap_velocity > 20) ||
                (b.gap_velocity && *b.gap_velocity > 20) || a.dpv + b.dpv > 200)
                continue;
            bool bands = true;
            for (std::size_t k : {0u, 1u})
                bands = bands && std::min(a.de[k] + b.de[k], 50.0) >= *r.insertion_loss[k];
            if (bands) want.insert({a.key, b.key});
        }
    EXPECT_EQ(found, want);

    // Asked for, they come beside the single silencers that qualify.
    Requirement easy;
    easy.insertion_loss[3] = 20;
    easy.limits.apply_defaults();
    const SelectionResult singles = search.run(flow, easy, {}, false);
    EXPECT_FALSE(singles.with_series);
    easy.series = true;
    const SelectionResult both = search.run(flow, easy, {}, false);
    EXPECT_TRUE(both.with_series);
    EXPECT_EQ(found_keys(both), found_keys(singles));
    EXPECT_GT(both.candidates.size(), singles.candidates.size());
    // A pair with a silencer that qualifies alone would be beaten by that
    // one alone (shorter, lower in loss, as large): it is not listed.
    const std::set<Key> alone = found_keys(singles);
    for (const Candidate& c : both.candidates)
        if (c.is_series()) {
            EXPECT_FALSE(alone.contains(key_of(c.parts[0]))) << presentation_free_name(c);
            EXPECT_FALSE(alone.contains(key_of(c.parts[1]))) << presentation_free_name(c);
        }
}

// The fan and room of a planner's NR case: nothing within the plausibility
// limits reaches NR 30, and the explanation names the low bands, what is
// reached there and what is missing, the closest candidate of each family,
// and the limits that stop the others.
TEST(Selection, AnEmptyResultExplainsItself) {
    Requirement r;
    r.source = Spectrum{85, 88, 90, 88, 85, 82, 78, 72};
    r.room = acoustics::Room{3, 2, 50};
    r.target.kind = TargetKind::nr;
    r.target.nr = 30;
    r.limits.apply_defaults();
    CandidateSearch search;
    const SelectionResult result = search.run(8000, r, {}, false);
    ASSERT_TRUE(result.candidates.empty());
    ASSERT_TRUE(result.explanation);
    const Explanation& e = *result.explanation;
    std::set<int> bands;
    for (const Shortfall& s : e.shortfalls) {
        EXPECT_EQ(s.kind, ShortfallKind::nr);
        EXPECT_GT(s.missing, 0);
        // The best level in the room misses the curve by exactly that much.
        EXPECT_NEAR(s.best - s.missing, acoustics::nr_curve(30)[static_cast<std::size_t>(s.band)], 1e-9);
        bands.insert(s.band);
    }
    EXPECT_TRUE(bands.contains(0) && bands.contains(1)) << "63 Hz and 125 Hz";
    // With two in series less is missing, but 63 Hz still is.
    ASSERT_FALSE(e.series_shortfalls.empty());
    EXPECT_EQ(e.series_shortfalls.front().band, 0);
    EXPECT_LT(e.series_shortfalls.front().missing, e.shortfalls.front().missing);
    // The closest are within the limits and miss.
    ASSERT_FALSE(e.closest.empty());
    std::set<CandidateFamily> families;
    for (const Candidate& c : e.closest) {
        EXPECT_LT(c.margin, 0) << c.designation;
        EXPECT_EQ(broken_limit(c, r.limits), "") << c.designation;
        EXPECT_TRUE(families.insert(c.family).second) << "one per family";
    }
    // The limits stop silencers; those beyond the model are counted too.
    EXPECT_GT(e.stopped[static_cast<std::size_t>(LimitKind::pressure_loss)], 0);
    EXPECT_EQ(e.stopped[static_cast<std::size_t>(LimitKind::model)], result.outside_model);
    EXPECT_GT(result.outside_model, 0);

    // A requirement only fast silencers meet: the limit is named as what
    // stops candidates that would meet it.
    Requirement fast;
    fast.insertion_loss[0] = 20;
    fast.limits.inlet_velocity = 2;
    const SelectionResult stopped = search.run(8000, fast, {}, false);
    ASSERT_TRUE(stopped.candidates.empty());
    ASSERT_TRUE(stopped.explanation);
    EXPECT_GT(stopped.explanation->stopped_meeting[static_cast<std::size_t>(LimitKind::inlet_velocity)], 0);

    // Nothing required: nothing to explain, whatever is listed.
    Requirement none;
    none.limits.inlet_velocity = 0.001;
    const SelectionResult empty = search.run(8000, none, {}, false);
    EXPECT_TRUE(empty.candidates.empty());
    EXPECT_FALSE(empty.explanation);
}

// Without the model's limit the fast cylinders of that case would be
// listed as the quietest; judged on their own estimated bore noise they
// fail the NR target by far.
TEST(Selection, FastPlainCylindersFailOnTheirOwnNoise) {
    Requirement r;
    r.source = Spectrum{85, 88, 90, 88, 85, 82, 78, 72};
    r.room = acoustics::Room{3, 2, 50};
    r.target.kind = TargetKind::nr;
    r.target.nr = 30;
    for (double dn : {75.0, 90.0, 110.0}) {
        Candidate c = candidate_of(compute_cylinder(8000, Packing::standard_100, dn, 2500), 1, false);
        ASSERT_GT(c.c0, 230) << dn;
        EXPECT_FALSE(within_model(c)) << dn;
        EXPECT_FALSE(evaluate(c, 8000, r, {})) << dn;
        EXPECT_GT(*c.nr, 60) << dn;
    }
}
