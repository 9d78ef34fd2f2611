// SPDX-License-Identifier: MIT
// Price of one loose splitter (absorbing element without casing) from its
// thickness d, height H and length L, in PVC/PPs and in conductive PPsX.
#pragma once

namespace calc {

struct SplitterPrice {
    double pvc = 0;   // EUR
    double ppsx = 0;  // EUR
};

// Thickness, height and length in mm, each larger than 0.
SplitterPrice single_splitter_price(double d, double h, double l);

}  // namespace calc
