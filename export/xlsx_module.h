// The Excel writer as a module of its own (silencer-xlsx.so), loaded only
// when a workbook is written: libxlsxwriter and what it pulls in (minizip,
// the crypto library) would otherwise be mapped and relocated at the start
// of every silencer-cli process, a datasheet's included.
//
// The interface is plain C data: the program lays out the cells, the module
// only hands them to libxlsxwriter. A changed layout of these structures
// gets a new entry point name, so that a module of another build is refused
// instead of misread.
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

// How the write ended. failed is 0 when the workbook was written. A failure
// of the file system has its errno in file_errno (0 when there is none);
// library_text is the library's own (English) text of its first error.
struct silencer_xlsx_outcome {
    int failed;
    int file_errno;
    char library_text[160];
};

typedef void (*silencer_xlsx_write_fn)(const struct silencer_xlsx_book*, struct silencer_xlsx_outcome*);
#define SILENCER_XLSX_WRITE_SYMBOL "silencer_xlsx_write_v1"

#ifdef __cplusplus
}
#endif
