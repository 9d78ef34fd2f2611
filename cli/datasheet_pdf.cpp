// SPDX-License-Identifier: MIT
#include "datasheet_pdf.hpp"

#include <QCoreApplication>
#include <QGuiApplication>

#include <ostream>

#include "files/safe_file.hpp"
#include "print/datasheet.hpp"
#include "print/pdf_export.hpp"

namespace silencer_cli {

namespace {

QtMessageHandler qt_handler = nullptr;

// A machine without a session (a build server, a container) has no proper
// XDG_RUNTIME_DIR; Qt falls back to a directory of its own and says so on
// every start. The program uses none of the standard paths: such notes tell
// its user nothing.
void drop_standard_path_notes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: "))) return;
    qt_handler(type, context, message);
}

}  // namespace

// The program is no Qt program: the application object that fonts and
// QPainter need comes into being with the first PDF and stays until the
// process ends. A PDF needs no screen, so the platform is always the
// offscreen one, whatever the environment names: a desktop's xcb or
// wayland without a display, or a platform that is not installed, would
// end the program with Qt's own abort. The desktop's platform theme is
// left out for the same reason; the pages set their own fonts.
bool ensure_gui_application() {
    if (QCoreApplication::instance()) return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("QT_QPA_PLATFORMTHEME");
    // QGuiApplication keeps references to argc and argv for its lifetime.
    static int argc = 1;
    static char name[] = "silencer-cli";
    static char* argv[] = {name, nullptr};
    qt_handler = qInstallMessageHandler(drop_standard_path_notes);
    // Never destroyed: tearing Qt down during static destruction gains nothing.
    static auto* app = new QGuiApplication(argc, argv);
    return app != nullptr;
}

namespace {

print::Kind kind_of(Family family, bool english) {
    switch (family) {
        case Family::blxv:
            return english ? print::Kind::blxv_en : print::Kind::blxv_de;
        case Family::dmq:
            return english ? print::Kind::dmq_en : print::Kind::dmq_de;
        case Family::dmqk:
            return english ? print::Kind::dmqk_en : print::Kind::dmqk_de;
        default:
            return english ? print::Kind::blx_en : print::Kind::blx_de;
    }
}

}  // namespace

DatasheetWritten write_datasheet(Family family, const DatasheetOptions& o, const presentation::Engine& engine,
                                 std::ostream& out) {
    if (!ensure_gui_application())
        return {exit_calc_error,
                "Datenblätter brauchen eine Qt-GUI-Anwendung; dieses Programm hat nur eine Konsolenanwendung."};
    print::PrintOptions options;
    options.company = o.company;
    options.prices = o.prices;
    options.installation = o.prices && o.installation;
    const print::Kind kind = kind_of(family, o.english);
    const QString object = QString::fromStdString(o.object);
    const QString date = print::today_text();

    if (o.path == "-") {
        const QByteArray pdf = print::datasheet_pdf(kind, options, engine, object, date);
        if (pdf.isEmpty()) return {exit_calc_error, "Das Datenblatt konnte nicht als PDF gezeichnet werden."};
        out.write(pdf.constData(), pdf.size());
        out.flush();
        if (!out) return {exit_calc_error, std::string(output_failed_text)};
        return {};
    }

    const files::Result r = print::write_datasheet_pdf(o.path, kind, options, engine, object, date);
    switch (r.outcome) {
        case files::Outcome::written:
            return {};
        case files::Outcome::refused:
            return {exit_usage_error, r.message};
        case files::Outcome::failed:
            break;
    }
    return {exit_calc_error, r.message};
}

}  // namespace silencer_cli
