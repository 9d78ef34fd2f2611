// SPDX-License-Identifier: MIT
#include "widgets/dialogs.hpp"
#include "widgets/ui_language.hpp"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QSpacerItem>
#include <QPushButton>
#include <QTranslator>
#include <initializer_list>
#include <utility>

namespace widgets {

namespace {

// A box as narrow as a short message would cut its own caption in the
// title bar ("Schalldä… unststoff"): it is made wide enough for the
// caption, plus room for the window manager's buttons.
void fit_caption(QMessageBox& box, const QString& caption) {
    // The width is measured with the font Qt gives the MDI title bar class, plus 160 pixels for
    // the window buttons. A caption 300 pixels wide makes the spacer 460.
    const int caption_width = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(caption);
    // The spacer fills a new bottom row across all columns. A box whose layout is not a grid gets
    // no spacer.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(caption_width + 160, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

void show_box(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text) {
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    fit_caption(box, caption);
    // exec blocks until the box is closed, so the caller continues only after the user has
    // answered.
    box.exec();
}

// The buttons' words are set here: the box speaks German even where Qt's
// translations are missing.
QMessageBox::StandardButton ask(QWidget* parent, const QString& text,
                                std::initializer_list<std::pair<QMessageBox::StandardButton, const char*>> buttons,
                                QMessageBox::StandardButton default_button, QMessageBox::StandardButton escape) {
    const QString caption = QString::fromUtf8(application_title);
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, parent);
    // Each standard button gets the German word given here in place of Qt's own text.
    for (auto [which, word] : buttons) box.addButton(which)->setText(QString::fromUtf8(word));
    box.setDefaultButton(default_button);
    box.setEscapeButton(escape);
    fit_caption(box, caption);
    box.exec();
    auto* clicked = box.clickedButton();
    // A box closed without clicking any button counts as the escape answer.
    return clicked ? box.standardButton(clicked) : escape;
}

}  // namespace

// error and message differ only in their icon. Both take the application title as their caption.
void Dialogs::error(QWidget* parent, const QString& text) {
    show_box(parent, QMessageBox::Critical, QString::fromUtf8(application_title), text);
}

void Dialogs::message(QWidget* parent, const QString& text) {
    show_box(parent, QMessageBox::Information, QString::fromUtf8(application_title), text);
}

// Unlike error, the caller chooses the caption.
void Dialogs::stop_warning(QWidget* parent, const QString& caption, const QString& text) {
    show_box(parent, QMessageBox::Critical, caption, text);
}

// Enter answers Yes; Escape or closing the box answers No.
bool Dialogs::ask_yes_no(QWidget* parent, const QString& text) {
    return ask(parent, text, {{QMessageBox::Yes, "&Ja"}, {QMessageBox::No, "&Nein"}}, QMessageBox::Yes,
               QMessageBox::No) == QMessageBox::Yes;
}

// Save is the default and Cancel the escape button. Any other result maps to cancel.
Dialogs::SaveAnswer Dialogs::ask_to_save(QWidget* parent, const QString& text) {
    switch (ask(parent, text,
                {{QMessageBox::Save, "&Speichern"}, {QMessageBox::Discard, "&Verwerfen"}, {QMessageBox::Cancel, "Abbrechen"}},
                QMessageBox::Save, QMessageBox::Cancel)) {
        case QMessageBox::Save: return SaveAnswer::save;
        case QMessageBox::Discard: return SaveAnswer::discard;
        default: return SaveAnswer::cancel;
    }
}

// The Yes button stands for overwriting and the Save button for saving elsewhere. Saving elsewhere
// is the default, and an unexpected result maps to cancel.
Dialogs::ChangedAnswer Dialogs::ask_changed_on_disk(QWidget* parent, const QString& text) {
    switch (ask(parent, text,
                {{QMessageBox::Yes, "Ü&berschreiben"},
                 {QMessageBox::Save, "Speichern &unter…"},
                 {QMessageBox::Cancel, "Abbrechen"}},
                QMessageBox::Save, QMessageBox::Cancel)) {
        case QMessageBox::Yes: return ChangedAnswer::overwrite;
        case QMessageBox::Save: return ChangedAnswer::save_elsewhere;
        default: return ChangedAnswer::cancel;
    }
}

void use_program_font() {
    QFont f("Arial");
    f.setStyleHint(QFont::SansSerif);
    // A pixel size stays the same height on every screen resolution. The sans-serif hint picks a
    // replacement where Arial is missing.
    f.setPixelSize(11);
    QApplication::setFont(f);
}

// Passes on the result of ui::set_language unchanged.
bool use_german_translations() { return ui::set_language(ui::Language::german); }

}  // namespace widgets
