// SPDX-License-Identifier: MIT
// A user action runs to its end here: whatever goes wrong inside it becomes
// a message box, and the program goes on. No exception ever leaves an
// event handler, because Qt's event loop cannot carry one.
#pragma once

#include <QString>
#include <exception>
#include <new>

#include "widgets/dialogs.hpp"
#include "calc/numeric.hpp"
#include "presentation/messages.hpp"
#include "widgets/ui_language.hpp"

namespace widgets {

// Shows the error box; a failure of the box itself is swallowed (there is
// nobody left to tell).
void report_error(Dialogs& dialogs, QWidget* parent, const QString& text) noexcept;

// The message for a failure that is no calculation fault.
QString internal_error_text(const char* what);
inline const char* const out_of_memory_text =
    "Nicht genügend Arbeitsspeicher: Die Aktion wurde abgebrochen, die Eingaben sind erhalten.";

// Runs `action`; returns false when it failed and its message was shown, in
// the interface's language.
template <class F>
bool guarded(Dialogs& dialogs, QWidget* parent, F&& action) noexcept {
    try {
        action();
        return true;
    } catch (const calc::CalcError& e) {
        report_error(dialogs, parent, ui::shown(presentation::message(e).c_str()));
    } catch (const std::bad_alloc&) {
        report_error(dialogs, parent, ui::tr(out_of_memory_text));
    } catch (const std::exception& e) {
        report_error(dialogs, parent, internal_error_text(e.what()));
    } catch (...) {
        report_error(dialogs, parent, internal_error_text(nullptr));
    }
    return false;
}

}  // namespace widgets
