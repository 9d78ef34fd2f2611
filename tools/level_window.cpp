// SPDX-License-Identifier: MIT
#include "tools/level_window.hpp"

#include <QKeyEvent>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <vector>

#include "widgets/dialogs.hpp"
#include "widgets/guard.hpp"
#include "widgets/tool_window.hpp"
#include "presentation/tool_texts.hpp"
#include "calc/numeric.hpp"
#include "widgets/ui_language.hpp"

namespace tools {

// A dialog that stays on top; dialogs_ is used to show the message when a calculation fails.
LevelWindow::LevelWindow(widgets::Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint), dialogs_(dialogs) {
    setObjectName("peg_add");
    setWindowTitle(QString::fromUtf8("Pegeladdition"));
    // The size fits the fixed geometries given to every child below; the window has no layout.
    setFixedSize(322, 271);
    widgets::close_with_keys(this);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x80, 0x80, 0x00));  // olive
    setPalette(p);
    // A plain QWidget paints its palette's Window colour only with auto-fill on.
    setAutoFillBackground(true);

    auto* caption = new QLabel(QString::fromUtf8("Einzelpegel"), this);
    caption->setObjectName("Label2");
    caption->move(12, 6);
    // The fields are stacked 23 px apart from y = 22, so the eighth starts at 22 + 7 × 23 = 183
    // and ends at 204, above the caption at 210. Each field's keys first pass this window's
    // eventFilter.
    for (std::size_t i = 0; i < 8; ++i) {
        auto* e = new QLineEdit(QString::fromUtf8(presentation::level_start_texts[i]), this);
        e->setObjectName(QString("Edit%1").arg(i + 1));
        e->setGeometry(12, 22 + static_cast<int>(i) * 23, 60, 21);
        e->installEventFilter(this);
        fields_[i] = e;
    }
    auto* total_caption = new QLabel(QString::fromUtf8("Summenpegel"), this);
    total_caption->setObjectName("Label3");
    total_caption->move(12, 210);
    // "53" matches the initial total_, so the label and the stored total agree before the first
    // calculation.
    result_ = new QLabel(QStringLiteral("53"), this);
    result_->setObjectName("Label1");
    result_->setAlignment(Qt::AlignCenter);
    result_->setAutoFillBackground(true);
    QPalette rp = result_->palette();
    rp.setColor(QPalette::Window, Qt::white);
    rp.setColor(QPalette::WindowText, Qt::red);
    result_->setPalette(rp);
    QFont rf = result_->font();
    rf.setBold(true);
    result_->setFont(rf);
    result_->setGeometry(22, 226, 40, 20);

    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName("Memo1");
    memo->setReadOnly(true);
    memo->setGeometry(90, 6, 224, 215);
    const std::vector<const char*> help{"Pegeladdition:",
                                        "Die Berechnung eines Summenpegels ",
                                        "einzelner Schallquellen (Teilpegel) ",
                                        "wird über die logarithmische Addition ",
                                        "durchgeführt.",
                                        "",
                                        "Sonderfälle:",
                                        "",
                                        "2 gleiche Pegel ergeben eine ",
                                        "Erhöhung um 3dB.",
                                        "",
                                        "Ist eine Schallquelle um mehr als 10dB ",
                                        "leiser, so hat diese praktisch keinen ",
                                        "Einfluß.",
                                        ""};
    QStringList lines;
    for (const char* l : help) lines << QString::fromUtf8(l);
    // A text field is no label: the switch of the language does not reach
    // it, the window writes it anew.
    const QString german_help = lines.join('\n');
    memo->setPlainText(ui::tr(german_help));
    // With the memo as context, the connection ends when the memo is destroyed.
    connect(&ui::events(), &ui::LanguageEvents::changed, memo,
            [memo, german_help] { memo->setPlainText(ui::tr(german_help)); });

    auto* calc_button = new QPushButton(QString::fromUtf8("&Berechnung"), this);
    calc_button->setObjectName("calc_Button");
    calc_button->setGeometry(90, 232, 105, 25);
    connect(calc_button, &QPushButton::clicked, this, [this] { calculate(); });
    auto* end = new QPushButton(QString::fromUtf8("Ende (Alt &X)"), this);
    end->setObjectName("Button1");
    end->setGeometry(209, 232, 105, 25);
    connect(end, &QPushButton::clicked, this, &QWidget::close);

    // The levels and the total with the interface's decimal mark.
    connect(&ui::events(), &ui::LanguageEvents::changed, this, [this] {
        // The result is rewritten from total_, the calculation's own text, not from the label's
        // shown text.
        for (QLineEdit* e : fields_) ui::convert_decimal_mark(e);
        result_->setText(ui::shown(total_));
    });
}

void LevelWindow::open() {
    // Only a hidden window is centred; an open one stays where it was moved.
    if (isHidden()) {
        // Centred on the screen.
        if (const QScreen* s = screen()) {
            const QRect r = s->geometry();
            // frameGeometry includes the title bar. For example, a 1920 px wide screen at x = 0
            // and a frame 330 px wide give x = (1920 − 330) / 2 = 795.
            move(r.x() + (r.width() - frameGeometry().width()) / 2, r.y() + (r.height() - frameGeometry().height()) / 2);
        }
    }
    show();
    raise();
    activateWindow();
    result_->resize(40, 20);
    fields_[0]->setFocus();
}

bool LevelWindow::calculate() {
    std::vector<std::string> texts;
    // Each field's text goes through ui::core_text before the calculation reads it.
    for (QLineEdit* e : fields_) texts.push_back(ui::core_text(e->text()));
    // A fault shows its message and keeps the previous result.
    if (!widgets::guarded(dialogs_, this, [&] {
            // The total is worked out before anything is written, so a failing addition changes
            // neither the label nor total_.
            std::string total = presentation::add_levels(texts).text;
            result_->setText(ui::shown(total));
            total_ = std::move(total);
        }))
        return false;
    result_->resize(40, 20);
    return true;
}

// Enter and cursor down move to the next field, cursor up to the previous
// one, both round the column; Enter in the last field computes and returns
// to the first.
bool LevelWindow::eventFilter(QObject* watched, QEvent* event) {
    // Anything other than a key press goes the usual way.
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const auto it = std::find(fields_.begin(), fields_.end(), watched);
    // Keys for objects that are not among the fields are not handled here.
    if (it == fields_.end()) return false;
    const std::size_t i = static_cast<std::size_t>(it - fields_.begin());
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Enter in the eighth field is consumed either way. The focus returns to the first field only
    // after a successful calculation; after a fault it stays in the eighth.
    if (enter && i == 7) {
        if (calculate()) fields_[0]->setFocus();
        return true;
    }
    if (enter || key == Qt::Key_Down) {
        // (i + 1) % 8 wraps from the eighth field (i = 7) to the first.
        fields_[(i + 1) % 8]->setFocus();
        return true;
    }
    if (key == Qt::Key_Up) {
        // Adding 7 modulo 8 steps back by one without the unsigned index going below zero: from i
        // = 0 it gives 7.
        fields_[(i + 7) % 8]->setFocus();
        return true;
    }
    // Other keys reach the field unchanged.
    return false;
}

}  // namespace tools
