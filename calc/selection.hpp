// SPDX-License-Identifier: MIT
// Selection by requirement: every catalogue silencer computed for one
// volume flow, kept when it meets what the duct must achieve.
//
// The candidates are the catalogue combinations and nothing else: the
// fixed splitter silencer in its four variants (each variant's widths × the
// heights × the lengths), the cylindrical silencer (packings × diameters ×
// lengths) and the silencer with pod (diameters × lengths). Each is
// computed by the same core functions as the panels. What depends on the
// sizes alone (attenuation, outer dimensions, masses, prices) is computed
// once per search object and kept; a new flow recomputes only the
// velocities, the pressure loss and the self-noise.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "acoustics.hpp"
#include "cylindrical.hpp"
#include "pod.hpp"
#include "splitter.hpp"

namespace calc {

enum class CandidateFamily : std::uint8_t { blx, blxv, dmq, dmqk };

// What leaves the silencer may be limited in one of four ways.
enum class TargetKind : std::uint8_t { none, lwa, bands, nr, lpa };

struct Target {
    TargetKind kind = TargetKind::none;
    double lwa = 0;                                // maximum L_WA downstream, dB(A)
    std::array<std::optional<double>, 8> bands{};  // maximum Lw_out per band, dB
    double nr = 0;                                 // maximum NR in the room (needs the room)
    double lpa = 0;                                // maximum L_pA at the listener, dB(A) (needs the room)
};

// Plausibility limits a planner applies without thinking: what a selection
// uses unless they are lifted or changed. Faster air is loud and costly
// long before it is impossible.
inline constexpr double default_max_inlet_velocity = 15;  // m/s
inline constexpr double default_max_gap_velocity = 20;    // m/s
inline constexpr double default_max_pressure_loss = 200;  // Pa

// The calculation holds for air as an incompressible medium: up to about
// Mach 0.3 (0.3 × 343 m/s ≈ 100 m/s). A silencer whose air would be faster,
// at its inlet or in its gaps, is outside the model and never a candidate,
// whatever limits apply.
inline constexpr double model_velocity_limit = 100;  // m/s

// Two silencers one behind the other add their insertion loss, but sound
// that bypasses them through the duct walls caps what a series achieves
// in practice (flanking transmission).
inline constexpr double series_insertion_loss_cap = 50;  // dB per band

struct Limits {
    std::optional<double> pressure_loss;   // Pa
    std::optional<double> inlet_velocity;  // m/s
    std::optional<double> gap_velocity;    // m/s, splitter silencers only
    std::optional<double> width;           // mm, rectangular silencers
    std::optional<double> height;          // mm
    std::optional<double> diameter;        // mm, outer diameter of round silencers
    std::optional<double> length;          // mm
    bool blx = true, dmq = true, dmqk = true;  // the families allowed

    // Sets the plausibility limits that are not set.
    void apply_defaults();
};

// Each part is optional: an empty band, no source, no target, no limit is
// no requirement.
struct Requirement {
    std::array<std::optional<double>, 8> insertion_loss{};  // required De per band, dB
    double reserve = 0;                                     // safety allowance on top, dB
    std::optional<acoustics::Spectrum> source;              // Lw_in entering the silencer, dB
    Target target;
    std::optional<acoustics::Room> room;                    // for NR
    Limits limits;
    // Two catalogue silencers one behind the other as candidates too.
    // The search adds them on its own when no single one qualifies.
    bool series = false;
};

// Sound levels a duct can carry: from far below hearing to far above any
// fan. A level outside is a typing slip (a sign, an exponent), not a
// requirement; the acoustics would turn it into no number at all.
inline constexpr double lowest_level = -50;   // dB
inline constexpr double highest_level = 200;  // dB

// The inputs a search cannot work with, the first one found.
enum class SelectionField : std::uint8_t {
    volume_flow,      // not larger than 0 m³/h
    insertion_loss,   // a band below 0 dB (band index given)
    reserve,          // below 0 dB
    source,           // a band that is no level within [lowest_level, highest_level] (band index given)
    target_lwa,       // the targets' levels likewise
    target_band,      // band index given
    target_nr,        // below 0 or above 200
    target_lpa,
    room_distance,    // not larger than 0 m
    room_directivity, // not larger than 0
    room_constant,    // not larger than 0 m²
    nr_without_room,  // an NR or L_pA target needs the room
    target_without_source,
    limit,            // a limit not larger than 0
    efficiency,       // not within (0, 1]
    hours,            // below 0 or more than a year
    energy_price,     // below 0
};
struct SelectionProblem {
    SelectionField field;
    int band = -1;
};
std::optional<SelectionProblem> check_selection_inputs(double volume_flow, const Requirement& requirement,
                                                       const acoustics::EnergyAssumptions& energy);

struct Candidate {
    CandidateFamily family = CandidateFamily::blx;
    std::uint8_t kind = 0;          // splitter variant 0–3, packing 0–2, variable thickness 0–3
    double b = 0, h = 0;            // rectangular: width and height, mm
    double dn = 0, da = 0;          // round: nominal and outer diameter, mm
    double l = 0;                   // length, mm
    std::string designation;        // type designation ("BLX 200", "DMQ/60", "DMQ-K")
    double c0 = 0;                  // inlet velocity, m/s
    std::optional<double> c_spalt;  // gap velocity, m/s (splitter)
    double dpv = 0;                 // pressure loss, Pa
    std::optional<double> lw;       // self-noise, dB(A)
    // The plain cylindrical silencer has no self-noise value of its own:
    // its lw is the flow noise of its free bore estimated as a straight
    // duct's (VDI 2081), and says so.
    bool lw_estimated = false;
    double noise_velocity = 0;      // the velocity its flow noise follows, m/s (gap, annulus or bore)
    acoustics::Spectrum de{};       // insertion loss per band, dB, unrounded where the core keeps it so
    double m_pvc = 0, m_pps = 0;    // masses, kg
    // Prices (EUR), filled only when asked for.
    double price_plain = 0, price_ppsx = 0, installation_price = 0;
    std::optional<double> price_plain_frames, price_ppsx_frames;  // splitter: with frames

    // Against the requirement: the smallest excess over all given
    // requirements, each with the reserve: dB for the required bands, the
    // target bands, L_WA and L_pA, whole NR points for an NR target; +inf
    // with none. A candidate qualifies only with margin ≥ 0.
    double margin = 0;
    // Per band the smallest excess of the band requirements (required
    // insertion loss, target bands, the NR curve as levels), dB.
    std::array<std::optional<double>, 8> band_margins{};
    std::optional<double> nr_margin;  // against an NR target, whole NR points
    // With a source: what leaves the silencer.
    std::optional<acoustics::Spectrum> self_noise_bands;  // estimated from lw
    std::optional<acoustics::Spectrum> lw_out;
    std::optional<double> lwa_out;
    std::optional<double> nr;   // in the room, with a room: the whole NR curve not exceeded
    std::optional<double> lpa;  // L_pA at the listener, with a room, dB(A)
    std::array<bool, 8> self_noise_dominates{};
    acoustics::EnergyCost energy;
    bool pareto = false;  // no other qualifying candidate is shorter, lower in loss and smaller at once
    // Two silencers in series: the two, in flow direction; the fields above
    // are then the pair's (lengths, losses, masses and prices added, the
    // insertion loss added and capped, the second one's self-noise).
    std::vector<Candidate> parts;
    bool is_series() const { return !parts.empty(); }

    // Cross-section taken up in the duct run, mm²: B·H, or the outer circle.
    double cross_section() const;
    // Outer width and height of the silencer, mm (the outer diameter for round ones).
    double outer_width() const { return da > 0 ? da : b; }
    double outer_height() const { return da > 0 ? da : h; }
};

// Why a search found nothing: what each requirement lacks at best.
enum class ShortfallKind : std::uint8_t { insertion_loss, target_bands, nr, lwa, lpa };
struct Shortfall {
    ShortfallKind kind;
    int band = -1;      // octave band 0–7, -1 for an overall value
    double best = 0;    // the best value reached within the limits (De, Lw_out, Lp or the level)
    double missing = 0; // by how much the best candidate misses it, dB (> 0)
};

// The limits that stop candidates, for the explanation.
enum class LimitKind : std::uint8_t { pressure_loss, inlet_velocity, gap_velocity, size, model };
inline constexpr std::size_t limit_kind_count = 5;

struct Explanation {
    std::vector<Shortfall> shortfalls;         // one silencer alone
    std::vector<Shortfall> series_shortfalls;  // with two in series as well
    // Per family (blx, blxv, dmq, dmqk) the candidate within the limits
    // that misses the requirement by least.
    std::vector<Candidate> closest;
    // How many candidates that would meet the requirement each limit
    // stops, and how many it stops in all.
    std::array<int, limit_kind_count> stopped_meeting{};
    std::array<int, limit_kind_count> stopped{};
};

struct SelectionResult {
    int checked = 0;       // candidates computed
    int faulty = 0;        // candidates the calculation refused (not shown)
    int outside_model = 0; // candidates whose air is faster than the model holds (not shown)
    bool with_series = false;  // series of two were searched as well
    std::vector<Candidate> candidates;  // those that qualify, in catalogue order (series after)
    std::optional<Explanation> explanation;  // when none qualifies and something is required
};

// A computed record as a candidate: its sizes, designation, flow results,
// bands and masses, and its prices when asked for. `kind` is the splitter
// variant or the variable splitter's thickness.
Candidate candidate_of(const SplitterState& s, CandidateFamily family, int kind, bool with_prices);
Candidate candidate_of(const DmqState& s, int packing, bool with_prices);
Candidate candidate_of(const DmqkState& s, bool with_prices);

// Fills in the acoustics, the energy and the margin of a computed
// candidate for the requirement; returns whether it qualifies (limits
// included).
bool evaluate(Candidate& c, double volume_flow, const Requirement& requirement,
              const acoustics::EnergyAssumptions& energy);

// Two catalogue silencers one behind the other, as one candidate.
Candidate series_of(const Candidate& first, const Candidate& second);

// Whether the air of a computed candidate is within the model.
bool within_model(const Candidate& c);

// Marks the candidates that no other one in the list beats on length,
// pressure loss and cross-section at once (equal in all three beats none).
void mark_pareto(std::vector<Candidate>& candidates);

class CandidateSearch {
public:
    CandidateSearch();
    ~CandidateSearch();
    CandidateSearch(const CandidateSearch&) = delete;
    CandidateSearch& operator=(const CandidateSearch&) = delete;

    // Every catalogue candidate for the flow (m³/h), those that qualify.
    // The inputs must have passed check_selection_inputs.
    SelectionResult run(double volume_flow, const Requirement& requirement,
                        const acoustics::EnergyAssumptions& energy, bool with_prices);

    // How many catalogue candidates there are.
    static int catalogue_size();

    // The fields of a catalogue entry at the flow of the last run.
    struct FlowValues {
        double c0 = 0;
        std::optional<double> c_spalt;
        double dpv = 0;
        std::optional<double> lw;
        bool lw_estimated = false;
        double noise_velocity = 0;
        bool computed = false;   // tried at this flow
        bool ok = false;         // computed; false where the calculation refused it
        bool qualifies = false;  // meets the requirement alone
    };

private:
    struct Fixed;
    std::vector<Fixed> fixed_;  // what depends on the sizes alone, in catalogue order
    // The flow fields beside fixed_, at flow_: a run at the same flow (the
    // user typing a requirement) computes none of them again.
    std::vector<FlowValues> flows_;
    double flow_ = std::numeric_limits<double>::quiet_NaN();
    // The catalogue entries that may stand in series: one cross-section
    // each, indices into fixed_.
    std::vector<std::vector<std::size_t>> series_groups_;
    void build();
    Candidate full(std::size_t n, bool with_prices);
    void for_each_series(double volume_flow, const Requirement& r, const acoustics::EnergyAssumptions& energy,
                         bool with_prices,
                         const std::function<void(Candidate&, const Candidate&, const Candidate&, bool)>& take,
                         bool all = false);
    Explanation explain(double volume_flow, const Requirement& r, const acoustics::EnergyAssumptions& energy);
};

}  // namespace calc
