// SPDX-License-Identifier: MIT
// What the program remembers between runs: the language, the print
// options, the main window's place and size, the energy assumptions and the
// plausibility limits of the selection by requirement and the last folder
// of each kind of file dialog. Kept with QSettings under the program's
// names (the recent projects live there as well). Reading takes each value
// alone: one that is missing, of the wrong type or out of range leaves its
// default, the others are still read.
#pragma once

#include <QRect>
#include <QString>
#include <array>
#include <optional>

#include "calc/acoustics.hpp"
#include "calc/selection.hpp"
#include "widgets/ui_language.hpp"

class QSettings;

namespace app {

// The kinds of file dialog, each with its own last folder.
enum class DialogFolder { datasheet_pdf, project, export_files };
inline constexpr std::size_t dialog_folder_count = 3;

// The plausibility limits of the selection by requirement; none: the user
// lifted that limit.
struct PlausibilityLimits {
    std::optional<double> pressure_loss = calc::default_max_pressure_loss;   // Pa
    std::optional<double> inlet_velocity = calc::default_max_inlet_velocity; // m/s
    std::optional<double> gap_velocity = calc::default_max_gap_velocity;     // m/s
    bool operator==(const PlausibilityLimits&) const = default;
};

struct StoredSettings {
    // The interface's language ("Sprache" / "Language").
    ui::Language language = ui::Language::german;
    // The print options "Druckauswahl" (prices and the installation price
    // belong to the internal mode and are not kept).
    bool print_company = true;
    bool print_date = true;
    // The main window's frame as it was at the last close; none: the
    // window's own start size, centred.
    std::optional<QRect> window_geometry;
    calc::acoustics::EnergyAssumptions energy;
    PlausibilityLimits limits;
    // Empty where no folder is known or the folder is gone.
    std::array<QString, dialog_folder_count> folders;

    const QString& folder(DialogFolder f) const { return folders[static_cast<std::size_t>(f)]; }
};

namespace settings {

// The program's settings file (the names app/main.cpp sets; a program
// without them gets the same file).
QSettings open();

// Every value of `s`, each checked alone.
StoredSettings read(QSettings& s);
// Reads the program's file once.
StoredSettings read();

void write_language(QSettings& s, ui::Language language);
void write_print_options(QSettings& s, bool company, bool date);
void write_window_geometry(QSettings& s, const QRect& frame);
void write_energy(QSettings& s, const calc::acoustics::EnergyAssumptions& e);
// A lifted limit is written as an empty value, which reads back as lifted;
// a missing one reads as its default.
void write_limits(QSettings& s, const PlausibilityLimits& limits);
void write_folder(QSettings& s, DialogFolder f, const QString& directory);

// Everything forgotten, the recent projects included.
void clear(QSettings& s);

// Writes what was set on `s` to the file now; false when the file could
// not be written. QSettings replaces the file whole, so a failed write
// leaves the old file as it was; a file that could not be parsed is
// written over.
bool write_now(QSettings& s);

// write_now, with the message for the user: empty when the file was
// written; else what the user is told, but only for the first failure:
// until a write succeeds again, further failures (the next checkbox, the
// window's place at the close) pass without a message.
QString save(QSettings& s);

// A frame moved and shrunk as far as needed to lie wholly within
// `available`.
QRect clamped(const QRect& frame, const QRect& available);

// Whether the energy assumptions are ones the selection can work with.
bool valid_efficiency(double v);
bool valid_hours(double v);
bool valid_price(double v);
// Whether a plausibility limit is one the selection can work with: a
// finite number above 0.
bool valid_limit(double v);

}  // namespace settings
}  // namespace app
