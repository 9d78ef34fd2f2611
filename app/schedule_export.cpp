// SPDX-License-Identifier: MIT
#include "app/schedule_export.hpp"
#include "widgets/ui_language.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>
#include <QTimer>

namespace app {

namespace {

// A schedule of the largest project is written within seconds; a command
// that takes this long hangs.
constexpr int export_timeout_ms = 300000;


// The command's message without its lead-in and its pointer to the help.
// Asked for English outputs, the command tells its failures in English.
QString command_message(const QByteArray& error_output) {
    QStringList lines;
    // Empty lines are dropped by the split; for example "Fehler: Datei fehlt\nHilfe: …" becomes
    // "Datei fehlt".
    for (const QString& line : QString::fromUtf8(error_output).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(QStringLiteral("Hilfe:"))) continue;
        // The lead-in is cut by its length with the space: 8 characters for "Fehler: ", 7 for
        // "Error: ".
        if (line.startsWith(QStringLiteral("Fehler: "))) lines << line.mid(8);
        else if (line.startsWith(QStringLiteral("Error: "))) lines << line.mid(7);
        else lines << line;
    }
    return lines.join(u'\n');
}

}  // namespace

QString command_line_program() {
    const QString forced = qEnvironmentVariable("SILENCER_CLI");
    // A set variable replaces the search: if it names no executable, the result is empty and the
    // folders below are not tried.
    if (!forced.isEmpty()) return QFileInfo(forced).isExecutable() ? forced : QString();
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString& candidate :
         {here.filePath(QStringLiteral("silencer-cli")), here.filePath(QStringLiteral("../cli/silencer-cli"))}) {
        const QFileInfo f(candidate);
        if (f.isFile() && f.isExecutable()) return f.absoluteFilePath();
    }
    return {};
}

QString export_schedule(const project::Project& project, const QString& target, ScheduleFormat format) {
    const QString program = command_line_program();
    if (program.isEmpty())
        return ui::tr("Die Liste kann nicht exportiert werden: Das Programm silencer-cli, das sie schreibt, liegt "
                      "nicht neben diesem Programm (%1).")
            .arg(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));

    // The project as it is now, saved or not, in a file of its own.
    QTemporaryFile input(QDir::tempPath() + QStringLiteral("/silencer-export-XXXXXX.sdproj"));
    const std::string text = project::serialize_project(project);
    // A short write or a failed flush counts as failure; the flush puts the whole text on disk
    // before the command reads the file by its name.
    if (!input.open() || input.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
        !input.flush())
        return ui::tr("Die Liste kann nicht exportiert werden: Die Zwischendatei in %1 kann nicht geschrieben "
                      "werden (%2).")
            .arg(QDir::toNativeSeparators(QDir::tempPath()), input.errorString());

    // The option and the target form one argument, e.g. "--csv=" followed by the chosen path.
    const QString option = format == ScheduleFormat::xlsx ? QStringLiteral("--xlsx=") : QStringLiteral("--csv=");
    QProcess process;
    process.setProgram(program);
    // The file speaks the interface's language: its headers, its messages
    // and its numbers' decimal mark.
    QStringList arguments{QStringLiteral("project"), input.fileName(), option + target};
    if (ui::english()) arguments << QStringLiteral("--lang=en");
    process.setArguments(arguments);
    // Only the error output is read, so the standard output is thrown away rather than buffered.
    process.setStandardOutputFile(QProcess::nullDevice());
    QEventLoop wait;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&process, &QProcess::finished, &wait, &QEventLoop::quit);
    // Other errors, such as a crash, are followed by finished, which ends the wait on its own.
    QObject::connect(&process, &QProcess::errorOccurred, &wait, [&wait](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) wait.quit();
    });
    QObject::connect(&deadline, &QTimer::timeout, &wait, &QEventLoop::quit);
    process.start();
    deadline.start(export_timeout_ms);
    // A start that already failed leaves the state NotRunning; waiting then would last until the
    // deadline. Excluding user input keeps the window painting while clicks and keys wait.
    if (process.state() != QProcess::NotRunning) wait.exec(QEventLoop::ExcludeUserInputEvents);

    if (process.error() == QProcess::FailedToStart)
        return ui::tr("Die Liste kann nicht exportiert werden: silencer-cli startet nicht (%1).")
            .arg(process.errorString());
    // Still running after the loop means the deadline ended it: 300000 ms / 60000 gives 5 minutes
    // in the message.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
        return ui::tr("Die Liste wurde nicht exportiert: silencer-cli hat nach %1 Minuten nicht geendet.")
            .arg(export_timeout_ms / 60000);
    }
    // A crash is checked before the exit code, which means nothing after an abnormal exit.
    if (process.exitStatus() != QProcess::NormalExit)
        return ui::tr("Die Liste wurde nicht exportiert: silencer-cli ist abgestürzt.");
    if (process.exitCode() != 0) {
        QString message = command_message(process.readAllStandardError());
        // The status text is the fallback only when nothing is left of the command's own output
        // after the filtering.
        if (message.isEmpty())
            message = ui::tr("Die Liste wurde nicht exportiert (silencer-cli endete mit Status %1).")
                          .arg(process.exitCode());
        return message;
    }
    return {};
}

}  // namespace app
