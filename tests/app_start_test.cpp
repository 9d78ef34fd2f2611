// SPDX-License-Identifier: MIT
// The built program started where there is no graphical session: a German
// message and exit status 1, never Qt's English abort. Its help and
// version, and a project file as its argument.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>

TEST(ProgramStart, WithoutAGraphicalSessionSaysSoInGerman) {
    struct Case {
        const char* platform;  // QT_QPA_PLATFORM, empty for unset
        const char* display;   // DISPLAY, empty for unset
    };
    for (const Case& c : {Case{"", ""}, {"xcb", ""}, {"wayland", ""}, {"eglfs", ""}, {"gibtsnicht", ""},
                          {"", ":97"}, {"xcb", ":97"}}) {
        SCOPED_TRACE(std::string("QT_QPA_PLATFORM=") + c.platform + " DISPLAY=" + c.display);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(v);
        if (*c.platform) env.insert("QT_QPA_PLATFORM", c.platform);
        if (*c.display) env.insert("DISPLAY", c.display);
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(SILENCER_APP_PATH, {});
        ASSERT_TRUE(p.waitForFinished(20000)) << "still running";
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "crashed";
        EXPECT_EQ(p.exitCode(), 1);
        const std::string err = QString::fromUtf8(p.readAllStandardError()).toStdString();
        EXPECT_EQ(err.rfind("Schalldämpfer aus Kunststoff braucht eine grafische Sitzung", 0), 0u) << err;
        EXPECT_EQ(err.find("qt.qpa"), std::string::npos) << err;
    }
}

// The version needs no session; a standard output that cannot be written
// is a failure.
TEST(ProgramStart, VersionWithoutASession) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(v);
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(SILENCER_APP_PATH, {"--version"});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).toStdString(), "silencer " SILENCER_VERSION "\n");

    QProcess full;
    full.setProcessEnvironment(env);
    full.setStandardOutputFile(QStringLiteral("/dev/full"));
    full.start(SILENCER_APP_PATH, {"--version"});
    ASSERT_TRUE(full.waitForFinished(20000));
    EXPECT_EQ(full.exitCode(), 1);
}

// The help needs no session either; it names the options the manual page
// silencer(1) is made of.
TEST(ProgramStart, HelpWithoutASession) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(v);
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(SILENCER_APP_PATH, {option});
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitCode(), 0);
        const std::string out = QString::fromUtf8(p.readAllStandardOutput()).toStdString();
        EXPECT_EQ(out.rfind("silencer – Schalldämpfer aus Kunststoff", 0), 0u) << out;
        for (const char* part : {"  silencer [--language de|en] [PROJEKTDATEI]\n", "  --language SPRACHE  ",
                                 "  --version  ", "  PROJEKTDATEI  "})
            EXPECT_NE(out.find(part), std::string::npos) << part;
    }
}

// The program itself with a project file as its argument: once its window
// is painted it ends (SILENCER_QUIT_AFTER_FIRST_PAINT), and the file it
// opened heads its recent projects. Two files are refused before any window.
TEST(ProgramStart, ProjectFileAsArgument) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString project = home.filePath("argument.sdproj");
    {
        QFile f(project);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"({"format": "silencer-project", "version": 1, "project": {"name": "Argument"},
 "positions": [{"number": "1", "name": "Zuluft", "quantity": 1,
   "silencer": {"family": "blx", "flow": 5000, "variant": 0, "width": 600, "height": 600, "length": 1000}}]})");
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) env.remove(v);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", home.path());
    env.insert("SILENCER_QUIT_AFTER_FIRST_PAINT", "1");

    QProcess p;
    p.setProcessEnvironment(env);
    p.start(SILENCER_APP_PATH, {"--language", "de", project});
    ASSERT_TRUE(p.waitForFinished(60000)) << "still running";
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QSettings settings(home.filePath(".config/TERVANIK/Schalldämpfer aus Kunststoff.conf"),
                             QSettings::IniFormat);
    const QStringList keys = settings.allKeys();
    bool recent = false;
    for (const QString& k : keys) {
        const QStringList value = settings.value(k).toStringList();
        if (!value.isEmpty() && value.front() == project) recent = true;
    }
    EXPECT_TRUE(recent) << "the project is not among the recent ones: " << keys.join(' ').toStdString();

    QProcess two;
    two.setProcessEnvironment(env);
    two.start(SILENCER_APP_PATH, {project, project + ".zwei"});
    ASSERT_TRUE(two.waitForFinished(20000));
    EXPECT_EQ(two.exitCode(), 2);
    EXPECT_EQ(QString::fromUtf8(two.readAllStandardError()).toStdString().rfind(
                  "silencer: Es kann nur eine Projektdatei geöffnet werden, genannt sind 2: ", 0),
              0u);
}
