// SPDX-License-Identifier: MIT
// The positions of a project computed: each position's silencer (a batch
// case object) run through the same case machinery as the command line's
// batch mode, so that a position shows what a batch line with the same
// object answers. A position whose inputs the calculation refuses is kept,
// marked faulty, with its message.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/acoustics.hpp"
#include "calc/cylindrical.hpp"
#include "calc/pod.hpp"
#include "calc/splitter.hpp"
#include "project/project_file.hpp"

namespace silencer_cli {
struct LineContext;
}

namespace project {

enum class PositionFamily { blx, blxv, dmq, dmqk };

struct ComputedPosition {
    bool ok = false;
    std::string message;     // German: why the position could not be computed (empty when ok)
    std::string message_en;  // the same in English
    std::optional<PositionFamily> family;  // known once the family key was read
    std::string family_key;                // "blx", "blxv", "dmq", "dmqk" as in the file
    std::string designation;               // "BLX 200 - 600 x 600 x 1000"
    double volume_flow = 0;                // m³/h
    // Sizes, mm: rectangular width and height, or round nominal and outer
    // diameter; the length.
    double width = 0, height = 0, diameter = 0, outer_diameter = 0, length = 0;
    double c0 = 0;                  // inlet velocity, m/s
    std::optional<double> c_spalt;  // gap velocity, m/s (splitter silencers)
    double dpv = 0;                 // pressure loss, Pa
    std::optional<double> lw;       // self-noise, dB(A)
    calc::acoustics::Spectrum de{};  // insertion loss per octave band, dB
    double m_pvc = 0, m_pps = 0;     // masses, kg
    bool flow_warning = false;       // volume flow above the window's warning limit
    bool length_warning = false;     // DMQ-K longer than 1500 mm: the fits are unreliable there
    std::vector<std::string> warnings;     // every warning as the batch's JSON lists it (German)
    std::vector<std::string> warnings_en;  // the same warnings in English
    // The family's record as the datasheet draws it.
    calc::SplitterState splitter;
    calc::DmqState dmq;
    calc::DmqkState dmqk;
};

// A position's warnings as one text, as the list's, the schedule's and the
// files' message shows them: each warning as the batch's JSON words it,
// without the blank a panel's warning line may end in, one after the other
// as sentences ("Volumenstrom zu groß. Länge > 1500mm …"). Empty without
// warnings.
std::string joined_warnings(const std::vector<std::string>& warnings);

// The position's silencer object dumped to one JSON line and run as the
// batch runs that line: the same checks, the same results, and for a
// refused position the batch's message. A family that is no silencer
// (propose, levels, splitter-price) and a variable splitter silencer whose
// splitters leave no gap are refused as well.
ComputedPosition compute_position(const Position& position);
std::vector<ComputedPosition> compute_positions(const Project& project);

// Computes positions one after another on one engine, which is made once:
// many positions cost their calculations and little else. Each result is
// the one compute_position gives.
class PositionCalculator {
public:
    PositionCalculator();
    ~PositionCalculator();
    PositionCalculator(const PositionCalculator&) = delete;
    PositionCalculator& operator=(const PositionCalculator&) = delete;

    ComputedPosition compute(const Position& position);

private:
    std::unique_ptr<silencer_cli::LineContext> context_;
    std::string line_;
};

}  // namespace project
