// Test main for the widget tests: one QApplication for all of them, on the
// offscreen platform unless a display was asked for explicitly.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "widgets/dialogs.hpp"

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    widgets::use_program_font();
    widgets::use_german_translations();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
