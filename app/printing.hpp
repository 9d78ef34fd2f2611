// SPDX-License-Identifier: MIT
// How a datasheet reaches paper, a PDF file or the preview. The window asks
// through here, so that tests can answer instead of a person.
#pragma once

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace app {

// Where a datasheet goes.
enum class PrintOutput { printer, preview, pdf };

class Printing {
public:
    virtual ~Printing() = default;
    // The printer setup step; false when the user cancelled.
    virtual bool setup(QWidget* parent, QPrinter& printer);
    // The file a PDF goes to; empty when the user cancelled.
    virtual QString pdf_file_name(QWidget* parent, const QString& suggestion);
    // Shows the page in a preview; `paint` draws it onto the printer given.
    virtual void preview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter*)>& paint);
};

}  // namespace app
