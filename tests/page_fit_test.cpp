// SPDX-License-Identifier: MIT
// Datasheet pages measured with the fonts the printer and the PDF get
// (Arial-metric Liberation Sans through QPainter), on the printable areas of
// real pages: no text runs into its neighbour on the same line, into the
// grey bars or past the right end of the bars.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cstdlib>

#include "presentation/engine.hpp"
#include "print/datasheet.hpp"
#include "print/qpainter_canvas.hpp"

namespace {

using print::Kind;

// Draws for real and keeps every text with its measured width.
class MeasuredCanvas : public print::QPainterCanvas {
public:
    using QPainterCanvas::QPainterCanvas;
    struct Text {
        int x, y, width, height;
        std::string text;
    };
    struct Bar {
        int x1, x2, top, bottom;  // the painted band, pen included
    };
    void set_font(const print::Font& f) override {
        font_ = f;
        QPainterCanvas::set_font(f);
    }
    void set_pen(const print::Pen& p) override {
        pen_ = p;
        QPainterCanvas::set_pen(p);
    }
    void rectangle(int x1, int y1, int x2, int y2) override {
        bars.push_back({x1, x2, std::max(y1, y2) + pen_.width / 2, std::min(y1, y2) - pen_.width / 2});
        QPainterCanvas::rectangle(x1, y1, x2, y2);
    }
    void text(int x, int y, const std::string& t) override {
        texts.push_back({x, y, text_width(t), font_.height, t});
        QPainterCanvas::text(x, y, t);
    }
    std::vector<Text> texts;
    std::vector<Bar> bars;

private:
    print::Font font_;
    print::Pen pen_;
};

struct Page {
    const char* name;
    print::PageSize size;
};

// Draws one sheet into a PDF in memory at the resolution of the program's
// PDF files and returns what was drawn.
MeasuredCanvas::Text* find(std::vector<MeasuredCanvas::Text>& texts, std::string_view start) {
    for (auto& t : texts)
        if (t.text.rfind(start, 0) == 0) return &t;
    return nullptr;
}

class PageFit : public testing::Test {
protected:
    void SetUp() override {
        engine.read_volume_flow("5000");
        engine.recalc_all(presentation::Selection{});
    }
    template <class Check>
    void draw(Kind kind, const print::PrintOptions& o, print::PageSize page, const std::string& object, Check check) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A3), QPageLayout::Portrait, QMarginsF()));
        writer.setResolution(1200);
        QPainter painter(&writer);
        MeasuredCanvas c(painter, writer.resolution());
        print::draw_datasheet(c, kind, o, page, engine, object, "13.12.2026");
        painter.end();
        check(c);
    }
    presentation::Engine engine;
};

}  // namespace

TEST_F(PageFit, NoTextRunsIntoItsNeighbourTheBarsOrPastTheRightEdge) {
    const Page pages[] = {{"A4 whole sheet", {2100, 2970}},
                          {"A4 with 5 mm margins", {2000, 2870}},
                          {"Letter with 5 mm margins", {2050, 2690}}};
    const Kind kinds[] = {Kind::blx_de, Kind::blx_en, Kind::blxv_de, Kind::blxv_en,
                          Kind::dmq_de, Kind::dmq_en, Kind::dmqk_de, Kind::dmqk_en};
    for (const Page& page : pages)
        for (Kind kind : kinds)
            for (bool company : {true, false}) {
                print::PrintOptions o;
                o.company = company;
                o.prices = o.installation = true;  // the longest sheet
                SCOPED_TRACE(std::string(page.name) + ", kind " + std::to_string(static_cast<int>(kind)) +
                             (company ? ", company block" : ""));
                draw(kind, o, page.size, "Halle 3", [&](MeasuredCanvas& c) {
                    const int right = page.size.width * 98 / 100;
                    for (std::size_t i = 0; i < c.texts.size(); ++i) {
                        const auto& a = c.texts[i];
                        EXPECT_LE(a.x + a.width, right) << "'" << a.text << "' past the right end";
                        for (const auto& bar : c.bars) {
                            const bool apart = a.y - a.height >= bar.top || a.y <= bar.bottom;
                            EXPECT_TRUE(apart) << "'" << a.text << "' (" << a.y << ", " << a.height
                                               << ") on a bar " << bar.top << ".." << bar.bottom;
                        }
                        for (std::size_t j = 0; j < c.texts.size(); ++j) {
                            const auto& b = c.texts[j];
                            if (j == i || b.y != a.y || b.x <= a.x) continue;
                            EXPECT_LE(a.x + a.width, b.x) << "'" << a.text << "' runs into '" << b.text << "'";
                        }
                    }
                    // The colons of a sheet's value lines stand in one column.
                    int colon_x = -1;
                    for (const auto& t : c.texts)
                        if (t.text.rfind(":  ", 0) == 0 && t.text.find("EUR") == std::string::npos &&
                            t.text.find("kg") == std::string::npos) {
                            if (colon_x < 0) colon_x = t.x;
                            EXPECT_EQ(t.x, colon_x) << t.text;
                        }
                });
            }
}

// The temperature label is the widest; in the black face of the company
// block it used to reach past the column of the colons.
TEST_F(PageFit, TemperatureLabelClearOfItsColonInTheBlackFace) {
    print::PrintOptions o;
    draw(Kind::blx_de, o, {2000, 2870}, "", [](MeasuredCanvas& c) {
        auto* label = find(c.texts, " Temperatur des Fördermediums");
        ASSERT_NE(label, nullptr);
        const MeasuredCanvas::Text* colon = nullptr;
        for (const auto& t : c.texts)
            if (t.y == label->y && t.text.rfind(":", 0) == 0) colon = &t;
        ASSERT_NE(colon, nullptr);
        EXPECT_GE(colon->x - (label->x + label->width), 10) << "less than 1 mm between label and colon";
    });
}

TEST_F(PageFit, ObjectTextOnOneLineShortenedToFit) {
    struct Case {
        std::string object;
        bool shortened;
    };
    const std::string long_object(300, 'W');
    for (const Case& k : {Case{"Halle 3", false}, {long_object, true}, {"Bauteil Süd\nHalle 3\tEG", false}}) {
        SCOPED_TRACE(k.object.substr(0, 20));
        draw(Kind::dmq_en, {}, {2000, 2870}, k.object, [&](MeasuredCanvas& c) {
            auto* line = find(c.texts, " Object: ");
            ASSERT_NE(line, nullptr);
            EXPECT_LE(line->x + line->width, 2000 * 98 / 100);
            const bool ellipsis = line->text.size() >= 3 && line->text.compare(line->text.size() - 3, 3, "…") == 0;
            EXPECT_EQ(ellipsis, k.shortened) << line->text;
            for (char ch : line->text) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << "a control character";
        });
    }
}

// The canvas chooses its font when text is drawn or measured. Whatever was
// set before, the text has the last setting's font: its width and its
// pixels are those of a canvas that only ever had that font.
TEST(CanvasFont, TextHasTheLastSettingsFont) {
    const print::Font small{"arial", 30, false, 0x000000};
    const print::Font big{"arialBlack", 80, true, 0x000000};
    struct Drawn {
        int width;
        QImage image;
    };
    auto draw_with = [](std::initializer_list<print::Font> fonts) {
        QImage image(600, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        print::QPainterCanvas canvas(painter, 300);
        for (const print::Font& f : fonts) canvas.set_font(f);
        const int width = canvas.text_width("Schalldämpfer 63 Hz");
        canvas.label(10, -20, "Schalldämpfer", print::Align::left);
        canvas.text(10, -200, "Lw 48 dB(A)");
        painter.end();
        return Drawn{width, image};
    };
    const Drawn only_small = draw_with({small});
    const Drawn only_big = draw_with({big});
    ASSERT_GT(only_big.width, only_small.width);
    struct Case {
        const char* what;
        std::initializer_list<print::Font> fonts;
        const Drawn& like;
    };
    for (const Case& c : {Case{"big, then small", {big, small}, only_small}, Case{"small, then big", {small, big}, only_big},
                          Case{"small, big, small", {small, big, small}, only_small}}) {
        SCOPED_TRACE(c.what);
        const Drawn d = draw_with(c.fonts);
        EXPECT_EQ(d.width, c.like.width);
        EXPECT_TRUE(d.image == c.like.image);
    }
    // Between two texts: the second has the new font.
    QImage image(600, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    print::QPainterCanvas canvas(painter, 300);
    canvas.set_font(small);
    const int before = canvas.text_width("Schalldämpfer 63 Hz");
    canvas.set_font(big);
    EXPECT_EQ(before, only_small.width);
    EXPECT_EQ(canvas.text_width("Schalldämpfer 63 Hz"), only_big.width);
}

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
