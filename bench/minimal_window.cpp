// SPDX-License-Identifier: MIT
// The yardstick of the start-up: the smallest Qt Widgets program with a
// window, built by this project the same way as the program. With
// SILENCER_QUIT_AFTER_FIRST_PAINT set it ends once its window was painted,
// as the program does.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include "widgets/quit_after_first_paint.hpp"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    widgets::QuitAfterFirstPaint quit_after_paint;
    quit_after_paint.install_if_asked(application);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Schalldämpfer")));
    window.resize(990, 640);
    window.show();
    return QApplication::exec();
}
