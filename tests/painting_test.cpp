// The widgets that paint faster than Qt's own must paint the same pixels:
// a result line against a plain label with the same text, and a group box
// repainted in part from its picture against the style's own drawing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cstdlib>

#include "widgets/group_box.hpp"
#include "widgets/result_label.hpp"

namespace {

// Renders `w` (its region `part`, or all of it) onto the window colour.
QImage rendered(QWidget& w, const QRegion& part = QRegion()) {
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(w.palette().color(QPalette::Window));
    w.render(&image, QPoint(), part.isEmpty() ? QRegion(w.rect()) : part, QWidget::DrawChildren);
    return image;
}

// The largest difference of one colour channel between the two images.
int largest_difference(const QImage& a, const QImage& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

}  // namespace

TEST(Painting, ResultLineLooksLikeAPlainLabel) {
    const char* texts[] = {
        "Druckverlust = 89 Pa",          "Eintrittsgeschwindigkeit = 7,1 m/s", "Spalt = -25",
        "BP-PVC,PPs  = 1,235E5.- EUR",   "2 Kulisse(n)",                        "Masse PVC  = 52 kg",
        "BLX 200 - 600 x 600 x 1000",    "ohne Zahl",                           "12",
        "Eigengeräusch 1 = 48,3 dB(A)",
    };
    for (const char* t : texts) {
        QLabel plain(QString::fromUtf8(t));
        widgets::ResultLabel fast(QString::fromUtf8(t));
        fast.setTextFormat(Qt::PlainText);
        plain.setTextFormat(Qt::PlainText);
        for (QLabel* l : {&plain, static_cast<QLabel*>(&fast)}) l->setGeometry(0, 0, 260, 16);
        const QImage a = rendered(plain);
        const QImage b = rendered(fast);
        EXPECT_EQ(largest_difference(a, b), 0) << t;
        QImage ground(a.size(), a.format());
        ground.fill(plain.palette().color(QPalette::Window));
        EXPECT_GT(largest_difference(a, ground), 100) << t;  // the text was drawn
        // A second paint of the same label draws from the kept words.
        EXPECT_EQ(largest_difference(a, rendered(fast)), 0) << t;
    }
}

TEST(Painting, GroupBoxRepaintedInPartMatchesTheStyle) {
    QGroupBox plain(QStringLiteral(" Preise "));
    widgets::GroupBox fast(QStringLiteral(" Preise "), nullptr);
    for (QGroupBox* b : {&plain, static_cast<QGroupBox*>(&fast)}) b->setGeometry(0, 0, 175, 102);
    // The first, whole paint is the style's own; the parts after it come
    // from the picture and may differ by one level where the picture's
    // edges are laid over the ground.
    EXPECT_EQ(largest_difference(rendered(plain), rendered(fast)), 0);
    for (const QRect part : {QRect(10, 32, 160, 16), QRect(0, 0, 175, 20), QRect(100, 80, 75, 22)}) {
        const QImage a = rendered(plain, part);
        const QImage b = rendered(fast, part);
        EXPECT_LE(largest_difference(a, b), 1) << part.x() << "," << part.y();
    }
    // A new title is drawn, not the old picture.
    fast.setTitle(QStringLiteral(" Massen "));
    plain.setTitle(QStringLiteral(" Massen "));
    EXPECT_LE(largest_difference(rendered(plain, QRect(0, 0, 175, 20)), rendered(fast, QRect(0, 0, 175, 20))), 1);
}
