// A small JSON writer that appends compact JSON to a string. The batch mode
// writes one object per case, many thousand per second, so the writer
// builds no document tree: keys and values go straight into the buffer.
#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace silencer_cli {

class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    void begin_object() { open('{'); }
    void end_object() { close('}'); }
    void begin_array() { open('['); }
    void end_array() { close(']'); }

    // Keys are this program's own identifiers (record fields, control
    // names): plain ASCII that needs no escaping.
    void key(std::string_view k) {
        separate();
        out_.push_back('"');
        out_.append(k);
        out_.append("\":");
        after_key_ = true;
    }

    // Doubles in their shortest form that reads back to the same value;
    // whole numbers keep a ".0" so that a reader sees a floating-point value.
    void number(double v) {
        separate();
        if (!std::isfinite(v)) {  // JSON has no infinity or NaN
            out_.append("null");
            return;
        }
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        const std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
        out_.append(s);
        if (s.find_first_of(".e") == std::string_view::npos) out_.append(".0");
    }
    void integer(long long v) {
        separate();
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        out_.append(buf, r.ptr);
    }
    void boolean(bool v) {
        separate();
        out_.append(v ? "true" : "false");
    }
    void string(std::string_view s) {
        separate();
        quoted(s);
    }
    void null() {
        separate();
        out_.append("null");
    }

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
    void open(char c) {
        separate();
        out_.push_back(c);
        if (depth_ + 1 < static_cast<int>(first_.size())) ++depth_;
        first_[static_cast<std::size_t>(depth_)] = true;
    }
    void close(char c) {
        out_.push_back(c);
        if (depth_ > 0) --depth_;
    }
    // A comma before every element of an object or array but the first.
    void separate() {
        if (after_key_) {
            after_key_ = false;
            return;
        }
        if (depth_ == 0) return;
        bool& first = first_[static_cast<std::size_t>(depth_)];
        if (!first) out_.push_back(',');
        first = false;
    }
    // UTF-8 passes through; quotes, backslashes and control characters are
    // escaped. Runs of plain characters are copied in one go.
    void quoted(std::string_view s) {
        out_.push_back('"');
        std::size_t plain = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const auto u = static_cast<unsigned char>(s[i]);
            if (u >= 0x20 && u != '"' && u != '\\') continue;
            out_.append(s.data() + plain, i - plain);
            plain = i + 1;
            out_.push_back('\\');
            switch (u) {
                case '"': out_.push_back('"'); break;
                case '\\': out_.push_back('\\'); break;
                case '\n': out_.push_back('n'); break;
                case '\r': out_.push_back('r'); break;
                case '\t': out_.push_back('t'); break;
                default: {
                    static constexpr char hex[] = "0123456789abcdef";
                    out_.append("u00");
                    out_.push_back(hex[u >> 4]);
                    out_.push_back(hex[u & 0xF]);
                }
            }
        }
        out_.append(s.data() + plain, s.size() - plain);
        out_.push_back('"');
    }

    std::string& out_;
    std::array<bool, 8> first_{};
    int depth_ = 0;
    bool after_key_ = false;
};

}  // namespace silencer_cli
