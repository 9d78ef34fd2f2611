// SPDX-License-Identifier: MIT
// A project as one PDF document: its schedule, then the datasheet of every
// position that could be computed (print/project_document.hpp).
#pragma once

#include <span>
#include <string>

#include "files/safe_file.hpp"
#include "print/datasheet.hpp"
#include "print/schedule.hpp"
#include "project/positions.hpp"
#include "project/project_file.hpp"

namespace exporting {

// Writes the document to `path` (bytes, as the file system takes them), in
// German or English, with the datasheets' print options. The sheets show
// the project's date, or today's when the project has none. Needs a
// QGuiApplication (the pages are drawn with QPainter).
// The document's bytes alone; empty when nothing could be drawn.
std::string project_pdf_bytes(const project::Project& project, std::span<const project::ComputedPosition> computed,
                              print::Language language, const print::PrintOptions& options);

files::Result write_project_pdf(const std::string& path, const project::Project& project,
                                std::span<const project::ComputedPosition> computed, print::Language language,
                                const print::PrintOptions& options, files::Syscalls* syscalls = nullptr);

}  // namespace exporting
