// SPDX-License-Identifier: MIT
// A group box that draws its frame and title from a picture made once.
// The result lines inside a panel change with every keystroke; each change
// repaints the box behind the line, and the style's frame and title cost
// far more than copying the same pixels from a picture.
#pragma once

#include <QGroupBox>
#include <QPixmap>

namespace widgets {

class GroupBox : public QGroupBox {
public:
    explicit GroupBox(QWidget* parent = nullptr) : QGroupBox(parent) {}
    GroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap picture_;  // the frame and title on a transparent ground; null when it must be drawn anew
    QString pictured_title_;
};

}  // namespace widgets
