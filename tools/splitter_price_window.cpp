// SPDX-License-Identifier: MIT
#include "tools/splitter_price_window.hpp"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "widgets/dialogs.hpp"
#include "widgets/guard.hpp"
#include "widgets/tool_window.hpp"
#include "widgets/drawings.hpp"
#include "calc/numeric.hpp"
#include "presentation/tool_texts.hpp"
#include "widgets/ui_language.hpp"

namespace tools {

namespace {

// Creates a label at a fixed position and sizes it to its text. The parent owns the label.
QLabel* label(QWidget* parent, const char* name, const char* text, int x, int y) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(name);
    l->move(x, y);
    l->adjustSize();
    return l;
}

// Creates a line edit with its starting text at a fixed 80 x 21 pixel rectangle. The parent owns
// it.
QLineEdit* field(QWidget* parent, const char* name, const char* text, int x, int y) {
    auto* e = new QLineEdit(QString::fromUtf8(text), parent);
    e->setObjectName(name);
    e->setGeometry(x, y, 80, 21);
    return e;
}

}  // namespace

// Every widget sits at absolute pixel coordinates inside the fixed 740 x 365 window, so a new
// widget needs its position checked against these.
SplitterPriceWindow::SplitterPriceWindow(widgets::Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), dialogs_(dialogs) {
    setObjectName("kulissenpreis");
    setWindowTitle(QString::fromUtf8("Kulissenpreis"));
    setFixedSize(740, 365);
    widgets::close_with_keys(this);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));  // silver
    setPalette(p);
    // Without auto-fill, the silver window colour in the palette would not be painted behind the
    // widgets.
    setAutoFillBackground(true);

    auto* title = label(this, "Label4", "Bruttopreis für eine einzelne Kulisse ", 16, 12);
    QFont tf = title->font();
    tf.setBold(true);
    tf.setPixelSize(15);
    title->setFont(tf);
    // Sized again because label() measured the text with the default font, before it became bold
    // at 15 pixels.
    title->adjustSize();

    label(this, "Label1", "Kulissendicke d / mm", 16, 62);
    thickness_ = field(this, "Edit_d_kul", "200", 180, 58);
    label(this, "Label2", "Kulissenhöhe H / mm", 16, 92);
    height_ = field(this, "Edit_h_kul", "500", 180, 88);
    label(this, "Label3", "Kulissenlänge L / mm", 16, 122);
    length_ = field(this, "Edit_l_kul", "2000", 180, 118);

    auto* calc_button = new QPushButton(QString::fromUtf8("&Berechnen"), this);
    calc_button->setObjectName("calc_kulisse");
    calc_button->setGeometry(180, 156, 80, 25);
    connect(calc_button, &QPushButton::clicked, this, [this] { calculate(); });

    label(this, "Label5", "Preise", 16, 210);
    price_ = label(this, "lab_bp_kulisse", "Ergebnis", 16, 232);
    price_x_ = label(this, "lab_bp_kulisse_x", "Ergebnis", 16, 254);
    // A fixed 300-pixel width replaces the width that adjustSize gave the placeholder "Ergebnis",
    // so longer price texts are not cut off.
    for (QLabel* l : {price_, price_x_}) l->setFixedWidth(300);

    auto* picture = new widgets::SplitterPieceDrawing(this);
    picture->setObjectName("Image1");
    // The drawing is placed from its own size: 20 pixels in from the right edge and centred in the
    // height.
    picture->move(740 - picture->width() - 20, (365 - picture->height()) / 2);

    // The sizes and the prices with the interface's decimal mark and words.
    connect(&ui::events(), &ui::LanguageEvents::changed, this, [this] {
        // Only the field texts are converted. The price labels are rewritten only once a
        // calculation has filled prices_; until then they keep their placeholder.
        for (QLineEdit* e : {thickness_, height_, length_}) ui::convert_decimal_mark(e);
        if (prices_) {
            // The texts are converted from the presentation's stored wording, not from the labels'
            // current text, so repeated switches do not convert an already converted text.
            price_->setText(ui::shown(prices_->first));
            price_x_->setText(ui::shown(prices_->second));
        }
    });
}

void SplitterPriceWindow::calculate() {
    // A fault shows its message and keeps both price lines.
    widgets::guarded(dialogs_, this, [&] {
        // Each field passes through ui::core_text first, so the calculation reads numbers in the
        // presentation's own form whatever decimal mark the interface shows.
        const presentation::SplitterPrice p = presentation::single_splitter_price(
            ui::core_text(thickness_->text()), ui::core_text(height_->text()), ui::core_text(length_->text()));
        price_->setText(ui::shown(p.text_pvc));
        price_x_->setText(ui::shown(p.text_ppsx));
        // Reached only after both labels are written. A fault thrown earlier leaves prices_ and
        // the labels as they were.
        prices_.emplace(p.text_pvc, p.text_ppsx);
    });
}

}  // namespace tools
