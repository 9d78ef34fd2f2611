// SPDX-License-Identifier: MIT
// A one-line label for results that change with every keystroke. It draws
// its text as one run of glyphs at the baseline where the style would put
// a left-aligned, vertically centred line, without the line layout a label
// makes for every paint. A label that is not a plain left-aligned line
// paints as any label.
#pragma once

#include <QHash>
#include <QLabel>
#include <QStaticText>

namespace widgets {

class ResultLabel : public QLabel {
public:
    using QLabel::QLabel;

    // setText for a result that changes with every keystroke: repaints only
    // what changed when the words before the number stay.
    void show_text(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Span {
        qsizetype first, last;
    };
    static Span number_span(const QString& t);
    bool plain_line() const;
    const QStaticText& word(const QString& w);
    QHash<QString, QStaticText> words_;
    QFont font_;
    int dpi_ = 0;
    qreal line_height_ = 0;
    qreal ascent_ = 0;
};

}  // namespace widgets
