// SPDX-License-Identifier: MIT
#include "export/project_pdf_export.hpp"

#include "export/schedule_rows.hpp"
#include "print/pdf_export.hpp"
#include "print/project_pdf.hpp"

namespace exporting {

// Builds the project document with today's date text, renders it to PDF and copies the bytes into
// a std::string.
std::string project_pdf_bytes(const project::Project& project, std::span<const project::ComputedPosition> computed,
                              print::Language language, const print::PrintOptions& options) {
    const print::ProjectDocument document =
        project_document(project, computed, print::today_text().toStdString());
    const QByteArray pdf = print::project_pdf(document, language, options);
    return {pdf.constData(), static_cast<std::size_t>(pdf.size())};
}

// Builds the same document as project_pdf_bytes but hands it to the print layer's file writer. The
// file-call object is passed through, and the writer's result is returned as is.
files::Result write_project_pdf(const std::string& path, const project::Project& project,
                                std::span<const project::ComputedPosition> computed, print::Language language,
                                const print::PrintOptions& options, files::Syscalls* syscalls) {
    const print::ProjectDocument document =
        project_document(project, computed, print::today_text().toStdString());
    return print::write_project_pdf(path, document, language, options, syscalls);
}

}  // namespace exporting
