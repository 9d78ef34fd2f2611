// SPDX-License-Identifier: MIT
#include "random_run/actions.hpp"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <sstream>

#include "app/mainwindow.hpp"
#include "app/print_options_dialog.hpp"
#include "presentation/tool_texts.hpp"
#include "calc/numeric.hpp"
#include "presentation/messages.hpp"
#include "support/recording_doubles.hpp"
#include "tools/level_window.hpp"
#include "tools/proposal_window.hpp"
#include "tools/splitter_price_window.hpp"
#include "tools/study_window.hpp"
#include "widgets/links.hpp"

namespace random_run {

using presentation::TextId;
using test_support::is_pdf;

// --- The controls -------------------------------------------------------------

template <class T>
T* Controls::need(const char* name) {
    // Searches the whole main window by object name. A miss is appended to missing and yields null
    // instead of stopping, so one run reports every absent widget at once.
    T* w = window->findChild<T*>(name);
    if (!w) missing += std::string("no widget ") + name + "; ";
    return w;
}

// Looks up every control the random run drives or reads. Text fields are searched in the central
// widget first and then in the study window. The proposal labels and the study menu are found
// outside need and share one combined message.
Controls::Controls(app::MainWindow& main_window) : window(&main_window) {
    QWidget* central = window->centralWidget();
    for (std::size_t i = 0; i < kTexts; ++i) {
        const char* name = presentation::text_name(static_cast<TextId>(i));
        QWidget* w = central->findChild<QWidget*>(name);
        if (!w) w = window->study_window()->findChild<QWidget*>(name);
        text_widgets[i] = w;
        // A widget of another class is kept but reported as missing. widget_text then reads it as
        // empty.
        if (!w || !(qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w)))
            missing += std::string("no text field ") + name + "; ";
    }
    // The order matters. Enter in each list must move focus to the next list, and from the last
    // list to Edit_vol. Enter in the volume flow must reach lists[0].
    for (const char* n : {"Combo_b_blx", "Combo_h_blx", "Combo_l_blx", "Combo_dn_dmq", "Combo_l_dmq",
                          "Combo_dn_dmqk", "Combo_l_dmqk"})
        lists.push_back(need<QComboBox>(n));
    edit_vol = need<QLineEdit>("Edit_vol");
    free_h_blx = need<QLineEdit>("edit_h_blx");
    free_l_blx = need<QLineEdit>("edit_l_blx");
    free_l_dmq = need<QLineEdit>("edit_l_dmq");
    free_l_dmqk = need<QLineEdit>("edit_l_dmqk");
    // The fields that random typing and pasting draw from. Some may be hidden at times, so
    // visible_number_fields filters them.
    number_fields = {edit_vol,
                      free_h_blx,
                      free_l_blx,
                      free_l_dmq,
                      free_l_dmqk,
                      need<QLineEdit>("edit_b_blxv"),
                      need<QLineEdit>("edit_h_blxv"),
                      need<QLineEdit>("edit_l_blxv"),
                      need<QLineEdit>("edit_n_kulv")};
    object = need<QLineEdit>("edit_objekt");
    box_blxv = need<QWidget>("Box_blxv");
    label18 = need<QWidget>("Label18");
    label20 = need<QWidget>("Label20");
    print_blxv = need<QWidget>("drucken_blxv_de");
    dmq_info = window->proposal_window()->findChild<QWidget*>("dmq_info");
    dmqk_info = window->proposal_window()->findChild<QWidget*>("dmqk_info");
    my_calc = window->findChild<QMenu*>("my_calc");
    if (!dmq_info || !dmqk_info || !my_calc) missing += "proposal labels or study menu missing; ";
}

// Returns the text of a label or line edit. Any other widget, or null (qobject_cast of null is
// null), gives an empty string.
QString widget_text(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    return {};
}

// Texts are taken in TextId order. The cells of each grid (BLX, DMQ, DMQ-K) are flattened row by
// row. Flags use !isHidden, so a widget counts as shown even while only a hidden parent keeps it
// off screen.
Shown Controls::snapshot() const {
    Shown s;
    for (std::size_t i = 0; i < kTexts; ++i) s.texts[i] = widget_text(text_widgets[i]);
    const std::array<QTableView*, 3> grids{window->proposal_window()->grid_blx(),
                                             window->proposal_window()->grid_dmq(),
                                             window->proposal_window()->grid_dmqk()};
    for (std::size_t g = 0; g < 3; ++g) {
        const QAbstractItemModel* t = grids[g]->model();
        s.grids[g].reserve(static_cast<std::size_t>(t->rowCount() * t->columnCount()));
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c = 0; c < t->columnCount(); ++c) s.grids[g].push_back(t->index(r, c).data().toString());
    }
    s.dmq_info = !dmq_info->isHidden();
    s.dmqk_info = !dmqk_info->isHidden();
    s.gap_check = !label18->isHidden();
    s.gap_warning = !label20->isHidden();
    // The print flag follows the enabled state of the button, not its visibility.
    s.variable_print = print_blxv->isEnabled();
    return s;
}

// --- The actions --------------------------------------------------------------

class Actions::Player {
public:
    // All collaborators are held by reference, so they must outlive the player. Every random draw
    // comes from rng_, so the same seed replays the same choices as long as the widgets answer
    // alike.
    Player(std::uint64_t seed, const Controls& controls, test_support::RecordingDialogs& dialogs,
           test_support::RecordingPrinting& printing, test_support::RecordingOpener& opener, const QTemporaryDir& dir,
           Tally& tally)
        : rng_(seed), c_(controls), dialogs_(dialogs), printing_(printing), opener_(opener), dir_(dir), tally_(tally) {}

    // Each step starts with an empty expectation and description. A queued script action takes
    // precedence; random play begins only when the queue is empty.
    void play(long index) {
        index_ = index;
        expect_ = Expectation{};
        description_.clear();
        if (!script_.empty()) {
            // The action is moved out before it is popped, so it stays alive while it runs.
            auto action = std::move(script_.front());
            script_.pop_front();
            action();
        } else {
            random_action();
        }
    }

    // A fixed opening that reaches each window and gesture chain once. The order is needed: the
    // left gap image must precede the right one before the image can open the panel, Volumenstrom
    // arms the study before Label13, and each tool window is opened before its calculation runs.
    void queue_warm_up() {
        script_.push_back([this] { keys_into(c_.object, u8pool()); });
        script_.push_back([this] { gesture_on("Image_spalt_links"); });
        script_.push_back([this] { gesture_on("Image_spalt_rechts"); });
        script_.push_back([this] { gesture_on("Image_blxv"); });
        script_.push_back([this] { proposal_button(); });
        script_.push_back([this] { gesture_on("balkenbild"); });
        script_.push_back([this] { trigger_splitter_price(); });
        script_.push_back([this] { calc_splitter_price(); });
        script_.push_back([this] { open_level_window(); });
        script_.push_back([this] { calc_levels(); });
        script_.push_back([this] { gesture_on("Volumenstrom"); });
        script_.push_back([this] { gesture_on("Label13"); });
        script_.push_back([this] { open_study(); });
        script_.push_back([this] { print(0); });
        script_.push_back([this] { print(1); });
        script_.push_back([this] { print(2); });
        // A digit typed into a list searches it through its popup's view,
        // which each list creates on first use.
        for (QComboBox* c : c_.lists)
            script_.push_back([this, c] { key_in_list(c, Key{Qt::Key_1, "1", Qt::NoModifier, "1"}); });
        // The warm-up ends with one turn of the event loop.
        script_.push_back([this] { idle(); });
    }

    Expectation expect_;
    std::string description_;
    Gestures g_;

private:
    int error_boxes() const { return dialogs_.count("error"); }

    // --- random numbers
    std::uint64_t next() { return rng_(); }
    // Maps a 64-bit draw into 0..n-1 by remainder. n must be positive, so callers draw only from
    // non-empty lists.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    // For example, chance(30) is true when below(100) falls in 0..29.
    bool chance(int percent) { return below(100) < percent; }

    // --- actions ------------------------------------------------------------

    void describe(const std::string& d) { description_ = d; }

    // Looks up the widget by name without a null check, so every target name must exist in the
    // main window.
    void dclick(const char* name) {
        QWidget* w = c_.window->findChild<QWidget*>(name);
        describe(std::string("double-click ") + name);
        QTest::mouseDClick(w, Qt::LeftButton);
    }

    // With in set, the lookup stays inside that tool window, where names such as Button1 recur.
    void click_button(const char* name, QWidget* in = nullptr) {
        QWidget* w = (in ? in : c_.window)->findChild<QWidget*>(name);
        describe(std::string("click ") + name);
        QTest::mouseClick(w, Qt::LeftButton);
    }

    static std::string key_text_description(const QString& text) {
        std::ostringstream o;
        for (QChar c : text) {
            if (c.unicode() >= 0x20 && c.unicode() < 0x7f) o << static_cast<char>(c.unicode());
            else o << "\\u" << std::hex << static_cast<unsigned>(c.unicode()) << std::dec;
        }
        return o.str();
    }

    // text is what the key event carries, which may be empty. name is only for the step
    // description.
    struct Key {
        Qt::Key code;
        QString text;
        Qt::KeyboardModifiers mods;
        std::string name;
    };

    // Buckets of r in 0..99. For a number field: digits 0–39, separator 40–49, Backspace 50–61.
    // Otherwise: digits 0–24, separator 25–29, Backspace 30–61. Both then share the same buckets:
    // Delete 62–66, movement 67–74, Return/Enter 75–79, other characters 80–87, Ctrl letters
    // 88–95, Tab 96–97 and Escape 98–99.
    Key random_key(bool number_field) {
        const int r = below(100);
        auto printable = [](char16_t c, Qt::Key code, const std::string& name) {
            return Key{code, QString(QChar(c)), Qt::NoModifier, name};
        };
        if (r < (number_field ? 40 : 25)) {
            const char c = static_cast<char>('0' + below(10));
            // Qt's digit key codes are consecutive, so '7' maps to Key_0 + 7.
            return printable(static_cast<char16_t>(c), static_cast<Qt::Key>(Qt::Key_0 + (c - '0')), std::string(1, c));
        }
        if (r < (number_field ? 50 : 30)) return chance(50) ? printable(u',', Qt::Key_Comma, ",") : printable(u'.', Qt::Key_Period, ".");
        if (r < 62) return {Qt::Key_Backspace, QString(QChar(u'\b')), Qt::NoModifier, "Backspace"};
        if (r < 67) return {Qt::Key_Delete, QString(QChar(u'\x7f')), Qt::NoModifier, "Delete"};
        if (r < 75) {
            static const std::pair<Qt::Key, const char*> moves[] = {
                {Qt::Key_Left, "Left"}, {Qt::Key_Right, "Right"}, {Qt::Key_Home, "Home"},
                {Qt::Key_End, "End"},   {Qt::Key_Up, "Up"},       {Qt::Key_Down, "Down"}};
            const auto& m = moves[below(6)];
            const bool shift = chance(30);
            // Movement keys carry no text. Shift is added 30 % of the time and extends the
            // selection.
            return {m.first, QString(), shift ? Qt::ShiftModifier : Qt::NoModifier,
                    (shift ? "Shift+" : "") + std::string(m.second)};
        }
        // Return is drawn 70 % of the time. Otherwise it is keypad Enter with KeypadModifier. Both
        // carry a carriage return.
        if (r < 80) return chance(70) ? Key{Qt::Key_Return, "\r", Qt::NoModifier, "Return"}
                                      : Key{Qt::Key_Enter, "\r", Qt::KeypadModifier, "Enter"};
        if (r < 88) {
            // Letters, signs, blanks and a few characters beyond ASCII.
            static const char16_t others[] = {u'a', u'e', u'E', u'x', u'z', u'-', u'+', u' ', u'/', u'*', u'(',
                                              u'\u00e4', u'\u00df', u'\u20ac', u'\u00bd', u'\u0663', u'\uff11', u'#'};
            const char16_t c = others[below(static_cast<int>(std::size(others)))];
            // Lower-case letters use the consecutive Key_A codes, and 'E', '-', '+' and space have
            // their own codes. Everything else arrives as text with Key_unknown.
            const Qt::Key code = (c >= u'a' && c <= u'z') ? static_cast<Qt::Key>(Qt::Key_A + (c - u'a'))
                                 : c == u'E'              ? Qt::Key_E
                                 : c == u'-'              ? Qt::Key_Minus
                                 : c == u'+'              ? Qt::Key_Plus
                                 : c == u' '              ? Qt::Key_Space
                                                          : Qt::Key_unknown;
            return {code, QString(QChar(c)), Qt::NoModifier, "'" + key_text_description(QString(QChar(c))) + "'"};
        }
        if (r < 96) {
            // Control characters as Ctrl+letter types them: select all,
            // copy, cut, paste, undo, redo and others; now and then
            // without text, as some platforms send them.
            static const char letters[] = {'a', 'c', 'x', 'v', 'z', 'y', 'h', 'i', 'm', 'u', 'k', 'e'};
            const char l = letters[below(static_cast<int>(std::size(letters)))];
            const bool with_text = chance(85);
            // The text is the control character for the letter (letter − 'a' + 1), so Ctrl+C
            // carries code 3. It is omitted 15 % of the time.
            return {static_cast<Qt::Key>(Qt::Key_A + (l - 'a')),
                    with_text ? QString(QChar(static_cast<char16_t>(l - 'a' + 1))) : QString(), Qt::ControlModifier,
                    std::string("Ctrl+") + l + (with_text ? "" : " (no text)")};
        }
        if (r < 98) return {Qt::Key_Tab, "\t", Qt::NoModifier, "Tab"};
        return {Qt::Key_Escape, QString(QChar(u'\x1b')), Qt::NoModifier, "Escape"};
    }

    // Where the user's click put the cursor before typing.
    std::string place_cursor(QLineEdit* e) {
        const int len = static_cast<int>(e->text().size());
        const int r = below(100);
        if (r < 25) {
            e->selectAll();
            return "all selected";
        }
        if (r < 35 && len > 0) {
            const int a = below(len + 1), b = below(len + 1);
            // The start is the smaller end and the length their distance, which may be 0.
            e->setSelection(std::min(a, b), std::abs(a - b));
            return "selection " + std::to_string(std::min(a, b)) + "+" + std::to_string(std::abs(a - b));
        }
        const int pos = r < 70 ? len : below(len + 1);
        e->setCursorPosition(pos);
        return "cursor " + std::to_string(pos);
    }

    // Returns how many key presses the user made: 1, plus 1 each for Shift and Ctrl. For example,
    // Shift+Left counts as 2.
    int send_key(QWidget* w, const Key& k) {
        // Keys go to the window the user works in, as the click that put
        // the cursor there made it active: a tool window left active (the
        // study) would take Escape for itself and close.
        if (QApplication::activeWindow() != w->window()) QApplication::setActiveWindow(w->window());
        QTest::sendKeyEvent(QTest::Click, w, k.code, k.text, k.mods);
        // Shift and Ctrl arrive as key presses of their own first.
        return 1 + ((k.mods & Qt::ShiftModifier) ? 1 : 0) + ((k.mods & Qt::ControlModifier) ? 1 : 0);
    }

    // A changed text requires a full recalculation. An unchanged text leaves it open whether one
    // ran.
    void note_field_change(QLineEdit* e, const QString& before) {
        const bool changed = e->text() != before;
        expect_.recalc = changed ? Recalc::all : Recalc::all_or_none;
        if (e == c_.edit_vol) {
            expect_.flow_event = true;
            expect_.flow_text_changed = changed;
        }
    }

    // The cursor is placed, the key is drawn and the old text is captured, all before the key is
    // sent. The description shows the text before and after.
    void type_into_number_field(QLineEdit* e) {
        const std::string where = place_cursor(e);
        const Key k = random_key(true);
        const QString before = e->text();
        e->setFocus();
        // The flow message repeats on every key while the stored flow is
        // above the limit.
        const bool flow_too_large = c_.window->engine().volume_flow > calc::volume_flow_limit;
        const int presses = send_key(e, k);
        describe("key " + k.name + " into " + e->objectName().toStdString() + " " + quoted(before) + " (" + where +
                 ") -> " + quoted(e->text()));
        note_field_change(e, before);
        if (e == c_.edit_vol) {
            expect_.flow_key_presses = presses;
            // With the flow over the limit, each press repeats the message, so Shift+Left expects
            // two.
            if (flow_too_large) expect_.expected_messages += presses;
            // Enter moves on to the width list, unless the flow is too large.
            if ((k.code == Qt::Key_Return || k.code == Qt::Key_Enter) &&
                c_.window->focusWidget() != (flow_too_large ? static_cast<QWidget*>(c_.edit_vol) : c_.lists[0]))
                expect_.extra_failure = "Enter in the volume flow: focus on " +
                                        (c_.window->focusWidget() ? c_.window->focusWidget()->objectName().toStdString()
                                                                : std::string("nothing"));
        }
    }

    // For edit_n_kulv, 40 % give a single digit, and then 60 % of the rest (36 % overall) draw
    // from counts. Of what remains, 55 % give a plain number, 35 % an entry of the pool, 4 % the
    // other-script digits and 6 % a long text.
    QString random_number_text(QLineEdit* e) {
        const bool count = e->objectName() == "edit_n_kulv";
        if (count && chance(40)) return QString::number(below(10));
        if (count && chance(60)) {
            static const char* counts[] = {"0", "1", "2", "3", "5", "255", "256", "999999", "-1", "2,5", "", "1E2"};
            return counts[below(static_cast<int>(std::size(counts)))];
        }
        const int r = below(100);
        if (r < 55) {
            // A plain number: up to six digits, maybe a decimal comma.
            QString t = QString::number(below(e == c_.edit_vol ? 120000 : 4000));
            if (chance(25)) t += "," + QString::number(below(100));
            return t;
        }
        static const char* pool[] = {
            "", "0", "1", "-5", ",", ".", "1,5", "1.5", "1,2,3", "abc", "1E5", "1e5", "5E4", "1E308", "1E309",
            "9E999", "1E-999", "1E-5", "-0", "+7", " 42 ", "0,0001", "00012", "5000x", "x5000", " ", ",5", "5,",
            "E5", "1E", "--1", "90000", "90001", "100000000", "0,5", "99999999999999999999", "nan", "inf"};
        if (r < 90) return QString::fromUtf8(pool[below(static_cast<int>(std::size(pool)))]);
        if (r < 94) return QString::fromUtf8("\u0663\u0660\u0660");  // digits of another script
        // Very long texts.
        const int n = 50 + below(400);
        // Either 50 to 449 nines, or "1," followed by that many zeros and a final 1.
        if (chance(50)) return QString(n, QChar(u'9'));
        return "1," + QString(n, QChar(u'0')) + "1";
    }

    // A number the field's calculation accepts (a count of 0 to 255 for
    // the splitter count).
    bool holds_a_value(QLineEdit* e) const {
        try {
            if (e->objectName() != "edit_n_kulv") {
                (void)calc::str_to_float(e->text().toStdString());
                return true;
            }
            const int n = calc::str_to_int(e->text().toStdString());
            return n >= 0 && n <= 255;
        } catch (const calc::CalcError&) {
            return false;
        }
    }

    // With correct set, the value is 1..most: up to 20000 for the flow, 8 for the splitter count
    // and 3000 otherwise.
    void paste_into_number_field(QLineEdit* e, bool correct = false) {
        const QString before = e->text();
        const int most = e == c_.edit_vol ? 20000 : e->objectName() == "edit_n_kulv" ? 8 : 3000;
        const QString t = correct ? QString::number(1 + below(most)) : random_number_text(e);
        e->setText(t);  // as a mouse paste would: not filtered
        describe("paste " + quoted(t) + " into " + e->objectName().toStdString() + " " + quoted(before) + " -> " +
                 quoted(e->text()));
        note_field_change(e, before);
    }

    // Callers draw from this list with below, so at least one number field must be visible.
    std::vector<QLineEdit*> visible_number_fields() {
        std::vector<QLineEdit*> v;
        for (QLineEdit* e : c_.number_fields)
            if (e->isVisible()) v.push_back(e);
        return v;
    }

    // Only band texts that are line edits and currently visible are offered.
    std::vector<QLineEdit*> visible_band_fields() {
        std::vector<QLineEdit*> v;
        for (TextId id : presentation::blxv_band_texts) {
            auto* e = qobject_cast<QLineEdit*>(c_.text_widgets[static_cast<std::size_t>(id)]);
            if (e && e->isVisible()) v.push_back(e);
        }
        return v;
    }

    // 60 % send a key after placing the cursor, and 40 % replace the text from the pool. Either
    // way the touched field's TextId is recorded in the expectation.
    void band_field_action() {
        auto fields = visible_band_fields();
        if (fields.empty()) return random_action();
        QLineEdit* e = fields[static_cast<std::size_t>(below(static_cast<int>(fields.size())))];
        const QString before = e->text();
        if (chance(60)) {
            const std::string where = place_cursor(e);
            const Key k = random_key(true);
            e->setFocus();
            send_key(e, k);
            describe("key " + k.name + " into band field " + e->objectName().toStdString() + " " + quoted(before) +
                     " (" + where + ") -> " + quoted(e->text()));
        } else {
            static const char* pool[] = {"0", "12", "33", "-4", "1,5", "1.5", "zwölf", "", "1E400", "99", ","};
            const QString t = QString::fromUtf8(pool[below(static_cast<int>(std::size(pool)))]);
            e->setText(t);
            describe("paste " + quoted(t) + " into band field " + e->objectName().toStdString());
        }
        // Dereferences the lookup, so every band field's object name must map to a TextId.
        expect_.user_text = static_cast<std::size_t>(*presentation::text_id(e->objectName().toStdString()));
    }

    static QString u8pool() {
        return QString::fromUtf8("Objekt Nr. 12 - Lüftung Halle 3, Bauteil \"Süd\" / ÄÖÜäöüß € ½ #(x)*+?");
    }

    // Selecting all first makes the typed text replace the old one. Each character is sent as text
    // with Key_unknown.
    void keys_into(QLineEdit* e, const QString& text) {
        e->setFocus();
        e->selectAll();
        // Character by character (QTest::keyClicks knows only ASCII).
        for (QChar c : text) QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
        describe("type " + quoted(text) + " into " + e->objectName().toStdString());
    }

    // 80 % send a key, half of those replaced by a random character of u8pool. 20 % set one of the
    // pool texts.
    void object_field_action() {
        const QString before = c_.object->text();
        if (chance(80)) {
            const std::string where = place_cursor(c_.object);
            Key k = random_key(false);
            if (chance(50)) {
                const QString pool = u8pool();
                const QChar c = pool[below(static_cast<int>(pool.size()))];
                k = {Qt::Key_unknown, QString(c), Qt::NoModifier, "'" + key_text_description(QString(c)) + "'"};
            }
            c_.object->setFocus();
            send_key(c_.object, k);
            describe("key " + k.name + " into edit_objekt " + quoted(before) + " (" + where + ")");
        } else {
            static const char* pool[] = {"", "Halle 7", "Lüftung Süd", "x", "Objekt mit einem recht langen Namen 123"};
            const QString t = QString::fromUtf8(pool[below(static_cast<int>(std::size(pool)))]);
            c_.object->setText(t);
            describe("paste " + quoted(t) + " into edit_objekt");
        }
    }

    // setCurrentIndex does not emit activated, so the pick's signal is emitted by hand, as a user
    // choice would produce. The list must not be empty for below.
    void pick() {
        const int l = below(static_cast<int>(c_.lists.size()));
        QComboBox* c = c_.lists[static_cast<std::size_t>(l)];
        const int i = below(c->count());
        c->setCurrentIndex(i);
        emit c->activated(i);
        describe("pick " + c->objectName().toStdString() + " item " + std::to_string(i) + " '" +
                 c->itemText(i).toStdString() + "'");
        picked(c);
    }

    // A key in a closed list: the arrows move, a digit searches; the list
    // reports a pick only when its item changed.
    void key_in_list(QComboBox* c, std::optional<Key> key = std::nullopt) {
        static const std::pair<Qt::Key, const char*> moves[] = {{Qt::Key_Up, "Up"},     {Qt::Key_Down, "Down"},
                                                                {Qt::Key_Home, "Home"}, {Qt::Key_End, "End"},
                                                                {Qt::Key_PageUp, "PageUp"}, {Qt::Key_PageDown, "PageDown"}};
        Key k;
        if (key) {
            k = *key;
        } else if (chance(60)) {
            const auto& m = moves[below(static_cast<int>(std::size(moves)))];
            k = {m.first, QString(), Qt::NoModifier, m.second};
        } else {
            const char d = static_cast<char>('0' + below(10));
            k = {static_cast<Qt::Key>(Qt::Key_0 + (d - '0')), QString(QChar(static_cast<char16_t>(d))), Qt::NoModifier,
                 std::string(1, d)};
        }
        const int before = c->currentIndex();
        c->setFocus();
        send_key(c, k);
        describe("key " + k.name + " in " + c->objectName().toStdString() + " (item " + std::to_string(before) +
                 " -> " + std::to_string(c->currentIndex()) + ")");
        if (c->currentIndex() != before) picked(c);
    }

    // Any pick expects a full recalculation. A pick in a length or height list clears both armed
    // and shown for its free entry, so the entry needs a new gesture.
    void picked(QComboBox* c) {
        expect_.recalc = Recalc::all;
        // A pick from a length or height list hides its free entry.
        if (c->objectName() == "Combo_h_blx") g_.armed_h_blx = g_.shown_h_blx = false;
        if (c->objectName() == "Combo_l_blx") g_.armed_l_blx = g_.shown_l_blx = false;
        if (c->objectName() == "Combo_l_dmq") g_.armed_l_dmq = g_.shown_l_dmq = false;
        if (c->objectName() == "Combo_l_dmqk") g_.armed_l_dmqk = g_.shown_l_dmqk = false;
    }

    // The groups are blx_typ (4 buttons) and dmq_typ (3), plus blxv_typ (4) while the panel is
    // open. Button names are group plus index, for example blx_typ_2. A click expects a full
    // recalculation even if the button was already checked.
    void radio() {
        struct Group {
            const char* name;
            int items;
        };
        std::vector<Group> groups{{"blx_typ", 4}, {"dmq_typ", 3}};
        if (g_.panel_open) groups.push_back({"blxv_typ", 4});
        const Group& gr = groups[static_cast<std::size_t>(below(static_cast<int>(groups.size())))];
        const std::string name = std::string(gr.name) + "_" + std::to_string(below(gr.items));
        QTest::mouseClick(c_.window->findChild<QRadioButton*>(QString::fromStdString(name)), Qt::LeftButton);
        describe("click radio " + name);
        expect_.recalc = Recalc::all;
    }

    // While the panel is closed, Image_blxv is listed three times and the right gap image twice,
    // so the chain that opens the panel completes more often.
    void gesture() {
        std::vector<const char*> targets{"balkenbild", "z_h_blx",      "z_l_blx",            "z_l_dmq",
                                         "z_l_dmqk",   "Label10",      "Label3",             "Label12",
                                         "Label4",     "Volumenstrom", "Label13",            "Image_spalt_links",
                                         "Image_spalt_rechts",         "z_b_blx",            "z_dn_dmq",
                                         "z_da_dmqk",  "Label17"};
        if (g_.panel_open) {
            targets.insert(targets.end(), {"Label16", "Label14", "schliessen"});
        } else {
            targets.insert(targets.end(), {"Image_blxv", "Image_blxv", "Image_blxv", "Image_spalt_links",
                                           "Image_spalt_rechts", "Image_spalt_rechts"});
        }
        gesture_on(targets[static_cast<std::size_t>(below(static_cast<int>(targets.size())))]);
    }

    // Mirrors the window's hidden gestures in g_. schliessen is clicked, not double-clicked, and
    // resets the unlocks and the panel. The right gap image counts only after the left one, and
    // Image_blxv opens the panel only after both, asking only for the variable calculation.
    // Label13 shows the study menu only once Volumenstrom has armed it.
    void gesture_on(const std::string& t) {
        if (t == "schliessen") {
            click_button("schliessen");
            g_.unlock_1 = g_.unlock_2 = g_.panel_open = false;
            return;
        }
        dclick(t.c_str());
        if (t == "balkenbild") {
            g_.internal = !g_.internal;
            expect_.recalc = Recalc::all;
        } else if (t == "z_h_blx") {
            g_.armed_h_blx = true;
        } else if (t == "z_l_blx") {
            g_.armed_l_blx = true;
        } else if (t == "z_l_dmq") {
            g_.armed_l_dmq = true;
        } else if (t == "z_l_dmqk") {
            g_.armed_l_dmqk = true;
        } else if (t == "Label10" || t == "Label16") {
            show_free_entry(g_.shown_h_blx, g_.armed_h_blx);
        } else if (t == "Label3" || t == "Label14") {
            show_free_entry(g_.shown_l_blx, g_.armed_l_blx);
        } else if (t == "Label12") {
            show_free_entry(g_.shown_l_dmq, g_.armed_l_dmq);
        } else if (t == "Label4") {
            show_free_entry(g_.shown_l_dmqk, g_.armed_l_dmqk);
        } else if (t == "Volumenstrom") {
            g_.study_armed = true;
        } else if (t == "Label13") {
            g_.study_menu = g_.study_menu || g_.study_armed;
        } else if (t == "Image_spalt_links") {
            g_.unlock_1 = true;
        } else if (t == "Image_spalt_rechts") {
            g_.unlock_2 = g_.unlock_2 || g_.unlock_1;
        } else if (t == "Image_blxv") {
            if (g_.unlock_2) {
                g_.panel_open = true;
                expect_.recalc = Recalc::variable_only;
            }
        }
    }

    // A free entry that appears replaces its list value at once.
    void show_free_entry(bool& shown, bool armed) {
        if (shown || !(g_.internal || armed)) return;
        shown = true;
        expect_.recalc = Recalc::all;
    }

    void proposal_button() {
        click_button("Vorschlag_Button");
        // The button recalculates everything except the variable panel, and the proposal window
        // must end up shown.
        expect_.recalc = Recalc::no_variable;
        if (c_.window->proposal_window()->isHidden()) expect_.extra_failure = "the proposal window is not shown";
    }

    // 60 % the proposal button, 20 % vorschlag_close, 20 % Button1 of the window if it is visible,
    // otherwise some other random action.
    void proposal_action() {
        const int r = below(10);
        if (r < 6) {
            proposal_button();
        } else if (r < 8) {
            click_button("vorschlag_close");
            if (!c_.window->proposal_window()->isHidden()) expect_.extra_failure = "the proposal window is still shown";
        } else if (c_.window->proposal_window()->isVisible()) {
            click_button("Button1", c_.window->proposal_window());
            if (!c_.window->proposal_window()->isHidden()) expect_.extra_failure = "the proposal window is still shown";
        } else {
            random_action();
        }
    }

    // Enter moves along the lists and back to the volume flow.
    void enter_in_list() {
        // With 7 lists, Return in Combo_l_dmqk (i = 6) must hand focus back to Edit_vol.
        const std::size_t i = static_cast<std::size_t>(below(static_cast<int>(c_.lists.size())));
        QComboBox* c = c_.lists[i];
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Return);
        describe("Return in " + c->objectName().toStdString());
        QWidget* next = i + 1 < c_.lists.size() ? static_cast<QWidget*>(c_.lists[i + 1]) : c_.edit_vol;
        if (c_.window->focusWidget() != next) expect_.extra_failure = "Enter did not move on to " + next->objectName().toStdString();
    }

    // Level addition.
    void open_level_window() {
        c_.window->findChild<QAction*>("Pegeladdition1")->trigger();
        describe("menu Pegeladdition");
        if (c_.window->level_window()->isHidden()) expect_.extra_failure = "the level window is not shown";
    }

    // The eight fields Edit1 to Edit8 in order. They are read before any click, so the expected
    // sum uses the same input as the window.
    std::vector<std::string> level_texts() const {
        std::vector<std::string> t;
        for (int i = 1; i <= 8; ++i)
            t.push_back(c_.window->level_window()
                            ->findChild<QLineEdit*>(QString("Edit%1").arg(i))
                            ->text()
                            .toStdString());
        return t;
    }

    // The level window's result must be what the calculation gives for the
    // fields, or stay with an error box when a field is no number.
    void expect_level_result(const std::vector<std::string>& texts, const QString& before) {
        expect_.errors_checked_elsewhere = true;
        const QString now = c_.window->level_window()->findChild<QLabel*>("Label1")->text();
        try {
            const std::string want = presentation::add_levels(texts).text;
            if (now.toStdString() != want || error_boxes() != 0)
                expect_.extra_failure = "level sum " + quoted(now) + ", expected '" + want + "' and no error box";
        } catch (const calc::CalcError& e) {
            if (now != before || error_boxes() != 1)
                expect_.extra_failure = "level sum with '" + presentation::message(e) + "': shows " + quoted(now) +
                                        " (was " + quoted(before) + "), " + std::to_string(error_boxes()) +
                                        " error boxes";
        }
    }

    void calc_levels() {
        const auto texts = level_texts();
        const QString before = c_.window->level_window()->findChild<QLabel*>("Label1")->text();
        QTest::mouseClick(c_.window->level_window()->findChild<QWidget*>("calc_Button"), Qt::LeftButton);
        describe("click Berechnung in the level window");
        expect_level_result(texts, before);
    }

    // Opens the window if it is hidden. Otherwise r in 0..19 gives: 45 % set a field from the
    // pool, 25 % a key in a random field, 20 % calculate, 10 % Button1.
    void level_action() {
        tools::LevelWindow* w = c_.window->level_window();
        if (w->isHidden()) return open_level_window();
        const int r = below(20);
        if (r < 9) {
            auto* e = w->findChild<QLineEdit*>(QString("Edit%1").arg(1 + below(8)));
            static const char* pool[] = {"50", "60", "0", "-10", "120,5", "1.5", "abc", "", "1E5", "1E400", "70",
                                         "85,3", "3"};
            const QString t = QString::fromUtf8(pool[below(static_cast<int>(std::size(pool)))]);
            e->setText(t);
            describe("level field " + e->objectName().toStdString() + " := " + quoted(t));
        } else if (r < 14) {
            const int i = 1 + below(8);
            auto* e = w->findChild<QLineEdit*>(QString("Edit%1").arg(i));
            const auto texts = level_texts();
            const QString before = w->findChild<QLabel*>("Label1")->text();
            const Key k = random_key(true);
            e->setFocus();
            send_key(e, k);
            describe("key " + k.name + " in level field Edit" + std::to_string(i));
            // Return in the last field calculates. Return in any other field only moves on and
            // must raise no box.
            if (i == 8 && k.code == Qt::Key_Return) expect_level_result(texts, before);
            else expect_.errors_checked_elsewhere = true;  // Enter elsewhere only moves on
            if (i != 8 && k.code == Qt::Key_Return && error_boxes() != 0)
                expect_.extra_failure = "Enter outside the last level field raised a box";
        } else if (r < 18) {
            calc_levels();
        } else {
            click_button("Button1", w);
            if (!w->isHidden()) expect_.extra_failure = "the level window is still shown";
        }
    }

    // Single splitter price.
    void trigger_splitter_price() {
        QAction* a = c_.window->findChild<QAction*>("Kulissenpreis1");
        describe("menu Kulissenpreis");
        if (a->isEnabled() != g_.internal) expect_.extra_failure = "Kulissenpreis enabled outside the internal mode";
        const bool was_shown = c_.window->splitter_price_window()->isVisible();
        a->trigger();
        if (c_.window->splitter_price_window()->isVisible() != (was_shown || g_.internal))
            expect_.extra_failure = "the splitter price window does not follow the internal mode";
    }

    // The three inputs and both price labels are captured before the click. The result must match
    // single_splitter_price for PVC and PPs-X. A fault must leave both labels unchanged and raise
    // exactly one box.
    void calc_splitter_price() {
        tools::SplitterPriceWindow* w = c_.window->splitter_price_window();
        auto text = [&](const char* n) { return w->findChild<QLineEdit*>(n)->text().toStdString(); };
        const std::string d = text("Edit_d_kul"), h = text("Edit_h_kul"), l = text("Edit_l_kul");
        auto* price = w->findChild<QLabel*>("lab_bp_kulisse");
        auto* price_x = w->findChild<QLabel*>("lab_bp_kulisse_x");
        const QString before = price->text(), before_x = price_x->text();
        QTest::mouseClick(w->findChild<QWidget*>("calc_kulisse"), Qt::LeftButton);
        describe("click Berechnen in the splitter price window (" + d + ", " + h + ", " + l + ")");
        expect_.errors_checked_elsewhere = true;
        try {
            const presentation::SplitterPrice p = presentation::single_splitter_price(d, h, l);
            if (price->text().toStdString() != p.text_pvc || price_x->text().toStdString() != p.text_ppsx ||
                error_boxes() != 0)
                expect_.extra_failure = "splitter price " + quoted(price->text()) + " / " + quoted(price_x->text()) +
                                        ", expected '" + p.text_pvc + "' / '" + p.text_ppsx + "'";
        } catch (const calc::CalcError& e) {
            if (price->text() != before || price_x->text() != before_x || error_boxes() != 1)
                expect_.extra_failure = "splitter price fault '" + presentation::message(e) + "' not shown as one box";
        }
    }

    // 50 % set a field from the pool, 40 % calculate, 10 % close.
    void splitter_price_action() {
        tools::SplitterPriceWindow* w = c_.window->splitter_price_window();
        if (w->isHidden()) return trigger_splitter_price();
        const int r = below(20);
        if (r < 10) {
            static const char* names[] = {"Edit_d_kul", "Edit_h_kul", "Edit_l_kul"};
            static const char* pool[] = {"200", "240", "100", "300", "500", "1000", "2000", "-200", "0", "abc",
                                         "",    "1,5", "1E5", "100000", "1E300", "7"};
            auto* e = w->findChild<QLineEdit*>(names[below(3)]);
            const QString t = QString::fromUtf8(pool[below(static_cast<int>(std::size(pool)))]);
            e->setText(t);
            describe("splitter price field " + e->objectName().toStdString() + " := " + quoted(t));
        } else if (r < 18) {
            calc_splitter_price();
        } else {
            w->close();
            describe("close the splitter price window");
        }
    }

    void open_study() {
        describe("menu Studie Lw-DMQ");
        // The action is triggered only while the study menu is visible, so an earlier return still
        // leaves the description set.
        if (!c_.my_calc->menuAction()->isVisible()) return;
        c_.window->findChild<QAction*>("StudieLwDMQ1")->trigger();
        if (c_.window->study_window()->isHidden()) expect_.extra_failure = "the study window is not shown";
    }

    void study_action() {
        // 50 % close the study window while it is visible, otherwise open it.
        if (c_.window->study_window()->isVisible() && chance(50)) {
            c_.window->study_window()->close();
            describe("close the study window");
        } else {
            open_study();
        }
    }

    void link_action() {
        // Draws from the first three web links. The opener fails 40 % of the time, and a failure
        // expects exactly one message.
        const widgets::WebLink& link = widgets::web_links[static_cast<std::size_t>(below(3))];
        opener_.works = chance(60);
        c_.window->findChild<QAction*>(link.name)->trigger();
        describe(std::string("menu ") + link.caption + (opener_.works ? "" : " (the desktop fails)"));
        expect_.expected_messages = opener_.works ? 0 : 1;
    }

    // A datasheet: route 0 a PDF file, 1 the preview, 2 the printer.
    void print(int route) {
        // The user may have changed the print options before.
        auto* options = c_.window->print_options_window();
        if (chance(30)) {
            auto* preis = options->findChild<QCheckBox*>("preisdruck");
            preis->setChecked(!preis->isChecked());
        }
        if (chance(20)) {
            auto* firm = options->findChild<QCheckBox*>("firmenangaben");
            firm->setChecked(!firm->isChecked());
        }
        static const char* kinds[] = {"blx_de", "blx_en", "blxv_de", "blxv_en", "dmq_de", "dmq_en", "dmqk_de", "dmqk_en"};
        const std::string kind = kinds[below(8)];
        // Removing the printer file first lets is_pdf judge only this print's output.
        QFile::remove(printing_.printer_file);
        // r = 0 cancels the file dialog with an empty path. r = 1 names a folder that does not
        // exist. r = 2 to 9 give a writable file named after the step index.
        const int r = below(10);
        QString pdf = dir_.filePath(QString("datenblatt_%1.pdf").arg(index_));
        if (r == 0) pdf.clear();
        if (r == 1) pdf = dir_.filePath("kein/ordner/datenblatt.pdf");
        printing_.pdf_file = pdf;
        printing_.confirm = chance(85);
        // The counters are saved so that any dialog or preview this print opens shows up as a
        // change.
        const int setups = printing_.setups, names = printing_.names, previews = printing_.previews;

        // If any band text fails to parse, the print must stop with one box.
        bool bands_ok = true;
        for (TextId id : presentation::blxv_band_texts) try {
                (void)calc::str_to_float(widget_text(c_.text_widgets[static_cast<std::size_t>(id)]).toStdString());
            } catch (const calc::CalcError&) {
                bands_ok = false;
            }

        // The ways to each route: menu entries and the buttons of the panels
        // (those of the variable panel while it is shown and enabled).
        struct Way {
            std::string name;
            std::function<void()> go;
            bool enabled;
            presentation::Family family;
        };
        // The family is named in the entry: "blxv" before "blx", "dmqk"
        // before "dmq", the English menu entries by their words.
        auto family_of = [](const std::string& n) {
            if (n.find("blxv") != std::string::npos) return presentation::Family::blxv;
            if (n.find("dmqk") != std::string::npos || n.find("DMQK") != std::string::npos) return presentation::Family::dmqk;
            if (n.find("dmq") != std::string::npos || n.find("DMQ") != std::string::npos) return presentation::Family::dmq;
            return presentation::Family::blx;
        };
        std::vector<Way> ways;
        auto menu = [&](const std::string& name) {
            auto* a = c_.window->findChild<QAction*>(QString::fromStdString(name));
            // Disabled menu entries stay in the list, marked as not enabled, so choosing one tests
            // that it does nothing.
            ways.push_back({"menu " + name, [a] { a->trigger(); }, a->isEnabled(), family_of(name)});
        };
        auto buttons = [&](std::initializer_list<const char*> names) {
            for (const char* n : names) {
                auto* b = c_.window->findChild<QPushButton*>(n);
                // Only buttons that are visible and enabled are offered, so panel buttons appear
                // just while the panel shows them.
                if (b && b->isVisible() && b->isEnabled())
                    ways.push_back({std::string("button ") + n, [b] { QTest::mouseClick(b, Qt::LeftButton); }, true,
                                    family_of(n)});
            }
        };
        // Every route adds at least one menu entry, so ways is never empty when drawn from. Route
        // 0 offers the PDF entry of the drawn kind and four buttons. Route 1 offers only the
        // preview entry. Route 2 offers six printer entries and eight buttons.
        if (route == 0) {
            menu("pdf_" + kind);
            buttons({"pdf_blx", "pdf_dmq", "pdf_dmqk", "pdf_blxv"});
        } else if (route == 1) {
            menu("preview_" + kind);
        } else {
            for (const char* n : {"KulissenschalldmpferBLX1", "RohrschalldmpferDMQ1", "RohrschalldmpfermitKernDMQK1",
                                  "attenuatorwithsplittersBLX1", "cylindricalattenuatorDMQ1",
                                  "cylindricalattenuatorwithpodDMQK1"})
                menu(n);
            buttons({"drucken_blx_de", "drucken_blx_en", "drucken_dmq_de", "drucken_dmq_en", "drucken_dmqk_de",
                     "drucken_dmqk_en", "drucken_blxv_de", "drucken_blxv_en"});
        }
        const Way& way = ways[static_cast<std::size_t>(below(static_cast<int>(ways.size())))];
        // A sheet whose family's last calculation failed (or never ran, or
        // left the variable panel without a gap) is refused before anything
        // else; a disabled entry does nothing at all.
        const presentation::FamilyStatus& status = c_.window->engine().status(way.family);
        // Taken from the engine's state before the way runs.
        const bool refused = !status.current() ||
                             (way.family == presentation::Family::blxv && !c_.window->engine().blxv_view.gap_ok);
        way.go();
        const std::string how = way.name;
        describe(how + (way.enabled ? "" : " (disabled)") + (refused ? " (refused)" : "") + " (file " +
                 (r == 0 ? "cancelled" : r == 1 ? "unwritable" : "ok") + ", printer " +
                 (printing_.confirm ? "confirmed" : "cancelled") + ")");
        expect_.errors_checked_elsewhere = true;
        std::string& f = expect_.extra_failure;
        // True if the print opened a setup, a file request or a preview.
        const bool asked = printing_.setups != setups || printing_.names != names || printing_.previews != previews;
        // The checks run in order: disabled, refused, bad band field, then route-specific. Within
        // a branch a later assignment overwrites f, so the last failing check's message is kept.
        if (!way.enabled) {
            if (error_boxes() != 0 || asked) f = "a disabled entry printed or showed a box";
            return;
        }
        if (refused) {
            if (error_boxes() != 1) f = "a sheet of a failed calculation must be refused with one box";
            if (asked) f = "the print of a failed calculation went on";
            return;
        }
        if (!bands_ok) {
            if (error_boxes() != 1) f = "a band field that is no number must stop the print with one box";
            if (printing_.setups != setups || printing_.names != names || printing_.previews != previews)
                f = "the print went on with a band field that is no number";
            return;
        }
        if (route == 0) {
            // Each enabled PDF print asks for one file name. Only the unwritable path raises a
            // box, and a written file is removed afterwards.
            if (printing_.names != names + 1) f = "no file asked for";
            const int want_errors = r == 1 ? 1 : 0;
            if (error_boxes() != want_errors) f = "PDF: " + std::to_string(error_boxes()) + " error boxes";
            if (r >= 2 && !is_pdf(pdf)) f = "no PDF written";
            if (r >= 2) QFile::remove(pdf);
        } else if (route == 1) {
            if (printing_.previews != previews + 1) f = "no preview";
            if (error_boxes() != 0 || !is_pdf(printing_.printer_file)) f = "the preview painted no page";
        } else {
            if (printing_.setups != setups + 1) f = "no printer setup";
            if (error_boxes() != 0) f = "printer: error box";
            // A page must reach the printer file exactly when the print was confirmed.
            if (printing_.confirm != is_pdf(printing_.printer_file)) f = "printed although cancelled, or not printed";
        }
    }

    // Between actions the window's event loop runs now and then: paints,
    // deferred deletions, timers. It must come back.
    void idle() {
        // The flag is shared, so the lambda keeps it alive even if the timer fires after this
        // returns.
        auto fired = std::make_shared<bool>(false);
        QTimer::singleShot(0, [fired] { *fired = true; });
        // A single processEvents pass must run the zero-delay timer queued just before it.
        QApplication::processEvents();
        describe("event loop");
        if (!*fired) expect_.extra_failure = "the event loop did not run a due timer";
    }

    // Out of 1000: print 2, key into a number field 328, paste 130, band field 35, object field
    // 25, lists 130 (a quarter keys, the rest picks), radio 60, gesture 135, proposal 25, Enter in
    // a list 10, level window 40, splitter price 30, study 10, web link 10, event loop 30.
    void random_action() {
        const int r = below(1000);
        if (r < 2) {
            ++tally_["print"];
            return print(below(3));
        }
        if (r < 330) {
            ++tally_["key into number field"];
            auto f = visible_number_fields();
            return type_into_number_field(f[static_cast<std::size_t>(below(static_cast<int>(f.size())))]);
        }
        if (r < 460) {
            ++tally_["paste into number field"];
            auto f = visible_number_fields();
            // A user tends to correct a field that holds no number.
            for (QLineEdit* e : f)
                if (!holds_a_value(e) && chance(40)) return paste_into_number_field(e, true);
            return paste_into_number_field(f[static_cast<std::size_t>(below(static_cast<int>(f.size())))]);
        }
        if (r < 495) {
            // With no band field visible, the step is drawn again and is not tallied as a band
            // action.
            if (visible_band_fields().empty()) return random_action();
            ++tally_["band field"];
            return band_field_action();
        }
        if (r < 520) {
            ++tally_["object field"];
            return object_field_action();
        }
        if (r < 650) {
            if (chance(25)) {
                ++tally_["key in a list"];
                return key_in_list(c_.lists[static_cast<std::size_t>(below(static_cast<int>(c_.lists.size())))]);
            }
            ++tally_["list pick"];
            return pick();
        }
        if (r < 710) {
            ++tally_["radio"];
            return radio();
        }
        if (r < 845) {
            ++tally_["gesture"];
            return gesture();
        }
        if (r < 870) {
            ++tally_["proposal"];
            return proposal_action();
        }
        if (r < 880) {
            ++tally_["Enter in a list"];
            return enter_in_list();
        }
        if (r < 920) {
            ++tally_["level window"];
            return level_action();
        }
        if (r < 950) {
            ++tally_["splitter price window"];
            return splitter_price_action();
        }
        if (r < 960) {
            ++tally_["study window"];
            return study_action();
        }
        if (r < 970) {
            ++tally_["web link"];
            return link_action();
        }
        ++tally_["event loop"];
        return idle();
    }

    std::mt19937_64 rng_;
    const Controls& c_;
    test_support::RecordingDialogs& dialogs_;
    test_support::RecordingPrinting& printing_;
    test_support::RecordingOpener& opener_;
    const QTemporaryDir& dir_;
    Tally& tally_;
    // Script actions queued by queue_warm_up. play consumes them before any random action.
    std::deque<std::function<void()>> script_;
    // The step number from play. It names the PDF file of a print.
    long index_ = 0;
};

// Actions owns its Player through unique_ptr, and the player keeps references to all collaborators
// passed here.
Actions::Actions(std::uint64_t seed, const Controls& controls, test_support::RecordingDialogs& dialogs,
                 test_support::RecordingPrinting& printing, test_support::RecordingOpener& opener,
                 const QTemporaryDir& dir, Tally& tally)
    : player_(std::make_unique<Player>(seed, controls, dialogs, printing, opener, dir, tally)) {}

// Defined here, where Player is a complete type, so unique_ptr can destroy it.
Actions::~Actions() = default;

void Actions::queue_warm_up() { player_->queue_warm_up(); }

void Actions::play(long index) { player_->play(index); }

// These accessors return references into the player's members, which the next play overwrites.
const Expectation& Actions::expectation() const { return player_->expect_; }

const std::string& Actions::description() const { return player_->description_; }

const Gestures& Actions::gestures() const { return player_->g_; }

}  // namespace random_run
