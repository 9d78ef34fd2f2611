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
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--version") return print_version();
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
    // Once the window is up: unsaved changes a crash left behind.
    QTimer::singleShot(0, &window, [&window] { window.offer_recovery(); });
    return QApplication::exec();
}
