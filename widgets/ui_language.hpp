// SPDX-License-Identifier: MIT
// The language of the interface. German is the source language: every text
// is written in German in the code and looked up in Qt's translation system
// (context "silencer", translations/silencer_en.ts) when the interface
// speaks English. Numbers follow the language: the decimal comma in German,
// the decimal point in English. The calculation itself always reads and
// writes the decimal comma; the interface converts at its edge.
//
// Static texts (labels, buttons, menus, titles, tooltips, list items) need
// no code of their own: a switch walks every window and looks each text up
// again from the German it was made with. Texts that the program computes
// (results, messages) are shown through shown(); their windows listen to
// changed() and write them anew.
#pragma once

#include <QObject>
#include <QString>
#include <string>
#include <string_view>

class QLineEdit;
class QWidget;

namespace ui {

enum class Language { german, english };

Language language();
inline bool english() { return language() == Language::english; }

// "de" / "en" and back; false when the text names neither.
const char* language_code(Language language);
bool language_from_code(const QString& code, Language& out);

// A German interface text in the current language: looked up whole, and
// when that fails, piece by piece (see shown()).
QString tr(const char* german);
QString tr(const QString& german);

// A text the program computed in German ("Eintrittsgeschwindigkeit = 3,9
// m/s", "'1,5x' ist kein gültiger Gleitkommawert") in the current
// language. English: the whole text is looked up first; failing that, the
// text is cut into numbers, quoted parts and the words between, each word
// run is looked up on its own (without its surrounding blanks), numbers get
// the decimal point and quoted parts (the user's own input) stay as they
// are.
QString shown(std::string_view german);
QString shown(const QString& german);
inline QString shown(const char* german) { return shown(std::string_view(german)); }

// A number field's text as the calculation reads it: the decimal point of
// the English interface becomes the comma.
std::string core_text(const QString& field_text);
// A number the calculation wrote (decimal comma) as the field shows it.
QString field_text(std::string_view core_number);
// The decimal mark a number field types and shows.
QChar decimal_mark();
// A number field of a window's own (one the switch does not convert, as it
// has no widgets::NumberValidator) takes the current decimal mark; quietly,
// as the number stays the same.
void convert_decimal_mark(QLineEdit* field);

// Switches the interface: Qt's own translations (German dialogs in German,
// Qt's English in English), the program's translation, the default locale,
// every text of every window that exists, the number fields' decimal
// marks; then changed() is emitted for the computed texts. Windows made
// later are translated when they are first shown. False when the
// translations could not be loaded (Qt's German ones are a separate Debian
// package); the texts then stay as they are made.
bool set_language(Language language);

// Translates the static texts of one window and its children to the
// current language (what set_language() does for every window).
void retranslate(QWidget* window);

// Marks the text of `o` (an action, a label) as meant in the sense `note`:
// the switch looks it up with that disambiguation, so that one German text
// can read differently in English where it stands for something else (a
// menu entry that prints the German sheet of a family).
void set_text_sense(QObject* o, const char* note);

// Texts looked up in English and not found, in the order met, without
// repetitions: what the translation lacks. Collected only while the
// environment variable SILENCER_UNTRANSLATED names a file, which gets one
// text per line when the program ends.
void note_untranslated(const QString& text);

class LanguageEvents : public QObject {
    Q_OBJECT
signals:
    // After a switch: every computed text is to be written anew.
    void changed();
};
LanguageEvents& events();

}  // namespace ui
