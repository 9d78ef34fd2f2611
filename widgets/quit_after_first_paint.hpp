// SPDX-License-Identifier: MIT
// For timing a start as a whole process (bench/process_bench.cpp): with
// SILENCER_QUIT_AFTER_FIRST_PAINT set in the environment, a program ends
// once the first paint of its window has been delivered.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <cstdlib>

namespace widgets {

class QuitAfterFirstPaint : public QObject {
public:
    // Watches the application when the environment asks for it.
    void install_if_asked(QCoreApplication& application) {
        if (std::getenv("SILENCER_QUIT_AFTER_FIRST_PAINT")) application.installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool done_ = false;
};

}  // namespace widgets
