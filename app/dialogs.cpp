/*
 * Shows the program's message boxes, each with one OK button, and sets the font for the whole
 * application.
 */
#include "dialogs.hpp"

#include <QApplication>
#include <QFont>
#include <QMessageBox>

namespace app {

void Dialogs::error(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, QString::fromUtf8(application_title), text, QMessageBox::Ok);
}

void Dialogs::message(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, QString::fromUtf8(application_title), text, QMessageBox::Ok);
}

// Unlike error and message, the caption is the caller's rather than the program title.
void Dialogs::stop_warning(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox::critical(parent, caption, text, QMessageBox::Ok);
}

void use_program_font() {
    QFont f("Arial");
    // Where Arial is missing, the hint lets Qt pick a similar sans-serif face.
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(11);
    QApplication::setFont(f);
}

}  // namespace app
