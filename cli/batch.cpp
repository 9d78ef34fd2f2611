// SPDX-License-Identifier: MIT
// Batch mode: JSON Lines in, one JSON result line per input line out.

#include <algorithm>
#include <cstring>
#include <istream>
#include <ostream>
#include <vector>

#include "cases/batch_line.hpp"
#include "cases/case.hpp"
#include "selection.hpp"

namespace silencer_cli {

namespace {

// Reads the input line by line, without the line breaks. The bytes come
// from the stream buffer a block at a time (as many as it holds, so that a
// pipe is never waited on for more than it has), and the line breaks are
// found with memchr.
class LineReader {
public:
    explicit LineReader(std::istream& in) : in_(in), block_(block_size) {}

    // Reads the next line into `line`. A line longer than max_batch_line is
    // read to its end in passing and not kept: `length` is its full length
    // in bytes either way. False at the end of the input. As std::getline,
    // it sets eofbit at the end of the input, failbit when it read nothing
    // and badbit when the stream buffer failed.
    bool next(std::string& line, std::size_t& length) {
        constexpr std::size_t long_line = std::size_t{1} << 16;
        line.clear();
        length = 0;
        if (!in_.good()) {
            in_.setstate(std::ios::failbit);
            return false;
        }
        bool extracted = false;
        for (;;) {
            if (pos_ == end_ && !refill()) break;
            const char* const begin = block_.data() + pos_;
            const auto available = end_ - pos_;
            const auto* nl = static_cast<const char*>(std::memchr(begin, '\n', available));
            const std::size_t n = nl ? static_cast<std::size_t>(nl - begin) : available;
            extracted = true;
            if (length < max_batch_line) {
                const std::size_t take = std::min(n, max_batch_line - length);
                // A long line gets the whole allowance at once instead of
                // doubling its way there through ever larger copies.
                if (line.size() + take > long_line && line.capacity() < max_batch_line) line.reserve(max_batch_line);
                line.append(begin, take);
            }
            length += n;
            pos_ += n;
            if (nl) {
                ++pos_;
                break;
            }
        }
        if (!extracted) state_ |= std::ios::failbit;
        if (state_ != std::ios::goodbit) in_.setstate(state_);
        return extracted;
    }

    // Gives the bytes read ahead back to the stream buffer, which still
    // holds them: a run that stops early has taken no more input than the
    // lines it answered.
    void give_back() {
        std::streambuf* buf = in_.rdbuf();
        for (; end_ > pos_; --end_)
            if (std::istream::traits_type::eq_int_type(buf->sungetc(), std::istream::traits_type::eof())) break;
        pos_ = end_ = 0;
    }

private:
    static constexpr std::size_t block_size = std::size_t{1} << 16;

    // The next block of input; false at its end or on a read error.
    bool refill() {
        pos_ = end_ = 0;
        try {
            // Whoever waits for the answers gets them before the program
            // waits for more input (std::cin is tied to std::cout).
            if (std::ostream* tied = in_.tie()) tied->flush();
            std::streambuf& buf = *in_.rdbuf();
            if (std::istream::traits_type::eq_int_type(buf.sgetc(), std::istream::traits_type::eof())) {
                state_ |= std::ios::eofbit;
                return false;
            }
            // At least the character just seen is held; take what is held.
            const std::streamsize held = buf.in_avail();
            const auto want = static_cast<std::streamsize>(
                std::clamp<std::streamsize>(held, 1, static_cast<std::streamsize>(block_.size())));
            end_ = static_cast<std::size_t>(buf.sgetn(block_.data(), want));
            return end_ > 0;
        } catch (...) {
            state_ |= std::ios::badbit;
            return false;
        }
    }

    std::istream& in_;
    std::vector<char> block_;
    std::size_t pos_ = 0;  // the next byte of block_ not yet read
    std::size_t end_ = 0;  // the end of the bytes in block_
    std::ios::iostate state_ = std::ios::goodbit;
};

int output_failed(std::ostream& err) {
    err << "Fehler: " << output_failed_text << '\n';
    return 1;
}

}  // namespace

int run_batch(bool internal, std::istream& in, std::ostream& out, std::ostream& err) {
    LineReader reader(in);
    std::string line;
    std::size_t length = 0;
    std::string result;
    LineContext context;
    SelectionLines selection;
    while (reader.next(line, length)) {
        result.clear();
        switch (run_line(line, length, internal, context)) {
            case LineOutcome::computed:
                write_json(context.request, context.runner.engine(), context.results, result);
                break;
            case LineOutcome::refused:
                write_error_json(context.message, result);
                break;
            case LineOutcome::command:
                try {
                    selection.answer(line, internal, result);
                } catch (const UsageError& e) {
                    result.clear();
                    write_error_json(e.message(), result);
                } catch (const calc::CalcError& e) {
                    result.clear();
                    write_error_json(calc_error_message(e, context.request), result);
                }
                break;
        }
        result.push_back('\n');
        out.write(result.data(), static_cast<std::streamsize>(result.size()));
        // A line that cannot be written ends the run: nobody reads the
        // answers to the lines after it.
        if (!out) {
            reader.give_back();
            return output_failed(err);
        }
    }
    if (!out.flush()) return output_failed(err);
    if (in.bad()) {
        err << "Fehler: Die Standardeingabe konnte nicht gelesen werden.\n";
        return 1;
    }
    return 0;
}

}  // namespace silencer_cli
