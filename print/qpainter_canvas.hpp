// SPDX-License-Identifier: MIT
// The page canvas on a QPainter: printers, PDF files and the print preview
// all draw through it. Page units of 0.1 mm with y up become device pixels.
#pragma once

#include <QFont>
#include <QPainter>

#include "print/canvas.hpp"

namespace print {

class QPainterCanvas : public Canvas {
public:
    // `dots_per_inch`: the device resolution; `origin` the device point of the
    // page origin (the printable area's top left corner).
    QPainterCanvas(QPainter& painter, double dots_per_inch, QPointF origin = {});

    void set_font(const Font& font) override;
    void set_pen(const Pen& pen) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void text(int x, int y, const std::string& text) override;
    int text_width(const std::string& text) override;
    void line(int x1, int y1, int x2, int y2) override;
    void fill_rectangle(int x1, int y1, int x2, int y2, std::uint32_t colour) override;
    void fill_polygon(const std::vector<Point>& points, std::uint32_t colour) override;
    void ellipse(int x1, int y1, int x2, int y2) override;
    void label(int x, int y, const std::string& text, Align align) override;

    // The family a face name resolves to: "arial" to an Arial-metric sans
    // serif, "arialBlack" to the same family in bold.
    static QFont resolve(const Font& font, double pixels);

private:
    QPointF device(int x, int y) const;
    // The painter's font for font_, chosen once after each set_font.
    void choose_font();
    double scale_;  // device pixels per 0.1 mm
    QPainter& painter_;
    QPointF origin_;
    Font font_;
    bool font_chosen_ = false;
    double ascent_ = 0;  // of the painter's font, device pixels
};

}  // namespace print
