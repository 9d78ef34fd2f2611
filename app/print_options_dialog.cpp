// SPDX-License-Identifier: MIT
#include "app/print_options_dialog.hpp"

#include <QCheckBox>
#include <QPushButton>
#include <algorithm>

#include "widgets/ui_language.hpp"

namespace app {

namespace {

QCheckBox* option(QWidget* parent, const char* name, const char* text, int top, int width, bool checked) {
    auto* c = new QCheckBox(QString::fromUtf8(text), parent);
    c->setObjectName(name);
    c->setGeometry(6, top, width, 17);
    c->setChecked(checked);
    return c;
}

}  // namespace

PrintOptionsDialog::PrintOptionsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("Druckbild");
    setWindowTitle(QString::fromUtf8("Druckauswahl"));
    setCursor(Qt::PointingHandCursor);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::red);
    setPalette(p);
    setAutoFillBackground(true);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OK");
    ok->setGeometry(158, 26, 75, 25);
    QFont f = ok->font();
    f.setBold(true);
    f.setPixelSize(13);
    ok->setFont(f);
    QPalette op = ok->palette();
    op.setColor(QPalette::ButtonText, Qt::red);
    ok->setPalette(op);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    ok_ = ok;

    firmenangaben_ = option(this, "firmenangaben", "mit Firmenangaben TERVANIK GmbH", 2, 200, true);
    datumdruck_ = option(this, "datumdruck", "mit Datum", 20, 200, true);
    preisdruck_ = option(this, "preisdruck", "mit Preisen", 38, 200, false);
    montdruck_ = option(this, "montdruck", "Montagepreis", 56, 97, false);
    // Prices are internal values: both price options exist but are not shown.
    preisdruck_->hide();
    montdruck_->hide();
    montdruck_->setEnabled(false);
    connect(preisdruck_, &QCheckBox::toggled, this, [this] { prices_clicked(); });
    for (QCheckBox* c : {firmenangaben_, datumdruck_})
        connect(c, &QCheckBox::toggled, this, &PrintOptionsDialog::company_or_date_changed);

    fit();
    // The captions change their lengths with the language.
    connect(&ui::events(), &ui::LanguageEvents::changed, this, [this] { fit(); });
}

// Each option as wide as its caption, the OK button right of the widest: no
// caption is cut, whatever the font or the language.
void PrintOptionsDialog::fit() {
    int widest = 0;
    for (QCheckBox* c : {firmenangaben_, datumdruck_, preisdruck_, montdruck_}) {
        c->resize(c->sizeHint().width(), c->height());
        widest = std::max(widest, c->x() + c->width());
    }
    ok_->move(std::max(158, widest + 12), ok_->y());
    setFixedSize(ok_->x() + ok_->width() + 17, 123);
}

print::PrintOptions PrintOptionsDialog::options() const {
    return {firmenangaben_->isChecked(), datumdruck_->isChecked(), preisdruck_->isChecked(), montdruck_->isChecked()};
}

void PrintOptionsDialog::prices_clicked() {
    // The installation price goes with the prices, and only in internal mode.
    montdruck_->setChecked(false);
    montdruck_->setEnabled(preisdruck_->isChecked() && internal_mode_);
}

void PrintOptionsDialog::set_company_and_date(bool company, bool date) {
    firmenangaben_->setChecked(company);
    datumdruck_->setChecked(date);
}

void PrintOptionsDialog::set_internal_mode(bool on) {
    internal_mode_ = on;
    if (!on) montdruck_->setChecked(false);
    montdruck_->setEnabled(on);
}

}  // namespace app
