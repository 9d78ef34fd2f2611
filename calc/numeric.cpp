// SPDX-License-Identifier: MIT
#include "numeric.hpp"

#include <algorithm>
#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>

namespace calc {

namespace {

constexpr int kFaultFlags = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;

// The exception flags of both floating-point units: the x87 unit does all
// extended arithmetic, SSE the occasional plain double operation. Read
// directly; the library call costs more than the arithmetic it guards.
inline int raised_flags() noexcept {
#if defined(__x86_64__) || defined(__i386__)
    unsigned short sw;
    unsigned int mxcsr;
    __asm__ volatile("fnstsw %0" : "=am"(sw));
    __asm__ volatile("stmxcsr %0" : "=m"(mxcsr));
    return static_cast<int>((sw | mxcsr) & kFaultFlags);
#else
    return std::fetestexcept(kFaultFlags);
#endif
}

// The fault that a set of raised flags stands for. A division by zero or an
// overflow usually comes first and poisons later operations into NaN, so
// those two take precedence over the invalid flag.
Fault fault_from_flags(int flags, real value) {
    if (flags & FE_DIVBYZERO) return Fault::DivisionByZero;
    if (flags & FE_OVERFLOW) return Fault::Overflow;
    if (flags & FE_INVALID) return Fault::InvalidOperation;
    return std::isnan(value) ? Fault::InvalidOperation : Fault::Overflow;
}

[[noreturn]] void raise_fp(real value) {
    const Fault f = fault_from_flags(raised_flags(), value);
    fail(f);
}

// Natural logarithm and exponential the way the x87 unit computes them:
// ln x = ln 2 * log2 x in one FYL2X; e^y = 2^(y log2 e), split into a whole
// power of two (FSCALE) and a fraction (F2XM1). This is the classic x87
// sequence, and several times faster than the library's long double
// routines, which add work for the last bit of accuracy.
inline real x87_ln(real x) {
#if defined(__x86_64__) || defined(__i386__)
    real r;
    __asm__("fldln2\n\t"
            "fxch %%st(1)\n\t"
            "fyl2x"
            : "=t"(r)
            : "0"(x));
    return r;
#else
    return std::log(x);  // no x87 unit: the library's logarithm
#endif
}

inline real x87_exp(real y) {
#if defined(__x86_64__) || defined(__i386__)
    real r;
    __asm__("fldl2e\n\t"
            "fmulp\n\t"          // t = y log2 e
            "fld %%st(0)\n\t"
            "frndint\n\t"        // n = round(t)
            "fsubr %%st, %%st(1)\n\t"  // st1 = t - n, |t - n| <= 1/2
            "fxch %%st(1)\n\t"
            "f2xm1\n\t"          // 2^(t - n) - 1
            "fld1\n\t"
            "faddp\n\t"
            "fscale\n\t"         // times 2^n
            "fstp %%st(1)"
            : "=t"(r)
            : "0"(y));
    return r;
#else
    return std::exp(y);
#endif
}

}  // namespace

const char* CalcError::what() const noexcept {
    switch (fault_) {
        case Fault::Conversion: return "text is not a number";
        case Fault::IntegerConversion: return "text is not a whole number";
        case Fault::DivisionByZero: return "division by zero";
        case Fault::InvalidOperation: return "invalid floating-point operation";
        case Fault::Overflow: return "floating-point overflow";
        case Fault::ListIndex: return "list index beyond the last entry";
        case Fault::CountRange: return "splitter count outside 0 to 255";
        case Fault::NegativeFlow: return "negative volume flow";
        case Fault::NonPositiveSize: return "size not larger than 0 mm";
    }
    return "calculation fault";
}

void fail(Fault fault, std::string_view text) {
    // A fault ends the calculation; the next one starts with clean flags.
    clear_fp_faults();
    throw CalcError(fault, std::string(text));
}

void fail_list_index(long long index) { fail(Fault::ListIndex, std::to_string(index)); }

void check_flow(double volume_flow) {
    if (volume_flow < 0) fail(Fault::NegativeFlow);
}

void check_size(double mm, Size which) {
    if (!(mm > 0)) {
        clear_fp_faults();
        throw CalcError(Fault::NonPositiveSize, {}, which);
    }
}

void clear_fp_faults() noexcept {
#if defined(__x86_64__) || defined(__i386__)
    unsigned int mxcsr;
    __asm__ volatile("fnclex");
    __asm__ volatile("stmxcsr %0" : "=m"(mxcsr));
    mxcsr &= ~0x3fu;
    __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr));
#else
    std::feclearexcept(FE_ALL_EXCEPT);
#endif
}

bool fp_faults_raised() noexcept { return raised_flags() != 0; }

void check_fp_faults() {
    if (raised_flags()) raise_fp(0.0L);
}

__attribute__((noinline)) double checked(real value) {
    const double d = static_cast<double>(value);
    if (!std::isfinite(d) || raised_flags()) raise_fp(value);
    return d;
}

__attribute__((noinline)) std::int64_t round_even(real x) {
    if (!std::isfinite(x) || raised_flags()) raise_fp(x);
    // Outside the 64-bit range the conversion itself is an invalid operation.
    constexpr real lo = -9223372036854775808.0L;
    constexpr real hi = 9223372036854775808.0L;
#if defined(__x86_64__) || defined(__i386__)
    // fistp stores in the unit's rounding mode, nearest with ties to even,
    // without switching the unit to truncation as a plain conversion would.
    // Outside the range it stores the "integer indefinite" -2^63, which is
    // a true result only for x from -2^63 to -2^63 + 1/2 (the half rounds to
    // the even -2^63).
    (void)hi;
    std::int64_t i;
    __asm__("fistpll %0" : "=m"(i) : "t"(x) : "st");
    if (i == std::numeric_limits<std::int64_t>::min() && !(x >= lo && x <= lo + 0.5L)) fail(Fault::InvalidOperation);
    return i;
#else
    const real r = std::nearbyint(x);
    if (!(r >= lo && r < hi)) fail(Fault::InvalidOperation);
    return static_cast<std::int64_t>(r);
#endif
}

double round_to_double(real x) { return static_cast<double>(round_even(x)); }

std::uint8_t round_to_count(real x) {
    const std::int64_t n = round_even(x);
    if (n < 0 || n > 255) fail(Fault::CountRange, std::to_string(n));
    return static_cast<std::uint8_t>(n);
}

double log10(double x) {
    if (std::isnan(x)) raise_fp(x);
    if (x <= 0.0) return 0.0;
    return checked(x87_ln(static_cast<real>(x)) / 2.30259L);
}

double power(double base, double exponent) {
    if (base == 0.0) {
        if (exponent > 0.0) return 0.0;
        if (exponent == 0.0) return 1.0;
        fail(Fault::DivisionByZero);
    }
    return checked(x87_exp(ln(base) * static_cast<real>(exponent)));
}

real ln(real x) {
    if (std::isnan(x) || x < 0) fail(Fault::InvalidOperation);
    if (x == 0) fail(Fault::DivisionByZero);
    return x87_ln(x);
}

real sqrt_checked(real x) {
    if (std::isnan(x) || x < 0) fail(Fault::InvalidOperation);
    return std::sqrt(x);
}

// ---------------------------------------------------------------------------
// fmt_fixed

namespace {

__extension__ typedef unsigned __int128 u128;

int digit_count(u128 v) {
    int n = 1;
    while (v > 0xFFFFFFFFFFFFFFFFull) {  // rare: values of 20 digits and more
        v /= 10;
        ++n;
    }
    std::uint64_t w = static_cast<std::uint64_t>(v);
    while (w >= 10) {
        w /= 10;
        ++n;
    }
    return n;
}

// floor(m * 2^e * 10^k) for k >= 0 together with the comparison of the
// remaining fraction with one half (-1 below, 0 exactly half, +1 above).
// Exact: 10^k = 5^k * 2^k, and m * 5^k fits 128 bits for the sizes used.
struct Scaled {
    u128 floor;
    int half_cmp;
};

Scaled scale_exact(std::uint64_t m, int e, int k) {
    u128 prod = m;
    for (int i = 0; i < k; ++i) prod *= 5;
    const int shift = e + k;
    if (shift >= 0) return {prod << shift, -1};
    const int s = -shift;
    if (s >= 128) return {0, -1};  // prod < 2^127: far below one half
    const u128 q = prod >> s;
    const u128 rem = prod & ((u128(1) << s) - 1);
    const u128 half = u128(1) << (s - 1);
    return {q, rem < half ? -1 : (rem == half ? 0 : 1)};
}

// ax = m * 2^e with the 64-bit integer significand m of the x87 format,
// read straight from its bits (ax finite and not negative).
void decompose(real ax, std::uint64_t& m, int& e) {
    static_assert(std::numeric_limits<real>::digits == 64, "x87 extended format expected");
    unsigned char bytes[sizeof(real)];
    std::memcpy(bytes, &ax, sizeof bytes);
    std::memcpy(&m, bytes, 8);
    const int biased = (bytes[8] | (bytes[9] << 8)) & 0x7fff;
    // Denormals have the biased exponent 0 but scale like exponent 1.
    e = (biased == 0 ? 1 : biased) - 16383 - 63;
}

// Scientific form with `precision` significant digits, rounded halves away
// from zero: the exact decimal digits of the integer part come from printf
// (glibc prints them exactly); the value is at least 10^precision here, so
// the fraction never decides a rounding.
void append_scientific(std::string& out, bool negative, real ax, int precision) {
    // The largest long double has 4933 integer digits.
    static thread_local char digits[5000];
    const int len = std::snprintf(digits, sizeof digits, "%.0Lf", std::floor(ax));
    int exponent = len - 1;
    char mant[20];
    for (int i = 0; i < precision; ++i) mant[i] = i < len ? digits[i] : '0';
    if (len > precision && digits[precision] >= '5') {
        int i = precision - 1;
        while (i >= 0 && mant[i] == '9') mant[i--] = '0';
        if (i >= 0) {
            ++mant[i];
        } else {
            mant[0] = '1';  // 9...9 carried over: 1,0...0 with one more digit
            ++exponent;
        }
    }
    if (negative) out.push_back('-');
    out.push_back(mant[0]);
    if (precision > 1) {
        out.push_back(',');
        out.append(mant + 1, static_cast<std::size_t>(precision - 1));
    }
    out.push_back('E');
    out.append(std::to_string(exponent));
}

}  // namespace

void check_formattable(real x) {
    if (!std::isfinite(x)) raise_fp(x);
}

namespace {

int digit_count64(std::uint64_t v) {
    int n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}

// Writes n / 10^kept with the decimal comma and `decimals` places, the
// places beyond `kept` (cut off by the precision) as zeros; the sign only
// for a value that did not round to zero.
void append_digits(std::string& out, bool negative, std::uint64_t n, int kept, int decimals) {
    char buf[64];
    char* p = buf + sizeof buf;
    std::uint64_t v = n;
    for (int i = kept; i < decimals; ++i) *--p = '0';
    for (int i = 0; i < kept; ++i) {
        *--p = static_cast<char>('0' + v % 10);
        v /= 10;
    }
    if (decimals > 0) *--p = ',';
    do {
        *--p = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (negative && n != 0) *--p = '-';
    out.append(p, static_cast<std::size_t>(buf + sizeof buf - p));
}

// The usual case, exactly and in 64-bit integers: a value that is a double
// (53 significant bits) below 10^15 with at most three decimals. Its
// significand times 10^decimals (at most 1000 < 2^10) fits 63 bits; the
// binary point then splits it into the whole part and the fraction, which
// is compared with one half exactly (halves away from zero). Returns false,
// having written nothing, where the full method is needed: a value that is
// no double, one beyond 10^15, or one whose digits reach the precision
// limit.
bool append_short(std::string& out, bool negative, real ax, int precision, int decimals) {
    static constexpr std::uint64_t scale[4] = {1, 10, 100, 1000};
    const double d = static_cast<double>(ax);
    if (!(d < 1e15) || static_cast<real>(d) != ax) return false;
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    const int biased = static_cast<int>(bits >> 52) & 0x7ff;
    std::uint64_t m = bits & ((std::uint64_t(1) << 52) - 1);
    if (biased != 0) m |= std::uint64_t(1) << 52;
    const int shift = 1075 - (biased == 0 ? 1 : biased);  // d = m / 2^shift; shift > 0 below 2^52
    if (shift <= 0) return false;
    const std::uint64_t prod = m * scale[decimals];
    std::uint64_t n;
    if (shift >= 64) {
        n = 0;  // below 2^-11 even after scaling: far below one half
    } else {
        const std::uint64_t whole = prod >> shift;
        const std::uint64_t rest = prod & ((std::uint64_t(1) << shift) - 1);
        n = whole + (rest >= (std::uint64_t(1) << (shift - 1)) ? 1 : 0);
    }
    if (digit_count64(n) > precision) return false;
    append_digits(out, negative, n, decimals, decimals);
    return true;
}

}  // namespace

void append_fixed(std::string& out, real x, int precision, int decimals) {
    if (precision < 1) precision = 1;
    if (precision > 18) precision = 18;
    if (decimals < 0) decimals = 0;
    if (decimals > 18) decimals = 18;
    if (!std::isfinite(x)) raise_fp(x);

    const bool negative = std::signbit(x);
    const real ax = std::fabs(x);
    static constexpr real powers_of_ten[19] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L, 1e9L,
                                               1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L};
    const real limit = powers_of_ten[precision];
    if (ax >= limit) {
        append_scientific(out, negative, ax, precision);
        return;
    }

    if (decimals <= 3 && append_short(out, negative, ax, precision, decimals)) return;

    std::uint64_t m = 0;
    int e = 0;
    decompose(ax, m, e);

    // How many decimals survive the limit of `precision` significant digits.
    int k = decimals;
    const Scaled full = scale_exact(m, e, decimals);
    if (full.floor != 0) {
        const int sig = digit_count(full.floor);
        if (sig > precision) k = decimals - (sig - precision);
    }
    const Scaled s = k == decimals ? full : scale_exact(m, e, k);
    const u128 n = s.floor + (s.half_cmp >= 0 ? 1 : 0);

    if (n != 0 && digit_count(n) - k > precision) {
        // Rounding carried into one more integer digit than allowed:
        // the value is exactly 10^precision.
        if (negative) out.push_back('-');
        out.push_back('1');
        if (precision > 1) {
            out.push_back(',');
            out.append(static_cast<std::size_t>(precision - 1), '0');
        }
        out.push_back('E');
        out.append(std::to_string(precision));
        return;
    }

    // At most precision + 1 significant digits remain: n fits 64 bits.
    append_digits(out, negative, static_cast<std::uint64_t>(n), k, decimals);
}

std::string fmt_fixed(real x, int precision, int decimals) {
    std::string s;
    append_fixed(s, x, precision, decimals);
    return s;
}

void append_plain(std::string& out, real x, int precision, int decimals) {
    const std::size_t start = out.size();
    append_fixed(out, x, precision, decimals);
    const std::size_t e = out.find('E', start);
    if (e == std::string::npos) return;
    // "d,ddd…E<n>": the value is at least 10^precision, so every significant
    // digit is a digit of the integer part, which has n + 1 of them.
    const int exponent = std::atoi(out.c_str() + e + 1);
    const bool negative = out[start] == '-';
    std::string digits;
    for (std::size_t i = start; i < e; ++i)
        if (out[i] >= '0' && out[i] <= '9') digits.push_back(out[i]);
    if (static_cast<std::size_t>(exponent) + 1 > digits.size())
        digits.append(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
    out.resize(start);
    if (negative) out.push_back('-');
    out.append(digits);
    decimals = std::clamp(decimals, 0, 18);
    if (decimals > 0) {
        out.push_back(',');
        out.append(static_cast<std::size_t>(decimals), '0');
    }
}

std::string fmt_plain(real x, int precision, int decimals) {
    std::string s;
    append_plain(s, x, precision, decimals);
    return s;
}

// ---------------------------------------------------------------------------
// Reading numbers

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

locale_t c_locale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

}  // namespace

double str_to_float(std::string_view text) {
    // Validate the grammar ourselves (the C library would also take "inf",
    // "nan" or hexadecimal forms) and build a C-locale copy with a point.
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    std::string c;
    c.reserve(n + 1);
    if (i < n && (text[i] == '+' || text[i] == '-')) c.push_back(text[i++]);
    std::size_t mantissa_digits = 0;
    std::uint64_t whole = 0;  // the digits before the comma, while they are few
    while (i < n && is_digit(text[i])) {
        whole = whole * 10 + static_cast<std::uint64_t>(text[i] - '0');
        c.push_back(text[i++]);
        ++mantissa_digits;
    }
    const bool integer_only = mantissa_digits > 0 && mantissa_digits <= 15 && (i == n || text[i] == ' ');
    if (i < n && text[i] == ',') {
        c.push_back('.');
        ++i;
        while (i < n && is_digit(text[i])) {
            c.push_back(text[i++]);
            ++mantissa_digits;
        }
    }
    bool ok = mantissa_digits > 0;
    if (ok && i < n && (text[i] == 'E' || text[i] == 'e')) {
        c.push_back('e');
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) c.push_back(text[i++]);
        std::size_t exp_digits = 0;
        while (i < n && is_digit(text[i])) {
            c.push_back(text[i++]);
            ++exp_digits;
        }
        ok = exp_digits > 0;
    }
    while (ok && i < n && text[i] == ' ') ++i;
    if (!ok || i != n) fail(Fault::Conversion, text);

    // A whole number of at most 15 digits is below 2^53: exactly a double,
    // as the library would read it too.
    if (integer_only) return c[0] == '-' ? -static_cast<double>(whole) : static_cast<double>(whole);

    errno = 0;
    const real v = strtold_l(c.c_str(), nullptr, c_locale());
    // Beyond the extended range the text cannot be read at all; a value that
    // fits extended but not double overflows when it is stored.
    if (errno == ERANGE && std::isinf(v)) fail(Fault::Conversion, text);
    const double d = static_cast<double>(v);
    if (std::isinf(d)) fail(Fault::Overflow);
    return d;
}

int str_to_int(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) fail(Fault::IntegerConversion, text);
    long long v = 0;
    for (; i < text.size(); ++i) {
        if (!is_digit(text[i])) fail(Fault::IntegerConversion, text);
        v = v * 10 + (text[i] - '0');
        if (v > 2147483648LL) fail(Fault::IntegerConversion, text);
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<int>::max()) fail(Fault::IntegerConversion, text);
    return static_cast<int>(v);
}

std::optional<char32_t> numeric_key_filter(std::string_view current_text, char32_t key) {
    if ((key >= U'0' && key <= U'9') || key == 8) return key;
    if (key == U'.' || key == U',') {
        if (current_text.find(',') != std::string_view::npos) return std::nullopt;
        return U',';
    }
    return std::nullopt;
}

}  // namespace calc
