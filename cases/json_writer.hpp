// SPDX-License-Identifier: MIT
// A small JSON writer that appends compact JSON to a string. The batch mode
// writes one object per case, a few hundred thousand per second, so the
// writer builds no document tree: keys and values go straight into the
// buffer, which it grows ahead and fills through a pointer.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace silencer_cli {

namespace json_detail {

// 128-bit products of a 53-bit mantissa and a power of ten.
__extension__ typedef unsigned __int128 uint128;

// 10^0 ... 10^19.
inline constexpr std::array<std::uint64_t, 20> powers_of_ten{
    1ULL,
    10ULL,
    100ULL,
    1000ULL,
    10000ULL,
    100000ULL,
    1000000ULL,
    10000000ULL,
    100000000ULL,
    1000000000ULL,
    10000000000ULL,
    100000000000ULL,
    1000000000000ULL,
    10000000000000ULL,
    100000000000000ULL,
    1000000000000000ULL,
    10000000000000000ULL,
    100000000000000000ULL,
    1000000000000000000ULL,
    10000000000000000000ULL};

inline constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// 10^0 ... 10^15 as doubles, each exact.
inline constexpr std::array<double, 16> double_powers_of_ten{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The `count` lowest decimal digits of n, with leading zeros, ending at
// `end`; returns what is left of n above them.
inline std::uint64_t put_digits(char* end, std::uint64_t n, int count) {
    for (; count >= 2; count -= 2) {
        const std::uint64_t q = n / 100;
        end -= 2;
        std::memcpy(end, digit_pairs + 2 * (n - 100 * q), 2);
        n = q;
    }
    if (count != 0) {
        const std::uint64_t q = n / 10;
        *--end = static_cast<char>('0' + (n - 10 * q));
        n = q;
    }
    return n;
}

// Copies n bytes. Keys, numbers and most texts are shorter than 32 bytes:
// they are moved in two overlapping words each way instead of through a
// call to memcpy. Only bytes within [src, src + n) are read.
inline void copy(char* dst, const char* src, std::size_t n) {
    if (n > 32) {
        std::memcpy(dst, src, n);
    } else if (n >= 16) {
        std::uint64_t a, b, c, d;
        std::memcpy(&a, src, 8);
        std::memcpy(&b, src + 8, 8);
        std::memcpy(&c, src + n - 16, 8);
        std::memcpy(&d, src + n - 8, 8);
        std::memcpy(dst, &a, 8);
        std::memcpy(dst + 8, &b, 8);
        std::memcpy(dst + n - 16, &c, 8);
        std::memcpy(dst + n - 8, &d, 8);
    } else if (n >= 8) {
        std::uint64_t a, b;
        std::memcpy(&a, src, 8);
        std::memcpy(&b, src + n - 8, 8);
        std::memcpy(dst, &a, 8);
        std::memcpy(dst + n - 8, &b, 8);
    } else if (n >= 4) {
        std::uint32_t a, b;
        std::memcpy(&a, src, 4);
        std::memcpy(&b, src + n - 4, 4);
        std::memcpy(dst, &a, 4);
        std::memcpy(dst + n - 4, &b, 4);
    } else if (n != 0) {
        dst[0] = src[0];
        dst[n / 2] = src[n / 2];
        dst[n - 1] = src[n - 1];
    }
}

// Divides r by Unit = 10^Zeros when it ends in that many zeros. The unit
// is a constant, so that the division is a multiplication.
template <std::uint64_t Unit, int Zeros>
inline void strip_zeros(std::uint64_t& r, int& decimals) {
    if (r % Unit == 0) {
        r /= Unit;
        decimals -= Zeros;
    }
}

inline int digit_count(std::uint64_t n) {
    int count = 1;
    while (count < 19 && n >= powers_of_ten[static_cast<std::size_t>(count)]) ++count;
    return count;
}

}  // namespace json_detail

// The shortest text that reads back as v, byte for byte as std::to_chars(v)
// writes it: the fewest significant digits that round-trip (of those, the
// nearest to v), in fixed or scientific notation, whichever is shorter,
// fixed on a tie. `buf` holds at least 32 characters; returns the end.
//
// Every number of a result between 10^-3 and 10^15 is written here:
// - a whole number is its own digits (below 2^53 every whole number is a
//   double of its own, so no shorter text reads back as it), in scientific
//   notation when its trailing zeros make that shorter ("1e+05");
// - any other number v = m 2^-s: for 15, 16 and 17 significant digits in
//   turn, r is the integer nearest to v 10^p, exactly, in 128 bits; r 10^-p
//   reads back as v when it lies within half an ulp of v (on the edge only
//   for an even m, as the reader rounds half to even). At 15 digits the
//   half-ulp interval spans less than a fifth of the last digit, so the
//   nearest candidate is the only one: a shorter text that reads back is
//   this one with trailing zeros. From 10^-3 up, fixed notation is never
//   longer than scientific.
// The rest goes to std::to_chars: other magnitudes, exact powers of two
// (their interval is lopsided) and candidates exactly halfway between two.
inline char* write_shortest(char* buf, double v) {
    using json_detail::powers_of_ten;
    using json_detail::put_digits;
    const double a = std::fabs(v);
    char* p = buf;
    if (std::signbit(v)) *p++ = '-';
    if (a == 0) {
        *p++ = '0';
        return p;
    }
    if (a >= 1e-3 && a < 1e15) {
        const auto whole = static_cast<std::int64_t>(a);
        if (static_cast<double>(whole) == a) {
            const auto n = static_cast<std::uint64_t>(whole);
            const int len = json_detail::digit_count(n);
            std::uint64_t sig = n;
            int significant = len;
            while (sig % 10 == 0) {
                sig /= 10;
                --significant;
            }
            // "1.2e+07" against "12000000": the exponent has two digits here.
            if (significant + (significant > 1 ? 1 : 0) + 4 < len) {
                put_digits(p + 1 + significant, sig, significant);
                if (significant > 1) {
                    p[0] = p[1];
                    p[1] = '.';
                    p += significant + 1;
                } else {
                    p[0] = p[1];
                    p += 1;
                }
                const int e = len - 1;
                *p++ = 'e';
                *p++ = '+';
                *p++ = static_cast<char>('0' + e / 10);
                *p++ = static_cast<char>('0' + e % 10);
                return p;
            }
            put_digits(p + len, n, len);
            return p + len;
        }
        std::uint64_t bits = 0;
        std::memcpy(&bits, &a, sizeof bits);
        constexpr std::uint64_t hidden = std::uint64_t{1} << 52;
        const std::uint64_t fraction = bits & (hidden - 1);
        if (fraction != 0) {
            const std::uint64_t m = fraction | hidden;
            const int s = 1075 - static_cast<int>(bits >> 52);  // v = m 2^-s, 3 <= s <= 62 here
            // k: digits before the point (0, -1, -2: zeros after it).
            int k = 0;
            if (a >= 1) {
                k = 1;
                while (a >= json_detail::double_powers_of_ten[static_cast<std::size_t>(k)]) ++k;
            } else if (a < 0.1) {
                k = a < 0.01 ? -2 : -1;
            }
            const std::uint64_t half = std::uint64_t{1} << (s - 1);
            for (int digits = 15; digits <= 17; ++digits) {
                int decimals = digits - k;
                const std::uint64_t scale = powers_of_ten[static_cast<std::size_t>(decimals)];
                const json_detail::uint128 product = static_cast<json_detail::uint128>(m) * scale;
                auto r = static_cast<std::uint64_t>(product >> s);
                const std::uint64_t rest = static_cast<std::uint64_t>(product) & (2 * half - 1);
                std::uint64_t distance = rest;
                if (rest > half) {
                    ++r;
                    distance = 2 * half - rest;
                } else if (rest == half) {
                    break;
                }
                if (2 * distance < scale || (2 * distance == scale && (m & 1) == 0)) {
                    // Trailing zeros off (at most 14: r has 15 to 17 digits
                    // and v is no whole number), in halving steps.
                    json_detail::strip_zeros<100000000, 8>(r, decimals);
                    json_detail::strip_zeros<10000, 4>(r, decimals);
                    json_detail::strip_zeros<100, 2>(r, decimals);
                    json_detail::strip_zeros<10, 1>(r, decimals);
                    if (k >= 1) {
                        const std::uint64_t whole_part = put_digits(p + k + 1 + decimals, r, decimals);
                        p[k] = '.';
                        put_digits(p + k, whole_part, k);
                        return p + k + 1 + decimals;
                    }
                    *p++ = '0';
                    *p++ = '.';
                    put_digits(p + decimals, r, decimals);
                    return p + decimals;
                }
            }
        }
    }
    return std::to_chars(buf, buf + 32, v).ptr;
}

// A double as a JSON number: its shortest form, whole numbers with ".0".
inline char* write_json_number(char* p, double v) {
    char* const start = p;
    p = write_shortest(p, v);
    // Any number with a fraction shows its point or its exponent; only a
    // whole number may need the ".0".
    const double a = std::fabs(v);
    if (a < 1e18 && static_cast<double>(static_cast<std::int64_t>(a)) != a) return p;
    for (const char* c = start; c != p; ++c)
        if (*c == '.' || *c == 'e') return p;
    *p++ = '.';
    *p++ = '0';
    return p;
}

class JsonWriter {
public:
    // Appends to `out` when the writer is destroyed. The text is built in
    // the writer's own buffer first (on the stack up to a few kilobytes, a
    // typical result), so that no write needs to check the string's
    // capacity or fill new room.
    explicit JsonWriter(std::string& out) : out_(out) {}
    ~JsonWriter() { out_.append(buf_, pos_); }
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void begin_object() { open('{'); }
    void end_object() { close('}'); }
    void begin_array() { open('['); }
    void end_array() { close(']'); }

    // Keys are this program's own identifiers (record fields, control
    // names): plain ASCII that needs no escaping.
    void key(std::string_view k) {
        char* p = room(k.size() + 4);
        p = separate(p);
        *p++ = '"';
        json_detail::copy(p, k.data(), k.size());
        p += k.size();
        *p++ = '"';
        *p++ = ':';
        commit(p);
        after_key_ = true;
    }
    // A text member whose key is written with its quotes and colon
    // already ("\"name\":").
    void string_member(std::string_view quoted_key, std::string_view v) {
        char* p = room(quoted_key.size() + 6 * v.size() + 2);
        p = separate(p);
        json_detail::copy(p, quoted_key.data(), quoted_key.size());
        commit(quoted(p + quoted_key.size(), v));
    }

    // Doubles in their shortest form that reads back to the same value;
    // whole numbers keep a ".0" so that a reader sees a floating-point value.
    void number(double v) {
        char* p = room(40);
        p = separate(p);
        if (!std::isfinite(v)) {  // JSON has no infinity or NaN
            std::memcpy(p, "null", 4);
            commit(p + 4);
            return;
        }
        commit(write_json_number(p, v));
    }
    void integer(long long v) {
        char* p = room(24);
        p = separate(p);
        commit(std::to_chars(p, p + 22, v).ptr);
    }
    void boolean(bool v) { literal(v ? std::string_view("true") : std::string_view("false")); }
    void string(std::string_view s) {
        // Each byte becomes at most six ("\u001f").
        char* p = room(6 * s.size() + 3);
        p = separate(p);
        commit(quoted(p, s));
    }
    void null() { literal("null"); }

    // Shorthands for a key followed by its value.
    void number(std::string_view k, double v) {
        key(k);
        number(v);
    }
    void integer(std::string_view k, long long v) {
        key(k);
        integer(v);
    }
    void boolean(std::string_view k, bool v) {
        key(k);
        boolean(v);
    }
    void string(std::string_view k, std::string_view v) {
        key(k);
        string(v);
    }

private:
    // A pointer to at least n writable bytes at the end of the text (one
    // more for a separating comma).
    char* room(std::size_t n) {
        if (pos_ + n + 1 > capacity_) grow(pos_ + n + 1);
        return buf_ + pos_;
    }
    void commit(const char* end) { pos_ = static_cast<std::size_t>(end - buf_); }
    void grow(std::size_t need) {
        const std::size_t capacity = std::max(2 * capacity_, need);
        auto bigger = std::make_unique_for_overwrite<char[]>(capacity);
        std::memcpy(bigger.get(), buf_, pos_);
        heap_ = std::move(bigger);
        buf_ = heap_.get();
        capacity_ = capacity;
    }

    void literal(std::string_view s) {
        char* p = room(s.size());
        p = separate(p);
        json_detail::copy(p, s.data(), s.size());
        commit(p + s.size());
    }
    void open(char c) {
        char* p = room(1);
        p = separate(p);
        *p++ = c;
        commit(p);
        if (depth_ + 1 < static_cast<int>(first_.size())) ++depth_;
        first_[static_cast<std::size_t>(depth_)] = true;
    }
    void close(char c) {
        char* p = room(1);
        *p++ = c;
        commit(p);
        if (depth_ > 0) --depth_;
    }
    // A comma before every element of an object or array but the first.
    char* separate(char* p) {
        if (after_key_) {
            after_key_ = false;
            return p;
        }
        if (depth_ == 0) return p;
        bool& first = first_[static_cast<std::size_t>(depth_)];
        if (!first) *p++ = ',';
        first = false;
        return p;
    }
    // Whether any of the 8 bytes of x is a control character, a quote or a
    // backslash (the bit tricks find whether a byte is below 0x20, or zero
    // after the XOR; bytes from 0x80 up never count).
    static bool needs_escape(std::uint64_t x) {
        constexpr std::uint64_t ones = 0x0101010101010101ULL;
        constexpr std::uint64_t highs = 0x8080808080808080ULL;
        const std::uint64_t quote = x ^ (ones * '"');
        const std::uint64_t backslash = x ^ (ones * '\\');
        return (((x - ones * 0x20) & ~x) | ((quote - ones) & ~quote) | ((backslash - ones) & ~backslash)) & highs;
    }
    // UTF-8 passes through; quotes, backslashes and control characters are
    // escaped. Runs of plain characters are copied in one go.
    static char* quoted(char* p, std::string_view s) {
        *p++ = '"';
        // Most texts need no escape at all: checked eight bytes at a time,
        // the last eight (overlapping) for the rest.
        if (s.size() >= 8) {
            const auto word = [&s](std::size_t at) {
                std::uint64_t x;
                std::memcpy(&x, s.data() + at, 8);
                return x;
            };
            bool plain = !needs_escape(word(s.size() - 8));
            for (std::size_t i = 0; plain && i + 8 < s.size(); i += 8) plain = !needs_escape(word(i));
            if (plain) {
                json_detail::copy(p, s.data(), s.size());
                p += s.size();
                *p++ = '"';
                return p;
            }
        }
        std::size_t plain = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const auto u = static_cast<unsigned char>(s[i]);
            if (u >= 0x20 && u != '"' && u != '\\') continue;
            json_detail::copy(p, s.data() + plain, i - plain);
            p += i - plain;
            plain = i + 1;
            *p++ = '\\';
            switch (u) {
                case '"': *p++ = '"'; break;
                case '\\': *p++ = '\\'; break;
                case '\n': *p++ = 'n'; break;
                case '\r': *p++ = 'r'; break;
                case '\t': *p++ = 't'; break;
                default: {
                    static constexpr char hex[] = "0123456789abcdef";
                    std::memcpy(p, "u00", 3);
                    p += 3;
                    *p++ = hex[u >> 4];
                    *p++ = hex[u & 0xF];
                }
            }
        }
        json_detail::copy(p, s.data() + plain, s.size() - plain);
        p += s.size() - plain;
        *p++ = '"';
        return p;
    }

    std::string& out_;
    char inline_[4096];
    std::unique_ptr<char[]> heap_;  // the buffer once the text outgrows inline_
    char* buf_ = inline_;
    std::size_t capacity_ = sizeof inline_;
    std::size_t pos_ = 0;  // the end of the text written so far
    std::array<bool, 8> first_{};
    int depth_ = 0;
    bool after_key_ = false;
};

}  // namespace silencer_cli
