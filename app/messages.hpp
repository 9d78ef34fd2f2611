// SPDX-License-Identifier: MIT
// Texts the window composes from the engine's state: why a datasheet is not
// printed, and a panel's results as text for the clipboard.
#pragma once

#include <QString>
#include <QStringList>

#include "presentation/engine.hpp"
#include "print/datasheet.hpp"

namespace app {

// The field an input is typed into, as the window labels it.
QString input_name(presentation::Input input);

// The family a datasheet kind belongs to, and its name on the panel.
presentation::Family family_of(print::Kind kind);
QString family_name(presentation::Family family);

// One input of a family with its text as the field shows it, for the
// message about a failure that no single field caused.
struct ShownInput {
    presentation::Input input;
    QString text;
};

// Why the datasheet of `family` cannot be printed now, or an empty string
// when it can. `gap_ok` is the variable panel's gap check; `inputs` the
// family's inputs as the fields show them.
QString print_refusal_text(presentation::Family family, const presentation::FamilyStatus& status, bool gap_ok,
                           const QList<ShownInput>& inputs);

// A panel's results for the clipboard: one line per result, name and value
// separated by tabs ("Druckverlust\t48\tPa"), the bands as two lines under
// the frequencies. `lines` are the result texts as shown ("Druckverlust =
// 48 Pa"), `bands` the eight band texts.
QString results_as_text(const QString& designation, const QStringList& lines, const QStringList& bands);

inline const char* const copy_results_text = "Ergebnisse kopieren";

}  // namespace app
