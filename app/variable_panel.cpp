// SPDX-License-Identifier: MIT
#include "app/variable_panel.hpp"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <algorithm>

#include "app/panel_parts.hpp"
#include "calc/catalog.hpp"
#include "widgets/clickable.hpp"
#include "widgets/ui_language.hpp"

namespace app {

using namespace widgets;

using namespace parts;

// Builds the panel's controls in place and emits recalculation_wanted, free_entry_wanted and
// close_requested for others to act on; the panel starts hidden.
VariablePanel::VariablePanel(QWidget* page)
    : Panel(u8(" Kulissenschalldämpfer variabel "), "Box_blxv", QRect(3, 600, 320, 330), page) {
    setAutoFillBackground(true);  // over the small splitter image

    // Tall enough that the caption sits on the frame line, not across it.
    thickness_ = radio_group(this, "blxv_typ", " Kulissendicke ", {"100", "200", "240", "300"}, QRect(5, 14, 193, 38),
                             calc::default_blxv_thickness);
    // A thickness is an input of this panel alone: the main splitter
    // panel's variant and width stay as the user chose them.
    watch_selection(thickness_);
    // A click on a thickness asks for a recalculation at once, without waiting for any other
    // input.
    connect(thickness_, &QButtonGroup::idClicked, this, [this] { emit recalculation_wanted(); });

    auto* caption_b = label(this, "Label15", "Breite [mm]", 205, 12);
    width_ = number_edit(this, "edit_b_blxv", "600", 262, 9);
    auto* caption_h = click_label(this, "Label16", "Höhe [mm]", 205, 31);
    height_ = number_edit(this, "edit_h_blxv", "600", 262, 28);
    auto* caption_l = click_label(this, "Label14", "Länge [mm]", 205, 50);
    length_ = number_edit(this, "edit_l_blxv", "1000", 262, 47);
    auto* caption_n = label(this, "Label21", "Kulisse(n)", 205, 69);
    count_ = number_edit(this, "edit_n_kulv", "2", 262, 66);
    // The order must match the fields' order in place_size_fields, which pairs caption i with
    // field i (width, height, length, count).
    size_captions_ = {caption_b, caption_h, caption_l, caption_n};
    // Must run after the thickness box "blxv_typ" and all four captions and fields exist, because
    // it measures and moves them.
    place_size_fields();
    // The captions' widths change with their language.
    connect(&ui::events(), &ui::LanguageEvents::changed, this, [this] { place_size_fields(); });
    // These captions ask for the main splitter panel's free entries.
    connect(caption_h, &ClickLabel::doubleClicked, this, [this] { emit free_entry_wanted(FreeEntry::blx_height); });
    connect(caption_l, &ClickLabel::doubleClicked, this, [this] { emit free_entry_wanted(FreeEntry::blx_length); });
    for (QLineEdit* e : {width_, height_, length_, count_}) add_number_field(e);

    label(this, "lab_bezeichnung_blxv", "", 15, 73)->setFixedWidth(185);
    results_.push_back(result_label(this, "Lab_c0_blxv", 30, 90));
    results_.push_back(result_label(this, "Lab_cspalt_blxv", 30, 105));
    results_.push_back(result_label(this, "lab_dpv_blxv", 30, 120, 140));
    results_.push_back(result_label(this, "lab_lw_blxv", 30, 135, 140));
    // The gap label is not put in results_, so whatever hides or shows results() leaves it alone.
    result_label(this, "Lab_spalt_blxv", 180, 135, 130);

    band_box(this, "Box_de_blxv", {"Edit25", "Edit26", "Edit27", "Edit28", "Edit29", "Edit30", "Edit31", "Edit32"},
             QRect(5, 151, 310, 55), true);
    // band_box creates the group box under this name, and the lookup fetches it so the whole band
    // box joins results_.
    results_.push_back(findChild<QGroupBox*>("Box_de_blxv"));
    add_splitter_cost_boxes("_blxv", 209, 90, 15);

    print_ = add_print_row("blxv", "print  (english)", 304, print::Kind::blxv_de, print::Kind::blxv_en);
    // Four buttons share this row: "PDF…" and "schließen" get what their
    // texts need, the two print buttons share the rest.
    auto* close = button(this, "schliessen", "s&chließen", QRect(0, 304, 0, 20));
    // Measures the text without the mnemonic ampersand ("s&chließen" is measured as "schließen")
    // and adds 14 px of padding.
    auto text_width = [](const QPushButton* b) {
        return b->fontMetrics().horizontalAdvance(QString(b->text()).remove(u'&')) + 14;
    };
    const int close_width = std::max(45, text_width(close));
    const int pdf_width = std::max(36, text_width(print_.pdf));
    // The 310 px row loses the close and PDF widths and three 3 px gaps; for example, close 60 and
    // PDF 40 give (310 - 60 - 40 - 9) / 2 = 100, so the buttons start at x = 5, 108, 211 and 254,
    // and the last ends at 314.
    const int print_width = (310 - close_width - pdf_width - 9) / 2;
    int x = 5;
    for (auto [b, w] : {std::pair{print_.de, print_width}, std::pair{print_.en, print_width},
                        std::pair{print_.pdf, pdf_width}, std::pair{close, close_width}}) {
        b->setGeometry(x, 304, w, 20);
        x += w + 3;
    }
    connect(close, &QPushButton::clicked, this, [this] { emit close_requested(); });
    hide();
}

// Rerun on each language change, because the captions' widths set where the fields start.
void VariablePanel::place_size_fields() {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect frame = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);
    // The frame line runs under the title (or through it, by the style).
    const QRect title = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    const QWidget* thickness_box = findChild<QWidget*>("blxv_typ");
    // Captions start 7 px right of the thickness box's right edge.
    const int left = thickness_box->geometry().right() + 7;
    int caption_width = 0;
    for (QLabel* c : size_captions_) {
        c->adjustSize();
        caption_width = std::max(caption_width, c->width());
    }
    const int field_left = left + caption_width + 5;
    // Fields are at most 50 px wide, and narrower when needed to stay 4 px inside the frame's
    // right edge.
    const int field_width = std::min(50, frame.right() - 4 - field_left);
    const std::array<QLineEdit*, 4> fields{width_, height_, length_, count_};
    const int row_step = 19;
    // The first row starts 4 px below whichever is lower, the frame's top or the title's bottom,
    // so the fields never cross the caption.
    int y = std::max(frame.top(), title.bottom()) + 4;
    for (std::size_t i = 0; i < fields.size(); ++i, y += row_step) {
        fields[i]->setGeometry(field_left, y, field_width, 20);
        // Centres the caption in the 20 px row; a 14 px caption sits 3 px below the row's top.
        size_captions_[i]->move(left, y + (20 - size_captions_[i]->height()) / 2);
    }
}

presentation::BlxvSelection VariablePanel::selection() const {
    presentation::BlxvSelection s;
    // checkedId() is -1 when no thickness button is checked.
    s.thickness = thickness_->checkedId();
    // The texts are handed on as strings; no number is parsed here.
    s.b = ui::core_text(width_->text());
    s.h = ui::core_text(height_->text());
    s.l = ui::core_text(length_->text());
    s.n = ui::core_text(count_->text());
    return s;
}

}  // namespace app
