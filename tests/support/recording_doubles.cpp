// SPDX-License-Identifier: MIT
#include "support/recording_doubles.hpp"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QUrl>
#include <algorithm>
#include <stdexcept>

namespace test_support {

void RecordingDialogs::error(QWidget*, const QString& text) { record("error", "", text); }

void RecordingDialogs::message(QWidget*, const QString& text) { record("message", "", text); }

void RecordingDialogs::stop_warning(QWidget*, const QString& caption, const QString& text) {
    record("stop", caption.toStdString(), text);
}

std::vector<std::string> RecordingDialogs::texts() const {
    std::vector<std::string> t;
    for (const Box& b : boxes) t.push_back(b.text);
    return t;
}

int RecordingDialogs::count(std::string_view kind) const {
    return static_cast<int>(std::count_if(boxes.begin(), boxes.end(), [&](const Box& b) { return b.kind == kind; }));
}

// The box is added before the hook runs, so `while_open` already sees it in `boxes`; the throw
// comes last, so a box that cannot be shown is still recorded and counted.
void RecordingDialogs::record(const char* kind, std::string caption, const QString& text) {
    boxes.push_back({kind, std::move(caption), text.toStdString()});
    if (while_open) while_open();
    if (fail_to_show) throw std::runtime_error("no display");
}

// Counts the question and points the caller's printer at `printer_file` as a PDF, so whatever is
// printed lands in a file the test can read; `confirm` stands for the user's answer.
bool RecordingPrinting::setup(QWidget*, QPrinter& printer) {
    ++setups;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printer_file);
    return confirm;
}

QString RecordingPrinting::pdf_file_name(QWidget*, const QString&) {
    ++names;
    return pdf_file;
}

// Paints straight onto the PDF printer instead of showing anything, so the preview's pages end up
// in `printer_file`.
void RecordingPrinting::preview(QWidget*, QPrinter& printer, const std::function<void(QPrinter*)>& paint) {
    ++previews;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printer_file);
    paint(&printer);  // what the preview would show
}

bool RecordingOpener::open(const QUrl& url) {
    opened.push_back(url.toString().toStdString());
    return works;
}

bool is_pdf(const QString& path) {
    QFile f(path);
    // False when the file cannot be opened or its first five bytes differ, including a file
    // shorter than five bytes.
    return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-";
}

std::string pdf_text(const QString& path) {
    QProcess p;
    p.start("pdftotext", {"-layout", path, "-"});
    // A start failure, a wait of more than 20 s or a nonzero exit yields this marker text instead
    // of throwing, so the comparison that uses it fails and shows why.
    if (!p.waitForFinished(20000) || p.exitCode() != 0) return "(pdftotext failed)";
    // simplified() turns every run of blanks and line breaks into one space and trims both ends,
    // so the page layout does not matter to text searches.
    return QString::fromUtf8(p.readAllStandardOutput()).simplified().toStdString();
}

}  // namespace test_support
