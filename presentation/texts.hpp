// SPDX-License-Identifier: MIT
// Result texts of the main window's family panels. The calculations write
// them; the window only copies them into its labels and band fields.
#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>

namespace presentation {

// The one table of the result texts: each text's id, then the name of the
// window control that shows it (the widget's object name, and the key of
// the text in the command line's JSON). In the order in which each
// family's recalculation writes them.
#define CALC_BLX_TEXTS(X) \
    X(blx_inlet_velocity, "Lab_c0_blx") \
    X(blx_gap_velocity, "Lab_cspalt_blx") \
    X(blx_pressure_loss, "lab_dpv_blx") \
    X(blx_splitter_count, "lab_n_kul") \
    X(blx_self_noise_1, "Lab_lw_mess") \
    X(blx_self_noise_2, "Lab_lw_alt") \
    X(blx_self_noise_3, "Lab_lw_neu") \
    X(blx_self_noise_4, "Lab_lw_schi") \
    X(blx_self_noise, "lab_lw_blx") \
    X(blx_drawing_width, "z_b_blx") \
    X(blx_drawing_height, "z_h_blx") \
    X(blx_drawing_length, "z_l_blx") \
    X(blx_designation, "lab_bezeichnung_blx") \
    X(blx_band_63, "Edit1") \
    X(blx_band_125, "Edit2") \
    X(blx_band_250, "Edit3") \
    X(blx_band_500, "Edit4") \
    X(blx_band_1k, "Edit5") \
    X(blx_band_2k, "Edit6") \
    X(blx_band_4k, "Edit7") \
    X(blx_band_8k, "Edit8") \
    X(blx_price_pvc, "dm_blx") \
    X(blx_price_pvc_frame, "dm_blx_rr_pps") \
    X(blx_price_ppsx, "dm_blx_ppsx") \
    X(blx_price_ppsx_frame, "dm_blx_rr_ppsx") \
    X(blx_installation_price, "dm_montage_blx") \
    X(blx_mass_pvc, "m_PVC_blx") \
    X(blx_mass_pps, "m_PPs_blx")
#define CALC_DMQ_TEXTS(X) \
    X(dmq_outer_diameter, "Lab_da_dmq") \
    X(dmq_inlet_velocity, "Lab_c0_dmq") \
    X(dmq_pressure_loss, "lab_dpv_dmq") \
    X(dmq_drawing_diameter, "z_dn_dmq") \
    X(dmq_drawing_outer_diameter, "z_da_dmq") \
    X(dmq_drawing_length, "z_l_dmq") \
    X(dmq_designation, "lab_bezeichnung_dmq") \
    X(dmq_band_63, "Edit9") \
    X(dmq_band_125, "Edit10") \
    X(dmq_band_250, "Edit11") \
    X(dmq_band_500, "Edit12") \
    X(dmq_band_1k, "Edit13") \
    X(dmq_band_2k, "Edit14") \
    X(dmq_band_4k, "Edit15") \
    X(dmq_band_8k, "Edit16") \
    X(dmq_price_pps, "dm_pps_dmq") \
    X(dmq_price_ppsx, "dm_pvcx_dmq") \
    X(dmq_installation_price, "dm_montage_dmq") \
    X(dmq_mass_pvc, "m_PVC_dmq") \
    X(dmq_mass_pps, "m_PPs_dmq")
#define CALC_DMQK_TEXTS(X) \
    X(dmqk_outer_diameter, "Lab_da_dmqk") \
    X(dmqk_inlet_velocity, "Lab_c0_dmqk") \
    X(dmqk_pressure_loss, "lab_dpv_dmqk") \
    X(dmqk_self_noise, "Lab_lw_dmqk") \
    X(dmqk_drawing_diameter, "z_dn_dmqk") \
    X(dmqk_drawing_outer_diameter, "z_da_dmqk") \
    X(dmqk_drawing_length, "z_l_dmqk") \
    X(dmqk_designation, "lab_bezeichnung_dmqk") \
    X(dmqk_band_63, "Edit17") \
    X(dmqk_band_125, "Edit18") \
    X(dmqk_band_250, "Edit19") \
    X(dmqk_band_500, "Edit20") \
    X(dmqk_band_1k, "Edit21") \
    X(dmqk_band_2k, "Edit22") \
    X(dmqk_band_4k, "Edit23") \
    X(dmqk_band_8k, "Edit24") \
    X(dmqk_price_pps, "dm_pps_dmqk") \
    X(dmqk_price_ppsx, "dm_pvcx_dmqk") \
    X(dmqk_installation_price, "dm_montage_dmqk") \
    X(dmqk_mass_pvc, "m_PVC_dmqk") \
    X(dmqk_mass_pps, "m_PPs_dmqk")
#define CALC_BLXV_TEXTS(X) \
    X(blxv_designation, "lab_bezeichnung_blxv") \
    X(blxv_gap, "Lab_spalt_blxv") \
    X(blxv_price_pvc, "dm_blxv") \
    X(blxv_price_pvc_frame, "dm_blxv_rr_pps") \
    X(blxv_price_ppsx, "dm_blxv_ppsx") \
    X(blxv_price_ppsx_frame, "dm_blxv_rr_ppsx") \
    X(blxv_installation_price, "dm_montage_blxv") \
    X(blxv_mass_pvc, "m_PVC_blxv") \
    X(blxv_mass_pps, "m_PPs_blxv") \
    X(blxv_inlet_velocity, "Lab_c0_blxv") \
    X(blxv_gap_velocity, "Lab_cspalt_blxv") \
    X(blxv_pressure_loss, "lab_dpv_blxv") \
    X(blxv_self_noise, "lab_lw_blxv") \
    X(blxv_band_63, "Edit25") \
    X(blxv_band_125, "Edit26") \
    X(blxv_band_250, "Edit27") \
    X(blxv_band_500, "Edit28") \
    X(blxv_band_1k, "Edit29") \
    X(blxv_band_2k, "Edit30") \
    X(blxv_band_4k, "Edit31") \
    X(blxv_band_8k, "Edit32")

#define CALC_TEXT_ENUM(id, control) id,
enum class TextId : int {
    CALC_BLX_TEXTS(CALC_TEXT_ENUM) CALC_DMQ_TEXTS(CALC_TEXT_ENUM) CALC_DMQK_TEXTS(CALC_TEXT_ENUM)
        CALC_BLXV_TEXTS(CALC_TEXT_ENUM) Count
};
#undef CALC_TEXT_ENUM

inline constexpr int text_count = static_cast<int>(TextId::Count);

// The texts of one family panel: ids first .. last (inclusive).
struct TextRange {
    TextId first;
    TextId last;
};
inline constexpr TextRange blx_text_range{TextId::blx_inlet_velocity, TextId::blx_mass_pps};
inline constexpr TextRange dmq_text_range{TextId::dmq_outer_diameter, TextId::dmq_mass_pps};
inline constexpr TextRange dmqk_text_range{TextId::dmqk_outer_diameter, TextId::dmqk_mass_pps};
inline constexpr TextRange blxv_text_range{TextId::blxv_designation, TextId::blxv_band_8k};

// The control that shows a text ("Lab_c0_blx" for blx_inlet_velocity).
const char* text_name(TextId id);
// The text id of a control name, if it is one of the result texts.
std::optional<TextId> text_id(std::string_view name);
// Price texts ("dm_..."): internal values, shown only to the maker's staff.
bool is_price_text(TextId id);

// The band fields of each panel, 63 Hz ... 8 kHz.
inline constexpr std::array<TextId, 8> blx_band_texts{TextId::blx_band_63, TextId::blx_band_125, TextId::blx_band_250, TextId::blx_band_500,
                                                      TextId::blx_band_1k, TextId::blx_band_2k, TextId::blx_band_4k, TextId::blx_band_8k};
inline constexpr std::array<TextId, 8> dmq_band_texts{TextId::dmq_band_63,  TextId::dmq_band_125, TextId::dmq_band_250,
                                                      TextId::dmq_band_500, TextId::dmq_band_1k, TextId::dmq_band_2k,
                                                      TextId::dmq_band_4k, TextId::dmq_band_8k};
inline constexpr std::array<TextId, 8> dmqk_band_texts{TextId::dmqk_band_63, TextId::dmqk_band_125, TextId::dmqk_band_250,
                                                       TextId::dmqk_band_500, TextId::dmqk_band_1k, TextId::dmqk_band_2k,
                                                       TextId::dmqk_band_4k, TextId::dmqk_band_8k};
inline constexpr std::array<TextId, 8> blxv_band_texts{TextId::blxv_band_63, TextId::blxv_band_125, TextId::blxv_band_250,
                                                       TextId::blxv_band_500, TextId::blxv_band_1k, TextId::blxv_band_2k,
                                                       TextId::blxv_band_4k, TextId::blxv_band_8k};

class Texts {
public:
    const std::string& operator[](TextId id) const { return v_[static_cast<std::size_t>(id)]; }
    std::string& operator[](TextId id) { return v_[static_cast<std::size_t>(id)]; }
    // By control name; an unknown name gives an empty text.
    const std::string& get(std::string_view name) const;

    // The texts a calculation wrote since the last take_written(), whether
    // or not they changed: a window copies these into its fields (a field
    // the user may type into is overwritten only when the calculation
    // writes it).
    void mark_written(TextId id) { written_.set(static_cast<std::size_t>(id)); }
    std::bitset<text_count> take_written() {
        const auto w = written_;
        written_.reset();
        return w;
    }

private:
    std::array<std::string, text_count> v_{};
    std::bitset<text_count> written_;
};

}  // namespace presentation
