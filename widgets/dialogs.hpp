// SPDX-License-Identifier: MIT
// Every box the window asks the user to acknowledge goes through here, so
// that tests can watch them instead of being blocked by them.
#pragma once

#include <QString>

class QWidget;

namespace widgets {

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A calculation failed: its message and an OK button.
    virtual void error(QWidget* parent, const QString& text);
    // A message with an OK button ("Volumenstrom zu groß").
    virtual void message(QWidget* parent, const QString& text);
    // A warning with a caption, a stop icon and one OK button.
    virtual void stop_warning(QWidget* parent, const QString& caption, const QString& text);

    // A question with "Ja" and "Nein"; true for "Ja".
    virtual bool ask_yes_no(QWidget* parent, const QString& text);
    // Unsaved changes: "Speichern", "Verwerfen" or "Abbrechen" (also the
    // answer when the box is closed).
    enum class SaveAnswer { save, discard, cancel };
    virtual SaveAnswer ask_to_save(QWidget* parent, const QString& text);
    // The file was changed on disk since it was read: "Überschreiben",
    // "Speichern unter…" (the default, as it loses nothing) or "Abbrechen"
    // (also the answer when the box is closed).
    enum class ChangedAnswer { overwrite, save_elsewhere, cancel };
    virtual ChangedAnswer ask_changed_on_disk(QWidget* parent, const QString& text);
};

// The program's face: an Arial-metric sans serif at the small size the
// window's fixed layout is made for.
void use_program_font();

// The program speaks German, Qt's own dialogs and menus included: loads
// Qt's German translations (Debian qt6-translations-l10n). False when they
// are not installed; the program then runs with Qt's English texts.
bool use_german_translations();

// Caption of the error and message boxes.
inline const char* const application_title = "Schalldämpfer aus Kunststoff";

}  // namespace widgets
