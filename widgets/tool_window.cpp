// SPDX-License-Identifier: MIT
#include "widgets/tool_window.hpp"

#include <QGuiApplication>
#include <QKeySequence>
#include <QList>
#include <QScreen>
#include <QShortcut>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace widgets {

namespace {

// Set once a window has been placed: later openings keep what the user made of it.
constexpr const char* placed_property = "_placed_on_screen";

}  // namespace

void close_with_keys(QWidget* window) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Close);
    keys.append(QKeySequence(Qt::Key_Escape));
    for (const QKeySequence& k : std::as_const(keys)) {
        auto* shortcut = new QShortcut(k, window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, window, &QWidget::close);
    }
}

QMargins frame_margins(const QWidget* window) {
    const QRect frame = window->frameGeometry(), inner = window->geometry();
    if (frame != inner)
        return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                frame.bottom() - inner.bottom()};
    if (window->windowFlags() & Qt::FramelessWindowHint) return {};
    // A title bar of about two lines of the window's font, thin borders:
    // rather a little too much than a title bar off the screen.
    const int title = 2 * window->fontMetrics().height() + 4;
    return {4, title, 4, 4};
}

QRect clamped(const QRect& frame, const QRect& available) {
    if (!available.isValid()) return frame;
    QRect r(frame.topLeft(), frame.size().boundedTo(available.size()));
    r.moveLeft(std::clamp(r.x(), available.left(), available.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.y(), available.top(), available.bottom() + 1 - r.height()));
    return r;
}

void place_on_screen(QWidget* window, QSize first_size) {
    const bool first = !window->property(placed_property).toBool();
    window->setProperty(placed_property, true);
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        if (first) window->resize(first_size);
        return;
    }
    const QRect free = screen->availableGeometry();
    const QMargins m = frame_margins(window);
    const QSize inner = (first ? first_size : window->size())
                            .boundedTo(free.size().shrunkBy(m))
                            .expandedTo(window->minimumSizeHint().expandedTo(window->minimumSize()));
    QRect frame(QPoint(), inner.grownBy(m));
    if (first) frame.moveCenter(free.center());
    else frame.moveTopLeft(window->frameGeometry().topLeft());
    frame = clamped(frame, free);
    window->resize(inner);
    // The place of the frame: before the first show the window system puts
    // the title bar there, not above it.
    window->move(frame.topLeft());
}

}  // namespace widgets
