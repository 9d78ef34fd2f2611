// SPDX-License-Identifier: MIT
// The panel of a cylindrical silencer, plain (with its packing) or with a
// pod: the drawing, the diameter and length lists with the free length, the
// results, the bands, the hidden prices, the masses and the print buttons.
#pragma once

#include "app/panel.hpp"
#include "presentation/engine.hpp"

class QButtonGroup;

namespace app {

class CylinderPanel : public Panel {
    Q_OBJECT
public:
    CylinderPanel(QWidget* page, bool pod);

    QButtonGroup* packing() const { return packing_; }  // nullptr with the pod
    QComboBox* diameter_list() const { return diameter_; }
    QComboBox* length_list() const { return length_; }
    QLineEdit* free_length() const { return free_length_; }
    // What the controls select, as the calculation reads it: the plain
    // silencer's and the pod silencer's.
    presentation::DmqSelection dmq_selection() const;
    presentation::DmqkSelection pod_selection() const;

private:
    QButtonGroup* packing_ = nullptr;
    QComboBox* diameter_ = nullptr;
    QComboBox* length_ = nullptr;
    QLineEdit* free_length_ = nullptr;
};

}  // namespace app
