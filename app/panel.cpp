// SPDX-License-Identifier: MIT
#include "app/panel.hpp"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "app/panel_parts.hpp"
#include "widgets/group_box.hpp"
#include "widgets/ui_language.hpp"

namespace app {

using namespace widgets;

using namespace parts;

// The page becomes the panel's Qt parent. The panel sits at the fixed geometry it is given, under
// its object name.
Panel::Panel(const QString& title, const char* name, QRect geometry, QWidget* page) : widgets::GroupBox(title, page) {
    setObjectName(name);
    setGeometry(geometry);
}

// The three buttons sit at x 5, 118 and 231 in the row at `top`. Family "blx" gives the names
// drucken_blx_de, drucken_blx_en and pdf_blx.
Panel::PrintRow Panel::add_print_row(const char* family, const char* english, int top, print::Kind de,
                                     print::Kind en) {
    PrintRow row;
    row.de = button(this, QString("drucken_%1_de").arg(family).toUtf8().constData(), "drucken (deutsch)",
                    QRect(5, top, 110, 20));
    row.en = button(this, QString("drucken_%1_en").arg(family).toUtf8().constData(), english, QRect(118, top, 110, 20));
    row.pdf = button(this, QString("pdf_%1").arg(family).toUtf8().constData(), "PDF…", QRect(231, top, 36, 20));
    // The PDF button is widened to its text plus 14 px, but never below 36 px. A text 30 px wide
    // gives 44 px.
    row.pdf->resize(std::max(36, row.pdf->fontMetrics().horizontalAdvance(row.pdf->text()) + 14), row.pdf->height());
    row.pdf->setToolTip(u8("Datenblatt (deutsch) als PDF speichern"));
    // The kinds are captured by value, so each button always emits the same kind.
    connect(row.de, &QPushButton::clicked, this, [this, de] { emit print_requested(de, PrintOutput::printer); });
    connect(row.en, &QPushButton::clicked, this, [this, en] { emit print_requested(en, PrintOutput::printer); });
    // "PDF…" writes the sheet in the interface's language; the two print
    // buttons beside it name theirs.
    connect(row.pdf, &QPushButton::clicked, this,
            [this, de, en] { emit print_requested(ui::english() ? en : de, PrintOutput::pdf); });
    return row;
}

// The price rows start at y 15 and step by row_step. With suffix "_k" and a step of 20, the rows
// land at 15, 35, 55 and 75 (dm_k … dm_k_rr_ppsx), and dm_montage_k sits at 95. Each label is 165
// - left wide.
void Panel::add_splitter_cost_boxes(const QString& sfx, int top, int height, int row_step) {
    auto* prices = new widgets::GroupBox(u8(" Preise "), this);
    prices->setObjectName("preise" + sfx);
    prices->setGeometry(5, top, 175, height);
    int y = 15;
    for (auto [name, left] : {std::pair{"dm%1", 10}, std::pair{"dm%1_rr_pps", 17}, std::pair{"dm%1_ppsx", 10},
                              std::pair{"dm%1_rr_ppsx", 17}}) {
        result_label(prices, QString(name).arg(sfx).toUtf8().constData(), left, y, 165 - left);
        y += row_step;
    }
    // The installation line is kept apart so that only it follows internal mode.
    installation_labels_.push_back(result_label(prices, ("dm_montage" + sfx).toUtf8().constData(), 10, y, 160));
    // The whole price box starts hidden; the mass box beside it stays visible.
    prices->hide();

    auto* masses = new widgets::GroupBox(u8(" Massen "), this);
    masses->setObjectName("massen" + sfx);
    masses->setGeometry(185, top, 130, height);
    // The mass rows use fixed y values of 20 and 40, not row_step.
    result_label(masses, ("m_PVC" + sfx).toUtf8().constData(), 9, 20, 118);
    result_label(masses, ("m_PPs" + sfx).toUtf8().constData(), 9, 40, 118);
}

void Panel::report_picks(std::initializer_list<QComboBox*> lists) {
    // activated fires only on the user's pick, even when the same entry is picked again. Setting
    // the index from code is not reported here.
    for (QComboBox* c : lists) connect(c, &QComboBox::activated, this, [this, c] { emit size_picked(c); });
}

void Panel::watch_selection(std::initializer_list<QComboBox*> lists) {
    // The index changes before the list reports the pick.
    for (QComboBox* c : lists) connect(c, &QComboBox::currentIndexChanged, this, &Panel::selection_changed);
}

void Panel::watch_selection(QButtonGroup* group) {
    // A button is toggled before the group reports the click.
    connect(group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) emit selection_changed();
    });
}

void Panel::watch_shown(QLineEdit* free_entry) { free_entry->installEventFilter(this); }

bool Panel::eventFilter(QObject* watched, QEvent* event) {
    // Both showing and hiding report a change. The event is still passed on to the base filter,
    // not consumed.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) emit selection_changed();
    return widgets::GroupBox::eventFilter(watched, event);
}

QLineEdit* Panel::add_number_field(QLineEdit* field) {
    // The selection first: whoever reacts to the edit computes with it.
    connect(field, &QLineEdit::textChanged, this, &Panel::selection_changed);
    connect(field, &QLineEdit::textChanged, this, [this, field] { emit number_edited(field); });
    // The field is kept so the window can give it the number rule; the same pointer is returned
    // for chaining.
    number_fields_.push_back(field);
    return field;
}

}  // namespace app
