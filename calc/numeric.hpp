// SPDX-License-Identifier: MIT
// Numeric helpers shared by every calculation of the program.
//
// All formulas work on binary floating point: stored values (records,
// catalogs, named variables) are 64-bit doubles, while the intermediate
// results of one expression are carried at 80-bit extended precision
// (`long double` on x86-64) and rounded to double when they are stored.
// Literal constants in the formulas are therefore written as long double
// literals (suffix L).
//
// Faults: a text that is no number, a division by zero, an invalid
// operation (logarithm or square root of a negative number, 0/0) and an
// overflow each end the running calculation with a CalcError. The error is
// data: the kind of fault and the text it is about; the words the user
// reads are the presentation's. Every value that is stored into a record
// goes through `checked`, which looks at both the value and the
// floating-point status flags, so that no NaN or infinity is ever stored
// or shown.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace calc {

using real = long double;

enum class Fault {
    Conversion,         // text() is no number
    IntegerConversion,  // text() is no whole number
    DivisionByZero,
    InvalidOperation,
    Overflow,
    ListIndex,          // text() is a list index beyond the last entry
    CountRange,         // text() is a splitter count outside what the 8-bit count holds
    NegativeFlow,       // a volume flow below 0 m³/h
    NonPositiveSize,    // size() is not larger than 0 mm
};

// The size a NonPositiveSize fault is about.
enum class Size {
    none,
    width,
    height,
    length,
    nominal_diameter,
    splitter_thickness,
    splitter_height,
    splitter_length,
};

class CalcError : public std::exception {
public:
    explicit CalcError(Fault fault, std::string text = {}, Size size = Size::none)
        : fault_(fault), size_(size), text_(std::move(text)) {}
    Fault fault() const noexcept { return fault_; }
    // The text the fault is about, whole (it may hold a NUL character):
    // the text that could not be read, the list index, the count.
    const std::string& text() const noexcept { return text_; }
    Size size() const noexcept { return size_; }
    // The kind of fault in plain English, for logs and failed checks; the
    // user reads the presentation's message.
    const char* what() const noexcept override;

private:
    Fault fault_;
    Size size_;
    std::string text_;
};

[[noreturn]] void fail(Fault fault, std::string_view text = {});
[[noreturn]] void fail_list_index(long long index);

// The checks of the physical inputs: a volume flow is not negative (0 m³/h
// is a valid, if idle, duct), a size is larger than 0 mm.
void check_flow(double volume_flow);
void check_size(double mm, Size which);

// Clears the floating-point status flags. Every top-level operation (a
// family recalculation, a proposal fill, a tool calculation) starts with it.
void clear_fp_faults() noexcept;

// Rounds an extended intermediate to double and checks it: a non-finite
// result or a raised division-by-zero / invalid / overflow flag ends the
// calculation with the matching error. Kept out of line so that the value
// is computed before the flags are read.
double checked(real value);

// Whether a division by zero, an invalid operation or an overflow raised its
// flag since the flags were last cleared.
bool fp_faults_raised() noexcept;

// Ends the calculation if an earlier operation raised a fault flag: for
// intermediate tables that are not stored one value at a time.
void check_fp_faults();

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
// A value outside the 64-bit range is an invalid operation.
std::int64_t round_even(real x);
// The same, converted back to double for storing in a double field.
double round_to_double(real x);
// Rounds to a splitter count for an 8-bit field; anything outside 0..255
// is refused instead of wrapping around.
std::uint8_t round_to_count(real x);

// Decimal logarithm: ln(x) / 2.30259 (not ln 10), 0 for x <= 0.
double log10(double x);
// base raised to exponent as exp(ln(base) * exponent). A negative base is an
// invalid operation; base 0 gives the mathematical value (0 for a positive
// exponent, 1 for exponent 0, a division by zero for a negative exponent).
double power(double base, double exponent);
// Natural logarithm with the faults of the x87 instruction it stands for:
// 0 is a division by zero, a negative argument an invalid operation.
real ln(real x);
// Square root; a negative argument is an invalid operation.
real sqrt_checked(real x);

// Fixed-point text with the decimal comma: exactly `decimals` digits after
// the comma, rounded (halves away from zero, on the exact binary value) to
// `decimals` places but to no more than `precision` significant digits;
// places cut off by the precision are written as zeros. A value whose
// integer part needs more than `precision` digits is written in scientific
// notation with `precision` significant digits ("1,235E5").
std::string fmt_fixed(real x, int precision, int decimals);
// Fails, as append_fixed would, on a value that is no finite number; after
// it append_fixed does not fail.
void check_formattable(real x);
void append_fixed(std::string& out, real x, int precision, int decimals);
// The same, but never in scientific notation: a value whose integer part
// needs more than `precision` digits is written with all of its integer
// digits, those beyond the `precision` significant ones as zeros, and its
// `decimals` places as zeros (1,235E5 with precision 4 is "123500"). For
// the program's own tables and files, where a number is read whole.
std::string fmt_plain(real x, int precision, int decimals);
void append_plain(std::string& out, real x, int precision, int decimals);

// Text to number with the decimal comma: optional blanks around, optional
// sign, digits with at most one comma, optional exponent "E[sign]digits".
double str_to_float(std::string_view text);
// Text to integer: optional sign and digits, within the 32-bit range.
int str_to_int(std::string_view text);

// Key filter of the number fields: digits and backspace pass, a point or a
// comma becomes a comma unless the field already holds one, everything else
// is dropped (std::nullopt).
std::optional<char32_t> numeric_key_filter(std::string_view current_text, char32_t key);

}  // namespace calc
