// Result texts of the main window's family panels, keyed by the control
// that shows them. The calculations write them; the window only copies
// them into its labels and band fields.
#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>

namespace presentation {

// In the order in which each family's recalculation writes them.
#define CALC_BLX_TEXTS(X)                                                                                  \
    X(Lab_c0_blx) X(Lab_cspalt_blx) X(lab_dpv_blx) X(lab_n_kul) X(Lab_lw_mess) X(Lab_lw_alt) X(Lab_lw_neu) \
    X(Lab_lw_schi) X(lab_lw_blx) X(z_b_blx) X(z_h_blx) X(z_l_blx) X(lab_bezeichnung_blx) X(Edit1) X(Edit2) \
    X(Edit3) X(Edit4) X(Edit5) X(Edit6) X(Edit7) X(Edit8) X(dm_blx) X(dm_blx_rr_pps) X(dm_blx_ppsx)         \
    X(dm_blx_rr_ppsx) X(dm_montage_blx) X(m_PVC_blx) X(m_PPs_blx)
#define CALC_DMQ_TEXTS(X)                                                                                  \
    X(Lab_da_dmq) X(Lab_c0_dmq) X(lab_dpv_dmq) X(z_dn_dmq) X(z_da_dmq) X(z_l_dmq) X(lab_bezeichnung_dmq)   \
    X(Edit9) X(Edit10) X(Edit11) X(Edit12) X(Edit13) X(Edit14) X(Edit15) X(Edit16) X(dm_pps_dmq)           \
    X(dm_pvcx_dmq) X(dm_montage_dmq) X(m_PVC_dmq) X(m_PPs_dmq)
#define CALC_DMQK_TEXTS(X)                                                                                 \
    X(Lab_da_dmqk) X(Lab_c0_dmqk) X(lab_dpv_dmqk) X(Lab_lw_dmqk) X(z_dn_dmqk) X(z_da_dmqk) X(z_l_dmqk)     \
    X(lab_bezeichnung_dmqk) X(Edit17) X(Edit18) X(Edit19) X(Edit20) X(Edit21) X(Edit22) X(Edit23) X(Edit24) \
    X(dm_pps_dmqk) X(dm_pvcx_dmqk) X(dm_montage_dmqk) X(m_PVC_dmqk) X(m_PPs_dmqk)
#define CALC_BLXV_TEXTS(X)                                                                                 \
    X(lab_bezeichnung_blxv) X(Lab_spalt_blxv) X(dm_blxv) X(dm_blxv_rr_pps) X(dm_blxv_ppsx)                 \
    X(dm_blxv_rr_ppsx) X(dm_montage_blxv) X(m_PVC_blxv) X(m_PPs_blxv) X(Lab_c0_blxv) X(Lab_cspalt_blxv)     \
    X(lab_dpv_blxv) X(lab_lw_blxv) X(Edit25) X(Edit26) X(Edit27) X(Edit28) X(Edit29) X(Edit30) X(Edit31)   \
    X(Edit32)

#define CALC_TEXT_ENUM(name) name,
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
inline constexpr TextRange blx_text_range{TextId::Lab_c0_blx, TextId::m_PPs_blx};
inline constexpr TextRange dmq_text_range{TextId::Lab_da_dmq, TextId::m_PPs_dmq};
inline constexpr TextRange dmqk_text_range{TextId::Lab_da_dmqk, TextId::m_PPs_dmqk};
inline constexpr TextRange blxv_text_range{TextId::lab_bezeichnung_blxv, TextId::Edit32};

// Control name of a text ("Lab_c0_blx").
const char* text_name(TextId id);
// The text id of a control name, if it is one of the result texts.
std::optional<TextId> text_id(std::string_view name);
// Price texts ("dm_..."): internal values, shown only to the maker's staff.
bool is_price_text(TextId id);

// The band fields of each panel, 63 Hz ... 8 kHz.
inline constexpr std::array<TextId, 8> blx_band_texts{TextId::Edit1, TextId::Edit2, TextId::Edit3, TextId::Edit4,
                                                      TextId::Edit5, TextId::Edit6, TextId::Edit7, TextId::Edit8};
inline constexpr std::array<TextId, 8> dmq_band_texts{TextId::Edit9,  TextId::Edit10, TextId::Edit11,
                                                      TextId::Edit12, TextId::Edit13, TextId::Edit14,
                                                      TextId::Edit15, TextId::Edit16};
inline constexpr std::array<TextId, 8> dmqk_band_texts{TextId::Edit17, TextId::Edit18, TextId::Edit19,
                                                       TextId::Edit20, TextId::Edit21, TextId::Edit22,
                                                       TextId::Edit23, TextId::Edit24};
inline constexpr std::array<TextId, 8> blxv_band_texts{TextId::Edit25, TextId::Edit26, TextId::Edit27,
                                                       TextId::Edit28, TextId::Edit29, TextId::Edit30,
                                                       TextId::Edit31, TextId::Edit32};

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
