#include "widgets/result_label.hpp"

#include <QFontMetricsF>
#include <QPainter>

namespace widgets {

void ResultLabel::paintEvent(QPaintEvent* event) {
    const bool plain_line = textFormat() == Qt::PlainText && alignment() == (Qt::AlignLeft | Qt::AlignVCenter) &&
                            margin() == 0 && indent() <= 0 && !wordWrap() && frameWidth() == 0 && isEnabled() &&
                            layoutDirection() == Qt::LeftToRight && !text().contains(u'&') &&
                            !text().contains(u'\n');
    if (!plain_line) return QLabel::paintEvent(event);
    if (text().isEmpty()) return;
    QPainter p(this);
    const int dpi = p.device()->logicalDpiY();
    if (laid_out_.text() != text() || laid_out_font_ != font() || laid_out_dpi_ != dpi || !line_height_) {
        laid_out_.setText(text());
        laid_out_.setTextFormat(Qt::PlainText);
        laid_out_.prepare(QTransform(), font());
        laid_out_font_ = font();
        laid_out_dpi_ = dpi;
        line_height_ = QFontMetricsF(font(), p.device()).height();
    }
    // Where the style puts a left-aligned, vertically centred line.
    const QRect r = contentsRect();
    p.setPen(palette().color(foregroundRole()));
    p.drawStaticText(QPointF(r.left(), r.top() + (r.height() - line_height_) / 2), laid_out_);
}

}  // namespace widgets
