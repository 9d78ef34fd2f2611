// SPDX-License-Identifier: MIT
// The splitter silencer's panel: its drawing, the splitter/gap variant, the
// width, height and length lists with their free entries, the results, the
// bands, the hidden prices, the masses and the print buttons.
#pragma once

#include "app/panel.hpp"
#include "presentation/engine.hpp"

class QButtonGroup;

namespace app {

class SplitterPanel : public Panel {
    Q_OBJECT
public:
    explicit SplitterPanel(QWidget* page);

    QButtonGroup* variant() const { return variant_; }
    QComboBox* width_list() const { return width_; }
    QComboBox* height_list() const { return height_; }
    QComboBox* length_list() const { return length_; }
    QLineEdit* free_height() const { return free_height_; }
    QLineEdit* free_length() const { return free_length_; }
    QPushButton* print_de() const { return print_de_; }
    // What the controls select, as the calculation reads it.
    presentation::BlxSelection selection() const;

signals:
    // A double-click on a gap of the drawing: the left one, or the right one.
    void gap_double_clicked(bool right);

private:
    // A variant click refills the width list with the variant's widths and
    // selects 600, 630 or 800 mm (500 mm for 240/260).
    void variant_clicked();

    QButtonGroup* variant_ = nullptr;
    QComboBox* width_ = nullptr;
    QComboBox* height_ = nullptr;
    QComboBox* length_ = nullptr;
    QLineEdit* free_height_ = nullptr;
    QLineEdit* free_length_ = nullptr;
    QPushButton* print_de_ = nullptr;
};

}  // namespace app
