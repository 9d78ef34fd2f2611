// Program start: the application, the main window with its companion
// windows, the start-up calculation, the event loop.
#include <QApplication>
#include <QFont>

#include "app/dialogs.hpp"
#include "app/mainwindow.hpp"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(app::application_title));
    app::use_program_font();
    app::use_german_translations();

    app::Dialogs dialogs;
    app::MainWindow window(dialogs);
    window.start();
    window.show();
    return QApplication::exec();
}
