// SPDX-License-Identifier: MIT
#include "tools/study_window.hpp"

#include <QLabel>
#include <QPlainTextEdit>

#include "widgets/tool_window.hpp"
#include "widgets/ui_language.hpp"

namespace tools {

// A dialog that stays above other windows, at a fixed 343 x 290 pixels.
StudyWindow::StudyWindow(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName("studie_lw_blx");
    setWindowTitle("studie_lw_blx");
    setFixedSize(343, 290);
    widgets::close_with_keys(this);

    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName("Memo1");
    memo->setReadOnly(true);
    memo->setGeometry(4, 2, 325, 153);
    // The lines are joined with '\n'. The two empty strings at the end leave the text ending in
    // newlines, and the indented line starts with 50 spaces.
    const QStringList lines{
        QString::fromUtf8("es werden hier unterschiedliche berechnungen für das "),
        QString::fromUtf8("eigengeräusch miteinander verglichen."),
        QString::fromUtf8("Die offiziellen werte sind eine manipulation der formel 2."),
        QString::fromUtf8("Siehe hierzu auch \"eigengeräusch.xls\" ."),
        QString(),
        QString::fromUtf8("Es bedeuten:"),
        QString::fromUtf8("1  Messungen, die durch polynome angeglichen wurden "),
        QString(50, ' ') + QString::fromUtf8("(Angleichungen aus dem früheren Rechenprogramm für \"BLX240\")"),
        QString::fromUtf8("2  Formel in VDI 2081 alte ausgabe"),
        QString::fromUtf8("3  Formel in VDI 2081 neue ausgabe"),
        QString::fromUtf8("4  Formel aus dem Lehrbuch der technischen Akustik, alte Ausgabe, Seite 471"),
        QString(),
        QString(),
    };
    // A text field is no label: the switch of the language does not reach
    // it, the window writes it anew.
    const QString german_notes = lines.join('\n');
    // The whole joined German text is the key passed to ui::tr, so a change to any single line
    // changes the key.
    memo->setPlainText(ui::tr(german_notes));
    // The lambda holds its own copy of the German text. With memo as the context object, the
    // connection ends when the memo is destroyed.
    connect(&ui::events(), &ui::LanguageEvents::changed, memo,
            [memo, german_notes] { memo->setPlainText(ui::tr(german_notes)); });

    struct Row {
        const char* name;
        int top;
    };
    // The four labels start empty. No pointer to them is kept, so their object names are the only
    // way to reach them.
    for (const Row& r : {Row{"Lab_lw_mess", 174}, Row{"Lab_lw_alt", 196}, Row{"Lab_lw_neu", 220}, Row{"Lab_lw_schi", 240}}) {
        auto* l = new QLabel(this);
        l->setObjectName(r.name);
        l->setGeometry(22, r.top, 300, 16);
    }
}

}  // namespace tools
