// SPDX-License-Identifier: MIT
#include "widgets/group_box.hpp"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace widgets {

void GroupBox::paintEvent(QPaintEvent* event) {
    const qreal ratio = devicePixelRatioF();
    const bool stale = picture_.isNull() || picture_.devicePixelRatio() != ratio || pictured_title_ != title();
    // A whole box (its first showing) is drawn by the style directly; the
    // picture pays off for the small repaints that follow.
    if (stale && event->rect().contains(rect())) {
        picture_ = QPixmap();
        return QGroupBox::paintEvent(event);
    }
    if (stale) {
        // Drawn on a transparent ground and laid over the parent's as the
        // style would lay it: the same pixels.
        picture_ = QPixmap(size() * ratio);
        picture_.setDevicePixelRatio(ratio);
        picture_.fill(Qt::transparent);
        QStylePainter p(&picture_, this);
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        p.drawComplexControl(QStyle::CC_GroupBox, option);
        pictured_title_ = title();
    }
    QPainter p(this);
    const QRect r = event->rect();
    p.drawPixmap(r, picture_, QRectF(r.topLeft() * ratio, r.size() * ratio));
}

void GroupBox::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::StyleChange:
        case QEvent::PaletteChange:
        case QEvent::FontChange:
        case QEvent::EnabledChange:
        case QEvent::LayoutDirectionChange:
            picture_ = QPixmap();
            break;
        default:
            break;
    }
    QGroupBox::changeEvent(event);
}

void GroupBox::resizeEvent(QResizeEvent* event) {
    picture_ = QPixmap();
    QGroupBox::resizeEvent(event);
}

}  // namespace widgets
