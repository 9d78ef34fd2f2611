#include "app/variable_panel.hpp"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "app/panel_parts.hpp"
#include "calc/catalog.hpp"
#include "widgets/clickable.hpp"
#include "widgets/ui_language.hpp"

namespace app {

using namespace widgets;

using namespace parts;

VariablePanel::VariablePanel(QWidget* page)
    : Panel(u8(" Kulissenschalldämpfer variabel "), "Box_blxv", QRect(3, 600, 320, 330), page) {
    setAutoFillBackground(true);  // over the small splitter image

    // Tall enough that the caption sits on the frame line, not across it.
    thickness_ = radio_group(this, "blxv_typ", " Kulissendicke ", {"100", "200", "240", "300"}, QRect(5, 14, 193, 38),
                             calc::default_blxv_thickness);
    // A thickness is an input of this panel alone: the main splitter
    // panel's variant and width stay as the user chose them.
    watch_selection(thickness_);
    connect(thickness_, &QButtonGroup::idClicked, this, [this] { emit recalculation_wanted(); });

    label(this, "Label15", "Breite", 205, 12);
    width_ = number_edit(this, "edit_b_blxv", "600", 262, 9);
    auto* caption_h = click_label(this, "Label16", "Höhe", 205, 31);
    height_ = number_edit(this, "edit_h_blxv", "600", 262, 28);
    auto* caption_l = click_label(this, "Label14", "Länge", 205, 50);
    length_ = number_edit(this, "edit_l_blxv", "1000", 262, 47);
    label(this, "Label21", "Kulisse(n)", 205, 69);
    count_ = number_edit(this, "edit_n_kulv", "2", 262, 66);
    // These captions ask for the main splitter panel's free entries.
    connect(caption_h, &ClickLabel::doubleClicked, this, [this] { emit free_entry_wanted(FreeEntry::blx_height); });
    connect(caption_l, &ClickLabel::doubleClicked, this, [this] { emit free_entry_wanted(FreeEntry::blx_length); });
    for (QLineEdit* e : {width_, height_, length_, count_}) add_number_field(e);

    label(this, "lab_bezeichnung_blxv", "", 15, 73)->setFixedWidth(185);
    results_.push_back(result_label(this, "Lab_c0_blxv", 30, 90));
    results_.push_back(result_label(this, "Lab_cspalt_blxv", 30, 105));
    results_.push_back(result_label(this, "lab_dpv_blxv", 30, 120, 140));
    results_.push_back(result_label(this, "lab_lw_blxv", 30, 135, 140));
    result_label(this, "Lab_spalt_blxv", 180, 135, 130);

    band_box(this, "Box_de_blxv", {"Edit25", "Edit26", "Edit27", "Edit28", "Edit29", "Edit30", "Edit31", "Edit32"},
             QRect(5, 151, 310, 55), true);
    results_.push_back(findChild<QGroupBox*>("Box_de_blxv"));
    add_splitter_cost_boxes("_blxv", 209, 90, 15);

    print_ = add_print_row("blxv", "print  (english)", 304, print::Kind::blxv_de, print::Kind::blxv_en);
    // Four buttons share this row: "PDF…" and "schließen" get what their
    // texts need, the two print buttons share the rest.
    auto* close = button(this, "schliessen", "s&chließen", QRect(0, 304, 0, 20));
    auto text_width = [](const QPushButton* b) {
        return b->fontMetrics().horizontalAdvance(QString(b->text()).remove(u'&')) + 14;
    };
    const int close_width = std::max(45, text_width(close));
    const int pdf_width = std::max(36, text_width(print_.pdf));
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

presentation::BlxvSelection VariablePanel::selection() const {
    presentation::BlxvSelection s;
    s.thickness = thickness_->checkedId();
    s.b = ui::core_text(width_->text());
    s.h = ui::core_text(height_->text());
    s.l = ui::core_text(length_->text());
    s.n = ui::core_text(count_->text());
    return s;
}

}  // namespace app
