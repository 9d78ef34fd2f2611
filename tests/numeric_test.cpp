// SPDX-License-Identifier: MIT
// Numeric helpers: the decimal logarithm with its divisor 2.30259, the power
// function, rounding, the decimal-comma format and reading numbers.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

#include "calc/numeric.hpp"
#include "presentation/messages.hpp"

using namespace calc;

namespace {

// Runs f and returns the fault it raised (or nullopt) and its message.
template <class F>
std::pair<std::optional<Fault>, std::string> fault_of(F&& f) {
    try {
        f();
    } catch (const CalcError& e) {
        return {e.fault(), presentation::message(e)};
    }
    return {std::nullopt, ""};
}

}  // namespace

TEST(Log10, GuardsNonPositiveArguments) {
    EXPECT_EQ(calc::log10(0.0), 0.0);
    EXPECT_EQ(calc::log10(-0.0), 0.0);
    EXPECT_EQ(calc::log10(-5.0), 0.0);
    EXPECT_EQ(calc::log10(1.0), 0.0);
}

TEST(Log10, UsesTheDivisor230259NotLn10) {
    EXPECT_NEAR(10 * calc::log10(2.0), 3.010294, 5e-7);
    EXPECT_NEAR(calc::log10(100.0), 1.999996, 5e-7);
    // The textbook value differs in the sixth decimal: the program's figures
    // rely on the shorter divisor.
    EXPECT_GT(std::fabs(10 * calc::log10(2.0) - 10 * std::log10(2.0)), 5e-6);
    EXPECT_DOUBLE_EQ(calc::log10(1000.0), static_cast<double>(std::log(1000.0L) / 2.30259L));
}

TEST(Power, PowersOfPositiveBases) {
    EXPECT_NEAR(power(10, 0.3), 1.9953, 5e-5);
    EXPECT_EQ(power(10, 0), 1.0);
    EXPECT_DOUBLE_EQ(power(2, -1), 0.5);
    EXPECT_DOUBLE_EQ(power(10, 2), 100.0);
}

TEST(Power, BaseZeroGivesTheMathematicalValueWithoutOutput) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(power(0, 2.5), 0.0);
    EXPECT_EQ(power(0, 0), 1.0);
    EXPECT_EQ(fault_of([] { power(0, -1); }).first, Fault::DivisionByZero);
    // A library that writes to standard output would corrupt the command
    // line's JSON.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(Power, FaultsOfNegativeBasesAndHugeResults) {
    EXPECT_EQ(fault_of([] { power(-2, 0.5); }), std::make_pair(std::optional(Fault::InvalidOperation),
                                                              std::string("Ungültige Gleitkommaoperation")));
    EXPECT_EQ(fault_of([] { power(10, 400); }),
              std::make_pair(std::optional(Fault::Overflow), std::string("Gleitkommaüberlauf")));
}

TEST(RoundEven, HalvesGoToTheEvenNeighbour) {
    struct Case {
        long double x;
        std::int64_t expected;
    };
    for (const Case& c : {Case{0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {3.5L, 4}, {-2.5L, -2}, {-3.5L, -4}, {2.4999L, 2},
                          {2.5001L, 3}, {-0.5L, 0}, {1e15L + 0.5L, 1000000000000000}})
        EXPECT_EQ(round_even(c.x), c.expected) << static_cast<double>(c.x);
}

TEST(RoundEven, OutOfRangeAndNonFiniteAreFaults) {
    clear_fp_faults();
    EXPECT_EQ(fault_of([] { round_even(1e19L); }).first, Fault::InvalidOperation);
    EXPECT_EQ(fault_of([] { round_even(std::numeric_limits<long double>::quiet_NaN()); }).first,
              Fault::InvalidOperation);
}

TEST(RoundToCount, RefusesWhatAnEightBitCountCannotHold) {
    EXPECT_EQ(round_to_count(255.4L), 255);
    EXPECT_EQ(round_to_count(0.4L), 0);
    auto [f, msg] = fault_of([] { round_to_count(256); });
    EXPECT_EQ(f, Fault::CountRange);
    EXPECT_EQ(msg, "'256' ist keine gültige Kulissenanzahl (0 bis 255)");
    EXPECT_EQ(fault_of([] { round_to_count(-1); }).first, Fault::CountRange);
}

TEST(FmtFixed, Table) {
    struct Case {
        long double x;
        int p, d;
        const char* expected;
    };
    const Case cases[] = {
        {600, 4, 0, "600"},
        {2.5L, 4, 0, "3"},  // halves away from zero
        {3.5L, 4, 0, "4"},
        {-2.5L, 4, 0, "-3"},
        {12.34L, 4, 1, "12,3"},
        {2520, 4, 0, "2520"},
        {123.45L, 3, 1, "123,0"},  // the precision cuts the decimal, written as 0
        {1234.5L, 4, 1, "1235,0"},
        {0.04L, 3, 1, "0,0"},
        {-0.04L, 3, 1, "0,0"},  // no minus sign on a value that rounds to 0
        {-0.06L, 3, 1, "-0,1"},
        {0.125L, 5, 2, "0,13"},  // exactly half on the binary value
        {0.0, 5, 1, "0,0"},
        {-0.0, 4, 0, "0"},
        {3.858024691358L, 5, 1, "3,9"},
        {88.6587L, 5, 0, "89"},
        {48.2436L, 3, 1, "48,2"},
        {99.96L, 3, 1, "100,0"},
        {999.96L, 4, 1, "1000,0"},
        {100, 8, 0, "100"},
        {12345678, 8, 0, "12345678"},
        // More integer digits than the precision: scientific notation.
        {123456, 4, 0, "1,235E5"},
        {123450, 4, 0, "1,235E5"},  // an exact half, away from zero
        {123449, 4, 0, "1,234E5"},
        {2520, 3, 1, "2,52E3"},
        {9999.6L, 4, 0, "1,000E4"},  // rounding carries into a fifth digit
        {99999.5L, 5, 0, "1,0000E5"},
        {999999, 3, 0, "1,00E6"},
        {100000, 5, 0, "1,0000E5"},
        {-123456, 4, 0, "-1,235E5"},
        {1e300L, 5, 0, "1,0000E300"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fmt_fixed(c.x, c.p, c.d), c.expected) << static_cast<double>(c.x) << " P" << c.p << " D" << c.d;
}

TEST(FmtFixed, DecidesHalvesOnTheExactBinaryValue) {
    // 0.15 is stored slightly below 0.15, 0.35 slightly below, 2.675 below:
    // a decimal-string rounding would go up, the exact value does not.
    EXPECT_EQ(fmt_fixed(0.15, 3, 1), "0,1");
    EXPECT_EQ(fmt_fixed(0.35, 3, 1), "0,3");
    EXPECT_EQ(fmt_fixed(0.45, 3, 1), "0,5");  // stored slightly above 0.45
    EXPECT_EQ(fmt_fixed(1.05, 3, 1), "1,1");  // slightly above
    EXPECT_EQ(fmt_fixed(2.675, 4, 2), "2,67");
}

// The program's own tables and files write a number whole: where
// fmt_fixed turns to scientific notation, fmt_plain writes the integer
// digits, those beyond the precision as zeros, rounded as fmt_fixed rounds.
TEST(FmtPlain, WritesEveryIntegerDigitWhereFmtFixedWouldUseAnExponent) {
    struct Case {
        long double x;
        int p, d;
        const char* expected;
    };
    const Case cases[] = {
        // Within the precision: exactly fmt_fixed's text.
        {121, 4, 0, "121"},
        {12.34L, 4, 1, "12,3"},
        {-0.04L, 3, 1, "0,0"},
        // Beyond it: whole, no exponent.
        {30283, 15, 0, "30283"},
        {30283, 4, 0, "30280"},  // four significant digits, the fifth a zero
        {30283, 3, 0, "30300"},
        {123450, 4, 0, "123500"},  // an exact half, away from zero
        {-123456, 4, 1, "-123500,0"},
        {9999.6L, 4, 0, "10000"},  // rounding carries into a fifth digit
        {1e20L, 15, 0, "100000000000000000000"},
        {1234567890123456789.0L, 15, 1, "1234567890123460000,0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fmt_plain(c.x, c.p, c.d), c.expected) << static_cast<double>(c.x) << " P" << c.p << " D" << c.d;
        std::string appended = "x";
        append_plain(appended, c.x, c.p, c.d);
        EXPECT_EQ(appended, std::string("x") + c.expected);
    }
    clear_fp_faults();
    EXPECT_EQ(fault_of([] { fmt_plain(std::numeric_limits<double>::infinity(), 5, 0); }).first, Fault::Overflow);
}

TEST(FmtFixed, NeverFormatsNonFiniteValues) {
    clear_fp_faults();
    EXPECT_EQ(fault_of([] { fmt_fixed(std::numeric_limits<double>::infinity(), 5, 0); }).first, Fault::Overflow);
    clear_fp_faults();
    EXPECT_EQ(fault_of([] { fmt_fixed(std::numeric_limits<double>::quiet_NaN(), 5, 0); }).first,
              Fault::InvalidOperation);
}

TEST(StrToFloat, ReadsTheDecimalComma) {
    struct Case {
        const char* text;
        double expected;
    };
    for (const Case& c : {Case{"1,5", 1.5}, {" 7 ", 7}, {"7", 7}, {"-3", -3}, {"+2,25", 2.25}, {"12,5", 12.5},
                          {",5", 0.5}, {"1,", 1}, {"1E3", 1000}, {"2,5e-1", 0.25}, {"1E+2", 100}, {"0", 0},
                          {"1E-5000", 0}, {"5000", 5000}})
        EXPECT_EQ(str_to_float(c.text), c.expected) << c.text;
}

TEST(StrToFloat, RejectsEverythingElseWithTheTextInTheMessage) {
    for (const char* text : {"1.5", "", " ", ",", "abc", "1,2,3", "1 2", "E5", "1E", "inf", "nan", "0x10", "1,5a",
                             "--1", "1e+", "\t7"}) {
        auto [f, msg] = fault_of([&] { str_to_float(text); });
        EXPECT_EQ(f, Fault::Conversion) << text;
        EXPECT_EQ(msg, std::string("'") + text + "' ist kein gültiger Gleitkommawert");
    }
}

TEST(StrToFloat, TooLargeForADoubleOverflowsTooLargeForExtendedIsNoNumber) {
    EXPECT_EQ(fault_of([] { str_to_float("1E400"); }).first, Fault::Overflow);
    EXPECT_EQ(fault_of([] { str_to_float("1E5000"); }).first, Fault::Conversion);
}

TEST(StrToInt, SignAndDigitsOnly) {
    EXPECT_EQ(str_to_int("2"), 2);
    EXPECT_EQ(str_to_int("-7"), -7);
    EXPECT_EQ(str_to_int("+300"), 300);
    EXPECT_EQ(str_to_int("2147483647"), 2147483647);
    EXPECT_EQ(str_to_int("-2147483648"), -2147483647 - 1);
    for (const char* text : {"", "-", "2,0", "1.5", " 2", "2 ", "abc", "2147483648", "99999999999"}) {
        auto [f, msg] = fault_of([&] { str_to_int(text); });
        EXPECT_EQ(f, Fault::IntegerConversion) << text;
        EXPECT_EQ(msg, std::string("'") + text + "' ist kein gültiger Integerwert");
    }
}

TEST(NumericKeyFilter, Table) {
    struct Case {
        const char* text;
        char32_t key;
        std::optional<char32_t> expected;
    };
    const std::optional<char32_t> dropped;
    const Case cases[] = {
        {"12,5", U'.', dropped},  // a second comma is refused ...
        {"12,5", U',', dropped},
        {",", U',', dropped},
        {"12,5", U'7', U'7'},  // ... digits are not
        {"", U'.', U','},       // a point becomes a comma
        {"125", U',', U','},
        {"", U'0', U'0'},
        {"5000", U'9', U'9'},
        {"5000", 8, char32_t{8}},  // backspace
        {"", U'-', dropped},
        {"", U'a', dropped},
        {"", U' ', dropped},
        {"", 13, dropped},  // Enter
        {"", 3, dropped},   // Ctrl+C
        {"", 22, dropped},  // Ctrl+V
        {"", U'ä', dropped},
        {"", U'E', dropped},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numeric_key_filter(c.text, c.key), c.expected) << c.text << " + " << static_cast<unsigned>(c.key);
}

TEST(Checked, ReportsTheFaultThatHappened) {
    volatile double zero = 0;
    volatile double one = 1;
    clear_fp_faults();
    EXPECT_EQ(fault_of([&] { checked(one / static_cast<long double>(zero)); }).first, Fault::DivisionByZero);
    clear_fp_faults();
    EXPECT_EQ(fault_of([&] { checked(zero / static_cast<long double>(zero)); }).first, Fault::InvalidOperation);
    clear_fp_faults();
    // Fits extended, not double: overflow when stored.
    EXPECT_EQ(fault_of([&] { checked(1e300L * 1e300L * one); }).first, Fault::Overflow);
    clear_fp_faults();
    EXPECT_EQ(fault_of([&] { checked(sqrt_checked(-one)); }).first, Fault::InvalidOperation);
    clear_fp_faults();
    EXPECT_EQ(fault_of([&] { ln(zero); }).first, Fault::DivisionByZero);
    clear_fp_faults();
    EXPECT_EQ(checked(one / 4), 0.25);
}

TEST(Checked, AnInfinityAbsorbedLaterInTheExpressionIsStillCaught) {
    // 1 / (1/0 - 1) is 0 in IEEE arithmetic, but the division by zero
    // happened and ends the calculation, whatever the final value.
    volatile double zero = 0;
    clear_fp_faults();
    EXPECT_EQ(fault_of([&] { checked(1.0L / (1.0L / zero - 1.0L)); }).first, Fault::DivisionByZero);
}

TEST(Checked, AFaultClearsTheFlagsForTheNextCalculation) {
    volatile double zero = 0;
    clear_fp_faults();
    fault_of([&] { checked(1.0L / zero); });
    EXPECT_EQ(std::fetestexcept(FE_DIVBYZERO), 0);
    EXPECT_EQ(checked(2.0L), 2.0);
}
