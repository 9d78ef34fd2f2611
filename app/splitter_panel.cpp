// SPDX-License-Identifier: MIT
#include "app/splitter_panel.hpp"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/panel_parts.hpp"
#include "calc/catalog.hpp"
#include "widgets/clickable.hpp"
#include "widgets/drawings.hpp"
#include "widgets/ui_language.hpp"

namespace app {

using namespace widgets;

using namespace parts;

SplitterPanel::SplitterPanel(QWidget* page)
    : Panel(u8(" Kulissenschalldämpfer "), "Box_blx", QRect(3, 45, 320, 555), page) {
    // The widgets are placed at fixed pixel positions inside the panel's frame and get object
    // names of their own.
    auto* drawing = named(new SplitterDrawing(this), "Image_blx");
    drawing->move(5, 15);

    // The variant buttons' ids index calc::blx_widths, which variant_clicked relies on.
    variant_ = radio_group(this, "blx_typ", " Kulisse/Spalt ", {"200/100", "240/75", "240/160", "240/260"},
                           QRect(5, 159, 310, 36), calc::default_blx_variant);
    connect(variant_, &QButtonGroup::idClicked, this, [this] { variant_clicked(); });

    label(this, "Label2", "Breite [mm]", 8, 201);
    width_ = size_list(this, "Combo_b_blx", 75, 197, 62);
    auto* caption_h = click_label(this, "Label10", "Höhe [mm]", 160, 201);
    height_ = size_list(this, "Combo_h_blx", 225, 197, 62, 15);
    auto* caption_l = click_label(this, "Label3", "Länge [mm]", 8, 226);
    length_ = size_list(this, "Combo_l_blx", 75, 221, 62);
    free_length_ = number_edit(this, "edit_l_blx", "1000", 142, 222);
    free_height_ = number_edit(this, "edit_h_blx", "500", 225, 222, 62);
    for (QLineEdit* e : {free_height_, free_length_}) {
        // The free entries start hidden; ClickFocus keeps them out of the Tab order, so only a
        // click focuses them.
        e->hide();
        e->setFocusPolicy(Qt::ClickFocus);
    }

    // The width list starts from the first variant's widths; a variant click refills it.
    fill_list(width_, calc::blx_widths[0]);
    fill_list(height_, calc::blx_heights);
    fill_list(length_, calc::blx_lengths);

    // The dimension labels in the drawing arm the free entries, the size
    // captions ask for them.
    connect(drawing->height_label(), &ClickLabel::doubleClicked, this,
            [this] { emit free_entry_armed(FreeEntry::blx_height); });
    connect(drawing->length_label(), &ClickLabel::doubleClicked, this,
            [this] { emit free_entry_armed(FreeEntry::blx_length); });
    connect(caption_h, &ClickLabel::doubleClicked, this, [this] { emit free_entry_wanted(FreeEntry::blx_height); });
    connect(caption_l, &ClickLabel::doubleClicked, this, [this] { emit free_entry_wanted(FreeEntry::blx_length); });
    // The variable panel's gesture starts on the gaps of the drawing.
    connect(drawing->left_gap_area(), &HotArea::doubleClicked, this,
            [this] { emit gap_double_clicked(false); });
    connect(drawing->right_gap_area(), &HotArea::doubleClicked, this,
            [this] { emit gap_double_clicked(true); });

    // The designation label gets a fixed width so that a long name keeps its size.
    label(this, "lab_bezeichnung_blx", "", 45, 250)->setFixedWidth(260);
    result_label(this, "Lab_c0_blx", 55, 272);
    result_label(this, "Lab_cspalt_blx", 55, 289);
    result_label(this, "lab_dpv_blx", 55, 306, 150);
    result_label(this, "lab_lw_blx", 55, 323);
    result_label(this, "lab_n_kul", 215, 306, 100);

    band_box(this, "Box_de_blx", {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8"},
             QRect(5, 342, 310, 75), false);

    add_splitter_cost_boxes("_blx", 422, 102, 17);
    // The mass box is found by its object name, so it is looked up only after the cost boxes are
    // added; its extra label starts hidden.
    result_label(findChild<QGroupBox*>("massen_blx"), "m_PVCX_blx", 9, 57, 118)->hide();

    // Of the print row only the German button is kept here.
    print_de_ = add_print_row("blx", "print  (english)", 530, print::Kind::blx_de, print::Kind::blx_en).de;

    watch_selection(variant_);
    watch_selection({width_, height_, length_});
    report_picks({width_, height_, length_});
    // Hiding or showing a free entry is watched as well, since selection() reads an entry only
    // while it is shown.
    for (QLineEdit* e : {free_height_, free_length_}) {
        watch_shown(e);
        add_number_field(e);
    }
}

presentation::BlxSelection SplitterPanel::selection() const {
    presentation::BlxSelection s;
    // checkedId is -1 when no variant is checked, and currentIndex is -1 for an empty list; both
    // pass through unchanged.
    s.variant = variant_->checkedId();
    s.width_index = width_->currentIndex();
    s.height_index = height_->currentIndex();
    s.length_index = length_->currentIndex();
    // A hidden entry leaves its field of the selection at the default, so the list's pick is what
    // counts.
    if (!free_height_->isHidden()) s.free_height = ui::core_text(free_height_->text());
    if (!free_length_->isHidden()) s.free_length = ui::core_text(free_length_->text());
    return s;
}

void SplitterPanel::variant_clicked() {
    const int t = variant_->checkedId();
    // Ids outside 0..3, -1 included, are ignored before they could index past the width table.
    if (t < 0 || t > 3) return;
    fill_list(width_, calc::blx_widths[static_cast<std::size_t>(t)]);
    // The refill has replaced the list, so the former pick does not carry over: index 0 for the
    // fourth variant, index 1 for the others.
    width_->setCurrentIndex(t == 3 ? 0 : 1);
    // The recalculation is asked for once, after both the refill and the new pick.
    emit recalculation_wanted();
}

}  // namespace app
