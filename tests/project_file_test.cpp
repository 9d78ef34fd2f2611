// SPDX-License-Identifier: MIT
// Project files: what is written reads back the same, keys of other
// programs survive a save, and every kind of broken or hostile file gives a
// message that names the file and what is wrong, and no project.
#include <gtest/gtest.h>

#include <string>

#include "project/project_file.hpp"

using namespace project;

namespace {

// A complete project that also carries keys the format does not define ("tool", "phase", "tariff",
// "colour"), so that the round trip can show they survive a save. Only position 1.02 has a
// "requirement". The refusal tables below build their broken files by replacing fragments of this
// text, so its exact spelling and spacing are part of those tests: an edited fragment no longer
// matches and `with` reports it.
const char* const example = R"({
  "format": "silencer-project",
  "version": 1,
  "tool": {"made by": "another program"},
  "project": {
    "name": "Neubau Labor",
    "object": "Haus B",
    "planner": "Büro Süd",
    "date": "2026-12-13",
    "note": "Zuluft und Abluft",
    "energy": {"efficiency": 0.55, "hours": 6000, "price": 0.31, "tariff": "HT"},
    "phase": "LP5"
  },
  "positions": [
    {"number": "1.01", "name": "Zuluft Halle 3", "quantity": 2,
     "silencer": {"family": "blx", "flow": 5000, "variant": 0, "width": 600, "height": 600, "length": 1000},
     "colour": "grau"},
    {"number": "1.02", "name": "Abluft Labor", "quantity": 1,
     "silencer": {"family": "dmq", "flow": 1200, "packing": 1, "dn": 315, "length": 1000},
     "requirement": {"il": {"250": 15}, "reserve": 2}}
  ]
}
)";

// Replaces only the first occurrence of `from`. If `from` is not found, it records a non-fatal
// failure that names the fragment and returns the text unchanged. Without that, a row whose
// fragment no longer matches would quietly test the intact example, and its refusal check would
// then fail with a misleading message.
std::string with(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace

// The file name passed in is checked only in the refusal tests; here it only has to be accepted.
// The head's energy keys "hours" and "price" arrive as hours_per_year and price_per_kwh, while a
// silencer and a requirement stay JSON values that are read by subscript.
TEST(ProjectFile, ReadsTheExample) {
    const ReadResult r = parse_project(example, "labor.sdproj");
    ASSERT_TRUE(r.project) << r.message;
    const Project& p = *r.project;
    EXPECT_EQ(p.head.name, "Neubau Labor");
    EXPECT_EQ(p.head.planner, "Büro Süd");
    // Exact equality on doubles holds because the file and the test spell the same decimal
    // literal, so both round to the same double.
    EXPECT_EQ(p.head.energy.efficiency, 0.55);
    EXPECT_EQ(p.head.energy.hours_per_year, 6000);
    EXPECT_EQ(p.head.energy.price_per_kwh, 0.31);
    ASSERT_EQ(p.positions.size(), 2u);
    EXPECT_EQ(p.positions[0].number, "1.01");
    EXPECT_EQ(p.positions[0].quantity, 2);
    EXPECT_EQ(p.positions[0].silencer["family"], "blx");
    EXPECT_EQ(p.positions[0].silencer["width"], 600);
    // A requirement is optional: 1.01 has none, so the field is empty rather than an empty object.
    EXPECT_FALSE(p.positions[0].requirement);
    ASSERT_TRUE(p.positions[1].requirement);
    EXPECT_EQ((*p.positions[1].requirement)["reserve"], 2);
}

// Written and read again, a project is the same; written again, the file
// is the same byte for byte, with the keys of other programs in it.
TEST(ProjectFile, RoundTripKeepsEverythingAndUnknownKeys) {
    const Project first = *parse_project(example, "a").project;
    // Serialize, parse again, serialize again. The two serializations are equal byte for byte only
    // if writing is deterministic and parsing loses nothing that writing puts out.
    const std::string written = serialize_project(first);
    const ReadResult again = parse_project(written, "b");
    ASSERT_TRUE(again.project) << again.message;
    EXPECT_EQ(serialize_project(*again.project), written);

    // The written text is parsed as plain JSON to look at the raw keys. The unknown keys at the
    // top level, in the head, in its energy and in a position are all still there next to the
    // format marker and version 1.
    const Json doc = Json::parse(written);
    EXPECT_EQ(doc["tool"]["made by"], "another program");
    EXPECT_EQ(doc["project"]["phase"], "LP5");
    EXPECT_EQ(doc["project"]["energy"]["tariff"], "HT");
    EXPECT_EQ(doc["positions"][0]["colour"], "grau");
    EXPECT_EQ(doc["format"], "silencer-project");
    EXPECT_EQ(doc["version"], 1);
    EXPECT_EQ(doc["positions"][1]["requirement"]["il"]["250"], 15);
    // A position without a requirement writes no "requirement" key at all; it does not write null
    // or an empty object.
    EXPECT_FALSE(doc["positions"][0].contains("requirement"));
    // The written file ends with a line break.
    EXPECT_EQ(written.back(), '\n');
}

// A new project starts with no positions and with the default efficiency of 0.6. A file that
// leaves the energy out gets 4000 hours instead; see OptionalPartsTakeTheirDefaults.
TEST(ProjectFile, NewProjectHasTheDefaultsAndReadsBack) {
    Project p = new_project();
    EXPECT_TRUE(p.positions.empty());
    EXPECT_EQ(p.head.energy.efficiency, 0.6);
    // Quotes and a line break in a name must be escaped when written and restored when read.
    p.head.name = "Schule \"Am Bach\"\nTrakt 2";  // quotes and a line break in a name
    Position pos;
    pos.number = "2.10";
    // 100000 is the top of the quantity range that the refusal messages state ("von 1 bis
    // 100000"), so the largest allowed value has to pass.
    pos.quantity = 100000;
    // 0.1 + 0.2 is the double 0.30000000000000004, not 0.3. The check below passes only if the
    // writer puts out enough digits to read back that exact double.
    pos.silencer = Json{{"family", "dmqk"}, {"flow", 0.1 + 0.2}, {"dn", 500}, {"length", 1000}};
    p.positions.push_back(pos);
    const ReadResult r = parse_project(serialize_project(p), "neu");
    ASSERT_TRUE(r.project) << r.message;
    EXPECT_EQ(r.project->head.name, p.head.name);
    EXPECT_EQ(r.project->positions[0].quantity, 100000);
    // A flow reads back as the same double.
    EXPECT_EQ(r.project->positions[0].silencer["flow"].get<double>(), 0.1 + 0.2);
}

// Every row must be refused. Its German message must quote the file name and contain the row's
// phrase, and its English message must start with one of the two English openings that name the
// file.
TEST(ProjectFile, BrokenAndHostileFilesAreRefusedWithAMessage) {
    struct Row {
        const char* what;
        std::string bytes;
        const char* says;  // a part of the message
    };
    // 10u << 20 gives 10,485,760 characters, far beyond the 2000-character limit for a text that
    // the messages state, so the row expects "zu lang".
    const std::string ten_mb_name(10u << 20, 'x');
    // 100000 nested brackets inside an otherwise valid head. The expected result is a
    // "verschachtelt" refusal, so the parser's depth limit has to stop it before the nesting is
    // walked.
    const std::string deep = "{\"format\": \"silencer-project\", \"version\": 1, \"x\": " + std::string(100000, '[') +
                             std::string(100000, ']') + "}";
    // Each row changes one thing in the example, or gives bytes of its own. Several rows pin down
    // where a message points: "Position 1" or "Position 2" are 1-based indexes into the list, and
    // a key said twice is reported with the path of objects and list entries that lead to it.
    const Row rows[] = {
        {"empty", "", "kein gültiges JSON"},
        {"truncated", std::string(example).substr(0, 300), "kein gültiges JSON"},
        {"no JSON", "Kulissenschalldämpfer", "kein gültiges JSON"},
        {"a list", "[1, 2]", "keine Projektdatei"},
        {"another format", with(example, "silencer-project", "spreadsheet"), "keine Projektdatei"},
        {"no format", with(example, "\"format\": \"silencer-project\",", ""), "keine Projektdatei"},
        {"newer version", with(example, "\"version\": 1", "\"version\": 2"), "neueren Programmversion"},
        {"version as text", with(example, "\"version\": 1", "\"version\": \"1\""), "\"version\""},
        {"positions no list", with(example, "\"positions\": [", "\"positions\": 5, \"old\": ["), "keine Liste"},
        {"position no object", with(example, "{\"number\": \"1.01\"", "7, {\"number\": \"1.01\""), "Position 1"},
        {"quantity 0", with(example, "\"quantity\": 2", "\"quantity\": 0"), "\"quantity\""},
        {"quantity huge", with(example, "\"quantity\": 2", "\"quantity\": 1e300"), "\"quantity\""},
        // Beyond any double: the parser's overflow is a message, not an exception.
        {"flow beyond a double", with(example, "\"flow\": 5000", "\"flow\": 1e400"),
         "kein gültiges JSON (die Zahl 1e400 liegt außerhalb des Zahlenbereichs)"},
        {"integer beyond a double", with(example, "\"quantity\": 2", "\"quantity\": 1" + std::string(400, '0')),
         "liegt außerhalb des Zahlenbereichs"},
        {"quantity text", with(example, "\"quantity\": 2", "\"quantity\": \"2\""), "\"quantity\""},
        {"quantity broken", with(example, "\"quantity\": 2", "\"quantity\": 2.5"), "\"quantity\""},
        {"number no text", with(example, "\"number\": \"1.02\"", "\"number\": 1.02"), "Position 2: \"number\""},
        {"10 MB name", with(example, "\"Zuluft Halle 3\"", "\"" + ten_mb_name + "\""), "zu lang"},
        {"silencer missing", with(example, "\"silencer\": {\"family\": \"dmq\"", "\"s\": {\"family\": \"dmq\""),
         "\"silencer\" fehlt"},
        {"silencer no object", with(example, "\"silencer\": {\"family\": \"dmq\", \"flow\": 1200, \"packing\": 1, "
                                             "\"dn\": 315, \"length\": 1000}",
                                    "\"silencer\": 5"),
         "\"silencer\" ist kein Objekt"},
        {"requirement a list", with(example, "\"requirement\": {\"il\": {\"250\": 15}, \"reserve\": 2}",
                                    "\"requirement\": [15]"),
         "\"requirement\""},
        {"head no object", with(example, "\"project\": {", "\"project\": 3, \"old\": {"), "\"project\""},
        {"efficiency 0", with(example, "\"efficiency\": 0.55", "\"efficiency\": 0"), "\"efficiency\""},
        {"hours beyond a year", with(example, "\"hours\": 6000", "\"hours\": 9000"), "\"hours\""},
        {"negative price", with(example, "\"price\": 0.31", "\"price\": -0.31"), "\"price\""},
        {"invalid UTF-8", with(example, "Büro", "B\xFF\xFEro"), "kein gültiges JSON"},
        {"nested a million deep", deep, "verschachtelt"},
        // A key said twice: the parser would keep the last one silently.
        {"key twice at the top", with(example, "\"version\": 1,", "\"version\": 1, \"version\": 1,"),
         "beschädigt: auf der obersten Ebene: der Schlüssel \"version\" ist mehrfach angegeben."},
        {"key twice in the head", with(example, "\"object\": \"Haus B\",", "\"object\": \"Haus B\", \"object\": \"Haus C\","),
         "beschädigt: Projekt: der Schlüssel \"object\" ist mehrfach angegeben."},
        {"key twice in the energy", with(example, "\"hours\": 6000", "\"hours\": 6000, \"hours\": 1"),
         "Projekt, \"energy\": der Schlüssel \"hours\" ist mehrfach angegeben."},
        {"key twice in a silencer", with(example, "\"flow\": 1200", "\"flow\": 1200, \"flow\": 12000"),
         "beschädigt: Position 2, \"silencer\": der Schlüssel \"flow\" ist mehrfach angegeben."},
        {"key twice deeper", with(example, "{\"250\": 15}", "{\"250\": 15, \"250\": 16}"),
         "Position 2, \"requirement\", \"il\": der Schlüssel \"250\" ist mehrfach angegeben."},
        {"key twice in a list", with(example, "\"tool\": {\"made by\": \"another program\"}",
                                     "\"tool\": [1, {\"a\": 1}, {\"b\": 1, \"b\": 2}]"),
         "\"tool\", Eintrag 3: der Schlüssel \"b\" ist mehrfach angegeben."},
        {"position twice", with(example, "\"positions\": [", "\"positions\": [], \"positions\": ["),
         "der Schlüssel \"positions\" ist mehrfach angegeben."},
        // Position numbers as the window takes them.
        {"number empty", with(example, "\"number\": \"1.02\"", "\"number\": \"\""),
         "beschädigt: Position 2: \"number\" fehlt oder ist leer"},
        {"number blank", with(example, "\"number\": \"1.02\"", "\"number\": \" \\t \""),
         "Position 2: \"number\" fehlt oder ist leer"},
        {"number missing", with(example, "\"number\": \"1.02\",", ""), "Position 2: \"number\" fehlt oder ist leer"},
        {"number twice", with(example, "\"number\": \"1.02\"", "\"number\": \"1.01\""),
         "beschädigt: Position 2 (\"1.01\"): \"number\" ist schon bei Position 1 vergeben."},
        {"number twice but for blanks", with(example, "\"number\": \"1.02\"", "\"number\": \" 1.01\""),
         "Position 2 (\" 1.01\"): \"number\" ist schon bei Position 1 vergeben."},
    };
    // The message is cut to 200 characters only in the failure output, so a row such as the 10 MB
    // name does not flood the log.
    for (const Row& row : rows) {
        const ReadResult r = parse_project(row.bytes, "bau.sdproj");
        EXPECT_FALSE(r.project) << row.what;
        EXPECT_NE(r.message.find("\"bau.sdproj\""), std::string::npos) << row.what << ": " << r.message.substr(0, 200);
        EXPECT_NE(r.message.find(row.says), std::string::npos) << row.what << ": " << r.message.substr(0, 200);
        // Every refusal is told in English as well, naming the same file.
        EXPECT_TRUE(r.message_en.starts_with("The file \"bau.sdproj\" ") ||
                    r.message_en.starts_with("The project file \"bau.sdproj\" "))
            << row.what << ": " << r.message_en.substr(0, 200);
    }
    // A file beyond what this program reads is not broken, and says what it is.
    std::string many = R"({"format": "silencer-project", "version": 1, "positions": [)";
    // The loop runs from 0 through max_positions inclusive, so it writes max_positions + 1
    // positions, 10 001 going by the expected message. Each position has its own number (the text
    // of i) and a silencer, so the count is the only thing wrong with the file.
    for (std::size_t i = 0; i <= max_positions; ++i)
        many += (i ? ", " : "") + std::string(R"({"number": ")") + std::to_string(i) + R"(", "silencer": {}})";
    many += "]}";
    // These files are well formed but ask for more than this program reads. Their messages begin
    // with "Die Projektdatei" and must contain neither "beschädigt" nor "damaged". A version of
    // 1e30 is quoted back in the message as 1e+30.
    const Row beyond[] = {
        {"10 001 positions", many,
         "hat mehr als 10 000 Positionen (10 001); dieses Programm liest höchstens 10 000."},
        {"version 2^64 - 1", with(example, "\"version\": 1", "\"version\": 18446744073709551615"),
         "stammt aus einer neueren Programmversion (Format-Version 18446744073709551615); dieses Programm liest "
         "Version 1."},
        {"version beyond 64 bits", with(example, "\"version\": 1", "\"version\": 1e30"),
         "stammt aus einer neueren Programmversion (Format-Version 1e+30)"},
    };
    for (const Row& row : beyond) {
        const ReadResult r = parse_project(row.bytes, "bau.sdproj");
        EXPECT_FALSE(r.project) << row.what;
        EXPECT_TRUE(r.message.starts_with("Die Projektdatei \"bau.sdproj\" ")) << row.what << ": " << r.message;
        EXPECT_NE(r.message.find(row.says), std::string::npos) << row.what << ": " << r.message;
        EXPECT_EQ(r.message.find("beschädigt"), std::string::npos) << row.what << ": " << r.message;
        EXPECT_TRUE(r.message_en.starts_with("The project file \"bau.sdproj\" ")) << row.what << ": " << r.message_en;
        EXPECT_EQ(r.message_en.find("damaged"), std::string::npos) << row.what << ": " << r.message_en;
    }
    // A version that is no whole number from 1 is broken, however it is written.
    for (const char* version : {"0", "-1", "-18446744073709551615", "1.5", "0.0", "null"}) {
        // 0, negatives, fractions, "0.0" and null all give the same broken-version message. A
        // value beyond 64 bits is not broken, though; it counts as a newer version (see above).
        const ReadResult r =
            parse_project(with(example, "\"version\": 1", std::string("\"version\": ") + version), "bau.sdproj");
        EXPECT_FALSE(r.project) << version;
        EXPECT_NE(r.message.find("beschädigt: \"version\" fehlt oder ist keine gültige Zahl"), std::string::npos)
            << version << ": " << r.message;
    }
    // 1.0 is accepted as version 1: a whole number written with a point still counts as whole.
    EXPECT_TRUE(parse_project(with(example, "\"version\": 1", "\"version\": 1.0"), "bau.sdproj").project);

    // Larger than any project: refused before it is parsed.
    const ReadResult huge = parse_project(std::string(max_file_bytes + 1, ' '), "riesig");
    // The input is one byte over max_file_bytes and made only of spaces. Its message is exactly
    // what too_large gives for the same name, which shows that the size check comes first and the
    // content is never judged.
    EXPECT_FALSE(huge.project);
    EXPECT_NE(huge.message.find("zu groß"), std::string::npos);
    EXPECT_EQ(huge.message, too_large("riesig").message);
    EXPECT_EQ(huge.message_en, too_large("riesig").message_en);
}

// A refusal is one sentence in each language: the German as the command
// line prints it, the English as the English interface shows it, the file's
// name and what is quoted of the file the same in both.
TEST(ProjectFile, RefusalsAreToldInGermanAndInEnglish) {
    // This time the positions are bare {} with no number and no silencer. The expected message is
    // still the count message, so the number of positions is checked before any single position
    // is.
    std::string many = R"({"format": "silencer-project", "version": 1, "positions": [)";
    for (std::size_t i = 0; i <= max_positions; ++i) many += i ? ",{}" : "{}";
    many += "]}";
    struct Row {
        const char* what;
        std::string bytes;
        const char* german;
        const char* english;
    };
    // The "no JSON" input is 31 bytes long, so byte 32 is just past its end, where the parser ran
    // out of input. The "tool" row puts the object with the doubled key at index 1 of the list,
    // and the message calls it entry 2, so entries are counted from 1 just as positions are.
    const Row rows[] = {
        {"no JSON", R"({"format": "silencer-project", )",
         "Die Datei \"bau.sdproj\" ist keine Projektdatei: kein gültiges JSON (Fehler bei Byte 32).",
         "The file \"bau.sdproj\" is not a project file: not valid JSON (error at byte 32)."},
        {"a number beyond a double", with(example, "\"flow\": 5000", "\"flow\": 1e400"),
         "Die Datei \"bau.sdproj\" ist keine Projektdatei: kein gültiges JSON (die Zahl 1e400 liegt außerhalb des "
         "Zahlenbereichs).",
         "The file \"bau.sdproj\" is not a project file: not valid JSON (the number 1e400 is out of range)."},
        {"another format", with(example, "silencer-project", "spreadsheet"),
         "Die Datei \"bau.sdproj\" ist keine Projektdatei (\"format\": \"silencer-project\" fehlt).",
         "The file \"bau.sdproj\" is not a project file (\"format\": \"silencer-project\" is missing)."},
        {"nested too deep", std::string(100, '[') + std::string(100, ']'),
         "Die Datei \"bau.sdproj\" ist keine Projektdatei: zu tief verschachtelt.",
         "The file \"bau.sdproj\" is not a project file: nested too deeply."},
        {"a key twice at the top", with(example, "\"version\": 1,", "\"version\": 1, \"version\": 1,"),
         "Die Projektdatei \"bau.sdproj\" ist beschädigt: auf der obersten Ebene: der Schlüssel \"version\" ist "
         "mehrfach angegeben.",
         "The project file \"bau.sdproj\" is damaged: at the top level: the key \"version\" is given more than once."},
        {"a key twice in a list", with(example, "\"tool\": {\"made by\": \"another program\"}",
                                       "\"tool\": [1, {\"b\": 1, \"b\": 2}]"),
         "Die Projektdatei \"bau.sdproj\" ist beschädigt: \"tool\", Eintrag 2: der Schlüssel \"b\" ist mehrfach "
         "angegeben.",
         "The project file \"bau.sdproj\" is damaged: \"tool\", entry 2: the key \"b\" is given more than once."},
        {"a key twice in a silencer", with(example, "\"flow\": 1200", "\"flow\": 1200, \"flow\": 12000"),
         "Die Projektdatei \"bau.sdproj\" ist beschädigt: Position 2, \"silencer\": der Schlüssel \"flow\" ist "
         "mehrfach angegeben.",
         "The project file \"bau.sdproj\" is damaged: position 2, \"silencer\": the key \"flow\" is given more "
         "than once."},
        {"no version", with(example, "\"version\": 1,", ""),
         "Die Projektdatei \"bau.sdproj\" ist beschädigt: \"version\" fehlt oder ist keine gültige Zahl.",
         "The project file \"bau.sdproj\" is damaged: \"version\" is missing or not a valid number."},
        {"a newer version", with(example, "\"version\": 1", "\"version\": 2"),
         "Die Projektdatei \"bau.sdproj\" stammt aus einer neueren Programmversion (Format-Version 2); dieses "
         "Programm liest Version 1.",
         "The project file \"bau.sdproj\" comes from a newer version of the program (format version 2); this "
         "program reads version 1."},
        {"more positions than read", many,
         "Die Projektdatei \"bau.sdproj\" hat mehr als 10 000 Positionen (10 001); dieses Programm liest höchstens "
         "10 000.",
         "The project file \"bau.sdproj\" has more than 10,000 positions (10,001); this program reads at most "
         "10,000."},
        {"a number twice but for blanks", with(example, "\"number\": \"1.02\"", "\"number\": \" 1.01\""),
         "Die Projektdatei \"bau.sdproj\" ist beschädigt: Position 2 (\" 1.01\"): \"number\" ist schon bei "
         "Position 1 vergeben.",
         "The project file \"bau.sdproj\" is damaged: position 2 (\" 1.01\"): \"number\" is already used by "
         "position 1."},
        {"a number missing", with(example, "\"number\": \"1.02\",", ""),
         "Die Projektdatei \"bau.sdproj\" ist beschädigt: Position 2: \"number\" fehlt oder ist leer; jede "
         "Position braucht eine Nummer.",
         "The project file \"bau.sdproj\" is damaged: position 2: \"number\" is missing or empty; every position "
         "needs a number."},
        {"a quantity of 0", with(example, "\"quantity\": 2", "\"quantity\": 0"),
         "Die Projektdatei \"bau.sdproj\" ist beschädigt: Position 1: \"quantity\" muss eine ganze Zahl von 1 bis "
         "100000 sein.",
         "The project file \"bau.sdproj\" is damaged: position 1: \"quantity\" must be a whole number from 1 to "
         "100000."},
        {"a position no object", with(example, "{\"number\": \"1.01\"", "7, {\"number\": \"1.01\""),
         "Die Projektdatei \"bau.sdproj\" ist beschädigt: Position 1: kein Objekt.",
         "The project file \"bau.sdproj\" is damaged: position 1: not an object."},
        {"a silencer missing", with(example, "\"silencer\": {\"family\": \"dmq\"", "\"s\": {\"family\": \"dmq\""),
         "Die Projektdatei \"bau.sdproj\" ist beschädigt: Position 2: \"silencer\" fehlt.",
         "The project file \"bau.sdproj\" is damaged: position 2: \"silencer\" is missing."},
        {"a name no text", with(example, "\"name\": \"Neubau Labor\"", "\"name\": 5"),
         "Die Projektdatei \"bau.sdproj\" ist beschädigt: Projekt: \"name\" ist kein Text.",
         "The project file \"bau.sdproj\" is damaged: project: \"name\" is not a text."},
        {"a name too long", with(example, "\"Zuluft Halle 3\"", "\"" + std::string(max_text_chars + 1, 'x') + "\""),
         "Die Projektdatei \"bau.sdproj\" ist beschädigt: Position 1: \"name\" ist zu lang (höchstens 2000 "
         "Zeichen).",
         "The project file \"bau.sdproj\" is damaged: position 1: \"name\" is too long (at most 2000 characters)."},
        {"a price no number", with(example, "\"price\": 0.31", "\"price\": \"0,31\""),
         "Die Projektdatei \"bau.sdproj\" ist beschädigt: Projekt, Energie: \"price\" ist keine Zahl.",
         "The project file \"bau.sdproj\" is damaged: project, energy: \"price\" is not a number."},
        {"hours beyond a year", with(example, "\"hours\": 6000", "\"hours\": 9000"),
         "Die Projektdatei \"bau.sdproj\" ist beschädigt: Projekt, Energie: \"hours\" liegt außerhalb des "
         "zulässigen Bereichs.",
         "The project file \"bau.sdproj\" is damaged: project, energy: \"hours\" is outside the permitted range."},
        {"positions no list", with(example, "\"positions\": [", "\"positions\": 5, \"old\": ["),
         "Die Projektdatei \"bau.sdproj\" ist beschädigt: \"positions\" ist keine Liste.",
         "The project file \"bau.sdproj\" is damaged: \"positions\" is not a list."},
        {"too large", std::string(max_file_bytes + 1, ' '),
         "Die Datei \"bau.sdproj\" ist zu groß für eine Projektdatei (mehr als 64 MB).",
         "The file \"bau.sdproj\" is too large for a project file (more than 64 MB)."},
    };
    // Each message must match in full, and message_in must return the German text for false and
    // the English text for true.
    for (const Row& row : rows) {
        const ReadResult r = parse_project(row.bytes, "bau.sdproj");
        EXPECT_FALSE(r.project) << row.what;
        EXPECT_EQ(r.message, row.german) << row.what;
        EXPECT_EQ(r.message_en, row.english) << row.what;
        EXPECT_EQ(r.message_in(false), row.german) << row.what;
        EXPECT_EQ(r.message_in(true), row.english) << row.what;
    }
}

// What a file may leave out: the head, the energy, a position's name and
// quantity, the list.
TEST(ProjectFile, OptionalPartsTakeTheirDefaults) {
    // A file with only the format, the version and one position with a number and a silencer is
    // accepted. The name defaults to empty, the hours per year to 4000 and the quantity to 1.
    const ReadResult r = parse_project(
        R"({"format": "silencer-project", "version": 1,
            "positions": [{"number": "1", "silencer": {"family": "dmqk"}}]})",
        "x");
    ASSERT_TRUE(r.project) << r.message;
    EXPECT_EQ(r.project->head.name, "");
    EXPECT_EQ(r.project->head.energy.hours_per_year, 4000);
    ASSERT_EQ(r.project->positions.size(), 1u);
    EXPECT_EQ(r.project->positions[0].quantity, 1);
    EXPECT_EQ(r.project->positions[0].name, "");
    // Leaving out "positions" altogether is accepted and gives an empty list, unlike a "positions"
    // value that is not a list, which is refused.
    const ReadResult bare = parse_project(R"({"format": "silencer-project", "version": 1})", "y");
    ASSERT_TRUE(bare.project) << bare.message;
    EXPECT_TRUE(bare.project->positions.empty());
    // A whole quantity written with a point is a whole quantity.
    const ReadResult point = parse_project(with(example, "\"quantity\": 2", "\"quantity\": 2.0"), "z");
    ASSERT_TRUE(point.project) << point.message;
    EXPECT_EQ(point.project->positions[0].quantity, 2);
}
