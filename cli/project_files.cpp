// SPDX-License-Identifier: MIT
#include "project_files.hpp"

#include <memory>
#include <vector>

#include "datasheet_pdf.hpp"
#include "export/project_pdf_export.hpp"
#include "export/schedule_export.hpp"

namespace silencer_cli {

namespace {

// The three kinds of output. Outputs are pushed in this order, so steps 3 and 4 handle them as
// CSV, workbook, PDF.
enum class Kind { csv, xlsx, pdf };

// One requested output as it passes through the steps. `identity` is filled in step 1, `bytes` in
// step 3, and `file` in the temporary-file loop. `file` holds the temporary file through a
// unique_ptr, so it lives exactly as long as the `outputs` vector.
struct Output {
    Kind kind;
    const char* option;  // "--csv"
    const char* what;    // "CSV-Datei", as the report names it
    std::string path;
    std::optional<files::FileIdentity> identity;
    std::string bytes;
    std::unique_ptr<files::SafeFile> file;
};

// Puts the path between double quotes exactly as given, with no escaping.
std::string in_quotes(const std::string& path) { return "\"" + path + "\""; }

// Maps a failed files::Result to an exit status. A refused outcome is the user's fault
// (exit_usage_error). Every other failed outcome is exit_calc_error.
int status_of(const files::Result& r) {
    return r.outcome == files::Outcome::refused ? exit_usage_error : exit_calc_error;
}

// "a.csv, b.xlsx"; `none` for none.
std::string listed(const std::vector<Output>& outputs, std::size_t from, std::size_t to, const char* none) {
    // Joins the quoted paths of outputs[from, to) with ", " and returns `none` for an empty range.
    // in_quotes never yields an empty string, so `s` is empty only before the first item. That
    // keeps the separator away from the front: from=0, to=2 gives "\"a.csv\", \"b.xlsx\"".
    std::string s;
    for (std::size_t i = from; i < to; ++i) s.append(s.empty() ? "" : ", ").append(in_quotes(outputs[i].path));
    return s.empty() ? none : s;
}

}  // namespace

// On success, `w` keeps exit_ok, and its report gets one line per file in the order written.
OutputsWritten write_project_outputs(const ProjectOutputs& o, const ProjectInput& input,
                                     const project::Project& project,
                                     std::span<const project::ComputedPosition> computed, files::Syscalls* syscalls) {
    OutputsWritten w;
    // Every early return goes through here. It sets the status and both messages and clears the
    // report, so a failed run never reports files as written in `report`. It returns a copy of
    // `w`.
    const auto stop = [&w](int status, std::string message, std::string message_en) {
        w.status = status;
        w.message = std::move(message);
        w.message_en = std::move(message_en);
        w.report.clear();
        return w;
    };
    // Each output is given as an option, so each appears at most once. Their fixed order here is
    // what the workbook-before-PDF rule in step 3 relies on.
    std::vector<Output> outputs;
    if (o.csv) outputs.push_back({Kind::csv, "--csv", "CSV-Datei", *o.csv, {}, {}, {}});
    if (o.xlsx) outputs.push_back({Kind::xlsx, "--xlsx", "Excel-Arbeitsmappe", *o.xlsx, {}, {}, {}});
    if (o.pdf) outputs.push_back({Kind::pdf, "--pdf", "PDF-Datei", *o.pdf, {}, {}, {}});
    // Nothing in any step but the last touches a target; a failure in one
    // of the earlier ones leaves all of them as they were.
    const std::string none_written = outputs.size() > 1 ? " Keine der Dateien wurde geschrieben." : "";
    // With a single output the suffix is empty in both languages.
    const std::string none_written_en = outputs.size() > 1 ? " None of the files was written." : "";

    // 1. The same file twice.
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        // The identity is stored for every output. The duplicate check below compares against the
        // earlier outputs' stored identities.
        Output& out = outputs[i];
        out.identity = files::identify(out.path);
        if (!out.identity) continue;  // the target check names what is wrong with it
        // Both sides are optionals. The output's identity is present here, so a project input
        // without an identity never matches.
        if (out.identity == input.identity)
            return stop(exit_usage_error,
                        "Die Ausgabe " + std::string(out.option) + " " + in_quotes(out.path) +
                            " ist die Projektdatei " + in_quotes(input.path) +
                            " selbst und würde sie überschreiben; jede Ausgabe braucht eine eigene Datei." +
                            none_written,
                        "The output " + std::string(out.option) + " " + in_quotes(out.path) +
                            " is the project file " + in_quotes(input.path) +
                            " itself and would overwrite it; each output needs a file of its own." + none_written_en);
        // Each output is compared only with the earlier ones, so each pair is checked once. The
        // message names the earlier output first.
        for (std::size_t j = 0; j < i; ++j)
            if (outputs[j].identity == out.identity)
                return stop(exit_usage_error,
                            "Die Ausgaben " + std::string(outputs[j].option) + " " + in_quotes(outputs[j].path) +
                                " und " + out.option + " " + in_quotes(out.path) +
                                " nennen dieselbe Datei; jede braucht ihre eigene." + none_written,
                            "The outputs " + std::string(outputs[j].option) + " " + in_quotes(outputs[j].path) +
                                " and " + out.option + " " + in_quotes(out.path) +
                                " name the same file; each needs its own." + none_written_en);
    }

    // 2. Every target a place for its file.
    for (const Output& out : outputs)
        if (files::Result r = files::check_target(out.path); !r)
            return stop(status_of(r), r.message + none_written, r.message_en + none_written_en);

    // 3. Every content, then every temporary file written and synced. The
    // workbook comes before the PDF: its child process is forked while this
    // process still has one thread (Qt, started for the PDF, adds others).
    const print::Language language = o.english ? print::Language::english : print::Language::german;
    // No temporary file exists yet during this loop. A failure while making any content therefore
    // leaves no file behind at all.
    for (Output& out : outputs) {
        if (out.kind == Kind::csv) {
            // The CSV is built wholly in memory.
            out.bytes = exporting::schedule_csv(project, computed, language);
        } else if (out.kind == Kind::xlsx) {
            // The workbook module gets the target path and fills `out.bytes` itself. It reports
            // its own failure as a Result.
            if (files::Result r = exporting::schedule_xlsx(out.path, project, computed, out.bytes, language); !r)
                return stop(status_of(r), r.message + none_written, r.message_en + none_written_en);
        } else {
            // The Qt application is started only when a PDF is requested, so CSV and workbook runs
            // never start Qt.
            if (!ensure_gui_application())
                return stop(exit_calc_error,
                            "PDF-Dateien brauchen eine Qt-GUI-Anwendung; dieses Programm hat nur eine "
                            "Konsolenanwendung." + none_written,
                            "PDF files need a Qt GUI application; this program has only a console application." +
                                none_written_en);
            // The PDF is drawn with default print options. An empty result is the only sign of a
            // drawing failure that this code checks.
            out.bytes = exporting::project_pdf_bytes(project, computed, language, print::PrintOptions{});
            if (out.bytes.empty()) {
                // files::failure builds a Result that names the target path, so this message reads
                // like the other file errors.
                const files::Result r = files::failure(out.path, {"Das Projekt konnte nicht als PDF gezeichnet werden.",
                                                                  "The project could not be drawn as a PDF."});
                return stop(exit_calc_error, r.message + none_written, r.message_en + none_written_en);
            }
        }
    }
    // Temporary files are created only once every content exists. For each file, open, write and
    // sync run in order, and the first one that fails stops the run.
    for (Output& out : outputs) {
        // A null `syscalls` means the real system calls.
        out.file = std::make_unique<files::SafeFile>(out.path, syscalls);
        files::Result r = out.file->open();
        if (r) r = out.file->write(out.bytes);
        if (r) r = out.file->sync();
        // Every temporary file goes with `outputs`.
        if (!r) return stop(status_of(r), r.message + none_written, r.message_en + none_written_en);
    }

    // 4. Into place.
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        Output& out = outputs[i];
        // If this commit fails, the outputs before index i have already been committed.
        if (files::Result r = out.file->commit(); !r) {
            // A lone output keeps the commit's own message and status, with no written/not-written
            // lists.
            if (outputs.size() == 1) return stop(status_of(r), r.message, r.message_en);
            // Outputs before i were committed. The current one counts too if it reports itself
            // committed despite the failed result. Example with CSV, workbook and PDF, where the
            // workbook's commit (i=1) fails uncommitted: written=1, giving "Written: a.csv; not
            // written: b.xlsx, c.pdf". With several outputs the status is always exit_calc_error,
            // whatever the outcome was.
            const std::size_t written = i + (out.file->committed() ? 1 : 0);
            return stop(exit_calc_error,
                        r.message + " Geschrieben: " + listed(outputs, 0, written, "keine") +
                            "; nicht geschrieben: " + listed(outputs, written, outputs.size(), "keine") + ".",
                        r.message_en + " Written: " + listed(outputs, 0, written, "none") +
                            "; not written: " + listed(outputs, written, outputs.size(), "none") + ".");
        }
        // The report line uses the German `what`, e.g. "CSV-Datei geschrieben: out.csv".
        w.report.append(out.what).append(" geschrieben: ").append(out.path).push_back('\n');
    }
    return w;
}

}  // namespace silencer_cli
