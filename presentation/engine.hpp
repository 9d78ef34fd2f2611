// SPDX-License-Identifier: MIT
// The main window's calculations without the window: the selection of each
// family comes in as plain values (list indexes, free-entry texts, the
// volume-flow text), and every record, result text, proposal cell and
// warning state the window shows comes out.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calc/catalog.hpp"
#include "calc/cylindrical.hpp"
#include "calc/pod.hpp"
#include "calc/proposal.hpp"
#include "calc/silencers.hpp"
#include "calc/splitter.hpp"
#include "presentation/messages.hpp"
#include "presentation/proposal_grids.hpp"
#include "presentation/texts.hpp"

namespace presentation {

// The records and catalogs the panels show.
using calc::DmqkState;
using calc::DmqState;
using calc::Proposal;
using calc::SplitterState;
using calc::default_blx_height_index;
using calc::default_blx_length_index;
using calc::default_blx_variant;
using calc::default_blx_width_index;
using calc::default_blxv_thickness;
using calc::default_dmq_dn_index;
using calc::default_dmq_length_index;
using calc::default_dmq_packing;
using calc::default_dmqk_dn_index;
using calc::default_dmqk_length_index;

// A free-entry text replaces the catalog value while its field is shown.
struct BlxSelection {
    int variant = default_blx_variant;  // blx_typ
    int width_index = default_blx_width_index;
    int height_index = default_blx_height_index;
    int length_index = default_blx_length_index;
    std::optional<std::string> free_height;  // edit_h_blx, when visible
    std::optional<std::string> free_length;  // edit_l_blx, when visible
    bool operator==(const BlxSelection&) const = default;
};

struct DmqSelection {
    int packing = default_dmq_packing;  // dmq_typ
    int dn_index = default_dmq_dn_index;
    int length_index = default_dmq_length_index;
    std::optional<std::string> free_length;  // edit_l_dmq, when visible
    bool operator==(const DmqSelection&) const = default;
};

struct DmqkSelection {
    int dn_index = default_dmqk_dn_index;
    int length_index = default_dmqk_length_index;
    std::optional<std::string> free_length;  // edit_l_dmqk, when visible
    bool operator==(const DmqkSelection&) const = default;
};

struct BlxvSelection {
    int thickness = default_blxv_thickness;  // blxv_typ
    std::string b = "600";                   // edit_b_blxv
    std::string h = "600";                   // edit_h_blxv
    std::string l = "1000";                  // edit_l_blxv
    std::string n = "2";                     // edit_n_kulv
    bool operator==(const BlxvSelection&) const = default;
};

struct Selection {
    std::string volume_flow = "5000";  // Edit_vol
    BlxSelection blx;
    DmqSelection dmq;
    DmqkSelection dmqk;
    BlxvSelection blxv;
};

// What the variable panel shows besides its texts.
struct BlxvView {
    bool gap_warning = false;  // the "maximale Spaltweite" group (Label20 ... Label28)
    bool gap_ok = true;  // results and band box shown, print buttons enabled;
                         // false: Label18/Label19 shown instead
};

// The price and mass lines of a splitter panel, in the order they are written.
struct SplitterCostTexts {
    TextId pvc, pvc_rahmen, ppsx, ppsx_rahmen, installation_price, m_pvc, m_pps;
};

// The result lines of a cylindrical panel (the plain cylindrical silencer
// has no self-noise line; its lw id is not written).
struct CylinderTexts {
    TextId da, c0, dpv, lw, z_dn, z_da, z_l, designation;
    std::array<TextId, 8> bands;
    TextId bp_pps, bp_ppsx, installation_price, m_pvc, m_pps;
};

// The four family panels.
enum class Family { blx, blxv, dmq, dmqk };
inline constexpr int family_count = 4;

// The named sequences of a recalculation, each in the fixed order of the
// window: the three proposal grids (for the volume flow last read), then
// the families.
enum class Steps {
    all,       // every input change: proposal, BLX, DMQ, DMQ-K, variable panel
    catalog,   // the proposal button: proposal, BLX, DMQ, DMQ-K
    families,  // the start-up: BLX, DMQ, DMQ-K
    variable,  // opening the variable panel
    proposal,  // the proposal grids alone
};

// The inputs a family calculation reads from text. A read that fails names
// its input, so that the user learns which field to correct.
enum class Input { none, volume_flow, free_height, free_length, width, height, length, splitter_count };

// Why a family's record and texts do not belong to the inputs now selected:
// the calculation (or the volume-flow read that every family depends on)
// failed. `input` is the field whose text could not be read, with that text;
// Input::none when the fault came from the arithmetic of valid inputs.
struct Failure {
    std::string message;
    Input input = Input::none;
    std::string text;
};

struct FamilyStatus {
    bool calculated = false;         // a calculation of the family has finished at least once
    std::optional<Failure> failure;  // set while the last calculation failed
    // The record and texts belong to the current inputs.
    bool current() const { return calculated && !failure; }
};

class Engine {
public:
    double volume_flow = 0;  // m³/h, shared by all families
    SplitterState BLX;
    SplitterState BLXV;
    DmqState DMQ;
    DmqkState DMQK;
    Texts texts;
    Proposal proposal;
    ProposalGrids proposal_grids;  // the proposal as its window shows it
    BlxvView blxv_view;
    // The last calc_dmqk read a length above 1500 mm: set as soon as the
    // length is read, so it holds even when the calculation fails later.
    bool dmqk_length_warning = false;

    // The volume-flow field changed: reads the text into volume_flow.
    // Returns true when the flow is above the 90000 m³/h limit.
    bool read_volume_flow(std::string_view text);

    // Family recalculations: fill the record in the fixed order of the
    // family and write its texts. A fault ends the calculation at the step
    // where it happens (CalcError); what was written before stays.
    void calc_blx(std::string_view flow_text, const BlxSelection& sel);
    void calc_dmq(std::string_view flow_text, const DmqSelection& sel);
    void calc_dmqk(std::string_view flow_text, const DmqkSelection& sel);
    void calc_blxv(std::string_view flow_text, const BlxvSelection& sel);

    // Runs one of the named sequences. A fault stops it (CalcError); every
    // family it did not reach whose inputs changed then carries the failure
    // too.
    void recalculate(Steps steps, const Selection& sel);
    void recalc_all(const Selection& sel) { recalculate(Steps::all, sel); }

    const FamilyStatus& status(Family f) const { return status_[static_cast<std::size_t>(f)]; }

private:
    template <class Body>
    void calc_family(Family f, Body&& body);
    template <class Run>
    void recalc_families(const Selection& sel, std::initializer_list<Family> families, Run&& run);
    bool computed_for(Family f, const Selection& sel) const;
    double read_input(Input which, std::string_view text);
    void blx_steps(std::string_view flow_text, const BlxSelection& sel);
    void dmq_steps(std::string_view flow_text, const DmqSelection& sel);
    void dmqk_steps(std::string_view flow_text, const DmqkSelection& sel);
    void blxv_steps(std::string_view flow_text, const BlxvSelection& sel);
    void fill_proposal();
    void set_text(TextId id, std::string_view prefix, double value, int precision, int decimals,
                  std::string_view suffix = {});
    void set_text(TextId id, std::string_view text);
    // "BLX 200 - 600 x 600 x 1000": the designation, then up to three sizes.
    void set_designation(TextId id, std::string_view prefix, std::initializer_list<double> sizes);
    void splitter_costs(SplitterState& s, const SplitterCostTexts& t, calc::SplitterMemos& memos);
    void cylinder_texts(const CylinderTexts& t, std::string_view prefix, double dn, double da, double l, double c0,
                        double dpv, const std::array<double, 8>& de, std::optional<double> lw = std::nullopt);
    void cylinder_price_texts(const CylinderTexts& t, double bp_pps, double bp_ppsx, double installation_price);
    void cylinder_mass_texts(const CylinderTexts& t, double m_pvc, double m_pps);
    std::string scratch_;
    // What each panel's sizes alone decide, kept between keystrokes.
    calc::SplitterMemos blx_memos_, blxv_memos_;
    calc::CylinderMemos dmq_memos_;
    calc::PodMemos dmqk_memos_;
    // The number each text shows, where it shows one: a text is written
    // again only when its number changed (every text id always has the same
    // prefix, format and suffix).
    std::array<std::optional<double>, text_count> shown_{};
    // What each designation text shows, by its words and sizes.
    struct DesignationShown {
        std::optional<TextId> id;
        std::string prefix;
        std::array<double, 3> sizes{};
    };
    std::array<DesignationShown, family_count> designations_;
    std::array<FamilyStatus, family_count> status_{};
    std::optional<Failure> last_failure_;  // the failure the running calculation ended with
    Input failed_input_ = Input::none;  // the input being read, while it is read
    std::string failed_text_;
    // The inputs of each family's last finished calculation: a family that a
    // failed sequence did not reach still shows its inputs' results when
    // they did not change.
    std::array<std::string, family_count> computed_flow_;
    BlxSelection computed_blx_;
    DmqSelection computed_dmq_;
    DmqkSelection computed_dmqk_;
    BlxvSelection computed_blxv_;
};

}  // namespace presentation
