// A one-line label for results that change with every keystroke. It draws
// its text as one run of glyphs at the baseline where the style would put
// a left-aligned, vertically centred line, without the line layout a label
// makes for every paint. A label that is not a plain left-aligned line
// paints as any label.
#pragma once

#include <QLabel>

namespace widgets {

class ResultLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace widgets
