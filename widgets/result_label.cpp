#include "widgets/result_label.hpp"

#include <QFontMetricsF>
#include <QPainter>

namespace widgets {

void ResultLabel::paintEvent(QPaintEvent* event) {
    const bool plain_line = textFormat() == Qt::PlainText && alignment() == (Qt::AlignLeft | Qt::AlignVCenter) &&
                            margin() == 0 && indent() <= 0 && !wordWrap() && frameWidth() == 0 && isEnabled() &&
                            layoutDirection() == Qt::LeftToRight && !text().contains(u'\n');
    if (!plain_line) return QLabel::paintEvent(event);
    if (text().isEmpty()) return;
    QPainter p(this);
    const QFontMetricsF metrics(font(), p.device());
    const QRect r = contentsRect();
    p.setPen(palette().color(foregroundRole()));
    p.drawText(QPointF(r.left(), r.top() + (r.height() - metrics.height()) / 2 + metrics.ascent()), text());
}

}  // namespace widgets
