// SPDX-License-Identifier: MIT
#include "print/qpainter_canvas.hpp"

#include <QFontMetricsF>
#include <QPolygonF>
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

// The font is chosen when text is drawn or measured: a sheet sets fonts
// that no text uses before the next one is set (the canvas's own default,
// a block's first setting), and choosing one loads two font sizes.
void QPainterCanvas::set_font(const Font& font) {
    font_ = font;
    font_chosen_ = false;
}

void QPainterCanvas::choose_font() {
    if (font_chosen_) return;
    font_chosen_ = true;
    // The height is the cell height (ascent plus descent): choose the pixel
    // size whose cell comes out that high.
    const double cell = font_.height * scale_;
    QFont f = resolve(font_, cell);
    const double measured = QFontMetricsF(f, painter_.device()).height();
    if (measured > 0) f.setPixelSize(std::max(1, static_cast<int>(cell * cell / measured + 0.5)));
    painter_.setFont(f);
    ascent_ = QFontMetricsF(f, painter_.device()).ascent();
}

void QPainterCanvas::set_pen(const Pen& pen) {
    QPen p(QColor::fromRgb(pen.colour));
    const double width = std::max(1.0, pen.width * scale_);
    p.setWidthF(width);
    p.setStyle(Qt::SolidLine);
    if (pen.dash != Dash::solid) {
        // Dashes of a drawing: 3 mm with 1 mm gaps, the axis with a 0.5 mm
        // dot between; Qt counts them in pen widths.
        const double unit = 10 * scale_ / width;  // 1 mm
        if (pen.dash == Dash::dashed) p.setDashPattern({3 * unit, 1 * unit});
        else p.setDashPattern({6 * unit, 1 * unit, 0.5 * unit, 1 * unit});
    }
    painter_.setPen(p);
}

void QPainterCanvas::line(int x1, int y1, int x2, int y2) { painter_.drawLine(device(x1, y1), device(x2, y2)); }

void QPainterCanvas::fill_rectangle(int x1, int y1, int x2, int y2, std::uint32_t colour) {
    painter_.fillRect(QRectF(device(x1, y1), device(x2, y2)).normalized(), QColor::fromRgb(colour));
}

void QPainterCanvas::fill_polygon(const std::vector<Point>& points, std::uint32_t colour) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const Point& p : points) polygon << device(p.x, p.y);
    const QPen pen = painter_.pen();
    const QBrush brush = painter_.brush();
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(QColor::fromRgb(colour));
    painter_.drawPolygon(polygon);
    painter_.setPen(pen);
    painter_.setBrush(brush);
}

void QPainterCanvas::ellipse(int x1, int y1, int x2, int y2) {
    const QBrush brush = painter_.brush();
    painter_.setBrush(Qt::NoBrush);
    painter_.drawEllipse(QRectF(device(x1, y1), device(x2, y2)).normalized());
    painter_.setBrush(brush);
}

void QPainterCanvas::label(int x, int y, const std::string& t, Align align) {
    // One run of glyphs on the baseline below the cell's top: no text
    // layout per label, which a schedule of many rows would pay for.
    choose_font();
    const QString text = QString::fromStdString(t);
    QPointF at = device(x, y) + QPointF(0, ascent_);
    if (align != Align::left) {
        const double advance = QFontMetricsF(painter_.font(), painter_.device()).horizontalAdvance(text);
        at.rx() -= align == Align::centre ? advance / 2 : advance;
    }
    const QPen pen = painter_.pen();
    painter_.setPen(QColor::fromRgb(font_.colour));
    painter_.drawText(at, text);
    painter_.setPen(pen);
}

void QPainterCanvas::rectangle(int x1, int y1, int x2, int y2) {
    painter_.drawRect(QRectF(device(x1, y1), device(x2, y2)).normalized());
}

int QPainterCanvas::text_width(const std::string& t) {
    choose_font();
    const QFontMetricsF m(painter_.font(), painter_.device());
    return static_cast<int>(std::ceil(m.horizontalAdvance(QString::fromStdString(t)) / scale_));
}

void QPainterCanvas::text(int x, int y, const std::string& t) {
    // Placed by the top left corner of the text cell.
    choose_font();
    const QPen pen = painter_.pen();
    painter_.setPen(QColor::fromRgb(font_.colour));
    const QPointF top_left = device(x, y);
    painter_.drawText(QRectF(top_left, QSizeF(1e6, font_.height * scale_ * 2)), Qt::AlignLeft | Qt::AlignTop,
                      QString::fromStdString(t));
    painter_.setPen(pen);
}

}  // namespace print
