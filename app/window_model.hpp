// SPDX-License-Identifier: MIT
// Between the calculation and the widgets: the model of the main window
// owns the engine, runs each recalculation and tells the widgets what
// changed. The widgets never catch a calculation fault themselves.
#pragma once

#include <QObject>
#include <QString>
#include <bitset>
#include <optional>

#include "presentation/engine.hpp"

namespace app {

class WindowModel : public QObject {
    Q_OBJECT
public:
    explicit WindowModel(QObject* parent = nullptr);

    const presentation::Engine& engine() const { return engine_; }

    // What the user selected: the panels report every change of theirs.
    const presentation::Selection& selection() const { return selection_; }
    void select(const presentation::Selection& s) { selection_ = s; }
    void select(const presentation::BlxSelection& s) { selection_.blx = s; }
    void select(const presentation::DmqSelection& s) { selection_.dmq = s; }
    void select(const presentation::DmqkSelection& s) { selection_.dmqk = s; }
    void select(const presentation::BlxvSelection& s) { selection_.blxv = s; }

    // The volume-flow field changed: its text becomes the selection's and is
    // read. Empty when it could not be read (failed() was emitted);
    // otherwise whether the flow is above the limit.
    std::optional<bool> read_volume_flow(const QString& text);
    // Runs one named sequence on the selection; false when it failed. What
    // it wrote is reported (texts_written) before the failure.
    bool recalculate(presentation::Steps steps);

signals:
    // The engine wrote texts (take them with take_written()); the proposal
    // and the variable panel's state may have changed too.
    void texts_written();
    void failed(const QString& message);
    // The pod length is above the limit: once for each such length, after
    // the texts of the run that read it and before its failure, if any.
    void pod_length_warning();

public:
    std::bitset<presentation::text_count> take_written() { return engine_.texts.take_written(); }

private:
    presentation::Engine engine_;
    presentation::Selection selection_;
    // The pod length last warned about.
    std::optional<double> warned_pod_length_;
};

}  // namespace app
