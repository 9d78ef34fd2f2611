// SPDX-License-Identifier: MIT
// The variable splitter silencer's panel, opened over the small splitter
// image by the staff's gesture: the splitter thickness, width, height,
// length and count typed freely, the results (hidden while the splitters
// leave no gap), the band fields that may be typed over for the sheet, the
// hidden prices, the masses, the print buttons and "schließen".
#pragma once

#include <array>

#include "app/panel.hpp"
#include "presentation/engine.hpp"

class QButtonGroup;
class QLabel;

namespace app {

class VariablePanel : public Panel {
    Q_OBJECT
public:
    explicit VariablePanel(QWidget* page);

    QButtonGroup* thickness() const { return thickness_; }
    QLineEdit* width_field() const { return width_; }
    QLineEdit* height_field() const { return height_; }
    QLineEdit* length_field() const { return length_; }
    QLineEdit* count_field() const { return count_; }
    // What the controls select, as the calculation reads it.
    presentation::BlxvSelection selection() const;
    QPushButton* print_de() const { return print_.de; }
    // Every way to print the sheet from the panel.
    std::vector<QPushButton*> print_buttons() const { return {print_.de, print_.en, print_.pdf}; }
    // What needs a gap: the flow results and the band box.
    const std::vector<QWidget*>& results() const { return results_; }

signals:
    void close_requested();

private:
    // The captions and their fields beside the thickness, below the box's
    // frame line and inside it, each field right of the widest caption of
    // the interface's language.
    void place_size_fields();

    QButtonGroup* thickness_ = nullptr;
    QLineEdit* width_ = nullptr;
    QLineEdit* height_ = nullptr;
    QLineEdit* length_ = nullptr;
    QLineEdit* count_ = nullptr;
    std::array<QLabel*, 4> size_captions_{};
    PrintRow print_{};
    std::vector<QWidget*> results_;
};

}  // namespace app
