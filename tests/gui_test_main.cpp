// SPDX-License-Identifier: MIT
// Test main for the widget tests: one QApplication for all of them, on the
// offscreen platform unless a display was asked for explicitly.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdlib>

#include "widgets/dialogs.hpp"

namespace {

// Each test starts without remembered settings: a window one test closed
// would otherwise hand its place and print options to the next.
class FreshSettings : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        QSettings s(QStringLiteral("TERVANIK"), QCoreApplication::applicationName());
        s.clear();
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    widgets::use_program_font();
    widgets::use_german_translations();
    // The settings go to a folder of the run's own, never the user's.
    QTemporaryDir settings_dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_dir.path());
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshSettings);
    return RUN_ALL_TESTS();
}
