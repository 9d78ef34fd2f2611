// The built program started where there is no graphical session: a German
// message and exit status 1, never Qt's English abort.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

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
