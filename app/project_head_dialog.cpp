// SPDX-License-Identifier: MIT
#include "app/project_head_dialog.hpp"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include "widgets/ui_language.hpp"

namespace app {

namespace {

QString u8(const std::string& s) { return QString::fromStdString(s); }

std::size_t characters(const QString& s) { return static_cast<std::size_t>(s.toUcs4().size()); }

// A line edit counts UTF-16 units, the file characters: a character beyond
// the Basic Multilingual Plane (an emoji) is two units. The edit lets twice
// the file's limit through, so that no text the file keeps is cut when it
// is shown; problem() counts the characters.
constexpr int line_units = static_cast<int>(2 * project::max_text_chars);

// The note as the document holds it, line breaks as the project's note had
// them: the document keeps a paragraph break as U+2029 and a line
// separator as U+2028, and a non-breaking space as it is (toPlainText would
// turn them into "\n" and a blank).
std::string raw_note(const QPlainTextEdit& edit, const std::string& original) {
    const std::string line_break = original.find("\r\n") != std::string::npos ? "\r\n"
                                   : original.find('\r') != std::string::npos && original.find('\n') == std::string::npos
                                       ? "\r"
                                       : "\n";
    QString text = edit.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QString::fromStdString(line_break));
    return text.toStdString();
}

}  // namespace

ProjectHeadDialog::ProjectHeadDialog(const project::Head& head, QWidget* parent) : QDialog(parent), original_(head) {
    setObjectName("projektangaben");
    setWindowTitle(QStringLiteral("Projektangaben"));
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto field = [&](const char* name, const char* caption, const std::string& text) {
        auto* e = new QLineEdit(u8(text));
        e->setObjectName(name);
        e->setMaxLength(line_units);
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
    // A field not edited keeps the file's text exactly: showing it in a
    // widget must not change it.
    project::Head h = original_;
    const auto take = [](const QLineEdit* e, std::string& field) {
        if (e->isModified()) field = e->text().toStdString();
    };
    take(name_, h.name);
    take(object_, h.object);
    take(planner_, h.planner);
    take(date_, h.date);
    if (note_->document()->isModified()) h.note = raw_note(*note_, original_.note);
    return h;
}

QString ProjectHeadDialog::problem() const {
    if (characters(note_->document()->toRawText()) > project::max_note_chars)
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
