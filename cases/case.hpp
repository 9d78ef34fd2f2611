// SPDX-License-Identifier: MIT
// One calculation case of the command-line program: what the user asked
// for (as texts, the way the main window's fields hold them), how it is
// checked against the size catalogs, how it runs on the calculation core
// and how its result is written as JSON or as a readable German summary.
// The command line and the batch mode both fill a Request and share the
// rest.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "presentation/engine.hpp"
#include "presentation/messages.hpp"
#include "presentation/tool_texts.hpp"
#include "calc/numeric.hpp"

namespace silencer_cli {

// The input does not describe a valid calculation (unknown command, option
// or key, missing input, a size that is not in the catalog). The message is
// German and meant for the user. It may quote a batch text that holds a NUL
// character, so it is kept as a string: what() would end at the NUL. What a
// batch line (and so a project's position) can be refused with has its
// English beside it, for the English outputs of a project; an error only
// the command line's own options meet has none.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(std::string message) : std::runtime_error(message), message_(std::move(message)) {}
    explicit UsageError(presentation::Message both)
        : std::runtime_error(both.german), message_(std::move(both.german)), english_(std::move(both.english)) {}
    const std::string& message() const noexcept { return message_; }
    const std::string& english() const noexcept { return english_; }

private:
    std::string message_;
    std::string english_;
};

enum class Family : std::uint8_t { blx, blxv, dmq, dmqk, propose, levels, splitter_price };

// The named inputs; on the command line "--flow", in a batch line "flow".
enum class Field : std::uint8_t { flow, variant, width, height, length, thickness, splitters, packing, dn };
inline constexpr std::size_t field_count = 9;

const char* field_name(Field f);

// A number as the user wrote it and as the core reads it. The core takes
// only the decimal comma, so a decimal point is turned into a comma; the
// user's own form is kept for messages.
struct NumberText {
    std::string user;
    std::string core;
    bool given = false;

    void set(std::string_view text);
    // `core_text` is the number in a form the core reads exactly (a JSON
    // number's shortest round-trip form); `user_text` is what the user wrote.
    void set(std::string_view user_text, std::string_view core_text);
};

struct FamilyInfo {
    Family family;
    const char* name;       // command and batch family name
    std::uint16_t fields;   // bit (1 << Field) for every input the family needs
    bool takes_levels;      // the level list (positional on the command line)
};

// The family of a command/batch name, or nullptr.
const FamilyInfo* find_family(std::string_view name);
const FamilyInfo& family_info(Family f);
inline bool family_uses(const FamilyInfo& info, Field f) {
    return (info.fields >> static_cast<unsigned>(f)) & 1U;
}

inline constexpr int max_levels = 8;

struct Request {
    Family family = Family::blx;
    bool internal = false;  // prices are internal values: shown only on request
    std::array<NumberText, field_count> fields{};
    std::array<std::string, max_levels> level_user{};
    std::array<std::string, max_levels> level_core{};
    int level_count = 0;

    NumberText& operator[](Field f) { return fields[static_cast<std::size_t>(f)]; }
    const NumberText& operator[](Field f) const { return fields[static_cast<std::size_t>(f)]; }
    // Starts a new case of the family; keeps the strings' storage.
    void reset(Family f);
    void add_level(std::string_view text);
    void add_level(std::string_view user_text, std::string_view core_text);
};

// Where a request came from: decides how a missing input is named.
enum class Source { command_line, batch };
// Every input the family needs is given (and 1 to 8 levels for levels).
void check_complete(const Request& r, Source source);

// What a case produced besides the engine's records and texts.
struct Results {
    int variant = 0;    // blx: splitter/gap variant 0..3
    int packing = 0;    // dmq: packing type 0..2
    int thickness = 0;  // blxv: thickness index 0..3
    bool flow_warning = false;  // volume flow above calc::volume_flow_limit
    presentation::LevelSum level_sum;
    presentation::SplitterPrice price;
};

// The catalog choices of a silencer family's request, checked as run_case
// checks them: the splitter variant, the packing or the variable
// splitter's thickness as its index, and that the width (fixed splitter)
// or the nominal diameter is a catalog size. Throws UsageError.
struct CatalogChoice {
    int variant = 0;    // blx
    int packing = 0;    // dmq
    int thickness = 0;  // blxv
};
CatalogChoice resolve_catalog_choice(const Request& r);

// Whether a proposal also fills the grids of the proposal window: only the
// readable summary shows them, the JSON output has the rows alone.
enum class Grids { fill, skip };

// Checks the catalog sizes of the request and runs the family calculation
// on `engine` (which should be fresh: the records keep state between
// calculations). Throws UsageError for a size that does not exist and
// calc::CalcError when the calculation fails.
void run_case(const Request& r, presentation::Engine& engine, Results& res, Grids grids = Grids::fill);

// The message of a calculation fault, with a number text quoted in the
// user's own form ("'1.5x' ist kein gültiger Gleitkommawert" rather than
// "'1,5x' ...") and whole, NUL characters included.
std::string calc_error_message(const calc::CalcError& e, const Request& r);
// The same in both languages.
presentation::Message calc_error_texts(const calc::CalcError& e, const Request& r);

// The result as one JSON object (no line break) / as the readable summary.
void write_json(const Request& r, const presentation::Engine& engine, const Results& res, std::string& out);
void write_text(const Request& r, const presentation::Engine& engine, const Results& res, std::string& out);
// Every warning of the case as one text, its lines joined by blanks, as
// the JSON's "warnings" lists them.
std::vector<std::string> warning_texts(const Request& r, const presentation::Engine& engine, const Results& res);
// The same warnings in English, in the same order.
std::vector<std::string> warning_texts_english(const Request& r, const presentation::Engine& engine,
                                               const Results& res);
// Every warning of the case as one line "Warnung: ...", its lines joined
// by blanks: for commands whose result is not the summary (datasheets).
void write_warning_lines(const Request& r, const presentation::Engine& engine, const Results& res, std::string& out);
// {"error": message}
void write_error_json(std::string_view message, std::string& out);

// The message when the results cannot be written (a full disk, a closed
// standard output, a pipe whose reader has gone).
inline constexpr std::string_view output_failed_text = "Die Standardausgabe kann nicht geschrieben werden.";

// The longest batch line that is read and parsed, in bytes (1 MiB). A
// longer line is answered with an error and skipped without being kept.
inline constexpr std::size_t max_batch_line = std::size_t{1} << 20;

// Reads JSON Lines from `in` and answers each line with one JSON line.
// Stops at the first line that cannot be written to `out` (status 1).
int run_batch(bool internal, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace silencer_cli
