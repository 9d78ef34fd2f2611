// SPDX-License-Identifier: MIT
// The main window as the user meets it: every box and file dialog real,
// played by a DialogDriver, in a folder of the test's own that holds the
// recovery files and the settings, so that no test sees another's.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>

#include "app/mainwindow.hpp"
#include "support/dialog_driver.hpp"
#include "widgets/dialogs.hpp"

namespace test_support {

class RealWindowTest : public testing::Test {
protected:
    static void SetUpTestSuite() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        qputenv("SILENCER_RECOVERY_DIR", QFile::encodeName(dir.filePath("recovery")));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("settings"));
    }
    void TearDown() override {
        qunsetenv("SILENCER_RECOVERY_DIR");
        EXPECT_TRUE(driver.done()) << "steps left over";
        for (const std::string& p : driver.problems) ADD_FAILURE() << p;
    }

    std::unique_ptr<app::MainWindow> make_window() {
        auto w = std::make_unique<app::MainWindow>(dialogs);
        w->start();
        w->show();
        QApplication::processEvents();
        return w;
    }

    // Waits until every step of the driver has run.
    void answer_dialogs() {
        for (int i = 0; i < 500 && !driver.done(); ++i) QTest::qWait(20);
        EXPECT_TRUE(driver.done());
        QApplication::processEvents();
    }

    QTemporaryDir dir;
    widgets::Dialogs dialogs;  // every box real
    DialogDriver driver;
};

}  // namespace test_support
