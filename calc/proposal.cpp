#include "proposal.hpp"

#include <cstring>

#include "catalog.hpp"
#include "numeric.hpp"

namespace calc {

namespace {

template <std::size_t N>
void set_headers(Grid& g, const std::array<const char*, N>& headers) {
    for (std::size_t c = 0; c < N; ++c) g.set_text(static_cast<int>(c), 0, headers[c]);
}

constexpr std::array<const char*, 8> blx_headers{"Nr.", "Typ", "Kul/Spalt", "Breite", "Höhe", "Länge", "De-250", "d-pv"};
constexpr std::array<const char*, 8> dmq_headers{"Nr.", "Typ", "PD", "d-N", "d-a", "Länge", "De-250", "d-pv"};
constexpr std::array<const char*, 7> dmqk_headers{"Nr.", "Typ", "d-N", "d-a", "Länge", "De-250", "d-pv"};

constexpr std::array<const char*, 9> row_numbers{"0", "1", "2", "3", "4", "5", "6", "7", "8"};

// " -" in columns 0..7 of the given rows: no sensible size for this flow.
void dash_rows(Grid& g, std::initializer_list<int> rows) {
    for (int r : rows)
        for (int c = 0; c < 8; ++c) g.set_text(c, r, " -");
}

// Empties a cell that shows something: the cells that a sensible fill does
// not write lose the dashes of an earlier not-sensible one.
void blank(Grid& g, int col, int row) {
    if (!g.cell(col, row).empty()) g.set_text(col, row, "");
}

}  // namespace

// Kept out of line: inlined, GCC 12 warns falsely about the string copy.
__attribute__((noinline)) void Grid::set_text(int col, int row, std::string_view text) {
    const std::size_t i = index(col, row);
    shown_[i].reset();
    cells_[i].assign(text);
}

void Grid::set_number(int col, int row, double value) {
    const std::size_t i = index(col, row);
    if (shown_[i] && std::memcmp(&*shown_[i], &value, sizeof value) == 0) return;
    check_formattable(value);  // a fault leaves the cell as it was
    std::string& cell = cells_[i];
    cell.clear();
    append_fixed(cell, value, 4, 0);
    shown_[i] = value;
}

BlxCandidate size_blx_candidate(double volume_flow, double thickness, double gap, double v) {
    int n = 1;
    double b = 0;
    double h_req = 0;
    for (;; ++n) {
        // Height at which n gaps carry the flow at the design gap velocity.
        h_req = static_cast<double>((volume_flow / 3600.0L) / (n * static_cast<real>(gap) / 1000.0L) / v * 1000.0L);
        b = static_cast<double>(n * (static_cast<real>(thickness) + gap));
        if (1.4L * b > h_req || n == blx_candidate_max_splitters) break;
    }
    double h = blx_heights[0];
    for (std::size_t i = 0; i <= blx_heights_last; ++i)
        if (blx_heights[i] < h_req) h = blx_heights[i];
    return {b, h, n};
}

void Proposal::fill_grid_blx(double volume_flow) {
    clear_fp_faults();
    set_headers(grid_blx, blx_headers);
    static constexpr std::array<double, 2> lengths{1000, 1500};
    for (std::size_t block = 0; block < 2; ++block) {
        const double l = lengths[block];
        for (int variant = 0; variant < 4; ++variant) {
            const BlxDesign& d = blx_designs[static_cast<std::size_t>(variant)];
            const int row = static_cast<int>(block) * 5 + 1 + variant;
            const int nr = static_cast<int>(block) * 4 + 1 + variant;
            const BlxCandidate c = size_blx_candidate(volume_flow, d.thickness, d.gap, d.v);
            attenuation_blx(scratch_blx_, variant, c.h, l);
            flow_blx(scratch_blx_, volume_flow, variant, c.b, c.h, l);
            grid_blx.set_text(0, row, row_numbers[nr]);
            grid_blx.set_text(1, row, "BLX");
            grid_blx.set_text(2, row, d.text);
            grid_blx.set_number(3, row, c.b);
            grid_blx.set_number(4, row, c.h);
            grid_blx.set_number(5, row, l);
            grid_blx.set_number(6, row, scratch_blx_.de[2]);
            grid_blx.set_number(7, row, scratch_blx_.dpv);
            blx_rows[static_cast<std::size_t>(nr - 1)] = {variant, c.b, c.h, l, scratch_blx_.de[2], scratch_blx_.dpv};
        }
    }
}

void Proposal::fill_grid_dmq(double volume_flow) {
    clear_fp_faults();
    dmq_info = false;
    set_headers(grid_dmq, dmq_headers);
    // Bore for an inlet velocity of 11 m/s (11 pi/4 = 8.6393...).
    const double d_req =
        checked(sqrt_checked(volume_flow / 3600.0L / 8.639379797371932L) * 1000.0L);
    if (dmq_diameters[dmq_diameters_last] + 50 < d_req) {
        dash_rows(grid_dmq, {1, 2, 3, 5, 6, 7});
        dmq_info = true;
        return;
    }
    double dn = dmq_diameters[0];
    for (std::size_t i = 0; i <= dmq_diameters_last; ++i)
        if (dmq_diameters[i] < d_req + 50.0L) dn = dmq_diameters[i];

    static constexpr std::array<const char*, 3> pd{" 60", "100", "140"};
    std::array<std::array<double, 8>, 3> coefficients{};
    static constexpr std::array<double, 2> lengths{1000, 1500};
    for (std::size_t block = 0; block < 2; ++block) {
        const double l = lengths[block];
        for (int type = 0; type < 3; ++type) {
            const int row = static_cast<int>(block) * 4 + 1 + type;
            const double da = outer_diameter_dmq(scratch_dmq_, type, dn);
            // Both lengths of a packing share the band coefficients.
            if (block == 0) coefficients[static_cast<std::size_t>(type)] = dmq_band_coefficients(dn, da);
            attenuation_dmq(scratch_dmq_, coefficients[static_cast<std::size_t>(type)], dn, l);
            // The pressure loss does not depend on the packing.
            if (type == 0) flow_dmq(scratch_dmq_, volume_flow, dn, l);
            grid_dmq.set_text(0, row, row_numbers[row]);
            grid_dmq.set_text(1, row, "DMQ");
            grid_dmq.set_text(2, row, pd[static_cast<std::size_t>(type)]);
            grid_dmq.set_number(3, row, dn);
            grid_dmq.set_number(4, row, da);
            grid_dmq.set_number(5, row, l);
            grid_dmq.set_number(6, row, scratch_dmq_.de[2]);
            grid_dmq.set_number(7, row, scratch_dmq_.dpv);
            dmq_rows[block * 3 + static_cast<std::size_t>(type)] = {type, dn, da, l, scratch_dmq_.de[2],
                                                                   scratch_dmq_.dpv};
        }
    }
}

void Proposal::fill_grid_dmqk(double volume_flow) {
    clear_fp_faults();
    dmqk_info = false;
    set_headers(grid_dmqk, dmqk_headers);
    // Bore for an inlet velocity of 7 m/s (7 pi/4 = 5.4977...).
    const double d_req =
        checked(sqrt_checked(volume_flow / 3600.0L / 5.497787143782138L) * 1000.0L);
    if (dmqk_diameters[dmqk_diameters_last] + 50 < d_req) {
        dash_rows(grid_dmqk, {1, 2, 3});
        dmqk_info = true;
        return;
    }
    double dn = dmqk_diameters[0];
    for (std::size_t i = 0; i <= dmqk_diameters_last; ++i)
        if (dmqk_diameters[i] < d_req + 50.0L) dn = dmqk_diameters[i];

    // The separator row and the last column belong to no size.
    for (int c = 0; c < 8; ++c) blank(grid_dmqk, c, 2);
    blank(grid_dmqk, 7, 1);
    blank(grid_dmqk, 7, 3);

    static constexpr std::array<double, 2> lengths{1000, 1500};
    const double da = dn + 220;
    const double di = static_cast<double>(0.6L * dn);
    const std::array<DmqkBand, 8> bands = dmqk_band_coefficients(dn, da, di);
    for (std::size_t block = 0; block < 2; ++block) {
        const double l = lengths[block];
        const int row = block == 0 ? 1 : 3;
        attenuation_dmqk(scratch_dmqk_, bands, dn, di, l);
        flow_dmqk(scratch_dmqk_, volume_flow, dn, di, l);
        grid_dmqk.set_text(0, row, "1");
        grid_dmqk.set_text(1, row, "DMQ-K");
        grid_dmqk.set_number(2, row, dn);
        grid_dmqk.set_number(3, row, da);
        grid_dmqk.set_number(4, row, l);
        grid_dmqk.set_number(5, row, scratch_dmqk_.de[2]);
        grid_dmqk.set_number(6, row, scratch_dmqk_.dpv);
        dmqk_rows[block] = {dn, da, l, scratch_dmqk_.de[2], scratch_dmqk_.dpv};
    }
}

}  // namespace calc
