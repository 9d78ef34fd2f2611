// SPDX-License-Identifier: MIT
// The module silencer-xlsx.so: a workbook laid out by the program
// (export/xlsx_module.h) written with libxlsxwriter. Only its entry point is
// visible; it throws nothing and keeps no state between calls.
#include "export/xlsx_module.h"

#include <xlsxwriter.h>

#include <cerrno>

namespace {

// The library's errors that come from the file system: their errno says
// more than the library's English text.
bool file_error(lxw_error e) {
    switch (e) {
        case LXW_ERROR_CREATING_XLSX_FILE:
        case LXW_ERROR_CREATING_TMPFILE:
        case LXW_ERROR_READING_TMPFILE:
        case LXW_ERROR_ZIP_FILE_OPERATION:
        case LXW_ERROR_ZIP_FILE_ADD:
        case LXW_ERROR_ZIP_CLOSE:
            return true;
        default:
            return false;
    }
}

void fail(silencer_xlsx_outcome* out, lxw_error e, int close_errno) {
    if (e == LXW_ERROR_MEMORY_MALLOC_FAILED) {
        out->error = silencer_xlsx_no_memory;
    } else if (file_error(e)) {
        out->error = silencer_xlsx_file;
        out->file_errno = close_errno;
    } else {
        out->error = silencer_xlsx_refused;
    }
    out->library_code = static_cast<int>(e);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void silencer_xlsx_write_v2(const silencer_xlsx_book* book,
                                                                               silencer_xlsx_outcome* out) {
    *out = silencer_xlsx_outcome{};
    lxw_workbook_options options{};
    options.tmpdir = const_cast<char*>(book->scratch);
    errno = 0;
    lxw_workbook* wb = workbook_new_opt(book->file, &options);
    if (!wb) return fail(out, LXW_ERROR_CREATING_XLSX_FILE, errno);
    lxw_error first = LXW_NO_ERROR;
    auto check = [&first](lxw_error e) {
        if (first == LXW_NO_ERROR) first = e;
    };

    // In the order of silencer_xlsx_format; the workbook's styles follow it.
    lxw_format* formats[4] = {nullptr, workbook_add_format(wb), workbook_add_format(wb), workbook_add_format(wb)};
    format_set_bold(formats[silencer_xlsx_bold]);
    format_set_text_wrap(formats[silencer_xlsx_bold]);
    format_set_num_format(formats[silencer_xlsx_whole], "0");
    format_set_num_format(formats[silencer_xlsx_tenths], "0.0");
    auto format = [&formats](int f) { return f > 0 && f < 4 ? formats[f] : nullptr; };

    // Every sheet first: their order in the workbook is the order of adding.
    lxw_worksheet* sheets[8] = {};
    const size_t count = book->sheet_count;
    bool made = count <= 8;
    for (size_t s = 0; made && s < count; ++s)
        made = (sheets[s] = workbook_add_worksheet(wb, book->sheets[s].name)) != nullptr;
    if (!made) {
        workbook_close(wb);
        return fail(out, LXW_ERROR_MEMORY_MALLOC_FAILED, 0);
    }
    for (size_t s = 0; s < count; ++s) {
        const silencer_xlsx_sheet& from = book->sheets[s];
        lxw_worksheet* to = sheets[s];
        for (size_t c = 0; c < from.width_count; ++c) {
            const auto col = static_cast<lxw_col_t>(c);
            check(worksheet_set_column(to, col, col, from.widths[c], nullptr));
        }
        if (from.frozen_rows > 0) worksheet_freeze_panes(to, static_cast<lxw_row_t>(from.frozen_rows), 0);
        for (size_t i = 0; i < from.cell_count; ++i) {
            const silencer_xlsx_cell& cell = from.cells[i];
            const auto row = static_cast<lxw_row_t>(cell.row);
            const auto col = static_cast<lxw_col_t>(cell.column);
            if (cell.text) check(worksheet_write_string(to, row, col, cell.text, format(cell.format)));
            else check(worksheet_write_number(to, row, col, cell.number, format(cell.format)));
        }
    }
    errno = 0;
    const lxw_error closed = workbook_close(wb);
    const int close_errno = errno;
    if (first != LXW_NO_ERROR) return fail(out, first, 0);
    if (closed != LXW_NO_ERROR) return fail(out, closed, close_errno);
}
