// SPDX-License-Identifier: MIT
// Datasheets as PDF files. The page is an A4 sheet with the margins of an
// office printer: the sheet is drawn on the same printable area a printer
// gives the print, so that printing the PDF at 100 % cuts nothing off.
// The file is written whole or not at all (files::SafeFile).
#pragma once

#include <QByteArray>
#include <QString>
#include <string>

#include "files/safe_file.hpp"
#include "print/datasheet.hpp"

namespace print {

// 5 mm on each side of the 210 x 297 mm sheet, as an office printer keeps
// free; the page drawn is the area inside: 200 x 287 mm.
inline constexpr double pdf_margin_mm = 5;
inline constexpr PageSize pdf_page{2000, 2870};

// The document's author when the sheet carries the company block.
inline constexpr const char* pdf_author = "TERVANIK GmbH";

// The document title: the kind's word for a datasheet, the designation as
// the sheet shows it, and the object text if there is one:
// "Datenblatt BLX 200 - 600 x 600 x 1000 – Klärwerk Süd".
QString datasheet_title(Kind kind, const SheetRecords& records, const QString& object_text);

// The whole PDF file. Empty if nothing could be drawn (no GUI application).
QByteArray datasheet_pdf(Kind kind, const PrintOptions& options, const SheetRecords& records,
                         const QString& object_text, const QString& date_text);

// Writes the datasheet to the file `path`, given as the bytes the file
// system takes. The target is checked before the page is drawn.
// `syscalls`: nullptr for the real ones.
files::Result write_datasheet_pdf(const std::string& path, Kind kind, const PrintOptions& options,
                                  const SheetRecords& records, const QString& object_text, const QString& date_text,
                                  files::Syscalls* syscalls = nullptr);

// The same for a file name from a dialog.
files::Result write_datasheet_pdf(const QString& path, Kind kind, const PrintOptions& options,
                                  const SheetRecords& records, const QString& object_text, const QString& date_text);

// The PDF `pdf` with its document information given anew (title, author if
// not empty, creator, producer, creation date) in an incremental update
// appended to Qt's file. Empty if Qt's trailer is not where a PDF keeps it.
QByteArray with_document_info(const QByteArray& pdf, const QString& title, const QString& author);

// Today's date in the short form of the datasheets (13.12.2026).
QString today_text();

}  // namespace print
