// SPDX-License-Identifier: MIT
// The parts the panels are built from, each placed at its fixed pixel
// position and named with the object name the rest of the program and the
// tests know it by.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <array>
#include <initializer_list>
#include <span>
#include <vector>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace widgets {
class ClickLabel;
}

namespace app {

namespace parts {

using widgets::ClickLabel;

QString u8(const char* s);

// Text colour through the palette: style sheets would make every repaint
// of these fields several times slower.
void set_text_colour(QWidget* w, const QColor& c);

template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(name);
    return w;
}

QLabel* label(QWidget* parent, const char* name, const char* text, int x, int y, int w = 0);
ClickLabel* click_label(QWidget* parent, const char* name, const char* text, int x, int y);
// A result line: wide enough for its longest text.
QLabel* result_label(QWidget* parent, const char* name, int x, int y, int w = 250);
QComboBox* size_list(QWidget* parent, const char* name, int x, int y, int w, int visible_rows = 8);
void fill_list(QComboBox* c, std::span<const double> catalog);
QLineEdit* number_edit(QWidget* parent, const char* name, const char* text, int x, int y, int w = 50);
// A radio group in the manner of the classic radio group: a titled box with
// its items in columns; the item index is the button id.
QButtonGroup* radio_group(QWidget* parent, const char* name, const char* title, std::initializer_list<const char*> items,
                          QRect geometry, int checked);
// The eight band fields under the header "63 125 ... 8k".
std::vector<QLineEdit*> band_box(QWidget* parent, const char* name, std::array<const char*, 8> fields, QRect geometry,
                                 bool editable);
QPushButton* button(QWidget* parent, const char* name, const char* text, QRect geometry);
// A bold red line, hidden until its condition holds.
QLabel* warning_label(QWidget* parent, const char* name, const char* text, int x, int y);

}  // namespace parts
}  // namespace app
