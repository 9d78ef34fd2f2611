// SPDX-License-Identifier: MIT
#include "widgets/guard.hpp"

namespace widgets {

// Any exception from the dialog stops here, so the noexcept guarded that calls it never reaches
// std::terminate.
void report_error(Dialogs& dialogs, QWidget* parent, const QString& text) noexcept {
    try {
        dialogs.error(parent, text);
    } catch (...) {
    }
}

QString internal_error_text(const char* what) {
    QString text = ui::tr("Interner Fehler: Die Aktion wurde abgebrochen, die Eingaben sind erhalten.");
    // A null or empty what, as guarded passes for unknown exceptions, adds no second line.
    if (what && *what) text += QString::fromUtf8("\n(%1)").arg(QString::fromUtf8(what));
    return text;
}

}  // namespace widgets
