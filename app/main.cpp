// SPDX-License-Identifier: MIT
// Program start: the application, the main window with its companion
// windows, the start-up calculation, the event loop.
#include <QApplication>
#include <QFont>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

#include "app/mainwindow.hpp"
#include "app/program_start.hpp"
#include "presentation/version.hpp"
#include "widgets/dialogs.hpp"
#include "widgets/quit_after_first_paint.hpp"
#include "widgets/ui_language.hpp"

namespace {

constexpr const char* no_session_text =
    "Schalldämpfer aus Kunststoff braucht eine grafische Sitzung (X11 oder Wayland), es wurde keine gefunden.\n"
    "Für Berechnungen ohne Bildschirm dient silencer-cli.\n";

bool starting = true;
QtMessageHandler qt_handler = nullptr;

// Qt ends the process when its platform cannot start (no display, an
// unknown platform name): while the application object is being made, that
// end is a German message and exit status 1 instead of an abort.
void start_messages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (starting && type == QtFatalMsg) {
        std::fputs(no_session_text, stderr);
        _exit(1);
    }
    // Qt's own notes while the platform plugins are probed say the same in
    // English: the message above replaces them.
    if (starting && type != QtDebugMsg) return;
    if (qt_handler) qt_handler(type, context, message);
}

// Without any display to connect to, say so before Qt tries.
bool no_display_for(const char* platform) {
    auto empty = [](const char* v) { return !v || !*v; };
    const bool x11 = !empty(std::getenv("DISPLAY"));
    const bool wayland = !empty(std::getenv("WAYLAND_DISPLAY"));
    const std::string p = platform ? platform : "";
    if (p.empty()) return !x11 && !wayland;
    if (p.rfind("xcb", 0) == 0) return !x11;
    if (p.rfind("wayland", 0) == 0) return !wayland;
    return false;  // offscreen, vnc, eglfs ...: Qt decides
}

}  // namespace

// "silencer 17.1": answered before any display is needed. A failed write
// is a failure.
int print_version() {
    const std::string line = "silencer " + std::string(presentation::program_version) + "\n";
    const bool written = std::fputs(line.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
    return written ? 0 : 1;
}

// `silencer --help`, answered before any display is needed; the manual
// page silencer(1) is made of it (packaging/man_page.cmake).
constexpr const char* help_text =
    "silencer – Schalldämpfer aus Kunststoff: Berechnung und Auswahl im Fenster\n"
    "\n"
    "Aufruf:\n"
    "  silencer [--language de|en] [PROJEKTDATEI]\n"
    "\n"
    "Optionen:\n"
    "  --language SPRACHE  Sprache der Oberfläche für diesen Lauf: de (Deutsch)\n"
    "                      oder en (Englisch); ohne die Option die zuletzt\n"
    "                      gewählte, anfangs Deutsch\n"
    "  -h, --help          diese Hilfe\n"
    "  --version           Programmversion ausgeben\n"
    "  PROJEKTDATEI        eine Projektdatei (.sdproj), die beim Start geöffnet\n"
    "                      wird wie mit Projekt › Öffnen; ist sie nicht zu lesen,\n"
    "                      sagt es eine Meldung, und das Fenster beginnt mit einem\n"
    "                      leeren Projekt\n"
    "\n"
    "Dazu die Optionen von Qt, etwa -platform NAME oder -display ANZEIGE.\n"
    "Das Fenster braucht eine grafische Sitzung (X11 oder Wayland); Berechnungen\n"
    "ohne Bildschirm macht silencer-cli. Hat ein Lauf ungesicherte Änderungen\n"
    "hinterlassen, bietet der Start sie zuerst zur Wiederherstellung an.\n"
    "Exit-Status: 0 Erfolg, 1 keine grafische Sitzung oder Ausgabe nicht\n"
    "schreibbar, 2 Aufruffehler.\n";

int print_help() {
    const bool written = std::fputs(help_text, stdout) >= 0 && std::fflush(stdout) == 0;
    return written ? 0 : 1;
}

// `--language en|de` or `--language=en|de`: the interface's language for
// this run. Empty when not given; false when the value is neither.
bool language_argument(int argc, char** argv, std::optional<ui::Language>& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a(argv[i]);
        std::string_view value;
        if (a == "--language") {
            if (i + 1 >= argc) return false;
            value = argv[++i];
        } else if (a.rfind("--language=", 0) == 0) {
            value = a.substr(11);
        } else {
            continue;
        }
        ui::Language l{};
        if (!ui::language_from_code(QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())), l))
            return false;
        out = l;
    }
    return true;
}

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a(argv[i]);
        if (a == "--") break;
        if (a == "--version") return print_version();
        if (a == "--help" || a == "-h") return print_help();
    }
    std::optional<ui::Language> language;
    if (!language_argument(argc, argv, language)) {
        std::fputs("silencer: --language erwartet \"de\" oder \"en\".\n", stderr);
        return 2;
    }
    if (no_display_for(std::getenv("QT_QPA_PLATFORM"))) {
        std::fputs(no_session_text, stderr);
        return 1;
    }
    qt_handler = qInstallMessageHandler(start_messages);
    QApplication application(argc, argv);
    starting = false;
    // Qt has taken its own options out of the arguments by now.
    const app::ProjectArgument project_file = app::project_file_argument(QApplication::arguments());
    if (!project_file.error.isEmpty()) {
        std::fputs(project_file.error.toLocal8Bit().constData(), stderr);
        return 2;
    }
    app::use_program_identity();
    // The names under which the settings (recently opened projects) and
    // the recovery files are kept.
    QApplication::setOrganizationName(QStringLiteral("TERVANIK"));
    QApplication::setApplicationName(QString::fromUtf8(widgets::application_title));
    widgets::use_program_font();
    widgets::use_german_translations();

    widgets::QuitAfterFirstPaint quit_after_paint;
    quit_after_paint.install_if_asked(application);

    widgets::Dialogs dialogs;
    app::MainWindow window(dialogs);
    window.start();
    window.start_language(language);
    window.show();
    // Once the window is up: unsaved changes a crash left behind, then the
    // project file named at the start (whose opening asks about them first).
    QTimer::singleShot(0, &window, [&] {
        window.offer_recovery();
        app::open_start_project(window, dialogs, project_file.file);
    });
    return QApplication::exec();
}
