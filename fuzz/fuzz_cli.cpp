// SPDX-License-Identifier: MIT
// Fuzz target for the command-line program, run in-process through
// run_cli. An input is one of:
// - "B" + batch input: the bytes as JSON lines on standard input of
//   `silencer-cli batch` (or `batch --internal`);
// - "J" + bytes: batch lines built as JSON objects from the bytes (a family,
//   known and unknown keys, numbers, texts, lists), so that most lines get
//   past the JSON parser into the calculations;
// - anything else: an argument list, split at NUL and newline bytes. A
//   token "\x01" + one byte stands for a known command, option or value,
//   "\x02" + one byte + text for "--option=text".
// The datasheet command writes files and starts Qt; it is left out.
//
// Checks: the exit status is 0, 1 or 2; a failure says "Fehler: ..." on
// standard error and a success says nothing there; JSON output parses; in
// batch mode there is exactly one output line per input line, each a JSON
// object, either {"error": text} or a result without NaN or infinity.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.hpp"
#include "fuzz_support.hpp"

namespace {

using fuzz_support::require;
using json = nlohmann::json;

constexpr auto known_tokens = std::to_array<const char*>({
    "blx",      "blxv",         "dmq",        "dmqk",         "propose",    "levels",   "splitter-price",
    "batch",    "--json",       "--internal", "--help",       "-h",         "--flow",   "--variant",
    "--width",  "--height",     "--length",   "--thickness",  "--splitters", "--packing", "--dn",
    "5000",     "600",          "1000",       "1500",         "1501",       "300",      "315",
    "500",      "0",            "1",          "2",            "3",          "-1",       "200/100",
    "240/75",   "240/160",      "240/260",    "Standard-100", "klein-60",   "groß-140", "100",
    "200",      "240",          "50",         "50.5",         "50,5",       "-5",       "-,5",
    "1e308",    "1E-320",       "90000",      "90001",        "0,0",        "",         "--",
    "-",        "--nope",       "255",        "256",          "12000",      "3000",     "2000",
    "2500",
    // The selection by requirement, its options and values.
    "select", "check", "--il", "--reserve", "--source", "--target-lwa", "--target-bands", "--target-nr",
    "--room-r", "--room-q", "--room-R", "--max-dp", "--max-velocity", "--max-gap-velocity", "--max-width",
    "--max-height", "--max-diameter", "--max-length", "--families", "--sort", "--energy-efficiency",
    "--energy-hours", "--energy-price", "--csv", "63=10,125=12.5,1k=20", "250=15", "8k=-1", "1k=20,1k=30",
    "63=85,125=88,250=86,500=84,1k=80,2k=76,4k=72,8k=66", "blx,dmq", "dmqk", "dp", "margin", "nr", "designation",
    "--target-lpa", "--no-limits", "--series", "recommended",
    // Projects (the file outputs are left out, see argument_list), the version.
    "project", "--lang", "de", "en", "--pdf", "--xlsx", "missing.sdproj", "/", "--version"});

constexpr std::array<const char*, 9> field_keys{"flow",      "variant",   "width",   "height", "length",
                                                "thickness", "splitters", "packing", "dn"};
constexpr std::array<const char*, 8> families{"blx",    "blxv",           "dmq",   "dmqk",
                                              "propose", "splitter-price", "levels", "nope"};

// The command of an argument list: the first argument that is no option.
std::string_view command_of(const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (!a.starts_with("-")) return a;
    return {};
}

// Commands whose JSON is one result of a family, a proposal or a tool;
// the others (select, check, project) write lists in which null stands
// for a value a candidate or position does not have.
bool writes_family_result(std::string_view command) {
    for (const char* f : {"blx", "blxv", "dmq", "dmqk", "propose", "levels", "splitter-price"})
        if (command == f) return true;
    return false;
}

std::vector<std::string> argument_list(std::string_view bytes) {
    std::vector<std::string> args;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && bytes[i] != '\0' && bytes[i] != '\n') continue;
        std::string_view token = bytes.substr(start, i - start);
        start = i + 1;
        std::string arg;
        if (token.size() >= 2 && token[0] == '\x01') {
            arg = known_tokens[static_cast<unsigned char>(token[1]) % known_tokens.size()];
            arg.append(token.substr(2));
        } else if (token.size() >= 2 && token[0] == '\x02') {
            arg = known_tokens[static_cast<unsigned char>(token[1]) % known_tokens.size()];
            arg.push_back('=');
            arg.append(token.substr(2));
        } else {
            arg = token;
        }
        if (arg == "datasheet") continue;  // writes files, starts Qt
        args.push_back(std::move(arg));
    }
    // A project's schedule and document go to files (the PDF through Qt):
    // those options are left out, with them the files.
    if (command_of(args) == "project") {
        std::erase_if(args, [](const std::string& a) {
            return a.starts_with("--pdf") || a.starts_with("--csv") || a.starts_with("--xlsx");
        });
    }
    return args;
}

// A JSON value for a batch key: mostly what the key takes, sometimes not.
json batch_value(FuzzedDataProvider& fdp) {
    switch (fdp.ConsumeIntegralInRange<int>(0, 7)) {
        case 0: return fdp.ConsumeIntegralInRange<int>(-2, 3000);
        case 1: {
            const double d = fuzz_support::any_double(fdp);
            return std::isfinite(d) ? json(d) : json(nullptr);
        }
        case 2: return fuzz_support::number_text(fdp);
        case 3: return known_tokens[fdp.ConsumeIntegralInRange<std::size_t>(0, known_tokens.size() - 1)];
        case 4: return fdp.ConsumeBool();
        case 5: return json::array({fdp.ConsumeIntegral<int>()});
        case 6: return fdp.ConsumeIntegral<std::uint64_t>();
        default: return fdp.ConsumeIntegral<std::int64_t>();
    }
}

// The keys each family takes (the same order as the families above).
const std::vector<std::vector<const char*>> family_keys{
    {"flow", "variant", "width", "height", "length"},
    {"flow", "thickness", "width", "height", "length", "splitters"},
    {"flow", "packing", "dn", "length"},
    {"flow", "dn", "length"},
    {"flow"},
    {"thickness", "height", "length"},
    {"levels"},
    {}};

// A value the key takes: a catalog size, a type, a plausible size or
// flow; now and then anything.
json plausible(FuzzedDataProvider& fdp, std::string_view key) {
    static constexpr double sizes[] = {75,  90,  110, 125,  140,  160,  180,  200,  225,  250,  280,  300,
                                       315, 355, 400, 450,  500,  560,  600,  630,  710,  800,  900,  945,
                                       1000, 1200, 1260, 1500, 1600, 2000, 2400, 2500, 2800, 3000};
    if (fdp.ConsumeIntegralInRange<int>(0, 5) == 0) return batch_value(fdp);
    const bool as_text = fdp.ConsumeIntegralInRange<int>(0, 3) == 0;
    const auto number = [&](double v) {
        if (!as_text) return json(v);
        std::string t = std::to_string(v);
        for (char& c : t)
            if (c == '.') c = ',';
        return json(t);
    };
    if (key == "variant") return fdp.ConsumeIntegralInRange<int>(0, 3);
    if (key == "packing") return fdp.ConsumeIntegralInRange<int>(0, 2);
    if (key == "thickness") {
        static constexpr double thicknesses[] = {100, 200, 240, 300};
        return number(thicknesses[fdp.ConsumeIntegralInRange<int>(0, 3)]);
    }
    if (key == "splitters") return fdp.ConsumeIntegralInRange<int>(0, 12);
    if (key == "flow") {
        switch (fdp.ConsumeIntegralInRange<int>(0, 2)) {
            case 0: return number(fdp.ConsumeIntegralInRange<int>(0, 120000));
            case 1: return number(fuzz_support::any_double(fdp));
            default: return number(5000);
        }
    }
    if (key == "levels") {
        json levels = json::array();
        const int count = fdp.ConsumeIntegralInRange<int>(1, 8);
        for (int i = 0; i < count; ++i) levels.push_back(number(fdp.ConsumeIntegralInRange<int>(-20, 140)));
        return levels;
    }
    if (fdp.ConsumeBool()) return number(sizes[fdp.ConsumeIntegralInRange<std::size_t>(0, std::size(sizes) - 1)]);
    return number(fdp.ConsumeIntegralInRange<int>(-10, 4000));
}

std::string structured_batch(FuzzedDataProvider& fdp) {
    std::string lines;
    for (int n = 0; n < 8 && fdp.remaining_bytes() > 0; ++n) {
        json line = json::object();
        const std::size_t family = fdp.ConsumeIntegralInRange<std::size_t>(0, families.size() - 1);
        if (fdp.ConsumeIntegralInRange<int>(0, 15) != 0) line["family"] = families[family];
        // Mostly the family's own keys, now and then one missing.
        for (const char* key : family_keys[family])
            if (fdp.ConsumeIntegralInRange<int>(0, 15) != 0) line[key] = plausible(fdp, key);
        const int extra = fdp.ConsumeIntegralInRange<int>(0, 7) == 0 ? fdp.ConsumeIntegralInRange<int>(1, 3) : 0;
        for (int k = 0; k < extra; ++k) {
            switch (fdp.ConsumeIntegralInRange<int>(0, 3)) {
                case 0: line["internal"] = fdp.ConsumeIntegralInRange<int>(0, 3) ? json(fdp.ConsumeBool()) : json(1); break;
                case 1: line[fdp.ConsumeRandomLengthString(8)] = batch_value(fdp); break;
                default:
                    line[field_keys[fdp.ConsumeIntegralInRange<std::size_t>(0, field_keys.size() - 1)]] =
                        batch_value(fdp);
                    break;
            }
        }
        // Invalid UTF-8 in a key or text cannot be dumped; the replace
        // handler keeps the line valid.
        lines.append(line.dump(-1, ' ', false, json::error_handler_t::replace));
        lines.push_back('\n');
    }
    return lines;
}

// Every text in a result is a shown text: well-formed, no NaN or infinity.
void check_result_texts(const json& texts) {
    require(texts.is_object(), "\"texts\" is not an object", texts.dump());
    for (const auto& [name, text] : texts.items()) {
        require(text.is_string(), "a text is not a string", name);
        fuzz_support::check_shown_text(text.get<std::string>(), name);
    }
}

// No null in a result but for a proposal family that makes no sense for
// the flow ("dmq": null) and for what a variable splitter without a gap
// leaves uncalculated: the writer turns a NaN or infinity into null.
void check_no_null(const json& v, std::string_view path) {
    require(!v.is_null(), "null (a NaN or infinity) in a result", path);
    if (v.is_object() || v.is_array())
        for (const auto& [k, x] : v.items()) check_no_null(x, std::string(path) + "/" + k);
}

void check_result_object(const json& j, std::string_view line) {
    require(j.is_object(), "output line is no JSON object", line);
    if (j.contains("error")) {
        require(j.size() == 1 && j["error"].is_string() && !j["error"].get<std::string>().empty(),
                "error line with more than a message", line);
        return;
    }
    const bool no_gap = j.contains("gap_ok") && j["gap_ok"] == false;
    for (const auto& [key, v] : j.items()) {
        if ((key == "dmq" || key == "dmqk") && v.is_null()) continue;
        if (no_gap && v.is_null() &&
            (key == "c0" || key == "c_spalt" || key == "dpv" || key == "zeta_ein" || key == "zeta_l" || key == "lw" ||
             key == "de"))
            continue;
        check_no_null(v, key);
    }
    if (j.contains("texts")) check_result_texts(j["texts"]);
    if (j.contains("text")) fuzz_support::check_shown_text(j["text"].get<std::string>(), "text");
}

std::size_t count_lines(std::string_view s) {
    std::size_t n = 0;
    for (char c : s) n += c == '\n';
    if (!s.empty() && s.back() != '\n') ++n;
    return n;
}

std::string batch_output(const std::string& input, bool internal) {
    std::vector<std::string> args{"batch"};
    if (internal) args.emplace_back("--internal");
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = silencer_cli::run_cli(args, in, out, err);
    require(status == 0, "batch ended with a failure status", err.str());
    require(err.str().empty(), "batch wrote to standard error", err.str());
    return out.str();
}

void run_batch(const std::string& input, bool internal) {
    const std::string o = batch_output(input, internal);
    require(o.empty() || o.back() == '\n', "batch output does not end with a line break");
    require(count_lines(o) == count_lines(input), "batch output has not one line per input line");
    std::size_t start = 0;
    std::size_t in_start = 0;
    while (start < o.size()) {
        const std::size_t end = o.find('\n', start);
        const std::string_view line(o.data() + start, end - start);
        start = end + 1;
        // No line depends on the lines before it: alone, the input line
        // gives the same answer.
        const std::size_t in_end = std::min(input.find('\n', in_start), input.size());
        const std::string alone = batch_output(input.substr(in_start, in_end - in_start) + "\n", internal);
        in_start = in_end + 1;
        require(alone.size() == line.size() + 1 && alone.compare(0, line.size(), line) == 0,
                "a batch line answers differently after other lines", std::string(line) + " / " + alone);
        json j;
        try {
            j = json::parse(line);
        } catch (const json::exception& e) {
            fuzz_support::fail("batch output line is not valid JSON", line);
        }
        check_result_object(j, line);
    }
}

void run_args(const std::vector<std::string>& args) {
    std::istringstream in;
    std::ostringstream out, err;
    const int status = silencer_cli::run_cli(args, in, out, err);
    const std::string o = out.str();
    const std::string e = err.str();
    require(status == 0 || status == 1 || status == 2, "exit status outside 0..2");
    if (status == 0) {
        require(e.empty(), "success with a message on standard error", e);
        // One JSON object (the result of --json), or text.
        if (!o.empty() && o.front() == '{') {
            json j;
            try {
                j = json::parse(o);
            } catch (const json::exception&) {
                fuzz_support::fail("--json output is not valid JSON", o);
            }
            if (writes_family_result(command_of(args))) check_result_object(j, o);
        }
    } else {
        require(e.starts_with("Fehler: "), "failure without an error message", e);
        require(o.empty(), "failure with output on standard output", o);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!bytes.empty() && bytes[0] == 'B') {
        const bool internal = bytes.size() > 1 && bytes[1] == '!';
        run_batch(std::string(bytes.substr(internal ? 2 : 1)), internal);
    } else if (!bytes.empty() && bytes[0] == 'J') {
        FuzzedDataProvider fdp(data + 1, size - 1);
        const bool internal = fdp.ConsumeBool();
        run_batch(structured_batch(fdp), internal);
    } else {
        run_args(argument_list(bytes));
    }
    return 0;
}
