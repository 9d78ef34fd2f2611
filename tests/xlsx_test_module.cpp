// SPDX-License-Identifier: MIT
// Excel modules that misbehave, built for the tests: each has the real
// entry point and does one wrong thing in it, chosen when it is compiled.
// - crash: dies of a segmentation fault while writing;
// - hang: never returns;
// - noisy: prints the library's kind of English error lines to its
//   standard error and standard output and reports a full disk, as
//   libxlsxwriter does when the disk fills under it.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <unistd.h>

#include "export/xlsx_module.h"

extern "C" __attribute__((visibility("default"))) void silencer_xlsx_write_v2(const silencer_xlsx_book* book,
                                                                               silencer_xlsx_outcome* out) {
#if defined(SILENCER_TEST_MODULE_CRASH)
    (void)book;
    (void)out;
    std::raise(SIGSEGV);
#elif defined(SILENCER_TEST_MODULE_HANG)
    (void)book;
    (void)out;
    for (;;) ::pause();
#elif defined(SILENCER_TEST_MODULE_NOISY)
    // A scrap of a workbook, as the library leaves one behind.
    if (std::FILE* f = std::fopen(book->file, "wb")) {
        std::fputs("PK", f);
        std::fclose(f);
    }
    std::fprintf(stderr, "[ERROR][./src/packager.c:1541]: Error adding file to zip: 'xl/worksheets/sheet1.xml'\n");
    std::printf("[ERROR] workbook_close(): Error creating 'schedule.xlsx'. System error = No space left on device\n");
    std::fflush(stdout);
    *out = silencer_xlsx_outcome{silencer_xlsx_file, ENOSPC, 10};
#else
#error "choose the module's fault"
#endif
}
