#include "project_files.hpp"

#include "datasheet_pdf.hpp"
#include "export/project_pdf_export.hpp"
#include "export/schedule_export.hpp"

namespace silencer_cli {

namespace {

// Adds the outcome of one file to `w`; false when it was not written.
bool take(OutputsWritten& w, const files::Result& r, std::string_view what, const std::string& path) {
    switch (r.outcome) {
        case files::Outcome::written:
            w.report.append(what).append(" geschrieben: ").append(path).push_back('\n');
            return true;
        case files::Outcome::refused:
            w.status = exit_usage_error;
            break;
        case files::Outcome::failed:
            w.status = exit_calc_error;
            break;
    }
    w.message = r.message;
    return false;
}

}  // namespace

OutputsWritten write_project_outputs(const ProjectOutputs& o, const project::Project& project,
                                     std::span<const project::ComputedPosition> computed) {
    OutputsWritten w;
    if (o.csv && !take(w, exporting::write_schedule_csv(*o.csv, project, computed), "CSV-Datei", *o.csv)) return w;
    if (o.xlsx && !take(w, exporting::write_schedule_xlsx(*o.xlsx, project, computed), "Excel-Arbeitsmappe", *o.xlsx))
        return w;
    if (o.pdf) {
        if (!ensure_gui_application()) {
            w.status = exit_calc_error;
            w.message = "PDF-Dateien brauchen eine Qt-GUI-Anwendung; dieses Programm hat nur eine Konsolenanwendung.";
            return w;
        }
        const print::Language language = o.english ? print::Language::english : print::Language::german;
        if (!take(w, exporting::write_project_pdf(*o.pdf, project, computed, language, print::PrintOptions{}),
                  "PDF-Datei", *o.pdf))
            return w;
    }
    return w;
}

}  // namespace silencer_cli
