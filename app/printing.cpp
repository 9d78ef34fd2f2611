// SPDX-License-Identifier: MIT
#include "app/printing.hpp"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace app {

// Each hook opens the Qt dialog that asks a person, modally, and returns its answer; a derived
// class can answer in its place. Cancelling gives false or an empty name.
bool Printing::setup(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QString::fromUtf8("Drucken"));
    return dialog.exec() == QDialog::Accepted;
}

QString Printing::pdf_file_name(QWidget* parent, const QString& suggestion) {
    return QFileDialog::getSaveFileName(parent, QString::fromUtf8("Als PDF speichern"), suggestion,
                                        QString::fromUtf8("PDF-Dateien (*.pdf)"));
}

void Printing::preview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter*)>& paint) {
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QString::fromUtf8("Druckvorschau"));
    // Capturing `paint` by reference holds because exec below blocks until the dialog closes, and
    // each paintRequested arrives before then.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* p) { paint(p); });
    dialog.exec();
}

}  // namespace app
