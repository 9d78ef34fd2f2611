// SPDX-License-Identifier: MIT
// Size proposal: candidate sizing, the rows and the three grids that show them.
#include <gtest/gtest.h>

#include "calc/catalog.hpp"
#include "presentation/engine.hpp"
#include "calc/numeric.hpp"
#include "calc/proposal.hpp"

using namespace calc;
using namespace presentation;

namespace {

// Gathers one row's cell texts, column by column, so a whole grid row can be compared with a
// single vector literal. The column count comes from the grid, so the vector is 9 long for the BLX
// and DMQ grids and 8 long for DMQ-K, as the expectations below show.
std::vector<std::string> row(const Grid& g, int r) {
    std::vector<std::string> cells;
    for (int c = 0; c < g.cols(); ++c) cells.push_back(g.cell(c, r));
    return cells;
}

// A proposal with the grids that show it.
struct Filled {
    // Holds the candidate rows and the not-sensible flags that the tests read after a fill.
    Proposal proposal;
    // The three display grids. Each fill gets a pointer to them and writes its cells there.
    ProposalGrids grids;
    // Each wrapper hands the fill this struct's own grids, so repeated fills on one Filled
    // overwrite the same cells.
    void fill_blx(double flow) { proposal.fill_blx(flow, &grids); }
    void fill_dmq(double flow) { proposal.fill_dmq(flow, &grids); }
    void fill_dmqk(double flow) { proposal.fill_dmqk(flow, &grids); }
};

// Runs all three family fills at one flow on a fresh proposal, in the order BLX, DMQ, DMQ-K.
Filled filled(double flow) {
    Filled p;
    p.fill_blx(flow);
    p.fill_dmq(flow);
    p.fill_dmqk(flow);
    return p;
}

using Row = std::vector<std::string>;

}  // namespace

// Expected width, height and splitter count for each BLX design variant at 5000 m³/h. The width is
// n times (thickness + gap). For example, variant 1 is 240/75 and gives 3 * 315 = 945, and variant
// 3 is 240/260 and gives 1 * 500 = 500.
TEST(SizeBlxCandidate, AtFiveThousand) {
    struct Case {
        int variant;
        double b, h;
        int n;
    };
    for (const Case& c : {Case{0, 600, 700, 2}, {1, 945, 900, 3}, {2, 800, 400, 2}, {3, 500, 400, 1}}) {
        // The variant indexes blx_designs directly, so variants 0 to 3 are the table's first four
        // entries.
        const BlxDesign& d = blx_designs[static_cast<std::size_t>(c.variant)];
        const BlxCandidate r = size_blx_candidate(5000, d.thickness, d.gap, d.v);
        // Sized values are compared exactly. Streaming the variant names the failing case.
        EXPECT_EQ(r.b, c.b) << c.variant;
        EXPECT_EQ(r.h, c.h) << c.variant;
        EXPECT_EQ(r.n, c.n) << c.variant;
    }
}

// At zero flow, one splitter already satisfies the splitter-count search, so the width is one
// thickness plus one gap and the height falls to 200.
TEST(SizeBlxCandidate, ZeroFlowStopsAtOneSplitterAndTheSmallestHeight) {
    for (const BlxDesign& d : blx_designs) {
        const BlxCandidate r = size_blx_candidate(0, d.thickness, d.gap, d.v);
        EXPECT_EQ(r.n, 1);
        EXPECT_EQ(r.b, d.thickness + d.gap);
        EXPECT_EQ(r.h, 200);
    }
}

TEST(SizeBlxCandidate, HeightIsTheLargestCatalogHeightStrictlyBelowTheRequiredOne) {
    // A 1 m gap at 0.5 m/s and 900 m³/h (0.25 m³/s) needs exactly 500 mm of
    // height: the catalog height 500 is not strictly below, 450 is.
    BlxCandidate r = size_blx_candidate(900, 0, 1000, 0.5);
    EXPECT_EQ(r.n, 1);
    EXPECT_EQ(r.h, 450);
    // At 901 m³/h the requirement is just over 500 mm, so 500 itself is now strictly below it and
    // is chosen.
    r = size_blx_candidate(901, 0, 1000, 0.5);
    EXPECT_EQ(r.h, 500);
    // The first n with 1.4 B > H_req: 1.4 * 1000 = 1400 is not above 1400.
    r = size_blx_candidate(2520, 0, 1000, 0.5);
    // With n = 2 the open width doubles to 2000 mm and H_req halves to 700 mm. Since 1.4 * 2000 =
    // 2800 exceeds 700, the search stops at two.
    EXPECT_EQ(r.n, 2);
    EXPECT_EQ(r.h, 630);  // H_req 700 for two gaps: 630 < 700 < 800
}

TEST(SizeBlxCandidate, AbsurdFlowsStopAtTheLargestEightBitCount) {
    const BlxCandidate r = size_blx_candidate(1e9, 240, 75, 6.4);
    // The count stops at the cap. The width is then 255 * (240 + 75) = 80325 mm, and the height is
    // 2000, the largest this sizing gives.
    EXPECT_EQ(r.n, blx_candidate_max_splitters);
    EXPECT_EQ(r.b, 255 * 315);
    EXPECT_EQ(r.h, 2000);
    // The proposal still fills its grid without a fault.
    Filled p;
    // Only the BLX fill runs here. Grid row 2 is variant 1 (240/75), and column 3 is its width.
    p.fill_blx(1e9);
    EXPECT_EQ(p.grids.blx.cell(3, 2), "8,033E4");  // 80325 mm in the four-digit format
}

// Full grid contents at 5000 m³/h. Rows 1 to 4 of each grid hold length 1000. An empty row
// follows. The same designs then repeat at 1500, numbered on (5 to 8 for BLX), except that both
// DMQ-K rows are numbered 1. The PD column is padded to three characters (" 60"), and the last,
// headerless column stays empty.
TEST(FillGrids, AtFiveThousand) {
    const Filled p = filled(5000);
    EXPECT_EQ(row(p.grids.blx, 0), (Row{"Nr.", "Typ", "Kul/Spalt", "Breite", "Höhe", "Länge", "De-250", "d-pv", ""}));
    EXPECT_EQ(row(p.grids.blx, 1), (Row{"1", "BLX", "200/100", "600", "700", "1000", "20", "65", ""}));
    EXPECT_EQ(row(p.grids.blx, 2), (Row{"2", "BLX", "240/75", "945", "900", "1000", "30", "58", ""}));
    EXPECT_EQ(row(p.grids.blx, 3), (Row{"3", "BLX", "240/160", "800", "400", "1000", "16", "60", ""}));
    EXPECT_EQ(row(p.grids.blx, 4), (Row{"4", "BLX", "240/260", "500", "400", "1000", "7", "56", ""}));
    EXPECT_EQ(row(p.grids.blx, 5), Row(9, ""));  // the thin separator row
    EXPECT_EQ(row(p.grids.blx, 6)[0], "5");
    EXPECT_EQ(row(p.grids.blx, 9)[0], "8");
    EXPECT_EQ(row(p.grids.blx, 9)[5], "1500");

    EXPECT_FALSE(p.proposal.dmq_not_sensible);
    EXPECT_EQ(row(p.grids.dmq, 0), (Row{"Nr.", "Typ", "PD", "d-N", "d-a", "Länge", "De-250", "d-pv", ""}));
    EXPECT_EQ(row(p.grids.dmq, 1), (Row{"1", "DMQ", " 60", "450", "560", "1000", "7", "3", ""}));
    EXPECT_EQ(row(p.grids.dmq, 2), (Row{"2", "DMQ", "100", "450", "700", "1000", "13", "3", ""}));
    EXPECT_EQ(row(p.grids.dmq, 3), (Row{"3", "DMQ", "140", "450", "750", "1000", "13", "3", ""}));
    EXPECT_EQ(row(p.grids.dmq, 4), Row(9, ""));
    EXPECT_EQ(row(p.grids.dmq, 5), (Row{"5", "DMQ", " 60", "450", "560", "1500", "11", "5", ""}));
    EXPECT_EQ(row(p.grids.dmq, 6), (Row{"6", "DMQ", "100", "450", "700", "1500", "20", "5", ""}));
    EXPECT_EQ(row(p.grids.dmq, 7), (Row{"7", "DMQ", "140", "450", "750", "1500", "20", "5", ""}));

    EXPECT_FALSE(p.proposal.dmqk_not_sensible);
    EXPECT_EQ(row(p.grids.dmqk, 0), (Row{"Nr.", "Typ", "d-N", "d-a", "Länge", "De-250", "d-pv", ""}));
    EXPECT_EQ(row(p.grids.dmqk, 1), (Row{"1", "DMQ-K", "500", "720", "1000", "12", "52", ""}));
    EXPECT_EQ(row(p.grids.dmqk, 2), Row(8, ""));
    EXPECT_EQ(row(p.grids.dmqk, 3), (Row{"1", "DMQ-K", "500", "720", "1500", "17", "60", ""}));

    // The row vectors hold no empty row. Index i shows as grid row i + 1 before the gap and i + 2
    // after it, so dmq_rows[4] is grid row 6 (PD 100, d-a 700).
    EXPECT_EQ(p.proposal.blx_rows[1].variant, 1);
    EXPECT_EQ(p.proposal.blx_rows[1].b, 945);
    EXPECT_EQ(p.proposal.dmq_rows[4].da, 700);
    EXPECT_EQ(p.proposal.dmqk_rows[1].l, 1500);
}

// Recomputes each row through the family's own attenuation and flow calls, in that order, and
// demands exact equality. The shown De-250 is therefore de[2] and d-pv is dpv of the same
// computation.
TEST(FillGrids, TheRowValueIsTheFamilysOwnResultForThatCandidate) {
    const Filled p = filled(5000);
    for (const BlxProposalRow& r : p.proposal.blx_rows) {
        SplitterState s;
        attenuation_blx(s, r.variant, r.h, r.l);
        flow_blx(s, 5000, r.variant, r.b, r.h, r.l);
        EXPECT_EQ(r.de250, s.de[2]);
        EXPECT_EQ(r.dpv, s.dpv);
    }
    for (const DmqProposalRow& r : p.proposal.dmq_rows) {
        DmqState s;
        attenuation_dmq(s, r.dn, r.da, r.l);
        flow_dmq(s, 5000, r.dn, r.l);
        EXPECT_EQ(r.de250, s.de[2]);
        EXPECT_EQ(r.dpv, s.dpv);
    }
}

// The DMQ d-N sits in column 3 and the DMQ-K d-N in column 2, both in the first data row. Zero
// flow gives the 75 bore for DMQ, while DMQ-K stays at 500 both at zero and at 500 m³/h.
TEST(FillGrids, CylindricalBoresForSmallAndLargeFlows) {
    struct Case {
        double flow;
        const char* dmq_dn;
        const char* dmqk_dn;
    };
    for (const Case& c : {Case{500, "160", "500"}, {20000, "800", "1000"}, {0, "75", "500"}}) {
        const Filled p = filled(c.flow);
        EXPECT_EQ(p.grids.dmq.cell(3, 1), c.dmq_dn) << c.flow;
        EXPECT_EQ(p.grids.dmqk.cell(2, 1), c.dmqk_dn) << c.flow;
        EXPECT_FALSE(p.proposal.dmq_not_sensible);
        EXPECT_FALSE(p.proposal.dmqk_not_sensible);
    }
    // Volume flow 0: every splitter variant at one splitter and height 200.
    const Filled p = filled(0);
    // Row 5 is skipped because it is the empty row between the two lengths.
    for (int r : {1, 2, 3, 4, 6, 7, 8, 9}) EXPECT_EQ(p.grids.blx.cell(4, r), "200");
}

// A grid that was filled at 5000 and is then refilled at 60000 must switch to dashes without
// losing its header. The BLX grid is unaffected by the DMQ limits.
TEST(FillGrids, NotSensibleAtSixtyThousandAndBackAgain) {
    Filled p = filled(5000);
    p.fill_dmq(60000);
    p.fill_dmqk(60000);
    p.fill_blx(60000);
    EXPECT_TRUE(p.proposal.dmq_not_sensible);
    EXPECT_TRUE(p.proposal.dmqk_not_sensible);
    EXPECT_EQ(row(p.grids.dmq, 0)[0], "Nr.");  // the header row stays
    for (int r : {1, 2, 3, 5, 6, 7}) EXPECT_EQ(row(p.grids.dmq, r), (Row{" -", " -", " -", " -", " -", " -", " -", " -", ""}));
    // DMQ-K dashes cover all 8 columns, including the headerless last one and the empty row 2. DMQ
    // leaves its ninth column and row 4 blank.
    for (int r : {1, 2, 3}) EXPECT_EQ(row(p.grids.dmqk, r), (Row{" -", " -", " -", " -", " -", " -", " -", " -"}));
    EXPECT_EQ(row(p.grids.dmq, 4), Row(9, ""));
    // The splitter grid is still filled.
    EXPECT_EQ(p.grids.blx.cell(1, 1), "BLX");

    // The next sensible fill overwrites every data cell and hides the labels.
    p.fill_dmq(5000);
    p.fill_dmqk(5000);
    EXPECT_FALSE(p.proposal.dmq_not_sensible);
    EXPECT_FALSE(p.proposal.dmqk_not_sensible);
    // Row 7 is the last DMQ data row at length 1500, and its type cell is written again.
    EXPECT_EQ(p.grids.dmq.cell(1, 7), "DMQ");
    // Column 6 of DMQ-K row 3 is d-pv at length 1500, the same 60 as in the 5000 grid.
    EXPECT_EQ(p.grids.dmqk.cell(6, 3), "60");
    // The cells that no sensible fill writes (the separator row, the
    // headerless last column) lose their dashes with the grid.
    EXPECT_EQ(row(p.grids.dmqk, 2), Row(8, ""));
    for (int r : {1, 3}) EXPECT_EQ(p.grids.dmqk.cell(7, r), "") << r;
}

// Brackets each limit by ±0.1 % of flow on one reused proposal. Each fill sets its own flag afresh
// from the flow it is given.
TEST(FillGrids, NotSensibleBoundaries) {
    // DMQ: 800 + 50 < d_req. d_req(V) = sqrt(V/3600/(11 pi/4)) * 1000.
    const double v850 = 0.85 * 0.85 * 8.639379797371932 * 3600;  // d_req = 850 exactly (nearly)
    Filled p;
    p.fill_dmq(v850 * 0.999);
    EXPECT_FALSE(p.proposal.dmq_not_sensible);
    p.fill_dmq(v850 * 1.001);
    EXPECT_TRUE(p.proposal.dmq_not_sensible);
    // The same construction for DMQ-K, at 1050 mm with its own constant.
    const double v1050 = 1.05 * 1.05 * 5.497787143782138 * 3600;
    p.fill_dmqk(v1050 * 0.999);
    EXPECT_FALSE(p.proposal.dmqk_not_sensible);
    p.fill_dmqk(v1050 * 1.001);
    EXPECT_TRUE(p.proposal.dmqk_not_sensible);
}

TEST(FillGrids, NegativeFlowIsAnInvalidOperationAfterTheSplitterGrid) {
    Engine e;
    // A valid flow and a full recalculation first, so every grid holds cells from 5000.
    e.read_volume_flow("5000");
    e.recalc_all(Selection{});
    // The DMQ cell is copied before the failing run so its survival can be checked.
    const std::string dmq_cell = e.proposal_grids.dmq.cell(3, 1);
    // The flow is assigned directly, not read from text, so recalc_all itself meets the negative
    // value.
    e.volume_flow = -5000;
    try {
        e.recalc_all(Selection{});
        // Reached only if recalc_all returned without throwing.
        FAIL();
    } catch (const CalcError& err) {
        EXPECT_EQ(err.fault(), Fault::InvalidOperation);
    }
    // The BLX grid was refilled from the negative flow and shows the smallest height, so its fill
    // runs before the fault is raised.
    EXPECT_EQ(e.proposal_grids.blx.cell(4, 1), "200");  // written before the fault
    EXPECT_EQ(e.proposal_grids.dmq.cell(3, 1), dmq_cell);  // kept
}
