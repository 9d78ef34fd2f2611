// SPDX-License-Identifier: MIT
// What the program takes from its start beyond the language: a project file
// to open (`silencer [--language de|en] [PROJEKTDATEI]`, the file manager's
// "Öffnen mit"), the icon of its windows and the desktop entry it belongs to.
#pragma once

#include <QString>
#include <QStringList>

namespace widgets {
class Dialogs;
}

namespace app {

class MainWindow;

// The project file among the arguments as QCoreApplication::arguments()
// gives them (the program first, Qt's own options taken out): the one
// argument that is no option and no value of --language, or everything
// after "--". Other options are passed over. `error` is a German line for
// standard error when more than one file is named.
struct ProjectArgument {
    QString file;   // empty: none named
    QString error;  // empty: fine
};
ProjectArgument project_file_argument(const QStringList& arguments);

// The program's icon, compiled in from the sizes rendered of
// packaging/silencer.svg, for every window (the window manager takes it
// as _NET_WM_ICON), and the desktop entry silencer.desktop, through which
// a Wayland compositor and the taskbar find the name and icon.
void use_program_identity();

// Once the window is up: the project file named at the start is opened as
// Projekt › Öffnen opens a chosen one. A file that is missing or cannot be
// read is said in the same box, and the window keeps its empty project.
void open_start_project(MainWindow& window, widgets::Dialogs& dialogs, const QString& file);

}  // namespace app
