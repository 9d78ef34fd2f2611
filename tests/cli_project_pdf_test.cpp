// SPDX-License-Identifier: MIT
// silencer-cli project --pdf: the project's document (the schedule, then a
// datasheet per computed position) written as one PDF file through
// run_cli, read back with pdfinfo (poppler-utils).

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "support/cli_run.hpp"
#include "support/files.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::Outcome;
using test_support::run;

// Two positions that compute and one that does not.
const std::string project_file = R"({"format": "silencer-project", "version": 1,
  "project": {"name": "Neubau Labor", "date": "2026-12-13"},
  "positions": [
    {"number": "1.01", "name": "Zuluft", "silencer": {"family": "blx", "flow": 5000, "variant": 0, "width": 600, "height": 600, "length": 1000}},
    {"number": "1.02", "name": "Abluft", "silencer": {"family": "dmq", "flow": 1200, "packing": 1, "dn": 300, "length": 1000}},
    {"number": "1.03", "name": "Fortluft", "silencer": {"family": "dmqk", "flow": 5000, "dn": 500, "length": 1000}}]})";

// A pdfinfo field ("Title", "Pages"), or nullopt.
std::optional<std::string> pdf_field(const fs::path& pdf, const std::string& field) {
    const test_support::Shell s = test_support::shell("pdfinfo -enc UTF-8 '" + pdf.string() + "' 2>&1");
    std::istringstream lines(s.out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with(field + ":")) continue;
        const auto value = line.find_first_not_of(' ', field.size() + 1);
        return value == std::string::npos ? std::string() : line.substr(value);
    }
    return std::nullopt;
}

}  // namespace

TEST(ProjectPdf, DocumentInEitherLanguage) {
    test_support::TempDir dir("silencer_project_pdf_");
    const fs::path file = dir.path / "labor.sdproj";
    test_support::write_plain(file, project_file);
    struct Case {
        std::vector<std::string> lang;
        const char* title;
    };
    for (const Case& c : {Case{{}, "Schalldämpferliste – Neubau Labor"},
                          Case{{"--lang", "en"}, "Silencer schedule – Neubau Labor"}}) {
        SCOPED_TRACE(c.title);
        const fs::path pdf = dir.path / (c.lang.empty() ? "de.pdf" : "en.pdf");
        test_support::Args args{"project", file.string(), "--pdf", pdf.string()};
        args.insert(args.end(), c.lang.begin(), c.lang.end());
        const Outcome r = run(args);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(r.err.empty()) << r.err;
        EXPECT_EQ(r.out, "PDF-Datei geschrieben: " + pdf.string() + "\n");
        EXPECT_TRUE(test_support::read_file(pdf).starts_with("%PDF-"));
        EXPECT_EQ(pdf_field(pdf, "Title"), c.title);
        // The schedule's page and a datasheet for each computed position.
        EXPECT_EQ(pdf_field(pdf, "Pages"), "3");
    }
    // A directory is no place for the document: refused, nothing written.
    fs::create_directory(dir.path / "ordner.pdf");
    const Outcome refused = run({"project", file.string(), "--pdf", (dir.path / "ordner.pdf").string()});
    EXPECT_EQ(refused.code, 2);
    EXPECT_TRUE(refused.out.empty()) << refused.out;
    EXPECT_NE(refused.err.find("ordner.pdf"), std::string::npos) << refused.err;
    EXPECT_TRUE(fs::is_empty(dir.path / "ordner.pdf"));
}
