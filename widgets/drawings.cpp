// SPDX-License-Identifier: MIT
#include "widgets/drawings.hpp"
#include "widgets/ui_language.hpp"

#include <QFontMetrics>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace widgets {

namespace {

namespace col = drawing_colors;

// Dimension figures: a fixed box centred on the dimension line.
constexpr int kLabelWidth = 40;
constexpr int kLabelHeight = 14;

QFont sans_pixels(int pixel_size, bool bold = false) {
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixel_size);
    f.setBold(bold);
    return f;
}

ClickLabel* make_dimension_label(QWidget* parent, const char* name, const char* text, QPoint centre) {
    auto* label = new ClickLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont f(QStringLiteral("Arial"), 8);
    f.setStyleHint(QFont::SansSerif);
    label->setFont(f);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedSize(kLabelWidth, kLabelHeight);
    label->setAutoFillBackground(false);
    label->setAttribute(Qt::WA_TranslucentBackground);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, col::dimension);
    label->setPalette(pal);
    label->move(centre.x() - kLabelWidth / 2, centre.y() - kLabelHeight / 2);
    return label;
}

// Length of the break in a dimension line under its figure, so the figure
// stays readable whatever the window writes into it.
qreal figure_gap(const ClickLabel* label, Qt::Orientation line) {
    const QString text = label->text();
    if (text.isEmpty()) return 0;
    const QFontMetrics fm(label->font());
    if (line == Qt::Horizontal) return std::min<qreal>(label->width(), fm.horizontalAdvance(text) + 8);
    return std::min<qreal>(label->height(), fm.height());
}

void init_painter(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
}

QPen outline_pen(qreal width = 1.0) {
    QPen pen(col::outline, width);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// A filled rectangle with a crisp one-pixel edge; r is given in pixel cells.
void box(QPainter& p, const QRect& r, const QColor& fill, bool edge = true) {
    p.fillRect(r, fill);
    if (!edge) return;
    p.setPen(outline_pen());
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
}

// Absorber packing: ochre ground with a diagonal hatch, clipped to the shape.
void absorber(QPainter& p, const QPainterPath& shape, qreal spacing = 5.0) {
    p.save();
    p.fillPath(shape, col::absorber_fill);
    p.setClipPath(shape, Qt::IntersectClip);
    p.setPen(QPen(col::absorber_hatch, 0.8));
    const QRectF r = shape.boundingRect();
    for (qreal x = r.left() - r.height(); x < r.right(); x += spacing)
        p.drawLine(QPointF(x, r.bottom()), QPointF(x + r.height(), r.top()));
    p.restore();
}

void absorber(QPainter& p, const QRect& r, qreal spacing = 5.0) {
    QPainterPath path;
    path.addRect(QRectF(r));
    absorber(p, path, spacing);
}

// Absorber seen on its face: ochre ground with staggered dots.
void absorber_dots(QPainter& p, const QPolygonF& face) {
    p.save();
    QPainterPath path;
    path.addPolygon(face);
    path.closeSubpath();
    p.fillPath(path, col::absorber_fill);
    p.setClipPath(path, Qt::IntersectClip);
    p.setPen(Qt::NoPen);
    p.setBrush(col::absorber_hatch);
    const QRectF r = path.boundingRect();
    int row = 0;
    for (qreal y = r.top() + 3; y < r.bottom(); y += 5, ++row) {
        const qreal shift = (row % 2) ? 3.0 : 0.0;
        for (qreal x = r.left() + 2 + shift; x < r.right(); x += 6) p.drawEllipse(QPointF(x, y), 0.85, 0.85);
    }
    p.restore();
}

// Filled arrow head with its tip at `tip`, pointing along `dir`.
void arrow_head(QPainter& p, QPointF tip, QPointF dir) {
    const qreal len = std::hypot(dir.x(), dir.y());
    if (len <= 0) return;
    const QPointF u = dir / len;
    const QPointF n(-u.y(), u.x());
    constexpr qreal kLength = 6.5;
    constexpr qreal kHalfWidth = 2.2;
    const QPointF base = tip - u * kLength;
    const QPolygonF head{tip, base + n * kHalfWidth, base - n * kHalfWidth};
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(col::dimension);
    p.drawPolygon(head);
    p.restore();
}

// Dimension line from a to b with arrows at both ends, broken over `gap`
// pixels in the middle for the figure.
void dimension_line(QPainter& p, QPointF a, QPointF b, qreal gap = 0, qreal pen_width = 0.8) {
    const QLineF line(a, b);
    const qreal len = line.length();
    if (len <= 0) return;
    const QPointF u = (b - a) / len;
    p.setPen(QPen(col::dimension, pen_width));
    if (gap > 0 && gap < len - 14) {
        const QPointF mid = (a + b) / 2;
        p.drawLine(a, mid - u * (gap / 2));
        p.drawLine(mid + u * (gap / 2), b);
    } else {
        p.drawLine(a, b);
    }
    arrow_head(p, a, -u);
    arrow_head(p, b, u);
}

void extension_line(QPainter& p, QPointF from, QPointF to) {
    p.setPen(QPen(col::dimension, 0.7));
    p.drawLine(from, to);
}

// Dash-dot axis.
void center_line(QPainter& p, QPointF a, QPointF b) {
    QPen pen(col::center_line, 0.7);
    pen.setDashPattern({10, 3, 2, 3});
    p.setPen(pen);
    p.drawLine(a, b);
}

// Broad light arrow showing the direction of the air.
void flow_arrow(QPainter& p, qreal x0, qreal x1, qreal y, qreal shaft, qreal head) {
    const qreal head_len = head * 0.8;
    const QPolygonF arrow{
        QPointF(x0, y - shaft / 2),        QPointF(x1 - head_len, y - shaft / 2),
        QPointF(x1 - head_len, y - head / 2), QPointF(x1, y),
        QPointF(x1 - head_len, y + head / 2), QPointF(x1 - head_len, y + shaft / 2),
        QPointF(x0, y + shaft / 2),
    };
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(col::flow);
    p.drawPolygon(arrow);
    p.restore();
}

// A dimension letter centred at `at`.
void dimension_letter(QPainter& p, const QString& letter, QPointF at) {
    p.setFont(sans_pixels(14, true));
    p.setPen(col::dimension);
    p.drawText(QRectF(at.x() - 10, at.y() - 10, 20, 20), Qt::AlignCenter, letter);
}

// --- splitter silencer layout (pixels) ---------------------------------------
// Front view: casing wall 3 px, inside from left to right a half gap, a
// splitter, a full gap, a splitter and a half gap.
constexpr QRect kFrontOuter(10, 12, 118, 90);  // x 10..127, y 12..101
constexpr int kWall = 3;
constexpr QRect kFrontInner(kFrontOuter.x() + kWall, kFrontOuter.y() + kWall, kFrontOuter.width() - 2 * kWall,
                            kFrontOuter.height() - 2 * kWall);  // 112 x 84
constexpr int kHalfGap = 19;
constexpr int kSplitter = 18;
constexpr int kFullGap = kFrontInner.width() - 2 * kHalfGap - 2 * kSplitter;  // 38
constexpr QRect kSplitterLeft(kFrontInner.x() + kHalfGap, kFrontInner.y(), kSplitter, kFrontInner.height());
constexpr QRect kSplitterRight(kSplitterLeft.x() + kSplitter + kFullGap, kFrontInner.y(), kSplitter,
                               kFrontInner.height());
constexpr int kHotWidth = 17;
constexpr int kHotHeight = 57;
constexpr int kHotTop = kFrontInner.y() + (kFrontInner.height() - kHotHeight) / 2;
constexpr QRect kLeftGapHot(kFrontInner.x() + (kHalfGap - kHotWidth) / 2, kHotTop, kHotWidth, kHotHeight);
constexpr QRect kRightGapHot(kSplitterRight.x() + kSplitter + (kHalfGap - kHotWidth) / 2, kHotTop, kHotWidth,
                             kHotHeight);
// The hot areas must stay clear of the edge lines on both sides of a half gap.
static_assert(kHalfGap - 2 >= kHotWidth && kFrontInner.height() - 2 >= kHotHeight);
// Side view, aligned with the front view.
constexpr QRect kSideOuter(172, kFrontOuter.y(), 128, kFrontOuter.height());
constexpr int kFrameWidth = 5;
constexpr int kFrameOverhang = 3;
// Dimension lines.
constexpr int kBlxDimY = 120;  // B and L
constexpr int kBlxDimX = 148;  // H

// --- cylindrical silencer layout (pixels) -------------------------------------
constexpr int kAxisY = 64;
constexpr int kOuterHalf = 46;   // da / 2
constexpr int kTubeWall = 3;
constexpr int kSpigotWall = 3;
constexpr int kSpigotLeft = 40;  // free end of the inlet spigot
constexpr int kBodyLeft = 64;
constexpr int kBodyRight = 248;
constexpr int kSpigotRight = 272;  // free end of the outlet spigot
constexpr int kDnDimX = 24;
constexpr int kDaDimX = 290;
constexpr int kCylLenDimY = 126;

int bore_half(bool with_pod) { return with_pod ? 32 : 26; }  // dn / 2, in proportion to da

// --- logo ---------------------------------------------------------------------
constexpr int kBarLength = 40;
constexpr int kBarHeight = 6;
constexpr int kBarSpacing = 1;
constexpr int kBarCount = 5;
constexpr QPoint kBarsOrigin(2, 3);
const QColor kBarColors[kBarCount] = {
    QColor(0x1B, 0x2A, 0x6B),  // navy
    QColor(0x2F, 0x62, 0xB8),  // blue
    QColor(0x6F, 0xB3, 0xE6),  // light blue
    QColor(0x4F, 0xA3, 0x4A),  // green
    QColor(0xEE, 0x8A, 0x1E),  // orange
};

}  // namespace

// =============================================================================
// SplitterDrawing

SplitterDrawing::SplitterDrawing(QWidget* parent) : QWidget(parent) {
    setFixedSize(kWidth, kHeight);
    width_label_ = make_dimension_label(this, "z_b_blx", "600", QPoint(kFrontOuter.center().x() + 1, kBlxDimY));
    height_label_ = make_dimension_label(this, "z_h_blx", "600", QPoint(kBlxDimX, kFrontOuter.center().y() + 1));
    length_label_ = make_dimension_label(this, "z_l_blx", "1000", QPoint(kSideOuter.center().x() + 1, kBlxDimY));

    left_gap_ = new HotArea(this);
    left_gap_->setObjectName(QStringLiteral("Image_spalt_links"));
    left_gap_->setGeometry(kLeftGapHot);
    right_gap_ = new HotArea(this);
    right_gap_->setObjectName(QStringLiteral("Image_spalt_rechts"));
    right_gap_->setGeometry(kRightGapHot);
}

void SplitterDrawing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    init_painter(p);
    p.fillRect(rect(), col::background);

    // Front view: casing, air passages, splitters.
    box(p, kFrontOuter, col::casing_fill);
    box(p, kFrontInner, col::gap_fill);
    for (const QRect& s : {kSplitterLeft, kSplitterRight}) {
        absorber(p, s);
        p.setPen(outline_pen());
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(s).adjusted(0.5, 0.5, -0.5, -0.5));
    }

    // Side view: casing with end frames, inner wall faces hidden, air flow.
    box(p, kSideOuter, col::casing_fill);
    flow_arrow(p, kSideOuter.left() + 26, kSideOuter.right() - 22, kSideOuter.center().y() + 0.5, 12, 26);
    {
        QPen hidden(col::outline, 0.7);
        hidden.setDashPattern({4, 3});
        p.setPen(hidden);
        const qreal x0 = kSideOuter.left() + kFrameWidth + 2;
        const qreal x1 = kSideOuter.right() + 1 - kFrameWidth - 2;
        for (qreal y : {kSideOuter.top() + kWall + 0.5, kSideOuter.bottom() + 1 - kWall - 0.5})
            p.drawLine(QPointF(x0, y), QPointF(x1, y));
    }
    for (int x : {kSideOuter.left(), kSideOuter.right() + 1 - kFrameWidth})
        box(p, QRect(x, kSideOuter.top() - kFrameOverhang, kFrameWidth, kSideOuter.height() + 2 * kFrameOverhang),
            col::casing_shade);

    // Width B under the front view.
    const qreal front_l = kFrontOuter.left() + 0.5;
    const qreal front_r = kFrontOuter.right() + 0.5;
    const qreal front_b = kFrontOuter.bottom() + 1;
    for (qreal x : {front_l, front_r}) extension_line(p, QPointF(x, front_b + 2), QPointF(x, kBlxDimY + 4));
    dimension_line(p, QPointF(front_l, kBlxDimY + 0.5), QPointF(front_r, kBlxDimY + 0.5),
                   figure_gap(width_label_, Qt::Horizontal));

    // Height H between the views.
    const qreal front_t = kFrontOuter.top() + 0.5;
    const qreal front_bt = kFrontOuter.bottom() + 0.5;
    for (qreal y : {front_t, front_bt})
        extension_line(p, QPointF(kFrontOuter.right() + 3, y), QPointF(kBlxDimX + 4, y));
    dimension_line(p, QPointF(kBlxDimX + 0.5, front_t), QPointF(kBlxDimX + 0.5, front_bt),
                   figure_gap(height_label_, Qt::Vertical));

    // Length L under the side view (over the frames).
    const qreal side_l = kSideOuter.left() + 0.5;
    const qreal side_r = kSideOuter.right() + 0.5;
    const qreal side_b = kSideOuter.bottom() + 1 + kFrameOverhang;
    for (qreal x : {side_l, side_r}) extension_line(p, QPointF(x, side_b + 2), QPointF(x, kBlxDimY + 4));
    dimension_line(p, QPointF(side_l, kBlxDimY + 0.5), QPointF(side_r, kBlxDimY + 0.5),
                   figure_gap(length_label_, Qt::Horizontal));
}

// =============================================================================
// CylinderDrawing

CylinderDrawing::CylinderDrawing(QWidget* parent, bool with_pod) : QWidget(parent), with_pod_(with_pod) {
    setFixedSize(kWidth, kHeight);
    const QPoint dn_at(kDnDimX, kAxisY);
    const QPoint da_at(kDaDimX, kAxisY);
    const QPoint l_at((kSpigotLeft + kSpigotRight) / 2, kCylLenDimY);
    if (with_pod) {
        bore_label_ = make_dimension_label(this, "z_dn_dmqk", "500", dn_at);
        outer_label_ = make_dimension_label(this, "z_da_dmqk", "720", da_at);
        length_label_ = make_dimension_label(this, "z_l_dmqk", "1000", l_at);
    } else {
        bore_label_ = make_dimension_label(this, "z_dn_dmq", "315", dn_at);
        outer_label_ = make_dimension_label(this, "z_da_dmq", "560", da_at);
        length_label_ = make_dimension_label(this, "z_l_dmq", "1000", l_at);
    }
}

void CylinderDrawing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    init_painter(p);
    p.fillRect(rect(), col::background);

    const int rn = bore_half(with_pod_);
    const int bore_top = kAxisY - rn;     // first row of air below the upper lining
    const int bore_bottom = kAxisY + rn;  // first row of the lower lining
    const int outer_top = kAxisY - kOuterHalf;
    const int outer_bottom = kAxisY + kOuterHalf;
    const int body_w = kBodyRight - kBodyLeft;

    // Air passage through spigots and body.
    p.fillRect(QRect(kSpigotLeft, bore_top, kSpigotRight - kSpigotLeft, bore_bottom - bore_top), col::gap_fill);
    if (!with_pod_) flow_arrow(p, kBodyLeft + 40, kBodyRight - 40, kAxisY, 12, 26);

    // Absorber lining between outer tube and perforated bore.
    absorber(p, QRect(kBodyLeft, outer_top, body_w, bore_top - outer_top));
    absorber(p, QRect(kBodyLeft, bore_bottom, body_w, outer_bottom - bore_bottom));

    // Outer tube and end plates, cut.
    box(p, QRect(kBodyLeft, outer_top, body_w, kTubeWall), col::casing_shade);
    box(p, QRect(kBodyLeft, outer_bottom - kTubeWall, body_w, kTubeWall), col::casing_shade);
    for (int x : {kBodyLeft, kBodyRight - kTubeWall}) {
        box(p, QRect(x, outer_top, kTubeWall, bore_top - outer_top), col::casing_shade);
        box(p, QRect(x, bore_bottom, kTubeWall, outer_bottom - bore_bottom), col::casing_shade);
    }
    // Outline of the lining.
    p.setPen(outline_pen());
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(kBodyLeft + 0.5, outer_top + 0.5, body_w - 1, outer_bottom - outer_top - 1));

    // Perforated inner boundary.
    {
        QPen perforated(col::outline, 1.0);
        perforated.setDashPattern({3, 2});
        p.setPen(perforated);
        const qreal x0 = kBodyLeft + kTubeWall;
        const qreal x1 = kBodyRight - kTubeWall;
        p.drawLine(QPointF(x0, bore_top - 0.5), QPointF(x1, bore_top - 0.5));
        p.drawLine(QPointF(x0, bore_bottom + 0.5), QPointF(x1, bore_bottom + 0.5));
    }

    // Spigots of bore diameter at both ends.
    for (const auto& [x0, x1] : {std::pair{kSpigotLeft, kBodyLeft}, std::pair{kBodyRight, kSpigotRight}}) {
        box(p, QRect(x0, bore_top - kSpigotWall, x1 - x0 + 1, kSpigotWall), col::casing_fill);
        box(p, QRect(x0, bore_bottom, x1 - x0 + 1, kSpigotWall), col::casing_fill);
    }

    // Central pod: absorber cylinder with a streamlined nose cap, held by struts.
    if (with_pod_) {
        const int pod_half = static_cast<int>(std::lround(0.6 * rn));
        const qreal top = kAxisY - pod_half;
        const qreal bottom = kAxisY + pod_half;
        const qreal nose_tip = kBodyLeft + 32;
        const qreal nose_end = nose_tip + 28;
        const qreal tail = kBodyRight - 26;

        for (qreal x : {nose_end + 18, tail - 22}) {
            box(p, QRect(static_cast<int>(x), bore_top, 3, static_cast<int>(top) - bore_top), col::casing_shade);
            box(p, QRect(static_cast<int>(x), static_cast<int>(bottom), 3, bore_bottom - static_cast<int>(bottom)),
                col::casing_shade);
        }

        QPainterPath body;
        body.addRect(QRectF(nose_end, top, tail - nose_end, bottom - top));
        absorber(p, body, 4.0);
        QPen perforated(col::outline, 1.0);
        perforated.setDashPattern({3, 2});
        p.setPen(perforated);
        p.drawLine(QPointF(nose_end, top + 0.5), QPointF(tail, top + 0.5));
        p.drawLine(QPointF(nose_end, bottom - 0.5), QPointF(tail, bottom - 0.5));
        p.setPen(outline_pen());
        p.drawLine(QPointF(tail - 0.5, top), QPointF(tail - 0.5, bottom));

        QPainterPath nose;  // ogive: two circular-ish arcs meeting at the tip
        nose.moveTo(nose_end, top + 0.5);
        nose.cubicTo(QPointF(nose_end - 18, top + 0.5), QPointF(nose_tip + 1, kAxisY - 10), QPointF(nose_tip, kAxisY));
        nose.cubicTo(QPointF(nose_tip + 1, kAxisY + 10), QPointF(nose_end - 18, bottom - 0.5),
                     QPointF(nose_end, bottom - 0.5));
        nose.closeSubpath();
        p.setBrush(col::casing_fill);
        p.drawPath(nose);
        p.setBrush(Qt::NoBrush);
    }

    center_line(p, QPointF(kSpigotLeft - 3, kAxisY + 0.5), QPointF(kSpigotRight + 3, kAxisY + 0.5));

    // dn at the inlet spigot.
    const qreal dn_t = bore_top - 0.5;
    const qreal dn_b = bore_bottom + 0.5;
    for (qreal y : {dn_t, dn_b}) extension_line(p, QPointF(kSpigotLeft - 2, y), QPointF(kDnDimX - 4, y));
    dimension_line(p, QPointF(kDnDimX + 0.5, dn_t), QPointF(kDnDimX + 0.5, dn_b),
                   figure_gap(bore_label_, Qt::Vertical));

    // da at the outlet end of the body.
    const qreal da_t = outer_top + 0.5;
    const qreal da_b = outer_bottom - 0.5;
    for (qreal y : {da_t, da_b}) extension_line(p, QPointF(kBodyRight + 2, y), QPointF(kDaDimX + 4, y));
    dimension_line(p, QPointF(kDaDimX + 0.5, da_t), QPointF(kDaDimX + 0.5, da_b),
                   figure_gap(outer_label_, Qt::Vertical));

    // Overall length L between the spigot ends.
    const qreal l0 = kSpigotLeft + 0.5;
    const qreal l1 = kSpigotRight + 0.5;
    for (qreal x : {l0, l1})
        extension_line(p, QPointF(x, bore_bottom + kSpigotWall + 2), QPointF(x, kCylLenDimY + 4));
    dimension_line(p, QPointF(l0, kCylLenDimY + 0.5), QPointF(l1, kCylLenDimY + 0.5),
                   figure_gap(length_label_, Qt::Horizontal));
}

// =============================================================================
// SmallSplitterImage

SmallSplitterImage::SmallSplitterImage(QWidget* parent) : QWidget(parent) {
    setFixedSize(kWidth, kHeight);
}

void SmallSplitterImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    init_painter(p);
    const QRect outer(0, 0, kWidth, kHeight);
    const QRect inner = outer.adjusted(3, 3, -3, -3);  // 27 x 19
    box(p, outer, col::casing_fill);
    box(p, inner, col::gap_fill);
    // half gap 4, splitter 6, gap 7, splitter 6, half gap 4
    for (int x : {inner.left() + 4, inner.left() + 17}) {
        const QRect s(x, inner.top(), 6, inner.height());
        p.fillRect(s, col::absorber_fill);
        p.setPen(QPen(col::absorber_hatch, 0.8));
        for (int y = s.top() + 4; y < s.bottom(); y += 5)
            p.drawLine(QPointF(s.left() + 1, y + 2), QPointF(s.right(), y - 2));
        p.setPen(outline_pen());
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(s).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void SmallSplitterImage::mouseDoubleClickEvent(QMouseEvent* e) {
    QWidget::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton) emit doubleClicked();
}

// =============================================================================
// LogoBars

LogoBars::LogoBars(QWidget* parent) : QWidget(parent) {
    setFixedSize(kWidth, kHeight);
    bars_area_ = new HotArea(this);
    bars_area_->setObjectName(QStringLiteral("balkenbild"));
    bars_area_->setGeometry(bars_rect());
    // The line of text is painted, not a label: it follows a switch of the
    // interface's language here.
    connect(&ui::events(), &ui::LanguageEvents::changed, this, qOverload<>(&QWidget::update));
}

QRect LogoBars::bars_rect() const {
    return QRect(kBarsOrigin, QSize(kBarLength, kBarCount * kBarHeight + (kBarCount - 1) * kBarSpacing));
}

int fitted_pixel_size(const QString& text, int width, int largest, int smallest, bool bold, int guess) {
    // Every size is a font of its own to load, with its glyphs; the one
    // found is loaded anyway to draw the text. Sizes next to a measured one
    // are first predicted: a sans face's advances grow in proportion to the
    // size, up to a rounding per glyph (at most 1/64 pixel for the advance
    // and 1/64 for its kerning where the advances are the design ones, half
    // a pixel where hinting rounds them to whole pixels), at both sizes. A
    // size that is too wide even with the most favourable rounding is not
    // loaded.
    struct Measured {
        int size;
        double advance;  // pixels, unrounded
    };
    std::vector<Measured> measured;
    bool predictable = true;
    auto fits = [&](int size) {
        const QFont f = sans_pixels(size, bold);
        const double advance = QFontMetricsF(f).horizontalAdvance(text);
        const int whole = QFontMetrics(f).horizontalAdvance(text);
        measured.push_back({size, advance});
        // The whole-pixel width is the rounded one, which the prediction
        // relies on; else every size is measured.
        if (std::abs(whole - advance) > 0.5) predictable = false;
        return whole <= width;
    };
    const double glyphs = static_cast<double>(text.size());
    auto surely_too_wide = [&](int size) {
        if (!predictable) return false;
        for (const Measured& m : measured) {
            const double ratio = static_cast<double>(size) / m.size;
            const double per_glyph = m.advance == std::floor(m.advance) ? 0.5 : 2.0 / 64;
            const double error = glyphs * per_glyph * (1 + ratio);
            if (m.advance * ratio - error > width + 0.5) return true;
        }
        return false;
    };
    int size = std::clamp(guess, smallest, largest);
    if (fits(size)) {
        while (size < largest && !surely_too_wide(size + 1) && fits(size + 1)) ++size;
        return size;
    }
    while (size > smallest) {
        --size;
        if (!surely_too_wide(size) && fits(size)) return size;
    }
    return smallest;
}

void LogoBars::paintEvent(QPaintEvent*) {
    QPainter p(this);
    init_painter(p);
    const QRect bars = bars_rect();
    for (int i = 0; i < kBarCount; ++i)
        p.fillRect(QRect(bars.left(), bars.top() + i * (kBarHeight + kBarSpacing), kBarLength, kBarHeight),
                   kBarColors[i]);

    const QString text = ui::tr("Schallschutz aus Kunststoff");
    const QRect text_box(bars.right() + 11, 0, width() - bars.right() - 13, height());
    if (text_width_ != text_box.width() || text_ != text) {
        text_width_ = text_box.width();
        text_ = text;
        // The first guess from the widget's own (regular) font, which the
        // window has loaded already: bold runs about a tenth wider.
        const QFontMetricsF own(font());
        const double per_pixel = own.horizontalAdvance(text) * 1.1 / std::max(1, font().pixelSize());
        const int guess = per_pixel > 0 ? static_cast<int>(text_width_ / per_pixel) : 17;
        text_size_ = fitted_pixel_size(text, text_width_, 17, 9, true, guess);
    }
    p.setFont(sans_pixels(text_size_, true));
    p.setPen(kBarColors[0]);
    p.drawText(text_box, Qt::AlignLeft | Qt::AlignVCenter, text);
}

// =============================================================================
// SplitterPieceDrawing

namespace {
// Cabinet view: length L to the right, height H up, thickness d receding.
constexpr int kPieceLeft = 70;
constexpr int kPieceRight = 270;
constexpr int kPieceTop = 90;
constexpr int kPieceBottom = 230;
constexpr QPoint kDepth(36, -36);
constexpr int kEdgeStrip = 6;  // plastic frame along the top and bottom edge
}  // namespace

SplitterPieceDrawing::SplitterPieceDrawing(QWidget* parent) : QWidget(parent) {
    setFixedSize(kWidth, kHeight);
}

void SplitterPieceDrawing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    init_painter(p);
    p.fillRect(rect(), col::background);

    const QPointF fl_t(kPieceLeft + 0.5, kPieceTop + 0.5);  // front face corners
    const QPointF fr_t(kPieceRight + 0.5, kPieceTop + 0.5);
    const QPointF fr_b(kPieceRight + 0.5, kPieceBottom + 0.5);
    const QPointF fl_b(kPieceLeft + 0.5, kPieceBottom + 0.5);
    const QPointF depth(kDepth);

    // Top face (frame profile, lit) and end face (nose, in shadow).
    const QPolygonF top{fl_t, fr_t, fr_t + depth, fl_t + depth};
    const QPolygonF end{fr_t, fr_t + depth, fr_b + depth, fr_b};
    p.setPen(outline_pen());
    p.setBrush(col::casing_fill);
    p.drawPolygon(top);
    p.setBrush(col::casing_shade);
    p.drawPolygon(end);
    // Edge of the frame profile on the end face.
    p.setPen(QPen(col::outline, 0.7));
    p.drawLine(fr_t + QPointF(0, kEdgeStrip), fr_t + depth + QPointF(0, kEdgeStrip));
    p.drawLine(fr_b - QPointF(0, kEdgeStrip), fr_b + depth - QPointF(0, kEdgeStrip));

    // Front face: absorber between the frame strips.
    const QPolygonF face{fl_t, fr_t, fr_b, fl_b};
    absorber_dots(p, face);
    box(p, QRect(kPieceLeft, kPieceTop, kPieceRight - kPieceLeft + 1, kEdgeStrip + 1), col::casing_fill);
    box(p, QRect(kPieceLeft, kPieceBottom - kEdgeStrip, kPieceRight - kPieceLeft + 1, kEdgeStrip + 1),
        col::casing_fill);
    p.setPen(outline_pen());
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(face);

    // L under the front face.
    constexpr qreal l_y = 254.5;
    for (qreal x : {fl_b.x(), fr_b.x()}) extension_line(p, QPointF(x, fl_b.y() + 3), QPointF(x, l_y + 4));
    dimension_line(p, QPointF(fl_b.x(), l_y), QPointF(fr_b.x(), l_y), 18);
    dimension_letter(p, QStringLiteral("L"), QPointF((fl_b.x() + fr_b.x()) / 2, l_y));

    // H beside the front face.
    constexpr qreal h_x = 44.5;
    for (qreal y : {fl_t.y(), fl_b.y()}) extension_line(p, QPointF(fl_t.x() - 3, y), QPointF(h_x - 4, y));
    dimension_line(p, QPointF(h_x, fl_t.y()), QPointF(h_x, fl_b.y()), 20);
    dimension_letter(p, QStringLiteral("H"), QPointF(h_x, (fl_t.y() + fl_b.y()) / 2));

    // d along the receding edge at the left end, raised above it.
    constexpr qreal d_rise = 26;
    const QPointF back_l_t = fl_t + depth;
    extension_line(p, fl_t - QPointF(0, 3), fl_t - QPointF(0, d_rise + 4));
    extension_line(p, back_l_t - QPointF(0, 3), back_l_t - QPointF(0, d_rise + 4));
    const QPointF d0 = fl_t - QPointF(0, d_rise);
    const QPointF d1 = back_l_t - QPointF(0, d_rise);
    dimension_line(p, d0, d1, 0, 1.0);
    dimension_letter(p, QStringLiteral("d"), (d0 + d1) / 2 + QPointF(-10, -10));
}

}  // namespace widgets
