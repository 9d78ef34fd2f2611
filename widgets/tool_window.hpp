// SPDX-License-Identifier: MIT
// What every tool window does the way desktop programs do it: Escape and
// Ctrl+W close it (never the main window), and it opens inside the free
// area of its screen, title bar and frame included, however large it would
// like to be.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace widgets {

// Escape and the platform's keys for closing a document window (Ctrl+W,
// Ctrl+F4) close `window` while it is the active window.
void close_with_keys(QWidget* window);

// The frame around `window` as the window system reports it. Until it has
// told (a window not yet shown under a window manager), an estimate of a
// title bar and borders, so that a window placed then still fits.
QMargins frame_margins(const QWidget* window);

// `frame` moved and, where it is larger, shrunk onto `available`.
QRect clamped(const QRect& frame, const QRect& available);

// Sizes `window` and moves it, frame included, into the free area of its
// screen, never below its minimum size. The first time it opens it gets
// `first_size` (its inner size) or less, centred; later it keeps the size
// and place the user gave it as far as the screen has room.
void place_on_screen(QWidget* window, QSize first_size);

}  // namespace widgets
