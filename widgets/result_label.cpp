// SPDX-License-Identifier: MIT
#include "widgets/result_label.hpp"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace widgets {

namespace {

bool is_number_character(QChar c) { return c.isDigit() || c == u',' || c == u'-' || c == u'E'; }

}  // namespace

// "Druckverlust = 89 Pa": [first, last) is the number, what is before and
// after it are words that stay from one result to the next. An empty span
// (first == size) is a text without a number.
ResultLabel::Span ResultLabel::number_span(const QString& t) {
    qsizetype first = 0;
    while (first < t.size() && !t[first].isDigit()) ++first;
    qsizetype last = t.size();
    while (last > first && !t[last - 1].isDigit()) --last;
    while (first > 0 && is_number_character(t[first - 1]) && t[first - 1] != u'E') --first;
    return {first, last};
}

bool ResultLabel::plain_line() const {
    return textFormat() == Qt::PlainText && alignment() == (Qt::AlignLeft | Qt::AlignVCenter) && margin() == 0 &&
           indent() <= 0 && !wordWrap() && frameWidth() == 0 && isEnabled() && layoutDirection() == Qt::LeftToRight &&
           !text().contains(u'\n');
}

void ResultLabel::show_text(const QString& t) {
    const QString old = text();
    if (t == old) return;
    // Where the words before the number stay, only the number and what
    // follows it change: that part is repainted, not the whole line with
    // the group box behind it. The label's own update is held back while
    // its text changes (the attribute alone, without the repaint that
    // enabling updates would ask for), and the changed part asked for.
    const Span was = number_span(old), now = number_span(t);
    const bool numbers = was.first < old.size() && now.first < t.size();
    const QStringView head(QStringView(old).first(was.first));
    const bool same_head = numbers && was.first == now.first && head == QStringView(t).first(now.first);
    // The head's width is known once it was painted in this font.
    const auto kept = words_.constFind(head.toString());
    const bool head_known = was.first == 0 || kept != words_.constEnd();
    if (!isVisible() || !same_head || !head_known || font_ != font() || dpi_ == 0 || !plain_line() ||
        testAttribute(Qt::WA_UpdatesDisabled)) {
        setText(t);
        return;
    }
    setAttribute(Qt::WA_UpdatesDisabled, true);
    setText(t);
    setAttribute(Qt::WA_UpdatesDisabled, false);
    // A head that ends in a blank has no ink at its end; any other may reach
    // a pixel into the number and is repainted with it.
    const bool blank_end = was.first == 0 || head.back() == u' ';
    const qreal head_width = blank_end && was.first > 0 ? kept->size().width() : 0;
    const int x = contentsRect().left() + static_cast<int>(std::floor(head_width));
    update(QRect(x, 0, width() - x, height()));
}

void ResultLabel::paintEvent(QPaintEvent* event) {
    if (!plain_line()) return QLabel::paintEvent(event);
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
    const auto [first, last] = number_span(t);
    if (first == t.size() || t.size() > 200) {
        p.drawText(QPointF(r.left(), top + ascent_), t);
        return;
    }
    qreal x = r.left();
    if (first > 0) {
        const QStaticText& head = word(t.first(first));
        // Repainting only the number leaves the words before it as they are.
        if (x + head.size().width() > event->rect().left()) p.drawStaticText(QPointF(x, top), head);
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
