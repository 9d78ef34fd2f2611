// SPDX-License-Identifier: MIT
#include "app/window_model.hpp"

#include "calc/numeric.hpp"
#include "widgets/ui_language.hpp"

namespace app {

namespace {

// What the user reads: the message up to a NUL character, as a label shows
// it, in the interface's language.
QString shown_message(const calc::CalcError& e) { return ui::shown(presentation::message(e).c_str()); }

}  // namespace

WindowModel::WindowModel(QObject* parent) : QObject(parent) {}

std::optional<bool> WindowModel::read_volume_flow(const QString& text) {
    selection_.volume_flow = ui::core_text(text);
    try {
        return engine_.read_volume_flow(selection_.volume_flow);
    } catch (const calc::CalcError& e) {
        emit failed(shown_message(e));
        return std::nullopt;
    }
}

bool WindowModel::recalculate(presentation::Steps steps) {
    bool ok = true;
    QString message;
    try {
        engine_.recalculate(steps, selection_);
    } catch (const calc::CalcError& e) {
        ok = false;
        message = shown_message(e);
    }
    emit texts_written();
    // The pod length above its limit warns once for each such length, with
    // the results beside it; a length back at or below the limit warns again
    // when it next exceeds it. The length is read before the pod's physics,
    // so a later fault of the same run comes after the warning.
    if (engine_.dmqk_length_warning) {
        const double l = engine_.DMQK.l;
        if (!warned_pod_length_ || *warned_pod_length_ != l) {
            warned_pod_length_ = l;
            emit pod_length_warning();
        }
    } else {
        warned_pod_length_.reset();
    }
    if (!ok) emit failed(message);
    return ok;
}

}  // namespace app
