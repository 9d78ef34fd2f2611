// SPDX-License-Identifier: MIT
// The widgets that paint faster than Qt's own must paint the same pixels:
// a result line against a plain label with the same text, and a group box
// repainted in part from its picture against the style's own drawing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QTableView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRegion>
#include <QPaintEvent>
#include <QScreen>
#include <QPixmap>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "tools/string_grid.hpp"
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

namespace {

// What the window shows on the screen, as painted into its backing store.
QImage on_screen(QWidget& window) {
    QApplication::processEvents();
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A result line in a group box, as the panels have them.
struct Panel {
    QWidget window;
    widgets::GroupBox* box = new widgets::GroupBox(QStringLiteral(" Ergebnis "), &window);
    widgets::ResultLabel* line = new widgets::ResultLabel(box);
    std::vector<QRect> painted;  // the label's paint events

    explicit Panel(const QString& text) {
        window.resize(300, 60);
        box->setGeometry(4, 4, 290, 50);
        line->setTextFormat(Qt::PlainText);
        line->setGeometry(10, 20, 260, 16);
        line->setText(text);
        line->installEventFilter(&recorder);
        recorder.on_paint = [this](const QRect& r) { painted.push_back(r); };
        window.show();
        QApplication::processEvents();
    }
    struct Recorder : QObject {
        std::function<void(const QRect&)> on_paint;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) on_paint(static_cast<QPaintEvent*>(e)->rect());
            return false;
        }
    } recorder;
};

}  // namespace

// A changed result repaints only the number and what follows it where the
// words before it stay; what is then on the screen is what a whole paint
// of the new text gives.
TEST(Painting, ResultLineChangedInPartShowsTheNewText) {
    struct Step {
        const char* text;
        bool in_part;  // only the number onwards is repainted
    };
    const Step steps[] = {
        {"Druckverlust = 1234 Pa", true},  // longer number
        {"Druckverlust = 7 Pa", true},     // shorter: the old tail is cleared
        {"Druckverlust = -0,5 Pa", true},  // a sign belongs to the number
        {"Spalt = 7 Pa", false},           // other words before the number
        {"Spalt = 7", true},               // the words after it go
        {"ohne Zahl", false},
        {"Spalt = 8", false},              // from a text without a number
    };
    Panel shown(QStringLiteral("Druckverlust = 89 Pa"));
    for (const Step& s : steps) {
        const QString text = QString::fromUtf8(s.text);
        shown.painted.clear();
        shown.line->show_text(text);
        const QImage got = on_screen(shown.window);
        EXPECT_EQ(shown.line->text(), text);
        ASSERT_FALSE(shown.painted.empty()) << s.text;
        const int left = shown.painted.front().left();
        EXPECT_EQ(left > 0, s.in_part) << s.text << ": repainted from x = " << left;

        Panel fresh(text);
        EXPECT_LE(largest_difference(got, on_screen(fresh.window)), 1) << s.text;
    }
    // The same text again paints nothing.
    shown.painted.clear();
    shown.line->show_text(QStringLiteral("Spalt = 8"));
    QApplication::processEvents();
    EXPECT_TRUE(shown.painted.empty());
}

// The proposal grid paints its cells itself; what it paints is what the
// table view paints with the same delegate, whole and in part, and a copy
// of changed cells repaints those cells with their new texts.
TEST(Painting, StringGridPaintsAsTheTableView) {
    presentation::Grid texts(9, 10);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 9; ++c) texts.set_text(c, r, r == 0 ? "Kopf" : std::to_string(r * 100 + c * 7));
    texts.set_text(2, 3, "200/100 sehr lang, breiter als die Spalte");  // clipped at the cell
    QWidget holder;
    QTableView* grid = tools::make_grid(&holder, "grid", 9, 10, {20, 26, 46, 34, 31, 35, 39, 32, 31}, 5, 5);
    auto* model = static_cast<tools::GridModel*>(grid->model());
    model->copy(texts);
    // The same cells under the table view's own painting.
    QTableView plain;
    plain.setModel(model);
    plain.setItemDelegate(grid->itemDelegate());
    plain.setShowGrid(false);
    plain.horizontalHeader()->hide();
    plain.verticalHeader()->hide();
    plain.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plain.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plain.horizontalHeader()->setMinimumSectionSize(1);
    plain.verticalHeader()->setMinimumSectionSize(1);
    for (int c = 0; c < 9; ++c) plain.setColumnWidth(c, grid->columnWidth(c));
    for (int r = 0; r < 10; ++r) plain.setRowHeight(r, grid->rowHeight(r));
    plain.setFixedSize(grid->size());
    holder.show();
    plain.show();
    QApplication::processEvents();

    EXPECT_EQ(largest_difference(rendered(*grid), rendered(plain)), 0);
    for (const QRect part : {QRect(30, 20, 60, 30), QRect(0, 0, 5, 5), QRect(100, 90, 200, 100)}) {
        EXPECT_EQ(largest_difference(rendered(*grid, part), rendered(plain, part)), 0) << part.x() << "," << part.y();
    }
    texts.set_text(4, 7, "9999");
    texts.set_text(1, 2, "");
    model->copy(texts);
    EXPECT_EQ(model->index(7, 4).data().toString(), QStringLiteral("9999"));
    EXPECT_EQ(largest_difference(rendered(*grid), rendered(plain)), 0);
}
