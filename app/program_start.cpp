// SPDX-License-Identifier: MIT
#include "app/program_start.hpp"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>

#include "app/mainwindow.hpp"
#include "app/project_controller.hpp"
#include "widgets/guard.hpp"

namespace app {

// Start-up steps beside the language. The command line is scanned for at most one project file,
// every window gets the compiled-in icon and the desktop entry name, and the named file is opened
// through the window's project controller once the window exists, with an exception shown in an
// error box. project_file_argument only parses and opens nothing.
ProjectArgument project_file_argument(const QStringList& arguments) {
    ProjectArgument result;
    QStringList files;
    bool options_ended = false;
    // Index 0 is the program, so the scan starts at 1.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (options_ended) {
            files << a;
        } else if (a == QLatin1String("--")) {
            options_ended = true;
        } else if (a == QLatin1String("--language")) {
            // The value is skipped too: `--language en a.sdproj` names only a.sdproj.
            ++i;  // its value
        } else if (!a.startsWith(QLatin1Char('-')) || a == QLatin1String("-")) {
            files << a;
        }
    }
    // With two or more names, none is opened: only `error` is set.
    if (files.size() > 1) {
        result.error = QStringLiteral("silencer: Es kann nur eine Projektdatei geöffnet werden, genannt sind %1: %2\n")
                           .arg(files.size())
                           .arg(files.join(QStringLiteral(", ")));
    } else if (files.size() == 1) {
        result.file = files.front();
    }
    return result;
}

void use_program_identity() {
    // Every size the build rendered (app/CMakeLists.txt); each file tells
    // its own.
    QIcon icon;
    for (const QString& name : QDir(QStringLiteral(":/icons")).entryList(QDir::Files))
        icon.addFile(QStringLiteral(":/icons/") + name);
    QGuiApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QStringLiteral("silencer"));
}

void open_start_project(MainWindow& window, widgets::Dialogs& dialogs, const QString& file) {
    if (file.isEmpty()) return;
    widgets::guarded(dialogs, &window, [&] { window.project().open_file(file); });
}

}  // namespace app
