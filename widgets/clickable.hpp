// SPDX-License-Identifier: MIT
// Small widgets that report mouse gestures: labels and transparent hot
// areas that the main window's hidden features listen to.
#pragma once

#include <QLabel>
#include <QWidget>

namespace widgets {

// A label that reports clicks and double-clicks.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

// An invisible rectangle over a picture that reports double-clicks.
class HotArea : public QWidget {
    Q_OBJECT
public:
    explicit HotArea(QWidget* parent = nullptr);

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

}  // namespace widgets
