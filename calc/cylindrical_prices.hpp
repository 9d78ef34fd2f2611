// SPDX-License-Identifier: MIT
// Prices and masses of the cylindrical silencers DMQ and DMQ-K. The cost
// model works in Deutsche Mark and converts with the fixed rate 1.95583.
#pragma once

#include "cylindrical.hpp"
#include "pod.hpp"

namespace calc {

// The four casing prices (EUR, before surcharge and escalation): variant A
// estimates the outer diameter as dn + 250 mm (standard packing), variant B
// uses the real outer diameter.
struct CasingPrices {
    double a_pps = 0, a_ppsx = 0;
    double b_pps = 0, b_ppsx = 0;
};
CasingPrices casing_prices(double dn, double l, double da);

struct PodPrices {
    double pps = 0, ppsx = 0;
};
PodPrices pod_prices(double di, double l);

double montage_price(double da, double l);

// Wall thickness of the outer tube in metres for an outer diameter in metres.
double wall_pvc(double da_m);
double wall_pps(double da_m);

// Gross prices and installation price of the record; packing type 1 uses
// casing variant A, the others variant B.
void price_dmq(DmqState& s, int packing);
void price_dmqk(DmqkState& s);
void mass_dmq(DmqState& s);
void mass_dmqk(DmqkState& s);

}  // namespace calc
