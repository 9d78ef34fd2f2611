// SPDX-License-Identifier: MIT
// The memo of results that depend on the sizes alone: reuse only for the
// same inputs bit for bit, never while a fault flag is raised, nothing kept
// from a calculation that raised one, the oldest entry giving way.
#include <gtest/gtest.h>

#include <cfenv>

#include "calc/memo.hpp"
#include "calc/numeric.hpp"

using calc::Memo;

namespace {

// Runs the memoized "calculation" (which counts its runs and may raise a
// fault flag) and returns the value it left.
struct Counted {
    int runs = 0;
    double value = 0;
    double get(Memo<2, double, 2>& memo, double a, double b, bool raise = false) {
        calc::memoized(
            memo, {a, b},
            [&] {
                ++runs;
                value = a * 10 + b;
                if (raise) std::feraiseexcept(FE_OVERFLOW);
            },
            [&] { return value; }, [&](double kept) { value = kept; });
        return value;
    }
};

}  // namespace

TEST(Memo, ReusesOnlyTheSameInputsWithCleanFlags) {
    calc::clear_fp_faults();
    Memo<2, double, 2> memo;
    Counted c;
    EXPECT_EQ(c.get(memo, 1, 2), 12);
    EXPECT_EQ(c.get(memo, 1, 2), 12);
    EXPECT_EQ(c.runs, 1);
    // 0 and -0 are different inputs.
    c.get(memo, 0.0, 1);
    c.get(memo, -0.0, 1);
    EXPECT_EQ(c.runs, 3);
    // A raised flag forbids reuse: the calculation must run and fail as it would.
    std::feraiseexcept(FE_DIVBYZERO);
    c.get(memo, -0.0, 1);
    EXPECT_EQ(c.runs, 4);
    calc::clear_fp_faults();
}

TEST(Memo, KeepsNothingFromACalculationThatRaisedAFlag) {
    calc::clear_fp_faults();
    Memo<2, double, 2> memo;
    Counted c;
    c.get(memo, 3, 4, true);
    calc::clear_fp_faults();
    c.get(memo, 3, 4);
    EXPECT_EQ(c.runs, 2);
    c.get(memo, 3, 4);
    EXPECT_EQ(c.runs, 2);
}

TEST(Memo, TheOldestEntryGivesWay) {
    calc::clear_fp_faults();
    Memo<2, double, 2> memo;
    Counted c;
    c.get(memo, 1, 0);
    c.get(memo, 2, 0);
    c.get(memo, 1, 0);  // both kept
    EXPECT_EQ(c.runs, 2);
    c.get(memo, 3, 0);  // replaces (1, 0)
    c.get(memo, 2, 0);
    EXPECT_EQ(c.runs, 3);
    EXPECT_EQ(c.get(memo, 1, 0), 10);
    EXPECT_EQ(c.runs, 4);
}
