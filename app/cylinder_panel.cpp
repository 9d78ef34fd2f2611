// SPDX-License-Identifier: MIT
#include "app/cylinder_panel.hpp"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "app/panel_parts.hpp"
#include "calc/catalog.hpp"
#include "widgets/clickable.hpp"
#include "widgets/drawings.hpp"
#include "widgets/group_box.hpp"
#include "widgets/ui_language.hpp"

namespace app {

using namespace widgets;

using namespace parts;

// The pod flag chooses the title, the box name and the x position, 649 beside 326, so both panels
// can stand side by side on one page.
CylinderPanel::CylinderPanel(QWidget* page, bool pod)
    : Panel(pod ? u8(" Rohrschalldämpfer mit Kern ") : u8(" Rohrschalldämpfer "), pod ? "Box_dmqk" : "Box_dmq",
            QRect(pod ? 649 : 326, 45, 320, 555), page) {
    const QString sfx = pod ? "_dmqk" : "_dmq";
    // Suffixes a base name for this variant, e.g. n("Image") gives "Image_dmqk" with the pod and
    // "Image_dmq" without.
    auto n = [&](const char* base) { return QString(base) + sfx; };
    // The free entry that this panel's length double-clicks refer to, captured by both lambdas
    // below.
    const FreeEntry entry = pod ? FreeEntry::dmqk_length : FreeEntry::dmq_length;

    auto* drawing = new CylinderDrawing(this, pod);
    drawing->setObjectName(n("Image"));
    drawing->move(5, 15);

    // Only the plain silencer has a packing choice; with the pod, packing_ stays nullptr, which
    // dmq_selection and the packing watch check.
    if (!pod) {
        packing_ = radio_group(this, "dmq_typ", " Packungsdicke ", {"klein-60", "Standard-100", "groß-140"},
                               QRect(5, 159, 310, 36), calc::default_dmq_packing);
        // A packing click asks for a recalculation by itself, besides the selection watch further
        // down.
        connect(packing_, &QButtonGroup::idClicked, this, [this] { emit recalculation_wanted(); });
    }

    auto* caption_dn = new QLabel(u8("Nenndurchmesser [mm]"), this);
    caption_dn->setObjectName(pod ? "Label6" : "Label5");
    caption_dn->move(8, 201);
    caption_dn->adjustSize();
    diameter_ = size_list(this, pod ? "Combo_dn_dmqk" : "Combo_dn_dmq", 140, 197, 62, 15);
    auto* caption_l = click_label(this, pod ? "Label4" : "Label12", "Länge [mm]", 8, 226);
    length_ = size_list(this, pod ? "Combo_l_dmqk" : "Combo_l_dmq", 140, 221, 62);
    // The free length starts hidden with "1000"; click focus keeps it out of the Tab order until
    // it is used.
    free_length_ = number_edit(this, pod ? "edit_l_dmqk" : "edit_l_dmq", "1000", 207, 222);
    free_length_->hide();
    free_length_->setFocusPolicy(Qt::ClickFocus);
    // The list positions follow the catalogue order, so currentIndex is read as a catalogue index.
    fill_list(diameter_, pod ? std::span<const double>(calc::dmqk_diameters) : std::span<const double>(calc::dmq_diameters));
    fill_list(length_, pod ? std::span<const double>(calc::dmqk_lengths) : std::span<const double>(calc::dmq_lengths));
    // The drawing's length label only arms the free entry; the caption's double-click then asks
    // for it to be shown.
    connect(drawing->length_label(), &ClickLabel::doubleClicked, this,
            [this, entry] { emit free_entry_armed(entry); });
    connect(caption_l, &ClickLabel::doubleClicked, this, [this, entry] { emit free_entry_wanted(entry); });

    label(this, pod ? "lab_bezeichnung_dmqk" : "lab_bezeichnung_dmq", "", 45, 250)->setFixedWidth(260);
    result_label(this, pod ? "Lab_c0_dmqk" : "Lab_c0_dmq", 55, 272);
    result_label(this, pod ? "Lab_da_dmqk" : "Lab_da_dmq", 55, 289);
    result_label(this, pod ? "lab_dpv_dmqk" : "lab_dpv_dmq", 55, 306);
    // Only the pod silencer has this fourth result row.
    if (pod) result_label(this, "Lab_lw_dmqk", 55, 323);

    // Both variants place their eight band fields in the same spot; only the names differ.
    if (pod)
        band_box(this, "Box_de_dmqk", {"Edit17", "Edit18", "Edit19", "Edit20", "Edit21", "Edit22", "Edit23", "Edit24"},
                 QRect(5, 342, 310, 75), false);
    else
        band_box(this, "Box_de_dmq", {"Edit9", "Edit10", "Edit11", "Edit12", "Edit13", "Edit14", "Edit15", "Edit16"},
                 QRect(5, 342, 310, 75), false);

    auto* prices = new widgets::GroupBox(u8(" Preise "), this);
    prices->setObjectName(n("preise"));
    prices->setGeometry(5, 422, 175, 102);
    auto* pvc = result_label(prices, pod ? "dm_pvc_dmqk" : "dm_pvc_dmq", 10, 15, 160);
    pvc->hide();  // not used: the PVC/PPs price is one line
    result_label(prices, pod ? "dm_pps_dmqk" : "dm_pps_dmq", 10, 32, 160);
    result_label(prices, pod ? "dm_pvcx_dmqk" : "dm_pvcx_dmq", 10, 49, 160);
    // The window shows or hides the installation price with internal mode.
    installation_labels_.push_back(result_label(prices, pod ? "dm_montage_dmqk" : "dm_montage_dmq", 10, 66, 160));
    // The price box starts hidden.
    prices->hide();

    auto* masses = new widgets::GroupBox(u8(" Massen "), this);
    masses->setObjectName(n("massen"));
    masses->setGeometry(185, 422, 130, 102);
    result_label(masses, pod ? "m_PVC_dmqk" : "m_PVC_dmq", 9, 20, 118);
    result_label(masses, pod ? "m_PPs_dmqk" : "m_PPs_dmq", 9, 40, 118);
    result_label(masses, pod ? "m_PVCX_dmqk" : "m_PVCX_dmq", 9, 57, 118)->hide();

    if (pod)
        add_print_row("dmqk", "print (english)", 530, print::Kind::dmqk_de, print::Kind::dmqk_en);
    else
        add_print_row("dmq", "print (english)", 530, print::Kind::dmq_de, print::Kind::dmq_en);

    if (packing_) watch_selection(packing_);
    watch_selection({diameter_, length_});
    report_picks({diameter_, length_});
    watch_shown(free_length_);
    // Registered so that the window gives the free length its number validator, as it does for
    // every other number field.
    add_number_field(free_length_);
}

// Without packing buttons, the default packing of DmqSelection stays. A list showing no size
// yields index -1.
presentation::DmqSelection CylinderPanel::dmq_selection() const {
    presentation::DmqSelection s;
    s.packing = packing_ ? packing_->checkedId() : s.packing;
    s.dn_index = diameter_->currentIndex();
    s.length_index = length_->currentIndex();
    // The free length is read only while it is shown, so a hidden field's text never reaches the
    // calculation.
    if (!free_length_->isHidden()) s.free_length = ui::core_text(free_length_->text());
    return s;
}

// Same as dmq_selection without the packing, since the pod variant has none.
presentation::DmqkSelection CylinderPanel::pod_selection() const {
    presentation::DmqkSelection s;
    s.dn_index = diameter_->currentIndex();
    s.length_index = length_->currentIndex();
    if (!free_length_->isHidden()) s.free_length = ui::core_text(free_length_->text());
    return s;
}

}  // namespace app
