// SPDX-License-Identifier: MIT
// Size catalogs: the only master data about which sizes exist. Every entry
// is a whole number of millimetres; a size list shows one entry per item in
// this order, so a list index is an index into its catalog.
#pragma once

#include <array>
#include <cstddef>
#include <span>

namespace calc {

// Splitter widths per splitter/gap variant: k times the pitch
// (splitter thickness + gap) of the variant, k = 1 up to the count.
inline constexpr std::array<double, 10> blx_widths_0{300, 600, 900, 1200, 1500, 1800, 2100, 2400, 2700, 3000};
inline constexpr std::array<double, 8> blx_widths_1{315, 630, 945, 1260, 1575, 1890, 2205, 2520};
inline constexpr std::array<double, 7> blx_widths_2{400, 800, 1200, 1600, 2000, 2400, 2800};
inline constexpr std::array<double, 6> blx_widths_3{500, 1000, 1500, 2000, 2500, 3000};

// blx_widths[k] for the variant k = 0..3 of the splitter type group.
inline constexpr std::array<std::span<const double>, 4> blx_widths{
    std::span<const double>(blx_widths_0), std::span<const double>(blx_widths_1),
    std::span<const double>(blx_widths_2), std::span<const double>(blx_widths_3)};

inline constexpr std::array<double, 19> blx_heights{200, 250, 300, 315, 350, 400, 450,  500,  600, 630,
                                                    700, 800, 900, 1000, 1200, 1400, 1600, 1800, 2000};
inline constexpr std::array<double, 5> blx_lengths{500, 1000, 1500, 2000, 2500};

inline constexpr std::array<double, 20> dmq_diameters{75,  90,  110, 125, 140, 160, 180, 200, 225, 250,
                                                      280, 315, 355, 400, 450, 500, 560, 630, 710, 800};
inline constexpr std::array<double, 5> dmq_lengths{500, 1000, 1500, 2000, 2500};

inline constexpr std::array<double, 7> dmqk_diameters{500, 560, 630, 710, 800, 900, 1000};
inline constexpr std::array<double, 3> dmqk_lengths{500, 1000, 1500};

// Last indices, the bounds of the fill and proposal loops.
inline constexpr std::size_t blx_heights_last = blx_heights.size() - 1;
inline constexpr std::size_t dmq_diameters_last = dmq_diameters.size() - 1;
inline constexpr std::size_t dmqk_diameters_last = dmqk_diameters.size() - 1;

// Default selection of the main window (list item indexes).
inline constexpr int default_blx_variant = 0;
inline constexpr int default_blx_width_index = 1;   // 600
inline constexpr int default_blx_height_index = 8;  // 600
inline constexpr int default_blx_length_index = 1;  // 1000
inline constexpr int default_dmq_packing = 1;       // "Standard-100"
inline constexpr int default_dmq_dn_index = 11;     // 315
inline constexpr int default_dmq_length_index = 1;  // 1000
inline constexpr int default_dmqk_dn_index = 0;     // 500
inline constexpr int default_dmqk_length_index = 1; // 1000
inline constexpr int default_blxv_thickness = 1;    // 200 mm

// Item texts of the type groups.
inline constexpr std::array<const char*, 4> blx_variant_texts{"200/100", "240/75", "240/160", "240/260"};
inline constexpr std::array<const char*, 3> dmq_packing_texts{"klein-60", "Standard-100", "groß-140"};
inline constexpr std::array<const char*, 4> blxv_thickness_texts{"100", "200", "240", "300"};

// Octave band centre frequencies in Hz, 63 Hz written as 62.5 (the datasheet
// frequency axis and the pod attenuation use them).
inline constexpr std::array<double, 8> band_hz{62.5, 125, 250, 500, 1000, 2000, 4000, 8000};

// Volume flow above which the main window warns (m³/h).
inline constexpr double volume_flow_limit = 90000;

// The catalog entry at a list index; an index outside the list is refused
// with the list-index error instead of reading outside the catalog.
double catalog_entry(std::span<const double> catalog, long long index);
// Index of an entry in a catalog, or -1.
int catalog_index(std::span<const double> catalog, double value);

}  // namespace calc
