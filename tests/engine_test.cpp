// SPDX-License-Identifier: MIT
// The recalculation as the main window runs it: selection in, records and
// texts out; the fault rule that keeps what was written before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <functional>
#include <random>
#include <vector>

#include "presentation/engine.hpp"
#include "calc/numeric.hpp"

using namespace calc;
using namespace presentation;

namespace {

class EngineTest : public testing::Test {
protected:
    void SetUp() override {
        e.read_volume_flow(sel.volume_flow);
        e.recalc_all(sel);
    }

    // Runs f, expects a CalcError and returns its message.
    template <class F>
    std::string fault_message(F&& f) {
        try {
            f();
        } catch (const CalcError& err) {
            return presentation::message(err);
        }
        ADD_FAILURE() << "no fault";
        return {};
    }

    Engine e;
    Selection sel;
};

}  // namespace

TEST_F(EngineTest, StartUpSplitterPanel) {
    const std::pair<TextId, const char*> texts[] = {
        {TextId::blx_inlet_velocity, "Eintrittsgeschwindigkeit = 3,9 m/s"},
        {TextId::blx_gap_velocity, "Spaltgeschwindigkeit = 11,6 m/s"},
        {TextId::blx_pressure_loss, "Druckverlust = 89 Pa"},
        {TextId::blx_splitter_count, "2 Kulisse(n)"},
        {TextId::blx_self_noise_1, "Eigengeräusch 1 = 0,0 dB(A)"},
        {TextId::blx_self_noise_2, "Eigengeräusch 2 = 45,0 dB(A)"},
        {TextId::blx_self_noise_3, "Eigengeräusch 3 = 42,1 dB(A)"},
        {TextId::blx_self_noise_4, "Eigengeräusch 4 = 49,3 dB(A)"},
        {TextId::blx_self_noise, "Eigengeräusch = 48 dB(A)"},
        {TextId::blx_drawing_width, "600"},
        {TextId::blx_drawing_height, "600"},
        {TextId::blx_drawing_length, "1000"},
        {TextId::blx_designation, "BLX 200 - 600 x 600 x 1000"},
        {TextId::blx_band_63, "3"},
        {TextId::blx_band_125, "9"},
        {TextId::blx_band_250, "20"},
        {TextId::blx_band_500, "29"},
        {TextId::blx_band_1k, "37"},
        {TextId::blx_band_2k, "29"},
        {TextId::blx_band_4k, "20"},
        {TextId::blx_band_8k, "16"},
        {TextId::blx_price_pvc, "BP-PVC,PPs  = 752.- EUR"},
        {TextId::blx_price_pvc_frame, "mit Rahmen = 944.- EUR"},
        {TextId::blx_price_ppsx, "BP-PPsX   = 1471.- EUR"},
        {TextId::blx_price_ppsx_frame, "mit Rahmen = 1697.- EUR"},
        {TextId::blx_installation_price, "Montagepreis = 108.- EUR"},
        {TextId::blx_mass_pvc, "Masse PVC  = 52 kg"},
        {TextId::blx_mass_pps, "Masse PPs  = 40 kg"},
    };
    for (const auto& [id, text] : texts) EXPECT_EQ(e.texts[id], text) << text_name(id);
    EXPECT_EQ(e.texts.get("lab_dpv_blx"), "Druckverlust = 89 Pa");
    EXPECT_EQ(e.texts.get("no_such_label"), "");
}

TEST_F(EngineTest, EveryTextOfEveryPanelIsWrittenAtStartUp) {
    for (int i = 0; i < text_count; ++i) EXPECT_FALSE(e.texts[static_cast<TextId>(i)].empty()) << text_name(static_cast<TextId>(i));
}

// Only the price lines are internal; a name that is no result text has none.
TEST_F(EngineTest, PriceTextsAndUnknownNames) {
    for (TextId id : {TextId::blx_price_pvc_frame, TextId::blxv_price_ppsx, TextId::dmq_price_pps,
                      TextId::dmqk_installation_price})
        EXPECT_TRUE(is_price_text(id)) << text_name(id);
    for (TextId id : {TextId::blx_mass_pvc, TextId::blxv_designation, TextId::dmq_band_63, TextId::dmqk_self_noise})
        EXPECT_FALSE(is_price_text(id)) << text_name(id);
    EXPECT_EQ(text_id("Edit33"), std::nullopt);
    EXPECT_EQ(text_id("Edit32"), TextId::blxv_band_8k);
}

TEST_F(EngineTest, VariantChangeKeepsHeightAndLengthIndexes) {
    sel.blx.variant = 1;
    sel.blx.width_index = 1;  // the width list of 240/75: 630
    e.recalc_all(sel);
    EXPECT_EQ(e.texts[TextId::blx_designation], "BLX 240 - 630 x 600 x 1000");
    EXPECT_EQ(e.BLX.designation, "BLX 240");
    EXPECT_NEAR(e.BLX.dpv, 293.8642, 5e-5);
    EXPECT_NEAR(e.BLX.lw1, 60.3791, 5e-5);
    EXPECT_EQ(e.texts[TextId::blx_self_noise_1], "Eigengeräusch 1 = 60,4 dB(A)");
}

TEST_F(EngineTest, FreeEntriesReplaceTheCatalogValues) {
    sel.blx.free_length = "1234";
    e.recalc_all(sel);
    EXPECT_EQ(e.BLX.l, 1234);
    EXPECT_EQ(e.texts[TextId::blx_drawing_length], "1234");
    sel.blx.free_length.reset();
    sel.blx.length_index = 2;
    e.recalc_all(sel);
    EXPECT_EQ(e.BLX.l, 1500);

    sel.blx.free_height = "401";
    sel.blx.variant = 2;
    sel.blx.width_index = 0;
    sel.blx.length_index = 1;
    e.recalc_all(sel);
    EXPECT_EQ(e.BLX.bp_pvc, 356);
    sel.blx.free_height = "400";
    e.recalc_all(sel);
    EXPECT_EQ(e.BLX.bp_pvc, 351);

    sel.dmq.free_length = "750,5";
    sel.dmqk.free_length = "1500,5";
    e.recalc_all(sel);
    EXPECT_EQ(e.DMQ.l, 750.5);
    EXPECT_EQ(e.texts[TextId::dmq_designation], "DMQ - 315 x 751");
    EXPECT_TRUE(e.dmqk_length_warning);
}

TEST_F(EngineTest, RecordsDescribeTheSelectionNotTheLastProposalRow) {
    e.read_volume_flow("20000");
    sel.volume_flow = "20000";
    e.recalc_all(sel);
    // The proposal rows at 20000 m³/h are other sizes than the selection.
    EXPECT_NE(e.proposal.blx_rows[7].b, e.BLX.b);
    EXPECT_EQ(e.BLX.b, 600);
    EXPECT_EQ(e.BLX.h, 600);
    EXPECT_EQ(e.DMQ.dn, 315);
    EXPECT_EQ(e.DMQ.prefix, "DMQ");
    EXPECT_EQ(e.DMQK.dn, 500);
    EXPECT_EQ(e.DMQK.l, 1000);
}

TEST_F(EngineTest, VolumeFlowLimitIsStrict) {
    EXPECT_FALSE(e.read_volume_flow("90000"));
    EXPECT_TRUE(e.read_volume_flow("90000,01"));
    EXPECT_TRUE(e.read_volume_flow("95000"));
    EXPECT_EQ(e.volume_flow, 95000);  // the value stays
    EXPECT_FALSE(e.read_volume_flow("0"));
}

TEST_F(EngineTest, ZeroFlowComputesEverything) {
    e.read_volume_flow("0");
    sel.volume_flow = "0";
    e.recalc_all(sel);
    EXPECT_EQ(e.texts[TextId::blx_inlet_velocity], "Eintrittsgeschwindigkeit = 0,0 m/s");
    EXPECT_EQ(e.texts[TextId::blx_self_noise], "Eigengeräusch = 0 dB(A)");
    EXPECT_EQ(e.texts[TextId::dmq_pressure_loss], "Druckverlust = 0 Pa");
    EXPECT_EQ(e.proposal_grids.dmq.cell(3, 1), "75");
}

TEST_F(EngineTest, ConversionErrorKeepsEarlierFieldsAndAllTexts) {
    const Texts before = e.texts;
    sel.blx.free_height = "1.5";  // a point is no decimal separator here
    sel.blx.variant = 1;
    sel.blx.width_index = 0;
    EXPECT_EQ(fault_message([&] { e.calc_blx("5000", sel.blx); }), "'1.5' ist kein gültiger Gleitkommawert");
    // Variant and width were set before the height failed ...
    EXPECT_EQ(e.BLX.splitter_thickness, 240);
    EXPECT_EQ(e.BLX.b, 315);
    EXPECT_EQ(e.BLX.h, 600);  // the list value, read before the free text
    // ... the texts all keep their old values.
    for (int i = 0; i < text_count; ++i)
        EXPECT_EQ(e.texts[static_cast<TextId>(i)], before[static_cast<TextId>(i)]);
}

// A value no silencer can have is refused where it is read, with a message
// that says what is wrong; what was written before stays (the catalog
// height before the free one), and no text changes.
TEST_F(EngineTest, ImpossibleInputsAreRefusedWhereTheyAreRead) {
    const Texts before = e.texts;
    struct Case {
        const char* what;
        std::function<void(Selection&)> change;
        std::function<void(Engine&, const Selection&)> run;
        const char* message;
    };
    auto blx = [](Engine& en, const Selection& s) { en.calc_blx(s.volume_flow, s.blx); };
    auto dmq = [](Engine& en, const Selection& s) { en.calc_dmq(s.volume_flow, s.dmq); };
    auto dmqk = [](Engine& en, const Selection& s) { en.calc_dmqk(s.volume_flow, s.dmqk); };
    auto blxv = [](Engine& en, const Selection& s) { en.calc_blxv(s.volume_flow, s.blxv); };
    const Case cases[] = {
        {"negative flow", [](Selection& s) { s.volume_flow = "-5000"; }, blx, negative_flow_text},
        {"negative flow, pod", [](Selection& s) { s.volume_flow = "-0,1"; }, dmqk, negative_flow_text},
        {"negative flow, variable", [](Selection& s) { s.volume_flow = "-1E3"; }, blxv, negative_flow_text},
        {"free height 0", [](Selection& s) { s.blx.free_height = "0"; }, blx, "Die Höhe muss größer als 0 mm sein."},
        {"free height -0", [](Selection& s) { s.blx.free_height = "-0"; }, blx, "Die Höhe muss größer als 0 mm sein."},
        {"free length negative", [](Selection& s) { s.blx.free_length = "-1000"; }, blx,
         "Die Länge muss größer als 0 mm sein."},
        {"cylinder length 0", [](Selection& s) { s.dmq.free_length = "0"; }, dmq, "Die Länge muss größer als 0 mm sein."},
        {"pod length negative", [](Selection& s) { s.dmqk.free_length = "-2000"; }, dmqk,
         "Die Länge muss größer als 0 mm sein."},
        {"variable width 0", [](Selection& s) { s.blxv.b = "0"; }, blxv, "Die Breite muss größer als 0 mm sein."},
        {"variable height negative", [](Selection& s) { s.blxv.h = "-600"; }, blxv,
         "Die Höhe muss größer als 0 mm sein."},
        {"variable length 0", [](Selection& s) { s.blxv.l = "0,0"; }, blxv, "Die Länge muss größer als 0 mm sein."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Selection bad = sel;
        c.change(bad);
        try {
            c.run(e, bad);
            ADD_FAILURE() << "accepted";
        } catch (const CalcError& err) {
            EXPECT_TRUE(err.fault() == Fault::NegativeFlow || err.fault() == Fault::NonPositiveSize) << err.what();
            EXPECT_EQ(presentation::message(err), c.message);
        }
        EXPECT_EQ(e.BLX.h, 600);
        for (int i = 0; i < text_count; ++i) EXPECT_EQ(e.texts[static_cast<TextId>(i)], before[static_cast<TextId>(i)]);
    }
    // The flow read of the window refuses it too; 0 m³/h is a valid flow.
    EXPECT_EQ(fault_message([&] { e.read_volume_flow("-5000"); }), negative_flow_text);
    EXPECT_NO_THROW(e.read_volume_flow("0"));
    EXPECT_NO_THROW(e.read_volume_flow("-0"));
    EXPECT_NO_THROW(e.calc_blx("0", sel.blx));
}

TEST_F(EngineTest, AFaultInOneFamilyEndsRecalcAllThere) {
    Selection bad = sel;
    bad.dmq.free_length = "abc";
    bad.dmqk.dn_index = 3;   // would change the pod panel ...
    bad.blx.length_index = 2;
    EXPECT_EQ(fault_message([&] { e.recalc_all(bad); }), "'abc' ist kein gültiger Gleitkommawert");
    EXPECT_EQ(e.BLX.l, 1500);  // ... the splitter before it was recalculated,
    EXPECT_EQ(e.DMQK.dn, 500);  // the pod silencer after it was not.
    EXPECT_EQ(e.texts[TextId::dmqk_designation], "DMQ-K - 500 x 1000");
    // The next event runs normally.
    e.recalc_all(sel);
    EXPECT_EQ(e.BLX.l, 1000);
}

TEST_F(EngineTest, OverflowDeepInTheCalculation) {
    // A volume flow near the top of the double range: the velocities fit,
    // their squares in the pressure loss do not.
    EXPECT_EQ(fault_message([&] { e.calc_blx("1E300", sel.blx); }), "Gleitkommaüberlauf");
    EXPECT_EQ(e.volume_flow, 1e300);
    EXPECT_GT(e.BLX.c0, 7e296);  // 1e300 / 3600 / 0.36
    EXPECT_EQ(e.texts[TextId::blx_inlet_velocity], "Eintrittsgeschwindigkeit = 3,9 m/s");
}

TEST_F(EngineTest, ListIndexOutsideTheCatalogIsRefused) {
    struct Case {
        BlxSelection blx;
        const char* message;
    };
    BlxSelection wide;
    wide.variant = 3;
    wide.width_index = 6;  // 240/260 has six widths
    BlxSelection none;
    none.height_index = -1;  // no selection
    for (const Case& c : {Case{wide, "Listenindex überschreitet das Maximum (6)"},
                          Case{none, "Listenindex überschreitet das Maximum (-1)"}})
        EXPECT_EQ(fault_message([&] { e.calc_blx("5000", c.blx); }), c.message);
    EXPECT_EQ(fault_message([&] { e.calc_dmq("5000", DmqSelection{1, 20, 1, {}}); }),
              "Listenindex überschreitet das Maximum (20)");
    EXPECT_EQ(fault_message([&] { e.calc_dmqk("5000", DmqkSelection{0, 3, {}}); }),
              "Listenindex überschreitet das Maximum (3)");
}

// A free entry replaces its list: a list with nothing chosen beside it (a
// loaded position's length that no list holds) is not read.
TEST_F(EngineTest, FreeEntryBesideAListWithNothingChosen) {
    BlxSelection blx;
    blx.height_index = blx.length_index = -1;
    blx.free_height = "750";
    blx.free_length = "1234";
    e.calc_blx("5000", blx);
    EXPECT_EQ(e.BLX.h, 750);
    EXPECT_EQ(e.BLX.l, 1234);
    e.calc_dmq("5000", DmqSelection{1, 11, -1, "1234"});
    EXPECT_EQ(e.DMQ.l, 1234);
    e.calc_dmqk("5000", DmqkSelection{0, -1, "2500"});
    EXPECT_EQ(e.DMQK.l, 2500);
    EXPECT_TRUE(e.dmqk_length_warning);
    // Without the free entry, the empty list is the fault it always was.
    EXPECT_EQ(fault_message([&] { e.calc_dmqk("5000", DmqkSelection{0, -1, {}}); }),
              "Listenindex überschreitet das Maximum (-1)");
}

TEST_F(EngineTest, UnknownVariantChangesNothingInTheVariantStep) {
    BlxSelection odd;
    odd.variant = 9;
    e.calc_blx("5000", odd);
    // Geometry of the last variant stays; height and length are read.
    EXPECT_EQ(e.BLX.splitter_thickness, 200);
    EXPECT_EQ(e.BLX.b, 600);
    EXPECT_EQ(e.BLX.designation, "BLX 200");
}

TEST_F(EngineTest, BandValuesAtTheClampsShowAsZeroAndFifty) {
    sel.blx.variant = 3;
    sel.blx.width_index = 0;
    sel.blx.height_index = 0;  // 200
    sel.blx.length_index = 0;  // 500
    e.recalc_all(sel);
    EXPECT_EQ(e.texts[TextId::blx_band_63], "0");
    sel.blx.variant = 0;
    sel.blx.width_index = 1;
    sel.blx.length_index = 4;  // 2500
    e.recalc_all(sel);
    EXPECT_EQ(e.texts[TextId::blx_band_1k], "50");
}

TEST(EngineSequence, TextsAfterAnySequenceEqualAFreshCalculation) {
    // The engine rewrites only what changed; after any sequence of inputs its
    // texts and grids must be those of a fresh engine given the last input.
    std::vector<Selection> steps(8);
    steps[1].volume_flow = "6000";
    steps[2].volume_flow = "60000";  // cylindrical grids not sensible
    steps[3].blx.variant = 3;
    steps[3].blx.width_index = 0;
    steps[4].dmq.packing = 0;
    steps[4].blxv.thickness = 3;
    steps[4].blxv.n = "2";  // gap check fails
    steps[5].volume_flow = "0";
    steps[6].blx.free_height = "1234,5";
    steps[6].dmqk.free_length = "1500,5";
    steps[7] = steps[0];
    Engine running;
    for (const Selection& s : steps) {
        running.read_volume_flow(s.volume_flow);
        running.recalc_all(s);
        Engine fresh;
        fresh.read_volume_flow(s.volume_flow);
        fresh.recalc_all(s);
        for (int i = 0; i < text_count; ++i) {
            const auto id = static_cast<TextId>(i);
            if (!fresh.blxv_view.gap_ok && id >= TextId::blxv_inlet_velocity) continue;  // kept from before on purpose
            EXPECT_EQ(running.texts[id], fresh.texts[id]) << text_name(id) << " at flow " << s.volume_flow;
        }
        for (const Grid* g : {&running.proposal_grids.blx, &running.proposal_grids.dmq, &running.proposal_grids.dmqk}) {
            const Grid& f = g == &running.proposal_grids.blx   ? fresh.proposal_grids.blx
                            : g == &running.proposal_grids.dmq ? fresh.proposal_grids.dmq
                                                               : fresh.proposal_grids.dmqk;
            // The thin separator row and the headerless last column of the
            // pod grid keep the dashes of a not-sensible fill: no fill
            // writes there.
            const bool pod = g == &running.proposal_grids.dmqk;
            for (int r = 0; r < g->rows(); ++r) {
                for (int c = 0; c < g->cols(); ++c) {
                    if (pod && (r == 2 || c == 7)) continue;
                    EXPECT_EQ(g->cell(c, r), f.cell(c, r)) << r << "/" << c;
                }
            }
        }
    }
}

TEST(EngineRandomInput, EveryResultIsACleanValueOrACleanError) {
    // Arbitrary texts and indexes: a calculation either succeeds with texts
    // that hold no NaN or infinity, or ends with one of the known errors.
    std::mt19937 rng(20261213);
    const std::vector<std::string> numbers{"0", "-1", "5000", "90000,5", "1E300", "1E-300", "1E5000", ",", "",
                                           "abc", "600", "0,0001", "2500", "-0", "255", "256", "1500,5", "7"};
    auto pick = [&](const std::vector<std::string>& v) { return v[rng() % v.size()]; };
    auto index = [&] { return static_cast<int>(rng() % 24) - 2; };
    Engine e;
    int succeeded = 0;
    for (int i = 0; i < 3000; ++i) {
        Selection s;
        s.volume_flow = pick(numbers);
        s.blx = {index() % 5, index(), index(), index() % 6, {}, {}};
        if (rng() % 2) s.blx.free_height = pick(numbers);
        if (rng() % 2) s.blx.free_length = pick(numbers);
        s.dmq = {index() % 4, index(), index() % 6, {}};
        if (rng() % 2) s.dmq.free_length = pick(numbers);
        s.dmqk = {index() % 8, index() % 4, {}};
        if (rng() % 2) s.dmqk.free_length = pick(numbers);
        s.blxv = {index() % 5, pick(numbers), pick(numbers), pick(numbers), pick(numbers)};
        try {
            e.read_volume_flow(s.volume_flow);
            e.recalc_all(s);
            ++succeeded;
        } catch (const CalcError& err) {
            EXPECT_FALSE(presentation::message(err).empty());
        }
        for (int t = 0; t < text_count; ++t) {
            const std::string& text = e.texts[static_cast<TextId>(t)];
            EXPECT_EQ(text.find("nan"), std::string::npos) << text;
            EXPECT_EQ(text.find("inf"), std::string::npos) << text;
        }
    }
    EXPECT_GT(succeeded, 0);
}

TEST(EngineWritten, EveryTextACalculationWritesIsReportedChangedOrNot) {
    Engine e;
    e.calc_blxv("5000", BlxvSelection{});
    auto written = e.texts.take_written();
    for (int i = static_cast<int>(blxv_text_range.first); i <= static_cast<int>(blxv_text_range.last); ++i)
        EXPECT_TRUE(written.test(static_cast<std::size_t>(i))) << text_name(static_cast<TextId>(i));
    EXPECT_FALSE(written.test(static_cast<std::size_t>(TextId::blx_band_63)));
    EXPECT_TRUE(e.texts.take_written().none());

    // The same input again: nothing changes, but the band fields count as
    // written, so that a value typed into them is replaced as before.
    e.calc_blxv("5000", BlxvSelection{});
    written = e.texts.take_written();
    EXPECT_TRUE(written.test(static_cast<std::size_t>(TextId::blxv_band_250)));

    // A failed gap check does not write the results.
    BlxvSelection full;
    full.thickness = 3;
    e.calc_blxv("5000", full);
    written = e.texts.take_written();
    EXPECT_TRUE(written.test(static_cast<std::size_t>(TextId::blxv_mass_pvc)));
    EXPECT_FALSE(written.test(static_cast<std::size_t>(TextId::blxv_band_250)));
}

// The length is read before the pod's physics: the warning holds for a
// calculation that fails afterwards, and a failure before the length was
// read clears it.
TEST(EngineWritten, LengthWarningIsKnownOnceTheLengthIsRead) {
    Engine e;
    struct Step {
        const char* flow;
        std::optional<std::string> length;
        bool fails;
        bool warning;
    };
    for (const Step& s : {Step{"5000", std::nullopt, false, false}, {"5000", "1600", false, true},
                          {"1E300", "1600", true, true}, {"abc", "1600", true, false}, {"5000", "1500", false, false}}) {
        bool failed = false;
        try {
            e.calc_dmqk(s.flow, DmqkSelection{0, 1, s.length});
        } catch (const CalcError&) {
            failed = true;
        }
        EXPECT_EQ(failed, s.fails) << s.flow;
        EXPECT_EQ(e.dmqk_length_warning, s.warning) << s.flow << " " << s.length.value_or("catalog");
    }
}

// Whether each family's record belongs to the inputs now selected: a
// failure is remembered with the input it failed at, families that a failed
// sequence did not reach stay current only while their inputs are unchanged,
// and the next finished calculation clears the failure.
TEST(EngineStatus, FailuresAreRememberedPerFamilyWithTheirInput) {
    Engine e;
    for (Family f : {Family::blx, Family::blxv, Family::dmq, Family::dmqk}) EXPECT_FALSE(e.status(f).calculated);
    Selection sel;
    e.read_volume_flow(sel.volume_flow);
    e.recalc_all(sel);
    for (Family f : {Family::blx, Family::blxv, Family::dmq, Family::dmqk}) EXPECT_TRUE(e.status(f).current());

    struct Case {
        const char* what;
        std::function<void(Selection&)> change;
        std::vector<Family> failed;  // the rest stay current
        std::string message;
        Input input;
        std::string text;
    };
    const Case cases[] = {
        {"free height 0: refused in the splitter panel; the others' inputs are unchanged",
         [](Selection& s) { s.blx.free_height = "0"; }, {Family::blx}, "Die Höhe muss größer als 0 mm sein.",
         Input::free_height, "0"},
        {"no splitter: the gap divides by zero, no single field to blame",
         [](Selection& s) { s.blxv.n = "0"; }, {Family::blxv}, "Gleitkommadivision durch Null", Input::none, ""},
        {"a free cylinder length that is no number",
         [](Selection& s) { s.dmq.free_length = "abc"; }, {Family::dmq}, "'abc' ist kein gültiger Gleitkommawert",
         Input::free_length, "abc"},
        {"a splitter count that is no integer", [](Selection& s) { s.blxv.n = "2,5"; }, {Family::blxv},
         "'2,5' ist kein gültiger Integerwert", Input::splitter_count, "2,5"},
        {"a variable width that is no number", [](Selection& s) { s.blxv.b = "1E5000"; }, {Family::blxv},
         "'1E5000' ist kein gültiger Gleitkommawert", Input::width, "1E5000"},
        {"a new flow with a failing splitter: nobody after it has the new flow",
         [](Selection& s) {
             s.volume_flow = "6000";
             s.blx.free_height = "0";
         },
         {Family::blx, Family::dmq, Family::dmqk, Family::blxv}, "Die Höhe muss größer als 0 mm sein.",
         Input::free_height, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Selection bad = sel;
        c.change(bad);
        e.read_volume_flow(bad.volume_flow);
        EXPECT_THROW(e.recalc_all(bad), CalcError);
        for (Family f : {Family::blx, Family::blxv, Family::dmq, Family::dmqk}) {
            const bool failed = std::find(c.failed.begin(), c.failed.end(), f) != c.failed.end();
            const FamilyStatus& st = e.status(f);
            EXPECT_TRUE(st.calculated);
            ASSERT_EQ(st.failure.has_value(), failed) << static_cast<int>(f);
            if (!failed) continue;
            EXPECT_EQ(st.failure->message, c.message);
            EXPECT_EQ(st.failure->input, c.input);
            EXPECT_EQ(st.failure->text, c.text);
        }
        // Back to good inputs: every family current again.
        e.read_volume_flow(sel.volume_flow);
        e.recalc_all(sel);
        for (Family f : {Family::blx, Family::blxv, Family::dmq, Family::dmqk}) EXPECT_TRUE(e.status(f).current());
    }

    // A flow that cannot be read: every family shows another flow.
    EXPECT_THROW(e.read_volume_flow("1E400"), CalcError);
    for (Family f : {Family::blx, Family::blxv, Family::dmq, Family::dmqk}) {
        ASSERT_TRUE(e.status(f).failure);
        EXPECT_EQ(e.status(f).failure->input, Input::volume_flow);
        EXPECT_EQ(e.status(f).failure->text, "1E400");
        EXPECT_EQ(e.status(f).failure->message, "Gleitkommaüberlauf");
    }
    // One family calculated on its own clears only its own failure.
    e.calc_dmq(sel.volume_flow, sel.dmq);
    EXPECT_TRUE(e.status(Family::dmq).current());
    EXPECT_FALSE(e.status(Family::blx).current());
}

// A calculation sees only the faults it raised itself: whatever flags a
// dialog, a driver or a library left raised before it, every operation
// gives what it gives from clean flags.
TEST(EngineStatus, FlagsRaisedBeforeAnOperationAreNotItsFaults) {
    const Selection sel;
    auto dirty = [] { std::feraiseexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW); };
    struct Op {
        const char* name;
        std::function<void(Engine&)> run;
    };
    const Op ops[] = {
        {"read_volume_flow", [&](Engine& e) { e.read_volume_flow(sel.volume_flow); }},
        {"fill_blx", [](Engine& e) { e.proposal.fill_blx(5000, &e.proposal_grids); }},
        {"fill_dmq", [](Engine& e) { e.proposal.fill_dmq(5000, &e.proposal_grids); }},
        {"fill_dmqk", [](Engine& e) { e.proposal.fill_dmqk(5000, &e.proposal_grids); }},
        {"calc_blx", [&](Engine& e) { e.calc_blx(sel.volume_flow, sel.blx); }},
        {"calc_dmq", [&](Engine& e) { e.calc_dmq(sel.volume_flow, sel.dmq); }},
        {"calc_dmqk", [&](Engine& e) { e.calc_dmqk(sel.volume_flow, sel.dmqk); }},
        {"calc_blxv", [&](Engine& e) { e.calc_blxv(sel.volume_flow, sel.blxv); }},
        {"recalc_all", [&](Engine& e) { e.recalc_all(sel); }},
        {"recalculate catalog", [&](Engine& e) { e.recalculate(Steps::catalog, sel); }},
        {"recalculate families", [&](Engine& e) { e.recalculate(Steps::families, sel); }},
        {"recalculate variable", [&](Engine& e) { e.recalculate(Steps::variable, sel); }},
        {"recalculate proposal", [&](Engine& e) { e.recalculate(Steps::proposal, sel); }},
    };
    for (const Op& op : ops) {
        SCOPED_TRACE(op.name);
        Engine clean, dirtied;
        op.run(clean);
        dirty();
        EXPECT_NO_THROW(op.run(dirtied));
        for (int i = 0; i < text_count; ++i)
            EXPECT_EQ(dirtied.texts[static_cast<TextId>(i)], clean.texts[static_cast<TextId>(i)]) << i;
        EXPECT_EQ(dirtied.proposal_grids.dmq.cell(6, 1), clean.proposal_grids.dmq.cell(6, 1));
    }
}

// Each named sequence runs its own steps and no others.
TEST(EngineSteps, EachSequenceRunsItsSteps) {
    struct Case {
        Steps steps;
        bool grids;
        std::vector<Family> families;
    };
    const Case cases[] = {
        {Steps::all, true, {Family::blx, Family::dmq, Family::dmqk, Family::blxv}},
        {Steps::catalog, true, {Family::blx, Family::dmq, Family::dmqk}},
        {Steps::families, false, {Family::blx, Family::dmq, Family::dmqk}},
        {Steps::variable, false, {Family::blxv}},
        {Steps::proposal, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.steps));
        Engine e;
        const Selection sel;
        e.read_volume_flow(sel.volume_flow);
        e.recalculate(c.steps, sel);
        EXPECT_EQ(e.proposal_grids.dmq.cell(1, 1).empty(), !c.grids);
        for (Family f : {Family::blx, Family::blxv, Family::dmq, Family::dmqk}) {
            const bool expected = std::find(c.families.begin(), c.families.end(), f) != c.families.end();
            EXPECT_EQ(e.status(f).calculated, expected) << static_cast<int>(f);
        }
    }
}
