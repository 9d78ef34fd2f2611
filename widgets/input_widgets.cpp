// SPDX-License-Identifier: MIT
#include "widgets/input_widgets.hpp"

#include <QPainter>
#include <string>

#include "calc/numeric.hpp"
#include "widgets/ui_language.hpp"

namespace widgets {

QValidator::State NumberValidator::validate(QString& input, int& /*pos*/) const {
    std::string accepted;
    accepted.reserve(static_cast<std::size_t>(input.size()));
    QString result;
    result.reserve(input.size());
    for (const QChar c : input) {
        // The same rule as a single typed key; a backspace character is no
        // part of a text.
        std::optional<char32_t> kept;
        if (c.unicode() != 8) kept = calc::numeric_key_filter(accepted, c.unicode());
        if (!kept) return Invalid;
        accepted.push_back(static_cast<char>(*kept));
        result.append(QChar(static_cast<char16_t>(*kept)));
    }
    // The English interface writes the decimal point.
    if (ui::decimal_mark() != u',') result.replace(u',', ui::decimal_mark());
    input = result;  // same length: the cursor stays where it was
    return Acceptable;
}

void SizeList::paintEvent(QPaintEvent* event) {
    QComboBox::paintEvent(event);
    if (!hasFocus()) return;
    QPainter p(this);
    QPen pen(palette().color(QPalette::Highlight));
    pen.setWidth(2);
    p.setPen(pen);
    p.drawRect(rect().adjusted(1, 1, -1, -1));
}

}  // namespace widgets
