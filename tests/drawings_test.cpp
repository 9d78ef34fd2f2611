// SPDX-License-Identifier: MIT
// The pictures of the main window: sizes, the named children the window looks
// up, where the hot areas sit on the picture, and that they report
// double-clicks.
#include <gtest/gtest.h>

#include <QImage>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "widgets/drawings.hpp"

using namespace widgets;
namespace col = widgets::drawing_colors;

namespace {

using Factory = std::function<std::unique_ptr<QWidget>()>;

// One row per widget under test: the label shown by SCOPED_TRACE, a factory that builds a fresh
// widget, and the fixed size that widget must have.
struct Picture {
    const char* what;
    Factory make;
    QSize size;
};

// Built once on first call and then shared. Each test builds its own widgets through the
// factories, so no widget state carries from one test to another.
const std::vector<Picture>& all_pictures() {
    static const std::vector<Picture> pictures = {
        {"SplitterDrawing", [] { return std::make_unique<SplitterDrawing>(); }, {310, 140}},
        {"CylinderDrawing DMQ", [] { return std::make_unique<CylinderDrawing>(nullptr, false); }, {310, 140}},
        {"CylinderDrawing DMQ-K", [] { return std::make_unique<CylinderDrawing>(nullptr, true); }, {310, 140}},
        {"SmallSplitterImage", [] { return std::make_unique<SmallSplitterImage>(); }, {33, 25}},
        {"LogoBars", [] { return std::make_unique<LogoBars>(); }, {LogoBars::kWidth, LogoBars::kHeight}},
        {"SplitterPieceDrawing", [] { return std::make_unique<SplitterPieceDrawing>(); }, {340, 280}},
    };
    return pictures;
}

// The picture alone, without the child labels painted over it.
QImage paint_only(QWidget& w) {
    // The image starts fully transparent, so any pixel with alpha above 0 was painted by the
    // widget. Passing only DrawWindowBackground leaves out DrawChildren, which is what keeps the
    // labels and hot areas off the picture.
    QImage img(w.size(), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    w.render(&img, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return img;
}

// Here the default render flags include the children, so the labels' figures are part of the
// image.
QImage with_children(QWidget& w) {
    QImage img(w.size(), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    w.render(&img);
    return img;
}

// A pixel counts as absorber only if it exactly matches one of the two absorber colours. Blended
// edge pixels of any other value do not count.
bool is_absorber(QRgb px) { return px == col::absorber_fill.rgb() || px == col::absorber_hatch.rgb(); }

// A named child of a picture. The initial text is read only when label is true; hot areas carry
// nullptr.
struct Child {
    const char* name;
    bool label;            // ClickLabel, otherwise HotArea
    const char* initial;   // initial text of a label
};

struct Children {
    const char* what;
    Factory make;
    std::vector<Child> children;
};

// Only widgets listed here are checked for named children. The two cylinder variants use separate
// name sets, which CylinderVariantsDoNotShareNames checks in turn.
const std::vector<Children>& named_children() {
    static const std::vector<Children> table = {
        {"SplitterDrawing",
         [] { return std::make_unique<SplitterDrawing>(); },
         {{"z_b_blx", true, "600"},
          {"z_h_blx", true, "600"},
          {"z_l_blx", true, "1000"},
          {"Image_spalt_links", false, nullptr},
          {"Image_spalt_rechts", false, nullptr}}},
        {"CylinderDrawing DMQ",
         [] { return std::make_unique<CylinderDrawing>(nullptr, false); },
         {{"z_dn_dmq", true, "315"}, {"z_da_dmq", true, "560"}, {"z_l_dmq", true, "1000"}}},
        {"CylinderDrawing DMQ-K",
         [] { return std::make_unique<CylinderDrawing>(nullptr, true); },
         {{"z_dn_dmqk", true, "500"}, {"z_da_dmqk", true, "720"}, {"z_l_dmqk", true, "1000"}}},
        {"LogoBars", [] { return std::make_unique<LogoBars>(); }, {{"balkenbild", false, nullptr}}},
    };
    return table;
}

}  // namespace

TEST(Drawings, FixedSizesAndDeterministicNonUniformPictures) {
    for (const auto& pic : all_pictures()) {
        SCOPED_TRACE(pic.what);
        auto w = pic.make();
        // A size equal to both the minimum and the maximum means no layout can stretch or shrink
        // the picture.
        EXPECT_EQ(w->size(), pic.size);
        EXPECT_EQ(w->minimumSize(), pic.size);
        EXPECT_EQ(w->maximumSize(), pic.size);

        // Two renders of the same widget must match pixel for pixel. A paint that changes state or
        // depends on anything that varies between calls would fail here.
        const QImage first = with_children(*w);
        const QImage second = with_children(*w);
        EXPECT_EQ(first, second) << "painting twice must give the same picture";

        // Counts the distinct colours over the whole image. Fewer than 4 means little or nothing
        // was drawn.
        QSet<QRgb> colours;
        for (int y = 0; y < first.height(); ++y)
            for (int x = 0; x < first.width(); ++x) colours.insert(first.pixel(x, y));
        EXPECT_GE(colours.size(), 4) << "a blank or single-colour picture";
    }
}

TEST(Drawings, NamedChildrenExistOnceWithTheirTypeAndLieInside) {
    for (const auto& entry : named_children()) {
        SCOPED_TRACE(entry.what);
        auto w = entry.make();
        const QRect inside(QPoint(0, 0), w->size());
        for (const Child& c : entry.children) {
            SCOPED_TRACE(c.name);
            const QString name = QString::fromLatin1(c.name);
            // findChildren searches all descendants by default, so the same name on a grandchild
            // also raises the count above 1.
            EXPECT_EQ(w->findChildren<QWidget*>(name).size(), 1);
            QWidget* child = nullptr;
            if (c.label) {
                // findChild returns null when the name exists but the object is of another type,
                // so a null here means the child has the wrong type.
                auto* label = w->findChild<ClickLabel*>(name);
                ASSERT_NE(label, nullptr) << "not a ClickLabel";
                EXPECT_EQ(label->text().toStdString(), c.initial);
                EXPECT_FALSE(label->autoFillBackground()) << "the figure must not hide the drawing";
                // Larger figures the window may write still fit the box.
                EXPECT_LE(label->fontMetrics().horizontalAdvance(QStringLiteral("10000")), label->width());
                child = label;
            } else {
                child = w->findChild<HotArea*>(name);
                ASSERT_NE(child, nullptr) << "not a HotArea";
            }
            // The child must be a direct child: only then is its geometry in the picture's own
            // coordinates, as the two checks below assume.
            EXPECT_EQ(child->parentWidget(), w.get());
            // QRect::contains(QRect) holds only when the whole child rectangle lies within the
            // picture.
            EXPECT_TRUE(inside.contains(child->geometry())) << "outside the picture";
            // Nothing else sits on top of it.
            EXPECT_EQ(w->childAt(child->geometry().center()), child);
        }
    }
}

TEST(Drawings, CylinderVariantsDoNotShareNames) {
    CylinderDrawing plain(nullptr, false);
    CylinderDrawing pod(nullptr, true);
    // with_pod reports the flag given to the constructor.
    EXPECT_FALSE(plain.with_pod());
    EXPECT_TRUE(pod.with_pod());
    for (const char* name : {"z_dn_dmqk", "z_da_dmqk", "z_l_dmqk"})
        EXPECT_EQ(plain.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    for (const char* name : {"z_dn_dmq", "z_da_dmq", "z_l_dmq"})
        EXPECT_EQ(pod.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
}

// Down the middle of the section: the lining above and below the bore, and
// with a pod a third absorber body on the axis between them.
TEST(Drawings, CylinderSectionShowsLiningAndPod) {
    const struct {
        const char* what;
        bool with_pod;
        std::size_t absorber_bodies;
    } cases[] = {{"DMQ", false, 2}, {"DMQ-K", true, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CylinderDrawing w(nullptr, c.with_pod);
        // The labels are left out so that their text cannot break the vertical scan.
        const QImage img = paint_only(w);
        const int x = img.width() / 2;
        // One entry per solid run down the middle column. A run is a stretch of pixels that are
        // neither gap fill nor background. Its flag turns true if any of its pixels is absorber.
        // Runs without absorber, such as a casing line, add entries but are not counted.
        std::vector<bool> run_has_absorber;
        bool in_run = false;
        for (int y = 0; y < img.height(); ++y) {
            const QRgb px = img.pixel(x, y);
            const bool solid = px != col::gap_fill.rgb() && px != col::background.rgb();
            if (solid && !in_run) run_has_absorber.push_back(false);
            if (solid && is_absorber(px)) run_has_absorber.back() = true;
            in_run = solid;
        }
        // Without a pod: lining above the bore, air, lining below, which gives 2 absorber runs.
        // With a pod, a third absorber body on the axis gives 3.
        EXPECT_EQ(std::count(run_has_absorber.begin(), run_has_absorber.end(), true), c.absorber_bodies);
    }
}

TEST(SplitterDrawingGaps, HotAreasSitOverTheAirGapsBesideTheSplitters) {
    SplitterDrawing w;
    auto* left = w.findChild<HotArea*>(QStringLiteral("Image_spalt_links"));
    auto* right = w.findChild<HotArea*>(QStringLiteral("Image_spalt_rechts"));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    const QRect l = left->geometry();
    const QRect r = right->geometry();
    EXPECT_EQ(l.size(), QSize(17, 57));
    EXPECT_EQ(r.size(), QSize(17, 57));
    EXPECT_FALSE(l.intersects(r));
    // QRect::right() is the last column inside the rectangle, so this puts the whole left area
    // before the right one.
    EXPECT_LT(l.right(), r.left()) << "links must be left of rechts";

    const QImage img = paint_only(w);
    for (const auto& [what, area] : {std::pair{"links", l}, std::pair{"rechts", r}}) {
        SCOPED_TRACE(what);
        EXPECT_EQ(img.pixel(area.center()), col::gap_fill.rgb()) << "centre is not air";
        int absorber_pixels = 0;
        // The bounds are inclusive because QRect's bottom() and right() are pixels inside the
        // area. Each absorber pixel adds a bool, which counts as 1.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) absorber_pixels += is_absorber(img.pixel(x, y));
        EXPECT_EQ(absorber_pixels, 0) << "the hot area covers a splitter";
    }

    // Between the two gaps, on their middle row, lie the two splitters: two
    // runs of something other than air, each showing absorber, with air
    // between them.
    const int y = l.center().y();
    std::vector<bool> run_has_absorber;
    bool in_run = false;
    // The scan covers only the columns strictly between the two areas, on the row through their
    // centres.
    for (int x = l.right() + 1; x < r.left(); ++x) {
        const QRgb px = img.pixel(x, y);
        // Only gap fill counts as air here. Background, unlike in the cylinder scan, would start a
        // run.
        const bool solid = px != col::gap_fill.rgb();
        if (solid && !in_run) run_has_absorber.push_back(false);
        if (solid && is_absorber(px)) run_has_absorber.back() = true;
        in_run = solid;
    }
    // ASSERT rather than EXPECT, so the two indexings below run only when exactly two entries
    // exist.
    ASSERT_EQ(run_has_absorber.size(), 2u);
    EXPECT_TRUE(run_has_absorber[0]);
    EXPECT_TRUE(run_has_absorber[1]);
}

TEST(LogoBarsLayout, HotAreaCoversTheColouredBars) {
    LogoBars w;
    const QRect bars = w.bars_rect();
    auto* hot = w.findChild<HotArea*>(QStringLiteral("balkenbild"));
    ASSERT_NE(hot, nullptr);
    // The hot area must match the bars exactly, and bars_area must return that same object.
    EXPECT_EQ(hot->geometry(), bars);
    EXPECT_EQ(w.bars_area(), hot);
    EXPECT_TRUE(QRect(QPoint(0, 0), w.size()).contains(bars));

    // Five differently coloured bars inside the rectangle, text to its right.
    const QImage img = paint_only(w);
    QSet<QRgb> bar_colours;
    // Samples the centre column of the bars. Only fully opaque pixels count, so blended borders
    // between bars add no extra colours.
    for (int y = bars.top(); y <= bars.bottom(); ++y) {
        const QRgb px = img.pixel(bars.center().x(), y);
        if (qAlpha(px) == 255) bar_colours.insert(px);
    }
    EXPECT_GE(bar_colours.size(), 5);
    int text_pixels = 0;
    // Counts every painted pixel right of the bars over the full height. Because the image started
    // transparent, only drawn text or marks count.
    for (int y = 0; y < img.height(); ++y)
        for (int x = bars.right() + 1; x < img.width(); ++x) text_pixels += qAlpha(img.pixel(x, y)) > 0;
    EXPECT_GT(text_pixels, 100) << "no text beside the bars";
}

// The fitted size is the one that trying every size from the largest down
// finds, for widths where nothing, something and everything fits, both
// logo texts, bold and regular, whatever the first guess.
TEST(LogoBarsLayout, FittedTextSizeIsTheLargestThatFits) {
    // The reference search starts at 17 and steps down by 1 while the text is wider than the
    // width, stopping at 9. The result is always in 9..17, and a width where nothing fits gives 9.
    auto tried_downwards = [](const QString& text, int width, bool bold) {
        int size = 17;
        QFont f(QStringLiteral("Arial"));
        f.setStyleHint(QFont::SansSerif);
        f.setBold(bold);
        f.setPixelSize(size);
        while (size > 9 && QFontMetrics(f).horizontalAdvance(text) > width) f.setPixelSize(--size);
        return size;
    };
    LogoBars w;
    // The width right of the bars, minus 13, is tested besides the sweep.
    const int logo_width = LogoBars::kWidth - w.bars_rect().right() - 13;
    std::vector<int> widths{logo_width};
    // The sweep covers 20, 23, …, 398, which is 127 widths. With logo_width that makes 128 widths,
    // for 2048 comparisons over the texts, weights and guesses.
    for (int width = 20; width <= 400; width += 3) widths.push_back(width);
    for (const QString& text : {QStringLiteral("Schallschutz aus Kunststoff"), QStringLiteral("Noise control in plastic")})
        for (bool bold : {true, false})
            for (int guess : {9, 12, 15, 17}) {
                SCOPED_TRACE(text.toStdString() + (bold ? " bold" : " regular") + ", guess " + std::to_string(guess));
                for (int width : widths)
                    EXPECT_EQ(fitted_pixel_size(text, width, 17, 9, bold, guess), tried_downwards(text, width, bold))
                        << width;
            }
}

TEST(DoubleClicks, HotAreasAndTheSmallImageReport) {
    struct Case {
        const char* what;
        Factory make;
        const char* name;  // hot area, or nullptr for the widget itself
    };
    const Case cases[] = {
        {"gap left", [] { return std::make_unique<SplitterDrawing>(); }, "Image_spalt_links"},
        {"gap right", [] { return std::make_unique<SplitterDrawing>(); }, "Image_spalt_rechts"},
        {"logo bars", [] { return std::make_unique<LogoBars>(); }, "balkenbild"},
        {"small image", [] { return std::make_unique<SmallSplitterImage>(); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto w = c.make();
        w->show();
        QWidget* target = w.get();
        // A null name means the widget itself must emit the signal.
        if (c.name) target = w->findChild<HotArea*>(QString::fromLatin1(c.name));
        ASSERT_NE(target, nullptr);
        // The SIGNAL macro is resolved by its string at run time. isValid is false if target
        // declares no doubleClicked() signal.
        QSignalSpy spy(target, SIGNAL(doubleClicked()));
        ASSERT_TRUE(spy.isValid());
        // The point is in target's own coordinates: the centre of the hot area or of the widget.
        QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
        // One double-click must give exactly one emission.
        EXPECT_EQ(spy.count(), 1);
    }
}
