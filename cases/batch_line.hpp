// SPDX-License-Identifier: MIT
// One line of the batch mode read into a calculation case and run: its
// JSON with every check a line gets (a key given twice, an unknown family
// or key, a missing key, a size not in the catalog, a failed calculation)
// and the German message a refused line is answered with. The batch mode
// and a project's positions share it, so that a position computes what a
// batch line with the same object answers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "case.hpp"
#include "case_runner.hpp"

namespace silencer_cli {

namespace line_detail {
class LineParser;
}

enum class LineKind : std::uint8_t { family_case, command };

// Reads batch lines into requests; the parser's storage is reused from
// line to line.
class BatchLineReader {
public:
    BatchLineReader();
    ~BatchLineReader();
    BatchLineReader(const BatchLineReader&) = delete;
    BatchLineReader& operator=(const BatchLineReader&) = delete;

    // Fills the request from one line; throws UsageError for anything that
    // does not describe a calculation. A select or check line (one with the
    // key "command") is only recognised: the request stays as it was.
    LineKind read(std::string_view line, Request& r, bool internal_all);

private:
    std::unique_ptr<line_detail::LineParser> parser_;
};

// What became of one line.
enum class LineOutcome : std::uint8_t {
    computed,  // the case ran: the runner's engine and the results hold it
    command,   // a select or check line, not read any further
    refused,   // the answer is {"error": message}
};

// What the lines need, kept from line to line.
struct LineContext {
    BatchLineReader reader;
    Request request;
    Results results;
    CaseRunner runner;
    std::string message;  // the German message of a refused line
    std::string message_english;  // the same in English
};

// Reads and runs one line of `length` bytes, of which `line` holds the
// first ones (all of them up to max_batch_line). A line longer than that,
// an empty line, a line that is no case, a size that is not in the catalog
// and a failed calculation are refused with the message the batch answers.
LineOutcome run_line(std::string_view line, std::size_t length, bool internal, LineContext& context);

// One case object as its JSON text, as a batch line holds it, such as
// {"family": "blx", "flow": 5000, "variant": 0, "width": 600, "height": 600,
// "length": 1000}, read and run as that line. True when the case ran (the
// context's engine and results hold it); false with the batch line's
// message in the context, or for a select or check object, which is no
// single case.
bool run_case_json(std::string_view case_json, LineContext& context);

}  // namespace silencer_cli
