// SPDX-License-Identifier: MIT
#include "presentation/tooltips.hpp"

#include <array>
#include <utility>

#include "presentation/texts.hpp"

namespace presentation {

namespace {

using Entry = std::pair<std::string_view, const char*>;

// The inputs: the top row, the size lists, the free entries, the radio
// buttons of variant, packing and splitter thickness.
constexpr std::array inputs{
    Entry{"edit_objekt", "Objekt: Bezeichnung des Bauvorhabens, erscheint auf dem Datenblatt"},
    Entry{"Edit_vol", "Volumenstrom durch den Schalldämpfer, m³/h"},
    Entry{"Combo_b_blx", "Breite des Kulissenschalldämpfers (Anschlussmaß), mm"},
    Entry{"Combo_h_blx", "Höhe des Kulissenschalldämpfers (Anschlussmaß), mm"},
    Entry{"Combo_l_blx", "Baulänge des Kulissenschalldämpfers, mm"},
    Entry{"edit_h_blx", "Freie Höhe des Kulissenschalldämpfers außerhalb der Liste, mm"},
    Entry{"edit_l_blx", "Freie Baulänge des Kulissenschalldämpfers außerhalb der Liste, mm"},
    Entry{"Combo_dn_dmq", "Nennweite DN des Rohrschalldämpfers (Anschlussdurchmesser), mm"},
    Entry{"Combo_l_dmq", "Baulänge des Rohrschalldämpfers, mm"},
    Entry{"edit_l_dmq", "Freie Baulänge des Rohrschalldämpfers außerhalb der Liste, mm"},
    Entry{"Combo_dn_dmqk", "Nennweite DN des Rohrschalldämpfers mit Kern (Anschlussdurchmesser), mm"},
    Entry{"Combo_l_dmqk", "Baulänge des Rohrschalldämpfers mit Kern, mm"},
    Entry{"edit_l_dmqk", "Freie Baulänge des Rohrschalldämpfers mit Kern außerhalb der Liste, mm"},
    Entry{"edit_b_blxv", "Breite des variablen Kulissenschalldämpfers, mm"},
    Entry{"edit_h_blxv", "Höhe des variablen Kulissenschalldämpfers, mm"},
    Entry{"edit_l_blxv", "Baulänge des variablen Kulissenschalldämpfers, mm"},
    Entry{"edit_n_kulv", "Anzahl der Kulissen im variablen Kulissenschalldämpfer"},
    Entry{"blx_typ_0", "Kulissendicke 200 mm, Spaltweite 100 mm"},
    Entry{"blx_typ_1", "Kulissendicke 240 mm, Spaltweite 75 mm"},
    Entry{"blx_typ_2", "Kulissendicke 240 mm, Spaltweite 160 mm"},
    Entry{"blx_typ_3", "Kulissendicke 240 mm, Spaltweite 260 mm"},
    Entry{"dmq_typ_0", "Packungsdicke klein: 60 mm Absorber"},
    Entry{"dmq_typ_1", "Packungsdicke Standard: 100 mm Absorber"},
    Entry{"dmq_typ_2", "Packungsdicke groß: 140 mm Absorber"},
    Entry{"blxv_typ_0", "Kulissendicke 100 mm"},
    Entry{"blxv_typ_1", "Kulissendicke 200 mm"},
    Entry{"blxv_typ_2", "Kulissendicke 240 mm"},
    Entry{"blxv_typ_3", "Kulissendicke 300 mm"},
};

// Indexed by a band's offset from its family's 63 Hz id, so index 0 is 63 Hz and index 7 is 8000
// Hz; the order must match the band entries of the text table.
constexpr std::array<const char*, 8> band_tooltips{
    "Einfügungsdämpfung im Oktavband 63 Hz, dB",   "Einfügungsdämpfung im Oktavband 125 Hz, dB",
    "Einfügungsdämpfung im Oktavband 250 Hz, dB",  "Einfügungsdämpfung im Oktavband 500 Hz, dB",
    "Einfügungsdämpfung im Oktavband 1000 Hz, dB", "Einfügungsdämpfung im Oktavband 2000 Hz, dB",
    "Einfügungsdämpfung im Oktavband 4000 Hz, dB", "Einfügungsdämpfung im Oktavband 8000 Hz, dB",
};

// Texts shared by the matching results of several families; result_tooltip returns these same
// pointers for each of them.
const char* inlet_velocity = "Eintrittsgeschwindigkeit: Volumenstrom durch die Anschlussfläche, m/s";
const char* gap_velocity = "Spaltgeschwindigkeit: Volumenstrom durch die freien Spalte zwischen den Kulissen, m/s";
const char* pressure_loss = "Druckverlust bei einer Luftdichte von 1,2 kg/m³, Pa";
const char* self_noise = "A-bewerteter Schallleistungspegel des Strömungsrauschens, dB(A)";
const char* designation = "Typenbezeichnung des gewählten Schalldämpfers";
const char* mass_pvc = "Masse in PVC, kg";
const char* mass_pps = "Masse in PPs, kg";
const char* price = "Listenpreis (intern), €";
const char* installation_price = "Montagepreis (intern), €";
const char* outer_diameter = "Außendurchmesser des Schalldämpfermantels, mm";

// Maps a result id to its tooltip: named ids go through the switch, and the band fields go through
// their position after each family's first band id.
const char* result_tooltip(TextId id) {
    using T = TextId;
    // Results that mean the same in every family fall through to one return, so a new family's id
    // has to be added to each group it belongs to.
    switch (id) {
        case T::blx_inlet_velocity:
        case T::dmq_inlet_velocity:
        case T::dmqk_inlet_velocity:
        case T::blxv_inlet_velocity: return inlet_velocity;
        case T::blx_gap_velocity:
        case T::blxv_gap_velocity: return gap_velocity;
        case T::blx_pressure_loss:
        case T::dmq_pressure_loss:
        case T::dmqk_pressure_loss:
        case T::blxv_pressure_loss: return pressure_loss;
        // Only the BLX panel has a splitter-count result; the variable silencer's count is an
        // input and gets its tooltip from the inputs table.
        case T::blx_splitter_count: return "Anzahl der Kulissen im Kulissenschalldämpfer";
        // The four single-method self-noise values share one text; blx_self_noise below gets the
        // plain self-noise text.
        case T::blx_self_noise_1:
        case T::blx_self_noise_2:
        case T::blx_self_noise_3:
        case T::blx_self_noise_4:
            return "A-bewerteter Schallleistungspegel des Strömungsrauschens nach einem der Schätzverfahren, dB(A)";
        case T::blx_self_noise:
        case T::dmqk_self_noise:
        case T::blxv_self_noise: return self_noise;
        case T::blx_drawing_width: return "Breite in der Maßzeichnung, mm";
        case T::blx_drawing_height: return "Höhe in der Maßzeichnung, mm";
        case T::blx_drawing_length:
        case T::dmq_drawing_length:
        case T::dmqk_drawing_length: return "Baulänge in der Maßzeichnung, mm";
        case T::dmq_drawing_diameter:
        case T::dmqk_drawing_diameter: return "Nennweite DN in der Maßzeichnung, mm";
        case T::dmq_drawing_outer_diameter:
        case T::dmqk_drawing_outer_diameter: return "Außendurchmesser in der Maßzeichnung, mm";
        case T::blx_designation:
        case T::dmq_designation:
        case T::dmqk_designation:
        case T::blxv_designation: return designation;
        case T::dmq_outer_diameter:
        case T::dmqk_outer_diameter: return outer_diameter;
        case T::blxv_gap: return "Spaltweite zwischen den Kulissen, mm";
        case T::blx_mass_pvc:
        case T::dmq_mass_pvc:
        case T::dmqk_mass_pvc:
        case T::blxv_mass_pvc: return mass_pvc;
        case T::blx_mass_pps:
        case T::dmq_mass_pps:
        case T::dmqk_mass_pps:
        case T::blxv_mass_pps: return mass_pps;
        case T::blx_installation_price:
        case T::dmq_installation_price:
        case T::dmqk_installation_price:
        case T::blxv_installation_price: return installation_price;
        // Every list-price id, whatever its material or connection, maps to the one internal price
        // text; the installation prices above have their own text.
        case T::blx_price_pvc:
        case T::blx_price_pvc_frame:
        case T::blx_price_ppsx:
        case T::blx_price_ppsx_frame:
        case T::dmq_price_pps:
        case T::dmq_price_ppsx:
        case T::dmqk_price_pps:
        case T::dmqk_price_ppsx:
        case T::blxv_price_pvc:
        case T::blxv_price_pvc_frame:
        case T::blxv_price_ppsx:
        case T::blxv_price_ppsx_frame: return price;
        // Band ids have no case here and reach the offset search below.
        default: break;
    }
    // The eight bands of each family follow one another from 63 Hz up.
    for (TextId first : {T::blx_band_63, T::dmq_band_63, T::dmqk_band_63, T::blxv_band_63}) {
        // For example, dmq_band_250 lies 24 ids after blx_band_63, so that offset is out of range;
        // it lies 2 after dmq_band_63, which gives the 250 Hz text. A negative offset means the id
        // comes before that family's bands.
        const int offset = static_cast<int>(id) - static_cast<int>(first);
        // Both ends are checked, so an id of another family, or a non-band id, never indexes
        // outside band_tooltips.
        if (offset >= 0 && offset < 8) return band_tooltips[static_cast<std::size_t>(offset)];
    }
    // Reached only by an id that neither a case nor any family's eight bands cover, such as
    // TextId::Count.
    return nullptr;
}

}  // namespace

// Looks in the inputs table first, then treats the name as a result control.
const char* tooltip(std::string_view object_name) {
    // A linear scan by exact name; if an input and a result control ever shared a name, the
    // input's text would win.
    for (const auto& [name, text] : inputs)
        if (name == object_name) return text;
    // For example, "Edit11" gives dmq_band_250 and so the 250 Hz insertion-loss text.
    if (const auto id = text_id(object_name)) return result_tooltip(*id);
    return nullptr;
}

}  // namespace presentation
