// A project document (print/project_document.hpp) as one PDF file: the
// schedule on A4 landscape pages, the datasheets on A4 portrait pages, each
// inside the 5 mm margins of the single datasheet's PDF. The file is
// written whole or not at all (files::SafeFile).
#pragma once

#include <QByteArray>
#include <QString>
#include <string>

#include "files/safe_file.hpp"
#include "print/project_document.hpp"

namespace print {

// "Schalldämpferliste – Neubau Labor" ("Silencer schedule – …"); the
// project's name left out when it is empty.
QString project_document_title(const ProjectDocument& document, Language language);

// The whole PDF file. Empty if nothing could be drawn (no GUI application,
// a page that could not be started).
QByteArray project_pdf(const ProjectDocument& document, Language language, const PrintOptions& options);

// Writes the document to the file `path`, given as the bytes the file
// system takes. The target is checked before the pages are drawn.
// `syscalls`: nullptr for the real ones.
files::Result write_project_pdf(const std::string& path, const ProjectDocument& document, Language language,
                                const PrintOptions& options, files::Syscalls* syscalls = nullptr);

}  // namespace print
