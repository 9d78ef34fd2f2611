// SPDX-License-Identifier: MIT
// Small input widgets of the panels: the rule of the number fields and a size
// list that shows when it has the keyboard focus.
#pragma once

#include <QComboBox>
#include <QValidator>

namespace widgets {

// What a number field accepts, typed or pasted alike: digits and at most
// one decimal mark; a point or a comma becomes the interface's mark (the
// comma in German, the point in English). A text with anything else (a
// letter, a sign, a second mark) is refused whole.
class NumberValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// A size list. The platform style draws no focus frame on a closed list, so
// the Enter chain would lose the user; this one draws it in the highlight
// colour.
class SizeList : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace widgets
