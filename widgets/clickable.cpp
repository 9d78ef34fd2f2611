// SPDX-License-Identifier: MIT
#include "widgets/clickable.hpp"

#include <QMouseEvent>

namespace widgets {

// Emits on the press of the left button, not on its release, after the base handler has run.
void ClickLabel::mousePressEvent(QMouseEvent* e) {
    QLabel::mousePressEvent(e);
    if (e->button() == Qt::LeftButton) emit clicked();
}

// In a double click the first press has already emitted clicked, so listeners get clicked and then
// doubleClicked.
void ClickLabel::mouseDoubleClickEvent(QMouseEvent* e) {
    QLabel::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton) emit doubleClicked();
}

HotArea::HotArea(QWidget* parent) : QWidget(parent) {
    // Nothing painted; the picture below shows through.
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
}

// Only a left-button double click is reported. The base handler runs first for every button.
void HotArea::mouseDoubleClickEvent(QMouseEvent* e) {
    QWidget::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton) emit doubleClicked();
}

}  // namespace widgets
