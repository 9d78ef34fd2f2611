// SPDX-License-Identifier: MIT
// Test doubles of the window's outlets to the user: boxes, printing and
// web links are recorded and answered here instead of being shown.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/printing.hpp"
#include "widgets/dialogs.hpp"
#include "widgets/links.hpp"

namespace test_support {

// Every box is recorded instead of shown, so none can be left open. A test
// can act while a box would be open (the key-down repeat, for one), or have
// every box fail as one that cannot be shown.
class RecordingDialogs : public widgets::Dialogs {
public:
    struct Box {
        std::string kind;  // "error", "message" or "stop"
        std::string caption;  // of a stop warning; empty otherwise
        std::string text;
    };
    std::vector<Box> boxes;
    std::function<void()> while_open;
    bool fail_to_show = false;  // each box throws once it is recorded

    void error(QWidget*, const QString& text) override;
    void message(QWidget*, const QString& text) override;
    void stop_warning(QWidget*, const QString& caption, const QString& text) override;

    // The boxes' texts, in order.
    std::vector<std::string> texts() const;
    // How many boxes of one kind were recorded.
    int count(std::string_view kind) const;
    void clear() { boxes.clear(); }

private:
    void record(const char* kind, std::string caption, const QString& text);
};

// The printer setup confirms (or not) with a printer that writes a PDF file;
// the file question answers with `pdf_file` (empty: cancelled); the preview
// paints what it would show onto the PDF printer. Each question is counted.
class RecordingPrinting : public app::Printing {
public:
    bool confirm = true;
    QString printer_file;
    QString pdf_file;
    int setups = 0, names = 0, previews = 0;

    bool setup(QWidget*, QPrinter& printer) override;
    QString pdf_file_name(QWidget*, const QString&) override;
    void preview(QWidget*, QPrinter& printer, const std::function<void(QPrinter*)>& paint) override;
};

// Opens nothing: records the addresses, and the desktop succeeds or fails
// as the test decides.
class RecordingOpener : public widgets::UrlOpener {
public:
    bool works = true;
    std::vector<std::string> opened;
    bool open(const QUrl& url) override;
};

// The file starts as a PDF file does.
bool is_pdf(const QString& path);

// The text of a PDF file, blanks collapsed (pdftotext, poppler-utils).
std::string pdf_text(const QString& path);

}  // namespace test_support
