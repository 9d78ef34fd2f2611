#include "datasheet_pdf.hpp"

#include <QCoreApplication>
#include <QGuiApplication>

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

// The program is no Qt program: the application object that fonts and
// QPainter need comes into being with the first datasheet and stays until
// the process ends. Without a display the offscreen platform serves;
// QT_QPA_PLATFORM set by the caller wins. False when the process already
// has a Qt application that is no GUI application (nothing can be drawn then).
bool ensure_gui_application() {
    if (QCoreApplication::instance()) return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps references to argc and argv for its lifetime.
    static int argc = 1;
    static char name[] = "silencer-cli";
    static char* argv[] = {name, nullptr};
    qt_handler = qInstallMessageHandler(drop_standard_path_notes);
    // Never destroyed: tearing Qt down during static destruction gains nothing.
    static auto* app = new QGuiApplication(argc, argv);
    return app != nullptr;
}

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

std::string write_datasheet(Family family, const DatasheetOptions& o, const calc::Engine& engine) {
    if (!ensure_gui_application())
        return "Datenblätter brauchen eine Qt-GUI-Anwendung; dieses Programm hat nur eine Konsolenanwendung.";
    print::PrintOptions options;
    options.firmenangaben = o.company;
    options.preisdruck = o.prices;
    options.montdruck = o.prices && o.installation;
    const QString message =
        print::write_datasheet_pdf(QString::fromStdString(o.path), kind_of(family, o.english), options, engine,
                                   QString::fromStdString(o.object), print::today_text());
    return message.toStdString();
}

}  // namespace silencer_cli
