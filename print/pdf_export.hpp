// Datasheets as PDF files: an A4 page whose printable area is the whole
// sheet, written to a temporary file and renamed into place only when
// complete, so that a failure leaves nothing half-written behind.
#pragma once

#include <QString>

#include "print/datasheet.hpp"

namespace print {

// The page of a PDF file: 210 x 297 mm.
inline constexpr PageSize pdf_page{2100, 2970};

// Writes the datasheet to `path`. Returns an empty string on success,
// otherwise a German message naming the file and the reason.
QString write_datasheet_pdf(const QString& path, Kind kind, const PrintOptions& options, const calc::Engine& engine,
                            const QString& object_text, const QString& date_text);

// Today's date in the short form of the datasheets (13.12.2026).
QString today_text();

}  // namespace print
