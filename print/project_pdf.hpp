// SPDX-License-Identifier: MIT
// A project document (print/project_document.hpp) as one PDF file: the
// schedule on A4 landscape pages, the datasheets on A4 portrait pages, each
// inside the 5 mm margins of the single datasheet's PDF. The file is
// written whole or not at all (files::SafeFile).
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "files/safe_file.hpp"
#include "print/project_document.hpp"

namespace print {

// "Schalldämpferliste – Neubau Labor" ("Silencer schedule – …"); the
// project's name left out when it is empty.
QString project_document_title(const ProjectDocument& document, Language language);

// Asked before each page with the pages drawn so far and the document's
// pages (0 until the first page has planned the schedule): false stops the
// document there. Called on the thread that draws.
using PageProgress = std::function<bool(int drawn, int pages)>;

// The whole PDF file. Empty if nothing could be drawn (no GUI application,
// a page that could not be started) or `go_on` stopped it.
QByteArray project_pdf(const ProjectDocument& document, Language language, const PrintOptions& options,
                       const PageProgress& go_on = {});

// The document's schedule planned on a PDF canvas of `dots_per_inch`, on
// the calling thread. It measures the texts as a printer of that resolution
// does (Qt's print engines on this system write PDF as well), so that a
// printer's pages can be drawn from a plan made beside the window. Empty
// when no painter could be started (no GUI application).
std::optional<SchedulePlan> plan_schedule_at(const ProjectDocument& document, Language language, int dots_per_inch);

// Writes the document to the file `path`, given as the bytes the file
// system takes. The target is checked before the pages are drawn.
// `syscalls`: nullptr for the real ones.
files::Result write_project_pdf(const std::string& path, const ProjectDocument& document, Language language,
                                const PrintOptions& options, files::Syscalls* syscalls = nullptr);

}  // namespace print
