// SPDX-License-Identifier: MIT
// The Excel writer as a module of its own (silencer-xlsx.so), loaded only
// when a workbook is written: libxlsxwriter and what it pulls in (minizip,
// the crypto library) would otherwise be mapped and relocated at the start
// of every silencer-cli process, a datasheet's included.
//
// The interface is plain C data: the program lays out the cells, the module
// only hands them to libxlsxwriter. A changed layout of these structures
// gets a new entry point name, so that a module of another build is refused
// instead of misread.
//
// The program never loads the module into its own process: a child process
// loads it and writes the workbook (export/xlsx_loader.hpp), so that a
// broken module can neither crash nor hang the program.
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// The cell formats a workbook of this program uses.
enum silencer_xlsx_format {
    silencer_xlsx_plain = 0,
    silencer_xlsx_bold = 1,    // bold, wrapped: headers and labels
    silencer_xlsx_whole = 2,   // number format "0"
    silencer_xlsx_tenths = 3,  // number format "0.0"
};

// One cell: a text when `text` is not null (UTF-8), else the number.
struct silencer_xlsx_cell {
    unsigned row;
    unsigned column;
    const char* text;
    double number;
    int format;  // silencer_xlsx_format
};

struct silencer_xlsx_sheet {
    const char* name;
    const double* widths;  // the widths of the first width_count columns, in characters
    size_t width_count;
    const struct silencer_xlsx_cell* cells;
    size_t cell_count;
    unsigned frozen_rows;  // rows kept in view when scrolling; 0: none
};

struct silencer_xlsx_book {
    const char* file;     // where the workbook is made
    const char* scratch;  // the library's temporary files
    const struct silencer_xlsx_sheet* sheets;
    size_t sheet_count;
};

// How the write ended, in the module's own terms; the program words the
// message (the library's English texts never reach the user).
enum silencer_xlsx_error {
    silencer_xlsx_ok = 0,
    silencer_xlsx_no_memory = 1,  // an allocation failed
    silencer_xlsx_file = 2,       // a file could not be made, written or read: file_errno says why (0: unknown)
    silencer_xlsx_refused = 3,    // the library refused a cell or a sheet: library_code is its error number
};

struct silencer_xlsx_outcome {
    int error;  // silencer_xlsx_error
    int file_errno;
    int library_code;
};

typedef void (*silencer_xlsx_write_fn)(const struct silencer_xlsx_book*, struct silencer_xlsx_outcome*);
#define SILENCER_XLSX_WRITE_SYMBOL "silencer_xlsx_write_v2"

#ifdef __cplusplus
}
#endif
