// SPDX-License-Identifier: MIT
#include "app/panel_parts.hpp"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "calc/numeric.hpp"
#include "widgets/clickable.hpp"
#include "widgets/input_widgets.hpp"
#include "widgets/group_box.hpp"
#include "widgets/result_label.hpp"

namespace app::parts {

using namespace widgets;

QString u8(const char* s) { return QString::fromUtf8(s); }

// Text colour through the palette: style sheets would make every repaint
// of these fields several times slower.
void set_text_colour(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

QLabel* label(QWidget* parent, const char* name, const char* text, int x, int y, int w) {
    auto* l = named(new QLabel(u8(text), parent), name);
    l->move(x, y);
    if (w > 0) l->setFixedWidth(w);
    else l->adjustSize();
    return l;
}

ClickLabel* click_label(QWidget* parent, const char* name, const char* text, int x, int y) {
    auto* l = named(new ClickLabel(u8(text), parent), name);
    l->move(x, y);
    l->adjustSize();
    return l;
}

// A result line: wide enough for its longest text.
QLabel* result_label(QWidget* parent, const char* name, int x, int y, int w) {
    auto* l = named(new widgets::ResultLabel(parent), name);
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(x, y, w, 16);
    return l;
}

QComboBox* size_list(QWidget* parent, const char* name, int x, int y, int w, int visible_rows) {
    auto* c = named(new SizeList(parent), name);
    c->setGeometry(x, y, w, 21);
    c->setMaxVisibleItems(visible_rows);
    // A tab stop like every input; Enter moves along the main window's chain.
    c->setFocusPolicy(Qt::StrongFocus);
    return c;
}

void fill_list(QComboBox* c, std::span<const double> catalog) {
    c->clear();
    for (double v : catalog) c->addItem(QString::fromStdString(calc::fmt_fixed(v, 4, 0)));
}

QLineEdit* number_edit(QWidget* parent, const char* name, const char* text, int x, int y, int w) {
    auto* e = named(new QLineEdit(u8(text), parent), name);
    e->setGeometry(x, y, w, 20);
    return e;
}

// A radio group in the manner of the classic radio group: a titled box with
// its items in columns; the item index is the button id.
QButtonGroup* radio_group(QWidget* parent, const char* name, const char* title, std::initializer_list<const char*> items,
                          QRect geometry, int checked) {
    auto* box = named(new widgets::GroupBox(u8(title), parent), name);
    box->setGeometry(geometry);
    auto* group = new QButtonGroup(box);
    group->setObjectName(QString(name) + "_buttons");
    const int n = static_cast<int>(items.size());
    const int col_w = (geometry.width() - 10) / n;
    int i = 0;
    for (const char* item : items) {
        auto* b = new QRadioButton(u8(item), box);
        b->setObjectName(QString(name) + "_" + QString::number(i));
        b->setGeometry(6 + i * col_w, geometry.height() - 20, col_w, 18);
        group->addButton(b, i);
        if (i == checked) b->setChecked(true);
        ++i;
    }
    return group;
}

// The eight band fields under the header "63 125 ... 8k".
std::vector<QLineEdit*> band_box(QWidget* parent, const char* name, std::array<const char*, 8> fields, QRect geometry,
                                 bool editable) {
    auto* box = named(new widgets::GroupBox(u8(" Dämpfung / dB "), parent), name);
    box->setGeometry(geometry);
    const QString header_text = u8("63    125    250   500      1k     2k     4k      8k");
    auto* header = new QLabel(header_text, box);
    header->setGeometry(12, 15, 290, 14);
    // The header spreads over the box, and each field sits centred under
    // its frequency. Every band box has the same header in the same font:
    // it is measured once.
    struct Spread {
        QFont measured_for;  // the header's own font
        QFont font;          // spread over the box
        std::vector<int> centres;
    };
    static Spread spread;
    if (spread.centres.empty() || spread.measured_for != header->font()) {
        spread.measured_for = header->font();
        QFont header_font = header->font();
        const int natural = QFontMetrics(header_font).horizontalAdvance(header_text);
        header_font.setLetterSpacing(QFont::AbsoluteSpacing, static_cast<qreal>(280 - natural) / header_text.size());
        spread.font = header_font;
        const QFontMetrics fm(header_font);
        spread.centres.clear();
        for (int i = 0; i < header_text.size();) {
            if (header_text[i] == ' ') {
                ++i;
                continue;
            }
            int j = i;
            while (j < header_text.size() && header_text[j] != ' ') ++j;
            spread.centres.push_back(12 + fm.horizontalAdvance(header_text.left(i)) +
                                     fm.horizontalAdvance(header_text.mid(i, j - i)) / 2);
            i = j;
        }
    }
    header->setFont(spread.font);
    const std::vector<int>& centres = spread.centres;
    std::vector<QLineEdit*> edits;
    for (std::size_t i = 0; i < 8; ++i) {
        auto* e = named(new QLineEdit(box), fields[i]);
        e->setGeometry(centres[i] - 13, 31, 27, 20);
        e->setAlignment(Qt::AlignCenter);
        e->setReadOnly(!editable);
        // The typed-into fields start at 0 dB, so that a print before the
        // variable panel was ever computed finds numbers there.
        if (editable) e->setText("0");
        if (!editable) e->setFocusPolicy(Qt::NoFocus);
        // The 250 Hz band, the one the proposal singles out, in red.
        set_text_colour(e, i == 2 ? Qt::red : QColor(Qt::darkBlue));
        edits.push_back(e);
    }
    return edits;
}

QPushButton* button(QWidget* parent, const char* name, const char* text, QRect geometry) {
    auto* b = named(new QPushButton(u8(text), parent), name);
    b->setGeometry(geometry);
    return b;
}

QLabel* warning_label(QWidget* parent, const char* name, const char* text, int x, int y) {
    // Not measured here: the warnings start hidden, and most sessions never
    // show them. A widget that was never resized is fitted to its text by
    // Qt each time it is shown, so the bold font is loaded when a warning
    // first appears.
    auto* l = named(new QLabel(u8(text), parent), name);
    l->hide();
    l->move(x, y);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    set_text_colour(l, Qt::red);
    return l;
}

}  // namespace app::parts
