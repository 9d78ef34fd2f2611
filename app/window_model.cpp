#include "app/window_model.hpp"

#include "calc/numeric.hpp"

namespace app {

WindowModel::WindowModel(QObject* parent) : QObject(parent) {
    // The warning comes from inside the pod calculation: what was computed
    // before it is shown first.
    engine_.on_dmqk_length_warning = [this] {
        const double l = engine_.DMQK.l;
        if (warned_pod_length_ && *warned_pod_length_ == l) return;
        warned_pod_length_ = l;
        emit texts_written();
        emit pod_length_warning();
    };
}

std::optional<bool> WindowModel::read_volume_flow(const QString& text) {
    try {
        return engine_.read_volume_flow(text.toStdString());
    } catch (const calc::CalcError& e) {
        emit failed(QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}

bool WindowModel::recalculate(presentation::Steps steps, const presentation::Selection& selection) {
    bool ok = true;
    QString message;
    try {
        engine_.recalculate(steps, selection);
    } catch (const calc::CalcError& e) {
        ok = false;
        message = QString::fromUtf8(e.what());
    }
    emit texts_written();
    if (!ok) emit failed(message);
    // A pod length back at or below the limit warns again when it next
    // exceeds it.
    if (!engine_.dmqk_length_warning) warned_pod_length_.reset();
    return ok;
}

}  // namespace app
