// A one-line label for results that change with every keystroke. It draws
// its text from a layout made once per text: laying out (shaping) a line
// costs many times more than drawing its glyphs. A label that is not a
// plain left-aligned line paints as any label.
#pragma once

#include <QLabel>
#include <QStaticText>

namespace widgets {

class ResultLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStaticText laid_out_;
    QFont laid_out_font_;
    int laid_out_dpi_ = 0;
    qreal line_height_ = 0;
};

}  // namespace widgets
