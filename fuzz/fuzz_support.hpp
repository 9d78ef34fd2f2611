// SPDX-License-Identifier: MIT
// Shared pieces of the fuzz targets: turning fuzz bytes into the doubles,
// number texts and list indexes that reach the core, and the checks every
// shown text must pass. A failed check prints what it saw and aborts, which
// libFuzzer reports as a crash with the input that caused it.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace fuzz_support {

[[noreturn]] inline void fail(std::string_view what, std::string_view detail = {}) {
    std::fprintf(stderr, "\nFUZZ CHECK FAILED: %.*s\n  [%.*s]\n", static_cast<int>(what.size()), what.data(),
                 static_cast<int>(detail.size()), detail.data());
    std::abort();
}

inline void require(bool ok, std::string_view what, std::string_view detail = {}) {
    if (!ok) fail(what, detail);
}

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A double as the core may meet it: any bit pattern (NaN with payloads,
// infinities, denormals), the edges of the range, halves that test the
// rounding, and plain values of the sizes the program works with.
inline double any_double(FuzzedDataProvider& fdp) {
    static constexpr double specials[] = {
        0.0,
        -0.0,
        std::numeric_limits<double>::quiet_NaN(),
        -std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::signaling_NaN(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::max(),
        -std::numeric_limits<double>::max(),
        std::numeric_limits<double>::min(),
        std::numeric_limits<double>::denorm_min(),
        -std::numeric_limits<double>::denorm_min(),
        1e308,
        -1e308,
        1e-308,
        1e-320,
        0.5,
        -0.5,
        2.5,
        0.05,
        0.95,
        9.95,
        99.95,
        999.5,
        9999.5,
        99999.5,
        999999.5,
        1e15,
        9223372036854775808.0,
        1.8446744073709552e19,
        90000,
        90000.000000000015,
        5000,
        1500,
        255,
        256,
        -1,
    };
    switch (fdp.ConsumeIntegralInRange<int>(0, 4)) {
        case 0: {
            std::uint64_t bits = fdp.ConsumeIntegral<std::uint64_t>();
            double d;
            std::memcpy(&d, &bits, sizeof d);
            return d;
        }
        case 1:
            return specials[fdp.ConsumeIntegralInRange<std::size_t>(0, std::size(specials) - 1)];
        case 2:
            return fdp.ConsumeFloatingPointInRange<double>(-1e6, 1e6);
        case 3:  // whole numbers and halves
            return fdp.ConsumeIntegralInRange<int>(-200000, 200000) / 2.0;
        default:
            return fdp.ConsumeFloatingPoint<double>();
    }
}

// A double written the way a user or a script might type it: with the
// decimal comma or point, in fixed or exponent form, with blanks around,
// or as printf writes the special values ("nan", "-inf"). The parser may
// accept or refuse each of them.
inline std::string double_text(FuzzedDataProvider& fdp, double v) {
    char buf[512];
    const int digits = fdp.ConsumeIntegralInRange<int>(0, 20);
    switch (fdp.ConsumeIntegralInRange<int>(0, 4)) {
        case 0:
            std::snprintf(buf, sizeof buf, "%.*g", digits, v);
            break;
        case 1:
            std::snprintf(buf, sizeof buf, "%.*e", digits, v);
            break;
        case 2:
            std::snprintf(buf, sizeof buf, "%.*f", digits % 8, v);
            break;
        case 3:
            std::snprintf(buf, sizeof buf, "%.17G", v);
            break;
        default:
            std::snprintf(buf, sizeof buf, "%a", v);
            break;
    }
    std::string s = buf;
    const int form = fdp.ConsumeIntegralInRange<int>(0, 7);
    if (form < 5)
        for (char& c : s)
            if (c == '.') c = ',';
    if (form == 5) s = " " + s + "  ";
    if (form == 6 && !s.empty()) s.pop_back();
    return s;
}

// A number field's text: mostly a formatted double, sometimes any bytes.
inline std::string number_text(FuzzedDataProvider& fdp) {
    if (fdp.ConsumeBool()) return double_text(fdp, any_double(fdp));
    return fdp.ConsumeRandomLengthString(24);
}

// A list index: in range, just outside, -1, or far off.
inline int list_index(FuzzedDataProvider& fdp) {
    switch (fdp.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            return fdp.ConsumeIntegralInRange<int>(-2, 25);
        case 1:
            return -1;
        case 2:
            return fdp.ConsumeBool() ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
        default:
            return fdp.ConsumeIntegral<int>();
    }
}

// ---------------------------------------------------------------------------
// Checks of shown texts

// A number as the program writes it: "-"? digits ("," digits)? ("E" "-"? digits)?
inline bool is_number_token(std::string_view t) {
    std::size_t i = 0;
    const std::size_t n = t.size();
    if (i < n && t[i] == '-') ++i;
    const std::size_t int_start = i;
    while (i < n && is_digit(t[i])) ++i;
    if (i == int_start) return false;
    if (i < n && t[i] == ',') {
        ++i;
        const std::size_t frac_start = i;
        while (i < n && is_digit(t[i])) ++i;
        if (i == frac_start) return false;
    }
    if (i < n && t[i] == 'E') {
        ++i;
        if (i < n && t[i] == '-') ++i;
        const std::size_t exp_start = i;
        while (i < n && is_digit(t[i])) ++i;
        if (i == exp_start) return false;
    }
    return i == n;
}

inline bool valid_utf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > s.size()) return false;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += len;
    }
    return true;
}

// A result text as a label or band field shows it: readable UTF-8 without
// control characters, no trace of a NaN or infinity, and every number in it
// (each run of digits, commas, minus signs and exponent marks that holds a
// digit) in the program's number format.
inline void check_shown_text(std::string_view text, std::string_view where) {
    std::string context(where);
    context.append(": ").append(text);
    require(valid_utf8(text), "shown text is not valid UTF-8", context);
    for (char c : text) require(static_cast<unsigned char>(c) >= 0x20, "control character in a shown text", context);
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    require(lower.find("nan") == std::string::npos, "NaN in a shown text", context);
    require(lower.find("inf") == std::string::npos, "infinity in a shown text", context);
    const auto in_token = [](char c) { return is_digit(c) || c == ',' || c == '-' || c == 'E'; };
    std::size_t i = 0;
    while (i < text.size()) {
        if (!in_token(text[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        bool has_digit = false;
        for (; i < text.size() && in_token(text[i]); ++i)
            if (is_digit(text[i])) has_digit = true;
        const std::string_view token = text.substr(start, i - start);
        if (!has_digit) continue;  // "BP-PVC,PPs", "- " of a designation, "E" of "EUR"
        require(is_number_token(token), "malformed number in a shown text", context);
    }
}

}  // namespace fuzz_support
