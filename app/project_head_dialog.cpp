#include "app/project_head_dialog.hpp"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/ui_language.hpp"

namespace app {

namespace {

QString u8(const std::string& s) { return QString::fromStdString(s); }

std::size_t characters(const QString& s) { return static_cast<std::size_t>(s.toUcs4().size()); }

}  // namespace

ProjectHeadDialog::ProjectHeadDialog(const project::Head& head, QWidget* parent) : QDialog(parent), original_(head) {
    setObjectName("projektangaben");
    setWindowTitle(QStringLiteral("Projektangaben"));
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto field = [&](const char* name, const char* caption, const std::string& text) {
        auto* e = new QLineEdit(u8(text));
        e->setObjectName(name);
        e->setMaxLength(static_cast<int>(project::max_text_chars));
        e->setMinimumWidth(320);
        form->addRow(QString::fromUtf8(caption), e);
        return e;
    };
    name_ = field("projekt_name", "&Projekt:", head.name);
    object_ = field("projekt_objekt", "&Objekt:", head.object);
    planner_ = field("projekt_planer", "P&laner:", head.planner);
    date_ = field("projekt_datum", "&Datum:", head.date);
    note_ = new QPlainTextEdit(u8(head.note));
    note_->setObjectName("projekt_notiz");
    note_->setTabChangesFocus(true);
    form->addRow(QStringLiteral("&Notiz:"), note_);
    column->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

project::Head ProjectHeadDialog::head() const {
    project::Head h = original_;
    h.name = name_->text().toStdString();
    h.object = object_->text().toStdString();
    h.planner = planner_->text().toStdString();
    h.date = date_->text().toStdString();
    h.note = note_->toPlainText().toStdString();
    return h;
}

QString ProjectHeadDialog::problem() const {
    if (characters(note_->toPlainText()) > project::max_note_chars)
        return ui::tr("Die Notiz ist zu lang (höchstens %1 Zeichen).").arg(project::max_note_chars);
    for (const QLineEdit* e : {name_, object_, planner_, date_})
        if (characters(e->text()) > project::max_text_chars)
            return ui::tr("Eine Angabe ist zu lang (höchstens %1 Zeichen).").arg(project::max_text_chars);
    return {};
}

void ProjectHeadDialog::accept() {
    if (const QString p = problem(); !p.isEmpty()) {
        emit refused(p);
        return;
    }
    QDialog::accept();
}

}  // namespace app
