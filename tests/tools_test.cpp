// SPDX-License-Identifier: MIT
// The two small tools: level addition and the single splitter price.
#include <gtest/gtest.h>

#include <cfenv>
#include <vector>

#include "calc/numeric.hpp"
#include "presentation/messages.hpp"
#include "presentation/tool_texts.hpp"

using calc::CalcError;
using calc::Fault;
using namespace presentation;

TEST(LevelAddition, EdgeFigures) {
    struct Case {
        std::vector<std::string> levels;
        double total;
        double tol;
        const char* text;
    };
    const Case cases[] = {
        {{"50", "50", "0", "0", "0", "0", "0", "0"}, 53.0103, 5e-5, "53"},
        {{"0", "0", "0", "0", "0", "0", "0", "0"}, 9.5536, 5e-5, "10"},
        {{"60", "60", "60", "60", "60", "60", "60", "60"}, 69.03, 5e-3, "69"},
        {{"80", "70", "0", "0", "0", "0", "0", "0"}, 80.41, 5e-3, "80"},
        {{"80", "70"}, 80.41, 5e-3, "80"},  // missing fields count as 0
        // The short divisor of the logarithm pulls 62.50002 just below the half.
        {{"62,5", "0", "0", "0", "0", "0", "0", "0"}, 62.4999, 5e-5, "62"},
    };
    for (const Case& c : cases) {
        const LevelSum r = add_levels(c.levels);
        EXPECT_NEAR(r.total, c.total, c.tol) << c.levels[0];
        EXPECT_EQ(r.text, c.text);
    }
}

TEST(LevelAddition, Faults) {
    const std::vector<std::string> empty_field{"50", "", "0", "0", "0", "0", "0", "0"};
    try {
        add_levels(empty_field);
        FAIL();
    } catch (const CalcError& e) {
        EXPECT_EQ(presentation::message(e), "'' ist kein gültiger Gleitkommawert");
    }
    const std::vector<std::string> huge{"5000", "0", "0", "0", "0", "0", "0", "0"};
    try {
        add_levels(huge);
        FAIL();
    } catch (const CalcError& e) {
        EXPECT_EQ(e.fault(), Fault::Overflow);
    }
}

TEST(SingleSplitterPrice, EdgeFigures) {
    struct Case {
        const char *d, *h, *l;
        double pvc, ppsx;
    };
    const Case cases[] = {
        {"200", "500", "2000", 449, 866},
        {"240", "1000", "1000", 461, 856},
        {"100", "500", "500", 200, 293},  // charged as 1000 mm of labour
    };
    for (const Case& c : cases) {
        const SplitterPrice p = single_splitter_price(c.d, c.h, c.l);
        EXPECT_EQ(p.pvc, c.pvc) << c.d << " " << c.h << " " << c.l;
        EXPECT_EQ(p.ppsx, c.ppsx);
    }
    const SplitterPrice p = single_splitter_price("200", "500", "2000");
    EXPECT_EQ(p.text_pvc, "BP-PVC,PPs = 449.- EUR");
    EXPECT_EQ(p.text_ppsx, "BP-PPsX = 866.- EUR");
}

TEST(SingleSplitterPrice, LabourBelowOneMetreIsChargedAsOneMetre) {
    // Material shrinks with the length, labour does not below 1000 mm: the
    // price falls only by the material between 1000 and 999; above 1000 the
    // labour grows as well.
    const SplitterPrice a = single_splitter_price("200", "2000", "999");
    const SplitterPrice b = single_splitter_price("200", "2000", "1000");
    const SplitterPrice c = single_splitter_price("200", "2000", "1001");
    EXPECT_LE(a.pvc, b.pvc);
    EXPECT_LE(b.pvc, c.pvc);
    const SplitterPrice one = single_splitter_price("200", "2000", "1");
    const SplitterPrice tiny = single_splitter_price("200", "2000", "0,001");
    EXPECT_GT(tiny.pvc, 0);  // labour of one metre even at almost no length
    EXPECT_EQ(tiny.pvc, one.pvc);
}

TEST(SingleSplitterPrice, LargePricesInScientificForm) {
    const SplitterPrice p = single_splitter_price("300", "100000", "10000");
    EXPECT_GE(p.pvc, 100000);
    EXPECT_NE(p.text_pvc.find("E5"), std::string::npos) << p.text_pvc;
}

TEST(SingleSplitterPrice, Faults) {
    struct Case {
        const char *d, *h, *l;
        const char* message;
    };
    // A size that is not positive is refused, in the order the fields are read.
    for (const Case& c : {Case{"-200", "500", "2000", "Die Kulissendicke muss größer als 0 mm sein."},
                          {"0", "abc", "2000", "Die Kulissendicke muss größer als 0 mm sein."},
                          {"200", "-500", "2000", "Die Kulissenhöhe muss größer als 0 mm sein."},
                          {"200", "500", "-1", "Die Kulissenlänge muss größer als 0 mm sein."},
                          {"200", "500", "0", "Die Kulissenlänge muss größer als 0 mm sein."},
                          {"200", "", "2000", "'' ist kein gültiger Gleitkommawert"},
                          {"200", "500", "2.000", "'2.000' ist kein gültiger Gleitkommawert"}}) {
        try {
            single_splitter_price(c.d, c.h, c.l);
            ADD_FAILURE() << c.d;
        } catch (const CalcError& e) {
            EXPECT_EQ(presentation::message(e), c.message);
        }
    }
}

// The tools start from clean flags too: flags raised before them are not
// their faults.
TEST(ToolsFlags, RaisedFlagsBeforeAToolAreNotItsFaults) {
    const std::vector<std::string> levels{"50", "50", "0", "0", "0", "0", "0", "0"};
    const LevelSum clean_sum = add_levels(levels);
    const SplitterPrice clean_price = single_splitter_price("200", "500", "2000");
    std::feraiseexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    EXPECT_EQ(add_levels(levels).text, clean_sum.text);
    std::feraiseexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    EXPECT_EQ(single_splitter_price("200", "500", "2000").text_pvc, clean_price.text_pvc);
}
