// Price of one loose splitter (absorbing element without casing) from its
// thickness d, height H and length L, in PVC/PPs and in conductive PPsX.
#pragma once

#include <string>
#include <string_view>

namespace calc {

struct SplitterPrice {
    double pvc = 0;   // EUR
    double ppsx = 0;  // EUR
    std::string text_pvc;   // lab_bp_kulisse
    std::string text_ppsx;  // lab_bp_kulisse_x
};

// The texts are those of the fields Edit_d_kul, Edit_h_kul, Edit_l_kul (mm).
SplitterPrice single_splitter_price(std::string_view d_text, std::string_view h_text, std::string_view l_text);

}  // namespace calc
