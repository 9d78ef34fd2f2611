// SPDX-License-Identifier: MIT
// The self-noise study window: the four ways the program computes the
// splitter silencer's self-noise, side by side. Its labels are rewritten by
// every splitter recalculation, also while the window is hidden.
#pragma once

#include <QWidget>

namespace tools {

class StudyWindow : public QWidget {
    Q_OBJECT
public:
    explicit StudyWindow(QWidget* parent = nullptr);
};

}  // namespace tools
