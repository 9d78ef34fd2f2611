// SPDX-License-Identifier: MIT
// A project's schedule for spreadsheets: a CSV file (semicolons, decimal
// comma, UTF-8 with byte order mark, one header row) and an Excel workbook
// (a sheet "Positionen" with the schedule, numbers as numbers, and a sheet
// "Projekt" with the project's head). The columns are the same in both and
// name their units. Both files are written whole or not at all; a failure
// is a German message naming the file.
//
// In English the headers, the sheets' names, the labels and the messages
// are English and the CSV file is what an English spreadsheet reads:
// commas between the fields and the decimal point. The German files stay
// as they are.
#pragma once

#include <span>
#include <string>

#include "files/safe_file.hpp"
#include "print/schedule.hpp"
#include "project/positions.hpp"
#include "project/project_file.hpp"

namespace exporting {

// The header row's cells, in order.
const std::vector<std::string>& schedule_headers(print::Language language = print::Language::german);

// Between the fields of a CSV line: a semicolon in German (whose
// spreadsheets take the comma for the decimal mark), a comma in English.
inline char csv_separator(print::Language language) { return language == print::Language::german ? ';' : ','; }

// The whole CSV text: byte order mark, header row, one row per position,
// each line ended by CR LF. Numbers are written as the datasheet prints
// them (calc::fmt_fixed, decimal comma), but whole however large (never
// 3,028E4); a value a position does not have is an empty field. A faulty
// position has its number, name, quantity and family, and its message in
// the last column; a computed position has its warnings there.
std::string schedule_csv(const project::Project& project, std::span<const project::ComputedPosition> computed,
                         print::Language language = print::Language::german);

// One CSV field: quoted when it holds the separator, a quotation mark or a
// line break, with the quotation marks doubled. A text that would start a
// formula (=, +, -, @, tab, carriage return) gets a leading apostrophe, so
// a spreadsheet shows it as text instead of running it; so does a text a
// spreadsheet would read as a number, a date or a truth value (0012, 1e5,
// 1,5, 1.01, WAHR), so that it stays the text it was. Number columns are
// written as numbers and never marked.
std::string csv_field(const std::string& text, char separator = ';');

files::Result write_schedule_csv(const std::string& path, const project::Project& project,
                                 std::span<const project::ComputedPosition> computed,
                                 files::Syscalls* syscalls = nullptr);

// The workbook holds the unrounded values; their number formats show the
// datasheet's decimals. Its texts keep every character a cell can hold;
// one it cannot (NUL, U+FFFE, U+FFFF, bytes that are no UTF-8) becomes
// U+FFFD, visibly. libxlsxwriter, in the module silencer-xlsx.so, writes
// the workbook in a child process into a private scratch directory next to
// the target (xlsx_loader.hpp): the module is checked before it is loaded,
// and a module that is missing, damaged, crashes or hangs gives a German
// message, leaves nothing behind and never ends this process. The module
// is $SILENCER_XLSX_MODULE when that is set, else the one next to the
// running program or at its installed place relative to the program.
//
// schedule_xlsx makes the workbook's bytes without touching the target
// (`path` names it in messages and says where the scratch directory goes);
// write_schedule_xlsx checks the target first (files::check_target), makes
// the bytes and writes them whole or not at all.
files::Result schedule_xlsx(const std::string& path, const project::Project& project,
                            std::span<const project::ComputedPosition> computed, std::string& bytes,
                            print::Language language = print::Language::german);
files::Result write_schedule_xlsx(const std::string& path, const project::Project& project,
                                  std::span<const project::ComputedPosition> computed,
                                  files::Syscalls* syscalls = nullptr);

// Excel keeps at most this many characters in a cell; a longer note is
// shortened, ending in "…".
inline constexpr std::size_t xlsx_cell_limit = 32767;

}  // namespace exporting
