// SPDX-License-Identifier: MIT
// The pictures of the main window and the tool windows: schematic technical
// drawings of the silencers, painted with QPainter. Each picture has a fixed
// size; the dimension figures are ClickLabels the window fills in, and the
// hidden features listen to HotAreas laid over certain parts of a picture.
#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>

#include "widgets/clickable.hpp"

namespace widgets {

// Palette shared by all pictures.
namespace drawing_colors {
inline const QColor background{0xFF, 0xFF, 0xFF};      // paper
inline const QColor outline{0x3C, 0x41, 0x48};         // body edges
inline const QColor casing_fill{0xD6, 0xDF, 0xE9};     // plastic casing, lit faces
inline const QColor casing_shade{0xB4, 0xC2, 0xD2};    // plastic casing, faces in shadow
inline const QColor gap_fill{0xF4, 0xF8, 0xFC};        // air passages
inline const QColor absorber_fill{0xEC, 0xCD, 0x7A};   // absorber material, ground
inline const QColor absorber_hatch{0xB0, 0x82, 0x2C};  // absorber material, hatch and dots
inline const QColor dimension{0x1C, 0x33, 0x72};       // dimension lines, arrows, letters
inline const QColor center_line{0x7A, 0x84, 0x90};     // axes (dash-dot)
inline const QColor flow{0xA9, 0xCF, 0xEE};            // air flow arrow
}  // namespace drawing_colors

// Splitter silencer BLX: front view of the duct opening with two splitters,
// side view beside it; dimensions B and H on the front view, L on the side.
class SplitterDrawing : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 310;
    static constexpr int kHeight = 140;

    explicit SplitterDrawing(QWidget* parent = nullptr);

    ClickLabel* width_label() const { return width_label_; }    // "z_b_blx"
    ClickLabel* height_label() const { return height_label_; }  // "z_h_blx"
    ClickLabel* length_label() const { return length_label_; }  // "z_l_blx"
    HotArea* left_gap_area() const { return left_gap_; }        // "Image_spalt_links"
    HotArea* right_gap_area() const { return right_gap_; }      // "Image_spalt_rechts"

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    ClickLabel* width_label_;
    ClickLabel* height_label_;
    ClickLabel* length_label_;
    HotArea* left_gap_;
    HotArea* right_gap_;
};

// Cylindrical silencer DMQ, or with a central pod DMQ-K: longitudinal section
// with the dimensions dn and da (vertical) and L (horizontal).
class CylinderDrawing : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 310;
    static constexpr int kHeight = 140;

    CylinderDrawing(QWidget* parent, bool with_pod);

    bool with_pod() const { return with_pod_; }
    ClickLabel* bore_label() const { return bore_label_; }      // "z_dn_dmq" / "z_dn_dmqk"
    ClickLabel* outer_label() const { return outer_label_; }    // "z_da_dmq" / "z_da_dmqk"
    ClickLabel* length_label() const { return length_label_; }  // "z_l_dmq"  / "z_l_dmqk"

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool with_pod_;
    ClickLabel* bore_label_;
    ClickLabel* outer_label_;
    ClickLabel* length_label_;
};

// Small icon of a splitter silencer front; a double-click target.
class SmallSplitterImage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 33;
    static constexpr int kHeight = 25;

    explicit SmallSplitterImage(QWidget* parent = nullptr);

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

// The maker's mark at the top right of the main window: five coloured bars
// and a line of text. The bars carry the HotArea "balkenbild".
class LogoBars : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 222;
    static constexpr int kHeight = 40;

    explicit LogoBars(QWidget* parent = nullptr);

    // The area the bars take up, in widget coordinates.
    QRect bars_rect() const;
    HotArea* bars_area() const { return bars_area_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    HotArea* bars_area_;
    int text_width_ = -1;  // the width and the text the text's size was fitted to
    QString text_;
    int text_size_ = 17;
};

// The largest pixel size, from `largest` down to `smallest`, at which
// `text` in the drawings' bold or regular sans font is no wider than
// `width` (`smallest` where none is). The search starts at `guess`: the
// nearer the answer, the fewer sizes are loaded; the answer is the same.
int fitted_pixel_size(const QString& text, int width, int largest, int smallest, bool bold, int guess);

// A single loose splitter as a block in oblique view, with its thickness d,
// height H and length L marked.
class SplitterPieceDrawing : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 340;
    static constexpr int kHeight = 280;

    explicit SplitterPieceDrawing(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace widgets
