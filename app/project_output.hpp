// SPDX-License-Identifier: MIT
// Long outputs of the project's document while the window goes on: a PDF
// file is drawn on a thread of its own and written through files::SafeFile,
// a printer (the window's, shared with the datasheets) is fed a few pages at
// a time between the window's events. Each shows a progress dialog with
// "Abbrechen" once it has run for a moment; a short output is over before
// the dialog would appear. One output runs at a time.
//
// A cancelled PDF leaves nothing: no part of the file, no temporary file,
// and a file that was there before stays as it was. A cancelled print is
// withdrawn where the print system allows it (QPrinter::abort) and is not
// told as an error.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "files/safe_file.hpp"
#include "print/datasheet.hpp"
#include "print/schedule.hpp"
#include "project/positions.hpp"
#include "project/project_file.hpp"

class QPrinter;
class QProgressDialog;
class QTimer;
class QWidget;

namespace widgets {
class Dialogs;
}

namespace app {

// What an output is made of: its own copies of the project and of the
// computed positions, taken when it starts, so that the project may change
// in the window meanwhile.
struct OutputSource {
    project::Project project;
    std::vector<project::ComputedPosition> computed;
    std::string today;  // the sheets' date where the project has none
};

class ProjectOutput : public QObject {
    Q_OBJECT
public:
    // The progress dialog appears once an output has run this long, or
    // sooner when it is clearly going to take longer (QProgressDialog's
    // estimate from the pages done).
    static constexpr int dialog_delay_ms = 500;
    // The window's events wait at most about this long for a printer's
    // pages (plus the page being drawn).
    static constexpr int print_slice_ms = 25;

    ProjectOutput(QWidget& window, widgets::Dialogs& dialogs);
    // A running output is cancelled, and its thread waited for.
    ~ProjectOutput() override;

    bool running() const;
    // The file a running PDF output will put in place when it is done, as
    // the user chose it; empty when none runs.
    QString pdf_target() const;
    // The running output's dialog, brought to the front (shown at once if
    // it was still waiting for its moment).
    void show_running();

    // Writes the document as a PDF into `file`, which is open (the target
    // checked, the temporary file made); `title` names the dialog after the
    // user's action. `written` runs once the file is in place; a failure is
    // told in a box, a cancel is not.
    void write_pdf(std::unique_ptr<files::SafeFile> file, OutputSource source, print::Language language,
                   const print::PrintOptions& options, const QString& title, std::function<void()> written);
    // Prints the document on `printer`, which is set up. Its page layout is
    // given back at the end, so that a datasheet printed later has its own.
    void print(QPrinter& printer, OutputSource source, print::Language language, const print::PrintOptions& options);

    // Stops the running output and waits until it has stopped.
    void cancel();

protected:
    // Closing the window while an output runs asks first.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct PdfJob;
    struct PrintJob;

    void open_dialog(const QString& title, const QString& label, bool window_modal);
    void close_dialog();
    void show_progress(const QString& what, int drawn, int pages, bool saving);
    void poll_pdf();
    void end_pdf(quint64 id);
    void print_step();
    void end_print(bool cancelled);
    void stop_requested();
    void report(const QString& message);

    QWidget& window_;
    widgets::Dialogs& dialogs_;
    std::unique_ptr<PdfJob> pdf_;
    std::unique_ptr<PrintJob> print_;
    QPointer<QProgressDialog> dialog_;
    QTimer* timer_ = nullptr;  // the PDF's progress, or the printer's next pages
    quint64 next_id_ = 1;
    bool in_print_step_ = false;
};

}  // namespace app
