#include "print/qpainter_canvas.hpp"

#include <QFontMetricsF>
#include <cmath>

namespace print {

QPainterCanvas::QPainterCanvas(QPainter& painter, double dots_per_inch, QPointF origin)
    : scale_(dots_per_inch / 254.0), painter_(painter), origin_(origin) {
    painter_.setBrush(Qt::white);
    set_font(font_);
    set_pen({});
}

QPointF QPainterCanvas::device(int x, int y) const { return origin_ + QPointF(x * scale_, -y * scale_); }

QFont QPainterCanvas::resolve(const Font& font, double pixels) {
    // Liberation Sans and its kin answer to "Arial" where Arial itself is
    // missing; there is no Arial Black, so the black face is the bold cut.
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setBold(font.bold || font.face == "arialBlack");
    f.setPixelSize(std::max(1, static_cast<int>(pixels + 0.5)));
    return f;
}

void QPainterCanvas::set_font(const Font& font) {
    font_ = font;
    // The height is the cell height (ascent plus descent): choose the pixel
    // size whose cell comes out that high.
    const double cell = font.height * scale_;
    QFont f = resolve(font, cell);
    const double measured = QFontMetricsF(f, painter_.device()).height();
    if (measured > 0) f.setPixelSize(std::max(1, static_cast<int>(cell * cell / measured + 0.5)));
    painter_.setFont(f);
}

void QPainterCanvas::set_pen(const Pen& pen) {
    QPen p(QColor::fromRgb(pen.colour));
    p.setWidthF(std::max(1.0, pen.width * scale_));
    p.setStyle(Qt::SolidLine);
    painter_.setPen(p);
}

void QPainterCanvas::rectangle(int x1, int y1, int x2, int y2) {
    painter_.drawRect(QRectF(device(x1, y1), device(x2, y2)).normalized());
}

int QPainterCanvas::text_width(const std::string& t) {
    const QFontMetricsF m(painter_.font(), painter_.device());
    return static_cast<int>(std::ceil(m.horizontalAdvance(QString::fromStdString(t)) / scale_));
}

void QPainterCanvas::text(int x, int y, const std::string& t) {
    // Placed by the top left corner of the text cell.
    const QPen pen = painter_.pen();
    painter_.setPen(QColor::fromRgb(font_.colour));
    const QPointF top_left = device(x, y);
    painter_.drawText(QRectF(top_left, QSizeF(1e6, font_.height * scale_ * 2)), Qt::AlignLeft | Qt::AlignTop,
                      QString::fromStdString(t));
    painter_.setPen(pen);
}

}  // namespace print
