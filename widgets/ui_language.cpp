// SPDX-License-Identifier: MIT
#include "widgets/ui_language.hpp"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTranslator>
#include <QWidget>
#include <cstdlib>

#include "widgets/input_widgets.hpp"

namespace ui {

namespace {

constexpr const char* context = "silencer";

Language current = Language::german;

QTranslator& program_texts() {
    static QTranslator t;
    return t;
}
QTranslator& qt_texts() {
    static QTranslator t;
    return t;
}

// Looks one text up whole, in the sense `sense` where one is given (the
// translation's disambiguation); empty when the translation has none.
QString lookup(const QString& german, const char* sense = nullptr) {
    if (german.isEmpty()) return {};
    const QByteArray key = german.toUtf8();
    const QString t = QCoreApplication::translate(context, key.constData(), sense);
    if (t == german) return {};
    return t;
}

bool has_letters(const QString& s) {
    int letters = 0;
    for (QChar c : s)
        if (c.isLetter() && ++letters >= 2) return true;
    return false;
}

bool is_digit(QChar c) { return c >= u'0' && c <= u'9'; }

// A German number ("3,9", "1,235E5") with the decimal point.
void append_number(QString& out, const QString& text, qsizetype& i) {
    const qsizetype n = text.size();
    auto digits = [&] {
        while (i < n && is_digit(text[i])) out.append(text[i++]);
    };
    digits();
    if (i + 1 < n && text[i] == u',' && is_digit(text[i + 1])) {
        out.append(u'.');
        ++i;
        digits();
    }
    if (i + 1 < n && (text[i] == u'E' || text[i] == u'e')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-')) ++j;
        if (j < n && is_digit(text[j])) {
            while (i < j) out.append(text[i++]);
            digits();
        }
    }
}

// One run of words between numbers and quotes, looked up without its
// surrounding blanks.
void append_words(QString& out, const QString& run) {
    qsizetype b = 0, e = run.size();
    while (b < e && run[b].isSpace()) ++b;
    while (e > b && run[e - 1].isSpace()) --e;
    const QString core = run.mid(b, e - b);
    const QString t = lookup(core);
    if (t.isEmpty()) {
        if (has_letters(core)) note_untranslated(core);
        out.append(run);
        return;
    }
    out.append(run.left(b)).append(t).append(run.mid(e));
}

// The quotes around a text the user gave (an input, a file name).
QChar closing_quote(QChar c) {
    switch (c.unicode()) {
        case u'\'': return u'\'';
        case u'"': return u'"';
        case u'\u201E': return QChar(u'\u201C');  // „…“
        case u'\u00BB': return QChar(u'\u00AB');  // »…«
        default: return {};
    }
}

QString english_text(const QString& german) {
    if (german.isEmpty()) return german;
    if (QString whole = lookup(german); !whole.isEmpty()) return whole;
    // A text set off by blanks (an indented line) is looked up without them.
    if (const QString core = german.trimmed(); core.size() != german.size() && !core.isEmpty() && !core.contains(u'\n')) {
        if (const QString t = lookup(core); !t.isEmpty()) {
            const qsizetype lead = german.indexOf(core);
            return german.left(lead) + t + german.mid(lead + core.size());
        }
    }
    if (german.contains(u'\n')) {
        QStringList lines = german.split(u'\n');
        for (QString& line : lines) line = english_text(line);
        return lines.join(u'\n');
    }
    QString out;
    out.reserve(german.size() + 8);
    QString run;
    const qsizetype n = german.size();
    qsizetype i = 0;
    auto flush = [&] {
        if (!run.isEmpty()) append_words(out, run);
        run.clear();
    };
    while (i < n) {
        const QChar c = german[i];
        if (is_digit(c)) {
            // A digit inside a word ("dB(A)" aside, "DMQ-K2") stays with it.
            if (!run.isEmpty() && run.back().isLetter()) {
                run.append(c);
                ++i;
                continue;
            }
            flush();
            append_number(out, german, i);
            continue;
        }
        if (const QChar closing = closing_quote(c); !closing.isNull()) {
            const qsizetype close = german.indexOf(closing, i + 1);
            if (close > i) {
                flush();
                out.append(german.mid(i, close - i + 1));  // the user's own text
                i = close + 1;
                continue;
            }
        }
        run.append(c);
        ++i;
    }
    flush();
    return out;
}

// ---------------------------------------------------------------------------
// The walk over a window's static texts

constexpr const char* sense_property = "_ui_sense";

// The English of a text in the sense its object was marked with; the
// plain translation where the translation has no such entry.
QString english_in_sense(const QObject* o, const QString& german) {
    const QByteArray sense = o->property(sense_property).toByteArray();
    if (!sense.isEmpty())
        if (QString t = lookup(german, sense.constData()); !t.isEmpty()) return t;
    return english_text(german);
}

// What one text of an object (`key`: a property, a list item, a tab) is to
// show, given what it shows `now`: its German in the interface's language.
// The German is kept beside it; a text the program has set since the last
// walk (it differs from what the walk showed) becomes the new German.
QString wanted_text(QObject* o, const QByteArray& key, const QString& now) {
    const QByteArray src_key = "_ui_src_" + key;
    const QByteArray shown_key = "_ui_shown_" + key;
    const QVariant shown_before = o->property(shown_key.constData());
    const QString source =
        shown_before.isValid() && shown_before.toString() == now ? o->property(src_key.constData()).toString() : now;
    const QString wanted = english() ? english_in_sense(o, source) : source;
    o->setProperty(src_key.constData(), source);
    o->setProperty(shown_key.constData(), wanted);
    return wanted;
}

void translate_property(QObject* o, const char* property) {
    const QVariant now = o->property(property);
    if (!now.isValid()) return;
    const QString text = now.toString();
    if (text.isEmpty()) return;  // nothing to translate, nothing to keep
    const QString wanted = wanted_text(o, property, text);
    if (wanted != text) o->setProperty(property, wanted);
}

// List items and tabs: each with its record under its index.
void translate_combo(QComboBox* c) {
    for (int i = 0; i < c->count(); ++i) {
        const QString text = c->itemText(i);
        const QString wanted = wanted_text(c, "item" + QByteArray::number(i), text);
        if (wanted != text) c->setItemText(i, wanted);
    }
}

void translate_tabs(QTabWidget* t) {
    for (int i = 0; i < t->count(); ++i) {
        const QString text = t->tabText(i);
        const QString wanted = wanted_text(t, "tab" + QByteArray::number(i), text);
        if (wanted != text) t->setTabText(i, wanted);
    }
}

// A number field's decimal mark follows the language.
void convert_number_field(QLineEdit* e) {
    if (!dynamic_cast<const widgets::NumberValidator*>(e->validator())) return;
    convert_decimal_mark(e);
}

}  // namespace

void convert_decimal_mark(QLineEdit* e) {
    QString t = e->text();
    const QChar from = english() ? u',' : u'.';
    if (!t.contains(from)) return;
    t.replace(from, decimal_mark());
    const QSignalBlocker quiet(e);  // a mark of the language, not an input
    e->setText(t);
}

namespace {

void translate_object(QObject* o) {
    if (auto* a = qobject_cast<QAction*>(o)) {
        // A menu's own action carries the menu's title: the menu translates
        // it, a second record here would take the translation for German.
        if (a->isSeparator() || a->menu()) return;
        translate_property(a, "text");
        translate_property(a, "toolTip");
        return;
    }
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return;
    if (w->isWindow()) translate_property(w, "windowTitle");
    translate_property(w, "toolTip");
    if (auto* m = qobject_cast<QMenu*>(w)) translate_property(m, "title");
    if (auto* g = qobject_cast<QGroupBox*>(w)) translate_property(g, "title");
    if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) {
        const bool fitted = w->width() == w->sizeHint().width() && !w->testAttribute(Qt::WA_Resized);
        translate_property(w, "text");
        if (fitted && qobject_cast<QLabel*>(w)) w->adjustSize();
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        translate_property(e, "placeholderText");
        convert_number_field(e);
    }
    if (auto* c = qobject_cast<QComboBox*>(w); c && !c->isEditable()) translate_combo(c);
    // Read-only text boxes hold notes and results line by line (a help
    // browser has a document of each language of its own).
    if (auto* t = qobject_cast<QPlainTextEdit*>(w); t && t->isReadOnly()) translate_property(t, "plainText");
    if (auto* t = qobject_cast<QTextEdit*>(w); t && t->isReadOnly() && !qobject_cast<QTextBrowser*>(w))
        translate_property(t, "plainText");
    if (auto* t = qobject_cast<QTabWidget*>(w)) translate_tabs(t);
}

// Windows made after a switch to English are translated when they are
// first shown (message boxes, tool windows made on first use).
class ShowWatcher : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            if (w->isWindow()) {
                try {
                    retranslate(w);
                } catch (...) {
                    // a text left untranslated is no reason to lose the window
                }
            }
        }
        return false;
    }
};

ShowWatcher& show_watcher() {
    static ShowWatcher w;
    return w;
}

QStringList& untranslated() {
    static QStringList list;
    return list;
}

void write_untranslated() {
    const char* path = std::getenv("SILENCER_UNTRANSLATED");
    if (!path || !*path) return;
    QFile f(QString::fromLocal8Bit(path));
    if (!f.open(QIODevice::Append | QIODevice::Text)) return;
    for (const QString& s : untranslated()) f.write(s.toUtf8() + '\n');
}

}  // namespace

Language language() { return current; }

const char* language_code(Language language) { return language == Language::english ? "en" : "de"; }

bool language_from_code(const QString& code, Language& out) {
    if (code == QLatin1String("de")) out = Language::german;
    else if (code == QLatin1String("en")) out = Language::english;
    else return false;
    return true;
}

QString tr(const char* german) { return tr(QString::fromUtf8(german)); }

QString tr(const QString& german) { return english() ? english_text(german) : german; }

QString shown(std::string_view german) {
    return shown(QString::fromUtf8(german.data(), static_cast<qsizetype>(german.size())));
}

QString shown(const QString& german) { return english() ? english_text(german) : german; }

QChar decimal_mark() { return english() ? u'.' : u','; }

std::string core_text(const QString& field_text) {
    if (!english()) return field_text.toStdString();
    QString t = field_text;
    t.replace(u'.', u',');
    return t.toStdString();
}

QString field_text(std::string_view core_number) {
    QString t = QString::fromUtf8(core_number.data(), static_cast<qsizetype>(core_number.size()));
    if (english()) t.replace(u',', u'.');
    return t;
}

void set_text_sense(QObject* o, const char* note) { o->setProperty(sense_property, QByteArray(note)); }

void retranslate(QWidget* window) {
    if (!window) return;
    translate_object(window);
    // A text set may replace objects of a widget's own (a selectable
    // label's document rebuilds its frames): those met later are skipped.
    QList<QPointer<QObject>> children;
    for (QObject* o : window->findChildren<QObject*>()) children.append(o);
    for (const QPointer<QObject>& o : children)
        if (o) translate_object(o);
    // Actions of the window's own (menus hold theirs as children too).
    for (QAction* a : window->actions()) translate_object(a);
}

bool set_language(Language language) {
    current = language;
    QCoreApplication::removeTranslator(&program_texts());
    QCoreApplication::removeTranslator(&qt_texts());
    if (language == Language::english) {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        if (program_texts().isEmpty()) (void)program_texts().load(QStringLiteral(":/i18n/silencer_en.qm"));
        QCoreApplication::installTranslator(&program_texts());
        qApp->installEventFilter(&show_watcher());
    } else {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Qt's own dialogs, buttons and context menus in German
        // (Debian qt6-translations-l10n); without them Qt's English stays.
        if (qt_texts().isEmpty())
            (void)qt_texts().load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                                  QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        if (!qt_texts().isEmpty()) QCoreApplication::installTranslator(&qt_texts());
        qApp->removeEventFilter(&show_watcher());
    }
    for (QWidget* w : QApplication::topLevelWidgets()) retranslate(w);
    emit events().changed();
    return language == Language::english ? !program_texts().isEmpty() : !qt_texts().isEmpty();
}

void note_untranslated(const QString& text) {
    static const bool collecting = [] {
        const char* path = std::getenv("SILENCER_UNTRANSLATED");
        untranslated();  // made before the writer is registered, so it outlives it
        if (path && *path) std::atexit(write_untranslated);
        return path && *path;
    }();
    if (!collecting || untranslated().contains(text)) return;
    untranslated().append(text);
}

LanguageEvents& events() {
    static LanguageEvents e;
    return e;
}

}  // namespace ui
