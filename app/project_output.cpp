// SPDX-License-Identifier: MIT
#include "app/project_output.hpp"

#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QMetaObject>
#include <QPageLayout>
#include <QPrinter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <new>
#include <optional>
#include <system_error>
#include <thread>

#include "app/project_printing.hpp"
#include "calc/numeric.hpp"
#include "export/schedule_rows.hpp"
#include "print/project_pdf.hpp"
#include "widgets/dialogs.hpp"
#include "widgets/guard.hpp"
#include "widgets/ui_language.hpp"

namespace app {

namespace {

// How often the window looks at a PDF's progress, and whether a print's
// schedule is planned.
constexpr int pdf_poll_ms = 100;
constexpr int planning_poll_ms = 20;

enum class End { written, cancelled, failed };

}  // namespace

// A PDF on its thread. The thread reads only its own copies (the source,
// the file) and these counters; the window reads the outcome after the join.
struct ProjectOutput::PdfJob {
    quint64 id = 0;
    QString path;   // as the user chose it, for the question at closing
    QString label;  // the dialog's first line
    std::function<void()> written;
    std::atomic<int> drawn{0};
    std::atomic<int> pages{0};
    std::atomic<bool> saving{false};
    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};  // the outcome below is set
    std::thread thread;
    // Set by the thread before it ends.
    End end = End::failed;
    files::Result failure;  // a failure's message, in both languages
    std::string exception;  // what an unexpected exception said
    bool out_of_memory = false;
};

// A print: the schedule is planned on a thread of its own (a big project's
// rows take a while to measure), then the document is drawn onto the
// printer on the window's thread, a slice of pages per turn of the event
// loop.
struct ProjectOutput::PrintJob {
    PrintJob(QPrinter& p, OutputSource s, print::Language l, const print::PrintOptions& o)
        : printer(p),
          layout(p.pageLayout()),
          resolution(p.resolution()),
          source(std::move(s)),
          language(l),
          options(o),
          document(exporting::project_document(source.project, source.computed, source.today)),
          pages(p) {}
    ~PrintJob() {
        if (planner.joinable()) planner.join();
    }
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    QPrinter& printer;
    QPageLayout layout;  // the printer's own, given back at the end
    int resolution;
    OutputSource source;
    print::Language language;
    print::PrintOptions options;
    print::ProjectDocument document;  // its sheets point into source
    PrinterPages pages;
    std::thread planner;
    std::optional<print::SchedulePlan> plan;  // the planner's, read once `planned` is set
    std::atomic<bool> planned{false};
    std::unique_ptr<print::DocumentPages> drawing;  // from the plan on
    QString label;
    bool stop = false;
};

namespace {

// The thread's whole part: the document drawn, the file written, synced and
// renamed over the target. Nothing thrown leaves it; whatever ends it, the
// file is either complete and in place or not there at all.
template <class Job>
void write_pdf_file(Job& job, files::SafeFile& file, const OutputSource& source, print::Language language,
                    const print::PrintOptions& options) noexcept {
    const auto cancelled = [&] {
        file.cancel();
        job.end = End::cancelled;
    };
    try {
        // Formatting the sheets' numbers reads the floating-point flags:
        // this thread starts from clear ones.
        calc::clear_fp_faults();
        const print::ProjectDocument document =
            exporting::project_document(source.project, source.computed, source.today);
        const QByteArray pdf = print::project_pdf(document, language, options, [&job](int drawn, int pages) {
            job.drawn.store(drawn, std::memory_order_relaxed);
            job.pages.store(pages, std::memory_order_relaxed);
            return !job.stop.load(std::memory_order_relaxed);
        });
        if (job.stop.load()) return cancelled();
        if (pdf.isEmpty()) {
            file.cancel();
            job.failure = files::failure(file.path(), {"Das Projekt konnte nicht als PDF gezeichnet werden.",
                                                       "The project could not be drawn as a PDF."});
            return;
        }
        job.drawn.store(job.pages.load());
        job.saving.store(true);
        files::Result r = file.write({pdf.constData(), static_cast<std::size_t>(pdf.size())});
        if (r) r = file.sync();
        if (!r) {
            job.failure = r;
            return;
        }
        // Up to the rename a cancel still leaves the old file as it was.
        if (job.stop.load()) return cancelled();
        r = file.commit();
        if (!r) {
            job.failure = r;
            return;
        }
        job.end = End::written;
    } catch (const std::bad_alloc&) {
        file.cancel();
        job.out_of_memory = true;
    } catch (const std::exception& e) {
        file.cancel();
        job.exception = e.what();
    } catch (...) {
        file.cancel();
        job.exception = "?";
    }
}

}  // namespace

ProjectOutput::ProjectOutput(QWidget& window, widgets::Dialogs& dialogs) : window_(window), dialogs_(dialogs) {
    timer_ = new QTimer(this);
    timer_->setObjectName("ausgabe_takt");
    connect(timer_, &QTimer::timeout, this, [this] {
        widgets::guarded(dialogs_, &window_, [this] {
            if (pdf_) poll_pdf();
            else if (print_) print_step();
        });
    });
    window_.installEventFilter(this);
}

// Nothing is told any more: the thread is stopped and waited for, the
// unfinished file removed with its SafeFile; a print is withdrawn.
ProjectOutput::~ProjectOutput() {
    if (pdf_) {
        pdf_->stop.store(true);
        if (pdf_->thread.joinable()) pdf_->thread.join();
    }
    if (print_) {
        print_->pages.abort();
        print_->printer.setPageLayout(print_->layout);
    }
    delete dialog_.data();
}

bool ProjectOutput::running() const { return pdf_ || print_; }

QString ProjectOutput::pdf_target() const { return pdf_ ? pdf_->path : QString(); }

void ProjectOutput::show_running() {
    if (!dialog_) return;
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

void ProjectOutput::write_pdf(std::unique_ptr<files::SafeFile> file, OutputSource source, print::Language language,
                              const print::PrintOptions& options, const QString& title,
                              std::function<void()> written) {
    if (running()) return;
    auto job = std::make_unique<PdfJob>();
    job->id = next_id_++;
    job->path = QFile::decodeName(QByteArray::fromStdString(file->path()));
    job->label = ui::tr("PDF wird geschrieben…");
    job->written = std::move(written);
    PdfJob* j = job.get();
    // The thread ends by handing the outcome to the window's thread; the
    // file is gone (or in place) by then. Should the call not get through,
    // the next look at the progress finds the outcome.
    j->thread = std::thread([this, j, file = std::move(file),
                             source = std::make_unique<OutputSource>(std::move(source)), language,
                             options]() mutable {
        write_pdf_file(*j, *file, *source, language, options);
        file.reset();
        source.reset();
        const quint64 id = j->id;
        j->done.store(true);
        try {
            QMetaObject::invokeMethod(
                this, [this, id] { widgets::guarded(dialogs_, &window_, [&] { end_pdf(id); }); },
                Qt::QueuedConnection);
        } catch (...) {
        }
    });
    pdf_ = std::move(job);
    open_dialog(title, j->label, false);
    timer_->start(pdf_poll_ms);
}

void ProjectOutput::print(QPrinter& printer, OutputSource source, print::Language language,
                          const print::PrintOptions& options) {
    if (running()) return;
    print_ = std::make_unique<PrintJob>(printer, std::move(source), language, options);
    PrintJob* job = print_.get();
    job->label = ui::tr("Das Projekt wird gedruckt…");
    // Without a plan of its own (no thread could be started, the planner
    // failed) the schedule is planned on the printer's first page.
    try {
        job->planner = std::thread([job] {
            try {
                calc::clear_fp_faults();
                job->plan = print::plan_schedule_at(job->document, job->language, job->resolution);
            } catch (...) {
                job->plan.reset();
            }
            job->planned.store(true, std::memory_order_release);
        });
    } catch (const std::system_error&) {
        job->planned.store(true, std::memory_order_release);
    }
    // The printer is the window's: the window waits for it, but goes on
    // painting and can cancel.
    open_dialog(ui::tr("Drucken"), job->label, true);
    timer_->start(planning_poll_ms);
}

void ProjectOutput::cancel() {
    if (pdf_) {
        pdf_->stop.store(true);
        if (pdf_->thread.joinable()) pdf_->thread.join();
        end_pdf(pdf_->id);  // the thread's own call then finds nothing to end
    }
    if (print_) {
        print_->stop = true;
        if (!in_print_step_) end_print(true);  // waits for a planner still at work
    }
}

void ProjectOutput::stop_requested() {
    if (pdf_) pdf_->stop.store(true);
    if (print_) print_->stop = true;
}

bool ProjectOutput::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_ || event->type() != QEvent::Close || !running()) return false;
    bool close = false;
    widgets::guarded(dialogs_, &window_, [&] {
        const QString what = pdf_ ? ui::tr("Die PDF-Datei „%1“ wird noch geschrieben.")
                                        .arg(QDir::toNativeSeparators(pdf_->path))
                                  : ui::tr("Das Projekt wird noch gedruckt.");
        close = dialogs_.ask_yes_no(
            &window_, what + QStringLiteral("\n\n") +
                          ui::tr("Soll die Ausgabe abgebrochen und das Fenster geschlossen werden?"));
        if (close) cancel();
    });
    if (close) return false;  // the window's own closing goes on
    event->ignore();
    return true;
}

// ---------------------------------------------------------------------------
// The dialog

void ProjectOutput::open_dialog(const QString& title, const QString& label, bool window_modal) {
    auto* d = new QProgressDialog(&window_);
    d->setObjectName("ausgabe_fortschritt");
    d->setWindowTitle(title);
    d->setLabelText(label);
    d->setCancelButtonText(ui::tr("Abbrechen"));
    d->setWindowModality(window_modal ? Qt::WindowModal : Qt::NonModal);
    d->setAutoReset(false);
    d->setAutoClose(false);
    d->setMinimumDuration(dialog_delay_ms);
    d->setRange(0, 0);  // turns while the pages are counted
    // Only a flag: the output stops at its next page, not inside whatever
    // the dialog was doing.
    connect(d, &QProgressDialog::canceled, this, [this] { stop_requested(); });
    d->setValue(0);  // the dialog's clock starts: it shows itself when the output takes longer
    dialog_ = d;
}

void ProjectOutput::close_dialog() {
    if (!dialog_) return;
    dialog_->hide();
    dialog_->deleteLater();
    dialog_ = nullptr;
}

void ProjectOutput::show_progress(const QString& what, int drawn, int pages, bool saving) {
    if (!dialog_ || dialog_->wasCanceled()) return;
    QString text = what;
    if (saving) text += QStringLiteral("\n") + ui::tr("Die Datei wird gespeichert…");
    else if (pages > 0)
        text += QStringLiteral("\n") + ui::tr("Seite %1 von %2").arg(std::min(drawn + 1, pages)).arg(pages);
    if (dialog_->labelText() != text) dialog_->setLabelText(text);
    if (pages <= 0) return;
    if (dialog_->maximum() != pages) dialog_->setRange(0, pages);
    if (dialog_->isModal()) {
        // A shown modal QProgressDialog handles the pending events inside
        // setValue(): the bar alone is set, so that no event reaches the
        // output in the middle of its own step.
        if (auto* bar = dialog_->findChild<QProgressBar*>()) bar->setValue(drawn);
    } else {
        dialog_->setValue(drawn);
    }
}

// ---------------------------------------------------------------------------
// The PDF

void ProjectOutput::poll_pdf() {
    if (pdf_->done.load()) return end_pdf(pdf_->id);
    show_progress(pdf_->label, pdf_->drawn.load(std::memory_order_relaxed),
                  pdf_->pages.load(std::memory_order_relaxed), pdf_->saving.load(std::memory_order_relaxed));
}

void ProjectOutput::end_pdf(quint64 id) {
    if (!pdf_ || pdf_->id != id) return;
    if (pdf_->thread.joinable()) pdf_->thread.join();
    const std::unique_ptr<PdfJob> job = std::move(pdf_);
    timer_->stop();
    close_dialog();
    switch (job->end) {
        case End::written:
            if (job->written) widgets::guarded(dialogs_, &window_, job->written);
            break;
        case End::cancelled:
            break;
        case End::failed:
            if (job->out_of_memory) report(ui::tr(widgets::out_of_memory_text));
            else if (!job->exception.empty()) report(widgets::internal_error_text(job->exception.c_str()));
            else report(QString::fromStdString(job->failure.message_in(ui::english())));
            break;
    }
}

// ---------------------------------------------------------------------------
// The printer

void ProjectOutput::print_step() {
    PrintJob& job = *print_;
    if (!job.drawing) {
        // A cancel while the schedule is planned takes effect when the plan
        // is there; nothing has reached the printer by then.
        if (!job.planned.load(std::memory_order_acquire)) return;
        job.planner.join();
        if (job.stop) return end_print(true);
        job.drawing = job.plan ? std::make_unique<print::DocumentPages>(job.pages, job.document, job.language,
                                                                        job.options, std::move(*job.plan))
                               : std::make_unique<print::DocumentPages>(job.pages, job.document, job.language,
                                                                        job.options);
        timer_->start(0);
    }
    if (job.stop) return end_print(true);
    in_print_step_ = true;
    QElapsedTimer slice;
    slice.start();
    bool drawn = true;
    do {
        drawn = job.drawing->draw_next();
    } while (drawn && !job.drawing->finished() && slice.elapsed() < print_slice_ms);
    in_print_step_ = false;
    if (!drawn || job.drawing->finished() || job.stop) return end_print(job.stop);
    show_progress(job.label, job.drawing->drawn(), job.drawing->pages(), false);
}

void ProjectOutput::end_print(bool cancelled) {
    const std::unique_ptr<PrintJob> job = std::move(print_);
    timer_->stop();
    close_dialog();
    // A complete document goes to the printer; a cancelled or broken one is
    // withdrawn where the print system can, and the printer released.
    bool printed = false;
    if (!cancelled && job->drawing && job->drawing->finished()) printed = job->pages.end();
    else job->pages.abort();
    job->printer.setPageLayout(job->layout);
    if (!cancelled && !printed) report(ui::tr("Der Druck konnte nicht begonnen werden."));
}

void ProjectOutput::report(const QString& message) { widgets::report_error(dialogs_, &window_, message); }

}  // namespace app
