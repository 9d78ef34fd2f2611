// SPDX-License-Identifier: MIT
// Fuzz target for the number helpers every text of the program goes
// through: reading a typed number (str_to_float, str_to_int), writing a
// result (fmt_fixed at each precision/decimals pair the program uses) and
// the key filter of the number fields.
//
// Each input is used three ways: the bytes as a typed text, the bytes as
// a stream of doubles to format, and the bytes as keys typed into a field.

#include <fuzzer/FuzzedDataProvider.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calc/numeric.hpp"
#include "fuzz_support.hpp"
#include "presentation/messages.hpp"

namespace {

using calc::CalcError;
using calc::Fault;
using fuzz_support::is_digit;
using fuzz_support::require;

// ---------------------------------------------------------------------------
// Reading

// The accepted form of a typed decimal number, checked independently of the
// parser: blanks, sign, digits with at most one comma (at least one digit),
// an optional exponent, blanks. On success `c_text` is the same number in
// the C library's notation.
bool float_grammar(std::string_view t, std::string& c_text) {
    std::size_t i = 0;
    const std::size_t n = t.size();
    c_text.clear();
    while (i < n && t[i] == ' ') ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) c_text.push_back(t[i++]);
    std::size_t digits = 0;
    for (; i < n && is_digit(t[i]); ++i, ++digits) c_text.push_back(t[i]);
    if (i < n && t[i] == ',') {
        c_text.push_back('.');
        for (++i; i < n && is_digit(t[i]); ++i, ++digits) c_text.push_back(t[i]);
    }
    if (digits == 0) return false;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        c_text.push_back('e');
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-')) c_text.push_back(t[i++]);
        std::size_t exp_digits = 0;
        for (; i < n && is_digit(t[i]); ++i, ++exp_digits) c_text.push_back(t[i]);
        if (exp_digits == 0) return false;
    }
    while (i < n && t[i] == ' ') ++i;
    return i == n;
}

void check_str_to_float(std::string_view text) {
    std::string c_text;
    const bool grammatical = float_grammar(text, c_text);
    calc::clear_fp_faults();
    double d = 0;
    try {
        d = calc::str_to_float(text);
    } catch (const CalcError& e) {
        if (e.fault() == Fault::Conversion) {
            // The fault names the text it could not read, whole.
            require(e.text() == text, "conversion fault does not carry the text", e.text());
            const std::string quoted = "'" + std::string(text) + "'";
            require(presentation::message(e).starts_with(quoted), "conversion message does not quote the text",
                    presentation::message(e));
            // A well-formed number is refused only beyond the extended range.
            if (grammatical) {
                errno = 0;
                const long double ref = std::strtold(c_text.c_str(), nullptr);
                require(std::isinf(ref), "well-formed number refused", text);
            }
            return;
        }
        require(e.fault() == Fault::Overflow, "str_to_float: unexpected fault", e.what());
        require(grammatical, "overflow reported for a text that is no number", text);
        const long double ref = std::strtold(c_text.c_str(), nullptr);
        require(std::fabs(ref) > DBL_MAX, "overflow reported for a number within the double range", text);
        return;
    }
    require(grammatical, "str_to_float accepted a text that is no number", text);
    require(std::isfinite(d), "str_to_float returned a non-finite value", text);
    const double ref = std::strtod(c_text.c_str(), nullptr);
    require(std::signbit(d) == std::signbit(ref), "str_to_float: wrong sign", text);
    // Read through extended precision: at most one rounding step apart.
    require(d == ref || std::nextafter(ref, d) == d, "str_to_float: wrong value", text);
}

void check_str_to_int(std::string_view text) {
    // Sign and digits, nothing else, within the 32-bit range.
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    bool ok = i < text.size();
    __int128 v = 0;
    for (; ok && i < text.size(); ++i) {
        if (!is_digit(text[i])) {
            ok = false;
        } else if (v <= (__int128(1) << 40)) {
            v = v * 10 + (text[i] - '0');
        }
    }
    if (negative) v = -v;
    ok = ok && v >= INT32_MIN && v <= INT32_MAX;
    calc::clear_fp_faults();
    try {
        const int r = calc::str_to_int(text);
        require(ok, "str_to_int accepted a text that is no 32-bit integer", text);
        require(r == static_cast<int>(v), "str_to_int: wrong value", text);
    } catch (const CalcError& e) {
        require(e.fault() == Fault::IntegerConversion, "str_to_int: unexpected fault", e.what());
        require(!ok, "str_to_int refused a valid integer", text);
        require(e.text() == text, "integer fault does not carry the text", e.text());
        require(presentation::message(e).starts_with("'" + std::string(text) + "'"),
                "integer message does not quote the text", presentation::message(e));
    }
}

// ---------------------------------------------------------------------------
// Writing

struct Format {
    int precision;
    int decimals;
};
// Every precision/decimals pair the program writes numbers with.
constexpr Format formats[] = {{3, 0}, {4, 0}, {5, 0}, {6, 0}, {8, 0}, {3, 1}, {4, 1}, {5, 1}};

long double pow10l_int(int e) { return std::pow(10.0L, static_cast<long double>(e)); }

// `exact`: x is a double, so that the test for an exact half below is exact.
void check_fixed(calc::real x, Format f, bool exact) {
    const int P = f.precision;
    const int D = f.decimals;
    calc::clear_fp_faults();
    std::string s;
    try {
        s = calc::fmt_fixed(x, P, D);
    } catch (const CalcError& e) {
        require(!std::isfinite(x), "fmt_fixed refused a finite value", e.what());
        require(e.fault() == Fault::InvalidOperation || e.fault() == Fault::Overflow ||
                    e.fault() == Fault::DivisionByZero,
                "fmt_fixed: unexpected fault", e.what());
        return;
    }
    require(std::isfinite(x), "fmt_fixed wrote a non-finite value", s);
    fuzz_support::check_shown_text(s, "fmt_fixed");

    // Grammar: "-"? then fixed "ddd(,D digits)" or scientific "d(,P-1 digits)E<exp>".
    std::size_t i = 0;
    const bool minus = !s.empty() && s[0] == '-';
    if (minus) ++i;
    const std::size_t int_start = i;
    while (i < s.size() && is_digit(s[i])) ++i;
    const std::size_t int_digits = i - int_start;
    require(int_digits >= 1, "fmt_fixed: no integer digits", s);
    bool scientific = false;
    int exponent = 0;
    bool any_nonzero = false;
    for (std::size_t k = int_start; k < i; ++k) any_nonzero = any_nonzero || s[k] != '0';
    const std::size_t e_pos = s.find('E');
    if (e_pos != std::string::npos) {
        scientific = true;
        require(int_digits == 1 && s[int_start] != '0', "scientific form: bad leading digit", s);
        if (P > 1) {
            require(i < s.size() && s[i] == ',', "scientific form: no comma", s);
            const std::size_t frac_start = ++i;
            while (i < s.size() && is_digit(s[i])) ++i;
            require(static_cast<int>(i - frac_start) == P - 1, "scientific form: wrong digit count", s);
        }
        require(i == e_pos, "scientific form: junk before the exponent", s);
        ++i;
        const std::size_t exp_start = i;
        while (i < s.size() && is_digit(s[i])) ++i;
        require(i == s.size() && i > exp_start && s[exp_start] != '0', "scientific form: bad exponent", s);
        exponent = std::atoi(s.c_str() + exp_start);
        require(exponent >= P, "scientific form for a value that fits the precision", s);
        any_nonzero = true;
    } else {
        require(int_digits == 1 || s[int_start] != '0', "fixed form: leading zero", s);
        require(static_cast<int>(int_digits) <= P, "fixed form: more integer digits than the precision", s);
        if (D > 0) {
            require(i < s.size() && s[i] == ',', "fixed form: no comma", s);
            const std::size_t frac_start = ++i;
            for (; i < s.size() && is_digit(s[i]); ++i)
                if (s[i] != '0') any_nonzero = true;
            require(static_cast<int>(i - frac_start) == D, "fixed form: wrong number of decimals", s);
        }
        require(i == s.size(), "fixed form: junk at the end", s);
    }
    // A minus sign only before a number that is not zero, and only for a
    // negative value.
    if (minus) require(x < 0 && any_nonzero, "minus sign on a zero or positive value", s);
    if (x > 0 || (x < 0 && any_nonzero)) require(minus == (x < 0), "sign lost", s);

    // Read back: within half a unit of the last place that the format rounds
    // to (the decimals, or the last of P significant digits).
    if (std::fabs(x) > DBL_MAX) return;
    double back = 0;
    calc::clear_fp_faults();
    try {
        back = calc::str_to_float(s);
    } catch (const CalcError& e) {
        // Rounded up past the largest double.
        require(e.fault() == Fault::Overflow && scientific && std::fabs(x) > 1e307,
                "fmt_fixed wrote a text that does not read back", s);
        return;
    }
    // The power of ten of the last place rounded to.
    int place_exponent = -D;
    if (scientific) {
        place_exponent = exponent - P + 1;
    } else if (s[int_start] != '0') {
        // Integer digits count towards the precision unless the part is "0".
        place_exponent = std::max(place_exponent, static_cast<int>(int_digits) - P);
    }
    const long double place = pow10l_int(place_exponent);
    const long double ax = std::fabs(x);
    const long double err = std::fabs(static_cast<long double>(back) - x);
    const long double tol = 0.5L * place * (1 + 1e-12L) + ax * 4 * DBL_EPSILON;
    require(err <= tol, "fmt_fixed: value read back is off by more than the rounding", s);

    // An exact half goes away from zero. Tested where it is exact: for a
    // double, ten times it is exact at extended precision, and powers of
    // ten up to 10^27 are exact.
    if (exact && place_exponent >= -1 && place_exponent <= 27) {
        const long double rest = place_exponent >= 0 ? std::fmod(ax, place) : std::fmod(ax * 10, 1.0L);
        const long double half = place_exponent >= 0 ? place / 2 : 0.5L;
        if (rest == half) require(std::fabs(back) > ax, "fmt_fixed: a half is not rounded away from zero", s);
    }
}

// ---------------------------------------------------------------------------
// Key filter

void check_key_filter(FuzzedDataProvider& fdp) {
    static constexpr char32_t keys[] = {U'0', U'5', U'9', U'.', U',', 8,    U'-',  U'+',  U'e',     U'E',
                                        U' ', U'a', 0,    127,  U'\n', U'٫', U'，', U'٣', 0x10FFFF, 0xFFFFFFFF};
    std::string field;  // what a number field holds after the keys passed the filter
    for (int n = 0; n < 64 && fdp.remaining_bytes() > 0; ++n) {
        const char32_t key = fdp.ConsumeBool() ? keys[fdp.ConsumeIntegralInRange<std::size_t>(0, std::size(keys) - 1)]
                                               : fdp.ConsumeIntegral<char32_t>();
        const auto out = calc::numeric_key_filter(field, key);
        const bool has_comma = field.find(',') != std::string::npos;
        if ((key >= U'0' && key <= U'9') || key == 8) {
            require(out && *out == key, "key filter dropped or changed a digit or backspace");
        } else if (key == U'.' || key == U',') {
            require(has_comma ? !out : (out && *out == U','), "key filter: decimal separator handled wrongly", field);
        } else {
            require(!out, "key filter let a key through that no number field takes");
        }
        if (!out) continue;
        if (*out == 8) {
            if (!field.empty()) field.pop_back();
        } else {
            field.push_back(static_cast<char>(*out));
        }
    }
    // Whatever got through is a number the parser reads, unless it has no
    // digit yet or is too large for a double.
    bool has_digit = false;
    for (char c : field) has_digit = has_digit || is_digit(c);
    if (!has_digit) return;
    calc::clear_fp_faults();
    try {
        const double v = calc::str_to_float(field);
        require(std::isfinite(v) && v >= 0, "filtered field read as a bad value", field);
    } catch (const CalcError& e) {
        require(e.fault() == Fault::Overflow || (e.fault() == Fault::Conversion && field.size() > 4000),
                "a field the key filter allowed does not read as a number", field);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    check_str_to_float(text);
    check_str_to_int(text);

    FuzzedDataProvider fdp(data, size);
    for (int n = 0; n < 8 && fdp.remaining_bytes() > 0; ++n) {
        const double v = fuzz_support::any_double(fdp);
        for (const Format& f : formats) check_fixed(v, f, true);
        // Extended intermediates, as the formulas hand them over before
        // they are stored.
        const calc::real x = fdp.ConsumeBool() ? static_cast<calc::real>(v) / 3.0L
                                               : static_cast<calc::real>(v) * fuzz_support::any_double(fdp);
        for (const Format& f : formats) check_fixed(x, f, false);
        // The typed text of a number, read back.
        check_str_to_float(fuzz_support::double_text(fdp, v));
    }

    FuzzedDataProvider keys(data, size);
    check_key_filter(keys);
    return 0;
}
