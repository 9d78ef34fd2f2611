#include "widgets/result_label.hpp"

#include <QFontMetricsF>
#include <QPainter>

namespace widgets {

namespace {

bool is_number_character(QChar c) { return c.isDigit() || c == u',' || c == u'-' || c == u'E'; }

}  // namespace

void ResultLabel::paintEvent(QPaintEvent* event) {
    const bool plain_line = textFormat() == Qt::PlainText && alignment() == (Qt::AlignLeft | Qt::AlignVCenter) &&
                            margin() == 0 && indent() <= 0 && !wordWrap() && frameWidth() == 0 && isEnabled() &&
                            layoutDirection() == Qt::LeftToRight && !text().contains(u'\n');
    if (!plain_line) return QLabel::paintEvent(event);
    const QString& t = text();
    if (t.isEmpty()) return;
    QPainter p(this);
    const int dpi = p.device()->logicalDpiY();
    if (font() != font_ || dpi != dpi_) {
        font_ = font();
        dpi_ = dpi;
        words_.clear();
        const QFontMetricsF metrics(font_, p.device());
        line_height_ = metrics.height();
        ascent_ = metrics.ascent();
    }
    const QRect r = contentsRect();
    p.setPen(palette().color(foregroundRole()));
    const qreal top = r.top() + (r.height() - line_height_) / 2;
    // "Druckverlust = 89 Pa": the words before and after the number stay
    // from one result to the next and are laid out once; only the number
    // is shaped anew.
    qsizetype first = 0;
    while (first < t.size() && !t[first].isDigit()) ++first;
    qsizetype last = t.size();
    while (last > first && !t[last - 1].isDigit()) --last;
    while (first > 0 && is_number_character(t[first - 1]) && t[first - 1] != u'E') --first;
    if (first == t.size() || t.size() > 200) {
        p.drawText(QPointF(r.left(), top + ascent_), t);
        return;
    }
    qreal x = r.left();
    if (first > 0) {
        const QStaticText& head = word(t.first(first));
        p.drawStaticText(QPointF(x, top), head);
        x += head.size().width();
    }
    const QString number = t.sliced(first, last - first);
    p.drawText(QPointF(x, top + ascent_), number);
    if (last < t.size()) {
        x += QFontMetricsF(font_, p.device()).horizontalAdvance(number);
        p.drawStaticText(QPointF(x, top), word(t.sliced(last)));
    }
}

const QStaticText& ResultLabel::word(const QString& w) {
    auto it = words_.find(w);
    if (it == words_.end()) {
        if (words_.size() > 16) words_.clear();  // a label shows a handful of words
        QStaticText laid_out(w);
        laid_out.setTextFormat(Qt::PlainText);
        laid_out.prepare(QTransform(), font_);
        it = words_.insert(w, laid_out);
    }
    return *it;
}

}  // namespace widgets
